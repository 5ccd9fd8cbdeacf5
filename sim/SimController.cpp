#include "sim/SimController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "SDK4iOS/VMGameController/Controllers/MFIController.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraFern.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraWisp.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "platform/bluetooth/ClassicBluetooth.h"
#include "platform/gc/GCController.h"
#include "platform/gc/GCGamepad.h"
#include "sim/devices/BrandModels.h"
#include "sim/devices/SimClassicPad.h"
#include "sim/devices/SimGKVex.h"
#include "sim/devices/SimGamepad.h"
#include "sim/devices/SimHidPad.h"
#include "sim/devices/SimKeyboardMouse.h"
#include "sim/devices/SimLenovoGW8.h"

namespace sim {

namespace {

// A pad that the system also connects over classic Bluetooth, under this name
// and address. The policy takes the pad's BLE advertisement only when the
// name it advertises is the one its classic name and address pair with
// (BrandModel::pairedName).
struct ClassicPresence {
  std::string name;
  std::string address;
};

// A BLE device of the brand, with its classic presence where it has one.
template <class Device>
class BleController : public SimController {
 public:
  using Make = std::function<std::shared_ptr<Device>()>;

  BleController(plat::World& world, Make make, std::optional<ClassicPresence> classic)
      : world_(world), make_(std::move(make)), classic_(std::move(classic)), device_(make_()) {}

  void switchOn() override {
    if (on_) return;
    on_ = true;
    // Paired first: the policy looks the pairing up when it sees the
    // advertisement.
    if (classic_) plat::bluetooth::ClassicBluetooth::connect(world_, classic_->name, classic_->address);
    device_->switchOn();
  }
  void switchOff() override {
    leave();
    // A fresh power-up holds nothing.
    device_ = make_();
  }
  void goAway() override { leave(); }
  bool isOn() const override { return on_; }

 protected:
  Device& device() { return *device_; }

 private:
  void leave() {
    if (!on_) return;
    on_ = false;
    device_->switchOff();
    if (classic_) plat::bluetooth::ClassicBluetooth::disconnect(world_, classic_->address);
  }

  plat::World& world_;
  Make make_;
  std::optional<ClassicPresence> classic_;
  std::shared_ptr<Device> device_;
  bool on_ = false;
};

class GamepadController : public BleController<SimGamepad> {
 public:
  using BleController::BleController;
  void key(std::int64_t keyId, bool down) override { device().key(keyId, down); }
  void stick(std::int64_t stickId, float x, float y) override { device().stick(stickId, x, y); }
  void mouse(std::int16_t, std::int16_t) override {}
  void wheel(std::int64_t) override {}
  void padPoint(float x, float y, Contact contact) override {
    device().padPoint(x, y, static_cast<SimGamepad::Contact>(contact));
  }
  void padOffset(float dx, float dy) override { device().padOffset(dx, dy); }
};
static_assert(static_cast<int>(SimGamepad::Contact::End) == static_cast<int>(SimController::Contact::End));

class KeyboardMouseController : public BleController<SimKeyboardMouse> {
 public:
  using BleController::BleController;
  void key(std::int64_t keyId, bool down) override { device().key(keyId, down); }
  void stick(std::int64_t, float, float) override {}
  void mouse(std::int16_t dx, std::int16_t dy) override { device().move(dx, dy); }
  void wheel(std::int64_t notches) override { device().wheel(notches); }
  void padPoint(float, float, Contact) override {}
  void padOffset(float, float) override {}
};

class LenovoController : public BleController<SimLenovoGW8> {
 public:
  using BleController::BleController;
  void key(std::int64_t keyId, bool down) override { device().key(keyId, down); }
  void stick(std::int64_t stickId, float x, float y) override { device().stick(stickId, x, y); }
  void mouse(std::int16_t, std::int16_t) override {}
  void wheel(std::int64_t) override {}
  void padPoint(float, float, Contact) override {}
  void padOffset(float, float) override {}
};

SimControllerModel lenovoGW8(std::string name, std::string what) {
  SimControllerModel row;
  row.name = std::move(name);
  row.what = std::move(what);
  row.hasKey = [](std::int64_t keyId) { return SimLenovoGW8::reportsKey(keyId); };
  row.hasStick = [](std::int64_t stickId) { return stickId == VMStickLeft || stickId == VMStickRight; };
  row.make = [](plat::World& world) -> std::unique_ptr<SimController> {
    return std::make_unique<LenovoController>(
        world, [] { return SimLenovoGW8::make(); }, std::nullopt);
  };
  return row;
}

// The GK: its touch surface stands where other pads have shoulder keys, and
// the library turns a contact into a key only inside one of the surface's
// four areas. A pad point is one finger on the surface (slot 0; the
// shoulder keys have slots of their own), placed so that the session's pad
// lies over the surface as the player sees it: L1 upper left, L2 lower left,
// R1 upper right, R2 lower right, the centre on the strip and the line that
// divide them. The surface counts x from its right edge and y from its
// bottom edge.
class GKController : public BleController<SimGKVex> {
 public:
  using BleController::BleController;
  static constexpr std::size_t kPointSlot = 0;
  // The session's -1..1 each way onto the surface: x 4000..0, y 3500..0.
  static std::uint16_t surfaceX(float x) { return static_cast<std::uint16_t>(std::lround((1.0f - x) * 2000.0f)); }
  static std::uint16_t surfaceY(float y) { return static_cast<std::uint16_t>(std::lround((1.0f - y) * 1750.0f)); }

