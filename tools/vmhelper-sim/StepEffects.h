#pragma once
// Which of a session's controller steps could not take effect, and why. A
// step that reaches the library while it cannot take it (before it has a
// layout, or within the wait after a hand-over) is dropped without a trace,
// and so is a step the device sends before the library reads its reports (not
// yet connected, its key table not yet read): the trace then simply lacks the
// touches, and a new user sees nothing wrong. The simulator watches every
// controller event reach the library and tells, once per cause, the first
// step of the script it happened to and how many steps in all.
//
// A step whose event never came is judged only where an event was due: a key
// changing from what the library last heard of it, a mouse step that moves,
// a wheel notch, a stick moved a quarter of its range or more. Touch pad steps
// are not judged (a pad sends points or movement as the library asked, a
// touch surface's contacts may mean no key), nor a key while a finger is on
// a touch surface (which holds keys too), nor steps while the script has the
// device off, out of range or Bluetooth off (a device out of range reports
// what it holds once back). A key release the library drops is no mistake: a
// hand-over lifts every finger itself.
//
// What it keeps is bounded: the steps of the last kLatestArrivalMs, the key
// states, one count per cause.
#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "tools/vmhelper-sim/SessionScript.h"

class VMEvent;

namespace simtool {

class StepEffects {
 public:
  enum class Cause {
    NotReady,       // the device's report never reached the library
    NoLayout,       // the library had no layout yet
    AfterHandOver,  // within the wait after a layout was handed over
  };
  static constexpr std::size_t kCauses = 3;
  // Far beyond any link's delay (a connection event, 7.5 to 30 ms): a step's
  // event that has not come by then never comes.
  static constexpr double kLatestArrivalMs = 100;
  // The longest a link takes to bring a report (a connection event of up to
  // 30 ms): an event that comes later than that after a step is another
  // step's.
  static constexpr double kLongestLinkDelayMs = 30;
  // The least stick movement that is sure to pass every model's filters.
  static constexpr double kSureStickMove = 0.25;

  // `script`: the file that messages name; `controller`: the session's
  // device, null when steps enter at the device SDK.
  StepEffects(std::string script, const sim::SimControllerModel* controller);

  // A controller step as it is played, `judged` unless the script has the
  // device off, out of range or Bluetooth off.
  void played(const SessionStep& step, bool judged);
  // The device went off or out of range: the library starts afresh with it.
  void deviceLeft();
  // A controller event reaching the library at `nowMs`, and why the library
  // drops it, if it does.
  void arrived(const VMEvent& event, std::optional<Cause> dropped, double nowMs);
  // Steps that had kLatestArrivalMs to reach the library by `nowMs` and did
  // not are judged; younger ones may still be on the way.
  void judge(double nowMs);

  std::size_t count(Cause cause) const { return causes_[static_cast<std::size_t>(cause)].count; }
  std::size_t total() const;
  // One line per cause that happened, naming its first step.
  void report(std::ostream& err) const;

 private:
  struct Pending {
    SessionStep step;
    bool judged = false;
    bool expected = false;  // an event was due
  };
  struct Seen {
    std::size_t count = 0;
    std::optional<SessionStep> first;
    std::size_t lastLine = 0;  // a step with several events counts once
  };

  void note(Cause cause, const SessionStep& step);
  std::string reason(Cause cause) const;
  // The step still on its way that the event, arriving at `nowMs`, answers.
  std::optional<Pending> answered(const VMEvent& event, double nowMs);

  std::string script_;
  const sim::SimControllerModel* controller_;
  std::deque<Pending> pending_;
  std::optional<SessionStep> lastPlayed_;
  bool lastPlayedJudged_ = false;
  bool surfaceHeld_ = false;  // a finger on a touch surface
  // What the library last heard of each key, and the sticks' last places as
  // the script set them.
  std::array<bool, kVMKeyIdCount> keyDown_{};
  std::array<std::array<double, 2>, kVMStickIdCount> stick_{};
  std::array<Seen, kCauses> causes_{};
};

}  // namespace simtool
