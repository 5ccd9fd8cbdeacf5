#include "VMHelper/editor/VMFloatingBallViewController.h"

#include "VMHelper/editor/VMFloatingBallController.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/Process.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {
void registerBallPage(plat::Process& process) {
  process.runtime().registerClass("VMFloatingBallViewController", "UIResponder");
}
const plat::ProcessStartHook kRegisterBallPage(registerBallPage);
}  // namespace

VMFloatingBallViewController::VMFloatingBallViewController(std::string_view className) : plat::Responder(className) {}

std::shared_ptr<VMFloatingBallViewController> VMFloatingBallViewController::initWithItems(std::optional<Items> items) {
  auto page = std::make_shared<VMFloatingBallViewController>();
  page->setUpWithItems(std::move(items));
  return page;
}

void VMFloatingBallViewController::setUpWithItems(std::optional<Items> items) {
  setItems(std::move(items));
  backItem_ = VMFloatingBallItemView::itemWithType(VMFloatingBallItemView::kBackType);
  backItem_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>(this, &VMFloatingBallViewController::backGesture));
}

const VMFloatingBallViewController::Items& VMFloatingBallViewController::items() {
  if (!items_) {
    loadView();
    viewDidLoad();
  }
  return *items_;
}

void VMFloatingBallViewController::setItems(std::optional<Items> items) {
  if (!items) {
    items_.reset();
    return;
  }
  keepItems(std::move(*items));
  const long count = static_cast<long>(items_->size());
  for (long i = 0; i < count; ++i)
    if (const auto& item = (*items_)[static_cast<std::size_t>(i)])
      item->setPosition(VMFloatingBallPosition::positionWithCount(count, i));
}

void VMFloatingBallViewController::keepItems(Items items) {
  const std::size_t most = static_cast<std::size_t>(VMFloatingBallLayout::maxCount());
  if (items.size() > most) items.resize(most);
  items_ = std::move(items);
}

void VMFloatingBallViewController::loadView() {
  Items items;
  for (int i = 0; i < VMFloatingBallLayout::maxCount(); ++i)
    items.push_back(std::make_shared<VMFloatingBallItemView>());
  items_ = std::move(items);
}

void VMFloatingBallViewController::backGesture(plat::GestureRecognizer& recognizer) {
  (void)recognizer;
  if (auto controller = navigationController()) controller->popViewController();
}
