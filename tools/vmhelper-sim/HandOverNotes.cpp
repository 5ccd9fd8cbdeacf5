#include "tools/vmhelper-sim/HandOverNotes.h"

#include <filesystem>
#include <utility>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/SimInputError.h"

namespace simtool {

HandOverNotes::HandOverNotes(std::optional<plat::Json> given, const sim::MakerServers* servers, bool versionFaulted)
    : given_(std::move(given)), servers_(servers), versionFaulted_(versionFaulted) {}

const plat::Json* HandOverNotes::touchLayout(const plat::Json& record) {
  noteServedNotNewer(record);
  if (!given_) return nullptr;
  noteReplaced(record);
  return &*given_;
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
