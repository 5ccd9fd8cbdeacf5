// Reports of the Lenovo GW8 pad (raw bytes, and the hex texts its hooks
// take) and of the GK touch-surface pad (the hex text of a value, and its
// information bytes) come from any device in range. The models must drop
// what is short or not hex without reading past it, never index a touch slot
// past the eighth, and keep their sticks inside the unit circle.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/GKVex.h"
#include "SDK4iOS/VMGameController/Controllers/LenovoGW8.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Log.h"

namespace {

class ReportRangeCheck : public VMControllerDelegate {
 public:
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (const auto* stick = event->as<VMStickEvent>()) {
      if (!(std::hypot(stick->x(), stick->y()) <= 1.0001)) std::abort();
    } else if (const auto* key = event->as<VMKeyEvent>()) {
      if (key->keyType() < 0 || key->keyType() >= kVMKeyIdCount) std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzWorld();
  static const bool quiet = [] {
    plat::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  FuzzedDataProvider input(data, size);
  auto check = std::make_shared<ReportRangeCheck>();
  auto gw8 = LenovoGW8::create(nullptr);
  gw8->setDelegate(check);
  auto gk = VMController::create<GKVex>(nullptr);
  gk->setDelegate(check);
  while (input.remaining_bytes() > 0) {
    const int hook = input.ConsumeIntegralInRange<int>(0, 6);
    const std::string text = input.ConsumeRandomLengthString(32);
    switch (hook) {
      case 0:
        gw8->recvBLEData(plat::ble::Data(text.begin(), text.end()), "");
        break;
      case 1:
        gw8->setNormalKeyValue(text);
        break;
      case 2:
        gw8->setTriggerKeyValue(text);
        break;
      case 3:
        gw8->setLeftStickValue(text.substr(0, text.size() / 2), text.substr(text.size() / 2));
        break;
      case 4:
        gk->setGKKey(text);
        break;
      case 5:
        gk->setGKDeviceInfo(plat::ble::Data(text.begin(), text.end()));
        break;
      default:
        gk->areaKeyCheck();
        break;
    }
  }
  fuzzWorld().runUntilIdle();
  return 0;
}
