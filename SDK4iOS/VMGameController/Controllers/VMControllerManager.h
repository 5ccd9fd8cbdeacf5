#pragma once
// The registry of connected controller models: the only place where models
// are made and dropped. A connected device record becomes the model of its
// family by its advertised name (the model factory); the lists hold the only
// strong references the SDK keeps to the models, so unlisting a model ends
// it. Every model callback is passed on to the delegate (the SDK facade).
//
// One per process; main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerDelegate.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManagerDelegate.h"
#include "platform/runtime/Object.h"

class VMControllerManager : public plat::Object,
                            public VMControllerDelegate,
                            public std::enable_shared_from_this<VMControllerManager> {
 public:
  static std::shared_ptr<VMControllerManager> sharedStore();

  std::shared_ptr<VMControllerManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMControllerManagerDelegate> delegate) { delegate_ = std::move(delegate); }
  // The brand's BLE models, in order of creation.
  const std::vector<std::shared_ptr<VMController>>& connectedVMBLEControllers() const {
    return connectedVMBLEControllers_;
  }

  // Hands a notified value to the protocol engine of the record's model; a
  // record without a model drops it.
  void setBleData(const plat::ble::Data& data, const std::string& characteristicUUID,
                  const std::shared_ptr<VMNewBLEDevice>& device);
  // The model factory: every row whose test text the advertised name
  // contains, ignoring case, makes its model, so a name with two test texts
  // makes two models.
  void createBLEController(const std::shared_ptr<VMNewBLEDevice>& device);
  void createVelmoraW5(const std::shared_ptr<VMNewBLEDevice>& device);
  void createVelmoraVex(const std::shared_ptr<VMNewBLEDevice>& device);
  void createVelmoraNVex(const std::shared_ptr<VMNewBLEDevice>& device);
  void createVelmoraNVex2(const std::shared_ptr<VMNewBLEDevice>& device);
  void createVelmoraOpal(const std::shared_ptr<VMNewBLEDevice>& device);
  void createDusk(const std::shared_ptr<VMNewBLEDevice>& device);
  void createFern(const std::shared_ptr<VMNewBLEDevice>& device);
  void createWisp(const std::shared_ptr<VMNewBLEDevice>& device);
  // Unlists the model that owns the record, after telling it so; a record
  // without a model does nothing.
  void removeVMController(const std::shared_ptr<VMNewBLEDevice>& device);
  void setCJZCkeymap(const plat::ble::Data& keymap);
  void reqCJZCkeymap();

  // VMControllerDelegate: passed on unchanged.
  void VMMouseDPIChange(const std::string& dpi, const std::shared_ptr<VMController>& controller) override;
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;
  void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& controller) override;
  void VMUpdateProgress(float progress, const std::shared_ptr<VMController>& controller, std::int64_t state) override;
  void VMUpdateSuccesse(const std::shared_ptr<VMController>& controller) override;
  void VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>& controller) override;
  void VMRecvCJZCkeymap(const plat::ble::Data& keymap) override;
  void VMOnCJZCkeymapSetSuccess() override;

 private:
  VMControllerManager() : plat::Object("VMControllerManager") {}

  // Steps shared by the creation family: brand, advertised name, delegate,
  // list, report.
  void adopt(const std::shared_ptr<VMController>& model, const std::shared_ptr<VMNewBLEDevice>& device);
  static plat::Json controllerInfo(const SuperController& model);

  std::weak_ptr<VMControllerManagerDelegate> delegate_;
  std::vector<std::shared_ptr<VMController>> connectedVMBLEControllers_;
};
