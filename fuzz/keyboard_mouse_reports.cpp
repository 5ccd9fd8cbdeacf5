// Reports of the keyboard/mouse converter, the one-hand keyboard and the
// mouse with keypad, and the connection-interval test's replies, come from
// any device in range. The models must drop what is short or not hex without
// reading past it; the boot keyboard's usages index a table of 256, so any
// byte must be safe there; the air-mouse stick stays inside the unit circle.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/VelmoraBrio.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraLark1.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraQ1.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Log.h"

namespace {

class KeyboardMouseRangeCheck : public VMControllerDelegate {
 public:
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (const auto* stick = event->as<VMStickEvent>()) {
      if (!(std::hypot(stick->x(), stick->y()) <= 1.0001)) std::abort();
    }
  }
};

std::shared_ptr<VMController> makeKeyboardMouseModel(int which) {
  switch (which) {
    case 0:
      return VMController::create<VelmoraBrio>(nullptr);
    case 1:
      return VMController::create<VelmoraLark1>(nullptr);
    default:
      return VMController::create<VelmoraQ1>(nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  static const bool quiet = [] {
    plat::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  FuzzedDataProvider input(data, size);
  auto check = std::make_shared<KeyboardMouseRangeCheck>();
  auto model = makeKeyboardMouseModel(input.ConsumeIntegralInRange<int>(0, 2));
  model->setDelegate(check);
  while (input.remaining_bytes() > 0) {
    const int hook = input.ConsumeIntegralInRange<int>(0, 13);
    const std::string report = input.ConsumeRandomLengthString(48);
    switch (hook) {
      case 0:
        model->setK2ValueKey_X_Y(report);
        break;
      case 1:
        model->setC1Value(report);
        break;
      case 2:
        model->setBrioKeyvalue(report);
        break;
      case 3:
        model->setLark1Keyvalue(report);
        break;
      case 4:
        model->setNVex2Key(report);
        break;
      case 5:
        model->setKeyTable(report);
        break;
      case 6:
        model->setMouseKeyValue(report);
        break;
      case 7:
        model->setLeftMouseKeyValue(report);
        break;
      case 8:
        model->setLeftKeyboardValue(report);
        break;
      case 9:
        model->setMouseValueX_Y(report);
        break;
      case 10:
        model->setMouseDPI(report);
        break;
      case 11:
        model->setTarnParamsReturn(report);
        break;
      case 12:
        model->setTarnRealParams(report);
        break;
      default:
        model->setTarnTestData(report);
        break;
    }
  }
  fuzzWorld().runUntilIdle();
  return 0;
}
