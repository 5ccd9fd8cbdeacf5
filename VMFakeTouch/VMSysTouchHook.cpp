#include "VMFakeTouch/VMSysTouchHook.h"

#include <functional>
#include <memory>
#include <vector>

#include "VMFakeTouch/VMTouchCenter.h"
#include "platform/foundation/Process.h"
#include "platform/touch/Touch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"

namespace {

using TouchList = std::vector<std::shared_ptr<plat::Touch>>;
using SendEventSig = plat::Application::SendEventSig;

// Process-wide state of the merge, gone with the process.
struct MergeState {
  TouchList sysTouchs;
  TouchList selfTouchs;
  plat::Imp ORG_sendEvent;
  TouchList merged;  // scratch of every merge, kept for its storage
};

MergeState& state() { return *plat::Process::current().singleton<MergeState>(); }

void passOn(MergeState& s, plat::Object* app, const std::shared_ptr<plat::Event>& event) {
  if (auto* original = s.ORG_sendEvent.as<SendEventSig>()) (*original)(app, event);
}

// The event's touches as the new list of its origin, followed by the other
// origin's latest touches that are still down: a touch that has ended or been
// cancelled was delivered once with that phase and must not come back in a
// later event of the other origin.
void mergeAndPassOn(MergeState& s, plat::Object* app, const std::shared_ptr<plat::Event>& event, TouchList& own,
                    const TouchList& other) {
  TouchList& merged = s.merged;
  own = event->allTouches();  // a copy: the same event is refilled below
  merged.assign(own.begin(), own.end());
  for (const auto& touch : other)
    if (touch->isDown()) merged.push_back(touch);
  const auto refilled = VMTouchCenter::eventWithTouches(merged);
  // Emptied before the delivery, which may merge again, and so that the
  // scratch keeps no touch alive.
  merged.clear();
  passOn(s, app, refilled);
}

void systemPath(plat::Object* app, const std::shared_ptr<plat::Event>& event) {
  // Presses, motion and remote-control events carry no touches: they go on
  // unchanged, and the real touches stay as the last touches event left them.
  MergeState& s = state();
  if (!event || event->type() != plat::EventType::Touches) {
    passOn(s, app, event);
    return;
  }
  mergeAndPassOn(s, app, event, s.sysTouchs, s.selfTouchs);
}

void synthesizedPath(plat::Object* app, const std::shared_ptr<plat::Event>& event) {
  MergeState& s = state();
  if (!event || event->type() != plat::EventType::Touches) {
    passOn(s, app, event);
    return;
  }
  mergeAndPassOn(s, app, event, s.selfTouchs, s.sysTouchs);
}

}  // namespace

void hookSysTouch() {
  plat::Runtime& rt = plat::Process::current().runtime();
  const std::string cls = plat::Application::sharedApplication()->className();
  if (rt.addMethod(cls, kHookSendEventSyscallSelector, plat::Imp::make(std::function<SendEventSig>(systemPath)))) {
    state().ORG_sendEvent = rt.getMethod(cls, plat::Application::kSendEventSelector);
    rt.exchange(cls, plat::Application::kSendEventSelector, kHookSendEventSyscallSelector);
  }
  rt.addMethod(cls, kSendEventSelfcallSelector, plat::Imp::make(std::function<SendEventSig>(synthesizedPath)));
}
