#include "sim/HostGameControllers.h"

#include <algorithm>
#include <string>

#include "VMHelper/emulation/VMGCController.h"
#include "VMHelper/rozazu/VMGSGamePad.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/World.h"
#include "platform/gc/GCController.h"
#include "sim/HostGame.h"

namespace sim {

namespace {

using plat::gc::GCController;
constexpr const char* kGSGamePadClass = "GSGamePad";

plat::Json base(const char* controller, const char* origin = "synth") {
  return {{"origin", origin}, {"controller", controller}};
}

}  // namespace

ControllerReading controllerReadingOf(std::int64_t gameType) {
  if (gameType == 1 || gameType == 3) return ControllerReading::GameController;
  if (gameType == 4) return ControllerReading::GSGamePad;
  return ControllerReading::Touches;
}

void HostGameControllers::Out::emit(plat::Json change) const {
  plat::Json line = {{"t", static_cast<double>(world.clock().now()) / 1e6}};
  for (auto& [key, value] : change.items()) line[key] = std::move(value);
  if (sink) sink(line);
}

HostGameControllers::HostGameControllers(plat::World& world, ControllerReading reading, Sink sink)
    : reading_(reading), out_(std::make_shared<Out>(Out{world, std::move(sink)})) {}

HostGameControllers::~HostGameControllers() = default;

void HostGameControllers::link() {
  if (reading_ == ControllerReading::GameController) GCController::loadFramework();
  if (reading_ != ControllerReading::GSGamePad) return;
  plat::Runtime& rt = plat::runtime();
  if (rt.hasClass(kGSGamePadClass)) return;
  rt.registerClass(kGSGamePadClass);
  // The SDK's own finds no gamepad in the simulated world.
  rt.addMethod(kGSGamePadClass, "sharedGamePad",
               plat::Imp::make(std::function<plat::Id(plat::Object*)>([](plat::Object*) { return plat::Id{}; })),
               plat::Side::Class);
}

void HostGameControllers::start() {
  observers_.clear();
  listened_.clear();
  gamePad_ = nullptr;
  if (reading_ == ControllerReading::GameController) {
    auto center = plat::NotificationCenter::defaultCenter();
    observers_.push_back(center->addObserver(GCController::kDidConnectNotification, nullptr,
                                             [this](const plat::Notification& n) { connection(n, true); }));
    observers_.push_back(center->addObserver(GCController::kDidDisconnectNotification, nullptr,
                                             [this](const plat::Notification& n) { connection(n, false); }));
    readList();
    // Controllers found later come with the completion too.
    std::weak_ptr<Out> alive = out_;
    GCController::startWirelessControllerDiscoveryWithCompletionHandler([this, alive] {
      if (alive.lock()) readList();
    });
  } else if (reading_ == ControllerReading::GSGamePad) {
    const plat::Id answer = plat::runtime().sendClass<plat::Id()>(kGSGamePadClass, "sharedGamePad");
    if (auto gamePad = answer.object<VMGSGamePad>()) listen(gamePad);
  }
}

std::vector<std::string> HostGameControllers::listedControllers() {
  std::vector<std::string> names;
  for (const auto& id : GCController::controllers()) {
    if (auto emulated = id.object<VMGCController>()) names.push_back(emulated->vendorName());
    if (auto real = id.object<GCController>()) names.push_back(real->vendorName());
  }
  return names;
}

void HostGameControllers::readList() {
  for (const auto& id : GCController::controllers())
    if (auto emulated = id.object<VMGCController>()) listen(emulated);
}

void HostGameControllers::connection(const plat::Notification& notification, bool connected) {
  plat::Json change;
  if (auto emulated = notification.object.object<VMGCController>()) {
    change = base("mfi");
    change["vendorName"] = emulated->vendorName();
    if (connected) listen(emulated);
  } else if (auto real = notification.object.object<GCController>()) {
    change = base("mfi", "system");
    change["vendorName"] = real->vendorName();
  } else {
    return;
  }
  change["event"] = connected ? "connected" : "disconnected";
  change["controllers"] = listedControllers();
  out_->emit(std::move(change));
}

void HostGameControllers::listen(const std::shared_ptr<VMGCController>& controller) {
  const bool known = std::ranges::any_of(listened_, [&](const auto& weak) { return weak.lock() == controller; });
  if (known) return;
  listened_.push_back(controller);
  std::weak_ptr<Out> out = out_;
  const auto& pad = controller->extendedGamepad();
  const std::vector<std::pair<const char*, std::shared_ptr<VMGCControllerButtonInput>>> buttons = {
      {"buttonA", pad->buttonA()},           {"buttonB", pad->buttonB()},
      {"buttonX", pad->buttonX()},           {"buttonY", pad->buttonY()},
      {"leftShoulder", pad->leftShoulder()}, {"rightShoulder", pad->rightShoulder()},
      {"leftTrigger", pad->leftTrigger()},   {"rightTrigger", pad->rightTrigger()}};
  for (const auto& [name, button] : buttons)
    button->setValueChangedHandler(
        [out, name = std::string(name)](VMGCControllerButtonInput&, float value, bool pressed) {
          if (auto o = out.lock()) {
            plat::Json change = base("mfi");
            change["element"] = name;
            change["value"] = singlePrecision(value);
            change["pressed"] = pressed;
            o->emit(std::move(change));
          }
        });
  const std::vector<std::pair<const char*, std::shared_ptr<VMGCControllerDirectionPad>>> pads = {
      {"dpad", pad->dpad()}, {"leftThumbstick", pad->leftThumbstick()}, {"rightThumbstick", pad->rightThumbstick()}};
  for (const auto& [name, direction] : pads)
    direction->setValueChangedHandler([out, name = std::string(name)](VMGCControllerDirectionPad&, float x, float y) {
      if (auto o = out.lock()) {
        plat::Json change = base("mfi");
        change["element"] = name;
        change["x"] = singlePrecision(x);
        change["y"] = singlePrecision(y);
        o->emit(std::move(change));
      }
    });
  controller->setControllerPausedHandler([out](VMGCController&) {
    if (auto o = out.lock()) {
      plat::Json change = base("mfi");
      change["element"] = "pause";
      o->emit(std::move(change));
    }
  });
}

void HostGameControllers::listen(const std::shared_ptr<VMGSGamePad>& gamePad) {
  gamePad_ = gamePad;
  std::weak_ptr<Out> out = out_;
  gamePad->setValueChangedHandler([out](bool connected) {
    if (auto o = out.lock()) {
      plat::Json change = base("gs");
      change["event"] = connected ? "connected" : "disconnected";
      o->emit(std::move(change));
    }
  });
  const auto& dpad = gamePad->dpad();
  const std::vector<std::pair<const char*, VMGSGamePad::Button>> buttons = {{"buttonA", gamePad->buttonA()},
                                                                            {"buttonB", gamePad->buttonB()},
                                                                            {"buttonX", gamePad->buttonX()},
                                                                            {"buttonY", gamePad->buttonY()},
                                                                            {"buttonL1", gamePad->buttonL1()},
                                                                            {"buttonR1", gamePad->buttonR1()},
                                                                            {"buttonL2", gamePad->buttonL2()},
                                                                            {"buttonR2", gamePad->buttonR2()},
                                                                            {"buttonL3", gamePad->buttonL3()},
                                                                            {"buttonR3", gamePad->buttonR3()},
                                                                            {"buttonSelect", gamePad->buttonSelect()},
                                                                            {"buttonStart", gamePad->buttonStart()},
                                                                            {"buttonHome", gamePad->buttonHome()},
                                                                            {"dpad.up", dpad->up()},
                                                                            {"dpad.down", dpad->down()},
                                                                            {"dpad.left", dpad->left()},
                                                                            {"dpad.right", dpad->right()}};
  for (const auto& [name, button] : buttons)
    button->setPressedChangedHandler([out, name = std::string(name)](VMGSGamePadButton&, float value, bool pressed) {
      if (auto o = out.lock()) {
        plat::Json change = base("gs");
        change["element"] = name;
        change["value"] = singlePrecision(value);
        change["pressed"] = pressed;
        o->emit(std::move(change));
      }
    });
  for (const auto& [name, stick] : {std::pair{"leftThumbStick", gamePad->leftThumbStick()},
                                    std::pair{"rightThumbStick", gamePad->rightThumbStick()}})
    stick->setValueChangedHandler([out, name = std::string(name)](VMGSGamePadDirectionPad&, float x, float y) {
      if (auto o = out.lock()) {
        plat::Json change = base("gs");
        change["element"] = name;
        change["x"] = singlePrecision(x);
        change["y"] = singlePrecision(y);
        o->emit(std::move(change));
      }
    });
}

}  // namespace sim
