#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Values.h"

namespace plat {

UserDefaults::UserDefaults() : path_(paths::preferences() / (Process::current().bundleIdentifier() + ".plist")) {
  if (auto stored = plist::read(path_); stored && stored->is_object()) values_ = std::move(*stored);
}

std::shared_ptr<UserDefaults> UserDefaults::standard() { return Process::current().singleton<UserDefaults>(); }

Json UserDefaults::objectForKey(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? Json() : *it;
}

void UserDefaults::setObject(const std::string& key, Json value) {
  if (value.is_null()) {
    values_.erase(key);
    return;
  }
  // One value the file cannot hold would make every later synchronize fail
  // and lose everything else set since; the platform refuses it at the door.
  if (!plist::isPropertyList(value)) {
    logLine("UserDefaults: the value for " + key + " is not a property list; not stored");
    return;
  }
  values_[key] = std::move(value);
}

void UserDefaults::removeObjectForKey(const std::string& key) { values_.erase(key); }

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  Json v = objectForKey(key);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return describe(v);
  return std::nullopt;
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const { return integerValue(objectForKey(key)); }
double UserDefaults::doubleForKey(const std::string& key) const { return doubleValue(objectForKey(key)); }
bool UserDefaults::boolForKey(const std::string& key) const { return boolValue(objectForKey(key)); }

bool UserDefaults::synchronize() { return plist::write(path_, values_, plist::Format::Xml); }

}  // namespace plat
