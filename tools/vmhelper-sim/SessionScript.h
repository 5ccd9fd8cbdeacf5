#pragma once
// A session script: what the player does with the controller and the screen,
// one step per line, "T STEP ARGS", T in milliseconds of virtual time since
// the library was loaded; "#" starts a comment. Steps:
//
//   key KEY down|up                a key of the controller: its id 0..176 or its
//                                  name in the key-name table (vmKeyNames)
//   stick ID X Y                   a stick at (X, Y) within the unit circle (ID 0..2)
//   mouse DX DY                    the mouse moved
//   wheel up|down                  one wheel notch
//   pad point X Y begin|move|end   a touch pad contact
//   pad offset DX DY               touch pad movement
//   finger N X Y began|moved|ended the player's own finger N on the screen
//   type TEXT                      the on-screen keyboard types TEXT (the rest of the
//                                  line up to a "#", UTF-8, blanks inside kept) into
//                                  the text field that has it
//   type-return                    the keyboard's return key
//   connect NAME                   without a controller device: a controller of that
//                                  name connects, as the device SDK tells it (NAME may
//                                  hold blanks); with one (--controller NAME): that
//                                  device is switched on or comes back in range
//   disconnect NAME                without a controller device: it is removed
//   disconnect NAME off|away       with one: the device is switched off, or goes
//                                  out of range
//   sdk-connect NAME               always the device SDK's forms of connect and
//   sdk-disconnect NAME            disconnect, skipping the radio
//   bluetooth off|on               the phone's Bluetooth
//   mode N                         the layout is handed over again in output mode N
//                                  (0 touches, 1 MFi controller, 2 GS gamepad), after
//                                  every touch and the device are released, as the
//                                  editor hands it over
//   assign ACTION KEY              the native-mode screen: the row of action id
//                                  ACTION (0..20) takes key KEY (as above), the
//                                  assignment is stored and handed over again
//
// With a controller device the controller steps (key, stick, mouse, wheel,
// pad) are the device's: a control the model does not have, or a value its
// report cannot carry, is an error.
//
// The whole script is checked before anything runs: an unknown step, a
// missing or extra argument, an id out of range, a finger outside the screen
// or out of order, or a time going backwards is an error naming the line.
//
// A script is never held: it is read once whole to check it (checkScript),
// keeping only what a run must know beforehand and a digest of each block
// of its lines, then again one step at a time as the run plays it, each block
// compared before its steps are given out (ScriptBlocks), so that memory does
// not grow with its length and no step plays but as it was checked.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "platform/ui/Geometry.h"
#include "sim/HostGame.h"
#include "sim/SimController.h"
#include "tools/vmhelper-sim/ScriptBlocks.h"

namespace simtool {

struct SessionStep {
  enum class Kind {
    Key,
    Stick,
    Mouse,
    Wheel,
    PadPoint,
    PadOffset,
    Finger,
    Connect,
    Disconnect,
    SdkConnect,
    SdkDisconnect,
    Bluetooth,
    Mode,
    Assign,
    Type,
    TypeReturn
  };
  enum class FingerPhase { Began, Moved, Ended };

  double ms = 0;
  std::size_t line = 0;
  std::string text;  // the step as written, without its time, for messages
  Kind kind = Kind::Key;
  std::int64_t id = 0;   // key id, stick id, action id, or the script's finger number
  std::int64_t key = 0;  // assign: the key id
  bool pressed = false;  // key
  double x = 0;          // stick, mouse, pad, finger
  double y = 0;
  VMScrollDirection direction = VMScrollDirection::Up;         // wheel
  VMTouchpadPointState padState = VMTouchpadPointState::Down;  // pad point
  FingerPhase phase = FingerPhase::Began;
  std::string name;   // connect, disconnect: the controller's name; type: the text
  bool away = false;  // disconnect of a device: out of range, not switched off
  bool on = false;    // bluetooth

  // Whether the step reaches the library as a controller event.
  bool isControllerEvent() const {
    switch (kind) {
      case Kind::Key:
      case Kind::Stick:
      case Kind::Mouse:
      case Kind::Wheel:
      case Kind::PadPoint:
      case Kind::PadOffset:
        return true;
      default:
        return false;
    }
  }
};

// Reads a script one step at a time, checking each line as it comes. It keeps
// the line it reads and the script's fingers that are down, nothing of the
// lines before.
class SessionScript {
 public:
  // The longest session: a day of virtual time.
  static constexpr double kLongestMs = 86'400'000;
  // A Bluetooth device name has at most 248 bytes.
  static constexpr std::size_t kLongestControllerName = 248;
  // The emulated controllers' inputs: GS gamepad 0..20, MFi controller 0..14.
  static constexpr std::int64_t kLastActionId = 20;
  // More than any name a screen asks for; a longer type step is a mistake.
  static constexpr std::size_t kLongestTypedText = 1000;
  // The script's finger numbers, 1..kLastFinger: as many as the screen
  // senses at once, so that every number can be down together.
  static constexpr std::int64_t kLastFinger = sim::HostGame::kMaxFingersDown;

  // Errors name `file`. `controller`: the session's controller device, on
  // from the start; null when steps enter at the device SDK.
  SessionScript(std::istream& in, std::string file, plat::Size screen,
                const sim::SimControllerModel* controller = nullptr);

  // The next step; none at the end of the script. Throws SimInputError naming
  // the file and line.
  std::optional<SessionStep> next();
  std::size_t stepsRead() const { return stepsRead_; }
  // The time of the last step read; 0 before the first.
  double lastMs() const { return lastMs_; }

 private:
  std::istream& in_;
  std::string file_;
  plat::Size screen_;
  const sim::SimControllerModel* controller_;
  bool deviceOn_ = true;
  bool bluetoothOn_ = true;
  std::size_t line_ = 0;
  std::size_t stepsRead_ = 0;
  double lastMs_ = 0;
  std::set<std::int64_t> fingersDown_;  // the script's finger numbers
  std::set<std::string> connected_;     // the controllers the script told the device SDK of
};

// What a run must know of its script before it starts.
struct ScriptSummary {
  std::size_t steps = 0;
  double lastMs = 0;  // 0 without steps
  // The file's blocks as checked, for the run to read it again by.
  std::vector<ScriptBlock> blocks;
};

// Reads the whole script at `path`, checking every line, and keeps only its
// summary. Throws SimInputError naming the file and line.
ScriptSummary checkScript(const std::filesystem::path& path, plat::Size screen,
                          const sim::SimControllerModel* controller = nullptr);

// "0 上, 1 下, ..., 4 A, 5 B, ...": the keys the model has, by id and name:
// those its reports carry (key steps press them), then "; by its sticks
// (stick steps): 16 leftJoy_up, ..." the direction keys the library makes of
// its sticks' movement.
std::string modelKeysText(const sim::SimControllerModel& model);

// A file the simulator reads, opened; throws SimInputError when it is missing,
// not a file or cannot be opened.
std::ifstream openInputFile(const std::filesystem::path& path);
// The whole text of a file the simulator reads; throws SimInputError when it
// cannot be read.
std::string readInputFile(const std::filesystem::path& path);

}  // namespace simtool
