#include "VMHelper/panels/VMViewControlPanelView.h"

#include <memory>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMMouseViewItem.h"
#include "VMHelper/views/VMCAlertView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Values.h"

namespace {
// The mouse modes: bounded needs the area, the others move freely.
constexpr long kBounded = 0;
constexpr long kBorderless = 1;
}  // namespace

const VMValueRow* VMViewControlPanelView::aimRow() const {
  for (const VMValueRow& row : description().rows)
    if (std::string_view(row.slider) == kAimSlider) return &row;
  return nullptr;
}

std::string VMViewControlPanelView::aimKey() const {
  for (const VMCaptureSlot& slot : description().capture.slots)
    if (std::string_view(slot.button) == kAimButton && touchItem()) return slot.key.get(*touchItem());
  return kNoKey;
}

void VMViewControlPanelView::reloadView() {
  VMPanelView::reloadView();
  // The slider still takes the item's coefficient; only the text says what
  // aim without a key amounts to.
  if (aimKey() == kNoKey)
    if (auto label = outlet<plat::Label>(kAimValueLabel)) label->setText(kAimDefaultText);
}

void VMViewControlPanelView::captureSectionDidChange(std::size_t section, bool on) {
  (void)section;
  // The aim section is the only section of these panels.
  if (on) return;
  const VMValueRow* row = aimRow();
  if (row && touchItem()) row->property.set(*touchItem(), kAimDefault);
  if (auto slider = outlet<plat::Slider>(kAimSlider)) slider->setValue(static_cast<float>(kAimDefault));
  if (auto label = outlet<plat::Label>(kAimValueLabel)) label->setText(kAimDefaultText);
}

void VMViewControlPanelView::fillMouseMode() {
  auto item = touchItemAs<VMMouseViewItem>();
  if (!item) return;
  const long mode = plat::integerValueText(item->mouseMode());
  // A stored mode beyond the segments selects none.
  if (auto segment = outlet<plat::SegmentedControl>(kModeSegment)) segment->setSelectedSegmentIndex(mode);
  if (auto cover = outlet<plat::View>(kModeCover)) cover->setHidden(mode == kBounded);
  if (auto onSwitch = outlet<plat::Switch>(kAddVSwitch))
    onSwitch->setOn(plat::integerValueText(item->autoRetouchMode()) == 1);
  // Auto re-touch is for the free modes, in the games that allow it.
  const bool usable = item->mouseMode() != "0" && VMTouchManager::sharedManager()->advanceEnableSet();
  if (auto cover = outlet<plat::View>(kAddVCover)) cover->setHidden(usable);
}

void VMViewControlPanelView::modeSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto segment = outlet<plat::SegmentedControl>(kModeSegment);
  if (!segment) return;
  const long mode = segment->selectedSegmentIndex();
  auto manager = VMTouchManager::sharedManager();
  if (mode == kBorderless && !manager->canSetMouseMode()) return showWarning(kBorderlessWarning);
  if (mode == kBounded && manager->isQJCJ()) return showWarning(kBoundedWarning);
  changeMode();
}

void VMViewControlPanelView::showWarning(const char* message) {
  auto self = std::static_pointer_cast<VMViewControlPanelView>(shared_from_this());
  VMCAlertView::initWithTitle(VMLocalizedString(kWarningTitle), VMLocalizedString(message),
                              {VMLocalizedString(kWarningCancel), VMLocalizedString(kWarningContinue)}, nullptr)
      ->show([self](std::int64_t index) {
        // Until the answer the segment shows the new mode and the item the old.
        if (index == 0)
          if (auto item = self->touchItemAs<VMMouseViewItem>())
            if (auto segment = self->outlet<plat::SegmentedControl>(kModeSegment))
              segment->setSelectedSegmentIndex(plat::integerValueText(item->mouseMode()));
        self->changeMode();
      });
}

void VMViewControlPanelView::changeMode() {
  auto item = touchItemAs<VMMouseViewItem>();
  auto segment = outlet<plat::SegmentedControl>(kModeSegment);
  if (!item || !segment) return;
  const long mode = segment->selectedSegmentIndex();
  // A stored mode no segment shows stays as it is until the player picks one.
  if (mode == plat::SegmentedControl::kNoSegment) return;
  item->setMouseMode(plat::format("%ld", {mode}));
  if (auto cover = outlet<plat::View>(kModeCover)) cover->setHidden(mode == kBounded);
  if (mode != kBounded) {
    if (auto cover = outlet<plat::View>(kAddVCover))
      cover->setHidden(VMTouchManager::sharedManager()->advanceEnableSet());
  } else {
    if (auto onSwitch = outlet<plat::Switch>(kAddVSwitch)) onSwitch->setOn(false);
    item->setAutoRetouchMode("0");
    if (auto cover = outlet<plat::View>(kAddVCover)) cover->setHidden(false);
  }
  modeDidChange(mode);
}

void VMViewControlPanelView::addVSwitchChanged(plat::Control& sender) {
  (void)sender;
  auto item = touchItemAs<VMMouseViewItem>();
  auto segment = outlet<plat::SegmentedControl>(kModeSegment);
  auto onSwitch = outlet<plat::Switch>(kAddVSwitch);
  if (!item || !segment || !onSwitch) return;
  // Bounded mode never re-touches by itself, whatever the switch shows.
  const long mode = segment->selectedSegmentIndex();
  if (mode == 1 || mode == 2) item->setAutoRetouchMode(onSwitch->isOn() ? "1" : "0");
}
