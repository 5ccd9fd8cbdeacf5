// Key tables and key reports of the first-generation gamepads come from any
// pad in range. The models must drop what is short or not hex without reading
// past it, and every stick event must stay inside the unit circle.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/VelmoraVex.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraW5.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "fuzz/FuzzWorld.h"

namespace {

class StickRangeCheck : public VMControllerDelegate {
 public:
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (const auto* stick = event->as<VMStickEvent>()) {
      if (!(std::hypot(stick->x(), stick->y()) <= 1.0001)) std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  FuzzedDataProvider input(data, size);
  auto check = std::make_shared<StickRangeCheck>();
  std::shared_ptr<VMController> model;
  if (input.ConsumeBool())
    model = VMController::create<VelmoraVex>(nullptr);
  else
    model = VMController::create<VelmoraW5>(nullptr);
  model->setDelegate(check);
  while (input.remaining_bytes() > 0) {
    const bool table = input.ConsumeIntegralInRange<int>(0, 7) == 0;
    const std::string frame = input.ConsumeRandomLengthString(40);
    if (table)
      model->setKeyTable(frame);
    else
      model->setKeyValue(frame);
  }
  fuzzWorld().runUntilIdle();
  return 0;
}
