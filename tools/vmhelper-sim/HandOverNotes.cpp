#include "tools/vmhelper-sim/HandOverNotes.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/SimInputError.h"

namespace simtool {

HandOverNotes::HandOverNotes(std::shared_ptr<const plat::Json> given, const sim::MakerServers* servers,
                             bool versionFaulted)
    : given_(std::move(given)), servers_(servers), versionFaulted_(versionFaulted) {}

plat::Json HandOverNotes::given(VMGameKind mode) {
  if (mode != VMGameKind::Touches) return *given_;
  // The player's key of the device kind as it is now: a controller of
  // another kind brings its own.
  const std::int64_t key = VMTouchManager::sharedManager()->getCombKey();
  noteFunctionKey(key);
  noteSkillLineDropped();
  return VMTouchDataManager::sharedManager()->changeComKey(*given_);
}

std::optional<plat::Json> HandOverNotes::touchLayout(const plat::Json& record) {
  noteServedNotNewer(record);
  if (!given_) return std::nullopt;
  // The runtime takes no layout while a device is in place (a controller
  // that connects has it compile the one it has again): nothing is replaced
  // there, nor told.
  if (VMHelper::sharedStore()->device()) return std::nullopt;
  noteReplaced(record);
  return given(VMGameKind::Touches);
}

void HandOverNotes::noteReplaced(const plat::Json& record) {
  // The editor hands its layout over as it closes, while it is still
  // loaded; any other layout replaced is the game's own (a controller
  // connecting), which the run has said at the start that it replaces.
  if (toldReplaced_ || VMTouchManager::sharedManager()->touchViewLoadST() != VMEditorLoadState::Loaded) return;
  if (plat::sameValue(record, *given_)) return;
  toldReplaced_ = true;
  plat::logLine("vmhelper-sim: note: --layout takes the place of the layout the editor hands over (\"" +
                excerpt(VMLayoutFormat::infoOf(record).name) +
                "\"), as of every touch layout of this run: edits made in the editor do not reach play. To play "
                "them, keep the sandbox (--sandbox DIR) and run again over it without --layout; to edit a layout "
                "and play it in one run, serve it as the game's default layout (--servers DIR)");
}

void HandOverNotes::noteFunctionKey(std::int64_t key) {
  if (toldFunctionKey_ == key) return;
  using F = VMLayoutFormat;
  // Read in place: a layout of many entries is not copied for a note.
  const plat::Json& layout = F::layoutIn(*given_);
  bool chords = false;
  std::string ownKeys;  // the funKey of each "setting" entry of the layout's own
  std::size_t ownEntries = 0;
  if (const plat::Json& combined = plat::valueRefFor(layout, F::kCombinedKeysConfig); combined.is_array())
    for (const plat::Json& entry : combined) {
      if (F::kindOf(entry, F::kCombinedType) != F::kSetting) {
        chords = true;
        continue;
      }
      ++ownEntries;
      ownKeys += (ownKeys.empty() ? "" : ", ") +
                 excerpt(plat::describe(plat::valueFor(F::parametersOf(entry, F::kSetting), F::kFunKey)));
    }
  bool plainEntry = false;
  if (const plat::Json& keys = plat::valueRefFor(layout, F::kKeysConfig); keys.is_object())
    for (const auto& [member, entry] : keys.items()) plainEntry = plainEntry || plat::integerValueText(member) == key;
  // A layout the function key does not concern plays as written.
  if (!chords && ownEntries == 0 && !plainEntry) return;
  toldFunctionKey_ = key;

  const auto names = vmKeyNames();
  const bool named = key >= 0 && static_cast<std::size_t>(key) < names.size();
  const std::string name =
      named ? std::string(names[static_cast<std::size_t>(key)].name) + " (" + std::to_string(key) + ")"
            : std::to_string(key);
  std::string text = named ? "the chords of --layout wait for the player's combination function key, " + name +
                                 ", as in every touch layout the library hands over"
                           : "the player has no combination function key for this device kind (" + name +
                                 "): the chords of --layout do not play";
  text += " (the editor's settings page sets it per device kind)";
  if (ownEntries == 1) text += "; the layout's own \"setting\" entry (funKey " + ownKeys + ") is ignored";
  if (ownEntries > 1) text += "; the layout's own \"setting\" entries (funKey " + ownKeys + ") are ignored";
  if (plainEntry) text += "; " + name + "'s own entry in \"keysConfig\" is dropped";
  plat::logLine("vmhelper-sim: note: " + text);
}

void HandOverNotes::noteSkillLineDropped() {
  if (toldSkillLine_ || VMTouchManager::sharedManager()->isWZRY()) return;
  using F = VMLayoutFormat;
  const plat::Json& global = plat::valueRefFor(F::layoutIn(*given_), F::kGlobalConfig);
  if (!global.is_object() || !global.contains(F::kWzryLines)) return;
  toldSkillLine_ = true;
  plat::logLine(
      "vmhelper-sim: note: the skill line of --layout (\"globalConfig\" \"wzryLines\") is dropped, as the "
      "library drops it in every touch layout of a game other than the MOBA game; to play it, run with "
      "--game com.tencent.smoba");
}

void HandOverNotes::noteServedNotNewer(const plat::Json& record) {
  if (judgedServed_ || !servers_ || versionFaulted_) return;
  if (VMLayoutFormat::infoOf(record).type != VMLayoutFormat::kDefaultLayoutType) return;
  // The library asked the servers for the version and downloaded nothing.
  using Route = sim::MakerServers::Route;
  if (servers_->requests(Route::LayoutVersion) == 0 || servers_->requests(Route::LayoutData) > 0) return;
  const auto downloader = VMTouchDataDownloader::sharedManager();
  // Against a cached copy an unchanged version is the cache doing its work.
  std::error_code error;
  if (std::filesystem::exists(downloader->defaultDatasFilePath(), error)) return;
  judgedServed_ = true;
  const std::string& game = VMTouchManager::sharedManager()->bundleID();
  const auto answer = servers_->layoutVersionOf(game);
  const auto served = answer ? VMTouchDataDownloader::versionOfAnswer(answer->text) : std::nullopt;
  if (!served) return;
  const auto bundled = downloader->getDefaultDatasFromBundle();
  if (!bundled || *served > bundled->version) return;
  const std::filesystem::path& versionFile = answer->file;
  plat::logLine("vmhelper-sim: note: the servers' default layouts of " + game + " are version " +
                std::to_string(*served) + ", not newer than the resource bundle's copy (version " +
                std::to_string(bundled->version) +
                "): the library only asked for the version and hands over the bundle's layout. To have the "
                "servers' taken, give them a version above " +
                std::to_string(bundled->version) + " (the first line of " + versionFile.string() + ")");
}

}  // namespace simtool
