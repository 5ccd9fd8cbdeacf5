#include "VMHelper/panels/VMPanelView.h"

#include <algorithm>
#include <string>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/layouts/VMTouchItemCreater.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMRangeIndicatorView.h"
#include "VMHelper/views/VMSettingPages.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {
// The base of every panel: its information label. Panels name it as their
// runtime superclass and inherit the outlet.
const plat::NibClass<VMPanelView> kVMPanelViewNib =
    plat::NibClass<VMPanelView>("VMPanelView", "UIView")
        .notMade()
        .outlet<plat::Label>("infoLabel", [](VMPanelView& panel, std::shared_ptr<plat::Label> label) {
          panel.setOutlet("infoLabel", label);
        });

constexpr double kContentWidthInset = 10;
constexpr plat::Color kSlotTitleColor = plat::Color::rgb(37, 37, 37);

plat::Size screenSize() { return plat::Screen::mainScreen()->bounds().size; }

// What the shared settings-page value row needs from a panel's row.
VMSettingPages::ValueRow settingRow(const VMValueRow& row, const std::shared_ptr<plat::Slider>& slider,
                                    const std::shared_ptr<plat::Label>& label,
                                    const std::shared_ptr<VMDragItem>& item) {
  const VMValueRowKindInfo info = valueRowKindInfo(row.kind);
  VMSettingPages::ValueRow shared{slider, label, info.step, info.format, nullptr};
  shared.truncates = info.truncates;
  shared.singlePrecision = true;
  shared.setTarget = [&row, item](double value) {
    if (!item) return;
    row.property.set(*item, value);
    for (const VMItemNumber& companion : row.companions) companion.set(*item, value);
  };
  return shared;
}
}  // namespace

VMItemNumber itemRadius() { return itemNumber<&VMDragItem::r, &VMDragItem::setR>("r"); }
VMItemNumber itemDottedCircleR() {
  return itemNumber<&VMDragItem::dottedCircleR, &VMDragItem::setDottedCircleR>("dottedCircleR");
}

VMValueRowKindInfo valueRowKindInfo(VMValueRowKind kind) {
  switch (kind) {
    case VMValueRowKind::WholeNumber:
      return {1, "%.0f", false};
    case VMValueRowKind::Integer:
      return {1, "%d", true};
    case VMValueRowKind::Hundredths:
      return {0.01, "%.2f", false};
    case VMValueRowKind::Thousandths:
      return {0.001, "%.3f", false};
  }
  return {1, "%.0f", false};
}

VMPanelView::VMPanelView(std::string_view className) : plat::View({}, className) {}

VMPanelView::~VMPanelView() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  VMRangeIndicatorView::closeIfShown(rIndicatorView_);
}

std::shared_ptr<VMPanelView> VMPanelView::instanceView(std::string_view panelClass) {
  auto panel =
      std::dynamic_pointer_cast<VMPanelView>(plat::Nib::firstObjectNamed(VMBundle::pUhAYaMzREMyUfcE(), panelClass));
  if (!panel) plat::log("settings panel: no panel %@ from its nib", {std::string(panelClass)});
  return panel;
}

void VMPanelView::awakeFromNib() {
  plat::View::awakeFromNib();
  entry_ = VMPanelRegistry::entryNamed(className());
  setFrame(plat::Rect::make(0, 0, panelWidth(), panelHeight()));
  if (!description().capture.slots.empty()) {
    auto self = std::static_pointer_cast<VMPanelView>(shared_from_this());
    plat::NotificationCenter::defaultCenter()->addObserver(self, &VMPanelView::deviceKeyPressed,
                                                           VMTouchItemCreater::kKeyEvent);
  }
}

const VMPanelDescription& VMPanelView::description() const {
  static const VMPanelDescription kNone;
  return entry_ ? entry_->description : kNone;
}

double VMPanelView::panelWidth() {
  const plat::Size size = screenSize();
  return std::max(size.width, size.height) / 3 * 2;
}

double VMPanelView::panelHeight() const {
  const VMPanelHeight& height = description().height;
  if (!height.fromShorterSide) return height.points;
  const plat::Size size = screenSize();
  return std::min(size.width, size.height) + height.points;
}

