#pragma once
// The base of the brand's own BLE controller models. It owns the controller's
// protocol engine and device information, asks the device about itself when it
// is made, and relays update and key-map results to its delegate (the
// registry). Its report hooks are empty: each model class fills in those its
// device sends.
//
// Models are made through `create<Model>(device)`, which runs the set-up in
// the order the device link relies on: the engine and an empty information
// record first, then the device-information queue, then the model's own
// set-up (initSelf), and only then does the model own the device record, so
// the record never points to a half-built model.
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "SDK4iOS/VMGameController/Controllers/SuperController.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerDelegate.h"
#include "SDK4iOS/VMGameController/Controllers/VMDeviceInfoModel.h"
#include "SDK4iOS/VMGameController/Elements/VMElementDelegate.h"
#include "SDK4iOS/VMGameController/Link/BTTransferManager.h"

class VMController : public SuperController,
                     public BTTransferManagerDelegate,
                     public VMElementDelegate,
                     public std::enable_shared_from_this<VMController> {
 public:
  template <class Model = VMController>
  static std::shared_ptr<Model> create(const std::shared_ptr<VMNewBLEDevice>& device) {
    std::shared_ptr<Model> model(new Model());
    model->initWithDevice(device);
    return model;
  }

  // Model set-up: name default, connect type, elements.
  virtual void initSelf();
  // Before the registry drops the model: a firmware update on its link
  // fails now rather than never.
  virtual void willRemoveController();
  // Starts the device-information queue: SPP-only mode, key table, serial
  // number, firmware version, chip and protocol version.
  virtual void reqDeviceInfo();
  void startUpadateDeviceWithUpdata(const plat::ble::Data& image);
  virtual void setCurrentImageType(const std::string& /*image*/, std::int64_t /*checkSumA*/,
                                   std::int64_t /*checkSumB*/) {}

  // BTTransferManagerDelegate.
  void updateSuccess() override;
  void updateProcess(float progress, std::int64_t state) override;
  void updateFail(std::int32_t code) override;
  void onCJZCkeymap(const plat::ble::Data& keymap) override;
  void onCJZCkeymapSetSuccess() override;
  void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) override;
  void setKeyTable(const ReceivedBytes& frame) override;

  // VMElementDelegate: stamps the event with this connection's uuid.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;

  const std::shared_ptr<VMDeviceInfoModel>& deviceInfoModel() const { return deviceInfoModel_; }
  void setDeviceInfoModel(std::shared_ptr<VMDeviceInfoModel> info) { deviceInfoModel_ = std::move(info); }
  const std::shared_ptr<BTTransferManager>& btManager() const { return btManager_; }
  std::shared_ptr<VMControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isRecivedKeyTable() const { return isRecivedKeyTable_; }

 protected:
  explicit VMController(std::string_view className = "VMController") : SuperController(className) {}
  void initWithDevice(const std::shared_ptr<VMNewBLEDevice>& device);

  bool isRecivedKeyTable_ = false;

 private:
  std::shared_ptr<VMDeviceInfoModel> deviceInfoModel_;
  std::shared_ptr<BTTransferManager> btManager_;
  std::weak_ptr<VMControllerDelegate> delegate_;
};
