#include "VMHelper/editor/VMFloatingBallRootController.h"

#include <algorithm>

#include "VMHelper/editor/VMFloatingBallLayout.h"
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
    const long count =
        std::clamp(d->numberOfItemsInViewController(*this), 0L, static_cast<long>(VMFloatingBallLayout::maxCount()));
    for (long i = 0; i < count; ++i) {
      auto item = d->viewController_itemViewAtPosition(*this, VMFloatingBallPosition::positionWithCount(count, i));
      if (!item) continue;
      item->addGestureRecognizer(
          std::make_shared<plat::TapGestureRecognizer>(this, &VMFloatingBallRootController::itemGesture));
      items.push_back(std::move(item));
    }
  }
  setItems(std::move(items));
}

void VMFloatingBallRootController::itemGesture(plat::GestureRecognizer& recognizer) {
  auto item = std::dynamic_pointer_cast<VMFloatingBallItemView>(recognizer.view());
  auto d = delegate();
  if (item && d) d->viewController_didSelectedAtPosition(*this, item->position());
}
