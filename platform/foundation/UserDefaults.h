#pragma once
// The standard user defaults of the current process: a property-list file in
// the sandbox's Preferences folder, read when the process first asks for it and
// written on synchronize. Values are strings, numbers, booleans, arrays and
// dictionaries.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

namespace plat {

class UserDefaults {
 public:
  UserDefaults();
  static std::shared_ptr<UserDefaults> standard();

  // Null when absent.
  Json objectForKey(const std::string& key) const;
  // Null removes; a value with a null inside is refused (the old one stays).
  void setObject(const std::string& key, Json value);
  void removeObjectForKey(const std::string& key);

  // Typed reads with the platform's conversions; absent keys read as "", 0, NO.
  std::optional<std::string> stringForKey(const std::string& key) const;
  std::int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  bool boolForKey(const std::string& key) const;
  void setInteger(const std::string& key, std::int64_t value) { setObject(key, value); }
  void setBool(const std::string& key, bool value) { setObject(key, value); }

  // Writes the store to its file; NO when it could not be written, or when the
  // file did not read at the start and could not be set aside (it is then
  // never written over).
  bool synchronize();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  Json values_ = Json::object();
};

}  // namespace plat
