#pragma once
// The deployment settings of the app process: server hosts and ports, keys
// shared with the maker's servers, and where the resource bundle lies. They are
// read from one JSON file in the sandbox, "Library/VMHelperSettings.json", an
// object of the names below. No value is compiled in: without a host an online
// feature stays off, and keys exist only in that file.
//
// Values may be secrets. Nothing here logs a value, and callers must not
// either: log the setting's name when one is missing, never its content.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

namespace plat {

// The setting names. ARCHITECTURE.md lists them with their meaning.
namespace setting {
// Folder that holds "touchSettingBundle.bundle" (the folder the library is injected from).
inline constexpr std::string_view kResourcesPath = "resourcesPath";
// Route API server: supported-game check and announcement versions (port 8088).
inline constexpr std::string_view kRouteApiHost = "routeApiHost";
inline constexpr std::string_view kRouteApiPort = "routeApiPort";
// Session text sent with route API requests.
inline constexpr std::string_view kRouteSession = "routeSession";
// Domestic default-layout server (port 9080).
inline constexpr std::string_view kLayoutHost = "layoutHost";
inline constexpr std::string_view kLayoutPort = "layoutPort";
// Update server: other makers' device list (port 9080).
inline constexpr std::string_view kUpdateHost = "updateHost";
inline constexpr std::string_view kUpdatePort = "updatePort";
// Firmware file server, scheme and host: "http://host[:port]".
inline constexpr std::string_view kFirmwareBase = "firmwareBase";
// The maker's API server (signed requests, cloud credentials): host name.
inline constexpr std::string_view kApiHost = "apiHost";
// Its port, when not 80 (the signed host text then ends in ":port").
inline constexpr std::string_view kApiPort = "apiPort";
// Content server (announcement texts, patch packages) and static server
// (current patch number): "http://host[:port]".
inline constexpr std::string_view kContentBase = "contentBase";
inline constexpr std::string_view kStaticBase = "staticBase";
// Live server of the page controller's live page: "http://host[:port]".
inline constexpr std::string_view kLiveBase = "liveBase";
// International edition: content server and the two API bases ("th"/"kr", other regions).
inline constexpr std::string_view kInterContentBase = "interContentBase";
inline constexpr std::string_view kInterApiBaseThKr = "interApiBaseThKr";
inline constexpr std::string_view kInterApiBaseOther = "interApiBaseOther";
// Port of the companion lobby app on 127.0.0.1 (8080).
inline constexpr std::string_view kCompanionPort = "companionPort";
// Keys: the API key of the maker's servers, the request-signing key, the PEM
// public key that verifies patch packages, the analytics application key.
inline constexpr std::string_view kApiKey = "apiKey";
inline constexpr std::string_view kSignKey = "signKey";
inline constexpr std::string_view kPatchVerificationKey = "patchVerificationKey";
inline constexpr std::string_view kAnalyticsAppKey = "analyticsAppKey";
// Time-outs in seconds: of the supported-game check's request (3 s), of URL
// requests that give none (60 s), and the longest any URL request waits
// (600 s, which the setting can only lower).
inline constexpr std::string_view kGameCheckTimeout = "gameCheckTimeout";
inline constexpr std::string_view kRequestTimeout = "requestTimeout";
inline constexpr std::string_view kRequestTimeoutLimit = "requestTimeoutLimit";
}  // namespace setting

class Settings {
 public:
  static constexpr const char* kFileName = "VMHelperSettings.json";
  // Environment variable naming the resources folder when the settings file
  // does not (the simulator uses it).
  static constexpr const char* kResourcesEnvironment = "VMHELPER_RESOURCES";

  Settings();
  // The settings of the current process, read at first use.
  static std::shared_ptr<Settings> shared();
  // Sandbox path of the settings file of the current world.
  static std::filesystem::path path();

  // Rereads the file. A missing or unreadable file leaves every setting unset.
  void reload();
  // Replaces the file with `values` (a JSON object) and rereads it.
  bool write(const Json& values);

  bool has(std::string_view name) const;
  // The text of a setting; "" when unset. Numbers are given as their text.
  std::string text(std::string_view name) const;
  // The integer value of a setting (platform conversion), or `fallback` when unset.
  std::int64_t integer(std::string_view name, std::int64_t fallback) const;
  // A duration in seconds: a positive finite number, or a text of one;
  // `fallback` when unset, or when the value is none (then its name is logged).
  double seconds(std::string_view name, double fallback) const;

  // "http://host:port" from a host setting and a port setting, or nothing when
  // the host is unset or is not a plain host name (a value that would change
  // the address's scheme, user, path or query is refused and its name logged).
  std::optional<std::string> httpBase(std::string_view hostName, std::string_view portName,
                                      std::int64_t defaultPort) const;

  // The folder that holds the resource bundle: the setting, else the
  // environment variable, else the resources folder of the source tree.
  std::filesystem::path resourcesFolder() const;
  // The same as written, for callers that ask often and compare it: a path
  // splits its text into components at every construction.
  std::string resourcesFolderText() const;

 private:
  Json values_ = Json::object();
};

}  // namespace plat
