#include "platform/foundation/Settings.h"

#include <cmath>
#include <cstdlib>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

#ifndef VM_DEFAULT_RESOURCES_DIR
#define VM_DEFAULT_RESOURCES_DIR "resources"
#endif

namespace plat {

namespace {
bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// A host name or a dotted IPv4 address; anything else (":", "/", "@", "?",
// blanks) would let the setting reach past the host part of an address.
bool isPlainHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host)
    if (!isHostCharacter(c)) return false;
  return true;
}
}  // namespace

Settings::Settings() { reload(); }

std::shared_ptr<Settings> Settings::shared() { return Process::current().singleton<Settings>(); }

std::filesystem::path Settings::path() { return paths::library() / kFileName; }

void Settings::reload() {
  values_ = Json::object();
  // The content may hold keys: the log names the file and the fault only.
  if (auto bytes = files::size(path()); bytes && *bytes > limits::kMaxJsonBytes) {
    logLine(std::string("settings: ") + kFileName + ": larger than " + std::to_string(limits::kMaxJsonBytes) +
            " bytes; every setting is unset");
    return;
  }
  auto data = files::read(path());
  if (!data) return;
  JsonReading read = readJson(*data, kFileName);
  if (!read.value) {
    logLine("settings: " + read.error->summary() + "; every setting is unset");
    return;
  }
  if (!read.value->is_object()) {
    logLine(std::string("settings: ") + kFileName + " is not a JSON object; every setting is unset");
    return;
  }
  values_ = std::move(*read.value);
}

bool Settings::write(const Json& values) {
  if (!values.is_object()) return false;
  if (!files::writeAtomically(path(), values.dump(2))) return false;
  reload();
  return true;
}

bool Settings::has(std::string_view name) const {
  auto it = values_.find(name);
  return it != values_.end() && !it->is_null();
}

std::string Settings::text(std::string_view name) const {
  auto it = values_.find(name);
  if (it == values_.end() || it->is_null() || it->is_object() || it->is_array()) return {};
  return describe(*it);
}

std::int64_t Settings::integer(std::string_view name, std::int64_t fallback) const {
  auto it = values_.find(name);
  if (it == values_.end() || it->is_null()) return fallback;
  return integerValue(*it);
}

double Settings::seconds(std::string_view name, double fallback) const {
  auto it = values_.find(name);
  if (it == values_.end() || it->is_null()) return fallback;
  const double value = (it->is_number() || it->is_string()) ? doubleValue(*it) : 0;
  if (!(value > 0) || !std::isfinite(value)) {
    logLine("settings: " + std::string(name) + " is not a positive number of seconds; the default is used");
    return fallback;
  }
  return value;
}

std::optional<std::string> Settings::httpBase(std::string_view hostName, std::string_view portName,
                                              std::int64_t defaultPort) const {
  const std::string host = text(hostName);
  if (host.empty()) return std::nullopt;
  if (!isPlainHost(host)) {
    logLine("settings: " + std::string(hostName) + " is not a plain host name; ignored");
    return std::nullopt;
  }
  std::int64_t port = integer(portName, defaultPort);
  if (port < 1 || port > 65535) {
    logLine("settings: " + std::string(portName) + " is not a port number; the default is used");
    port = defaultPort;
  }
  return "http://" + host + ":" + std::to_string(port);
}

std::filesystem::path Settings::resourcesFolder() const { return resourcesFolderText(); }

std::string Settings::resourcesFolderText() const {
  if (std::string folder = text(setting::kResourcesPath); !folder.empty()) return folder;
  if (const char* env = std::getenv(kResourcesEnvironment); env && *env) return env;
  return VM_DEFAULT_RESOURCES_DIR;
}

}  // namespace plat
