#pragma once
// The standard user defaults of the current process: a property-list file in
// the sandbox's Preferences folder, read when the process first asks for it and
// written on synchronize. Values are strings, numbers, booleans, arrays and
// dictionaries, data and dates (plist::date). The file is the host game's as
// much as the library's: every value in it is written back as it was read, in
// the form it was read in. The game's platform writes binary files, which keep
// what XML loses for other readers (a date's fraction of a second, control
// characters, a carriage return, -0), so binary stays binary; XML stays XML,
// and a new file (or one set aside as unreadable) is XML.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace plat {

class UserDefaults {
 public:
  UserDefaults();
  static std::shared_ptr<UserDefaults> standard();

  // Null when absent.
  Json objectForKey(const std::string& key) const;
  // Null removes. NO when the value is refused and the old one stays: one
  // with a null inside, or one that would take the file past what the next
  // start reads (its bytes or its values; see plist::dictionaryFits), so that
  // the file is never written past it and later synchronizes still write.
  // Each key refused is logged once per process.
  bool setObject(const std::string& key, Json value);
  void removeObjectForKey(const std::string& key);

  // Typed reads with the platform's conversions; absent keys read as "", 0, NO.
  std::optional<std::string> stringForKey(const std::string& key) const;
  std::int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  bool boolForKey(const std::string& key) const;
  bool setInteger(const std::string& key, std::int64_t value) { return setObject(key, value); }
  bool setBool(const std::string& key, bool value) { return setObject(key, value); }

  // Writes the store to its file, in the form the file was read in (XML when
  // there was none); NO when it could not be written, or when the file did
  // not read at the start and could not be set aside (it is then never
  // written over), or when the file as read was already past the limits in
  // the form it is written in. Logged once per process.
  bool synchronize();
  // A set that counts only once the file holds it: setObject, then
  // synchronize. NO when either says NO, and the value is then the one it
  // was, in memory too, so that what is in effect is what the next start
  // reads. Other values set without a synchronize ride along either way.
  bool setObjectAndSynchronize(const std::string& key, Json value);
  const std::filesystem::path& path() const { return path_; }

  // Counts the sets and removals so far: what is worked out from the values
  // (the bundles' language) tells it is still current without reading them
  // again, a search through every key of a large file.
  std::uint64_t changes() const { return changes_.load(std::memory_order_acquire); }

 private:
  std::filesystem::path path_;
  Json values_ = Json::object();
  // The file's form, and what the members cost it in that form, kept as
  // they change.
  plist::Format format_ = plist::Format::Xml;
  plist::Cost cost_;
  std::set<std::string> refusedKeys_;
  std::atomic<std::uint64_t> changes_ = 0;
};

}  // namespace plat