  void key(std::int64_t keyId, bool down) override { device().key(keyId, down); }
  void stick(std::int64_t, float, float) override {}
  void mouse(std::int16_t, std::int16_t) override {}
  void wheel(std::int64_t) override {}
  void padPoint(float x, float y, Contact contact) override {
    if (contact == Contact::End)
      device().lift(kPointSlot);
    else
      device().contact(kPointSlot, surfaceX(x), surfaceY(y));
  }
  void padOffset(float, float) override {}
};

SimControllerModel gk(std::string name, std::string what) {
  SimControllerModel row;
  row.name = std::move(name);
  row.what = std::move(what);
  row.hasKey = [](std::int64_t keyId) { return SimGKVex::reportsKey(keyId); };
  row.hasStick = [](std::int64_t) { return false; };
  row.touchSurface = true;
  row.make = [](plat::World& world) -> std::unique_ptr<SimController> {
    return std::make_unique<GKController>(
        world, [] { return SimGKVex::make(); }, std::nullopt);
  };
  return row;
}

// Another maker's pad that the system connects over classic Bluetooth as an
// HID keyboard: the system lists it while it is on, and it types its keys as
// key-code messages, which reach the phone only while it is connected.
class HidPadController : public SimController {
 public:
  HidPadController(plat::World& world, const std::string& name) : classic_(world, name, kPairedAddress) {}

  void switchOn() override {
    if (on_) return;
    on_ = true;
    classic_.connect();
  }
  void switchOff() override { goAway(); }
  void goAway() override {
    if (!on_) return;
    on_ = false;
    classic_.disconnect();
  }
  bool isOn() const override { return on_; }

  void key(std::int64_t keyId, bool down) override {
    if (!on_) return;
    if (down)
      pad_.press(keyId);
    else
      pad_.release(keyId);
  }
  void stick(std::int64_t, float, float) override {}
  void mouse(std::int16_t, std::int16_t) override {}
  void wheel(std::int64_t) override {}
  void padPoint(float, float, Contact) override {}
  void padOffset(float, float) override {}

 private:
  SimClassicPad classic_;
  SimHidPad pad_;
  bool on_ = false;
};

SimControllerModel hidPad(std::string name, std::string what) {
  SimControllerModel row;
  row.name = name;
  row.what = std::move(what);
  row.hasKey = [](std::int64_t keyId) { return !SimHidPad::keyMessage(keyId, true, SimHidPad::CodeSet::One).empty(); };
  row.hasStick = [](std::int64_t) { return false; };
  row.make = [name](plat::World& world) -> std::unique_ptr<SimController> {
    return std::make_unique<HidPadController>(world, name);
  };
  return row;
}

// A game controller that the system itself knows (it joins the system's
// game-controller framework, which the library watches): its buttons and
// sticks are the framework's elements, set as the system would.
class SystemGameController : public SimController {
 public:
  explicit SystemGameController(std::string vendorName) : vendorName_(std::move(vendorName)), controller_(fresh()) {}

  // The framework's buttons by the key id the library gives each.
  static plat::gc::GCControllerButtonInput* buttonOf(plat::gc::GCExtendedGamepad& pad, std::int64_t keyId) {
    switch (keyId) {
      case 0:
        return &pad.dpad.up();
      case 1:
        return &pad.dpad.down();
      case 2:
        return &pad.dpad.left();
      case 3:
        return &pad.dpad.right();
      case 4:
        return &pad.buttonA;
      case 5:
        return &pad.buttonB;
      case 6:
        return &pad.buttonX;
      case 7:
        return &pad.buttonY;
      case 8:
        return &pad.leftShoulder;
      case 9:
        return &pad.leftTrigger;
      case 11:
        return &pad.rightShoulder;
      case 12:
        return &pad.rightTrigger;
      default:
        return nullptr;
    }
  }

