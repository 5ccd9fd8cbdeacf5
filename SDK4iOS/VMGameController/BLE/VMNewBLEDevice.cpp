#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"

#include <string_view>

#include "SDK4iOS/VMGameController/Utils/AsciiCase.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Format.h"

namespace {
using Type = VMBLEDeviceType;
struct NameRow {
  std::string_view text;
  Type type;
  const char* version;
};
// Lower-cased substring tests, first match wins. "VM Brio2" comes after
// "VM Brio", which it contains; both give the TI-chip type.
constexpr NameRow kNameTable[] = {
    // name text, BLE device type, BLE version
    {"Velmora W5LE", Type::FirstGeneration, "3.0"},
    {"Velmora VexLE", Type::FirstGeneration, "3.0"},
    {"VelmoranVexLE", Type::FirstGeneration, "3.0"},
    {"Velmora Q1", Type::FirstGeneration, "3.0"},
    {"Velmora Q2", Type::FirstGeneration, "3.0"},
    {"VelmoraOpalLE", Type::FirstGeneration, "3.0"},
    {"VM BOOT", Type::TIChip, "4.0"},
    {"VM Nvex2", Type::TIChip, "4.0"},
    {"VM Brio", Type::TIChip, "4.0"},
    {"VM Brio2", Type::TIChip, "4.0"},
    {"VM Dusk", Type::TIChip, "4.0"},
    {"VM Lark1", Type::TIChip, "4.0"},
    {"RQT Q1", Type::TIChip, "4.0"},
    {"RQT Q3", Type::TIChip, "4.0"},
    {"Lenovo", Type::Lenovo, "3.0"},
    {"GKVex", Type::GK, "4.0"},
    {"VM Fern", Type::FernWisp, "4.0"},
    {"VM Wisp", Type::FernWisp, "4.0"},
    {"SUBOR", Type::SUBOR, "4.0"},
};

constexpr const char* kTiService = "F000FFC0-0451-4000-B000-000000000000";
constexpr const char* kTiIdentify = "F000FFC1-0451-4000-B000-000000000000";
constexpr const char* kTiBlock = "F000FFC2-0451-4000-B000-000000000000";

}  // namespace

VMNewBLEDevice::VMNewBLEDevice(std::shared_ptr<plat::ble::Peripheral> peripheral) : peripheral_(std::move(peripheral)) {
  const std::string name = vmLowercased(peripheral_ && peripheral_->name() ? *peripheral_->name() : std::string());
  for (const NameRow& row : kNameTable) {
    if (name.find(vmLowercased(row.text)) == std::string::npos) continue;
    deviceType_ = row.type;
    bleVersion_ = row.version;
    break;
  }
  applyProtocolOfType();
}

// UUIDs follow the type the name gave, even when a later owner changes
// deviceType (records of system-connected devices take the type of the
// service that found them).
void VMNewBLEDevice::applyProtocolOfType() {
  if (bleVersion_ == "0") return;  // unrecognised names speak no known protocol
  switch (deviceType_) {
    case Type::FirstGeneration:
    case Type::TIChip:
      SERVICE_UUID_ = "ff00";
      RECEIVE_UUID_ = "ff01";
      RECEIVE_MOUSE_UUID_ = "ff04";
      SEND_UUID_ = "ff02";
      if (deviceType_ == Type::TIChip) {
        TI_SERVICE_UUID_ = kTiService;
        TI_IMG_IDENTIFY_UUID_ = kTiIdentify;
        TI_IMG_BLOCK_UUID_ = kTiBlock;
      }
      break;
    case Type::FernWisp:
      NEW_SERVICE_UUID_ = "fff0";
      NEW_RECEIVE_GAMEPAD_UUID_ = "fff2";
      NEW_RECEIVE_MOUSEKEYBOARD_UUID_ = "fff3";
      NEW_READ_DEVICEINFO_UUID_ = "fff5";
      NEW_READWRITE_COMMUNICATIONMODE_UUID_ = "fff6";
      NEW_READWRITE_WORKMODE_UUID_ = "fff7";
      NEW_READWRITE_CONNECTEPARAMETER_UUID_ = "fff9";
      TI_SERVICE_UUID_ = kTiService;
      TI_IMG_IDENTIFY_UUID_ = kTiIdentify;
      TI_IMG_BLOCK_UUID_ = kTiBlock;
      break;
    case Type::Lenovo:
      SERVICE_UUID_ = "91680001-1111-6666-8888-0123456789ab";
      RECEIVE_UUID_ = "91680003-1111-6666-8888-0123456789ab";
      SEND_UUID_ = "91680002-1111-6666-8888-0123456789ab";
      break;
    case Type::GK:
      GK_RECEIVE_UUID_ = "A71EB84E-2AB5-4C00-8581-8FE418B60856";
      GK_DEVICEINFO_UUID_ = "CEA645E4-D85E-4363-8CF6-E5D12FB0AE77";
      break;
    default:
      break;
  }
}

std::string VMNewBLEDevice::description() const {
  return plat::format("peripheral: %@, RSSI: %@, type: %ld",
                      {peripheral_ ? plat::FormatArg(peripheral_->description()) : plat::FormatArg(plat::Json()),
                       RSSI_ ? plat::FormatArg(*RSSI_) : plat::FormatArg(plat::Json()), plat::codeOf(deviceType_)});
}
