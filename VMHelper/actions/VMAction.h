#pragma once
// The base of every mapping action. The layout compiler makes an action,
// sets its properties and calls `makeActive`; the virtual device then hands it
// the events of its slots (`processEvent`) and finally calls `releseSelf`.
// An action turns events into synthesized touch phases (`touchPoint`), into
// emulated-controller input (`updateMFI...`, `updateGS...`) or into orders to
// the virtual device, which it reaches only through its weak `delegate`.
//
// Subclasses override `makeActive`, `processEvent` and `onReleseSelf` (the
// teardown that `releseSelf` runs), list the properties a layout gives them in
// `describeProperties`, and register their runtime class with a static
// `VMAction::ClassRegistration` (or `registerActionClass`): orders find their
// receivers by exact class name.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "VMHelper/core/VMFloatRange.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timer.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Geometry.h"

class VMEvent;

// What a key does with the game's pointer (the backpack, a map), for games in
// which the view control must let go while the player uses it; the numbers
// are the layouts' "backpackMode" values.
enum class VMBackpackMode : std::int64_t {
  Off = 0,
  OpenOnRelease = 1,   // the key's release shows the pointer
  CloseOnRelease = 2,  // the key's release hides it
  Toggle = 3,          // every press taps once and shows or hides it in turn
};

// The receiver of orders: in practice the virtual device that owns the action.
class VMActionDelegate {
 public:
  virtual ~VMActionDelegate() = default;
  // Takes an order message (VMActionOrder) and handles its orders before it
  // returns. Answers nil; senders ignore the answer.
  virtual plat::Id onActionNotification(const plat::Json& message) {
    (void)message;
    return {};
  }
};

class VMAction;

// Told, on the thread that watches, where each action a compile makes comes
// from and of each output an action puts out, so that a tool learns which
// entry of a layout a press played without a table of its own (the
// simulator's layout check presses every input a layout binds). Nothing
// watches in the library's own runs; play is the same either way.
class VMActionWatcher {
 public:
  // An entry as the compile's log names it: its section and its member name
  // (a keyed entry, the mouse's and the wheels') or its index in a list;
  // neither for a section that is one entry (the touchpad's).
  struct Entry {
    std::string_view section;
    std::string_view member;
    std::optional<std::size_t> index;
  };
  enum class Output {
    TouchDown,  // a touch put down
    Touch,      // a later phase of a touch
    MFI,        // an emulated MFi controller's key or stick
    GS,         // an emulated GS gamepad's key or stick
    Order,      // an order to the virtual device
  };
  virtual ~VMActionWatcher() = default;
  virtual void made(const VMAction& action, const Entry& entry) = 0;
  // `delivered`: the output went somewhere. Not so a touch refused while the
  // most touches are down, a phase for no touch, an emulated controller's
  // input while none is plugged in, an order with no device to take it.
  virtual void putOut(const VMAction& action, Output output, bool delivered) = 0;

  // The thread's watcher; null while none watches (read first of all on
  // every output, so it costs a plain load then).
  static VMActionWatcher* watching();
};

// Watches this thread's actions for its lifetime (an outer watch resumes after).
class VMWatchActions {
 public:
  explicit VMWatchActions(VMActionWatcher& watcher);
  ~VMWatchActions();
  VMWatchActions(const VMWatchActions&) = delete;
  VMWatchActions& operator=(const VMWatchActions&) = delete;

 private:
  VMActionWatcher* outer_;
};

class VMAction : public plat::Object, public std::enable_shared_from_this<VMAction> {
 public:
  static constexpr const char* kSetPermissionsSelector = "setPermissions:";

  // Where `updateMFI...` and `updateGS...` go. The emulated MFi controller and
  // GS gamepad plug themselves in here on first use; before that nothing is
  // plugged in and the updates go nowhere.
  class ControllerOutput {
   public:
    virtual ~ControllerOutput() = default;
    virtual void updateKey(std::int64_t actionId, bool pressed) {
      (void)actionId;
      (void)pressed;
    }
    virtual void updateStick(std::int64_t stickId, float x, float y) {
      (void)stickId;
      (void)x;
      (void)y;
    }
  };
  // Per process; held weakly.
  static void setMFIOutput(const std::shared_ptr<ControllerOutput>& output);
  static void setGSOutput(const std::shared_ptr<ControllerOutput>& output);

  VMAction();
  ~VMAction() override = default;
  VMAction(const VMAction&) = delete;
  VMAction& operator=(const VMAction&) = delete;

  // Set-up once all properties are set; empty here.
  virtual void makeActive();
  // Teardown: marks the action released, then runs `onReleseSelf`. From then
  // on the action never begins a touch again, so a delayed block or timer that
  // outlives the release cannot leave a finger down for ever, and sends no
  // order to the actions that replaced it.
  void releseSelf();
  // One routed event; empty here. Actions test the event type first.
  virtual void processEvent(const std::shared_ptr<VMEvent>& event);

  // One touch phase (began, moved, ended, cancelled) at a point of the touch
  // window, through the touch centre. Answers the new touch for began, else
  // the touch given; null for a began after `releseSelf`.
  std::shared_ptr<plat::Touch> touchPoint(plat::Point point, const std::shared_ptr<plat::Touch>& touch,
                                          plat::TouchPhase phase);

