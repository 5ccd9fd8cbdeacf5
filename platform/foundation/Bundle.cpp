#include "platform/foundation/Bundle.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

namespace plat {

namespace {

using LocalizedFn = std::function<Bundle::LocalizedStringImp>;

// The platform's implementation of the localised lookup in this process.
struct PlatformBundleLookup {
  Imp imp;
};

void registerBundleClass(Process& process) {
  Runtime& rt = process.runtime();
  rt.registerClass(Bundle::kClassName);
  Imp lookup = Imp::make(LocalizedFn(
      [](Object* self, const std::string& key, const std::string& value, const std::string& table) -> std::string {
        if (auto* bundle = dynamic_cast<Bundle*>(self)) return bundle->platformLocalizedString(key, value, table);
        return value.empty() ? key : value;
      }));
  process.instance<PlatformBundleLookup>().imp = lookup;
  rt.addMethod(Bundle::kClassName, Bundle::kLocalizedStringSelector, std::move(lookup));
}
const ProcessStartHook kRegisterBundleClass(registerBundleClass);

// Bundles of the current process by folder; the main bundle under "".
struct BundleRegistry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Bundle>> bundles;
};

// A relative part of a resource path that stays inside the bundle.
bool staysInside(std::string_view part) {
  if (part.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path p{std::string(part)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& component : p)
    if (component == "..") return false;
  return true;
}

bool existsAt(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

}  // namespace

Bundle::Bundle(std::filesystem::path path, std::optional<std::string> identifier)
    : Object(kClassName), path_(std::move(path)), identifier_(std::move(identifier)) {}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const std::filesystem::path& path) {
  if (path.empty()) return nullptr;
  std::error_code ec;
  auto folder = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec || !std::filesystem::is_directory(folder, ec)) return nullptr;
  if (!folder.has_filename()) folder = folder.parent_path();  // "a/b/" and "a/b" are one bundle
  auto registry = Process::current().singleton<BundleRegistry>();
  std::lock_guard lock(registry->mutex);
  auto& slot = registry->bundles[folder.string()];
  if (!slot) slot = std::make_shared<Bundle>(folder, identifierInInfo(folder));
  return slot;
}

std::optional<std::string> Bundle::identifierInInfo(const std::filesystem::path& folder) {
  auto info = plist::read(folder / "Info.plist");
  if (!info || !info->is_object()) return std::nullopt;
  auto it = info->find("CFBundleIdentifier");
  if (it == info->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::shared_ptr<Bundle> Bundle::mainBundle() {
  Process& process = Process::current();
  auto registry = process.singleton<BundleRegistry>();
  std::lock_guard lock(registry->mutex);
  auto& slot = registry->bundles[""];
  if (!slot) {
    std::optional<std::string> identifier;
    if (!process.bundleIdentifier().empty()) identifier = process.bundleIdentifier();
    // The host app's files are not part of the simulated sandbox; only its identity is.
    slot = std::make_shared<Bundle>(std::filesystem::path(), std::move(identifier));
  }
  return slot;
}

std::optional<std::string> Bundle::preferredLocalization() const {
  if (path_.empty()) return std::nullopt;
  const std::lock_guard lock(mutex_);
  return currentLocalization().folder;
}

const Bundle::Localization& Bundle::currentLocalization() const {
  Localization& now = localization_;
  const std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  const bool sameDefaults = !now.defaults.owner_before(defaults) && !defaults.owner_before(now.defaults);
  const std::uint64_t changes = defaults->changes();
  if (now.found && sameDefaults && now.defaultsChanges == changes) return now;
  std::vector<std::string> wanted;
  const Json languages = defaults->objectForKey("AppleLanguages");
  if (languages.is_array())
    for (const auto& l : languages)
      if (l.is_string()) wanted.push_back(l.get<std::string>());
  if (wanted.empty()) wanted.push_back("en");
  now.defaults = defaults;
  now.defaultsChanges = changes;
  if (now.found && now.languages == wanted) return now;
  now.found = true;
  now.languages = std::move(wanted);
  now.folder.reset();
  now.tables.clear();
  for (std::string language : now.languages) {
    for (;;) {
      if (!language.empty() && staysInside(language) && existsAt(path_ / (language + ".lproj"))) {
        now.folder = language;
        return now;
      }
      const auto dash = language.rfind('-');
      if (dash == std::string::npos) break;
      language.resize(dash);
    }
  }
  if (existsAt(path_ / "Base.lproj")) now.folder = "Base";
  return now;
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                             std::string_view subdirectory) const {
  if (path_.empty() || name.empty()) return std::nullopt;
  if (!type.empty() && type.front() == '.') type.remove_prefix(1);
  std::string file(name);
  if (!type.empty()) file += "." + std::string(type);
  if (!staysInside(file) || !staysInside(subdirectory)) return std::nullopt;
  const std::filesystem::path relative = std::filesystem::path(std::string(subdirectory)) / file;
  if (auto candidate = path_ / relative; existsAt(candidate)) return candidate.lexically_normal();
  if (auto language = preferredLocalization()) {
    if (auto candidate = path_ / (*language + ".lproj") / relative; existsAt(candidate))
      return candidate.lexically_normal();
  }
  return std::nullopt;
}

std::string Bundle::localizedStringForKey(const std::string& key, const std::string& value, const std::string& table) {
  return Process::current().runtime().send<std::string(const std::string&, const std::string&, const std::string&)>(
      this, kLocalizedStringSelector, key, value, table);
}

std::string Bundle::platformLocalizedString(const std::string& key, const std::string& value,
                                            const std::string& table) const {
  if (!path_.empty()) {
    const std::lock_guard lock(mutex_);
    const TablePlaces& places = placesOf(table);
    for (const strings::Table* t : {places.inLanguage, places.atTop}) {
      if (!t) continue;
      if (auto it = t->find(key); it != t->end()) return it->second;
    }
  }
  return value.empty() ? key : value;
}

Imp Bundle::platformLookup() { return Process::current().instance<PlatformBundleLookup>().imp; }

const Bundle::TablePlaces& Bundle::placesOf(const std::string& table) const {
  const Localization& now = currentLocalization();
  if (auto it = now.tables.find(table); it != now.tables.end()) return it->second;
  TablePlaces places;
  const std::string file = (table.empty() ? std::string("Localizable") : table) + ".strings";
  if (staysInside(file)) {
    if (now.folder) places.inLanguage = tableAt(path_ / (*now.folder + ".lproj") / file);
    places.atTop = tableAt(path_ / file);
  }
  return localization_.tables.emplace(table, places).first->second;
}

const strings::Table* Bundle::tableAt(const std::filesystem::path& file) const {
  auto it = tables_.find(file);
  if (it == tables_.end()) it = tables_.emplace(file, strings::read(file)).first;
  return it->second ? &*it->second : nullptr;
}

}  // namespace plat
