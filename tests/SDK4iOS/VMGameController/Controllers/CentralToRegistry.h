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
#include "FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"

class CentralToRegistry : public FramedDeviceFixture {
 protected:
  class Facade : public Registry, public VMControllerManagerDelegate {
   public:
    std::vector<std::string> log;
    std::vector<std::shared_ptr<VMController>> informed;

    void didConnectDevcieWithAllSteps(const std::shared_ptr<VMNewBLEDevice>& d) override {
      Registry::didConnectDevcieWithAllSteps(d);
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
    registry = facade;
    FramedDeviceFixture::SetUp();
    VMControllerManager::sharedStore()->setDelegate(facade);
  }

  std::shared_ptr<Facade> facade = std::make_shared<Facade>();
};
