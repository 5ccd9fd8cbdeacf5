#pragma once
// One run of the simulator: a world with the host game, the library loaded
// into it before the launch, a layout handed over at 0 ms, the session's
// steps at their times on the virtual clock, and the trace of what the game
// receives written as it happens. Its input is checked already: a run does
// not fail on content, it only notes on the error stream what the library did
// not take (a game it does not serve, a layout it cannot take).
//
// A run holds no more for a long session than for a short one: it reads the
// script a block of lines at a time (ScriptBlocks) and each step just before
// playing it, and the game hands each touches event to the trace as it comes
// and keeps none.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "sim/HostGame.h"
#include "sim/SimController.h"
#include "sim/servers/MakerServers.h"
#include "tools/vmhelper-sim/LayoutCheck.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimOptions.h"

namespace simtool {

// Where the clock stops: --until, else a second after the script's last step.
double endOfRunMs(const SimOptions& options, const ScriptSummary& script);

// What a run shares with the layout check's presses (LayoutCheckPresses),
// which play the game in a world of their own.
//
// The sandbox of the current world as a run's game finds it: the library's
// settings, and the maker's answer to the supported-game check (--game-type)
// in its cache. Throws SimInputError when the resource bundle cannot be found.
void prepareSandbox(const SimOptions& options, const plat::Json& settings);
// The device of `model` switched on in `world`, meeting the phone as its
// model does; none without a model (steps enter at the device SDK).
std::unique_ptr<sim::SimController> switchOn(plat::World& world, const sim::SimControllerModel* model);
// A controller step (key, stick, mouse, wheel, pad) as the player plays it:
// the device's own report, or without a device the event where the device
// SDK delivers its own.
void playControllerStep(sim::SimController* device, const SessionStep& step);

class SimSession {
 public:
  // What a run holds at one moment.
  struct Held {
    std::size_t steps = 0;    // read from the script and not yet played
    std::size_t events = 0;   // touches events the host game keeps
    std::size_t touches = 0;  // touches down as far as the game knows
    bool operator==(const Held&) const = default;
  };

  // The layout record to hand over, if any, and the checked script's summary;
  // the script itself is read again from options.script as it plays.
  // `layout`: the --layout file's check: the log lines of the entries the
  // library skips, with their lines in the file, which the run's log then
  // names, and its controls for --layout-overlay.
  SimSession(const SimOptions& options, std::shared_ptr<const plat::Json> record, ScriptSummary script,
             LayoutCheck layout = {});
  SimSession(const SimOptions& options, const plat::Json& record, ScriptSummary script, LayoutCheck layout = {});

  // How a run ended.
  struct Outcome {
    std::vector<sim::HeldTouch> down;  // touches left down: not those a view control holds by design
    std::size_t stepsWithoutEffect = 0;
    // Objects the --servers-state folder could not keep.
    std::vector<sim::MakerServers::NotKept> notKept;
  };

  // Writes the trace to `out`, notes and the library's log to `err`, and at
  // the end one line on `err` for each cause of steps without effect (see
  // StepEffects) and one for each touch still down, saying which a view
  // control holds by design (TouchesAtEnd); and one for each object the
  // servers' state folder could not keep.
  // With --png, writes the picture at --png-at or at the end. Throws
  // SimInputError when the resource bundle cannot be found, the script
  // changed since it was checked or the picture cannot be written.
  Outcome run(std::ostream& out, std::ostream& err);

  // The most the run held of each kind at once.
  const Held& peaks() const { return peaks_; }

 private:
  void measure(const sim::HostGame& game, std::size_t stepsHeld);

  const SimOptions& options_;
  std::shared_ptr<const plat::Json> record_;  // none: no --layout
  ScriptSummary script_;
  LayoutCheck layout_;
  Held peaks_;
};

}  // namespace simtool
