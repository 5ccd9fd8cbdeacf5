#pragma once
// The real central and the real registry, wired as the SDK facade wires
// them: a completed connection makes the model from the advertised name (so
// values read right after it reach the model), every notified value goes to
// the registry, and a lost link removes the record's brand or Lenovo model.
// The registry's reports and events are logged as short texts.
#include <memory>
#include <string>
#include <vector>

#include "ControllerEventLog.h"
#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "sim/devices/SimPeripheral.h"
#include "support/WorldTest.h"

class CentralToRegistry : public WorldTest {
 protected:
  class Facade : public VMNewBLEManagerDelegate, public VMControllerManagerDelegate {
   public:
    std::vector<std::string> log;
    std::vector<std::shared_ptr<VMNewBLEDevice>> found;
    std::vector<std::shared_ptr<VMController>> informed;

    void didBLEManagerEnable() override {}
    void didDiscoverDevicesUpdate(const std::shared_ptr<VMNewBLEDevice>& d) override { found.push_back(d); }
    void didConnectDevcieWithAllSteps(const std::shared_ptr<VMNewBLEDevice>& d) override {
      VMControllerManager::sharedStore()->createBLEController(d);
    }
    void didReceiveData(const plat::ble::Data& data, const std::string& uuid,
                        const std::shared_ptr<VMNewBLEDevice>& d) override {
      VMControllerManager::sharedStore()->setBleData(data, uuid, d);
    }
    void didDisconnectDevice(const std::shared_ptr<VMNewBLEDevice>& d,
                             const std::optional<plat::ble::Error>&) override {
      VMControllerManager::sharedStore()->removeVMController(d);
      VMControllerManager::sharedStore()->removeLenovoBLEController(d);
    }

    void VMControllerDidCreated(const plat::Json& info) override {
      log.push_back("created " + info["controllerName"].get<std::string>() + " " + info["brand"].get<std::string>() +
                    " " + info["connectType"].get<std::string>());
    }
    void VMControllerDidRemoved(const plat::Json& info) override {
      log.push_back("removed " + info["controllerName"].get<std::string>());
    }
    void onVMEvent(const std::shared_ptr<VMEvent>& event) override { log.push_back(controllerEventText(*event)); }
    void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& controller) override {
      informed.push_back(controller);
    }
  };

  void SetUp() override {
    central = VMNewBLEManager::sharedInstance();
    central->setDelegate(facade);
    VMControllerManager::sharedStore()->setDelegate(facade);
    world.runUntilIdle();
  }

  // Switches the device on, finds it by scanning or among the devices
  // connected to the system, and connects it; the ready record.
  std::shared_ptr<VMNewBLEDevice> connect(const std::shared_ptr<sim::SimPeripheral>& device) {
    device->switchOn();
    central->startScanVelmoraDevices();
    std::shared_ptr<VMNewBLEDevice> record;
    world.dispatcher().runUntil(
        [&] {
          for (const auto& d : facade->found)
            if (d->peripheral()->name() == device->name()) record = d;
          return record != nullptr;
        },
        plat::fromSeconds(3));
    central->stopScanVelmoraDevices();
    if (!record || !central->connectVelmoraDevice(record->peripheral())) return nullptr;
    world.dispatcher().runUntil([&] { return record->state() == VMBLEDeviceState::Ready; }, plat::fromSeconds(3));
    return record->state() == VMBLEDeviceState::Ready ? record : nullptr;
  }

  std::shared_ptr<Facade> facade = std::make_shared<Facade>();
  std::shared_ptr<VMNewBLEManager> central;
};
