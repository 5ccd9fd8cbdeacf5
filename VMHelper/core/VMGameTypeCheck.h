#pragma once
// The supported-game check: whether the host game is one the library serves,
// and of which type (see VMGameType).
//
// The answer comes from the cache file "VM_GameBundleID.plist" in Caches
// (identifier -> 1..4, or -1 once the server said "not supported"), else from
// the resource bundle's game list of the same name (then cached); a local
// answer is used at once and refreshed from the route API server in the
// background. Without a local answer, or with a cached -1, the server is asked
// synchronously (3 s time-out, or the gameCheckTimeout setting; one retry). A
// failed request, a status outside 2xx or a body that is not a JSON object is
// no answer and leaves the cache alone, so that an error page from a proxy
// never turns a game off. A cache file that does not read is set aside
// ("VM_GameBundleID.plist.bad") and the check answers as on a first start.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "VMHelper/core/VMGameType.h"
#include "platform/runtime/Object.h"

class VMGameTypeCheck : public plat::Object {
 public:
  static constexpr const char* kListName = "VM_GameBundleID";  // cache file and bundle list, ".plist"
  static constexpr const char* kCheckPath = "/?r=api/i/bundleid/check";
  static constexpr const char* kInterCheckFormat = "%@/game/bundleid/check";
  static constexpr std::int64_t kRouteApiPort = 8088;
  // The server check's time-out unless the settings file gives gameCheckTimeout.
  static constexpr double kCheckTimeout = 3.0;

  VMGameTypeCheck();
  static std::shared_ptr<VMGameTypeCheck> shareInstance();

  // Runs the check and answers YES when the game is served (game type not unknown).
  bool gameValid();
  VMGameType getGameType() const { return gameType_; }

  // Sets the game type from the answer and installs the hooks it asks for.
  void checkGameValid();
  // The answer: local first (then refreshed in the background), else the server's.
  std::optional<VMGameType> judgeWhichKindOfGame();

  // The cache file; set at the first check.
  const std::filesystem::path& cachePath() const { return cachePath_; }

  // The cache file's entry for the identifier.
  static std::optional<VMGameType> cachedGameType(const std::filesystem::path& cache, const std::string& bundleId);
  // The resource bundle's game list entry for the identifier.
  static std::optional<VMGameType> bundleGameType(const std::string& bundleId);
  // Replaces the cache file with the one entry.
  static bool writeCache(const std::filesystem::path& cache, const std::string& bundleId, VMGameType gameType);
  // The server check, synchronous, sent once more after no answer. Answers a
  // served type or "not supported" and writes it to the cache; nothing, and
  // no write, without an answer.
  static std::optional<VMGameType> checkWithServer(const std::filesystem::path& cache, const std::string& bundleId);
  // One request: the server's "error" member, or nothing without an answer.
  static std::optional<std::int64_t> requestGameType(const std::string& url, const std::string& bundleId);
  // The "error" member of an answer's body; nothing when the body is empty
  // or no JSON object (then the log says why).
  static std::optional<std::int64_t> gameTypeOfAnswer(const std::string& body);
  // "body=" and the JSON object {"session": ..., "data": {"bundleid": ...}} of
  // the route API server's requests, written by the JSON writer so that any
  // identifier or session stays one well-formed text. The check carries no
  // session.
  static std::string requestBody(const std::string& bundleId, const std::string& session = "");
  // Where the check is sent; nothing when the server is not set.
  static std::optional<std::string> checkURL();
  // Seconds one request of the check may take.
  static double checkTimeout();

 private:
  VMGameType gameType_ = VMGameType::Unknown;
  std::filesystem::path cachePath_;
};
