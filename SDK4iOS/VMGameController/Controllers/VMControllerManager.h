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
#include "SDK4iOS/VMGameController/Controllers/LenovoGW8.h"
#include "SDK4iOS/VMGameController/Controllers/MFIControllerManager.h"
#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerDelegate.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManagerDelegate.h"
#include "SDK4iOS/VMGameController/HID/VMHIDManagerDelegate.h"
#include "platform/runtime/Object.h"

class VelmoraHidController;

class VMControllerManager : public plat::Object,
                            public VMControllerDelegate,
                            public MFIControllerRegistry,
                            public VMHIDControllerRegistry,
                            public std::enable_shared_from_this<VMControllerManager> {
 public:
  static std::shared_ptr<VMControllerManager> sharedStore();

  std::shared_ptr<VMControllerManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMControllerManagerDelegate> delegate) { delegate_ = std::move(delegate); }
  // The brand's BLE models, in order of creation.
  const std::vector<std::shared_ptr<VMController>>& connectedVMBLEControllers() const {
    return connectedVMBLEControllers_;
  }
  // Lenovo pads (LenovoGW8), other makers' pads on the keyboard channel and
  // system game controllers.
  const std::vector<std::shared_ptr<SuperController>>& connectedLenovoBLEControllers() const {
    return connectedLenovoBLEControllers_;
  }
  const std::vector<std::shared_ptr<SuperController>>& connectedNGHidControllers() const {
    return connectedNGHidControllers_;
  }
  const std::vector<std::shared_ptr<SuperController>>& connectedMFIControllers() const {
    return connectedMFIControllers_;
  }

  // Receives every key-code message of the keyboard channel; in no list.
  const std::shared_ptr<VelmoraHidController>& keyRecvHidController() const { return keyRecvHidController_; }

  // Hands a notified value to the protocol engine of the record's model, or
  // the report values of a Lenovo record to its Lenovo model (which has no
  // engine); a record without a model drops it.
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
  void createVelmoraQ1(const std::shared_ptr<VMNewBLEDevice>& device);
  void createVelmoraOpal(const std::shared_ptr<VMNewBLEDevice>& device);
  void createDusk(const std::shared_ptr<VMNewBLEDevice>& device);
  void createLark1(const std::shared_ptr<VMNewBLEDevice>& device);
  void createFern(const std::shared_ptr<VMNewBLEDevice>& device);
  void createWisp(const std::shared_ptr<VMNewBLEDevice>& device);
  void createVMBoot(const std::shared_ptr<VMNewBLEDevice>& device);
  void createRQT_Q1(const std::shared_ptr<VMNewBLEDevice>& device);
  void createRQT_Q3(const std::shared_ptr<VMNewBLEDevice>& device);
  void createBrio(const std::shared_ptr<VMNewBLEDevice>& device);
  void createBrio2(const std::shared_ptr<VMNewBLEDevice>& device);
  void createGKVex(const std::shared_ptr<VMNewBLEDevice>& device);
  // Brand "Lenovo", listed among the Lenovo models.
  void createLenovoGW8(const std::shared_ptr<VMNewBLEDevice>& device);
  // Unlists the Lenovo model that keeps the record; none, nothing happens.
  void removeLenovoBLEController(const std::shared_ptr<VMNewBLEDevice>& device);
  // The two SUBOR rows: a keyboard-channel model under the advertised name,
  // every SUBOR pad under the one address.
  static constexpr const char* kSUBORAddress = "0000";
  static constexpr const char* kSUBORBrand = "小霸王";
  void createSUBOR(const std::shared_ptr<VMNewBLEDevice>& device);
  // Unlists the model that owns the record, after telling it so; a record
  // without a model does nothing.
  void removeVMController(const std::shared_ptr<VMNewBLEDevice>& device);
  // A keyboard-channel model for another maker's pad ({"name", "address",
  // "brand"}); the capture of such pads is switched on even when a model
  // with that address is already listed, in which case nothing else happens.
  void createNGHidController(const plat::Json& device) override;
  // Unlists the keyboard-channel model with the dictionary's "address".
  void removeNGHidController(const plat::Json& device);
  // A system game-controller model, with no duplicate check.
  void createMFIController(const std::shared_ptr<plat::gc::GCController>& controller,
                           const std::string& brand) override;
  // Unlists the model of that system controller (the brand is not looked at).
  void removeMFIController(const std::shared_ptr<plat::gc::GCController>& controller,
                           const std::string& brand) override;
  // The four keys the facade's delegate hears: "controllerName", "deviceId",
  // "brand", "connectType".
  static plat::Json controllerInfo(const SuperController& model);
  // Starts the connection-interval test on the first listed model whose name
  // says Brio (or else Lark1); without one, `failure` hears so at once.
  void collectBrioTestData(std::function<void(const std::string&)> dataBlock,
                           std::function<void(const std::string&)> failure, std::function<void()> success);
  // 0 point mode, 1 offset mode; every connected Dusk (that very class) is
  // switched, any other mode switches nothing.
  void setTouchpadMode(std::int64_t mode);
  void setCJZCkeymap(const plat::ble::Data& keymap);
  void reqCJZCkeymap();
  // The vendor block update of the record's model.
  void upDateDevice(const std::shared_ptr<VMNewBLEDevice>& device, const plat::ble::Data& data);

  // VMControllerDelegate: passed on unchanged.
  void VMMouseDPIChange(const std::string& dpi, const std::shared_ptr<VMController>& controller) override;
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;
  void onVMDeviceInfoWithController(const std::shared_ptr<VMController>& controller) override;
  void VMUpdateProgress(float progress, const std::shared_ptr<VMController>& controller, std::int64_t state) override;
  void VMUpdateSuccesse(const std::shared_ptr<VMController>& controller) override;
  void VMUpdateFail(std::int32_t code, const std::shared_ptr<VMController>& controller) override;
  void VMRecvCJZCkeymap(const plat::ble::Data& keymap) override;
  void VMOnCJZCkeymapSetSuccess() override;
  void VMTouchPadModeChange(std::int64_t mode, const std::shared_ptr<VMController>& controller) override;

 private:
  VMControllerManager() : plat::Object("VMControllerManager") {}

  // Steps shared by the creation family: brand, advertised name, delegate,
  // list, report.
  void adopt(const std::shared_ptr<VMController>& model, const std::shared_ptr<VMNewBLEDevice>& device);
  // Unlists a model of one of the lists and reports it.
  void unlist(std::vector<std::shared_ptr<SuperController>>& list,
              std::vector<std::shared_ptr<SuperController>>::iterator it);
  // The listed Lenovo model that keeps the record, or null.
  std::shared_ptr<LenovoGW8> lenovoModelOf(const std::shared_ptr<VMNewBLEDevice>& device) const;

  std::weak_ptr<VMControllerManagerDelegate> delegate_;
  std::vector<std::shared_ptr<VMController>> connectedVMBLEControllers_;
  std::vector<std::shared_ptr<SuperController>> connectedLenovoBLEControllers_;
  std::vector<std::shared_ptr<SuperController>> connectedNGHidControllers_;
  std::vector<std::shared_ptr<SuperController>> connectedMFIControllers_;
  std::shared_ptr<VelmoraHidController> keyRecvHidController_;
};
