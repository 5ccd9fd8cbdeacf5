#pragma once
// What plays when each input a layout binds is pressed, for the layout check.
// A binding can look right and play nothing: an entry on the key the layout
// store drops, a d-pad direction on the function key the device keeps for its
// chords, an emulated controller's key in a run of touches, a recorded gesture
// that never puts its finger down; or one press can play two entries. Such
// cases have no end, so instead of a table of them the check plays the
// layout: in a world of its own (never the run's), with the run's game, screen
// and --game-type, the --controller model switched on (or, without one, the
// device SDK's entry) and the layout handed over in the run's --mode as the
// library hands it over with that controller connected (a touch layout
// through the layout store's rewrite for the player's function key of its
// device kind), each input the compile binds is pressed once on the virtual
// clock: a key held and let go, a chord with the function key, a stick pushed
// to its edge, the mouse moved, each wheel notch turned, the touch pad
// touched. What the game receives is recorded, and which entry's action put
// it out (VMActionWatcher).
//
// One press per input the layout binds, whatever number of entries bind it:
// the cost grows with the model's inputs, not with the layout's entries.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "tools/vmhelper-sim/LayoutCheck.h"
#include "tools/vmhelper-sim/LayoutProbe.h"

namespace simtool {

struct LayoutPresses {
  // Why nothing of an entry reached the game when its own input was pressed,
  // as far as the presses tell.
  enum class Why {
    Dropped,             // the hand-over left the entry out (the layout store's rewrite)
    FunctionKey,         // the key is the function key, which the device keeps for its chords
    Outranked,           // the input's other actions outrank it ("permissions"): the press reached them alone
    NoFunctionKey,       // a chord, in a layout whose device waits for no function key
    ControllerUnplayed,  // an emulated controller's input, which the output mode does not play
    NoTouchDown,         // touch phases for a touch it never put down
    Refused,             // its touch refused, as the most touches were down at once
    Nothing,             // the press reached its action, which put nothing out
  };
  // An entry a press of its own input played nothing of.
  struct Silent {
    std::vector<std::string> entry;      // as LayoutBinding::entry
    std::vector<LayoutBinding> pressed;  // its own inputs whose press played nothing of it
    Why why = Why::Nothing;
    bool gsGamePad = false;  // ControllerUnplayed: the GS gamepad, else the MFi controller
  };
  // An input one press of which played several entries, in the order of
  // their bindings.
  struct Shared {
    LayoutInput input;
    std::vector<std::vector<std::string>> entries;
    // Entries more of the input whose touch was refused, as the most touches
    // were down at once: told with the press rather than each on its own.
    std::size_t refused = 0;
  };

  // The key the device waits for to play the chords, as the hand-over set
  // it (a touch layout: the player's function key of the device kind); none
  // where it waits for none.
  std::optional<std::int64_t> functionKey;
  std::size_t inputsPressed = 0;
  std::vector<Silent> silent;
  std::vector<Shared> shared;
};

// Whether the presses press `input` of a run: not a key that opens the
// editor (the library takes it for that), a chord without a function key or
// on it, nor what the run's controller cannot press; the check tells those
// otherwise.
bool pressesInput(const LayoutInput& input, const LayoutCheckRun& run, std::optional<std::int64_t> functionKey);

// Presses the inputs of `bindings` (the compile's in the run's mode,
// LayoutProbe) in a world of their own, of the current world's game. The
// library's log lines go nowhere.
LayoutPresses pressLayout(const std::shared_ptr<const plat::Json>& record, const std::vector<LayoutBinding>& bindings,
                          const LayoutCheckRun& run);

// The function key the device waits for in a layout handed over as the
// presses hand one over (a touch layout: the player's of the device kind of
// the run's controller), learned the same way; none where it waits for none.
std::optional<std::int64_t> functionKeyOf(const LayoutCheckRun& run);

}  // namespace simtool
