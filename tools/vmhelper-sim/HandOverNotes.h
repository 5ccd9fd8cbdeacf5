#pragma once
// Two things a run does to the layouts the library hands over that its
// trace shows only by what is missing, each told once on the log stream
// with what to do about it:
//
//   - under --layout, the given layout takes the place of every touch layout
//     the library hands over later, the editor's too: the player's edits
//     never reach play;
//   - with --servers, a default-layouts text served with a version not newer
//     than the resource bundle's copy is never downloaded: the library asks
//     for the version only and keeps the bundle's.
#include <optional>

#include "platform/foundation/Json.h"
#include "sim/servers/MakerServers.h"

namespace simtool {

class HandOverNotes {
 public:
  // `given`: the --layout record; `servers`: the simulated servers, if any,
  // and whether their layout-version route was told to misbehave.
  HandOverNotes(std::optional<plat::Json> given, const sim::MakerServers* servers, bool versionFaulted);

  // A touch layout the library hands over now (`record`, as its store wrote
  // it); answers the layout the game is to play in its place, or nothing
  // when it plays `record`.
  const plat::Json* touchLayout(const plat::Json& record);

 private:
  void noteReplaced(const plat::Json& record);
  void noteServedNotNewer(const plat::Json& record);

  std::optional<plat::Json> given_;
  const sim::MakerServers* servers_;
  bool versionFaulted_;
  bool toldReplaced_ = false;
  // The servers' version is judged once: the fixtures do not change in a run.
  bool judgedServed_ = false;
};

}  // namespace simtool
