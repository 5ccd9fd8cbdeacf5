#include "VMHelper/editor/VMFloatingBallRootController.h"

#include "platform/foundation/Process.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {
void registerBallRootPage(plat::Process& process) {
  process.runtime().registerClass("VMFloatingBallRootController", "VMFloatingBallViewController");
}
const plat::ProcessStartHook kRegisterBallRootPage(registerBallRootPage);
}  // namespace

VMFloatingBallRootController::VMFloatingBallRootController()
    : VMFloatingBallViewController("VMFloatingBallRootController") {}

std::shared_ptr<VMFloatingBallRootController> VMFloatingBallRootController::init() {
  auto page = std::make_shared<VMFloatingBallRootController>();
  page->setUpWithItems(std::nullopt);
  return page;
}

void VMFloatingBallRootController::loadView() {
  Items items;
  if (auto d = delegate()) {
    const long count = d->numberOfItemsInViewController(*this);
    for (long i = 0; i < count; ++i) {
      auto position = VMFloatingBallPosition::positionWithCount(count, i);
      // A place's count is at most `maxCount`: no view is asked for beyond it.
      if (i >= position->count()) break;
      auto item = d->viewController_itemViewAtPosition(*this, position);
      if (!item) continue;
      // The place asked is the one a tap reports, even when places before it stay empty.
      item->setPosition(std::move(position));
      item->addGestureRecognizer(
          std::make_shared<plat::TapGestureRecognizer>(this, &VMFloatingBallRootController::itemGesture));
      items.push_back(std::move(item));
    }
  }
  keepItems(std::move(items));
}

void VMFloatingBallRootController::itemGesture(plat::GestureRecognizer& recognizer) {
  auto item = std::dynamic_pointer_cast<VMFloatingBallItemView>(recognizer.view());
  auto d = delegate();
  if (item && d) d->viewController_didSelectedAtPosition(*this, item->position());
}
