#pragma once
// What the report targets of the controller models share: one model picked
// by the input, then the input's reports handed, one by one, to the report
// readers of the target's table, while a delegate checks every event that
// comes out. The input is read in a fixed order (model, then reader and
// report in turns), so that a target's corpus keeps its meaning.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Log.h"

namespace fuzz_reports {

using ModelMaker = std::shared_ptr<VMController> (*)();
using ReportReader = void (VMController::*)(const ReceivedBytes&);

template <class Model>
std::shared_ptr<VMController> makeModel() {
  return VMController::create<Model>(nullptr);
}

// Every stick event stays inside the unit circle (a little slack for the
// rounding of the normalisation); with `touchpadPoints`, every touch-pad
// point also stays inside the pad's -1..1 square.
class RangeCheck : public VMControllerDelegate {
 public:
  explicit RangeCheck(bool touchpadPoints) : touchpadPoints_(touchpadPoints) {}

  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (const auto* stick = event->as<VMStickEvent>()) {
      if (!(std::hypot(stick->x(), stick->y()) <= 1.0001)) std::abort();
    }
    if (!touchpadPoints_) return;
    if (const auto* point = event->as<VMTouchpadPointEvent>()) {
      if (!(std::fabs(point->x()) <= 1.0f && std::fabs(point->y()) <= 1.0f)) std::abort();
    }
  }

 private:
  bool touchpadPoints_;
};

struct ReportTarget {
  std::span<const ModelMaker> models;
  std::span<const ReportReader> readers;
  std::size_t maxReportLength;
  bool touchpadPoints;
};

// Longer than any wait a model schedules at its set-up.
inline constexpr double kSettle = 30.0;

inline int feedReports(const ReportTarget& target, const std::uint8_t* data, std::size_t size) {
  // Some models log every report they read; the log is not under test.
  quietFuzzWorld();
  FuzzedDataProvider input(data, size);
  auto check = std::make_shared<RangeCheck>(target.touchpadPoints);
  const int lastModel = static_cast<int>(target.models.size()) - 1;
  auto model = target.models[static_cast<std::size_t>(input.ConsumeIntegralInRange<int>(0, lastModel))]();
  model->setDelegate(check);
  const int lastReader = static_cast<int>(target.readers.size()) - 1;
  while (input.remaining_bytes() > 0) {
    const auto reader = target.readers[static_cast<std::size_t>(input.ConsumeIntegralInRange<int>(0, lastReader))];
    const std::string report = input.ConsumeRandomLengthString(target.maxReportLength);
    (model.get()->*reader)(report);
  }
  // The model is let go here, as the registry lets a removed pad's go; time
  // then passes beyond every wait a model starts (its device-information
  // request at 1.5 s, the key-table and interval checks), so nothing an input
  // scheduled stays pending into the next one.
  model.reset();
  fuzzWorld().advance(kSettle);
  return 0;
}

}  // namespace fuzz_reports
