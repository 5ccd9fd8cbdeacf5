#pragma once
// The simulated host game: an app whose main window is a plain window over the
// whole screen, and which records every touches event that reaches that
// window. It also plays the system's part for the player's own fingers: they
// enter through the application's "sendEvent:", as real touches do.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Event.h"
#include "platform/ui/Geometry.h"

namespace plat {
class Window;
class World;
}  // namespace plat

namespace sim {

// Who sent an event: the library's synthesized path, or the system with the
// player's fingers.
enum class Origin { Synth, System };
void PrintTo(Origin origin, std::ostream* os);

struct DeliveredTouch {
  int finger = 0;  // index in the event's digitizer record
  double x = 0;
  double y = 0;
  plat::TouchPhase phase = plat::TouchPhase::Began;
  // The game's own number for the touch: the same in every event from its
  // began to its ended or cancelled phase, while `finger` changes with the
  // event's order. 0 unless the game numbers touches (HostGameOptions).
  std::int64_t id = 0;
  bool operator==(const DeliveredTouch&) const = default;
};

struct DeliveredEvent {
  double t = 0;  // milliseconds of virtual time since the world began
  Origin origin = Origin::Synth;
  std::vector<DeliveredTouch> touches;
  bool operator==(const DeliveredEvent&) const = default;

  // {"t":50.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"began"}]},
  // without "id" where touches are not numbered.
  plat::Json toJsonValue() const;
  std::string toJson() const;
};
void PrintTo(const DeliveredEvent& event, std::ostream* os);

// A value the library computes in single precision (a touch's point, an
// emulated controller's value), as the trace writes it: the double that the
// shortest text of the float reads back as, so that 0.7071f prints 0.7071 and
// a point of 300 that picked up a cosine's 4e-8 prints 300.0. A value beyond
// a float stays as it is.
double singlePrecision(double value);

// The image name under which the library registers its static initialiser.
inline constexpr const char* kLibraryImage = "VMHelper";

// A touch the game has seen begin and not yet seen end or cancel.
struct HeldTouch {
  std::int64_t id = 0;
  Origin origin = Origin::Synth;  // who made it: the library, or the system for a finger of the player's
  plat::Point point;              // where the game last saw it
  bool operator==(const HeldTouch&) const = default;
};
void PrintTo(const HeldTouch& touch, std::ostream* os);

struct HostGameOptions {
  // The runtime class of the main window: "UIWindow" or a subclass of it.
  std::string mainWindowClass = "UIWindow";
  // Whether events() keeps every event the game receives. A long run that
  // takes each one as it comes (onTouchesEvent) keeps none, so that its
  // memory does not grow with its length.
  bool keepEvents = true;
  // Whether recorded touches carry the game's number for them
  // (DeliveredTouch::id), so that a reader can follow one finger across
  // events. Off, events compare by what one event shows.
  bool numberTouches = false;
  // Each touches event as the game receives it, after it is recorded.
  std::function<void(const DeliveredEvent&)> onTouchesEvent = nullptr;
};

class HostGame {
 public:
  explicit HostGame(plat::World& world, HostGameOptions options = {});
  ~HostGame();
  HostGame(const HostGame&) = delete;
  HostGame& operator=(const HostGame&) = delete;

  // Loads the library into the current process before the launch, as the
  // platform's code injection does: its static initialiser runs now. Answers
  // NO when the library is not linked into this program.
  bool loadLibrary();
  // Starts the game in the current process: main window over the whole
  // screen, key and visible, then the launch notifications. Call it again
  // after a process restart.
  void launch();
  // The player leaves the game (resign active, then background) and comes
  // back (foreground, then active), with the application's notifications.
  void enterBackground();
  void enterForeground();
  std::shared_ptr<plat::Window> mainWindow() const { return window_; }

  const std::vector<DeliveredEvent>& events() const { return events_; }
  // The events without touches that reached the main window, in order.
  const std::vector<plat::EventType>& otherEvents() const { return others_; }
  void clearEvents();
  // One JSON line per recorded event.
  std::vector<std::string> trace() const;
  // The touches that are down as far as the game knows, in the order it first
  // saw them. A touch the library drops without ending it stays here: the
  // game would wait for its end for ever.
  std::vector<HeldTouch> touchesDown() const;
  std::size_t touchesDownCount() const { return held_.size(); }
  // The game's number for a touch it holds down (HeldTouch::id), so that a
  // reader can tell whose touch it is; none for any other touch.
  std::optional<std::int64_t> heldTouchId(const plat::Touch& touch) const;

  // The player's fingers, at screen points; each goes to the window in front
  // that claims it (the game's when none does). Each change is one system event carrying every
  // finger that is down; the others in it are stationary. Answers the finger's
  // number for the later calls; unknown numbers are ignored.
  // A screen senses a bounded number of fingers: beyond `kMaxFingersDown`
  // a new one is refused with a log line and answers 0, which no finger has.
  static constexpr std::size_t kMaxFingersDown = 64;
  int fingerDown(plat::Point point);
  void fingerMove(int finger, plat::Point point);
  void fingerUp(int finger);
  void fingerCancel(int finger);
  // The system sends an event without touches (motion, presses, remote control).
  void sendSystemEvent(plat::EventType type);

 private:
  void record(const std::shared_ptr<plat::Event>& event);
  // Whether the system made the touch for one of the player's fingers that
  // is down or changes in the event being sent.
  bool isPlayersFinger(const std::shared_ptr<plat::Touch>& touch) const;
  void fingerChange(int finger, plat::Point point, plat::TouchPhase phase);
  void sendSystemTouches();

  plat::World& world_;
  HostGameOptions options_;
  std::shared_ptr<plat::Window> window_;
  std::vector<DeliveredEvent> events_;
  std::vector<plat::EventType> others_;
  // The game tells touches apart by object only, as real games do. Holding
  // the object keeps its address from going to a later touch.
  std::map<std::shared_ptr<plat::Touch>, HeldTouch> held_;
  std::int64_t nextTouchId_ = 1;
  // The player's fingers that are down, in the order they went down.
  std::vector<std::pair<int, std::shared_ptr<plat::Touch>>> fingers_;
  int nextFinger_ = 1;
  int systemSends_ = 0;  // > 0 while the system is sending
};

}  // namespace sim
