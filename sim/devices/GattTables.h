#pragma once
// The GATT table a device of each BLE device type carries: the services and
// characteristics of the protocol that type speaks, with their property bits.
//
//   FirstGeneration  ff00: ff01 ff02 ff04
//   TIChip           ff00 as FirstGeneration, plus the TI image service
//   FernWisp         fff0: fff2 fff3 fff5 fff6 fff7 fff9, TI image service
//   Lenovo           9168 service: receive 0003, send 0002
//   GK               Device Information (manufacturer, firmware revision),
//                    then the GK service: keys, device information
//   SUBOR            9168 service with one report characteristic
//   bootloader       the TI image service only: a device in bootloader mode
//                    takes an image and nothing else
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "platform/ble/Gatt.h"

namespace sim {

// A number that names no type carries no services.
std::vector<plat::ble::GattService> gattForBleDeviceType(VMBLEDeviceType type);
std::vector<plat::ble::GattService> gattForBootloader();

// Service UUIDs the tables use, for tests and for devices built on them.
namespace gatt {
extern const plat::ble::UUID kFramedService;            // ff00
extern const plat::ble::UUID kFramedReceive;            // ff01
extern const plat::ble::UUID kFramedSend;               // ff02
extern const plat::ble::UUID kFramedReceiveMouse;       // ff04
extern const plat::ble::UUID kNewService;               // fff0
extern const plat::ble::UUID kNewReceiveGamepad;        // fff2
extern const plat::ble::UUID kNewReceiveMouseKeyboard;  // fff3
extern const plat::ble::UUID kNewDeviceInfo;            // fff5
extern const plat::ble::UUID kNewCommunicationMode;     // fff6
extern const plat::ble::UUID kNewWorkMode;              // fff7
extern const plat::ble::UUID kNewConnectParameter;      // fff9
extern const plat::ble::UUID kTiService;                // F000FFC0-...
extern const plat::ble::UUID kTiImageIdentify;          // F000FFC1-...
extern const plat::ble::UUID kTiImageBlock;             // F000FFC2-...
extern const plat::ble::UUID kLenovoService;            // 91680001-...
extern const plat::ble::UUID kLenovoReceive;            // 91680003-...
extern const plat::ble::UUID kLenovoSend;               // 91680002-...
extern const plat::ble::UUID kGKService;                // E38E721E-...
extern const plat::ble::UUID kGKReceive;                // A71EB84E-...
extern const plat::ble::UUID kGKDeviceInfo;             // CEA645E4-...
extern const plat::ble::UUID kDeviceInformation;        // 180a
extern const plat::ble::UUID kManufacturerName;         // 2a29
extern const plat::ble::UUID kFirmwareRevision;         // 2a26
}  // namespace gatt

}  // namespace sim
