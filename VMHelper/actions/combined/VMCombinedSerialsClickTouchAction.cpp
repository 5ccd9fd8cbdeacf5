#include "VMHelper/actions/combined/VMCombinedSerialsClickTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "platform/foundation/Process.h"

namespace {
// An action class of its own to the runtime: orders match exact class names.
const VMAction::ClassRegistration kRegister("VMCombinedSerialsClickTouchAction");

constexpr std::int64_t kCombinedRetouchDelayMs = 100;
}  // namespace

VMCombinedSerialsClickTouchAction::VMCombinedSerialsClickTouchAction()
    : VMKeySerialClickTouchAction("VMCombinedSerialsClickTouchAction") {}

void VMCombinedSerialsClickTouchAction::makeActive() { VMAction::makeActive(); }

bool VMCombinedSerialsClickTouchAction::acceptsKey(const VMKeyEvent& event) const { return event.keyType() == keyId_; }

bool VMCombinedSerialsClickTouchAction::tapsAtPress() const { return false; }

std::int64_t VMCombinedSerialsClickTouchAction::retouchDelay() const { return kCombinedRetouchDelayMs; }

void VMCombinedSerialsClickTouchAction::describeProperties(Description& out) const {
  VMKeySerialClickTouchAction::describeProperties(out);
  // The layout's table sets the key just before the re-touch switch.
  out.insertBefore("retouch", "keyId", keyId_);
}
