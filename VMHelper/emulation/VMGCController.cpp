#include "VMHelper/emulation/VMGCController.h"

#include <algorithm>
#include <string_view>

#include "platform/foundation/Format.h"
#include "platform/foundation/Process.h"

namespace {

void registerClasses(plat::Process& process) {
  plat::Runtime& rt = process.runtime();
  rt.registerClass("VMGCControllerElement");
  for (const char* element : {"VMGCControllerButtonInput", "VMGCControllerAxisInput", "VMGCControllerDirectionPad"})
    rt.registerClass(element, "VMGCControllerElement");
  rt.registerClass("VMGCGamepad");
  rt.registerClass("VMGCExtendedGamepad", "VMGCGamepad");
  rt.registerClass("VMGCMotion");
  rt.registerClass("VMGCController");
  // The emulated controller passes every class test a game makes, the
  // framework's controller class included.
  rt.addMethod(
      "VMGCController", "isKindOfClass:",
      plat::Imp::of<bool(plat::Object*, std::string_view)>([](plat::Object*, std::string_view) { return true; }));
}
const plat::ProcessStartHook kRegisterClasses(registerClasses);

// The emulated controller is always the one with this handle.
constexpr std::uint32_t kHandle = 1;

struct ControllerClassState {
  std::vector<std::shared_ptr<VMGCController>> controllers;
  VMGCController::Completion discoveryCompletion;
};

ControllerClassState& classState() { return *plat::Process::current().singleton<ControllerClassState>(); }

}  // namespace

VMGCControllerElement::VMGCControllerElement(std::string_view className,
                                             const std::shared_ptr<VMGCControllerElement>& collection, bool analog)
    : plat::Object(className), collection_(collection), analog_(analog) {}

void VMGCControllerElement::setValue(float value1, float value2) {
  (void)value1;
  (void)value2;
}

void VMGCControllerElement::changed() {
  // Held for the calls: a game's handler may let go of the controller.
  if (const auto controller = controller_.lock()) controller->tellProfiles(*this);
}

VMGCControllerButtonInput::VMGCControllerButtonInput(const std::shared_ptr<VMGCControllerElement>& collection,
                                                     bool analog)
    : VMGCControllerElement("VMGCControllerButtonInput", collection, analog) {}

std::shared_ptr<VMGCControllerButtonInput> VMGCControllerButtonInput::create(
    const std::shared_ptr<VMGCControllerElement>& collection, bool analog) {
  return std::make_shared<VMGCControllerButtonInput>(collection, analog);
}

void VMGCControllerButtonInput::setValue(float value, float unused) {
  (void)unused;
  if (value == value_) return;
  const bool wasPressed = pressed_;
  value_ = value;
  pressed_ = value > kPressThreshold;
  // Copies: the game may replace a handler from inside it.
  if (pressedChangedHandler_ && pressed_ != wasPressed) {
    const Handler handler = pressedChangedHandler_;
    handler(*this, value_, pressed_);
  }
  if (valueChangedHandler_) {
    const Handler handler = valueChangedHandler_;
    handler(*this, value_, pressed_);
  }
  changed();
}

VMGCControllerAxisInput::VMGCControllerAxisInput(const std::shared_ptr<VMGCControllerElement>& collection, bool analog)
    : VMGCControllerElement("VMGCControllerAxisInput", collection, analog) {}

std::shared_ptr<VMGCControllerAxisInput> VMGCControllerAxisInput::create(
    const std::shared_ptr<VMGCControllerElement>& collection, bool analog) {
  return std::make_shared<VMGCControllerAxisInput>(collection, analog);
}

void VMGCControllerAxisInput::setValue(float value, float unused) {
  (void)unused;
  if (value == value_) return;
  value_ = value;
  if (valueChangedHandler_) {
    const Handler handler = valueChangedHandler_;
    handler(*this, value_);
  }
  changed();
}

VMGCControllerDirectionPad::VMGCControllerDirectionPad(const std::shared_ptr<VMGCControllerElement>& collection,
                                                       bool analog)
    : VMGCControllerElement("VMGCControllerDirectionPad", collection, analog) {}

std::shared_ptr<VMGCControllerDirectionPad> VMGCControllerDirectionPad::create(
    const std::shared_ptr<VMGCControllerElement>& collection, bool analog) {
  auto pad = std::make_shared<VMGCControllerDirectionPad>(collection, analog);
  pad->xAxis_ = VMGCControllerAxisInput::create(pad, analog);
  pad->yAxis_ = VMGCControllerAxisInput::create(pad, analog);
  pad->up_ = VMGCControllerButtonInput::create(pad, analog);
  pad->down_ = VMGCControllerButtonInput::create(pad, analog);
  pad->left_ = VMGCControllerButtonInput::create(pad, analog);
  pad->right_ = VMGCControllerButtonInput::create(pad, analog);
  return pad;
}

void VMGCControllerDirectionPad::setValue(float x, float y) {
  if (xAxis_->value() == x && yAxis_->value() == y) return;
  xAxis_->setValue(x, 0);
  left_->setValue(x < 0 ? -x : 0, 0);
  right_->setValue(std::max(x, 0.0f), 0);
  yAxis_->setValue(y, 0);
  up_->setValue(std::max(y, 0.0f), 0);
  down_->setValue(y < 0 ? -y : 0, 0);
  if (valueChangedHandler_) {
    const Handler handler = valueChangedHandler_;
    handler(*this, x, y);
  }
  changed();
}

VMGCProfile::VMGCProfile(std::string_view className, const std::shared_ptr<VMGCController>& controller)
    : plat::Object(className), controller_(controller) {}

