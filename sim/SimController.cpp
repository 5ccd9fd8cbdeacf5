#include "sim/SimController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/bluetooth/ClassicBluetooth.h"
#include "sim/devices/SimGamepad.h"
#include "sim/devices/SimKeyboardMouse.h"

namespace sim {

namespace {

// A pad that the system also connects over classic Bluetooth, under this name
// and address. The policy takes the pad's BLE advertisement only when the
// name it advertises is the one its classic name and address pair with, so
// the advertised names below carry the pairing code of kPairedAddress where
// the model's pairing adds one.
struct ClassicPresence {
  std::string name;
  std::string address;
};

constexpr const char* kPairedAddress = "11:22:33:44:55:66";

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

// A gamepad of the brand. `advertisedName` and `classic`: a pad that
// advertises under that name and is paired over classic Bluetooth; without
// them the pad is reachable as its model is by default.
SimControllerModel gamepad(std::string name, GamepadModel model, std::string what,
                           std::optional<std::string> advertisedName = std::nullopt,
                           std::optional<ClassicPresence> classic = std::nullopt) {
  SimControllerModel row;
  row.name = std::move(name);
  row.what = std::move(what);
  row.hasKey = [model](std::int64_t keyId) { return SimGamepad::reportsKey(model, keyId); };
  row.hasStick = [model](std::int64_t stickId) { return SimGamepad::drivesStick(model, stickId); };
  row.touchPad = SimGamepad::hasTouchPad(model);
  row.make = [model, advertisedName, classic](plat::World& world) -> std::unique_ptr<SimController> {
    auto make = [model, advertisedName]() {
      if (!advertisedName) return SimGamepad::make(model);
      auto description = SimGamepad::describe(model);
      description.name = *advertisedName;
      return std::make_shared<SimGamepad>(model, description, SimPeripheral::Presence::Advertising);
    };
    return std::make_unique<GamepadController>(world, make, classic);
  };
  return row;
}

SimControllerModel keyboardMouse(std::string name, KeyboardMouseModel model, std::string what,
                                 std::optional<std::string> advertisedName = std::nullopt,
                                 std::optional<ClassicPresence> classic = std::nullopt) {
  SimControllerModel row;
  row.name = std::move(name);
  row.what = std::move(what);
  row.hasKey = [model](std::int64_t keyId) { return SimKeyboardMouse::reportsKey(model, keyId); };
  row.hasStick = [](std::int64_t) { return false; };
  row.mouse = true;
  row.wheel = true;
  row.make = [model, advertisedName, classic](plat::World& world) -> std::unique_ptr<SimController> {
    auto make = [model, advertisedName]() {
      auto device = SimKeyboardMouse::make(model);
      if (!advertisedName) return device;
      auto description = SimKeyboardMouse::describe(model);
      description.name = *advertisedName;
      return std::make_shared<SimKeyboardMouse>(model, description, device->presence());
    };
    return std::make_unique<KeyboardMouseController>(world, make, classic);
  };
  return row;
}

ClassicPresence paired(std::string name) { return {std::move(name), kPairedAddress}; }

}  // namespace

const std::vector<SimControllerModel>& simControllerModels() {
  // The pairing code of kPairedAddress: each pair of its digits summed, as a
  // base-31 digit: 1+1, 2+2, 3+3, 4+4, 5+5, 6+6 -> "2468AC".
  static const std::vector<SimControllerModel> kModels = {
      gamepad("W5", GamepadModel::W5, "first-generation gamepad; advertises, paired as \"Velmora W5\"", "Velmora W5LE",
              paired("Velmora W5")),
      gamepad("Vex", GamepadModel::Vex, "first-generation gamepad; advertises, paired as \"Velmora Vex\"",
              "Velmora VexLE", paired("Velmora Vex")),
      gamepad("NVex", GamepadModel::NVex, "first-generation gamepad; advertises, paired as \"Velmora nVex\"",
              "VelmoranVexLE2468AC", paired("Velmora nVex")),
      gamepad("Opal", GamepadModel::Opal, "first-generation gamepad; advertises, paired as \"Velmora Opal\"",
              "VelmoraOpalLE2468AC", paired("Velmora Opal")),
      gamepad("NVex2", GamepadModel::NVex2, "TI-generation gamepad; connected to the system"),
      gamepad("Dusk", GamepadModel::Dusk, "TI-generation gamepad with a touch pad; connected to the system"),
      gamepad("Fern", GamepadModel::Fern, "one-hand gamepad; connected to the system"),
      gamepad("Wisp", GamepadModel::Wisp, "one-hand gamepad; connected to the system"),
      keyboardMouse("Brio", KeyboardMouseModel::Brio, "keyboard/mouse converter; connected to the system"),
      keyboardMouse("Q1", KeyboardMouseModel::Q1, "mouse with keypad; advertises, paired as \"Velmora Q1\"",
                    "Velmora Q1LE2468AC", paired("Velmora Q1")),
  };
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
