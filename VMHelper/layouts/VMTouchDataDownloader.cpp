#include "VMHelper/layouts/VMTouchDataDownloader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/device/VMConfigParser.h"
#include "VMHelper/device/VMVirturlDevice.h"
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

// The version is the line's integer value: what follows its digits (a "\r"
// of a text saved on another system, a blank) is no part of it. A line that
// does not begin with a number names no version.
bool isVersionLine(std::string_view line) {
  const auto start = line.find_first_not_of(" \t");
  return start != std::string_view::npos && line[start] >= '0' && line[start] <= '9';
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

std::optional<VMTouchDataDownloader::DefaultDatas> VMTouchDataDownloader::readDefaultDatas(std::string_view text,
                                                                                           const char* what,
                                                                                           std::string* why) {
  const auto refuse = [why, what](const std::string& reason) -> std::optional<DefaultDatas> {
    if (why) *why = std::string(what) + ": " + reason;
    return std::nullopt;
  };
  if (text.empty()) return refuse("empty");
  const auto lines = firstLines(text, 3);
  if (lines.size() < 3) return refuse("fewer than three lines");
  if (!isVersionLine(lines[0])) return refuse("no version on its first line");
  // Only this screen's records are built: an answer holds every screen size,
  // and the text may be tens of MiB.
  const std::string key = screenSizeKey();
  const std::string_view path[] = {"data", key};
  plat::JsonReading reading = plat::readJsonMember(lines[2], what, path);
  if (!reading.value) {
    // The reader's summary names the limit that refused the line.
    if (why) *why = reading.error->summary();
    return std::nullopt;
  }
  if (!reading.value->is_object()) return refuse("its third line is no object");
  auto& root = *reading.value;
  const auto data = root.find("data");
  if (data == root.end() || !data->is_object()) return refuse("no \"data\" object on its third line");
  DefaultDatas read{plat::integerValueText(std::string(lines[0])), nullptr};
  const auto records = data->find(key);
  if (records == data->end() || !records->is_array()) return read;
  plat::Json out = plat::Json::array();
  // What completing the records adds counts against the values the text may
  // hold: a record of two bytes would otherwise be given three values more.
  std::size_t values = reading.values;
  for (auto& record : *records) {
    // A record without a layout dictionary is nothing the store could use,
    // and is left out before anything is added to it.
    if (!record.is_object() || !plat::valueRefFor(record, "data").is_object()) continue;
    // Completed where it lies: a record is moved, never copied, on its way.
    const bool kindOne =
        plat::valueRefFor(plat::valueRefFor(plat::valueRefFor(record, "data"), "mouseConfig"), "mouseXY")
            .contains("normalMouse");
    plat::Json& info = record["info"];
    if (!info.is_object()) {
      info = plat::Json::object();
      ++values;
    }
    if (!info.contains("type")) {
      info["type"] = "0";
      ++values;
    }
    if (!info.contains("kind")) {
      info["kind"] = kindOne ? "1" : "0";
      ++values;
    }
    if (values > plat::limits::kMaxJsonValues)
      return refuse("the records with their info filled in hold more than " +
                    std::to_string(plat::limits::kMaxJsonValues) + " values");
    out.push_back(std::move(record));
  }
  if (!out.empty()) read.records = std::move(out);
  return read;
}

bool VMTouchDataDownloader::isDefaultDatasText(const std::string& text) {
  return readDefaultDatas(text, "a default-layouts text").has_value();
}

std::optional<std::int64_t> VMTouchDataDownloader::versionOfAnswer(std::string_view answer) {
  const auto line = firstLine(answer);
  if (!line || line->size() > kMaxVersionLength) return std::nullopt;
  return plat::integerValueText(*line);
}

std::set<std::string> VMTouchDataDownloader::kindsBound(const plat::Json& records) {
  std::set<std::string> kinds;
  if (!records.is_array()) return kinds;
  // One record that binds is enough for its kind: the others of the kind are
  // not compiled.
  for (const auto& record : records) {
    std::string kind = plat::stringFor(plat::valueRefFor(record, "info"), "kind");
    if (!kinds.contains(kind) && VMConfigParser::bindsAction(record, VMVirturlDevice::newSlots()))
      kinds.insert(std::move(kind));
  }
  return kinds;
}

std::string VMTouchDataDownloader::screenSizeKey() {
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  const auto longer = static_cast<std::int64_t>(std::trunc(std::max(s.width, s.height)));
  const auto shorter = static_cast<std::int64_t>(std::trunc(std::min(s.width, s.height)));
  return std::to_string(longer) + "*" + std::to_string(shorter);
}

std::int64_t VMTouchDataDownloader::getServerDataVersion() {
  if (!verUrl_) return -1;
  std::string why;
  for (int attempt = 0; attempt < kVersionAttempts; ++attempt) {
    const plat::URLResponse response = get(*verUrl_);
    if (response.error) {
      why = response.error->code == plat::URLError::kTimedOut ? "timed out" : response.error->description;
      continue;
    }
    if (!response.isSuccess()) {
      why = plat::format("status %ld", {static_cast<std::int64_t>(response.statusCode)});
      continue;
    }
    const auto version = versionOfAnswer(response.body);
    if (!version) {
      why = response.body.empty() ? "an empty answer" : "no version";
      continue;
    }
    return *version;
  }
  plat::logLine(plat::format("VMTouchDataDownloader: the default-layout version was not answered in %d tries (%@)",
                             {kVersionAttempts, why}));
  return -1;
}

std::optional<VMTouchDataDownloader::DefaultDatas> VMTouchDataDownloader::getDefaultDatasFromServer(
    const std::set<std::string>& kindsServed) {
  if (!datUrl_) return std::nullopt;
  std::optional<DefaultDatas> read;
  {
    // The answer's text is dropped as soon as it is read and cached.
    const plat::URLResponse response = get(*datUrl_);
    if (!response.isSuccess()) {
      plat::logLine("VMTouchDataDownloader: the default layouts were not downloaded; the local copy stays");
      return std::nullopt;
    }
    std::string why;
    read = readDefaultDatas(response.body, "the downloaded default layouts", &why);
    if (!read) {
      plat::logLine("VMTouchDataDownloader: " + why + "; the local copy stays");
      return std::nullopt;
    }
    // A well-formed answer of the wrong shape would give the game a layout
    // that does nothing, in place of a copy that worked; so would one that
    // has layouts of other device kinds only (a mouse's, where the copy
    // served the pads too): the kind without one would get a blank layout.
    const std::set<std::string> bound = kindsBound(read->records);
    if (bound.empty()) {
      plat::logLine("VMTouchDataDownloader: the downloaded default layouts hold no layout for " + screenSizeKey() +
                    " that binds an action; the local copy stays");
      return std::nullopt;
    }
    for (const auto& kind : kindsServed)
      if (!bound.contains(kind)) {
        plat::logLine("VMTouchDataDownloader: the downloaded default layouts hold no layout of device kind \"" + kind +
                      "\" for " + screenSizeKey() + " that binds an action, as the local copy does; it stays");
        return std::nullopt;
      }
    if (!plat::files::writeAtomically(defaultDatasFilePath_, response.body))
      plat::logLine("VMTouchDataDownloader: the default layouts could not be cached");
  }
  return read;
}

std::optional<VMTouchDataDownloader::DefaultDatas> VMTouchDataDownloader::getDefaultDatasFromCache() {
  const auto text = readLocal(defaultDatasFilePath_, "the cached default layouts");
  if (!text) return std::nullopt;
  std::string why;
  auto read = readDefaultDatas(*text, "the cached default layouts", &why);
  if (!read) plat::logLine("VMTouchDataDownloader: " + why + "; taken as no cache");
  return read;
}

std::optional<VMTouchDataDownloader::DefaultDatas> VMTouchDataDownloader::getDefaultDatasFromBundle() {
  const std::string& id = VMTouchManager::sharedManager()->bundleID();
  const auto bundle = VMBundle::pUhAYaMzREMyUfcE();
  if (!bundle || !isPlainName(id)) return std::nullopt;
  const auto text = readLocal(bundle->bundlePath() / id / ("ios.dat." + id), "the bundle's default layouts");
  if (!text) return std::nullopt;
  std::string why;
  auto read = readDefaultDatas(*text, "the bundle's default layouts", &why);
  if (!read) plat::logLine("VMTouchDataDownloader: " + why + "; not taken");
  return read;
}

std::optional<VMTouchDataDownloader::DefaultDatas> VMTouchDataDownloader::getLocalDefaultDatas() {
  auto local = getDefaultDatasFromCache();
  if (!local) local = getDefaultDatasFromBundle();
  return local;
}

plat::Json VMTouchDataDownloader::loadDefaultDatas() {
  std::optional<DefaultDatas> local = getLocalDefaultDatas();
  if (!local) {
    auto downloaded = getDefaultDatasFromServer();
    if (!downloaded) {
      plat::logLine("VMTouchDataDownloader: this game has no default layouts here");
      return nullptr;
    }
    return std::move(downloaded->records);
  }
  const std::int64_t version = getServerDataVersion();
  if (version != -1 && local->version < version) {
    // An answer must serve every device kind the local copy serves. The local
    // records are let go while the answer is read, and read again only if it
    // is not taken: one copy of the layouts at a time.
    const std::set<std::string> served = kindsBound(local->records);
    local.reset();
    if (auto downloaded = getDefaultDatasFromServer(served)) return std::move(downloaded->records);
    local = getLocalDefaultDatas();
    if (!local) return nullptr;
  }
  return std::move(local->records);
}

plat::Json VMTouchDataDownloader::dataString2Array(const std::string& text) const {
  std::string why;
  auto read = readDefaultDatas(text, "the default layouts", &why);
  if (!read) plat::logLine("VMTouchDataDownloader: " + why + "; not taken");
  return read ? std::move(read->records) : plat::Json();
}
