#pragma once
// The touches still down when a run ends, told apart by what holds them. A
// view control (by stick, mouse or touch pad) keeps its view touch on the
// game's camera area for as long as its layout plays: that touch is down at
// every end, by design, unless the view control's fire key holds it on the
// fire button. Any other touch still down was left there (a key or stick the
// script never let go of, or a fault), and only those fail a --strict run.
//
// Each touch left down is told with the input that holds it and the script's
// line that left that input held, so that the writer sees which step to add.
// A library touch is the input's whose event the library was handling when
// the touch began; one that began later on a timer of its own (a repeating
// tap, a re-touch) is put to the input the script left held last. A player's
// touch is the script's finger whose step made it.
//
// Most pads with sticks make direction keys of them (keys 16 to 19 of the
// left stick, 20 to 23 of the right: the first-generation pads set them in
// their reports, the TI-generation and one-hand pads and the system's game
// controllers derive them from the stick's values), so a stick step can hold
// a key the script never pressed. Such a key is told with its stick: the
// stick's last step before the library heard the key go down pushed it
// there (exact unless two steps of one stick come closer than a link's delay),
// and bringing the stick back to rest lets it go.
//
// What it keeps is bounded: one entry per touch down, per key, per stick and
// per finger number down.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "sim/HostGame.h"
#include "tools/vmhelper-sim/SessionScript.h"

class VMEvent;

namespace simtool {

struct TouchAtEnd {
  sim::HeldTouch touch;
  // What holds it by design ("the view control of the right stick"); empty
  // for a touch left down.
  std::string byDesign;
  // For a touch left down: the input that holds it or made it, and what to
  // write to end it ("held by key 4 (A), down since s:1: end it with a step
  // "T key 4 up""); empty when nothing tells.
  std::string heldBy;
};

class TouchesAtEnd {
 public:
  // `script`: the file that messages name.
  explicit TouchesAtEnd(std::string script);

  // A step of the script as it plays: which inputs it leaves held.
  void played(const SessionStep& step);
  // The library starts handling a controller event (null once it is done):
  // the touches that begin meanwhile are that input's.
  void handling(const VMEvent* event);
  // A finger step of the script is being played (none once it is done).
  void playingFinger(std::optional<std::int64_t> finger);
  // Each touches event the game receives.
  void add(const sim::DeliveredEvent& event);

  // The game's touches down now, in the order it first saw them; the library's
  // current layout and what it heard of the keys say which are held by design.
  std::vector<TouchAtEnd> now(const sim::HostGame& game) const;

 private:
  enum class InputKind { Key, Stick, Mouse, Wheel, TouchPad, Finger };
  struct Input {
    InputKind kind = InputKind::Key;
    std::int64_t id = 0;  // key id, stick id or the script's finger number
  };

  // A key the library heard go down or up: a direction key that no key step
  // pressed is its stick's doing.
  void heardKey(std::int64_t id, bool pressed);
  std::string describe(const Input& input, const sim::HeldTouch& touch, const std::string& role) const;
  // The input the script left held last, for a touch that began on a timer.
  std::optional<Input> heldLast() const;

  std::string script_;
  std::optional<Input> making_;
  std::map<std::int64_t, Input> madeBy_;  // by touch id, while the game holds the touch
  // The line that pressed each key still down, and that let it go, by the script; 0 for none.
  std::array<std::size_t, kVMKeyIdCount> keyDownLine_{};
  std::array<std::size_t, kVMKeyIdCount> keyUpLine_{};
  // The line that moved each stick off its rest, 0 at rest; the line of each
  // stick's last step, 0 before its first.
  std::array<std::size_t, kVMStickIdCount> stickOffLine_{};
  std::array<std::size_t, kVMStickIdCount> stickLastLine_{};
  // Of each direction key its stick made: the stick's line that pushed it
  // down, 0 for none, and the one that let it go, 0 while it is held.
  struct Pushed {
    std::size_t down = 0;
    std::size_t up = 0;
  };
  std::array<Pushed, kVMKeyIdCount> pushed_{};
  std::size_t padContactLine_ = 0;               // a touch pad contact held since, 0 for none
  std::map<std::int64_t, std::size_t> fingers_;  // the script's fingers down, and the line of their began
};

}  // namespace simtool
