#pragma once
// The maker's servers, simulated: one HTTP server on 127.0.0.1, on a port the
// system picks, that answers the routes the library asks from a folder of
// fixtures. The settings from `settings()` point every host of the library at
// it, so nothing ever reaches a real host.
//
// Fixtures (files of the folder, all optional):
//   games.json                          {"<bundle id>": game type, ...}: the supported-game check
//   touch/2018downloads/<id>/ios.dat.<id>  the game's default-layouts text
//   touch/2018downloads/<id>/ios.ver.<id>  its version text; without it, the
//                                          first line of the default-layouts text
//   upgrade/new/igamepads.json          other makers' device list
//   ios/fixversion/<version>            the current patch number of a library version
//   vmhelper/<version>/v<N>.zip         patch package N
//   firewares/version/0x<chip>-A-<checksum>  the version text of a released
//                                          image A; without it the route
//                                          answers as the object store does
//                                          for a missing key: 404 "NoSuchKey"
//   announcements.json                  {"<bundle id>": version, ...}: the
//                                          announcement version; a game
//                                          without one has version 0
//   logFile/<bundle id>/<version>       that announcement's text
// A route without its fixture, and every route not listed, answers 404.
//
// The online services are served too, as the maker's servers check them: the
// credential route ("/user/get-oss-config-authorization") answers only a
// request signed with the servers' own keys (`settings()` hands them to the
// library) and issues temporary credentials for the requesting device; the
// object store below "/oss/" keeps objects in memory and takes only requests
// signed with credentials it issued, for that device's own objects; a put it
// takes is answered 200 with an empty body and the ETag "<MD5 of the bytes
// kept, upper-case hexadecimal>" (quoted), which the library's client checks.
// The announcement version ("/?r=api/i/igame/getversion") is answered only to
// the session text `settings()` hands over.
//
// The objects live as long as the servers, unless a state folder keeps them
// (`keepObjectsIn`, the simulator's --servers-state DIR): each object is then
// a file of its bytes, its path below the folder its key
// ("layouts/<game>/<device>", the one the credential route hands out for the
// device), written atomically before the put that brings it is answered, so
// that the next run's servers, given what the folder holds
// (`readKeptObjects`), answer the pull of the same device. Only the objects
// are kept: keys and credentials are made afresh each run, and the device's
// object is found by its key alone. A put whose object the folder cannot
// keep (its file system full or read-only, a file where a folder goes) is
// refused and recorded (`objectsNotKept`), for the run to tell. One run at a
// time uses a folder: it holds the lock of the folder's lock file
// (`StateFolderLock`) while it does.
//
// Each route can be told to misbehave (`setFault`), to show what the library
// does with a slow, failing or broken server. A slow one costs virtual time
// alone: its answer is marked late, and nothing on either side sleeps.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/foundation/Json.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sim {

class MakerServers {
 public:
  enum class Route {
    GameCheck,
    LayoutVersion,
    LayoutData,
    DeviceList,
    Credentials,
    ObjectStore,
    PatchNumber,
    FirmwareVersion,
    PatchPackage,
    AnnouncementVersion,
    AnnouncementText,
  };
  enum class Fault {
    None,
    Delay,         // answers `delaySeconds` late on the virtual clock, at once in real time
                   // (URLSession::kLatencyHeader): past the client's time-out, a time-out
    Status500,     // "500 Internal Server Error" with a short text
    HtmlPage,      // 200 with an HTML error page instead of the text
    CloseMidBody,  // announces the whole length, sends half and closes
    Garbage,       // 200 with bytes that are no text of any route
    EmptyBody,     // 200 with nothing, as a route whose fixture is an empty file
  };

  explicit MakerServers(std::filesystem::path fixtures);
  ~MakerServers();
  MakerServers(const MakerServers&) = delete;
  MakerServers& operator=(const MakerServers&) = delete;

  int port() const { return port_; }
  const std::filesystem::path& fixtures() const { return fixtures_; }
  // The settings file's values that point the library's hosts here.
  plat::Json settings() const;

  void setFault(Route route, Fault fault, double delaySeconds = 0);
  // Requests answered per route, faults included.
  std::int64_t requests(Route route) const;
  // What the layout-version route answers for `game` when it behaves: its
  // version text, or the first line of its default-layouts text, with the
  // fixture it comes from; nothing when the fixtures have neither.
  struct LayoutVersion {
    std::string text;
    std::filesystem::path file;
  };
  std::optional<LayoutVersion> layoutVersionOf(const std::string& game) const;

  // The route of a request path, if it is one served here.
  static std::optional<Route> routeOf(const std::string& method, const std::string& path);
  // The short name of each route ("layout-data"), by which a user names it
  // (the simulator's --server-fault); the one place a route gets its name.
  static const char* routeName(Route route);
  // The route of such a name, if one has it.
  static std::optional<Route> routeNamed(std::string_view name);
  // Every route's name, in the order of the enum.
  static std::vector<std::string> routeNames();

  // The object store's bucket and the folder of its keys, as the credential route hands them out.
  static constexpr const char* kBucket = "vm-layouts";
  static constexpr const char* kDirName = "layouts";
  // An object as stored, if there is one; and to place one as if uploaded.
  std::optional<std::string> storedObject(const std::string& key) const;
  void storeObject(const std::string& key, std::string bytes);
  // Takes an object out of the store (and out of its state folder), as if it
  // had never been uploaded: the next get of it answers 404 "NoSuchKey".
  void removeObject(const std::string& key);
  // Credentials handed out so far.
  std::int64_t issuedCredentials() const;

