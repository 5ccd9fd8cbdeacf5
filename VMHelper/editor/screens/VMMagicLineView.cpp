#include "VMHelper/editor/screens/VMMagicLineView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMMagicLineItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "VMHelper/views/VMRangeIndicatorView.h"
#include "platform/foundation/Format.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"

namespace {
const plat::NibClass<VMMagicLineView> kVMMagicLineViewNib =
    plat::NibClass<VMMagicLineView>("VMMagicLineView", "UIView")
        .outlet<plat::SegmentedControl>("openSegment", &VMMagicLineView::setOpenSegment)
        .outlet<plat::View>("openView", &VMMagicLineView::setOpenView)
        .outlet<plat::SegmentedControl>("styleSegment", &VMMagicLineView::setStyleSegment)
        .outlet<plat::Label>("hotKeyNameLabel", &VMMagicLineView::setHotKeyNameLabel)
        .outlet<plat::Button>("hotKeySettingButton", &VMMagicLineView::setHotKeySettingButton)
        .outlet<plat::Label>("combKeyNameLabel", &VMMagicLineView::setCombKeyNameLabel)
        .outlet<plat::Label>("rValueLabel", &VMMagicLineView::setRValueLabel)
        .outlet<plat::Slider>("rSlider", &VMMagicLineView::setRSlider)
        .outlet<plat::Label>("sizeNameLabel", &VMMagicLineView::setSizeNameLabel)
        .outlet<plat::Label>("sizeValueLabel", &VMMagicLineView::setSizeValueLabel)
        .outlet<plat::Slider>("sizeSlider", &VMMagicLineView::setSizeSlider)
        .action("openSegmentChanged:", &VMMagicLineView::openSegmentChanged)
        .action("styleSegmentChanged:", &VMMagicLineView::styleSegmentChanged)
        .action("hotKeySettingButtonAction:", &VMMagicLineView::hotKeySettingButtonAction)
        .action("rSliderChanged:", &VMMagicLineView::rSliderChanged)
        .action("rMinusButtonAction:", &VMMagicLineView::rMinusButtonAction)
        .action("rPlusButtonAction:", &VMMagicLineView::rPlusButtonAction)
        .action("rSliderTouchDownAction:", &VMMagicLineView::rSliderTouchDownAction)
        .action("rSliderTouchInsideAction:", &VMMagicLineView::rSliderTouchInsideAction)
        .action("rSliderTouchUpOutsideAction:", &VMMagicLineView::rSliderTouchUpOutsideAction)
        .action("sizeSliderChanged:", &VMMagicLineView::sizeSliderChanged)
        .action("sizeMinusButtonAction:", &VMMagicLineView::sizeMinusButtonAction)
        .action("sizePluseButtonAction:", &VMMagicLineView::sizePluseButtonAction)
        .action("sizeSliderTouchDownAction:", &VMMagicLineView::sizeSliderTouchDownAction)
        .action("sizeSliderTouchUpInsideAction:", &VMMagicLineView::sizeSliderTouchUpInsideAction)
        .action("sizeSliderTouchUpOutsideAction:", &VMMagicLineView::sizeSliderTouchUpOutsideAction)
        .loadedFromNib(plat::NibRole::FirstObject);

// The hot-key menu's rows: the face keys A, B, X and Y by their key ids.
struct HotKeyRow {
  const char* title;
  std::int64_t key;
};
const HotKeyRow kHotKeyRows[] = {
    {"手柄[A]键", 4},
    {"手柄[B]键", 5},
    {"手柄[X]键", 6},
    {"手柄[Y]键", 7},
};

// style 1 draws a ball at the line's end, any other a sector.
constexpr std::int64_t kBallStyle = 1;

double longerScreenSide() {
  const plat::Size size = plat::Screen::mainScreen()->bounds().size;
  return std::max(size.width, size.height);
}
}  // namespace

VMMagicLineView::VMMagicLineView() : plat::View({}, "VMMagicLineView") {}

