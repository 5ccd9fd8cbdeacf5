#include "VMHelper/layouts/VMTouchDataDownloader.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Screen.h"

namespace {
void registerDownloader(plat::Process& process) { process.runtime().registerClass("VMTouchDataDownloader"); }
const plat::ProcessStartHook kRegisterDownloader(registerDownloader);

constexpr std::size_t kMaxVersionLength = 5;

// The first three lines, without splitting the rest of a long text.
std::vector<std::string_view> firstLines(std::string_view text, std::size_t count) {
  std::vector<std::string_view> lines;
  while (lines.size() < count) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::string> firstLine(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text.substr(0, text.find('\n')));
}

bool isVersionLine(std::string_view line) {
  return !line.empty() && line.size() <= kMaxVersionLength &&
         std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A host identifier is a file name here; one that could leave the folder names no file.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::optional<std::string> readLocal(const std::filesystem::path& path, const char* what) {
  const auto size = plat::files::size(path);
  if (!size) return std::nullopt;
  if (*size > plat::limits::kMaxJsonBytes) {
    plat::logLine(std::string("VMTouchDataDownloader: ") + what + " is larger than the JSON reader takes");
    return std::nullopt;
  }
  return plat::files::read(path);
}

plat::URLResponse get(const std::string& url) {
  plat::URLRequest request(url, plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData,
                           VMTouchDataDownloader::kRequestTimeout);
  return plat::URLSession::sharedSession()->sendSynchronousRequest(request);
}
}  // namespace

VMTouchDataDownloader::VMTouchDataDownloader() : plat::Object("VMTouchDataDownloader") {
  const std::string& id = VMTouchManager::sharedManager()->bundleID();
  defaultDatasFilePath_ = plat::paths::caches() / ("VM_defaultDatas1_" + id);
  if (!isPlainName(id)) return;
  std::optional<std::string> base;
  const char* verPath = "/touch/2018downloads/%@/ios.ver.%@";
  const char* datPath = "/touch/2018downloads/%@/ios.dat.%@";
  if (VMHelperUtils::sharedUtils()->isInternational()) {
    const std::string content = plat::Settings::shared()->text(plat::setting::kInterContentBase);
    if (!content.empty()) base = content;
    verPath = "/ios/touch/2018downloads/%@/ios.ver.%@";
    datPath = "/ios/touch/2018downloads/%@/ios.dat.%@";
  } else {
    base = plat::Settings::shared()->httpBase(plat::setting::kLayoutHost, plat::setting::kLayoutPort, kDefaultPort);
  }
  if (!base) {
    plat::logLine("VMTouchDataDownloader: no default-layout server is set (layoutHost); only local copies are read");
    return;
  }
  verUrl_ = *base + plat::format(verPath, {id, id});
  datUrl_ = *base + plat::format(datPath, {id, id});
}

std::shared_ptr<VMTouchDataDownloader> VMTouchDataDownloader::sharedManager() {
  return plat::Process::current().singleton<VMTouchDataDownloader>();
}

bool VMTouchDataDownloader::isDefaultDatasText(const std::string& text) {
  const auto lines = firstLines(text, 3);
  if (lines.size() < 3 || !isVersionLine(lines[0])) return false;
  const plat::JsonReading reading = plat::readJson(lines[2], "a default-layouts text");
  if (!reading.value) return false;
  const auto& root = *reading.value;
  if (!root.is_object()) return false;
  const auto data = root.find("data");
  return data != root.end() && data->is_object();
}

std::string VMTouchDataDownloader::screenSizeKey() {
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  const auto longer = static_cast<std::int64_t>(std::trunc(std::max(s.width, s.height)));
  const auto shorter = static_cast<std::int64_t>(std::trunc(std::min(s.width, s.height)));
  return std::to_string(longer) + "*" + std::to_string(shorter);
}

std::int64_t VMTouchDataDownloader::getServerDataVersion() {
  if (!verUrl_) return -1;
  for (int attempt = 0; attempt < kVersionAttempts; ++attempt) {
    const plat::URLResponse response = get(*verUrl_);
    if (!response.isSuccess()) continue;
    const auto line = firstLine(response.body);
    if (!line || line->size() > kMaxVersionLength) continue;
    return plat::integerValueText(*line);
  }
  return -1;
}

std::optional<std::string> VMTouchDataDownloader::getDefaultDatasFromServer() {
  if (!datUrl_) return std::nullopt;
  const plat::URLResponse response = get(*datUrl_);
  if (!response.isSuccess()) {
    plat::logLine("VMTouchDataDownloader: the default layouts were not downloaded; the local copy stays");
    return std::nullopt;
  }
  if (!isDefaultDatasText(response.body)) {
    plat::logLine("VMTouchDataDownloader: the downloaded default layouts do not read; the local copy stays");
    return std::nullopt;
  }
  if (!plat::files::writeAtomically(defaultDatasFilePath_, response.body))
    plat::logLine("VMTouchDataDownloader: the default layouts could not be cached");
  return response.body;
}

std::optional<std::string> VMTouchDataDownloader::getDefaultDatasFromCache() {
  auto text = readLocal(defaultDatasFilePath_, "the cached default layouts");
  if (text && !isDefaultDatasText(*text)) {
    plat::logLine("VMTouchDataDownloader: the cached default layouts do not read; taken as no cache");
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> VMTouchDataDownloader::getDefaultDatasFromBundle() {
  const std::string& id = VMTouchManager::sharedManager()->bundleID();
  const auto bundle = VMBundle::pUhAYaMzREMyUfcE();
  if (!bundle || !isPlainName(id)) return std::nullopt;
  auto text = readLocal(bundle->bundlePath() / id / ("ios.dat." + id), "the bundle's default layouts");
  if (text && !isDefaultDatasText(*text)) return std::nullopt;
  return text;
}

plat::Json VMTouchDataDownloader::loadDefaultDatas() {
  std::optional<std::string> local = getDefaultDatasFromCache();
  if (!local) local = getDefaultDatasFromBundle();
  if (!local) {
    const auto downloaded = getDefaultDatasFromServer();
    if (!downloaded) {
      plat::logLine("VMTouchDataDownloader: this game has no default layouts here");
      return nullptr;
    }
    return dataString2Array(*downloaded);
  }
  const std::int64_t version = getServerDataVersion();
  const auto lines = firstLines(*local, 1);
  if (version != -1 && plat::integerValueText(lines.front()) < version) {
    if (const auto downloaded = getDefaultDatasFromServer()) return dataString2Array(*downloaded);
  }
  return dataString2Array(*local);
}

plat::Json VMTouchDataDownloader::dataString2Array(const std::string& text) const {
  const auto lines = firstLines(text, 3);
  if (lines.size() < 3) return nullptr;
  plat::JsonReading reading = plat::readJson(lines[2], "the default layouts");
  if (!reading.value || !reading.value->is_object()) return nullptr;
  const plat::Json data = plat::valueFor(*reading.value, "data");
  plat::Json records = plat::valueFor(data, screenSizeKey());
  if (!records.is_array() || records.empty()) return nullptr;
  plat::Json out = plat::Json::array();
  for (auto& record : records) {
    if (!record.is_object()) continue;
    plat::Json info = plat::valueFor(record, "info");
    if (!info.is_object()) info = plat::Json::object();
    if (!info.contains("type")) info["type"] = "0";
    if (!info.contains("kind")) {
      const plat::Json mouseXY =
          plat::valueFor(plat::valueFor(plat::valueFor(record, "data"), "mouseConfig"), "mouseXY");
      info["kind"] = mouseXY.is_object() && mouseXY.contains("normalMouse") ? "1" : "0";
    }
    record["info"] = std::move(info);
    out.push_back(std::move(record));
  }
  if (out.empty()) return nullptr;
  return out;
}
