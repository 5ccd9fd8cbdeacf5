#pragma once
// Announcements: the maker publishes one plain text per game with a version
// number. At the first editor opening of a process the route API server is
// asked for the game's version ("/?r=api/i/igame/getversion", 3 s); when it
// is above the one the player acknowledged (user default
// "VMPushMessageVersion"), the text ("<contentBase>/logFile/<game>/<version>")
// is shown in a modal alert, and closing the alert acknowledges it. An
// alert left open is shown again by the next process.
//
// On the very first check the server's version is stored as acknowledged at
// once, so that a new player is not greeted by an old announcement.
//
// Only a 2xx answer counts: any other status, an answer that is not a JSON
// object with "error" 0, and a text that is empty, not UTF-8, longer than
// kMaxTextBytes or served as an HTML page show nothing and acknowledge
// nothing. Both requests name the game by its identifier without the
// re-signing prefix.
//
// Settings (never logged): `routeApiHost`/`routeApiPort`, `routeSession` (the
// session text sent with the version request) and `contentBase`. Without a
// host the check does nothing and the log says which setting is missing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"

class VMPushMessageManager : public plat::Object {
 public:
  static constexpr const char* kVersionKey = "VMPushMessageVersion";
  // What an absent acknowledged version reads as.
  static constexpr std::int64_t kNoLocVersion = 99999;
  static constexpr const char* kVersionPath = "/?r=api/i/igame/getversion";
  static constexpr const char* kInterVersionFormat = "%@/game/bundle-game-version/get";
  static constexpr const char* kTextPathFormat = "/logFile/%@/%ld";
  static constexpr double kVersionTimeout = 3.0;
  static constexpr const char* kTitle = "提示";
  static constexpr const char* kButton = "知道了";
  // The alert measures its whole message on the main thread, in a time that
  // grows faster than the text (a megabyte takes seconds): a server that
  // answers with a big file would freeze the game. An announcement is a few
  // hundred characters; this is some twenty thousand.
  static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 10;

  // Takes the session text from the settings.
  VMPushMessageManager();
  static std::shared_ptr<VMPushMessageManager> sharedManager();

  // Runs the check on a global queue and returns at once; the alert shows on
  // the main queue.
  void newMessage();
  // The server's version for this game; 0 when it has none or cannot be asked.
  std::int64_t getMaxVersion() const;
  // The acknowledged version; kNoLocVersion when none is stored.
  std::int64_t getMaxLocVersion() const;
  void setMaxLocVersion(std::int64_t version) const;

  // The version of a reply body: "data" -> "version" of a JSON object whose
  // "error" is 0; 0 for any other body.
  static std::int64_t versionOfReply(std::string_view body);
  // The announcement text of a version; nothing when none came.
  std::optional<std::string> messageText(std::int64_t version) const;

 private:
  void check();
  std::optional<std::string> versionURL() const;
  std::optional<std::string> textURL(std::int64_t version) const;

  std::string session_;
};