  // The emulated controllers' outputs; after `releseSelf` only releases and
  // sticks at the centre go out, as no touch begins: a device released at the
  // editor's opening still routes the rest of that report until it is
  // dropped, and what it pressed then nothing would let go of.
  void updateMFIKey(std::int64_t actionId, bool pressed);
  void updateMFIStick(std::int64_t stickId, float x, float y);
  void updateGSKey(std::int64_t actionId, bool pressed);
  void updateGSStick(std::int64_t stickId, float x, float y);

  // Priority within a slot: only the slot's actions with the highest value get its events.
  std::int64_t permissions() const { return permissions_; }
  void setPermissions(std::int64_t permissions) { permissions_ = permissions; }
  std::shared_ptr<VMActionDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMActionDelegate>& delegate) { delegate_ = delegate; }
  bool isReleased() const { return released_; }

  // The properties of a description, in order, each value written as "%@"
  // writes it (300, 500.5, 1 for YES, arrays as compact JSON).
  class Description {
   public:
    Description& add(std::string_view name, const plat::Json& value);
    // In front of the property `before`; at the end when there is none.
    Description& insertBefore(std::string_view before, std::string_view name, const plat::Json& value);
    // "x,y" of a point given as two properties.
    static std::string point(float x, float y);
    // " name=value" for every property.
    std::string text() const;

   private:
    std::vector<std::pair<std::string, std::string>> properties_;
  };
  // The runtime class and the properties the layout gave the action, in the
  // order the compiler sets them: "VMKeyPressClickAction x=10 y=20". Whole
  // compiles are compared, and logged, with it.
  std::string description() const;

  // Registers an action class, and "VMAction" itself first when needed. The
  // superclass must already be registered; registering again changes nothing.
  static void registerActionClass(plat::Runtime& runtime, const std::string& name,
                                  const std::string& superclass = "VMAction");

  // Registers an action class directly under "VMAction" in every new process;
  // one static instance per action class.
  struct ClassRegistration {
    explicit ClassRegistration(const char* name);
  };

  // Shared timing of the key actions: the cool-down that keeps a bouncing key
  // or a double press from toggling the pointer twice, and how long after a
  // release the view control's point is touched again.
  static constexpr double kBackpackCoolDown = 0.2;
  static constexpr std::int64_t kRetouchDelayMs = 30;
  // Where an action walks a finger (radii, deflections and pans of layouts and events) stays
  // within the float range the touch carries, so that it never heads for infinity or no number.
  static constexpr double kFarthest = VMFloatRange::kFarthest;

 protected:
  explicit VMAction(std::string_view className);

  // The subclass's teardown: cancel the touches it holds, stop its timers.
  // Must work on an action that never touched the screen.
  virtual void onReleseSelf();

  // Adds the properties a layout sets; a subclass adds its own after its
  // base's. None here.
  virtual void describeProperties(Description& out) const;

  // Builds a message of one order and sends it to the delegate at once; an
  // order sent while there is no delegate, or after `releseSelf`, goes nowhere.
  void sendOrder(const std::string& name);
  void sendOrder(const std::string& name, const std::string& argumentKey, plat::Json value);

  // An order `milliseconds` later, through `dispatchAfter`.
  void sendOrderAfter(std::int64_t milliseconds, const std::string& name);

  // Keys with backpack modes. After the key's release: the order of an
  // open-on-release or close-on-release key; other modes send nothing.
  void sendBackpackOrderOfRelease(VMBackpackMode backpackMode);
  // A press of a toggling key: `tap` runs between the toggle's orders, the
  // pointer showing before it when `mouseIsHidden`, hiding after it otherwise.
  void toggleBackpackAround(bool& mouseIsHidden, const std::function<void()>& tap);

  // A one-shot delay on the main queue. The block keeps the action alive until
  // it has run, also after `releseSelf`.
  void dispatchAfter(std::int64_t milliseconds, std::function<void()> block);

  // A timer on the main run loop that holds this action weakly and stops by
  // itself once the action is gone. The action keeps it in a field and
  // invalidates it when its work ends.
  template <class T>
  std::shared_ptr<plat::Timer> scheduledTimer(double seconds, void (T::*method)(plat::Timer&), bool repeats) {
    static_assert(std::is_base_of_v<VMAction, T>);
    return plat::Timer::scheduled(clampedSeconds(seconds), std::static_pointer_cast<T>(shared_from_this()), method,
                                  repeats);
  }

  // Periods and delays come from layouts, read with saturating conversions:
  // anything beyond the clock's range would wrap into a period of nothing.
  // Anything this long never falls due in a session anyway.
  static constexpr double kLongestSeconds = 1e9;
  static double clampedSeconds(double seconds) { return seconds < kLongestSeconds ? seconds : kLongestSeconds; }

 private:
  void deliverOrder(const plat::Json& message);

  std::int64_t permissions_ = 1;
  std::weak_ptr<VMActionDelegate> delegate_;
  bool released_ = false;
};
