#pragma once
// A session script: what the player does with the controller and the screen,
// one step per line, "T STEP ARGS", T in milliseconds of virtual time since
// the library was loaded; "#" starts a comment. Steps:
//
//   key ID down|up                 a key of the controller (ID 0..176)
//   stick ID X Y                   a stick at (X, Y) within the unit circle (ID 0..2)
//   mouse DX DY                    the mouse moved
//   wheel up|down                  one wheel notch
//   pad point X Y begin|move|end   a touch pad contact
//   pad offset DX DY               touch pad movement
//   finger N X Y began|moved|ended the player's own finger N on the screen
//
// The whole script is checked before anything runs: an unknown step, a
// missing or extra argument, an id out of range, a finger outside the screen
// or out of order, or a time going backwards is an error naming the line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "platform/ui/Geometry.h"

namespace simtool {

struct SessionStep {
  enum class Kind { Key, Stick, Mouse, Wheel, PadPoint, PadOffset, Finger };
  enum class FingerPhase { Began, Moved, Ended };

  double ms = 0;
  std::size_t line = 0;
  Kind kind = Kind::Key;
  std::int64_t id = 0;   // key id, stick id, or the script's finger number
  bool pressed = false;  // key
  double x = 0;          // stick, mouse, pad, finger
  double y = 0;
  VMScrollDirection direction = VMScrollDirection::Up;         // wheel
  VMTouchpadPointState padState = VMTouchpadPointState::Down;  // pad point
  FingerPhase phase = FingerPhase::Began;

  // Whether the step reaches the library as a controller event.
  bool isControllerEvent() const { return kind != Kind::Finger; }
};

class SessionScript {
 public:
  // The longest session: a day of virtual time.
  static constexpr double kLongestMs = 86'400'000;

  // Both throw SimInputError naming `file` (and the line).
  static SessionScript parse(const std::string& text, const std::string& file, plat::Size screen);
  static SessionScript read(const std::filesystem::path& path, plat::Size screen);

  const std::vector<SessionStep>& steps() const { return steps_; }
  // The time of the last step; 0 without steps.
  double lastMs() const { return steps_.empty() ? 0 : steps_.back().ms; }

 private:
  std::vector<SessionStep> steps_;
};

// The whole text of a file the simulator reads; throws SimInputError when it
// cannot be read.
std::string readInputFile(const std::filesystem::path& path);

}  // namespace simtool
