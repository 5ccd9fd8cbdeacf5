#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"

#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace {
constexpr const char* kFileName = "VMOtherDeviceNameList";
constexpr const char* kPath = "/upgrade/new/igamepads.json";
constexpr int kPort = 9080;

// A text that reads as a JSON object; anything else is no name list.
std::optional<plat::Json> parseObject(const std::string& text, const char* what) {
  plat::JsonReading read = plat::readJson(text, what);
  if (!read.value) {
    plat::logLine("VMOtherDeviceNameList: " + read.error->message());
    return std::nullopt;
  }
  // Well-formed but no name list (a proxy's "[]" or "null"): said, or the
  // lists kept would pass for the server's own.
  if (!read.value->is_object()) {
    plat::log("VMOtherDeviceNameList: %@ is a JSON %@, not an object; the name list is kept",
              {std::string(what), read.value->type_name()});
    return std::nullopt;
  }
  return std::move(read.value);
}
}  // namespace

VMOtherDeviceNameList::VMOtherDeviceNameList() : host_(updateServerHostSetting()), fetch_(urlSessionFetch()) {}

std::shared_ptr<VMOtherDeviceNameList> VMOtherDeviceNameList::shareInstance() {
  return plat::Process::current().singleton<VMOtherDeviceNameList>();
}

plat::Json VMOtherDeviceNameList::defaultNgNameList() {
  return plat::Json{
      {"米奇曼", {"mikiman-M1", "mikiman-M2", "mikiman-M3"}},
      {"创游", {"GEN GAME S5", "GEN GAME S6", "GEN GAME S7"}},
      {"明品", {"mingpin-x600", "mingpin-x100", "mingpin-x9", "mingpin-x5", "mingpin-x1", "MB-838X5", "SUBOR M1"}},
      {"MOCUTE", {"MOCUTE"}},
      {"DOBE", {"DOBE Controller"}},
      {"RQT", {"RQT"}},
      {"PXN", {"PXN"}},
      {"Unknown", {"Newgamepad N1"}},
  };
}

plat::Json VMOtherDeviceNameList::defaultMfiNameList() {
  return plat::Json{
      {"莱仕达", {"Speedy Gaming Controller", "AccModel"}},
      {"Unknown", {"GV156"}},
  };
}

std::optional<std::string> VMOtherDeviceNameList::updateServerHostSetting() {
  return plat::Settings::shared()->httpBase(plat::setting::kUpdateHost, plat::setting::kUpdatePort, kPort);
}

VMOtherDeviceNameList::Fetch VMOtherDeviceNameList::urlSessionFetch() {
  return [](const std::string& url, std::function<void(FetchAnswer)> done) {
    auto session = plat::URLSession::sharedSession();
    // A list cached by an earlier answer must not stand in for the server's.
    session->cache().removeAll();
    plat::URLRequest request(url, plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    session
        ->dataTaskWithRequest(request,
                              [done = std::move(done)](const plat::URLResponse& r) {
                                FetchAnswer answer;
                                if (r.error) answer.error = r.error->description;
                                answer.status = static_cast<int>(r.statusCode);
                                answer.body = r.body;
                                done(std::move(answer));
                              })
        ->resume();
  };
}

plat::Json VMOtherDeviceNameList::sanitized(const plat::Json& list) {
  plat::Json clean = plat::Json::object();
  if (!list.is_object()) return clean;
  for (const auto& [brand, names] : list.items()) {
    if (!names.is_array()) continue;
    plat::Json kept = plat::Json::array();
    for (const auto& name : names)
      if (name.is_string()) kept.push_back(name);
    clean[brand] = std::move(kept);
  }
  return clean;
}

void VMOtherDeviceNameList::applyNames(const plat::Json& document) {
  const plat::Json names = plat::valueFor(document, "names");
  setNgNameList(plat::valueFor(names, "newgamepad"));
  setMfiNameList(plat::valueFor(names, "mfi"));
}

void VMOtherDeviceNameList::initNameList() {
  initFromLocalFile();
  initFromRemote();
}

void VMOtherDeviceNameList::initFromLocalFile() {
  const auto file = plat::paths::caches() / kFileName;
  const auto bytes = plat::files::size(file);
  if (!bytes) {
    ngNameList_ = defaultNgNameList();
    mfiNameList_ = defaultMfiNameList();
    return;
  }
  // An existing file decides, even when it holds no usable list: the default
  // is only for a device that never had the file.
  ngNameList_ = plat::Json::object();
  mfiNameList_ = plat::Json::object();
  if (*bytes > plat::limits::kMaxJsonBytes) {
    plat::logLine(plat::format("VMOtherDeviceNameList: %@ is larger than %ld bytes; no name list",
                               {kFileName, static_cast<std::int64_t>(plat::limits::kMaxJsonBytes)}));
    return;
  }
  const auto text = plat::files::read(file);
  if (!text) return;
  if (auto document = parseObject(*text, kFileName)) applyNames(*document);
}

void VMOtherDeviceNameList::initFromRemote() {
  if (!host_ || host_->empty()) {
    plat::logLine("VMOtherDeviceNameList: no update server host is set; the name list is not refreshed");
    return;
  }
  if (!fetch_) return;
  const std::string url = *host_ + kPath;
  fetch_(url, [weak = weak_from_this()](FetchAnswer answer) {
    // The answer may come on any queue; the lists are only ever changed on
    // the main queue, where their readers are.
    plat::mainQueue().async([weak, answer = std::move(answer)] {
      if (auto self = weak.lock()) self->applyAnswer(answer);
    });
  });
}

void VMOtherDeviceNameList::applyAnswer(const FetchAnswer& answer) {
  if (answer.error) {
    plat::logLine(plat::format("URL Session Task Failed: %@", {*answer.error}));
    return;
  }
  // An error page, even one in JSON, is no name list: it must not empty the
  // lists until the next start.
  if (answer.status < 200 || answer.status > 299) {
    plat::logLine(plat::format("VMOtherDeviceNameList: the update server answered status %d; the name list is kept",
                               {answer.status}));
    return;
  }
  // Told as what it is, as every reader of the maker's servers tells it: the
  // parser's words for no text at all would read as a broken list.
  if (answer.body.empty()) {
    plat::logLine("VMOtherDeviceNameList: the name-list answer is empty; the name list is kept");
    return;
  }
  if (auto document = parseObject(answer.body, "the name-list answer")) applyNames(*document);
}
