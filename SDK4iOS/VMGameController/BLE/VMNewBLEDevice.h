#pragma once
// The central's record of one discovered peripheral: which protocol it speaks
// (BLE device type and version "3.0" / "4.0", or "0" for a name not
// recognised), the UUIDs of that protocol and the characteristics found on the
// device. Type, version and UUIDs come from the peripheral's name when the
// record is made; a UUID field of "0000" means the type has no such
// characteristic.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ble/Characteristic.h"
#include "platform/ble/Peripheral.h"
#include "platform/foundation/Json.h"

// The BLE device type: which protocol a device speaks. The numbers are the
// system's own ("type: %ld" of a record's description).
enum class VMBLEDeviceType : std::int64_t {
  FirstGeneration = 0,  // first-generation pads and mice: framed protocol on ff00
  TIChip = 1,           // TI-chip devices and the bootloader: framed protocol plus the TI image service
  FernWisp = 2,         // Fern, Wisp: fff0 protocol plus the TI image service
  Lenovo = 3,           // Lenovo pad: its own framed service
  GK = 4,               // GK pads: GK characteristics
  SUBOR = 5,            // SUBOR pads: nothing the central uses
};

// How far a record's connection has come.
enum class VMBLEDeviceState : std::int64_t {
  Idle = 0,        // not connected
  Connecting = 1,  // connection asked for, or connected and discovering
  Ready = 2,       // every characteristic its type needs has been found
};

class VMController;

class VMNewBLEDevice {
 public:
  using Characteristic = std::shared_ptr<plat::ble::Characteristic>;

  // initWithPeripheral: type, version and UUIDs from the peripheral's name.
  explicit VMNewBLEDevice(std::shared_ptr<plat::ble::Peripheral> peripheral);

  // "peripheral: %@, RSSI: %@, type: %ld"
  std::string description() const;

  // The controller model that owns this record; set by the model.
  std::shared_ptr<VMController> controller_belong() const { return controller_belong_.lock(); }
  void setController_belong(std::weak_ptr<VMController> model) { controller_belong_ = std::move(model); }
  const std::shared_ptr<plat::ble::Peripheral>& peripheral() const { return peripheral_; }
  void setPeripheral(std::shared_ptr<plat::ble::Peripheral> p) { peripheral_ = std::move(p); }
  // Null for records found among system-connected peripherals.
  const plat::Json& advertisementData() const { return advertisementData_; }
  void setAdvertisementData(plat::Json data) { advertisementData_ = std::move(data); }
  std::optional<int> RSSI() const { return RSSI_; }
  void setRSSI(std::optional<int> rssi) { RSSI_ = rssi; }
  VMBLEDeviceType deviceType() const { return deviceType_; }
  void setDeviceType(VMBLEDeviceType type) { deviceType_ = type; }
  const std::string& bleVersion() const { return bleVersion_; }
  void setBleVersion(std::string version) { bleVersion_ = std::move(version); }
  VMBLEDeviceState state() const { return state_; }
  void setState(VMBLEDeviceState state) { state_ = state; }

  // Framed protocol.
  const std::string& SERVICE_UUID() const { return SERVICE_UUID_; }
  void setSERVICE_UUID(std::string v) { SERVICE_UUID_ = std::move(v); }
  const std::string& RECEIVE_UUID() const { return RECEIVE_UUID_; }
  void setRECEIVE_UUID(std::string v) { RECEIVE_UUID_ = std::move(v); }
  const std::string& RECEIVE_MOUSE_UUID() const { return RECEIVE_MOUSE_UUID_; }
  void setRECEIVE_MOUSE_UUID(std::string v) { RECEIVE_MOUSE_UUID_ = std::move(v); }
  const std::string& SEND_UUID() const { return SEND_UUID_; }
  void setSEND_UUID(std::string v) { SEND_UUID_ = std::move(v); }

