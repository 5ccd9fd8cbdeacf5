#pragma once
// The model of pads whose input arrives on the HID keyboard channel (connect
// type "NGHID"). It decodes nothing itself: the key-code message applier
// (HidDevice) sets its 24 keys and two sticks, and it stamps their events with
// its uuid on the way to its delegate, the registry.
//
// The registry keeps one to receive every decoded message and one per
// connected pad of this kind, which carries only the pad's name, address and
// maker for the connected lists.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/SuperController.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerDelegate.h"
#include "SDK4iOS/VMGameController/Elements/VMButton.h"
#include "SDK4iOS/VMGameController/Elements/VMElementDelegate.h"
#include "SDK4iOS/VMGameController/Elements/VMHidDeviceStick.h"

class VelmoraHidController : public SuperController,
                             public VMElementDelegate,
                             public std::enable_shared_from_this<VelmoraHidController> {
 public:
  // The gamepad keys 0..23 (d-pad, A B X Y, shoulders, start, select and the
  // eight stick-direction keys), one element per key id.
  static constexpr std::size_t kKeyCount = 24;

  // init: name "HIDController", a fresh uuid, connect type "NGHID", elements.
  static std::shared_ptr<VelmoraHidController> create();

  std::shared_ptr<VMControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& mac_address() const { return mac_address_; }
  void setMac_address(std::string address) { mac_address_ = std::move(address); }

  // The key of a key id 0..23; null for any other id.
  std::shared_ptr<VMButton> keyWithId(std::int64_t keyId) const;
  const std::shared_ptr<VMButton>& BTN_UP() const { return keys_[0]; }
  const std::shared_ptr<VMButton>& BTN_DOWN() const { return keys_[1]; }
  const std::shared_ptr<VMButton>& BTN_LEFT() const { return keys_[2]; }
  const std::shared_ptr<VMButton>& BTN_RIGHT() const { return keys_[3]; }
  const std::shared_ptr<VMButton>& BTN_A() const { return keys_[4]; }
  const std::shared_ptr<VMButton>& BTN_B() const { return keys_[5]; }
  const std::shared_ptr<VMButton>& BTN_X() const { return keys_[6]; }
  const std::shared_ptr<VMButton>& BTN_Y() const { return keys_[7]; }
  const std::shared_ptr<VMButton>& BTN_L1() const { return keys_[8]; }
  const std::shared_ptr<VMButton>& BTN_L2() const { return keys_[9]; }
  const std::shared_ptr<VMButton>& BTN_L3() const { return keys_[10]; }
  const std::shared_ptr<VMButton>& BTN_R1() const { return keys_[11]; }
  const std::shared_ptr<VMButton>& BTN_R2() const { return keys_[12]; }
  const std::shared_ptr<VMButton>& BTN_R3() const { return keys_[13]; }
  const std::shared_ptr<VMButton>& BTN_START() const { return keys_[14]; }
  const std::shared_ptr<VMButton>& BTN_SELECT() const { return keys_[15]; }
  const std::shared_ptr<VMButton>& BTN_LEFTSTICK_UP() const { return keys_[16]; }
  const std::shared_ptr<VMButton>& BTN_LEFTSTICK_DOWN() const { return keys_[17]; }
  const std::shared_ptr<VMButton>& BTN_LEFTSTICK_LEFT() const { return keys_[18]; }
  const std::shared_ptr<VMButton>& BTN_LEFTSTICK_RIGHT() const { return keys_[19]; }
  const std::shared_ptr<VMButton>& BTN_RIGHTSTICK_UP() const { return keys_[20]; }
  const std::shared_ptr<VMButton>& BTN_RIGHTSTICK_DOWN() const { return keys_[21]; }
  const std::shared_ptr<VMButton>& BTN_RIGHTSTICK_LEFT() const { return keys_[22]; }
  const std::shared_ptr<VMButton>& BTN_RIGHTSTICK_RIGHT() const { return keys_[23]; }
  const std::shared_ptr<VMHidDeviceStick>& HIDStick_left() const { return sticks_[0]; }
  const std::shared_ptr<VMHidDeviceStick>& HIDStick_right() const { return sticks_[1]; }

  // VMElementDelegate: stamps the event with this model's uuid.
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override;

 private:
  VelmoraHidController();
  void initBtn();

  std::weak_ptr<VMControllerDelegate> delegate_;
  std::array<std::shared_ptr<VMButton>, kKeyCount> keys_;
  std::array<std::shared_ptr<VMHidDeviceStick>, 2> sticks_;
  std::string mac_address_;
};
