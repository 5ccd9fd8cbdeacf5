#pragma once
// A brand device on the framed protocol, found and connected by the library's
// central, with every value the central receives handed to the protocol
// engine of the record's owner, as the controller registry does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimFramedDevice.h"
#include "support/ControllersInRange.h"
#include "support/WorldTest.h"

class FramedDeviceFixture : public WorldTest {
 protected:
  // Stands in for the registry between the central and the models.
  class Registry : public VMNewBLEManagerDelegate {
   public:
    std::vector<std::shared_ptr<VMNewBLEDevice>> ready;
    std::vector<std::shared_ptr<VMNewBLEDevice>> found;
    void didBLEManagerEnable() override {}
    void didDiscoverDevicesUpdate(const std::shared_ptr<VMNewBLEDevice>& d) override { found.push_back(d); }
    void didConnectDevcieWithAllSteps(const std::shared_ptr<VMNewBLEDevice>& d) override { ready.push_back(d); }
    void didReceiveData(const plat::ble::Data& data, const std::string& uuid,
                        const std::shared_ptr<VMNewBLEDevice>& d) override {
      if (auto model = d->controller_belong()) model->btManager()->recvBLEData(data, uuid);
    }
  };

  void SetUp() override {
    central = VMNewBLEManager::sharedInstance();
    central->setDelegate(registry);
    world.runUntilIdle();
  }

  // Switches the device on, finds it by scanning or among the devices
  // connected to the system, and connects it; the ready record.
  std::shared_ptr<VMNewBLEDevice> connect(const std::shared_ptr<sim::SimPeripheral>& device) {
    auto record = ControllersInRange::find(world, *central, *device);
    if (!record || !central->connectVelmoraDevice(record->peripheral())) return nullptr;
    world.dispatcher().runUntil([&] { return record->state() == VMBLEDeviceState::Ready; }, plat::fromSeconds(3));
    device->clearWrites();
    return record;
  }

  // The frames written to the device's send characteristic, as hex text.
  static std::vector<std::string> sentFrames(const sim::SimFramedDevice& device) {
    std::vector<std::string> out;
    for (const auto& w : device.writes())
      if (w.characteristic == sim::gatt::kFramedSend) out.push_back(DataHandle::DHdataToStr(w.data));
    return out;
  }

  double now() { return plat::toSeconds(world.clock().now()); }

  // Every key id the device `has`, pressed and let go one by one through
  // `key`, a report's time apart; the events that should come of it.
  std::vector<std::string> pressEachKey(const std::function<bool(std::int64_t)>& has,
                                        const std::function<void(std::int64_t, bool)>& key) {
    std::vector<std::string> events;
    for (std::int64_t keyId = 0; keyId < kVMKeyIdCount; ++keyId) {
      if (!has(keyId)) continue;
      for (const bool down : {true, false}) {
        key(keyId, down);
        world.advance(0.05);
        events.push_back("key " + std::to_string(keyId) + (down ? " down" : " up"));
      }
    }
    return events;
  }

  std::shared_ptr<Registry> registry = std::make_shared<Registry>();
  std::shared_ptr<VMNewBLEManager> central;
};