  // fff0 protocol.
  const std::string& NEW_SERVICE_UUID() const { return NEW_SERVICE_UUID_; }
  void setNEW_SERVICE_UUID(std::string v) { NEW_SERVICE_UUID_ = std::move(v); }
  const std::string& NEW_RECEIVE_GAMEPAD_UUID() const { return NEW_RECEIVE_GAMEPAD_UUID_; }
  void setNEW_RECEIVE_GAMEPAD_UUID(std::string v) { NEW_RECEIVE_GAMEPAD_UUID_ = std::move(v); }
  const std::string& NEW_RECEIVE_MOUSEKEYBOARD_UUID() const { return NEW_RECEIVE_MOUSEKEYBOARD_UUID_; }
  void setNEW_RECEIVE_MOUSEKEYBOARD_UUID(std::string v) { NEW_RECEIVE_MOUSEKEYBOARD_UUID_ = std::move(v); }
  const std::string& NEW_READ_DEVICEINFO_UUID() const { return NEW_READ_DEVICEINFO_UUID_; }
  void setNEW_READ_DEVICEINFO_UUID(std::string v) { NEW_READ_DEVICEINFO_UUID_ = std::move(v); }
  const std::string& NEW_READWRITE_COMMUNICATIONMODE_UUID() const { return NEW_READWRITE_COMMUNICATIONMODE_UUID_; }
  void setNEW_READWRITE_COMMUNICATIONMODE_UUID(std::string v) { NEW_READWRITE_COMMUNICATIONMODE_UUID_ = std::move(v); }
  const std::string& NEW_READWRITE_WORKMODE_UUID() const { return NEW_READWRITE_WORKMODE_UUID_; }
  void setNEW_READWRITE_WORKMODE_UUID(std::string v) { NEW_READWRITE_WORKMODE_UUID_ = std::move(v); }
  const std::string& NEW_READWRITE_CONNECTEPARAMETER_UUID() const { return NEW_READWRITE_CONNECTEPARAMETER_UUID_; }
  void setNEW_READWRITE_CONNECTEPARAMETER_UUID(std::string v) { NEW_READWRITE_CONNECTEPARAMETER_UUID_ = std::move(v); }
  const Characteristic& NEW_RECEIVE_GAMEPAD_characteristic() const { return NEW_RECEIVE_GAMEPAD_characteristic_; }
  void setNEW_RECEIVE_GAMEPAD_characteristic(Characteristic c) { NEW_RECEIVE_GAMEPAD_characteristic_ = std::move(c); }
  const Characteristic& NEW_RECEIVE_MOUSEKEYBOARD_characteristic() const {
    return NEW_RECEIVE_MOUSEKEYBOARD_characteristic_;
  }
  void setNEW_RECEIVE_MOUSEKEYBOARD_characteristic(Characteristic c) {
    NEW_RECEIVE_MOUSEKEYBOARD_characteristic_ = std::move(c);
  }
  const Characteristic& NEW_READWRITE_COMMUNICATIONMODE_characteristic() const {
    return NEW_READWRITE_COMMUNICATIONMODE_characteristic_;
  }
  void setNEW_READWRITE_COMMUNICATIONMODE_characteristic(Characteristic c) {
    NEW_READWRITE_COMMUNICATIONMODE_characteristic_ = std::move(c);
  }

  // TI image update.
  const std::string& TI_SERVICE_UUID() const { return TI_SERVICE_UUID_; }
  void setTI_SERVICE_UUID(std::string v) { TI_SERVICE_UUID_ = std::move(v); }
  const std::string& TI_IMG_IDENTIFY_UUID() const { return TI_IMG_IDENTIFY_UUID_; }
  void setTI_IMG_IDENTIFY_UUID(std::string v) { TI_IMG_IDENTIFY_UUID_ = std::move(v); }
  const std::string& TI_IMG_BLOCK_UUID() const { return TI_IMG_BLOCK_UUID_; }
  void setTI_IMG_BLOCK_UUID(std::string v) { TI_IMG_BLOCK_UUID_ = std::move(v); }
  const Characteristic& SEND_characteristic() const { return SEND_characteristic_; }
  void setSEND_characteristic(Characteristic c) { SEND_characteristic_ = std::move(c); }
  const Characteristic& RECEIVE_characteristic() const { return RECEIVE_characteristic_; }
  void setRECEIVE_characteristic(Characteristic c) { RECEIVE_characteristic_ = std::move(c); }
  const Characteristic& RECEIVE_MOUSE_characteristic() const { return RECEIVE_MOUSE_characteristic_; }
  void setRECEIVE_MOUSE_characteristic(Characteristic c) { RECEIVE_MOUSE_characteristic_ = std::move(c); }
  const Characteristic& TI_IMG_IDENTIFY_characteristic() const { return TI_IMG_IDENTIFY_characteristic_; }
  void setTI_IMG_IDENTIFY_characteristic(Characteristic c) { TI_IMG_IDENTIFY_characteristic_ = std::move(c); }
  const Characteristic& TI_IMG_BLOCK_characteristic() const { return TI_IMG_BLOCK_characteristic_; }
  void setTI_IMG_BLOCK_characteristic(Characteristic c) { TI_IMG_BLOCK_characteristic_ = std::move(c); }