std::shared_ptr<plat::Label> VMPanelView::infoLabel() const { return outlet<plat::Label>("infoLabel"); }

std::shared_ptr<VMRangeIndicatorView> VMPanelView::rIndicatorView() {
  if (!rIndicatorView_) rIndicatorView_ = std::make_shared<VMRangeIndicatorView>();
  return rIndicatorView_;
}

void VMPanelView::reloadViewIn(const std::shared_ptr<plat::ScrollView>& scrollView) {
  if (!scrollView) return;
  // The previous panel goes here.
  const auto previous = scrollView->subviews();
  for (const auto& view : previous) view->removeFromSuperview();
  scrollView->setContentSize({panelWidth() - kContentWidthInset, panelHeight()});
  scrollView->addSubview(shared_from_this());
  reloadView();
}

void VMPanelView::reloadView() {
  if (auto label = infoLabel()) label->setText(touchItem_ ? touchItem_->keyTypeInfo() : std::string());
  const VMPanelDescription& d = description();
  for (std::size_t i = 0; i < d.rows.size(); ++i) fillValueRow(i);
  for (std::size_t i = 0; i < d.segments.size(); ++i) fillSegment(i);
  if (d.retouch) fillRetouchSection();
  if (!d.capture.slots.empty()) fillCaptureSlots();
}

std::string VMPanelView::previewName() const { return touchItem_ ? touchItem_->name() : std::string(); }

// ---- Value rows ----

void VMPanelView::fillValueRow(std::size_t index) {
  const VMValueRow& row = description().rows[index];
  auto slider = outlet<plat::Slider>(row.slider);
  if (!slider) return;
  if (row.minimum) slider->setMinimumValue(*row.minimum);
  if (row.maximum) slider->setMaximumValue(*row.maximum);
  // The slider keeps single precision; a value beyond its range shows
  // clamped while the item keeps its own until the row is used.
  slider->setValue(static_cast<float>(touchItem_ ? row.property.get(*touchItem_) : 0.0));
  VMSettingPages::showSliderValue(settingRow(row, slider, outlet<plat::Label>(row.valueLabel), touchItem_));
}

void VMPanelView::valueRowChanged(std::size_t index) {
  const VMValueRow& row = description().rows.at(index);
  auto slider = outlet<plat::Slider>(row.slider);
  VMSettingPages::takeSliderValue(settingRow(row, slider, outlet<plat::Label>(row.valueLabel), touchItem_));
  // The preview follows the finger; a change without one (no touch down
  // yet) has nothing to move.
  if (row.preview != VMRowPreview::None && rIndicatorView_ && slider && touchItem_)
    rIndicatorView_->changeCenter({touchItem_->x(), touchItem_->y()}, slider->value());
}

void VMPanelView::valueRowStepped(std::size_t index, int direction) {
  const VMValueRow& row = description().rows.at(index);
  VMSettingPages::stepValueRow(
      settingRow(row, outlet<plat::Slider>(row.slider), outlet<plat::Label>(row.valueLabel), touchItem_), direction);
}

void VMPanelView::previewTouchDown(std::size_t index) {
  const VMValueRow& row = description().rows.at(index);
  if (!touchItem_) return;
  const plat::Point center{touchItem_->x(), touchItem_->y()};
  auto image = VMBundle::imageNamed(touchItem_->image());
  auto preview = rIndicatorView();
  if (row.preview == VMRowPreview::Line) {
    auto slider = outlet<plat::Slider>(row.slider);
    const std::int32_t angle =
        row.lineAngle ? static_cast<std::int32_t>(row.lineAngle->get(*touchItem_)) : previewAngle();
    preview->showAnyLineNamed(previewName(), image, center, angle, slider ? slider->value() : 0.0);
  } else {
    // The ring's radius follows the slider from its first change on.
    preview->showRingNamed(previewName(), image, center);
  }
  if (rChangedBlock_) rChangedBlock_(false);
}

void VMPanelView::previewTouchUp(std::size_t index) {
  (void)index;
  rIndicatorView()->close();
  if (rChangedBlock_) rChangedBlock_(true);
}

