#pragma once
// Bundles: a folder of resources with language folders ("zh-Hans.lproj") that
// hold strings tables. The runtime class is "NSBundle"; the localised lookup
// `localizedStringForKey:value:table:` is looked up in the object runtime on
// every call, so a bundle object whose class is changed to a subclass with its
// own implementation answers through that implementation.
//
// A bundle works out its language folder once per change of the user's
// languages, and each table's places in it once per language: a lookup then
// asks the file system nothing, however many texts a screen or the editor's
// items look up.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/StringsFile.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"

namespace plat {

class UserDefaults;

class Bundle : public Object {
 public:
  static constexpr const char* kClassName = "NSBundle";
  static constexpr const char* kLocalizedStringSelector = "localizedStringForKey:value:table:";
  // Signature of implementations of kLocalizedStringSelector.
  using LocalizedStringImp = std::string(Object* self, const std::string& key, const std::string& value,
                                         const std::string& table);

  // One object per folder and process: every call with the same folder answers
  // the same object. Nothing when the folder does not exist.
  static std::shared_ptr<Bundle> bundleWithPath(const std::filesystem::path& path);
  // The host app's own bundle; its identifier is the app's bundle identifier.
  static std::shared_ptr<Bundle> mainBundle();
  // "CFBundleIdentifier" of the folder's Info.plist, when it is a text: the
  // file comes with the bundle, which players and patches can replace.
  static std::optional<std::string> identifierInInfo(const std::filesystem::path& folder);

  const std::filesystem::path& bundlePath() const { return path_; }
  // The main bundle's identifier, or "CFBundleIdentifier" of a bundle's Info.plist.
  std::optional<std::string> bundleIdentifier() const { return identifier_; }

  // Path of the resource "name.type" (type may be empty when name carries its
  // extension) in `subdirectory`, else in the preferred language folder; a file
  // or a folder. Names that would leave the bundle ("..", absolute paths) find nothing.
  std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type,
                                                       std::string_view subdirectory = {}) const;

  // The localised text of `key` in `table` ("Localizable" when empty), through
  // the runtime. Without an entry: `value` when it is not empty, else the key.
  std::string localizedStringForKey(const std::string& key, const std::string& value, const std::string& table);

  // The platform's own lookup (the NSBundle implementation): the table of the
  // preferred language folder, then the table at the top of the bundle.
  std::string platformLocalizedString(const std::string& key, const std::string& value, const std::string& table) const;
  // That implementation as the current process's runtime holds it for
  // "NSBundle": what answers unless a subclass or a replacement does.
  static Imp platformLookup();

  // The language folder the lookups use: the first of the user's languages
  // ("AppleLanguages" of the user defaults, else "en") that the bundle has,
  // also without its region ("zh-Hans-CN" finds "zh-Hans"), else "Base".
  // Looked for on disk again only when the user defaults have changed and
  // their languages differ from those it was found for.
  std::optional<std::string> preferredLocalization() const;

  // Use bundleWithPath / mainBundle; public for the process's bundle registry.
  Bundle(std::filesystem::path path, std::optional<std::string> identifier);

 private:
  // A table's two places: in the language folder, and at the top.
  struct TablePlaces {
    const strings::Table* inLanguage = nullptr;
    const strings::Table* atTop = nullptr;
  };
  // The language folder for the user's languages as they are now, and the
  // places of the tables looked up in it so far.
  struct Localization {
    bool found = false;
    // The defaults whose languages it was found for, and their count of changes then.
    std::weak_ptr<const UserDefaults> defaults;
    std::uint64_t defaultsChanges = 0;
    std::vector<std::string> languages;
    std::optional<std::string> folder;
    std::map<std::string, TablePlaces, std::less<>> tables;  // by the name the lookup was given
  };
  // These three under mutex_.
  const Localization& currentLocalization() const;
  const TablePlaces& placesOf(const std::string& table) const;
  // The parsed table of one .strings file, read once; null when absent or malformed.
  const strings::Table* tableAt(const std::filesystem::path& file) const;

  std::filesystem::path path_;
  std::optional<std::string> identifier_;
  mutable std::mutex mutex_;
  mutable std::map<std::filesystem::path, std::optional<strings::Table>> tables_;
  mutable Localization localization_;
};

}  // namespace plat
