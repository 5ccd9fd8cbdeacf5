#include "VMFakeTouch/VMTouchCenter.h"

#include <algorithm>

#include "VMFakeTouch/VMSysTouchHook.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/touch/Touch.h"
#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
void registerTouchCenter(plat::Process& process) { process.runtime().registerClass("VMTouchCenter"); }
const plat::ProcessStartHook kRegisterTouchCenter(registerTouchCenter);
}  // namespace

VMTouchCenter::VMTouchCenter() : plat::Object("VMTouchCenter"), app_(plat::Application::sharedApplication()) {}

namespace {
std::shared_ptr<VMTouchCenter> makeTouchCenter() {
  hookSysTouch();
  return std::make_shared<VMTouchCenter>();
}
}  // namespace

std::shared_ptr<VMTouchCenter> VMTouchCenter::shareInstance() {
  return plat::Process::current().singleton<VMTouchCenter>(makeTouchCenter);
}

VMTouchCenter& VMTouchCenter::instance() { return plat::Process::current().instance<VMTouchCenter>(makeTouchCenter); }

std::shared_ptr<plat::Touch> VMTouchCenter::touch(plat::TouchPhase phase, plat::Point point,
                                                  const std::shared_ptr<plat::Touch>& touch) {
  std::shared_ptr<plat::Touch> concerned;
  if (phase == plat::TouchPhase::Began) {
    if (allTouch_.size() >= kMaxTouchesDown) {
      plat::log("VMTouchCenter: %d touches are down already; a new one is refused", {allTouch_.size()});
      return nullptr;
    }
    concerned = beginTouch(point);
    allTouch_.push_back(concerned);
  } else {
    concerned = touch;
    // A number that is no phase would leave the touch in a state the game
    // cannot read: such a call only resends the others, like one without a touch.
    if (concerned && plat::isTouchPhase(plat::codeOf(phase))) {
      plat::TouchSynthesis::setLocationInWindow(*concerned, point);
      plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*concerned, phase);
    }
  }

  // eventWithTouches, through the application this centre sends to rather
  // than a lookup on every phase.
  const auto& event = app_->touchesEvent();
  plat::TouchSynthesis::refillTouchesEvent(*event, allTouch_);
  plat::Process::current().runtime().send<void(const std::shared_ptr<plat::Event>&)>(app_.get(),
                                                                                     kSendEventSelfcallSelector, event);

  if (concerned) {
    switch (concerned->phase()) {
      case plat::TouchPhase::Ended:
      case plat::TouchPhase::Cancelled:
        if (std::erase(allTouch_, concerned) > 0) keepSpare(concerned);
        break;
      case plat::TouchPhase::Began:
      case plat::TouchPhase::Moved:
        plat::TouchSynthesis::setPhaseAndUpdateTimestamp(*concerned, plat::TouchPhase::Stationary);
        break;
      case plat::TouchPhase::Stationary:
        break;
    }
  }
  return concerned;
}

std::shared_ptr<plat::Touch> VMTouchCenter::beginTouch(plat::Point point) {
  const auto window = windowToTouch();
  for (auto& spare : spares_)
    if (spare.use_count() == 1) {
      auto touch = std::move(spare);
      std::swap(spare, spares_.back());
      spares_.pop_back();
      plat::TouchSynthesis::reuseTouchAtPoint(*touch, window, point);
      return touch;
    }
  return plat::TouchSynthesis::touchAtPoint(window, point);
}

void VMTouchCenter::keepSpare(const std::shared_ptr<plat::Touch>& touch) {
  if (spares_.size() < kSpareTouches) spares_.push_back(touch);
}

void VMTouchCenter::releaseAllTouch() {
  const auto touches = allTouch_;  // each cancel takes its touch out of the list
  for (const auto& t : touches) touch(plat::TouchPhase::Cancelled, {1, 1}, t);
}

std::shared_ptr<plat::Window> VMTouchCenter::windowToTouch() const {
  const plat::Rect screen = plat::Screen::mainScreenBounds();
  if (auto window = app_->firstWindow([&screen](const plat::Window& w) {
        return w.isMemberOfClass("UIWindow") && w.bounds() == screen && !w.isHidden();
      }))
    return window;
  return app_->keyWindow();
}

std::shared_ptr<plat::Event> VMTouchCenter::eventWithTouches(const std::vector<std::shared_ptr<plat::Touch>>& touches) {
  auto event = plat::Application::sharedApplication()->touchesEvent();
  plat::TouchSynthesis::refillTouchesEvent(*event, touches);
  return event;
}