// ---- Segmented controls ----

void VMPanelView::fillSegment(std::size_t index) {
  const VMSegmentRow& row = description().segments[index];
  auto segment = outlet<plat::SegmentedControl>(row.segment);
  if (!segment || !touchItem_) return;
  if (row.text)
    segment->setSelectedSegmentIndex(plat::integerValueText(row.text->get(*touchItem_)));
  else if (row.number)
    segment->setSelectedSegmentIndex(static_cast<long>(row.number->get(*touchItem_)));
}

void VMPanelView::segmentChanged(std::size_t index) {
  const VMSegmentRow& row = description().segments.at(index);
  auto segment = outlet<plat::SegmentedControl>(row.segment);
  if (!segment || !touchItem_) return;
  const long selected = segment->selectedSegmentIndex();
  if (row.text)
    row.text->set(*touchItem_, plat::format("%d", {selected}));
  else if (row.number)
    row.number->set(*touchItem_, static_cast<double>(selected));
}

// ---- The FPS-point re-touch section ----

void VMPanelView::fillRetouchSection() {
  const VMRetouchSection& section = *description().retouch;
  if (auto segment = outlet<plat::SegmentedControl>(section.segment); segment && touchItem_)
    segment->setSelectedSegmentIndex(plat::integerValueText(section.retouchFps.get(*touchItem_)));
  auto manager = VMTouchManager::sharedManager();
  auto cover = outlet<plat::View>(kRetouchCover);
  auto label = outlet<plat::Label>(kRetouchLabel);
  const char* advice = manager->isZJZ2() ? kRetouchLongAdvice : manager->isCJZC() ? kRetouchShortAdvice : nullptr;
  // Only the games that lose their view after a click can use the section.
  if (cover) cover->setHidden(advice != nullptr);
  if (advice && label) label->setText(VMLocalizedString(advice));
}

void VMPanelView::retouchSegmentChanged() {
  const VMRetouchSection& section = *description().retouch;
  auto segment = outlet<plat::SegmentedControl>(section.segment);
  if (segment && touchItem_) section.retouchFps.set(*touchItem_, plat::format("%d", {segment->selectedSegmentIndex()}));
}

// ---- Help pop-ups ----

void VMPanelView::showHelp(const std::string& message) {
  VMCAlertView::initWithTitle(VMLocalizedString(kHelpTitle), VMLocalizedString(message),
                              {VMLocalizedString(kHelpClose)}, nullptr)
      ->show([](std::int64_t) {});
}

// ---- Key-capture slots ----

std::string VMPanelView::keyName(const std::string& keyText) {
  if (keyText == kNoKey) return VMLocalizedString(kSlotNotSet);
  return VMDragItem::title(std::string_view(keyText));
}

std::shared_ptr<plat::Button> VMPanelView::slotButton(std::size_t slot) const {
  return outlet<plat::Button>(description().capture.slots.at(slot).button);
}

void VMPanelView::showSlotKey(std::size_t index) {
  const VMCaptureSlot& slot = description().capture.slots[index];
  auto button = slotButton(index);
  const std::string key = touchItem_ ? slot.key.get(*touchItem_) : std::string(kNoKey);
  if (!slot.nameLabel) {
    // A direction slot shows its key on the button itself, as the key-name
    // table names it: a direction without a key is no "未设置" but "unknow".
    if (button) button->setTitle(VMDragItem::title(std::string_view(key)), plat::ControlStateNormal);
    return;
  }
  if (auto label = outlet<plat::Label>(slot.nameLabel)) label->setText(keyName(key));
  if (button && key != kNoKey) button->setTitle(VMLocalizedString(kSlotChange), plat::ControlStateNormal);
}

bool VMPanelView::sectionHasKey(std::size_t section) const {
  if (!touchItem_) return false;
  for (const VMCaptureSlot& slot : description().capture.slots)
    if (slot.section == section && slot.key.get(*touchItem_) != kNoKey) return true;
  return false;
}

