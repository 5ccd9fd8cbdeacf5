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
//   firewares/version/0x<chip>-A-<checksum>  the version text of a released
//                                          image A; without it the route
//                                          answers as the object store does
//                                          for a missing key: 404 "NoSuchKey"
// A route without its fixture, and every route not listed, answers 404.
//
// Each route can be told to misbehave (`setFault`), to show what the library
// does with a slow, failing or broken server.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/Json.h"

namespace httplib {
class Server;
}

namespace sim {

class MakerServers {
 public:
  enum class Route { GameCheck, LayoutVersion, LayoutData, DeviceList, FirmwareVersion };
  enum class Fault {
    None,
    Delay,         // answers after `delaySeconds` (past the client's time-out)
    Status500,     // "500 Internal Server Error" with a short text
    HtmlPage,      // 200 with an HTML error page instead of the text
    CloseMidBody,  // announces the whole length, sends half and closes
    Garbage,       // 200 with bytes that are no text of any route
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

  // The route of a request path, if it is one served here.
  static std::optional<Route> routeOf(const std::string& method, const std::string& path);

 private:
  struct Misbehaviour {
    Fault fault = Fault::None;
    double delaySeconds = 0;
  };
  Misbehaviour misbehaviourOf(Route route) const;
  std::optional<std::string> bodyFor(Route route, const std::string& path, const std::string& requestBody) const;

  std::filesystem::path fixtures_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::map<Route, Misbehaviour> faults_;
  std::map<Route, std::int64_t> counts_;
};

}  // namespace sim
