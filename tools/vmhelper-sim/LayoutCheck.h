#pragma once
// The check of a --layout file before the run. The library reads layouts
// tolerantly, as it must (they come from servers and old files): a section
// or parameter it does not know is ignored, a number written "3OO" reads as
// 3, a layout without a known section binds nothing. Someone writing a layout
// by hand wants to hear of each, with the line:
//
//   - a section, kind or member of a record that the format does not have,
//     with the closest known name and the names expected there;
//   - a parameter that neither the library's compile nor the editor reads
//     (what they read is watched as they read the layout, in every output
//     mode: there is no table of parameters to fall behind);
//   - a text read as a number that is not one as a whole ("3OO", "1O0"),
//     or one a whole number reads otherwise ("3e2" is 3 where a whole
//     number is read), with what the library makes of it;
//   - a value of another type than its row of the format's table takes
//     (true, null, a list or an object where a number is read), with what
//     the platform's conversions make of it (true 1, the others 0);
//   - a number past the 32-bit floats where the compile skips the entry for
//     it, once, in place of the compile's reason;
//   - a member named twice in one object (the later one counts);
//   - each entry the library's compile skips, with its own reason;
//   - an entry whose parameters stand under another kind's name than the
//     one its selector names (the kind then reads none of them);
//   - values that play, but not as meant (LayoutParameters' measures): a
//     point off the run's screen, as its kind reads it (a divided click at
//     its whole numbers), or with one coordinate only, a time of
//     milliseconds between 0 and 1 (seconds written where whole
//     milliseconds are read, so 0), a swipe of no positive length, a key
//     the run's controller cannot press (sim::SimControllerModel::presses:
//     its reports' keys and its sticks' direction keys);
//   - a value outside the range its row of the format's table gives (the
//     rows the reference writes its ranges from), a chord of other than two
//     key ids, a recorded gesture of more fingers than the editor's
//     recorder keeps, a key's name where its id belongs, an entry without
//     its kind, each with what to write;
//   - what the readers make of a value wherever they read it, no row needed
//     (plat::ValueReads::readOtherAs): a real whose fraction a whole number
//     cuts off (a switch's 0.5 is off), true, null, a list or an object read
//     as a number (a chord's key of [4] is key 0);
//   - each parameter the compile looks up that an entry leaves out, with
//     what it reads as (0, key 0, or its row's own absence), and a kind's
//     parameters that are missing or no object, a section of null;
//   - bindings that never play, each learned from the library: a key that
//     opens the editor on its own, the player's combination function key's
//     own entry (dropped by the layout store, which asks for the key of the
//     run's controller's device kind, as the presses learn it), a chord the
//     function key makes the editor's combination, an input the run's
//     controller lacks (with the touch a view control holds all the same),
//     the skill line outside the MOBA game;
//   - what plays when each input the layout binds is pressed once, in a
//     world of its own with the run's controller and output mode
//     (LayoutCheckPresses): each entry a press of its own input puts nothing
//     of out, with why where the presses tell, and each input one press of
//     which plays two entries or more. A list of such cases would have no
//     end: this is the property they share.
//
// The library is not changed by any of it: the run hands it the file as it
// is. The check needs a simulated process (a world) to compile in, of the
// run's game; its log lines are caught, not shown.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VMHelper/core/VMGameKind.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Geometry.h"

namespace sim {
struct SimControllerModel;
}

namespace simtool {

struct LayoutFinding {
  std::size_t line = 0;
  std::string what;
  bool operator==(const LayoutFinding&) const = default;
};

// A control of the layout as the editor shows it: where it sits, its radius
// (and the dotted circle of a stick's or a skill's range), its key's name.
struct LayoutControl {
  double x = 0;
  double y = 0;
  double r = 0;
  double rangeR = 0;  // 0: none
  std::string name;
};

struct LayoutCheck {
  // In the order of their lines.
  std::vector<LayoutFinding> findings;
  // The log lines of the entries the library's compile skips, each with the
  // line of its entry, so that the run's log can name the file's line.
  std::vector<std::pair<std::string, std::size_t>> skips;
  // The layout's controls as the editor reads them (--layout-overlay).
  std::vector<LayoutControl> controls;
};

// What the layout is played with: the values are judged against it. The
// game is the simulated process's the check runs in (its bundle identifier):
// the layout store's rewrite of a touch layout depends on it.
struct LayoutCheckRun {
  plat::Size screen;
  // The session's controller device; null when steps enter at the device
  // SDK, and then any key may come.
  const sim::SimControllerModel* controller = nullptr;
  // The output mode the layout is handed over in: a touch layout goes
  // through the layout store's rewrite for the player's function key first.
  VMGameKind mode = VMGameKind::Touches;
  // The maker's answer to the supported-game check (--game-type): which
  // controller the game reads; unset: the bundle's game list decides.
  std::optional<std::int64_t> gameType = std::nullopt;
};

// `text`: the file as read; `value`: its JSON, an object (a record or a bare
// layout dictionary).
LayoutCheck checkLayout(std::string_view text, const plat::Json& value, const LayoutCheckRun& run);
// The same of the record the run hands over (VMLayoutFormat::asRecord of the
// file's value), read where it lies; `bare`: the file holds a bare layout
// dictionary.
LayoutCheck checkLayout(std::string_view text, std::shared_ptr<const plat::Json> record, bool bare,
                        const LayoutCheckRun& run);

}  // namespace simtool
