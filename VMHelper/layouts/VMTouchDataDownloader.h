#pragma once
// The default layouts of the host game for this screen size. A copy of the
// game's default-layouts text is cached in Caches ("VM_defaultDatas1_<id>");
// the default-layout server is asked for its version and, when it has a newer
// one, for the text; the resource bundle holds a copy for a first start
// without the server.
//
// The default-layouts text, lines separated by "\n":
//   0  version, a decimal integer of at most five digits
//   1  not read
//   2  {"data": {"<longer side>*<shorter side>": [layout record, ...]}}
//
// A text is taken from the server only when the answer is 2xx, the text
// reads as above and one of its layouts for this screen binds an action, for
// every device kind the local copy has such a layout of; anything else keeps
// the cache as it is. A cache that does not
// read counts as no cache. The requests block their caller: the store calls
// from a global queue.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMTouchDataDownloader : public plat::Object {
 public:
  static constexpr std::int64_t kDefaultPort = 9080;
  static constexpr double kRequestTimeout = 10.0;
  static constexpr int kVersionAttempts = 3;

  VMTouchDataDownloader();
  static std::shared_ptr<VMTouchDataDownloader> sharedManager();

  // Nothing when no default-layout server is set.
  const std::optional<std::string>& verUrl() const { return verUrl_; }
  const std::optional<std::string>& datUrl() const { return datUrl_; }
  const std::filesystem::path& defaultDatasFilePath() const { return defaultDatasFilePath_; }

  // A default-layouts text as read: its version and the records of this
  // screen size that hold a layout dictionary ("data"), each with its
  // "info.type" and "info.kind" filled in (null when there are none).
  struct DefaultDatas {
    std::int64_t version = 0;
    plat::Json records;
  };

  // The default layout records for this screen size; null when there are none.
  plat::Json loadDefaultDatas();
  // The server's version, or -1.
  std::int64_t getServerDataVersion();
  // Nothing when the text is not there or does not read; the server's answer
  // also when no layout of it for this screen binds an action, or none of one
  // of `kindsServed` (device kinds).
  std::optional<DefaultDatas> getDefaultDatasFromServer(const std::set<std::string>& kindsServed = {});
  std::optional<DefaultDatas> getDefaultDatasFromCache();
  std::optional<DefaultDatas> getDefaultDatasFromBundle();
  // The records of this screen size in a default-layouts text; null when
  // there are none or the text does not read.
  plat::Json dataString2Array(const std::string& text) const;

  // The text read once, building only this screen's records: nothing when it
  // has no version line or no layout line whose "data" is a dictionary, or
  // when the values filled into the records would take the text past the
  // values a JSON text may hold; then `why`, when given, says so for the
  // caller's log line ("<what>: <reason>", a limit by what it counts and its
  // number).
  static std::optional<DefaultDatas> readDefaultDatas(std::string_view text, const char* what,
                                                      std::string* why = nullptr);
  // YES when the text has a version line and a layout line that reads.
  static bool isDefaultDatasText(const std::string& text);
  // The version a version answer names: its first line, of at most five
  // characters, read as an integer; nothing when it names none.
  static std::optional<std::int64_t> versionOfAnswer(std::string_view answer);
  // The device kinds ("info.kind") of which at least one record binds an action.
  static std::set<std::string> kindsBound(const plat::Json& records);
  // "<longer>*<shorter>" of the main screen, in whole points.
  static std::string screenSizeKey();

 private:
  // The cache's text, else the bundle's.
  std::optional<DefaultDatas> getLocalDefaultDatas();

  std::optional<std::string> verUrl_;
  std::optional<std::string> datUrl_;
  std::filesystem::path defaultDatasFilePath_;
};
