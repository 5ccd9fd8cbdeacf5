#include "VMHelper/actions/combined/VMCombinedSerialsClickTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Process.h"

namespace {
// An action class of its own to the runtime: orders match exact class names.
const VMAction::ClassRegistration kRegisterVMCombinedSerialsClickTouchAction("VMCombinedSerialsClickTouchAction");

constexpr std::int64_t kCombinedRetouchDelayMs = 100;
}  // namespace

VMCombinedSerialsClickTouchAction::VMCombinedSerialsClickTouchAction()
    : VMCombinedKeyAction("VMCombinedSerialsClickTouchAction") {}

std::shared_ptr<VMAction> VMCombinedSerialsClickTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& p = entry.parameters();
  auto action = std::make_shared<VMCombinedSerialsClickTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  // Written as a real by some editors: "150.9" is 150 ms.
  action->setInterval(F::truncatedReal(p, "interval"));
  action->setKeyId(entry.keyId());
  action->setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
  return action;
}

void VMCombinedSerialsClickTouchAction::makeActive() { VMAction::makeActive(); }

bool VMCombinedSerialsClickTouchAction::tapsAtPress() const { return false; }

std::int64_t VMCombinedSerialsClickTouchAction::retouchDelay() const { return kCombinedRetouchDelayMs; }
