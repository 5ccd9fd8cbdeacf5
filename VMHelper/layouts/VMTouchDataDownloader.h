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
// A text is taken from the server only when the answer is 2xx and the text
// reads as above; anything else keeps the cache as it is. A cache that does not
// read counts as no cache. The requests block their caller: the store calls
// from a global queue.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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

  // The default layout records for this screen size; null when there are none.
  plat::Json loadDefaultDatas();
  // The server's version, or -1.
  std::int64_t getServerDataVersion();
  std::optional<std::string> getDefaultDatasFromServer();
  std::optional<std::string> getDefaultDatasFromCache();
  std::optional<std::string> getDefaultDatasFromBundle();
  // The records of this screen size in a default-layouts text, each with its
  // "info.type" and "info.kind" filled in; null when there are none.
  plat::Json dataString2Array(const std::string& text) const;

  // YES when the text has a version line and a layout line that reads.
  static bool isDefaultDatasText(const std::string& text);
  // "<longer>*<shorter>" of the main screen, in whole points.
  static std::string screenSizeKey();

 private:
  std::optional<std::string> verUrl_;
  std::optional<std::string> datUrl_;
  std::filesystem::path defaultDatasFilePath_;
};