VMMagicLineView::~VMMagicLineView() {
  VMRangeIndicatorView::closeIfShown(rIndicatorView_);
  VMRangeIndicatorView::closeIfShown(sizeIndicatorView_);
}

std::shared_ptr<VMMagicLineView> VMMagicLineView::instanceView() {
  auto loaded =
      std::dynamic_pointer_cast<VMMagicLineView>(plat::Nib::firstObjectNamed(VMBundle::pUhAYaMzREMyUfcE(), kNibName));
  if (loaded) return loaded;
  auto bare = std::make_shared<VMMagicLineView>();
  bare->awakeFromNib();
  return bare;
}

void VMMagicLineView::awakeFromNib() {
  setFrame(plat::Rect::make(0, 0, 2 * (longerScreenSide() / 3), kHeight));
  for (const auto& item : VMTouchItemManager::sharedManager()->allTouchItem())
    if (auto line = std::dynamic_pointer_cast<VMMagicLineItem>(item)) {
      lineItem_ = line;
      break;
    }
}

VMSettingPages::ValueRow VMMagicLineView::rRow() const {
  return {rSlider(), rValueLabel(), 1, "%.0f", [item = lineItem_](double v) {
            if (item) item->setR(v);
          }};
}

VMSettingPages::ValueRow VMMagicLineView::sizeRow() const {
  return {sizeSlider(), sizeValueLabel(), 1, "%.0f", [item = lineItem_](double v) {
            if (item) item->setSize(v);
          }};
}

bool VMMagicLineView::isBallStyle() const { return lineItem_ && lineItem_->style() == kBallStyle; }

void VMMagicLineView::showSizeName() {
  if (auto label = sizeNameLabel()) label->setText(VMLocalizedString(isBallStyle() ? "锤球大小" : "扇形角度"));
}

std::shared_ptr<VMRangeIndicatorView> VMMagicLineView::rIndicatorView() {
  if (!rIndicatorView_) rIndicatorView_ = std::make_shared<VMRangeIndicatorView>();
  return rIndicatorView_;
}

std::shared_ptr<VMRangeIndicatorView> VMMagicLineView::sizeIndicatorView() {
  if (!sizeIndicatorView_) sizeIndicatorView_ = std::make_shared<VMRangeIndicatorView>();
  return sizeIndicatorView_;
}

void VMMagicLineView::setUpView() {
  // Without an item the controls show zeros and change nothing.
  const std::int64_t style = lineItem_ ? lineItem_->style() : 0;
  const std::int64_t enable = lineItem_ ? lineItem_->enable() : 0;
  if (auto segment = styleSegment()) segment->setSelectedSegmentIndex(style);
  if (auto segment = openSegment()) segment->setSelectedSegmentIndex(enable);
  if (auto view = openView()) view->setHidden(enable != 0);
  showSizeName();
  if (auto label = hotKeyNameLabel()) label->setText(lineItem_ ? lineItem_->hotKeyBName() : std::string());
  if (auto label = combKeyNameLabel())
    label->setText(VMDragItem::titleAtIndex(VMTouchManager::sharedManager()->getCombKey()));
  if (auto slider = rSlider()) {
    slider->setMinimumValue(kMinimumR);
    const bool tablet = plat::Device::currentDevice()->userInterfaceIdiom() == plat::UserInterfaceIdiom::Pad;
    slider->setMaximumValue(tablet ? kMaximumRTablet : kMaximumR);
    slider->setValue(lineItem_ ? lineItem_->r() : 0);
    // The label shows the slider's (clamped) value; the item keeps its own
    // until the player moves the slider.
    if (auto label = rValueLabel()) label->setText(plat::format("%.0f", {slider->value()}));
  }
  if (auto slider = sizeSlider()) {
    slider->setValue(lineItem_ ? lineItem_->size() : 0);
    if (auto label = sizeValueLabel()) label->setText(plat::format("%.0f", {slider->value()}));
  }
  if (auto button = hotKeySettingButton()) VMSettingPages::styleDarkButton(*button);
}

