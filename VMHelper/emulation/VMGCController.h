#pragma once
// The emulated MFi game controller that games reading controllers through the
// platform's GameController framework see in the MFi output mode: a standard,
// an extended and a motion profile over one list of elements, a pause
// handler, a vendor name and a player index. The class keeps the process-wide
// controllers list and the discovery completion that the hooks route to it.
//
// The profiles hold the very element objects of the list: a value change is
// seen through all of them at once, and a handler a game sets through one
// profile is the handler of the list's element. As the system's framework
// does, each profile also tells its own handler of every change of an element
// of its list (a direction pad as a whole, not its axes and buttons), with
// the element, right after the element's own handlers: games that listen
// only there would otherwise hear nothing of the emulated controller.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

class VMGCController;

class VMGCControllerElement : public plat::Object {
 public:
  // The element containing this one (a direction pad's buttons and axes);
  // null for the top-level elements.
  std::shared_ptr<VMGCControllerElement> collection() const { return collection_.lock(); }
  bool analog() const { return analog_; }
  // The value as the driver sets it; nothing here.
  virtual void setValue(float value1, float value2);

 protected:
  VMGCControllerElement(std::string_view className, const std::shared_ptr<VMGCControllerElement>& collection,
                        bool analog);
  // A change the game heard through the element's own handlers: the
  // profiles of the controller whose list holds the element hear it next.
  void changed();

 private:
  friend class VMGCController;
  std::weak_ptr<VMGCControllerElement> collection_;
  bool analog_;
  // Set for the elements of a controller's list only, with their place in it.
  std::weak_ptr<VMGCController> controller_;
  std::size_t listIndex_ = 0;
};

class VMGCControllerButtonInput : public VMGCControllerElement {
 public:
  using Handler = std::function<void(VMGCControllerButtonInput& button, float value, bool pressed)>;
  // Above this a button counts as pressed.
  static constexpr float kPressThreshold = 0.0025f;

  VMGCControllerButtonInput(const std::shared_ptr<VMGCControllerElement>& collection, bool analog);
  static std::shared_ptr<VMGCControllerButtonInput> create(const std::shared_ptr<VMGCControllerElement>& collection,
                                                           bool analog);

  float value() const { return value_; }
  bool isPressed() const { return pressed_; }
  const Handler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(Handler handler) { valueChangedHandler_ = std::move(handler); }
  const Handler& pressedChangedHandler() const { return pressedChangedHandler_; }
  void setPressedChangedHandler(Handler handler) { pressedChangedHandler_ = std::move(handler); }

  // A different value is stored, the pressed state follows it, and the game
  // hears the pressed change (when there is one) before the value change.
  void setValue(float value, float unused) override;

 private:
  float value_ = 0;
  bool pressed_ = false;
  Handler valueChangedHandler_;
  Handler pressedChangedHandler_;
};

class VMGCControllerAxisInput : public VMGCControllerElement {
 public:
  using Handler = std::function<void(VMGCControllerAxisInput& axis, float value)>;

  VMGCControllerAxisInput(const std::shared_ptr<VMGCControllerElement>& collection, bool analog);
  static std::shared_ptr<VMGCControllerAxisInput> create(const std::shared_ptr<VMGCControllerElement>& collection,
                                                         bool analog);

  float value() const { return value_; }
  const Handler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(Handler handler) { valueChangedHandler_ = std::move(handler); }
  void setValue(float value, float unused) override;

 private:
  float value_ = 0;
  Handler valueChangedHandler_;
};

class VMGCControllerDirectionPad : public VMGCControllerElement {
 public:
  using Handler = std::function<void(VMGCControllerDirectionPad& pad, float x, float y)>;

  VMGCControllerDirectionPad(const std::shared_ptr<VMGCControllerElement>& collection, bool analog);
  // The pad with its six sub-elements, each with the pad as collection.
  static std::shared_ptr<VMGCControllerDirectionPad> create(const std::shared_ptr<VMGCControllerElement>& collection,
                                                            bool analog);

