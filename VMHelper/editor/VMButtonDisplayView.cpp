#include "VMHelper/editor/VMButtonDisplayView.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMDividePointsItem.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/items/VMTwoPointItem.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {
void registerButtonDisplayView(plat::Process& process) {
  // Its superclass may not be registered yet: start-up hooks run in no set order.
  process.runtime().registerClass("VMThroughView", "UIView");
  process.runtime().registerClass("VMButtonDisplayView", "VMThroughView");
}
const plat::ProcessStartHook kRegisterButtonDisplayView(registerButtonDisplayView);

const plat::Json& member(const plat::Json& point, const char* name) {
  static const plat::Json kNone;
  if (!point.is_object()) return kNone;
  const auto found = point.find(name);
  return found == point.end() ? kNone : *found;
}
}  // namespace

VMButtonDisplayView::VMButtonDisplayView(plat::Rect frame) : VMThroughView(frame, "VMButtonDisplayView") {
  initialize();
}

void VMButtonDisplayView::initialize() {
  allTouchButton_.clear();
  imageSize_ = 20.0;
  imageSize2_ = 10.0;
}

void VMButtonDisplayView::showKey() {
  if (!VMTouchManager::sharedManager()->keyViewIsVisble()) {
    clearWindow();
    return;
  }
  waitThenShow(clears_);
}

void VMButtonDisplayView::waitThenShow(std::uint64_t clears) {
  std::weak_ptr<VMButtonDisplayView> weak = std::static_pointer_cast<VMButtonDisplayView>(shared_from_this());
  plat::globalQueue().async([weak, clears] {
    const double started = VMTouchManager::sharedManager()->startTime();
    if (started - plat::wallClockNow() >= -kFirstShowDelay) {
      plat::globalQueue().after(kWaitStep, [weak, clears] {
        if (auto self = weak.lock()) self->waitThenShow(clears);
      });
      return;
    }
    plat::mainQueue().async([weak, clears] {
      auto self = weak.lock();
      // Opened meanwhile: the editor shows the items itself. Cleared
      // meanwhile (the hints switched off, the pad gone, native mode): the
      // layout waited for is no longer what the player plays by.
      if (self && self->clears_ == clears &&
          VMTouchManager::sharedManager()->touchViewLoadST() == VMEditorLoadState::Closed)
        self->show();
    });
  });
}

void VMButtonDisplayView::show() {
  if (!keyWindow()) setupWindow();
  clearView();
  auto registry = VMTouchItemManager::sharedManager();
  registry->dataChangeToTouchItem(VMTouchDataManager::sharedManager()->currentDataDict());
  for (const auto& object : registry->allTouchItem()) {
    const auto item = std::dynamic_pointer_cast<VMDragItem>(object);
    if (!item) continue;  // the skill line has no point of its own
    if (const auto divided = std::dynamic_pointer_cast<VMDividePointsItem>(item)) {
      // Each point's own corner, as the divided click's points are kept.
      for (const auto& point : divided->allPoints())
        creatOneKeyView(plat::floatValue(member(point, "x")), plat::floatValue(member(point, "y")), item->name());
      continue;
    }
    creatOneKeyView(item->x() - imageSize2_, item->y() - imageSize2_, item->name());
    if (const auto twoPoint = std::dynamic_pointer_cast<VMTwoPointItem>(item))
      creatOneKeyView(twoPoint->upX() - imageSize2_, twoPoint->upY() - imageSize2_, item->name());
  }
  // An open dialog stays above the hints.
  if (const auto window = keyWindow()) {
    for (const auto& view : std::vector<std::shared_ptr<plat::View>>(window->subviews()))
      if (std::dynamic_pointer_cast<plat::ModalContainer>(view)) window->bringSubviewToFront(view);
  }
}

void VMButtonDisplayView::creatOneKeyView(double x, double y, const std::string& name) {
  auto label = std::make_shared<plat::Label>(plat::Rect::make(x, y, imageSize_, imageSize_));
  label->setText(name);
  label->setTextColor(plat::Color::whiteColor());
  label->setFont(plat::Font::boldSystemFontOfSize(9));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setBackgroundColor(plat::Color::white(0, 0.5));
  label->layer().setCornerRadius(imageSize2_);
  label->setClipsToBounds(true);
  label->layer().setBorderWidth(1);
  label->layer().setBorderColor(plat::Color::white(1, 0.5));
  addSubview(label);
  allTouchButton_.push_back(std::move(label));
}

void VMButtonDisplayView::clearView() {
  // While the editor is open the registry is its layout: emptied under an
  // item's detail screen, the screen's back would store only what it
  // changed, and every other item would be lost.
  if (VMTouchManager::sharedManager()->touchViewLoadST() == VMEditorLoadState::Closed)
    VMTouchItemManager::sharedManager()->allTouchItem().clear();
  for (const auto& label : allTouchButton_) label->removeFromSuperview();
  allTouchButton_.clear();
  ++clears_;
}

void VMButtonDisplayView::clearWindow() {
  clearView();
  removeFromSuperview();
  keyWindow_.reset();
}

void VMButtonDisplayView::resetView() {
  clearWindow();
  setupWindow();
}

void VMButtonDisplayView::setupWindow() {
  auto app = plat::Application::sharedApplication();
  const plat::Rect screen = plat::Screen::mainScreen()->bounds();
  std::shared_ptr<plat::Window> chosen;
  // The game's own full-screen window; the last of them when it has several.
  for (const auto& window : app->windows())
    if (window->className() == "UIWindow" && window->bounds() == screen) chosen = window;
  if (!chosen) chosen = app->keyWindow();
  keyWindow_ = chosen;
  if (chosen) chosen->addSubview(shared_from_this());
}