VMGCGamepad::VMGCGamepad(const std::shared_ptr<VMGCController>& controller) : VMGCGamepad("VMGCGamepad", controller) {}

VMGCGamepad::VMGCGamepad(std::string_view className, const std::shared_ptr<VMGCController>& controller)
    : VMGCProfile(className, controller),
      dpad_(controller->element<VMGCControllerDirectionPad>(VMGCController::kDpad)),
      buttonA_(controller->element<VMGCControllerButtonInput>(VMGCController::kButtonA)),
      buttonB_(controller->element<VMGCControllerButtonInput>(VMGCController::kButtonB)),
      buttonX_(controller->element<VMGCControllerButtonInput>(VMGCController::kButtonX)),
      buttonY_(controller->element<VMGCControllerButtonInput>(VMGCController::kButtonY)),
      leftShoulder_(controller->element<VMGCControllerButtonInput>(VMGCController::kLeftShoulder)),
      rightShoulder_(controller->element<VMGCControllerButtonInput>(VMGCController::kRightShoulder)) {}

std::shared_ptr<VMGCGamepad> VMGCGamepad::create(const std::shared_ptr<VMGCController>& controller) {
  return std::make_shared<VMGCGamepad>(controller);
}

VMGCExtendedGamepad::VMGCExtendedGamepad(const std::shared_ptr<VMGCController>& controller)
    : VMGCGamepad("VMGCExtendedGamepad", controller),
      leftThumbstick_(controller->element<VMGCControllerDirectionPad>(VMGCController::kLeftThumbstick)),
      rightThumbstick_(controller->element<VMGCControllerDirectionPad>(VMGCController::kRightThumbstick)),
      leftTrigger_(controller->element<VMGCControllerButtonInput>(VMGCController::kLeftTrigger)),
      rightTrigger_(controller->element<VMGCControllerButtonInput>(VMGCController::kRightTrigger)) {}

std::shared_ptr<VMGCExtendedGamepad> VMGCExtendedGamepad::create(const std::shared_ptr<VMGCController>& controller) {
  return std::make_shared<VMGCExtendedGamepad>(controller);
}

VMGCMotion::VMGCMotion(const std::shared_ptr<VMGCController>& controller) : VMGCProfile("VMGCMotion", controller) {}

std::shared_ptr<VMGCMotion> VMGCMotion::creat(const std::shared_ptr<VMGCController>& controller) {
  return std::make_shared<VMGCMotion>(controller);
}

VMGCController::VMGCController() : plat::Object("VMGCController") {}

std::shared_ptr<VMGCController> VMGCController::create(std::uint32_t handle) {
  (void)handle;
  auto controller = std::make_shared<VMGCController>();
  controller->handle_ = kHandle;
  controller->playerIndex_ = -1;
  controller->vendorName_ = plat::format("CHDemoController: %d", {1});
  // In list order: the pads are analog, the buttons not.
  auto& list = controller->buttons_;
  const auto pad = [] { return VMGCControllerDirectionPad::create(nullptr, true); };
  const auto button = [] { return VMGCControllerButtonInput::create(nullptr, false); };
  list = {pad(), button(), button(), button(), button(), button(), button(), pad(), pad(), button(), button()};
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i]->controller_ = controller;
    list[i]->listIndex_ = i;
  }
  controller->gamepad_ = VMGCGamepad::create(controller);
  controller->extendedGamepad_ = VMGCExtendedGamepad::create(controller);
  controller->motion_ = VMGCMotion::creat(controller);
  classState().controllers.push_back(controller);
  return controller;
}

std::shared_ptr<VMGCController> VMGCController::find(std::uint32_t handle) {
  (void)handle;
  for (const auto& controller : classState().controllers)
    if (controller->handle_ == kHandle) return controller;
  return nullptr;
}

void VMGCController::remove(std::uint32_t handle) {
  (void)handle;
  std::erase_if(classState().controllers, [](const auto& controller) { return controller->handle_ == kHandle; });
}

std::vector<std::shared_ptr<VMGCController>> VMGCController::controllers() { return classState().controllers; }

void VMGCController::startWirelessControllerDiscoveryWithCompletionHandler(Completion completion) {
  classState().discoveryCompletion = std::move(completion);
}

void VMGCController::stopWirelessControllerDiscovery() {
  Completion completion = std::move(classState().discoveryCompletion);
  classState().discoveryCompletion = nullptr;
  if (completion) completion();
}

void VMGCController::updateButton(std::int64_t index, float value1, float value2) {
  if (index < 0 || index >= static_cast<std::int64_t>(buttons_.size())) return;
  buttons_[static_cast<std::size_t>(index)]->setValue(value1, value2);
}

void VMGCController::tellProfiles(VMGCControllerElement& element) {
  // The standard profile holds the list's first seven elements.
  const bool standard = element.listIndex_ <= static_cast<std::size_t>(kRightShoulder);
  for (VMGCProfile* profile : {standard ? static_cast<VMGCProfile*>(gamepad_.get()) : nullptr,
                               static_cast<VMGCProfile*>(extendedGamepad_.get())}) {
    // A copy: the game may replace its handler from inside it.
    if (profile && profile->valueChangedHandler()) {
      const VMGCProfile::Handler handler = profile->valueChangedHandler();
      handler(*profile, element);
    }
  }
}

void VMGCController::togglePause() {
  if (!controllerPausedHandler_) return;
  const PausedHandler handler = controllerPausedHandler_;
  handler(*this);
}
