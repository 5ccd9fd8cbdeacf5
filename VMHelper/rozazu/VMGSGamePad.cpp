#include "VMHelper/rozazu/VMGSGamePad.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"

namespace {
void registerGamePad(plat::Process& process) {
  plat::Runtime& rt = process.runtime();
  rt.registerClass("VMGSGamePadElement");
  for (const char* element : {"VMGSGamePadButton", "VMGSGamePadAxisInput", "VMGSGamePadDirectionPad"})
    rt.registerClass(element, "VMGSGamePadElement");
  rt.registerClass("VMGSGamePad");
}
const plat::ProcessStartHook kRegisterGamePad(registerGamePad);
}  // namespace

void VMGSGamePadButton::setPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  // A copy: the game may replace its handler from inside it.
  if (const Handler handler = pressedChangedHandler_) handler(*this, value_, pressed_);
}

void VMGSGamePadAxisInput::setValue(float value) {
  if (value == value_) return;
  value_ = value;
  if (const Handler handler = valueChangedHandler_) handler(*this, value_);
}

VMGSGamePadDirectionPad::VMGSGamePadDirectionPad()
    : VMGSGamePadElement("VMGSGamePadDirectionPad"),
      up_(std::make_shared<VMGSGamePadButton>()),
      down_(std::make_shared<VMGSGamePadButton>()),
      left_(std::make_shared<VMGSGamePadButton>()),
      right_(std::make_shared<VMGSGamePadButton>()),
      xAxis_(std::make_shared<VMGSGamePadAxisInput>()),
      yAxis_(std::make_shared<VMGSGamePadAxisInput>()) {}

std::shared_ptr<VMGSGamePadDirectionPad> VMGSGamePadDirectionPad::create() {
  auto pad = std::make_shared<VMGSGamePadDirectionPad>();
  // Weakly: the axes belong to the pad.
  std::weak_ptr<VMGSGamePadDirectionPad> weak = pad;
  pad->xAxis_->setValueChangedHandler([weak](VMGSGamePadAxisInput&, float x) {
    if (auto strong = weak.lock()) strong->axisChanged(x, strong->yAxis_->value());
  });
  pad->yAxis_->setValueChangedHandler([weak](VMGSGamePadAxisInput&, float y) {
    if (auto strong = weak.lock()) strong->axisChanged(strong->xAxis_->value(), y);
  });
  return pad;
}

void VMGSGamePadDirectionPad::axisChanged(float x, float y) {
  if (const Handler handler = valueChangedHandler_) handler(*this, x, y);
}

VMGSGamePad::VMGSGamePad()
    : plat::Object("VMGSGamePad"),
      buttonA_(std::make_shared<VMGSGamePadButton>()),
      buttonB_(std::make_shared<VMGSGamePadButton>()),
      buttonX_(std::make_shared<VMGSGamePadButton>()),
      buttonY_(std::make_shared<VMGSGamePadButton>()),
      buttonL1_(std::make_shared<VMGSGamePadButton>()),
      buttonR1_(std::make_shared<VMGSGamePadButton>()),
      buttonL2_(std::make_shared<VMGSGamePadButton>()),
      buttonR2_(std::make_shared<VMGSGamePadButton>()),
      buttonL3_(std::make_shared<VMGSGamePadButton>()),
      buttonR3_(std::make_shared<VMGSGamePadButton>()),
      buttonSelect_(std::make_shared<VMGSGamePadButton>()),
      buttonStart_(std::make_shared<VMGSGamePadButton>()),
      buttonHome_(std::make_shared<VMGSGamePadButton>()),
      dpad_(VMGSGamePadDirectionPad::create()),
      leftThumbStick_(VMGSGamePadDirectionPad::create()),
      rightThumbStick_(VMGSGamePadDirectionPad::create()) {
  // Made once rather than per key press, which the GS road sends here: the
  // elements are never replaced, so the pointers stay good.
  buttons_ = {buttonA_.get(),      buttonB_.get(),      buttonX_.get(),       buttonY_.get(),  dpad_->up().get(),
              dpad_->down().get(), dpad_->left().get(), dpad_->right().get(), buttonL1_.get(), buttonL2_.get(),
              buttonL3_.get(),     buttonR1_.get(),     buttonR2_.get(),      buttonR3_.get(), buttonSelect_.get(),
              buttonStart_.get(),  buttonHome_.get()};
  for (std::size_t id = 0; id < kButtonCount; ++id) keyButtons_[id] = {static_cast<std::int8_t>(id), -1};
  // The pairs: up with L2, up with A.
  keyButtons_[17] = {4, 9};
  keyButtons_[18] = {4, 0};
}

