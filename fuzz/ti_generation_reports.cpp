// Key, stick, touch-pad and raw pad reports of the TI-generation gamepads come
// from any pad in range. The models must drop what is short or not hex without
// reading past it; every stick event must stay inside the unit circle and
// every touch-pad point inside the pad's -1..1 square.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraFern.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraWisp.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Log.h"

namespace {

class TiRangeCheck : public VMControllerDelegate {
 public:
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (const auto* stick = event->as<VMStickEvent>()) {
      if (!(std::hypot(stick->x(), stick->y()) <= 1.0001)) std::abort();
    }
    if (const auto* point = event->as<VMTouchpadPointEvent>()) {
      if (!(std::fabs(point->x()) <= 1.0f && std::fabs(point->y()) <= 1.0f)) std::abort();
    }
  }
};

std::shared_ptr<VMController> makeModel(int which) {
  switch (which) {
    case 0:
      return VMController::create<VelmoraNVex2>(nullptr);
    case 1:
      return VMController::create<VelmoraDusk>(nullptr);
    case 2:
      return VMController::create<VelmoraFern>(nullptr);
    default:
      return VMController::create<VelmoraWisp>(nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  // The Fern logs every framed key report; the log is not under test.
  static const bool quiet = [] {
    plat::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  FuzzedDataProvider input(data, size);
  auto check = std::make_shared<TiRangeCheck>();
  auto model = makeModel(input.ConsumeIntegralInRange<int>(0, 3));
  model->setDelegate(check);
  while (input.remaining_bytes() > 0) {
    const int hook = input.ConsumeIntegralInRange<int>(0, 5);
    const std::string report = input.ConsumeRandomLengthString(40);
    switch (hook) {
      case 0:
        model->setNVex2Key(report);
        break;
      case 1:
        model->setNVex2Stick(report);
        break;
      case 2:
        model->setTouchPadPoint(report);
        break;
      case 3:
        model->setTouchPadOffset(report);
        break;
      case 4:
        model->setTouchPadMode(report);
        break;
      default:
        model->setGamepadValue(report);
        break;
    }
  }
  fuzzWorld().runUntilIdle();
  return 0;
}
