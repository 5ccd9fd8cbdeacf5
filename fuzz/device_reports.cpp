// Device reports arrive from any device in range. The frame texts go through
// DataHandle and the decoded values into the input elements; neither may read
// past its input, and what reaches the library must stay in its ranges: stick
// values inside the unit circle, touch pad points finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Elements/LenovoGW8Stick.h"
#include "SDK4iOS/VMGameController/Elements/VMButton.h"
#include "SDK4iOS/VMGameController/Elements/VMStick.h"
#include "SDK4iOS/VMGameController/Elements/VMTouchpad.h"
#include "SDK4iOS/VMGameController/Elements/VMW5Stick.h"
#include "SDK4iOS/VMGameController/Elements/VMWheel.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "fuzz/FuzzWorld.h"

namespace {

class CheckingModel : public VMElementDelegate {
 public:
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (auto stick = std::dynamic_pointer_cast<VMStickEvent>(event)) {
      const double r = std::hypot(stick->x(), stick->y());
      if (!(r <= 1.0001)) std::abort();
    }
    if (auto point = std::dynamic_pointer_cast<VMTouchpadPointEvent>(event)) {
      if (!std::isfinite(point->x()) || !std::isfinite(point->y())) std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  FuzzedDataProvider input(data, size);

  const std::string text = input.ConsumeRandomLengthString(256);
  const auto bytes = DataHandle::DHhexToBytes(text);
  (void)DataHandle::DHdataToStr(bytes);
  (void)DataHandle::hexadecimalStringFromData(bytes);
  const std::string bits = DataHandle::DHhexToBin(text);
  (void)DataHandle::DHBinToHex(bits);
  (void)DataHandle::DHBinToDec(bits);
  (void)DataHandle::DHReverseBin(text);
  (void)DataHandle::DHhexToDec(text);
  (void)DataHandle::DHhexToDec_oneBit(text);
  (void)DataHandle::reversedString(text);
  (void)DataHandle::DHDecToHex(input.ConsumeIntegral<std::uint64_t>());

  auto model = std::make_shared<CheckingModel>();
  auto button = std::make_shared<VMButton>();
  std::shared_ptr<VMStick> sticks[] = {std::make_shared<VMStick>(), std::make_shared<LenovoGW8Stick>(),
                                       std::make_shared<VMW5Stick>()};
  auto pad = std::make_shared<VMTouchpad>();
  auto wheel = std::make_shared<VMWheel>();
  button->setDelegate(model);
  pad->setDelegate(model);
  wheel->setDelegate(model);
  for (auto& stick : sticks) {
    stick->setDelegate(model);
    stick->setType(input.ConsumeIntegralInRange<std::int64_t>(-1, 3));
  }
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
        button->setCurrentValue(input.ConsumeIntegral<std::int64_t>());
        break;
      case 1: {
        auto& stick = sticks[input.ConsumeIntegralInRange<int>(0, 2)];
        stick->setValue1(input.ConsumeFloatingPoint<float>(), input.ConsumeFloatingPoint<float>());
        break;
      }
      case 2:
        pad->setPointX(input.ConsumeFloatingPoint<float>(), input.ConsumeFloatingPoint<float>(),
                       input.ConsumeFloatingPoint<float>());
        pad->setOffsetX(input.ConsumeFloatingPoint<float>(), input.ConsumeFloatingPoint<float>(),
                        input.ConsumeIntegral<std::int32_t>());
        break;
      default:
        // A report carries one signed byte of notches.
        wheel->wheelChange(input.ConsumeIntegral<std::int8_t>());
        break;
    }
  }
  fuzzWorld().runUntilIdle();
  return 0;
}