  // --- Objects kept in a state folder.
  // What a state folder may hold: its objects' bytes together, and their
  // number. The bytes are the most an answer to the library may carry
  // (larger ones it never reads), the number far more than a session makes.
  static constexpr std::uintmax_t kMostKeptBytes = std::uintmax_t{64} << 20;
  static constexpr std::size_t kMostKeptObjects = 1000;
  // The objects a state folder holds, by key: every regular file below it
  // but the lock file at its top (the temporaries of writes a crash cut
  // short are removed first), its path relative to the folder with "/"
  // between the parts. Nothing, with
  // what is wrong and where in `error`, when the folder holds anything but
  // files and folders (links included), a file whose path is no key the
  // store keeps, or more than the limits above; a missing folder holds none.
  static std::optional<std::map<std::string, std::string>> readKeptObjects(const std::filesystem::path& folder,
                                                                           std::string& error);
  // The file of the object `key` in a state folder; nothing for a key it
  // cannot keep: an empty part, "." or "..", a NUL, a part longer than a
  // file name may be or holding ".tmp-" (the mark of a write's temporary),
  // and the lock file's name.
  static std::optional<std::filesystem::path> keptFileOf(const std::filesystem::path& folder, const std::string& key);
  // Writes one object there, atomically; NO when its key cannot be kept or
  // the write failed, and then `why`, when given, says which.
  static bool writeKeptObject(const std::filesystem::path& folder, const std::string& key, std::string_view bytes,
                              std::string* why = nullptr);
  // The file in a state folder that a run locks (StateFolderLock): not an
  // object, and no object's key.
  static constexpr const char* kLockFileName = ".vmhelper-sim.lock";
  // Places `objects` (as read from `folder`) in the store, and from now on
  // writes there every object the store takes: a put whose object cannot
  // be written, or would take the folder past its limits, is refused (500,
  // 507) and changes nothing.
  void keepObjectsIn(std::filesystem::path folder, std::map<std::string, std::string> objects);
  // The objects whose puts the state folder could not keep, in the order of
  // their first refusal, one entry per object and reason.
  struct NotKept {
    std::string key;
    std::filesystem::path file;  // where it would be kept; empty when its key names no file
    std::string why;
    int status = 0;  // what the put was answered
    std::int64_t puts = 0;
    bool operator==(const NotKept&) const = default;
  };
  std::vector<NotKept> objectsNotKept() const;

 private:
  struct Misbehaviour {
    Fault fault = Fault::None;
    double delaySeconds = 0;
  };
  Misbehaviour misbehaviourOf(Route route) const;
  std::optional<std::string> bodyFor(Route route, const std::string& path, const std::string& requestBody) const;
  std::optional<LayoutVersion> layoutVersionAt(const std::string& path) const;
  static std::optional<Route> onlineRouteOf(const std::string& method, const std::string& path);
  static bool isOnlineRoute(Route route);
  // The credential route and the object store; the patch routes are fixtures.
  void answerOnline(Route route, const httplib::Request& req, httplib::Response& res);
  void answerCredentials(const httplib::Request& req, httplib::Response& res);
  void answerObjectStore(const httplib::Request& req, httplib::Response& res);
  // The signature the API server expects of a request (nothing when its query is not the nine parameters).
  std::optional<std::string> expectedSignature(const std::string& method, const std::string& path,
                                               const std::string& query, const std::string& body) const;

  struct Issued {
    std::string secret;
    std::string token;
    std::string deviceId;
  };

  std::filesystem::path fixtures_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::map<Route, Misbehaviour> faults_;
  std::map<Route, std::int64_t> counts_;
  std::map<std::string, Issued> issued_;  // by access key id
  std::map<std::string, std::string> objects_;
  // The state folder and the bytes its objects take together, under `mutex_`.
  std::optional<std::filesystem::path> stateFolder_;
  std::uintmax_t keptBytes_ = 0;
  // The store's answer to a put of `key`: nothing when it takes the bytes
  // (kept in the state folder first, if there is one), else its refusal.
  // Under `mutex_`.
  struct Refusal {
    int status;
    const char* code;
  };
  std::optional<Refusal> takeObjectLocked(const std::string& key, std::string bytes);
  std::vector<NotKept> notKept_;
  std::string apiKey_;
  std::string signKey_;
  std::string session_;
};

// A run's hold on a state folder, for as long as the object lives: an
// exclusive lock (flock) on the folder's lock file, made if missing. Two runs
// at once over one folder would each write over the other's objects, and an
// upload told as kept would be lost; so the second is refused while the first
// holds the lock. The lock dies with the process that holds it: the file a
// crashed run leaves behind blocks nobody.
class StateFolderLock {
 public:
  enum class Outcome { Held, HeldByAnother, Failed };
  // Tries once, without waiting; the folder must exist.
  explicit StateFolderLock(const std::filesystem::path& folder);
  ~StateFolderLock();
  StateFolderLock(const StateFolderLock&) = delete;
  StateFolderLock& operator=(const StateFolderLock&) = delete;

  Outcome outcome() const { return outcome_; }
  const std::filesystem::path& file() const { return file_; }
  // Why the lock could not be taken (Failed).
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path file_;
  int fd_ = -1;
  Outcome outcome_ = Outcome::Failed;
  std::string error_;
};

}  // namespace sim