void VMMagicLineView::openSegmentChanged(plat::Control& sender) {
  (void)sender;
  const long index = openSegment()->selectedSegmentIndex();
  if (lineItem_) lineItem_->setEnable(index);
  if (auto view = openView()) view->setHidden(index != 0);
}

void VMMagicLineView::styleSegmentChanged(plat::Control& sender) {
  (void)sender;
  if (lineItem_) lineItem_->setStyle(styleSegment()->selectedSegmentIndex());
  showSizeName();
}

void VMMagicLineView::hotKeySettingButtonAction(plat::Control& sender) {
  auto self = std::static_pointer_cast<VMMagicLineView>(shared_from_this());
  std::vector<plat::PopoverMenuItem> rows;
  for (const HotKeyRow& row : kHotKeyRows)
    rows.push_back({VMLocalizedString(row.title), nullptr, [self, key = row.key] {
                      if (!self->lineItem_) return;
                      self->lineItem_->setKeyValueB(plat::format("%ld", {key}));
                      if (auto label = self->hotKeyNameLabel()) label->setText(self->lineItem_->hotKeyBName());
                    }});
  plat::PopoverMenu::showFromView(sender.shared_from_this(), std::move(rows), {}, plat::PopoverMenuStyle::Light, true,
                                  VMNoStateBarWindow::visibleTouchWindow());
}

void VMMagicLineView::rSliderChanged(plat::Control& sender) {
  (void)sender;
  const auto row = rRow();
  VMSettingPages::takeSliderValue(row);
  if (rIndicatorView_ && row.slider) rIndicatorView_->change(row.slider->value());
}

void VMMagicLineView::rMinusButtonAction(plat::Control& sender) {
  (void)sender;
  VMSettingPages::stepValueRow(rRow(), -1);
}

void VMMagicLineView::rPlusButtonAction(plat::Control& sender) {
  (void)sender;
  VMSettingPages::stepValueRow(rRow(), +1);
}

void VMMagicLineView::rSliderTouchDownAction(plat::Control& sender) {
  (void)sender;
  auto preview = rIndicatorView();
  preview->show(VMRangeIndicatorView::GroundRing);
  if (auto slider = rSlider()) preview->change(slider->value());
}

void VMMagicLineView::rSliderTouchInsideAction(plat::Control& sender) {
  (void)sender;
  rIndicatorView()->close();
}

void VMMagicLineView::rSliderTouchUpOutsideAction(plat::Control& sender) {
  (void)sender;
  rIndicatorView()->close();
}

void VMMagicLineView::sizeSliderChanged(plat::Control& sender) {
  (void)sender;
  const auto row = sizeRow();
  VMSettingPages::takeSliderValue(row);
  if (isBallStyle() && sizeIndicatorView_ && row.slider) sizeIndicatorView_->change(row.slider->value());
}

void VMMagicLineView::sizeMinusButtonAction(plat::Control& sender) {
  (void)sender;
  VMSettingPages::stepValueRow(sizeRow(), -1);
}

void VMMagicLineView::sizePluseButtonAction(plat::Control& sender) {
  (void)sender;
  VMSettingPages::stepValueRow(sizeRow(), +1);
}

void VMMagicLineView::sizeSliderTouchDownAction(plat::Control& sender) {
  (void)sender;
  if (!isBallStyle()) return;
  auto preview = sizeIndicatorView();
  preview->show(VMRangeIndicatorView::Disc);
  if (auto slider = sizeSlider()) preview->change(slider->value());
}

// The ball shown at the touch goes at the release even when another finger
// has switched the style to the sector meanwhile: left up, it would lie over
// the page until the screen closes.
void VMMagicLineView::sizeSliderTouchUpInsideAction(plat::Control& sender) {
  (void)sender;
  VMRangeIndicatorView::closeIfShown(sizeIndicatorView_);
}

void VMMagicLineView::sizeSliderTouchUpOutsideAction(plat::Control& sender) {
  (void)sender;
  VMRangeIndicatorView::closeIfShown(sizeIndicatorView_);
}
