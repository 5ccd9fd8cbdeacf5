#pragma once
// The advertising identifier of the device: a UUID text the system gives every
// app on the device alike, so it survives a reinstall of the game. It belongs
// to the device, so it hangs on the world and survives a restart of the app
// process. A device whose player limits ad tracking answers all zeros.
#include <memory>
#include <string>

namespace plat {

class AdvertisingIdentifierManager {
 public:
  static constexpr const char* kZeros = "00000000-0000-0000-0000-000000000000";

  // The manager of the current world's device.
  static std::shared_ptr<AdvertisingIdentifierManager> sharedManager();

  // The identifier as the system answers it: the device's own, or all zeros
  // while tracking is limited.
  std::string advertisingIdentifier() const;
  bool isAdvertisingTrackingEnabled() const { return trackingEnabled_; }

  // For the simulated device.
  void setAdvertisingIdentifier(std::string uuid) { identifier_ = std::move(uuid); }
  void setAdvertisingTrackingEnabled(bool enabled) { trackingEnabled_ = enabled; }

 private:
  std::string identifier_ = "5C2F8D1E-7A4B-4E3C-9B61-2D7E0A9F4C18";
  bool trackingEnabled_ = true;
};

}  // namespace plat