  const std::shared_ptr<VMGCControllerAxisInput>& xAxis() const { return xAxis_; }
  const std::shared_ptr<VMGCControllerAxisInput>& yAxis() const { return yAxis_; }
  const std::shared_ptr<VMGCControllerButtonInput>& up() const { return up_; }
  const std::shared_ptr<VMGCControllerButtonInput>& down() const { return down_; }
  const std::shared_ptr<VMGCControllerButtonInput>& left() const { return left_; }
  const std::shared_ptr<VMGCControllerButtonInput>& right() const { return right_; }
  const Handler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(Handler handler) { valueChangedHandler_ = std::move(handler); }

  // Sets the axes and the four direction buttons, each firing its own
  // handlers, then the pad's handler; the same x and y change nothing.
  void setValue(float x, float y) override;

 private:
  std::shared_ptr<VMGCControllerAxisInput> xAxis_;
  std::shared_ptr<VMGCControllerAxisInput> yAxis_;
  std::shared_ptr<VMGCControllerButtonInput> up_;
  std::shared_ptr<VMGCControllerButtonInput> down_;
  std::shared_ptr<VMGCControllerButtonInput> left_;
  std::shared_ptr<VMGCControllerButtonInput> right_;
  Handler valueChangedHandler_;
};

// What the profiles share: their controller and a profile-level handler,
// told of every change of an element the profile holds.
class VMGCProfile : public plat::Object {
 public:
  using Handler = std::function<void(VMGCProfile& profile, VMGCControllerElement& element)>;

  std::shared_ptr<VMGCController> controller() const { return controller_.lock(); }
  const Handler& valueChangedHandler() const { return valueChangedHandler_; }
  void setValueChangedHandler(Handler handler) { valueChangedHandler_ = std::move(handler); }
  // No snapshots of the emulated controller.
  std::shared_ptr<VMGCProfile> saveSnapshot() const { return nullptr; }

 protected:
  VMGCProfile(std::string_view className, const std::shared_ptr<VMGCController>& controller);

 private:
  std::weak_ptr<VMGCController> controller_;
  Handler valueChangedHandler_;
};

// The standard profile: list elements 0 to 6.
class VMGCGamepad : public VMGCProfile {
 public:
  explicit VMGCGamepad(const std::shared_ptr<VMGCController>& controller);
  static std::shared_ptr<VMGCGamepad> create(const std::shared_ptr<VMGCController>& controller);

  std::shared_ptr<VMGCControllerDirectionPad> dpad() const { return dpad_; }
  std::shared_ptr<VMGCControllerButtonInput> buttonA() const { return buttonA_; }
  std::shared_ptr<VMGCControllerButtonInput> buttonB() const { return buttonB_; }
  std::shared_ptr<VMGCControllerButtonInput> buttonX() const { return buttonX_; }
  std::shared_ptr<VMGCControllerButtonInput> buttonY() const { return buttonY_; }
  std::shared_ptr<VMGCControllerButtonInput> leftShoulder() const { return leftShoulder_; }
  std::shared_ptr<VMGCControllerButtonInput> rightShoulder() const { return rightShoulder_; }

 protected:
  VMGCGamepad(std::string_view className, const std::shared_ptr<VMGCController>& controller);

 private:
  std::shared_ptr<VMGCControllerDirectionPad> dpad_;
  std::shared_ptr<VMGCControllerButtonInput> buttonA_, buttonB_, buttonX_, buttonY_, leftShoulder_, rightShoulder_;
};

// The extended profile: all 11 elements.
class VMGCExtendedGamepad : public VMGCGamepad {
 public:
  explicit VMGCExtendedGamepad(const std::shared_ptr<VMGCController>& controller);
  static std::shared_ptr<VMGCExtendedGamepad> create(const std::shared_ptr<VMGCController>& controller);

  std::shared_ptr<VMGCControllerDirectionPad> leftThumbstick() const { return leftThumbstick_; }
  std::shared_ptr<VMGCControllerDirectionPad> rightThumbstick() const { return rightThumbstick_; }
  std::shared_ptr<VMGCControllerButtonInput> leftTrigger() const { return leftTrigger_; }
  std::shared_ptr<VMGCControllerButtonInput> rightTrigger() const { return rightTrigger_; }

 private:
  std::shared_ptr<VMGCControllerDirectionPad> leftThumbstick_, rightThumbstick_;
  std::shared_ptr<VMGCControllerButtonInput> leftTrigger_, rightTrigger_;
};

