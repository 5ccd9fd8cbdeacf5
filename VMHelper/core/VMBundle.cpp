#include "VMHelper/core/VMBundle.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

#include "VMHelper/core/BundleEx.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"

namespace {

// A picture decoded from a file, while anything holds it, with the file's
// size and time then.
struct HeldImage {
  std::weak_ptr<plat::ImageFile> image;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;
};

// Per process: the class of the resource bundle is changed once only, a
// missing bundle is reported once, the bundle found is kept with the folder
// it was found in, and the pictures decoded with their files.
struct VMBundleState {
  bool classChanged = false;
  bool reportedMissing = false;
  std::mutex mutex;
  std::filesystem::path foundIn;
  std::shared_ptr<plat::Bundle> found;
  std::map<std::filesystem::path, HeldImage> images;
};

std::shared_ptr<VMBundleState> bundleState() { return plat::Process::current().singleton<VMBundleState>(); }

// The brand re-signs games under a first component such as "velmora85".
constexpr std::string_view kBrandWord = "velmora";

std::string hostIdentifier() { return plat::Bundle::mainBundle()->bundleIdentifier().value_or(""); }

}  // namespace

std::shared_ptr<plat::Bundle> VMBundle::pUhAYaMzREMyUfcE() {
  // Asked for every text and key name shown: compared as written before it
  // is made a path.
  const std::string folderText = plat::Settings::shared()->resourcesFolderText();
  auto s = bundleState();
  {
    const std::lock_guard lock(s->mutex);
    if (s->found && s->foundIn.native() == folderText) return s->found;
  }
  const std::filesystem::path folder(folderText);
  const auto path = folder / kBundleName;
  auto bundle = plat::Bundle::bundleWithPath(path);
  const std::lock_guard lock(s->mutex);
  if (bundle) {
    s->foundIn = folder;
    s->found = bundle;
  } else if (!s->reportedMissing) {
    s->reportedMissing = true;
    plat::logLine("VMBundle: no resource bundle at " + path.string());
  }
  return bundle;
}

std::optional<std::filesystem::path> VMBundle::pathWithImageName(const std::string& name) {
  auto bundle = pUhAYaMzREMyUfcE();
  if (!bundle) return std::nullopt;
  return bundle->pathForResource(name, "png");
}

std::shared_ptr<plat::ImageFile> VMBundle::imageNamed(const std::string& name) {
  auto path = pathWithImageName(name);
  if (!path) return nullptr;
  return imageAt(*path);
}

std::shared_ptr<plat::ImageFile> VMBundle::imageAt(const std::filesystem::path& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
  auto s = bundleState();
  if (!error) {
    const std::lock_guard lock(s->mutex);
    if (const auto it = s->images.find(path);
        it != s->images.end() && it->second.size == size && it->second.time == time)
      if (auto image = it->second.image.lock()) return image;
  }
  // Decoded outside the lock: a picture the decoder refuses is told in the log.
  auto image = plat::ImageFile::imageWithContentsOfFile(path);
  if (image && !error) {
    const std::lock_guard lock(s->mutex);
    s->images[path] = {image, size, time};
  }
  return image;
}

std::string VMBundle::getOrigBundleID() { return withoutResignPrefix(hostIdentifier()); }

std::string VMBundle::withoutResignPrefix(const std::string& identifier) {
  const auto dot = identifier.find('.');
  const std::string_view first = std::string_view(identifier).substr(0, dot);
  if (first.find(kBrandWord) == std::string_view::npos) return identifier;
  return dot == std::string::npos ? std::string() : identifier.substr(dot + 1);
}

std::string VMBundle::getRealBundleID() { return hostIdentifier(); }

std::optional<std::string> VMBundle::XWRbiRmjvrGumsQL() {
  std::string identifier = hostIdentifier();
  if (identifier.empty() || identifier.find(kBrandWord) != std::string::npos) return std::nullopt;
  return identifier;
}

void VMBundle::setLanguage(const std::optional<std::string>& language) {
  auto bundle = pUhAYaMzREMyUfcE();
  if (!bundle) return;
  auto s = bundleState();
  if (!s->classChanged) {
    s->classChanged = true;
    bundle->setClass(BundleEx::kClassName);
  }
  std::shared_ptr<plat::Bundle> languageBundle;
  if (language) {
    if (auto folder = bundle->pathForResource(*language, "lproj"))
      languageBundle = plat::Bundle::bundleWithPath(*folder);
  }
  BundleEx::setLanguageBundle(*bundle, std::move(languageBundle));
}

VMBundle::TextsSource VMBundle::textsSource() {
  TextsSource source;
  source.bundle = pUhAYaMzREMyUfcE();
  if (!source.bundle) return source;
  source.bundleClass = source.bundle->className();
  source.bundleFolder = source.bundle->preferredLocalization();
  source.language = BundleEx::languageBundle(*source.bundle);
  if (source.language) {
    source.languageClass = source.language->className();
    source.languageFolder = source.language->preferredLocalization();
  }
  source.methodChanges = plat::runtime().changes();
  return source;
}

bool VMBundle::ownLookupsAnswer(const TextsSource& source) {
  if (!source.bundle) return true;  // every text is its key
  const plat::Runtime& rt = plat::runtime();
  const plat::Imp platform = plat::Bundle::platformLookup();
  const auto answering = [&](const std::string& cls) {
    return rt.getMethod(cls, plat::Bundle::kLocalizedStringSelector);
  };
  const plat::Imp first = answering(source.bundleClass);
  if (first == platform) return true;
  if (!(first == BundleEx::ownLookup())) return false;
  // The language bundle's lookup answers, else the superclass's.
  return answering(source.language ? source.languageClass : std::string(plat::Bundle::kClassName)) == platform;
}

namespace {
// The texts the resource bundle answered, kept while their source stays the
// same and answers through its own lookups: every editor item names its kind
// twice, and asking the bundle cost a large layout's editor more than the
// items themselves. Kept by the process, so a new process finds its own
// language.
struct KeptTexts {
  std::mutex mutex;
  std::optional<VMBundle::TextsSource> source;
  bool kept = false;
  std::unordered_map<std::string, std::string> texts;
};
}  // namespace

std::string VMLocalizedString(const std::string& key) {
  VMBundle::TextsSource source = VMBundle::textsSource();
  const std::shared_ptr<plat::Bundle> bundle = source.bundle;
  if (!bundle) return key;
  KeptTexts& kept = plat::Process::current().instance<KeptTexts>();
  std::unique_lock lock(kept.mutex);
  if (kept.source != source) {
    // Asked outside the lock: the runtime's tables may run any code.
    lock.unlock();
    const bool own = VMBundle::ownLookupsAnswer(source);
    lock.lock();
    kept.source = source;
    kept.kept = own;
    kept.texts.clear();
  }
  if (!kept.kept) {
    lock.unlock();
    return bundle->localizedStringForKey(key, "", VMBundle::kStringsTable);
  }
  if (const auto it = kept.texts.find(key); it != kept.texts.end()) return it->second;
  lock.unlock();
  std::string text = bundle->localizedStringForKey(key, "", VMBundle::kStringsTable);
  lock.lock();
  if (kept.source == source && kept.kept) kept.texts.emplace(key, text);
  return text;
}
