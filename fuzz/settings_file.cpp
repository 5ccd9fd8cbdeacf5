// The settings file names the servers and keys; a patch, a backup tool or a
// broken write can leave anything in it. Any bytes must leave every setting
// unset or read; a host must never turn into an address with another scheme,
// user, path or query, and a duration must be a positive finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace {

// "http://" and a host, then ":" and a port of digits, and nothing else.
bool isPlainBase(const std::string& base) {
  const std::string_view scheme = "http://";
  if (base.compare(0, scheme.size(), scheme) != 0) return false;
  const std::string_view rest = std::string_view(base).substr(scheme.size());
  if (rest.empty() || rest.find_first_of("/?#@\\ \t\r\n") != std::string_view::npos) return false;
  const auto colon = rest.rfind(':');
  if (colon == std::string_view::npos || colon + 1 == rest.size()) return false;
  for (char c : rest.substr(colon + 1))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  if (!plat::files::writeAtomically(plat::Settings::path(),
                                    std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  const auto settings = plat::Settings::shared();
  settings->reload();
  using namespace plat::setting;
  for (const auto& [host, port] : {std::pair{kRouteApiHost, kRouteApiPort}, std::pair{kLayoutHost, kLayoutPort},
                                   std::pair{kUpdateHost, kUpdatePort}, std::pair{kApiHost, kApiPort}})
    if (const auto base = settings->httpBase(host, port, 80); base && !isPlainBase(*base)) std::abort();
  for (const auto name : {kGameCheckTimeout, kRequestTimeout, kRequestTimeoutLimit}) {
    const double seconds = settings->seconds(name, 1.0);
    if (!(std::isfinite(seconds) && seconds > 0)) std::abort();
  }
  for (const auto name : {kApiKey, kSignKey, kContentBase, kFirmwareBase, kCompanionPort}) settings->text(name);
  settings->integer(kCompanionPort, 8080);
  settings->resourcesFolder();
  return 0;
}
