#include "SDK4iOS/VMGameController/HID/HidDevice.h"

HidDevice::HidDevice(std::shared_ptr<VelmoraHidController> controller)
    : plat::Object("HidDevice"), hidController_(std::move(controller)) {}

void HidDevice::findTheButton() {
  const auto actions = SimulateBtnModel::sharedSimulateBtnModel()->btnActionByHexMsgStringArray();
  if (!hidController_) return;
  for (const auto& action : actions) {
    // The keys' active level is 1.
    if (auto key = hidController_->keyWithId(action.keyId)) key->setCurrentValue(action.press ? 1 : 0);
  }
}

void HidDevice::simulateRocker(const std::vector<std::string>& codes) {
  auto command = SimulateBtnModel::sharedSimulateBtnModel()->rockerCommandByArray(codes);
  if (!command || command == lastDic_) return;
  lastDic_ = command;
  if (command->left) leftRockerSimulateByDictionary(*command->left);
  if (command->right) rightRockerSimulateByDictionary(*command->right);
}

void HidDevice::releaseHeldInput() {
  lastDic_.reset();
  held_ = {};
  if (!hidController_) return;
  for (std::size_t id = 0; id < VelmoraHidController::kKeyCount; ++id) {
    const auto key = hidController_->keyWithId(static_cast<std::int64_t>(id));
    if (key && key->pressed()) key->setCurrentValue(0);
  }
  // A stick already at rest ignores this (no event).
  hidController_->HIDStick_left()->setValue1(0.0f, 0.0f);
  hidController_->HIDStick_right()->setValue1(0.0f, 0.0f);
}

void HidDevice::sendDeviceStickEvent(const SimulateBtnModel::Axes& axes, int type) {
  if (!hidController_ || (type != 0 && type != 1)) return;
  // Single precision, doubled by addition: 0 -> -1, 80 -> 0, 159 -> 0.9875.
  const auto scale = [](int v) {
    const float half = static_cast<float>(v) / 160.0f;
    return (half + half) - 1.0f;
  };
  const float fx = scale(axes.x);
  const float fy = scale(axes.y);
  const auto& stick = type == 0 ? hidController_->HIDStick_left() : hidController_->HIDStick_right();
  stick->setValue1(fx, fy);

  // y grows downward, so up is -y. The thresholds compare in double precision.
  const double x = fx;
  const double ny = -static_cast<double>(fy);
  struct Direction {
    std::int64_t keyId;
    bool press;
    bool release;
  };
  const std::int64_t base = type == 0 ? 16 : 20;  // up, down, left, right from here
  const std::array<Direction, 4> directions = {{
      {base + 2, x < -0.7, x >= -0.7},     // left
      {base + 3, x > 0.7, x <= 0.7},       // right
      {base + 0, ny >= 0.7, ny <= 0.7},    // up
      {base + 1, ny <= -0.7, ny >= -0.7},  // down
  }};
  auto& held = held_[static_cast<std::size_t>(type)];
  for (std::size_t i = 0; i < directions.size(); ++i) {
    const auto key = hidController_->keyWithId(directions[i].keyId);
    if (directions[i].press && !held[i]) {
      held[i] = true;
      key->setCurrentValue(1);
    } else if (directions[i].release && held[i]) {
      held[i] = false;
      key->setCurrentValue(0);
    }
  }
}