  // GK protocol.
  const std::string& GK_RECEIVE_UUID() const { return GK_RECEIVE_UUID_; }
  void setGK_RECEIVE_UUID(std::string v) { GK_RECEIVE_UUID_ = std::move(v); }
  const std::string& GK_DEVICEINFO_UUID() const { return GK_DEVICEINFO_UUID_; }
  void setGK_DEVICEINFO_UUID(std::string v) { GK_DEVICEINFO_UUID_ = std::move(v); }
  const Characteristic& GK_RECEIVE_characteristic() const { return GK_RECEIVE_characteristic_; }
  void setGK_RECEIVE_characteristic(Characteristic c) { GK_RECEIVE_characteristic_ = std::move(c); }
  const Characteristic& GK_DEVICEINFO_characteristic() const { return GK_DEVICEINFO_characteristic_; }
  void setGK_DEVICEINFO_characteristic(Characteristic c) { GK_DEVICEINFO_characteristic_ = std::move(c); }

 private:
  void applyProtocolOfType();

  std::weak_ptr<VMController> controller_belong_;
  std::shared_ptr<plat::ble::Peripheral> peripheral_;
  plat::Json advertisementData_;
  std::optional<int> RSSI_;
  VMBLEDeviceType deviceType_ = VMBLEDeviceType::FirstGeneration;
  std::string bleVersion_ = "0";
  VMBLEDeviceState state_ = VMBLEDeviceState::Idle;

  std::string SERVICE_UUID_ = "0000";
  std::string RECEIVE_UUID_ = "0000";
  std::string RECEIVE_MOUSE_UUID_ = "0000";
  std::string SEND_UUID_ = "0000";
  std::string NEW_SERVICE_UUID_ = "0000";
  std::string NEW_RECEIVE_GAMEPAD_UUID_ = "0000";
  std::string NEW_RECEIVE_MOUSEKEYBOARD_UUID_ = "0000";
  std::string NEW_READ_DEVICEINFO_UUID_ = "0000";
  std::string NEW_READWRITE_COMMUNICATIONMODE_UUID_ = "0000";
  std::string NEW_READWRITE_WORKMODE_UUID_ = "0000";
  std::string NEW_READWRITE_CONNECTEPARAMETER_UUID_ = "0000";
  Characteristic NEW_RECEIVE_GAMEPAD_characteristic_;
  Characteristic NEW_RECEIVE_MOUSEKEYBOARD_characteristic_;
  Characteristic NEW_READWRITE_COMMUNICATIONMODE_characteristic_;
  std::string TI_SERVICE_UUID_ = "0000";
  std::string TI_IMG_IDENTIFY_UUID_ = "0000";
  std::string TI_IMG_BLOCK_UUID_ = "0000";
  Characteristic SEND_characteristic_;
  Characteristic RECEIVE_characteristic_;
  Characteristic RECEIVE_MOUSE_characteristic_;
  Characteristic TI_IMG_IDENTIFY_characteristic_;
  Characteristic TI_IMG_BLOCK_characteristic_;
  std::string GK_RECEIVE_UUID_ = "0000";
  std::string GK_DEVICEINFO_UUID_ = "0000";
  Characteristic GK_RECEIVE_characteristic_;
  Characteristic GK_DEVICEINFO_characteristic_;
};