std::shared_ptr<VMGSGamePad> VMGSGamePad::sharedGamePad() {
  return plat::Process::current().singleton<VMGSGamePad>([] {
    auto gamePad = std::make_shared<VMGSGamePad>();
    VMAction::setGSOutput(gamePad);
    return gamePad;
  });
}

void VMGSGamePad::tell(bool isConnected) {
  // A copy: the game may replace its handler from inside it.
  const ConnectionHandler handler = valueChangedHandler_;
  handler(isConnected);
}

void VMGSGamePad::connectedGamePad_add() {
  if (!valueChangedHandler_ || connected_) return;
  connected_ = true;
  tell(true);
}

void VMGSGamePad::disConnectGamePad_add() {
  if (!valueChangedHandler_ || !connected_) return;
  connected_ = false;
  tell(false);
}

void VMGSGamePad::scanAndConnectGamePad() {
  if (!valueChangedHandler_ || connected_) return;
  tell(true);
  connected_ = true;
}

void VMGSGamePad::stopScanGamePad() {
  if (!valueChangedHandler_ || !connected_) return;
  tell(false);
  connected_ = false;
}

void VMGSGamePad::updateKey(std::int64_t actionId, bool pressed) {
  if (actionId < 0 || actionId >= kKeyActionCount) return;
  const auto id = static_cast<std::size_t>(actionId);
  if (pressed) {
    ++actionHolders_[id];
  } else {
    if (actionHolders_[id] == 0) return;
    --actionHolders_[id];
  }
  for (const std::int8_t index : keyButtons_[id]) {
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    std::uint32_t& holders = buttonHolders_[at];
    holders = pressed ? holders + 1 : holders - 1;
    buttons_[at]->setPressed(holders != 0);
  }
}

void VMGSGamePad::updateStick(std::int64_t stickId, float x, float y) {
  const Pad* stick = stickId == 0 ? &leftThumbStick_ : stickId == 1 ? &rightThumbStick_ : nullptr;
  if (!stick) return;
  (*stick)->xAxis()->setValue(x);
  (*stick)->yAxis()->setValue(y);
}

void VMGSGamePad::btnEventHandlerKeyId(std::int64_t keyNumber, bool pressed) {
  switch (keyNumber) {
    case 0:
      return buttonR2_->setPressed(pressed);
    case 1:
      return buttonL2_->setPressed(pressed);
    case 2:
      return buttonR1_->setPressed(pressed);
    case 3:
      return buttonL1_->setPressed(pressed);
    case 4:
      return buttonX_->setPressed(pressed);
    case 5:
      return buttonY_->setPressed(pressed);
    case 6:
      return buttonB_->setPressed(pressed);
    case 7:
      return buttonA_->setPressed(pressed);
    case 8: {
      // A tap, whatever the key says.
      dpad_->up()->setPressed(true);
      std::weak_ptr<VMGSGamePadButton> up = dpad_->up();
      plat::mainQueue().after(kTapSeconds, [up] {
        if (auto button = up.lock()) button->setPressed(false);
      });
      return;
    }
    case 9:
      return dpad_->left()->setPressed(pressed);
    case 10:
      return dpad_->down()->setPressed(pressed);
    case 11:
      return dpad_->right()->setPressed(pressed);
    case 12:
      dpad_->up()->setPressed(pressed);
      buttonL2_->setPressed(pressed);
      return;
    case 13:
      return buttonR3_->setPressed(pressed);
    case 16:
      return buttonStart_->setPressed(pressed);
    default:
      return;
  }
}
