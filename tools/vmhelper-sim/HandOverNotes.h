#pragma once
// Three things a run does to the layouts the library hands over that its
// trace shows only by what is missing, each told once on the log stream
// with what to do about it:
//
//   - under --layout, the given layout takes the place of every touch layout
//     the library hands over later, the editor's too: the player's edits
//     never reach play;
//   - the given layout goes through the layout store's rewrite, as every
//     touch layout does: its chords wait for the player's combination
//     function key (a "setting" entry of its own is ignored, the key's plain
//     entry is dropped), and its skill line plays in the MOBA game alone;
//   - with --servers, a default-layouts text served with a version not newer
//     than the resource bundle's copy is never downloaded: the library asks
//     for the version only and keeps the bundle's.
#include <cstdint>
#include <memory>
#include <optional>

#include "VMHelper/core/VMGameKind.h"
#include "platform/foundation/Json.h"
#include "sim/servers/MakerServers.h"

namespace simtool {

class HandOverNotes {
 public:
  // `given`: the --layout record; `servers`: the simulated servers, if any,
  // and whether their layout-version route was told to misbehave.
  HandOverNotes(std::shared_ptr<const plat::Json> given, const sim::MakerServers* servers, bool versionFaulted);

  // The --layout record as the library takes it in `mode`: a touch layout
  // rewritten by the layout store for the player's function key of the
  // device kind now, as every touch layout is; a native one as it stands.
  // Only with a --layout record.
  plat::Json given(VMGameKind mode);

  // A touch layout the library hands over now (`record`, as its store wrote
  // it); answers the layout the game is to play in its place, or nothing
  // when it plays `record` (or takes none: a device is in place).
  std::optional<plat::Json> touchLayout(const plat::Json& record);

 private:
  void noteReplaced(const plat::Json& record);
  void noteFunctionKey(std::int64_t key);
  void noteSkillLineDropped();
  void noteServedNotNewer(const plat::Json& record);

  std::shared_ptr<const plat::Json> given_;  // none: no --layout
  const sim::MakerServers* servers_;
  bool versionFaulted_;
  bool toldReplaced_ = false;
  // The function key last told of: told again only when a controller of
  // another device kind brings another.
  std::optional<std::int64_t> toldFunctionKey_;
  bool toldSkillLine_ = false;
  // The servers' version is judged once: the fixtures do not change in a run.
  bool judgedServed_ = false;
};

}  // namespace simtool