  void switchOn() override {
    if (on_) return;
    on_ = true;
    link();
  }
  void switchOff() override {
    goAway();
    controller_ = fresh();
  }
  void goAway() override {
    if (!on_) return;
    on_ = false;
    unlink();
  }
  bool isOn() const override { return on_; }
  void bluetoothSwitched(bool on) override {
    bluetooth_ = on;
    if (on)
      link();
    else
      unlink();
  }

  void key(std::int64_t keyId, bool down) override {
    if (auto* button = buttonOf(pad(), keyId)) button->setValue(down ? 1.0f : 0.0f);
  }
  void stick(std::int64_t stickId, float x, float y) override {
    // The framework's y grows upward, the session's downward.
    (stickId == 0 ? pad().leftThumbstick : pad().rightThumbstick).setPosition(x, 0.0f - y);
  }
  void mouse(std::int16_t, std::int16_t) override {}
  void wheel(std::int64_t) override {}
  void padPoint(float, float, Contact) override {}
  void padOffset(float, float) override {}

 private:
  std::shared_ptr<plat::gc::GCController> fresh() const {
    return std::make_shared<plat::gc::GCController>(vendorName_);
  }
  plat::gc::GCExtendedGamepad& pad() { return plat::gc::GCGamepadProfiles::of(*controller_).extendedGamepad(); }
  // Connected to the system while it is on and Bluetooth is.
  void link() {
    if (linked_ || !on_ || !bluetooth_) return;
    linked_ = true;
    plat::gc::GCController::connect(controller_);
  }
  void unlink() {
    if (!linked_) return;
    linked_ = false;
    plat::gc::GCController::disconnect(controller_);
  }

