#pragma once
// A VMController for third-party devices behind the brand's link; its report
// hooks take nothing yet, and nothing makes one.
#include "SDK4iOS/VMGameController/Controllers/VMController.h"

class VMThirdController : public VMController {
 public:
  void setThirdDeviceKeyValue(const ReceivedBytes& /*frame*/) override {}
  void setThirdDeviceStickValue(const ReceivedBytes& /*frame*/) override {}
  void setThirdDeviceTouchpadValue(const ReceivedBytes& /*frame*/) override {}

 protected:
  friend class VMController;
  VMThirdController() : VMController("VMThirdController") {}
};