// The motion profile: its values never change.
class VMGCMotion : public VMGCProfile {
 public:
  struct Vector3 {
    double x = 0, y = 0, z = 0;
  };
  struct Quaternion {
    double x = 0, y = 0, z = 0, w = 0;
  };

  explicit VMGCMotion(const std::shared_ptr<VMGCController>& controller);
  static std::shared_ptr<VMGCMotion> creat(const std::shared_ptr<VMGCController>& controller);

  Quaternion attitude() const { return {}; }
  Vector3 gravity() const { return {}; }
  Vector3 rotationRate() const { return {}; }
  Vector3 userAcceleration() const { return {}; }
  bool _isUpdatingDeviceMotion() const { return false; }
  void _startDeviceMotionUpdates() {}
  void _stopDeviceMotionUpdates() {}
};

class VMGCController : public plat::Object, public std::enable_shared_from_this<VMGCController> {
 public:
  using PausedHandler = std::function<void(VMGCController& controller)>;
  using Completion = std::function<void()>;

  // The element list, by index.
  enum Element : std::size_t {
    kDpad = 0,
    kButtonA = 1,
    kButtonB = 2,
    kButtonX = 3,
    kButtonY = 4,
    kLeftShoulder = 5,
    kRightShoulder = 6,
    kLeftThumbstick = 7,
    kRightThumbstick = 8,
    kLeftTrigger = 9,
    kRightTrigger = 10,
    kElementCount = 11,
  };

  VMGCController();

  // A new controller (handle 1, player index -1, its elements and
  // profiles), appended to the list. The argument is not used.
  static std::shared_ptr<VMGCController> create(std::uint32_t handle);
  // The first controller of the list whose handle is 1, or null.
  static std::shared_ptr<VMGCController> find(std::uint32_t handle);
  // Removes every controller whose handle is 1.
  static void remove(std::uint32_t handle);
  // The controllers list of the process.
  static std::vector<std::shared_ptr<VMGCController>> controllers();
  // Holds the game's completion, replacing any held before.
  static void startWirelessControllerDiscoveryWithCompletionHandler(Completion completion);
  // Forgets the held completion, then calls it once.
  static void stopWirelessControllerDiscovery();

  // Every class test passes: see its "isKindOfClass:" in the runtime.

  std::uint32_t handle() const { return handle_; }
  std::int64_t playerIndex() const { return playerIndex_; }
  void setPlayerIndex(std::int64_t index) { playerIndex_ = index; }
  const std::string& vendorName() const { return vendorName_; }
  bool attachedToDevice() const { return false; }
  const PausedHandler& controllerPausedHandler() const { return controllerPausedHandler_; }
  void setControllerPausedHandler(PausedHandler handler) { controllerPausedHandler_ = std::move(handler); }

  const std::shared_ptr<VMGCGamepad>& gamepad() const { return gamepad_; }
  const std::shared_ptr<VMGCExtendedGamepad>& extendedGamepad() const { return extendedGamepad_; }
  const std::shared_ptr<VMGCMotion>& motion() const { return motion_; }
  const std::vector<std::shared_ptr<VMGCControllerElement>>& buttons() const { return buttons_; }
  // The element of the list at `index`, cast; null when it is another kind.
  template <class T>
  std::shared_ptr<T> element(std::size_t index) const {
    return index < buttons_.size() ? std::dynamic_pointer_cast<T>(buttons_[index]) : nullptr;
  }

  // Sets the element at `index` (0..10); another index changes nothing.
  void updateButton(std::int64_t index, float value1, float value2);
  // The game hears its pause handler, when it set one.
  void togglePause();

 private:
  friend class VMGCControllerElement;
  // The standard profile (when it holds the element) and then the extended
  // one tell their handlers of the element's change.
  void tellProfiles(VMGCControllerElement& element);

  std::uint32_t handle_ = 0;
  std::int64_t playerIndex_ = 0;
  std::string vendorName_;
  PausedHandler controllerPausedHandler_;
  std::vector<std::shared_ptr<VMGCControllerElement>> buttons_;
  std::shared_ptr<VMGCGamepad> gamepad_;
  std::shared_ptr<VMGCExtendedGamepad> extendedGamepad_;
  std::shared_ptr<VMGCMotion> motion_;
};
