#include "sim/devices/GattTables.h"

namespace sim {

using plat::ble::GattCharacteristic;
using plat::ble::GattService;
using plat::ble::UUID;

namespace gatt {
const UUID kFramedService = UUID::literal("ff00");
const UUID kFramedReceive = UUID::literal("ff01");
const UUID kFramedSend = UUID::literal("ff02");
const UUID kFramedReceiveMouse = UUID::literal("ff04");
const UUID kNewService = UUID::literal("fff0");
const UUID kNewReceiveGamepad = UUID::literal("fff2");
const UUID kNewReceiveMouseKeyboard = UUID::literal("fff3");
const UUID kNewDeviceInfo = UUID::literal("fff5");
const UUID kNewCommunicationMode = UUID::literal("fff6");
const UUID kNewWorkMode = UUID::literal("fff7");
const UUID kNewConnectParameter = UUID::literal("fff9");
const UUID kTiService = UUID::literal("F000FFC0-0451-4000-B000-000000000000");
const UUID kTiImageIdentify = UUID::literal("F000FFC1-0451-4000-B000-000000000000");
const UUID kTiImageBlock = UUID::literal("F000FFC2-0451-4000-B000-000000000000");
const UUID kLenovoService = UUID::literal("91680001-1111-6666-8888-0123456789ab");
const UUID kLenovoReceive = UUID::literal("91680003-1111-6666-8888-0123456789ab");
const UUID kLenovoSend = UUID::literal("91680002-1111-6666-8888-0123456789ab");
const UUID kGKService = UUID::literal("E38E721E-36E0-4A99-9256-C5A8D46F3DA6");
const UUID kGKReceive = UUID::literal("A71EB84E-2AB5-4C00-8581-8FE418B60856");
const UUID kGKDeviceInfo = UUID::literal("CEA645E4-D85E-4363-8CF6-E5D12FB0AE77");
const UUID kDeviceInformation = UUID::fromShort(0x180a);
const UUID kManufacturerName = UUID::fromShort(0x2a29);
const UUID kFirmwareRevision = UUID::fromShort(0x2a26);
}  // namespace gatt

namespace {
using namespace plat::ble;
using namespace gatt;

constexpr std::uint8_t kNotify = kPropertyNotify;
constexpr std::uint8_t kRead = kPropertyRead;
constexpr std::uint8_t kReadWrite = kPropertyRead | kPropertyWrite;
// The framed protocol's send characteristic takes frames without response.
constexpr std::uint8_t kSend = kPropertyWriteWithoutResponse;
// The TI image characteristics take the header with response, blocks without,
// and answer through notifications.
constexpr std::uint8_t kImage = kPropertyWrite | kPropertyWriteWithoutResponse | kPropertyNotify;

GattService framed() {
  return {kFramedService,
          {{kFramedReceive, kNotify, "frames from the device"},
           {kFramedSend, kSend, "frames to the device"},
           {kFramedReceiveMouse, kNotify, "mouse frames from the device"}}};
}

GattService tiImage() {
  return {kTiService, {{kTiImageIdentify, kImage, "image identify"}, {kTiImageBlock, kImage, "image block"}}};
}
}  // namespace

std::vector<GattService> gattForBleDeviceType(VMBLEDeviceType type) {
  switch (type) {
    case VMBLEDeviceType::FirstGeneration:
      return {framed()};
    case VMBLEDeviceType::TIChip:
      return {framed(), tiImage()};
    case VMBLEDeviceType::FernWisp:
      return {{kNewService,
               {{kNewReceiveGamepad, kNotify, "gamepad reports"},
                {kNewReceiveMouseKeyboard, kNotify, "mouse and keyboard reports"},
                {kNewDeviceInfo, kRead, "device information"},
                {kNewCommunicationMode, kReadWrite, "communication mode"},
                {kNewWorkMode, kReadWrite, "work mode"},
                {kNewConnectParameter, kReadWrite, "connection parameters"}}},
              tiImage()};
    case VMBLEDeviceType::Lenovo:
      return {{kLenovoService, {{kLenovoReceive, kNotify, "reports"}, {kLenovoSend, kSend, "commands"}}}};
    case VMBLEDeviceType::GK:
      // The standard service comes first, as the pad lists it: the model's
      // set-up looks for the firmware revision as soon as the GK service
      // makes the device ready.
      return {{kDeviceInformation,
               {{kManufacturerName, kRead, "manufacturer"}, {kFirmwareRevision, kRead | kNotify, "firmware revision"}}},
              {kGKService, {{kGKReceive, kNotify, "keys"}, {kGKDeviceInfo, kRead, "device information"}}}};
    case VMBLEDeviceType::SUBOR:
      return {{kLenovoService, {{kLenovoReceive, kNotify, "reports"}}}};
    default:
      return {};
  }
}

std::vector<GattService> gattForBootloader() { return {tiImage()}; }

}  // namespace sim