  std::string vendorName_;
  std::shared_ptr<plat::gc::GCController> controller_;
  bool on_ = false;
  bool bluetooth_ = true;
  bool linked_ = false;
};

SimControllerModel systemGameController(std::string name, std::string what) {
  SimControllerModel row;
  row.name = name;
  row.what = std::move(what);
  row.hasKey = [](std::int64_t keyId) {
    plat::gc::GCExtendedGamepad any;
    return SystemGameController::buttonOf(any, keyId) != nullptr;
  };
  row.hasStick = [](std::int64_t stickId) { return stickId == 0 || stickId == 1; };
  row.derivesDirectionKeys = [](std::int64_t stickId) { return MFIController::derivesDirectionKeys(stickId); };
  row.needsGameControllerFramework = true;
  row.make = [name](plat::World&) -> std::unique_ptr<SimController> {
    return std::make_unique<SystemGameController>(name);
  };
  return row;
}

// How a device that pairs over classic Bluetooth meets the phone: it
// advertises under `advertisedName` and the system lists it under `classic`.
struct Pairing {
  std::string advertisedName;
  ClassicPresence classic;
};

// The maker of a brand BLE device of `model`: reachable as its model is by
// default, or advertising and paired.
template <class Controller, class Device, class Model>
std::function<std::unique_ptr<SimController>(plat::World&)> bleMaker(Model model, std::optional<Pairing> pairing) {
  return [model, pairing](plat::World& world) -> std::unique_ptr<SimController> {
    auto make = [model, pairing]() {
      if (!pairing) return Device::make(model);
      auto description = Device::describe(model);
      description.name = pairing->advertisedName;
      return std::make_shared<Device>(model, description, SimPeripheral::Presence::Advertising);
    };
    std::optional<ClassicPresence> classic;
    if (pairing) classic = pairing->classic;
    return std::make_unique<Controller>(world, make, classic);
  };
}

// Ready times: a pad that advertises is connected once the library's
// Bluetooth watcher has found Bluetooth on, one the system has connected at
// the next look for system-connected devices; then the key table (first
// generation), and the wait after the hand-over that a connection brings.
constexpr double kAdvertisingReady = 3150;
constexpr double kSystemConnectedReady = 3230;
constexpr double kConnectedAtLaunchReady = 200;

// The sticks whose direction keys the SDK's model of the pad derives: the
// first generation's reports carry them as bits of their own.
bool modelDerivesDirectionKeys(GamepadModel model, std::int64_t stickId) {
  switch (model) {
    case GamepadModel::W5:
    case GamepadModel::Vex:
    case GamepadModel::NVex:
    case GamepadModel::Opal:
      return false;
    case GamepadModel::NVex2:
      return VelmoraNVex2::derivesDirectionKeys(stickId);
    case GamepadModel::Dusk:
      return VelmoraDusk::derivesDirectionKeys(stickId);
    case GamepadModel::Fern:
      return VelmoraFern::derivesDirectionKeys(stickId);
    case GamepadModel::Wisp:
      return VelmoraWisp::derivesDirectionKeys(stickId);
  }
  return false;
}

SimControllerModel gamepad(GamepadModel model) {
  SimControllerModel row;
  row.hasKey = [model](std::int64_t keyId) { return SimGamepad::reportsKey(model, keyId); };
  row.hasStick = [model](std::int64_t stickId) { return SimGamepad::drivesStick(model, stickId); };
  row.derivesDirectionKeys = [model](std::int64_t stickId) { return modelDerivesDirectionKeys(model, stickId); };
  row.touchPad = SimGamepad::hasTouchPad(model);
  return row;
}

SimControllerModel keyboardMouse(KeyboardMouseModel model) {
  SimControllerModel row;
  row.hasKey = [model](std::int64_t keyId) { return SimKeyboardMouse::reportsKey(model, keyId); };
  row.hasStick = [](std::int64_t) { return false; };
  row.mouse = true;
  row.wheel = true;
  return row;
}

// The simulator's row of a brand model: what its device has, and the device
// meeting the phone as the model does.
SimControllerModel brand(const BrandModel& model) {
  std::optional<Pairing> pairing;
  if (model.classicName) pairing = Pairing{model.pairedName, {model.classicName, kPairedAddress}};
  SimControllerModel row = std::visit(
      [&](auto device) {
        SimControllerModel made;
        if constexpr (std::is_same_v<decltype(device), GamepadModel>) {
          made = gamepad(device);
          made.make = bleMaker<GamepadController, SimGamepad>(device, pairing);
        } else {
          made = keyboardMouse(device);
          made.make = bleMaker<KeyboardMouseController, SimKeyboardMouse>(device, pairing);
        }
        return made;
      },
      model.device);
  row.name = model.name;
  row.what = std::string(model.what) +
             (pairing ? "; advertises, paired as \"" + pairing->classic.name + "\"" : "; connected to the system");
  row.readyMs = model.advertises() ? kAdvertisingReady : kSystemConnectedReady;
  return row;
}

SimControllerModel ready(SimControllerModel row, double readyMs) {
  row.readyMs = readyMs;
  return row;
}

}  // namespace

std::optional<std::int64_t> SimControllerModel::stickPressing(std::int64_t keyId) const {
  if (hasKey(keyId)) return std::nullopt;
  const std::int64_t stickId = vmStickDirectionOfKey(keyId).stickId;
  if (stickId < 0 || !hasStick(stickId) || !derivesDirectionKeys || !derivesDirectionKeys(stickId)) return std::nullopt;
  return stickId;
}

const std::vector<SimControllerModel>& simControllerModels() {
  static const std::vector<SimControllerModel> kModels = [] {
    std::vector<SimControllerModel> models;
    for (const BrandModel& model : brandModels()) models.push_back(brand(model));
    models.push_back(ready(lenovoGW8("GW8", "Lenovo's gamepad; connected to the system"), kSystemConnectedReady));
    models.push_back(ready(gk("GK", "gamepad with a touch surface for its shoulder keys; connected to the system"),
                           kSystemConnectedReady));
    models.push_back(ready(hidPad("MOCUTE", "other maker's pad, keys only; a keyboard over classic Bluetooth"),
                           kConnectedAtLaunchReady));
    models.push_back(ready(systemGameController("GV156", "a game controller the system knows (--game-type 1 or 3)"),
                           kConnectedAtLaunchReady));
    return models;
  }();
  return kModels;
}

const SimControllerModel* findSimControllerModel(std::string_view name) {
  const auto& models = simControllerModels();
  const auto it = std::find_if(models.begin(), models.end(), [&](const auto& m) { return m.name == name; });
  return it == models.end() ? nullptr : &*it;
}

std::string simControllerModelNames() {
  std::string names;
  for (const auto& model : simControllerModels()) names += (names.empty() ? "" : ", ") + model.name;
  return names;
}

}  // namespace sim
