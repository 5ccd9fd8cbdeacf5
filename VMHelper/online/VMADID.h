#pragma once
// The device identifier of the cloud backup: the advertising identifier, when
// the device gives a real one.
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Object.h"

class VMADID : public plat::Object {
 public:
  VMADID() : plat::Object("VMADID") {}
  static std::shared_ptr<VMADID> sharedManager();

  // The identifier when valid: exactly 36 characters and, without its "-",
  // something other than "0" (a device that limits ad tracking answers zeros).
  // Read afresh at every call.
  std::optional<std::string> getADID() const;
  static bool isValidADID(const std::string& identifier);
};
