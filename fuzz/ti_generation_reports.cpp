// Key, stick, touch-pad and raw pad reports of the TI-generation gamepads come
// from any pad in range. The models must drop what is short or not hex without
// reading past it; every stick event must stay inside the unit circle and
// every touch-pad point inside the pad's -1..1 square.
#include <cstddef>
#include <cstdint>

#include "SDK4iOS/VMGameController/Controllers/VelmoraDusk.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraFern.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraNVex2.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraWisp.h"
#include "fuzz/ControllerReports.h"

namespace {

using namespace fuzz_reports;

const ModelMaker kModels[] = {makeModel<VelmoraNVex2>, makeModel<VelmoraDusk>, makeModel<VelmoraFern>,
                              makeModel<VelmoraWisp>};

// The input's reader number indexes this table: keep its order.
const ReportReader kReaders[] = {
    &VMController::setNVex2Key,       &VMController::setNVex2Stick,   &VMController::setTouchPadPoint,
    &VMController::setTouchPadOffset, &VMController::setTouchPadMode, &VMController::setGamepadValue,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return feedReports({kModels, kReaders, 40, true}, data, size);
}
