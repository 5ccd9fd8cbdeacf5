// Key-code messages come from any pad the system has connected as a keyboard,
// and from any keyboard at all. Whatever usages arrive, in whatever order, the
// framing and the decoder may only drive the HID-channel model's own keys and
// sticks, with stick values inside the unit circle.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "SDK4iOS/VMGameController/Controllers/VelmoraHidController.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/HID/HIDEventHandle.h"
#include "fuzz/FuzzWorld.h"

namespace {

class CheckingRegistry : public VMControllerDelegate {
 public:
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (auto stick = std::dynamic_pointer_cast<VMStickEvent>(event)) {
      if (!(std::hypot(stick->x(), stick->y()) <= 1.0001) || stick->stickType() < 0 || stick->stickType() > 1)
        std::abort();
    } else if (auto key = std::dynamic_pointer_cast<VMKeyEvent>(event)) {
      if (key->keyType() < 0 || key->keyType() >= 24) std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh process per input, so that a finding replays on its own: the
  // framing keeps its open messages between usages.
  fuzzWorld().restartProcess();
  FuzzedDataProvider input(data, size);
  auto receiver = VelmoraHidController::create();
  auto registry = std::make_shared<CheckingRegistry>();
  receiver->setDelegate(registry);
  initHIDHandle(receiver);
  while (input.remaining_bytes() > 0) {
    // Mostly single bytes, where the protocol's codes lie; now and then any usage.
    const std::uint32_t usage = input.ConsumeIntegralInRange<int>(0, 15) == 0 ? input.ConsumeIntegral<std::uint32_t>()
                                                                              : input.ConsumeIntegral<std::uint8_t>();
    hidDecodeUsage(usage);
  }
  return 0;
}
