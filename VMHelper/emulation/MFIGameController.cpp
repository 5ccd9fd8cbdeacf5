#include "VMHelper/emulation/MFIGameController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"

namespace {
void registerDriver(plat::Process& process) { process.runtime().registerClass("MFIGameController"); }
const plat::ProcessStartHook kRegisterDriver(registerDriver);

enum ActionId : std::int64_t {
  kA = 0,
  kB = 1,
  kX = 2,
  kY = 3,
  kUp = 4,
  kDown = 5,
  kLeft = 6,
  kRight = 7,
  kLeftShoulder = 8,
  kLeftTrigger = 9,
  kRightShoulder = 10,
  kRightTrigger = 11,
  kPause = 12,
};
}  // namespace

MFIGameController::MFIGameController() : plat::Object("MFIGameController") {}

std::shared_ptr<MFIGameController> MFIGameController::sharedInstance() {
  return plat::Process::current().singleton<MFIGameController>([] {
    auto driver = std::make_shared<MFIGameController>();
    VMAction::setMFIOutput(driver);
    return driver;
  });
}

void MFIGameController::makeGCControllerConnect() {
  if (VMGCController::find(1)) return;
  controller_ = VMGCController::create(1);
  plat::NotificationCenter::defaultCenter()->post(kDidConnectNotification, controller_);
}

void MFIGameController::makeGCControllerDisconnect() {
  if (!VMGCController::find(1)) return;
  VMGCController::remove(1);
  plat::NotificationCenter::defaultCenter()->post(kDidDisconnectNotification, controller_);
}

std::shared_ptr<VMGCController> MFIGameController::connectedController() const {
  // A game keeps the handlers it set on the controller it was told about, so
  // once it was told the controller went, its elements must stay still: an
  // MFi layout applied in another output mode still drives this driver.
  if (!controller_ || VMGCController::find(1) != controller_) return nullptr;
  return controller_;
}

void MFIGameController::updateKey(std::int64_t actionId, bool pressed) {
  const auto controller = connectedController();
  if (actionId == kPause) {
    if (pressed && controller) controller->togglePause();
    return;
  }
  if (actionId < 0 || actionId >= static_cast<std::int64_t>(kHeldActionCount)) return;
  std::uint32_t& holders = holders_[static_cast<std::size_t>(actionId)];
  if (pressed)
    ++holders;
  else if (holders != 0)
    --holders;
  const float value = holders != 0 ? 1.0f : 0.0f;
  const auto button = [&](std::size_t element) {
    if (controller) controller->updateButton(static_cast<std::int64_t>(element), value, 0);
  };
  switch (actionId) {
    case kA:
      return button(VMGCController::kButtonA);
    case kB:
      return button(VMGCController::kButtonB);
    case kX:
      return button(VMGCController::kButtonX);
    case kY:
      return button(VMGCController::kButtonY);
    case kLeftShoulder:
      return button(VMGCController::kLeftShoulder);
    case kLeftTrigger:
      return button(VMGCController::kLeftTrigger);
    case kRightShoulder:
      return button(VMGCController::kRightShoulder);
    case kRightTrigger:
      return button(VMGCController::kRightTrigger);
    default:
      // 4..7: the d-pad's flags.
      return updateDpad();
  }
}

void MFIGameController::updateDpad() {
  const bool up = isHeld(kUp);
  const bool down = isHeld(kDown);
  const bool left = isHeld(kLeft);
  const bool right = isHeld(kRight);
  // Opposite directions held together, or three and four, leave the pad at
  // rest; diagonals are full deflection on both axes.
  const int held = up + down + left + right;
  float x = 0;
  float y = 0;
  if (held <= 2 && !(up && down) && !(left && right)) {
    x = right ? 1.0f : left ? -1.0f : 0.0f;
    y = up ? 1.0f : down ? -1.0f : 0.0f;
  }
  if (const auto controller = connectedController()) controller->updateButton(VMGCController::kDpad, x, y);
}

void MFIGameController::updateStick(std::int64_t stickId, float x, float y) {
  const auto controller = connectedController();
  if (!controller) return;
  // A stick at rest reads 0, never -0.
  const float up = y == 0 ? 0.0f : -y;
  if (stickId == 0) controller->updateButton(VMGCController::kLeftThumbstick, x, up);
  if (stickId == 1) controller->updateButton(VMGCController::kRightThumbstick, x, up);
}
