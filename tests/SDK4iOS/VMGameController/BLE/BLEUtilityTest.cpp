#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/BLEUtility.h"
#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimPeripheral.h"
#include "support/WorldTest.h"

using sim::SimPeripheral;
namespace gatt = sim::gatt;

namespace {
struct Idle : VMNewBLEManagerDelegate {
  void didBLEManagerEnable() override {}
};
}  // namespace

class BLEUtilityTest : public WorldTest {
 protected:
  void SetUp() override {
    pad = SimPeripheral::make("VM BOOT", VMBLEDeviceType::TIChip);
    pad->switchOn();
    auto central = VMNewBLEManager::sharedInstance();
    central->setDelegate(idle);
    world.runUntilIdle();
    central->startScanVelmoraDevices();
    world.advance(0.1);
    central->stopScanVelmoraDevices();
    peripheral = central->blePeripheralsList().at(0)->peripheral();
    central->connectVelmoraDevice(peripheral);
    world.advance(0.1);
  }
  std::shared_ptr<Idle> idle = std::make_shared<Idle>();
  std::shared_ptr<SimPeripheral> pad;
  std::shared_ptr<plat::ble::Peripheral> peripheral;
};

TEST_F(BLEUtilityTest, WritesReachTheCharacteristicNamedByServiceAndCharacteristicInEitherForm) {
  BLEUtility::writeCharacteristic(peripheral, gatt::kTiService, gatt::kTiImageIdentify, {0x01});
  BLEUtility::writeNoResponseCharacteristic(peripheral, "f000ffc0-0451-4000-b000-000000000000",
                                            "F000FFC2-0451-4000-B000-000000000000", {0x02});
  BLEUtility::writeNoResponseCharacteristic(peripheral, "ff00", "ff02", {0x03});
  BLEUtility::writeNoResponseCharacteristic(peripheral, "ff00", "F000FFC2-0451-4000-B000-000000000000", {0x04});
  BLEUtility::writeNoResponseCharacteristic(peripheral, "no uuid", "ff02", {0x05});
  world.advance(0.1);
  std::vector<std::string> got;
  for (const auto& w : pad->writes())
    got.push_back(w.characteristic.UUIDString().substr(0, 8) + " " + std::to_string(w.data.at(0)) +
                  (w.type == plat::ble::WriteType::WithResponse ? " with" : " without"));
  EXPECT_EQ(got, (std::vector<std::string>{"F000FFC1 1 with", "F000FFC2 2 without", "FF02 3 without"}));
}

TEST_F(BLEUtilityTest, NotifiabilityIsTheNotifyBitOfTheFirstMatch) {
  EXPECT_TRUE(BLEUtility::isCharacteristicNotifiable(peripheral, gatt::kTiService, gatt::kTiImageBlock));
  EXPECT_FALSE(BLEUtility::isCharacteristicNotifiable(peripheral, gatt::kFramedService, gatt::kFramedSend));
  EXPECT_FALSE(BLEUtility::isCharacteristicNotifiable(peripheral, gatt::kFramedService, gatt::kTiImageBlock));
  EXPECT_TRUE(BLEUtility::runningiOSSeven());
}
