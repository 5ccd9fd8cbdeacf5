#pragma once
// The brand's GK-family pad, which has a touch surface where other pads have
// shoulder buttons (BLE device type 4). Its protocol engine hands it the
// unframed values of the GK characteristics. The surface reports up to eight
// contacts, one slot per report; a contact inside one of four fixed areas
// holds that area's key (L1, L2, R1, R2). It has no sticks.
//
// Touch report (hex text of one value):
//   0      slot number 0..7            2, 3   x, most significant byte first
//   4, 5   y, most significant first   8      state: 2 lifted, else contact
//   (bytes 1, 6, 7 and 9 are not read)
//
// The pad has no send characteristic, so the device-information queue it
// inherits runs out by time-outs; its firmware version comes from the GK
// information characteristic instead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Events/GKTouchEvent.h"

class GKVex : public VMController {
 public:
  static constexpr std::size_t kSlots = 8;
  static constexpr std::int32_t kLifted = 2;
  static constexpr std::size_t kSlotByte = 0;
  static constexpr std::size_t kXFirst = 2;
  static constexpr std::size_t kYFirst = 4;
  static constexpr std::size_t kStateByte = 8;
  // The report's length; a shorter one is dropped whole.
  static constexpr std::size_t kReportBytes = 10;

  // One area of the surface, in pad coordinates, bounds inclusive.
  struct Area {
    std::int64_t keyId;
    std::int32_t xFrom, xTo, yFrom, yTo;
  };
  // Tested in this order; a point belongs to the first area that holds it.
  // The strip x 1500..2500 between the two sides, the line y 1750 between
  // upper and lower areas, and the edges y < 201 or > 3499 press nothing.
  static constexpr Area kAreas[] = {
      {VMKeyL1, 2501, 3999, 1751, 3499},
      {VMKeyL2, 2501, 3999, 201, 1749},
      {VMKeyR1, 1, 1499, 1751, 3499},
      {VMKeyR2, 1, 1499, 201, 1749},
  };

  void initSelf() override;
  void setGKKey(const ReceivedBytes& hex) override;
  void setGKDeviceInfo(const plat::ble::Data& value) override;
  // The four area keys from every slot in contact.
  void areaKeyCheck();
  // The information queue's record is not taken: the GK characteristic tells
  // the firmware version.
  void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) override;

  const std::vector<std::shared_ptr<GKTouchEvent>>& touchs() const { return touchs_; }
  void setTouchs(std::vector<std::shared_ptr<GKTouchEvent>> touchs) { touchs_ = std::move(touchs); }
  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }

 protected:
  friend class VMController;
  GKVex() : VMController("GKVex") {}

 private:
  std::vector<std::shared_ptr<GKTouchEvent>> touchs_;
  GamepadKeys keys_;
};
