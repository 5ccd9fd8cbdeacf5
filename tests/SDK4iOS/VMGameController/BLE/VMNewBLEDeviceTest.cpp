#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "platform/ble/Radio.h"
#include "platform/foundation/Codes.h"
#include "sim/devices/SimPeripheral.h"
#include "support/WorldTest.h"

using sim::SimPeripheral;

class VMNewBLEDeviceTest : public WorldTest {
 protected:
  // The peripheral object a central makes for a system-connected device of this name.
  std::shared_ptr<plat::ble::Peripheral> peripheralNamed(const std::string& name) {
    auto device = SimPeripheral::make(name, VMBLEDeviceType::FirstGeneration, SimPeripheral::Presence::SystemConnected);
    device->switchOn();
    devices.push_back(device);
    auto central = VMNewBLEManager::sharedInstance()->manager();
    world.runUntilIdle();
    for (const auto& p : central->retrieveConnectedPeripherals({plat::ble::UUID::literal("ff00")}))
      if (p->name() == name) return p;
    return nullptr;
  }
  std::vector<std::shared_ptr<SimPeripheral>> devices;
};

TEST_F(VMNewBLEDeviceTest, TheNameChoosesTypeVersionAndTheUUIDsOfTheProtocol) {
  struct Row {
    const char* name;
    std::int64_t type;
    const char* version;
    const char* service;
    const char* send;
    const char* receive;
    const char* newGamepad;
    const char* tiIdentify;
    const char* tiBlock;
    const char* gkReceive;
  };
  const char* ti = "F000FFC1-0451-4000-B000-000000000000";
  const char* block = "F000FFC2-0451-4000-B000-000000000000";
  const Row rows[] = {
      {"Velmora VexLE", 0, "3.0", "ff00", "ff02", "ff01", "0000", "0000", "0000", "0000"},
      {"velmora w5le", 0, "3.0", "ff00", "ff02", "ff01", "0000", "0000", "0000", "0000"},
      {"VM BOOT", 1, "4.0", "ff00", "ff02", "ff01", "0000", ti, block, "0000"},
      {"VM Brio2", 1, "4.0", "ff00", "ff02", "ff01", "0000", ti, block, "0000"},  // taken by the "VM Brio" test
      {"VM Fern", 2, "4.0", "0000", "0000", "0000", "fff2", ti, block, "0000"},
      {"Lenovo GW8", 3, "3.0", "91680001-1111-6666-8888-0123456789ab", "91680002-1111-6666-8888-0123456789ab",
       "91680003-1111-6666-8888-0123456789ab", "0000", "0000", "0000", "0000"},
      {"GKVex-1", 4, "4.0", "0000", "0000", "0000", "0000", "0000", "0000", "A71EB84E-2AB5-4C00-8581-8FE418B60856"},
      {"SUBOR X6", 5, "4.0", "0000", "0000", "0000", "0000", "0000", "0000", "0000"},
      {"Velmora Z1", 0, "0", "0000", "0000", "0000", "0000", "0000", "0000", "0000"},  // no row: no protocol
  };
  for (const auto& row : rows) {
    VMNewBLEDevice device(peripheralNamed(row.name));
    const std::vector<std::string> got = {std::to_string(plat::codeOf(device.deviceType())),
                                          device.bleVersion(),
                                          device.SERVICE_UUID(),
                                          device.SEND_UUID(),
                                          device.RECEIVE_UUID(),
                                          device.NEW_RECEIVE_GAMEPAD_UUID(),
                                          device.TI_IMG_IDENTIFY_UUID(),
                                          device.TI_IMG_BLOCK_UUID(),
                                          device.GK_RECEIVE_UUID()};
    EXPECT_EQ(got, (std::vector<std::string>{std::to_string(row.type), row.version, row.service, row.send, row.receive,
                                             row.newGamepad, row.tiIdentify, row.tiBlock, row.gkReceive}))
        << row.name;
    EXPECT_EQ(device.state(), VMBLEDeviceState::Idle);
  }
}

TEST_F(VMNewBLEDeviceTest, TheTextFormNamesPeripheralRSSIAndType) {
  VMNewBLEDevice device(peripheralNamed("VM Fern"));
  device.setRSSI(-48);
  EXPECT_EQ(device.description(), "peripheral: <Peripheral: identifier = " + device.peripheral()->identifier() +
                                      ", name = VM Fern, state = disconnected>, RSSI: -48, type: 2");
  device.setRSSI(std::nullopt);
  EXPECT_NE(device.description().find("RSSI: (null)"), std::string::npos);
}
