#pragma once
// The model of a game controller that the system itself knows. It installs
// value-changed handlers on the controller's standard and extended profiles
// that feed its 24 keys and two sticks (the same key ids as the brand's
// gamepads), derives the stick-direction keys from the stick angle, and lets
// the pause button turn the triggers into select and start for 7 s, which
// the system profile does not offer. The handlers are installed again every
// 20 s, in case the game replaced them.
//
// The handlers hold the model: the system controller keeps its model alive
// while it keeps the handlers. The model holds the controller weakly, or the
// two would keep each other for ever.
#include <array>
#include <cstdint>
#include <memory>

#include "SDK4iOS/VMGameController/Controllers/SuperController.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerDelegate.h"
#include "SDK4iOS/VMGameController/Elements/VMButton.h"
#include "SDK4iOS/VMGameController/Elements/VMElementDelegate.h"
#include "SDK4iOS/VMGameController/Elements/VMMFIStick.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "platform/foundation/Timer.h"
#include "platform/gc/GCController.h"

class MFIController : public SuperController,
                      public VMElementDelegate,
                      public std::enable_shared_from_this<MFIController> {
 public:
  static constexpr std::size_t kKeyCount = 24;
  static constexpr double kReinstallInterval = 20.0;
  static constexpr double kExchangeDuration = 7.0;

  // init: elements, a fresh uuid, connect type "MFI", the 20 s re-install timer.
  static std::shared_ptr<MFIController> create();

  std::shared_ptr<VMControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<plat::gc::GCController> controller() const { return controller_.lock(); }
  const std::shared_ptr<plat::Timer>& controllerSetTimer() const { return controllerSetTimer_; }

  // Keeps the controller, takes its vendor name and installs every handler.
  void setMfiController(const std::shared_ptr<plat::gc::GCController>& controller);
  void resetControllerToSelf();
  void pressedPause();
  void exchangekey();
  // Process-wide: the triggers act as select and start (for every model).
  static bool exchanged();

  // The element behind a key property, by the property's key id (after an
  // exchange BTN_L2 holds the select element, and so on); null past 23.
  std::shared_ptr<VMButton> keyWithId(std::int64_t keyId) const;
  const std::shared_ptr<VMMFIStick>& HIDStick_left() const { return sticks_[0]; }
  const std::shared_ptr<VMMFIStick>& HIDStick_right() const { return sticks_[1]; }

  // The sticks whose direction keys this model derives from their events.
  static constexpr bool derivesDirectionKeys(std::int64_t stickId) {
    return stickId == VMStickLeft || stickId == VMStickRight;
  }
  // VMElementDelegate: stick-direction keys first, then stamp and pass on.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;

 private:
  MFIController();
  void initBtn();
  void onSetTimer(plat::Timer&) { resetControllerToSelf(); }
  void setKey(std::int64_t keyId, bool pressed);
  void swapTriggers();

  std::shared_ptr<plat::Timer> controllerSetTimer_;
  std::weak_ptr<VMControllerDelegate> delegate_;
  std::array<std::shared_ptr<VMButton>, kKeyCount> keys_;
  std::array<std::shared_ptr<VMMFIStick>, 2> sticks_;
  std::weak_ptr<plat::gc::GCController> controller_;
};
