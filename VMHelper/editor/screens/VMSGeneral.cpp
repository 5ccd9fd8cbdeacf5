#include "VMHelper/editor/screens/VMSGeneral.h"

#include <cstdint>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "VMHelper/views/VMSettingPages.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"

namespace {
void registerGeneralPage(plat::Process& process) { process.runtime().registerClass("VMSGeneral", "UIView"); }
const plat::ProcessStartHook kRegisterGeneralPage(registerGeneralPage);

// The key-name table's name, "未设置" for none (-1) or an id outside it.
std::string combKeyName(std::int64_t key) {
  const std::string name = VMDragItem::titleAtIndex(key);
  return name == "unknow" ? VMLocalizedString("未设置") : name;
}

// Queued as the success alert is, after the page has shown the stored key.
void tellKeyNotChanged() {
  plat::mainQueue().async([] {
    VMCAlertView::initWithTitle(VMLocalizedString(VMSGeneral::kKeyNotChangedTitle),
                                VMLocalizedString(VMSGeneral::kKeyNotChangedMessage), {VMLocalizedString("确定")},
                                nullptr)
        ->show([](std::int64_t) {});
  });
}
}  // namespace

VMSGeneral::VMSGeneral(plat::Rect frame) : plat::View(frame, "VMSGeneral") {}

VMSGeneral::~VMSGeneral() { plat::NotificationCenter::defaultCenter()->removeObserver(this); }

std::shared_ptr<VMSGeneral> VMSGeneral::initWithFrame(plat::Rect frame) {
  auto page = std::make_shared<VMSGeneral>(frame);
  page->build();
  return page;
}

void VMSGeneral::build() {
  const double w = frame().size.width;
  setBackgroundColor(VMSettingPages::kPageBackground);
  addSubview(VMSettingPages::captionRow(plat::Rect::make(8, 8, w - 16, 35), "当前版本:"));
  verNumverLabel_ = VMSettingPages::valueLabel(plat::Rect::make(w - 68, 8, 60, 35),
                                               plat::format("%@", {VMHelperUtils::sharedUtils()->version()}));
  addSubview(verNumverLabel_);
  auto line = std::make_shared<plat::View>(plat::Rect::make(8, 43, w - 16, 1));
  line->setBackgroundColor(VMSettingPages::kLineColor);
  addSubview(line);

  addSubview(VMSettingPages::captionRow(plat::Rect::make(8, 44, w - 16, 35), "组合基础键:"));
  combLabel_ = VMSettingPages::valueLabel(plat::Rect::make(8, 44, w - 16, 35), {});
  addSubview(combLabel_);
  showStoredKeyName();
  changeCombButton_ = VMSettingPages::darkButton(plat::Rect::make(w - 68, 44, 60, 35), "设置");
  changeCombButton_->addTarget(this, &VMSGeneral::changeCombButtonClicked, plat::ControlEventTouchUpInside);
  addSubview(changeCombButton_);

  addSubview(VMSettingPages::captionRow(plat::Rect::make(8, 80, w - 16, 35), "按键提示:"));
  keyViewSegment_ = std::make_shared<plat::SegmentedControl>(
      std::vector<std::string>{VMLocalizedString("显示"), VMLocalizedString("隐藏")},
      plat::Rect::make(w - 128, 80, 120, 35));
  keyViewSegment_->setTintColor(VMSettingPages::kDark);
  keyViewSegment_->setSelectedSegmentIndex(VMTouchManager::sharedManager()->keyViewIsVisble() ? 0 : 1);
  keyViewSegment_->addTarget(this, &VMSGeneral::keyViewSegmentChanged, plat::ControlEventValueChanged);
  addSubview(keyViewSegment_);

  auto press = std::make_shared<plat::LongPressGestureRecognizer>(this, &VMSGeneral::viewLongPress);
  press->setMinimumPressDuration(kLongPressDuration);
  addGestureRecognizer(press);
  plat::NotificationCenter::defaultCenter()->addObserver(std::static_pointer_cast<VMSGeneral>(shared_from_this()),
                                                         &VMSGeneral::keyPressed,
                                                         VMTouchBluetoothManager::kKeyEventPress);
}

bool VMSGeneral::isCapturing() const { return changeCombButton_->currentTitle() == VMLocalizedString("取消"); }

void VMSGeneral::setCapturing(bool capturing) {
  changeCombButton_->setTitle(VMLocalizedString(capturing ? "取消" : "设置"), plat::ControlStateNormal);
}

void VMSGeneral::showStoredKeyName() {
  combLabel_->setText(combKeyName(VMTouchManager::sharedManager()->getCombKey()));
}

void VMSGeneral::changeCombButtonClicked(plat::Control& sender) {
  if (isCapturing()) {
    showStoredKeyName();
    setCapturing(false);
    return;
  }
  if (changeCombButton_->currentTitle() != VMLocalizedString("设置")) return;
  auto self = std::static_pointer_cast<VMSGeneral>(shared_from_this());
  std::vector<plat::PopoverMenuItem> rows{
      {VMLocalizedString("修改"), nullptr,
       [self] {
         self->combLabel_->setText(VMLocalizedString("请按手柄/键鼠按键进行修改"));
         self->setCapturing(true);
       }},
      {VMLocalizedString("重置"), nullptr,
       [self] {
         const bool stored = VMTouchManager::sharedManager()->setCombKey(-1);
         self->showStoredKeyName();
         self->setCapturing(false);
         if (!stored) tellKeyNotChanged();
       }},
  };
  plat::PopoverMenu::showFromView(sender.shared_from_this(), std::move(rows), {}, plat::PopoverMenuStyle::Light, true,
                                  VMNoStateBarWindow::visibleTouchWindow());
}

void VMSGeneral::keyPressed(const plat::Notification& notification) {
  if (!isCapturing()) return;
  const auto* key = notification.object.get<std::int64_t>();
  if (!key) return;
  const bool stored = VMTouchManager::sharedManager()->setCombKey(*key);
  showStoredKeyName();
  setCapturing(false);
  if (!stored) {
    tellKeyNotChanged();
    return;
  }
  const std::string name = combKeyName(*key);
  plat::mainQueue().async([name] {
    const std::string message =
        plat::format(VMLocalizedString("在映射界面按下[%@+任意键]可映射组合键\n\n* "
                                       "注意：%@将只能作为组合键使用，之前使用该键映射的其他功能将失效。"),
                     {name, name});
    VMCAlertView::initWithTitle(VMLocalizedString("修改成功"), message, {VMLocalizedString("确定")}, nullptr)
        ->show([](std::int64_t) {});
  });
}

void VMSGeneral::viewLongPress(plat::GestureRecognizer& recognizer) {
  if (recognizer.state() != plat::GestureRecognizerState::Began) return;
  auto manager = VMTouchManager::sharedManager();
  const bool hide = !manager->floatingBallIsHide();
  const char* told = nullptr;
  if (manager->setFloatingBallHide(hide))
    told = hide ? "悬浮球已隐藏" : "悬浮球已取消隐藏";
  else
    told = hide ? kBallNotHiddenToast : kBallNotShownToast;
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(told), kToastSeconds);
}

void VMSGeneral::keyViewSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto manager = VMTouchManager::sharedManager();
  if (manager->setKeyViewVisible(keyViewSegment_->selectedSegmentIndex() == 0)) return;
  keyViewSegment_->setSelectedSegmentIndex(manager->keyViewIsVisble() ? 0 : 1);
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(kHintsNotChangedToast), kToastSeconds);
}