void VMPanelView::showSection(std::size_t index, bool on) {
  const VMCaptureSection& section = description().capture.sections.at(index);
  if (auto onSwitch = outlet<plat::Switch>(section.onSwitch)) onSwitch->setOn(on);
  if (auto cover = outlet<plat::View>(section.cover)) cover->setHidden(on);
}

void VMPanelView::fillCaptureSlots() {
  const VMCaptureSlots& capture = description().capture;
  for (std::size_t i = 0; i < capture.slots.size(); ++i) {
    auto button = slotButton(i);
    if (button && capture.slots[i].nameLabel) {
      button->setTitle(VMLocalizedString(kSlotSet), plat::ControlStateNormal);
      button->setTitle(VMLocalizedString(kSlotCancel), plat::ControlStateSelected);
      button->setTitleColor(kSlotTitleColor, plat::ControlStateNormal);
      button->setTitleColor(plat::Color::whiteColor(), plat::ControlStateSelected);
    }
    showSlotKey(i);
  }
  for (std::size_t s = 0; s < capture.sections.size(); ++s) showSection(s, sectionHasKey(s));
}

void VMPanelView::captureSlotClicked(std::size_t index) {
  const VMCaptureSlots& capture = description().capture;
  auto tapped = slotButton(index);
  if (tapped) tapped->setSelected(!tapped->isSelected());
  // At most one slot waits, whatever its section and cover.
  for (std::size_t i = 0; i < capture.slots.size(); ++i)
    if (auto other = slotButton(i); i != index && other) other->setSelected(false);
  // A direction slot has no label of its own and leaves the others as they
  // were, a prompt included, until the next refresh.
  if (capture.refreshLabelsOnTap && capture.slots.at(index).nameLabel) reloadButtonAndLabel();
}

void VMPanelView::reloadButtonAndLabel() {
  const VMCaptureSlots& capture = description().capture;
  for (std::size_t i = 0; i < capture.slots.size(); ++i) {
    const VMCaptureSlot& slot = capture.slots[i];
    if (!slot.nameLabel) continue;
    auto label = outlet<plat::Label>(slot.nameLabel);
    if (!label) continue;
    auto button = slotButton(i);
    if (button && button->isSelected())
      label->setText(VMLocalizedString(kSlotWaiting));
    else
      label->setText(keyName(touchItem_ ? slot.key.get(*touchItem_) : std::string(kNoKey)));
  }
}

void VMPanelView::captureSectionChanged(std::size_t index) {
  const VMCaptureSection& section = description().capture.sections.at(index);
  auto onSwitch = outlet<plat::Switch>(section.onSwitch);
  const bool on = onSwitch && onSwitch->isOn();
  if (auto cover = outlet<plat::View>(section.cover)) cover->setHidden(on);
  if (!on) {
    // Off clears the section's keys; on leaves them as they are.
    const VMCaptureSlots& capture = description().capture;
    for (std::size_t i = 0; i < capture.slots.size(); ++i) {
      const VMCaptureSlot& slot = capture.slots[i];
      if (slot.section != index) continue;
      if (touchItem_) slot.key.set(*touchItem_, kNoKey);
      if (slot.nameLabel)
        if (auto label = outlet<plat::Label>(slot.nameLabel)) label->setText(VMLocalizedString(kSlotNotSet));
      if (auto button = slotButton(i)) {
        button->setSelected(false);
        button->setTitle(VMLocalizedString(kSlotSet), plat::ControlStateNormal);
      }
    }
  }
  captureSectionDidChange(index, on);
}

void VMPanelView::deviceKeyPressed(const plat::Notification& notification) {
  const auto pressed = notification.object.object<VMDragItem>();
  // Only plain keys bind: d-pad, stick, combination, mouse and touchpad
  // items leave the waiting slot waiting.
  if (!pressed || pressed->configType() != VMLayoutFormat::kKeysConfig || !touchItem_) return;
  const std::string key = pressed->touchIDText();
  const VMCaptureSlots& capture = description().capture;
  for (std::size_t i = 0; i < capture.slots.size(); ++i) {
    auto button = slotButton(i);
    if (!button || !button->isSelected()) continue;
    capture.slots[i].key.set(*touchItem_, key);
    button->setSelected(false);
    showSlotKey(i);
    return;
  }
}
