#pragma once
// The root of every controller model: its name, the identifier of this one
// connection (every event of the model carries it as deviceId) and how it is
// labelled to the outside.
#include <string>

#include "platform/runtime/Object.h"

class SuperController : public plat::Object {
 public:
  const std::string& controllerName() const { return controllerName_; }
  void setControllerName(std::string v) { controllerName_ = std::move(v); }
  // A fresh UUID per model object, so a controller that reconnects is a new
  // controller to the outside.
  const std::string& uuid() const { return uuid_; }
  void setUuid(std::string v) { uuid_ = std::move(v); }
  // "Velmora", "Lenovo", ...
  const std::string& brand() const { return brand_; }
  void setBrand(std::string v) { brand_ = std::move(v); }
  // Link and protocol of the model family: "VMBLE_30", "VMBLE_40", ...
  const std::string& connectType() const { return connectType_; }
  void setConnectType(std::string v) { connectType_ = std::move(v); }

  // Upper-case canonical text of a random (version 4) UUID.
  static std::string makeUUIDString();

 protected:
  explicit SuperController(std::string_view className) : plat::Object(className) {}

 private:
  std::string controllerName_;
  std::string uuid_;
  std::string brand_;
  std::string connectType_;
};
