#include "SDK4iOS/VMGameController/Controllers/VMNewBle2Controller.h"

#include "SDK4iOS/VMGameController/Link/VMReqController.h"

namespace {
// The communication mode in which the pad sends its raw pad reports.
constexpr std::int64_t kNewBle2Mode = 1;
}  // namespace

void VMNewBle2Controller::initSelf() {
  if (const auto& device = btManager()->device())
    VMReqController::setNewBle2Mode(kNewBle2Mode, device->peripheral(),
                                    device->NEW_READWRITE_COMMUNICATIONMODE_characteristic());
  subInit();
  isRecivedKeyTable_ = true;
}
