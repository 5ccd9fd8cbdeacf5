// Reports of the keyboard/mouse converter, the one-hand keyboard and the
// mouse with keypad, and the connection-interval test's replies, come from
// any device in range. The models must drop what is short or not hex without
// reading past it; the boot keyboard's usages index a table of 256, so any
// byte must be safe there; the air-mouse stick stays inside the unit circle.
#include <cstddef>
#include <cstdint>

#include "SDK4iOS/VMGameController/Controllers/VelmoraBrio.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraLark1.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraQ1.h"
#include "fuzz/ControllerReports.h"

namespace {

using namespace fuzz_reports;

const ModelMaker kModels[] = {makeModel<VelmoraBrio>, makeModel<VelmoraLark1>, makeModel<VelmoraQ1>};

// The input's reader number indexes this table: keep its order.
const ReportReader kReaders[] = {
    &VMController::setK2ValueKey_X_Y, &VMController::setC1Value,           &VMController::setBrioKeyvalue,
    &VMController::setLark1Keyvalue,  &VMController::setNVex2Key,          &VMController::setKeyTable,
    &VMController::setMouseKeyValue,  &VMController::setLeftMouseKeyValue, &VMController::setLeftKeyboardValue,
    &VMController::setMouseValueX_Y,  &VMController::setMouseDPI,          &VMController::setTarnParamsReturn,
    &VMController::setTarnRealParams, &VMController::setTarnTestData,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return feedReports({kModels, kReaders, 48, false}, data, size);
}
