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
  if (auto stored = plist::readDictionarySettingBadAside(path_, &format_)) values_ = std::move(*stored);
  for (const auto& [key, value] : values_.items()) cost_ += plist::memberCost(key, value, format_);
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
  plist::Cost after = cost_;
  if (old != values_.end()) after -= plist::memberCost(key, *old, format_);
  after += plist::memberCost(key, value, format_);
  if (!plist::dictionaryFits(after, format_)) {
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
  cost_ -= plist::memberCost(key, *old, format_);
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

bool UserDefaults::synchronize() { return plist::write(path_, values_, format_); }

bool UserDefaults::setObjectAndSynchronize(const std::string& key, Json value) {
  Json before = objectForKey(key);
  const plist::Cost cost = cost_;
  if (!setObject(key, std::move(value))) return false;
  if (synchronize()) return true;
  // Put back as it was, with the cost it had: it fitted before.
  if (before.is_null())
    values_.erase(key);
  else
    values_[key] = std::move(before);
  cost_ = cost;
  // A change too, for whatever was worked out from the value set a moment ago.
  changes_.fetch_add(1, std::memory_order_release);
  return false;
}

}  // namespace plat
