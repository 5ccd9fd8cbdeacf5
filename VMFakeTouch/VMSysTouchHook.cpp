#include "VMFakeTouch/VMSysTouchHook.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Process.h"
#include "platform/touch/Touch.h"
#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"

namespace {

using TouchList = std::vector<std::shared_ptr<plat::Touch>>;
using SendEventSig = plat::Application::SendEventSig;

// Process-wide state of the merge. Made once per process by the installation,
// whose two implementations hold it, so that no event has to look it up.
struct MergeState {
  TouchList sysTouchs;
  TouchList selfTouchs;
  plat::Imp ORG_sendEvent;
  // The application's one touches event, the same object for its whole life.
  std::shared_ptr<plat::Event> touchesEvent;
  TouchList merged;  // scratch of every merge, kept for its storage
  // The origin list of the touches event being delivered, while it is: a
  // window's handler may send the other origin's event from within it.
  const TouchList* delivering = nullptr;
};

void passOn(MergeState& s, plat::Object* app, const std::shared_ptr<plat::Event>& event) {
  if (auto* original = s.ORG_sendEvent.as<SendEventSig>()) (*original)(app, event);
}

// Sent from within the delivery of an event (a tap on the library's window
// whose handler lifts the layout's fingers), the same event has just reached
// the game with every touch that is down; the interrupted delivery then goes
// on to its remaining windows with whatever the event holds. It must hold
// only what this send left out: the interrupted origin's touches that are no
// longer down (a finger lifted in that event), not the touches delivered here,
// which would reach a window twice, the second time after their owner may
// have begun a new finger in them.
[[gnu::noinline, gnu::cold]] void leaveUndelivered(MergeState& s, const TouchList& interrupted, const TouchList& sent) {
  // Of the same origin, this send's list took the place of the interrupted
  // one and held all that was still to come.
  if (&interrupted != &sent)
    for (const auto& touch : interrupted)
      if (!touch->isDown()) s.merged.push_back(touch);
  plat::TouchSynthesis::refillTouchesEvent(*s.touchesEvent, s.merged);
  s.touchesEvent->setAsRefilled(false);
  s.merged.clear();
}

// The event's touches as the new list of its origin, followed by the other
// origin's latest touches that are still down: a touch that has ended or been
// cancelled was delivered once with that phase and must not come back in a
// later event of the other origin.
void mergeAndPassOn(MergeState& s, plat::Object* app, const std::shared_ptr<plat::Event>& event, TouchList& own,
                    const TouchList& other) {
  own = event->allTouches();  // a copy: the same event is refilled below
  const TouchList* list = &own;
  if (std::any_of(other.begin(), other.end(), [](const auto& touch) { return touch->isDown(); })) {
    s.merged.assign(own.begin(), own.end());
    for (const auto& touch : other)
      if (touch->isDown()) s.merged.push_back(touch);
    list = &s.merged;
  }
  // Both origins refill the application's touches event right before they
  // send it: with nothing of the other origin to add, it already is the
  // merged event, and a second refill would only build the same record.
  const std::shared_ptr<plat::Event>& refilled = s.touchesEvent;
  if (refilled != event || !plat::TouchSynthesis::isRefilledWith(*refilled, *list))
    plat::TouchSynthesis::refillTouchesEvent(*refilled, *list);
  // Passed on now: sent again without a refill, it is refilled here.
  refilled->setAsRefilled(false);
  // Emptied before the delivery, which may merge again, and so that the
  // scratch keeps no touch alive.
  s.merged.clear();
  const TouchList* interrupted = s.delivering;
  s.delivering = &own;
  passOn(s, app, refilled);
  s.delivering = interrupted;
  if (interrupted) [[unlikely]]
    leaveUndelivered(s, *interrupted, own);
}

void systemPath(MergeState& s, plat::Object* app, const std::shared_ptr<plat::Event>& event) {
  // Presses, motion and remote-control events carry no touches: they go on
  // unchanged, and the real touches stay as the last touches event left them.
  if (!event || event->type() != plat::EventType::Touches) {
    passOn(s, app, event);
    return;
  }
  mergeAndPassOn(s, app, event, s.sysTouchs, s.selfTouchs);
}

void synthesizedPath(MergeState& s, plat::Object* app, const std::shared_ptr<plat::Event>& event) {
  if (!event || event->type() != plat::EventType::Touches) {
    passOn(s, app, event);
    return;
  }
  mergeAndPassOn(s, app, event, s.selfTouchs, s.sysTouchs);
}

// One of the two paths as an implementation holding the state.
plat::Imp path(void (*fn)(MergeState&, plat::Object*, const std::shared_ptr<plat::Event>&),
               const std::shared_ptr<MergeState>& s) {
  return plat::Imp::make(std::function<SendEventSig>(
      [fn, s](plat::Object* app, const std::shared_ptr<plat::Event>& event) { fn(*s, app, event); }));
}

}  // namespace

void hookSysTouch() {
  plat::Runtime& rt = plat::Process::current().runtime();
  const auto app = plat::Application::sharedApplication();
  const std::string cls = app->className();
  const auto s = plat::Process::current().singleton<MergeState>();
  if (!s->touchesEvent) s->touchesEvent = app->touchesEvent();
  if (rt.addMethod(cls, kHookSendEventSyscallSelector, path(systemPath, s))) {
    s->ORG_sendEvent = rt.getMethod(cls, plat::Application::kSendEventSelector);
    rt.exchange(cls, plat::Application::kSendEventSelector, kHookSendEventSyscallSelector);
  }
  rt.addMethod(cls, kSendEventSelfcallSelector, path(synthesizedPath, s));
}
