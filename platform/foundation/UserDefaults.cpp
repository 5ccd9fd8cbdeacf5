#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Values.h"

namespace plat {

UserDefaults::UserDefaults() : path_(paths::preferences() / (Process::current().bundleIdentifier() + ".plist")) {
  // A bad file must not stop the app: it starts with empty defaults, and the
  // file is kept aside rather than overwritten at the next synchronize; one
  // that cannot be kept aside stays as it is, and synchronize then writes
  // nothing (the values set live in memory until the process ends).
  if (auto stored = plist::readDictionarySettingBadAside(path_)) values_ = std::move(*stored);
  for (const auto& [key, value] : values_.items()) {
    const plist::Cost member = plist::memberCost(key, value);
    cost_.bytes += member.bytes;
    cost_.values += member.values;
  }
}

std::shared_ptr<UserDefaults> UserDefaults::standard() { return Process::current().singleton<UserDefaults>(); }

Json UserDefaults::objectForKey(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? Json() : *it;
}

bool UserDefaults::setObject(const std::string& key, Json value) {
  if (value.is_null()) {
    removeObjectForKey(key);
    return true;
  }
  // One value the file cannot hold would make every later synchronize fail
  // and lose everything else set since, and one it could hold but not read
  // back would have the whole file refused at the next start: the platform
  // refuses both at the door. The file's dictionary is one level more, and
  // keys follow the rule of texts.
  if (!plist::isPropertyList(Json(key))) {
    logLine("UserDefaults: a key with a NUL byte or bad UTF-8; its value is not stored");
    return false;
  }
  if (nestsDeeperThan(value, limits::kMaxNesting - 1) || !plist::isPropertyList(value)) {
    logLine("UserDefaults: the value for " + key + " is not a property list that can be read back; not stored");
    return false;
  }
  // The file must stay one the next start reads: a file refused there would
  // be set aside whole, and every default of the game and the player with it.
  const auto old = values_.find(key);
  const plist::Cost before = old == values_.end() ? plist::Cost{} : plist::memberCost(key, *old);
  const plist::Cost member = plist::memberCost(key, value);
  const plist::Cost after{cost_.bytes - before.bytes + member.bytes, cost_.values - before.values + member.values};
  if (!plist::dictionaryFits(after)) {
    if (refusedKeys_.insert(key).second)
      logLine("UserDefaults: " + key + " is not stored: the defaults file would hold more than " +
              (after.values >= limits::kMaxPropertyListValues
                   ? std::to_string(limits::kMaxPropertyListValues) + " values"
                   : std::to_string(limits::kMaxPropertyListBytes) + " bytes") +
              ", past what the next start reads");
    return false;
  }
  values_[key] = std::move(value);
  cost_ = after;
  changes_.fetch_add(1, std::memory_order_release);
  return true;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  const auto old = values_.find(key);
  if (old == values_.end()) return;
  const plist::Cost member = plist::memberCost(key, *old);
  cost_.bytes -= member.bytes;
  cost_.values -= member.values;
  values_.erase(key);
  changes_.fetch_add(1, std::memory_order_release);
}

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
