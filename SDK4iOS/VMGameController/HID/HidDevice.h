#pragma once
// The applier of decoded key-code messages: it sets the keys and sticks of
// one HID-channel model (the registry's key-receiving controller, whichever
// pad sent the message) and derives the eight stick-direction keys from the
// stick values, each pressed beyond 0.7 in its direction.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"
#include "SDK4iOS/VMGameController/HID/SimulateBtnModel.h"
#include "platform/runtime/Object.h"

class HidDevice : public plat::Object {
 public:
  // A null controller leaves every message without effect.
  explicit HidDevice(std::shared_ptr<VelmoraHidController> controller);

  const std::shared_ptr<VelmoraHidController>& hidController() const { return hidController_; }

  // Applies the decoder's open button message (and empties it).
  void findTheButton();
  // Applies one complete stick message; the same result twice is applied once.
  void simulateRocker(const std::vector<std::string>& codes);
  void leftRockerSimulateByDictionary(const SimulateBtnModel::Axes& axes) { sendDeviceStickEvent(axes, 0); }
  void rightRockerSimulateByDictionary(const SimulateBtnModel::Axes& axes) { sendDeviceStickEvent(axes, 1); }
  // Axis values 0..159 to -1..0.9875 on stick `type` (0 left, 1 right).
  void sendDeviceStickEvent(const SimulateBtnModel::Axes& axes, int type);
  // The pad has gone: every pressed key is released and the sticks centred,
  // each with its one event; the next stick message is applied even when it
  // repeats the last one.
  void releaseHeldInput();

 private:
  std::shared_ptr<VelmoraHidController> hidController_;
  // Held state of each stick's direction keys: left, right, up, down.
  std::array<std::array<bool, 4>, 2> held_{};
  std::optional<SimulateBtnModel::RockerCommand> lastDic_;
};
