#pragma once
// A controller model that notes every call of its protocol engine as one line
// ("setKeyValue 6705d1013e"), for comparing whole sequences.
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Link/BTTransferManagerDelegate.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

class FrameRecorder : public BTTransferManagerDelegate {
 public:
  std::vector<std::string> calls;
  std::shared_ptr<VMDeviceInfoModel> info;
  plat::ble::Data keymap;

  void note(const std::string& name, const std::string& text = "") {
    calls.push_back(text.empty() ? name : name + " " + text);
  }
  // A frame as its hex text.
  void note(const std::string& name, const ReceivedBytes& frame) { note(name, frame.hex()); }
  void updateSuccess() override { note("updateSuccess"); }
  void updateProcess(float, std::int64_t) override { note("updateProcess"); }
  void updateFail(std::int32_t) override { note("updateFail"); }
  void onCJZCkeymap(const plat::ble::Data& map) override {
    keymap = map;
    note("onCJZCkeymap");
  }
  void onCJZCkeymapSetSuccess() override { note("onCJZCkeymapSetSuccess"); }
  void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& model) override {
    info = model;
    note("setDeviceInfo");
  }
  void setKeyTable(const ReceivedBytes& f) override { note("setKeyTable", f); }
  void setKeyValue(const ReceivedBytes& f) override { note("setKeyValue", f); }
  void setMouseKeyValue(const ReceivedBytes& f) override { note("setMouseKeyValue", f); }
  void setMouseValueX_Y(const ReceivedBytes& f) override { note("setMouseValueX_Y", f); }
  void setLeftMouseKeyValue(const ReceivedBytes& f) override { note("setLeftMouseKeyValue", f); }
  void setK2ValueKey_X_Y(const ReceivedBytes& f) override { note("setK2ValueKey_X_Y", f); }
  void setC1Value(const ReceivedBytes& f) override { note("setC1Value", f); }
  void setTarnTestData(const ReceivedBytes& f) override { note("setTarnTestData", f); }
  void setTarnParamsReturn(const ReceivedBytes& f) override { note("setTarnParamsReturn", f); }
  void setTarnRealParams(const ReceivedBytes& f) override { note("setTarnRealParams", f); }
  void setTouchPadPoint(const ReceivedBytes& f) override { note("setTouchPadPoint", f); }
  void setTouchPadOffset(const ReceivedBytes& f) override { note("setTouchPadOffset", f); }
  void setTouchPadMode(const ReceivedBytes& f) override { note("setTouchPadMode", f); }
  void setLeftKeyboardValue(const ReceivedBytes& f) override { note("setLeftKeyboardValue", f); }
  void setMouseDPI(const ReceivedBytes& f) override { note("setMouseDPI", f); }
  void setNVex2Key(const ReceivedBytes& f) override { note("setNVex2Key", f); }
  void setNVex2Stick(const ReceivedBytes& f) override { note("setNVex2Stick", f); }
  void setBrioKeyvalue(const ReceivedBytes& f) override { note("setBrioKeyvalue", f); }
  void setGamepadValue(const ReceivedBytes& f) override { note("setGamepadValue", f); }
  void setThirdDeviceKeyValue(const ReceivedBytes& f) override { note("setThirdDeviceKeyValue", f); }
  void setThirdDeviceStickValue(const ReceivedBytes& f) override { note("setThirdDeviceStickValue", f); }
  void setThirdDeviceAddress(const ReceivedBytes& f) override { note("setThirdDeviceAddress", f); }
  void setThirdDeviceTouchpadValue(const ReceivedBytes& f) override { note("setThirdDeviceTouchpadValue", f); }
  void setGKKey(const ReceivedBytes& f) override { note("setGKKey", f); }
  void setGKDeviceInfo(const plat::ble::Data& v) override { note("setGKDeviceInfo", DataHandle::DHdataToStr(v)); }
};
