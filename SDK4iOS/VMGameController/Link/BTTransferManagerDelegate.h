#pragma once
// What a protocol engine tells its controller model, all on the main queue.
// Report hooks get the whole frame (67 05 d1 01 3e) as ReceivedBytes: its
// bytes where they lie, its hex text on demand; the command each one answers
// is noted beside it. The hooks from
// setLark1Keyvalue on belong to a few models only and default to nothing, so
// a model that never gets such frames need not answer them.
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Utils/ReceivedBytes.h"
#include "platform/ble/Gatt.h"

class VMDeviceInfoModel;

class BTTransferManagerDelegate {
 public:
  virtual ~BTTransferManagerDelegate() = default;

  virtual void updateSuccess() = 0;
  virtual void updateProcess(float progress, std::int64_t state) = 0;
  virtual void updateFail(std::int32_t code) = 0;
  // The 102 bytes of a complete key map.
  virtual void onCJZCkeymap(const plat::ble::Data& keymap) = 0;
  virtual void onCJZCkeymapSetSuccess() = 0;
  virtual void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) = 0;
  virtual void setKeyTable(const ReceivedBytes& frame) = 0;  // db
  // The reports: each model takes the ones its device sends.
  virtual void setKeyValue(const ReceivedBytes& /*frame*/) {}           // d1
  virtual void setMouseKeyValue(const ReceivedBytes& /*frame*/) {}      // d4
  virtual void setMouseValueX_Y(const ReceivedBytes& /*frame*/) {}      // d3
  virtual void setLeftMouseKeyValue(const ReceivedBytes& /*frame*/) {}  // df
  virtual void setK2ValueKey_X_Y(const ReceivedBytes& /*frame*/) {}     // d6
  virtual void setC1Value(const ReceivedBytes& /*frame*/) {}            // d7
  virtual void setTarnTestData(const ReceivedBytes& /*frame*/) {}       // ac
  virtual void setTarnParamsReturn(const ReceivedBytes& /*frame*/) {}   // ad
  virtual void setTarnRealParams(const ReceivedBytes& /*frame*/) {}     // ae
  virtual void setTouchPadPoint(const ReceivedBytes& /*frame*/) {}      // bf
  virtual void setTouchPadOffset(const ReceivedBytes& /*frame*/) {}     // bd
  virtual void setTouchPadMode(const ReceivedBytes& /*frame*/) {}       // be
  virtual void setLeftKeyboardValue(const ReceivedBytes& /*frame*/) {}  // d5
  virtual void setMouseDPI(const ReceivedBytes& /*frame*/) {}           // e8
  virtual void setNVex2Key(const ReceivedBytes& /*frame*/) {}           // 81
  virtual void setNVex2Stick(const ReceivedBytes& /*frame*/) {}         // 82

  virtual void setLark1Keyvalue(const ReceivedBytes& /*frame*/) {}  // 9a
  virtual void setBrioKeyvalue(const ReceivedBytes& /*frame*/) {}   // 9b
  // A whole "ff02" or "fff2" value, unframed.
  virtual void setGamepadValue(const ReceivedBytes& /*value*/) {}
  virtual void setThirdDeviceKeyValue(const ReceivedBytes& /*frame*/) {}       // fe
  virtual void setThirdDeviceStickValue(const ReceivedBytes& /*frame*/) {}     // fc
  virtual void setThirdDeviceAddress(const ReceivedBytes& /*frame*/) {}        // ab
  virtual void setThirdDeviceTouchpadValue(const ReceivedBytes& /*frame*/) {}  // fb
  // A whole value of the GK receive characteristic.
  virtual void setGKKey(const ReceivedBytes& /*value*/) {}
  // The raw bytes of the GK device-information characteristic.
  virtual void setGKDeviceInfo(const plat::ble::Data& /*value*/) {}
};
