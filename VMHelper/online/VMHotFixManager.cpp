#include "VMHelper/online/VMHotFixManager.h"

#include <cmath>

#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/online/VMPatchLoader/VMPatchLoader.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Values.h"
#include "platform/services/ScriptEngine.h"

namespace {
void registerUpdater(plat::Process& process) { process.runtime().registerClass("VMHotFixManager"); }
const plat::ProcessStartHook kRegisterUpdater(registerUpdater);

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

VMHotFixManager::VMHotFixManager() : plat::Object("VMHotFixManager") {
  // The loader's progress texts are for debugging only.
  VMPatchLoader::setLogger([](const std::string&) {});
}

std::shared_ptr<VMHotFixManager> VMHotFixManager::sharedManager() {
  return plat::Process::current().singleton<VMHotFixManager>();
}

std::optional<std::int64_t> VMHotFixManager::patchNumberOf(const std::string& body) {
  std::size_t begin = 0;
  std::size_t end = body.size();
  while (begin < end && isSpace(body[begin])) ++begin;
  while (end > begin && isSpace(body[end - 1])) --end;
  std::size_t digits = begin;
  if (digits < end && (body[digits] == '-' || body[digits] == '+')) ++digits;
  // Eighteen digits stay inside a 64-bit number.
  if (digits == end || end - digits > 18) return std::nullopt;
  for (std::size_t i = digits; i < end; ++i)
    if (body[i] < '0' || body[i] > '9') return std::nullopt;
  return plat::integerValueText(std::string_view(body).substr(begin, end - begin));
}

void VMHotFixManager::runInstalled(const char* successLine) {
  std::string error;
  VMPatchLoader::run(&error);
  if (!error.empty()) {
    plat::ScriptEngine::shared()->removeAllPatches();
    plat::log("VMScriptFix: 错误信息：%@", {error});
    return;
  }
  plat::logLine(successLine);
}

void VMHotFixManager::downloadScriptAndRun() {
  runInstalled("VMScriptFix: Script is run");

  const std::string staticBase = plat::Settings::shared()->text(plat::setting::kStaticBase);
  if (staticBase.empty()) {
    plat::logLine("VMHotFixManager: staticBase is not set; no patch check");
    return;
  }
  // The time in the address keeps every cache on the way from answering.
  const std::string url = plat::format("%@/ios/fixversion/%@?ver=%0.f",
                                       {staticBase, VMHelperUtils::kVersion, std::round(plat::wallClockNow())});
  plat::URLRequest request(url, plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, kNumberTimeout);
  std::weak_ptr<VMHotFixManager> weak = sharedManager();
  plat::URLSession::sharedSession()
      ->dataTaskWithRequest(request,
                            [weak](const plat::URLResponse& response) {
                              auto self = weak.lock();
                              if (!self) return;
                              const auto number = response.isSuccess() ? patchNumberOf(response.body) : std::nullopt;
                              if (!number) {
                                if (response.isSuccess() && response.body.empty())
                                  plat::logLine("VMHotFixManager: the patch number's answer is empty");
                                plat::logLine("VMScriptFix: 没有补丁信息");
                                return;
                              }
                              self->checkedNumber(*number);
                            })
      ->resume();
}

void VMHotFixManager::checkedNumber(std::int64_t number) {
  if (number == 0) {
    plat::logLine("VMScriptFix: 当前为最新补丁");
    plat::ScriptEngine::shared()->removeAllPatches();
    return;
  }
  if (number <= VMPatchLoader::currentVersion()) {
    plat::logLine("VMScriptFix: 当前为最新补丁");
    return;
  }
  if (plat::Settings::shared()->text(plat::setting::kPatchVerificationKey).empty()) {
    plat::logLine("VMHotFixManager: patchVerificationKey is not set; no patch is installed");
    return;
  }
  std::weak_ptr<VMHotFixManager> weak = sharedManager();
  VMPatchLoader::updateToVersion(number, [weak](const std::optional<VMPatchError>& error) {
    auto self = weak.lock();
    if (!self) return;
    if (error) {
      plat::log("VMScriptFix: 错误信息：%@", {VMPatchLoader::describe(*error)});
      return;
    }
    plat::ScriptEngine::shared()->removeAllPatches();
    self->runInstalled("VMScriptFix: New script is run");
  });
}
