#include "VMHelper/editor/screens/VMMFIViewController.h"

#include <algorithm>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMCFTips.h"
#include "VMHelper/editor/screens/VMEditorLoading.h"
#include "VMHelper/editor/screens/VMMFISpeedCell.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMMFIItemManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/services/PopoverMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {
void registerNativeScreen(plat::Process& process) {
  process.runtime().registerClass("VMMFIViewController", "UIViewController");
}
const plat::ProcessStartHook kRegisterNativeScreen(registerNativeScreen);

// The load state of the native assignment while a load is under way.
constexpr std::int64_t kNativeDataLoading = 1;

// The keys the screen never binds: the sticks' direction keys (16..23) and,
// with a message, the keyboard's W, A, S, D, which move.
bool isNativeStickDirectionKey(std::int64_t key) { return key >= 16 && key <= 23; }
bool isNativeMoveKey(std::int64_t key) { return key == 94 || key == 107 || key == 108 || key == 109; }

constexpr plat::Color kNativeChangedKeyColor = VMMFISpeedCell::kChangedColor;
constexpr plat::Color kNativeDefaultKeyColor = VMMFISpeedCell::kUnchangedColor;
constexpr plat::Color kNativeTopLineColor = plat::Color::white(2.0 / 3.0);
constexpr double kNativeRowFontSize = 14;

// The more menu's rows.
struct NativeMenuRow {
  const char* image;
  const char* title;
  void (VMMFIViewController::*chosen)();
};

// The longer and the shorter side of the main screen: the page is landscape
// whatever the orientation.
struct NativePageSides {
  double longer;
  double shorter;
};
NativePageSides nativePageSides() {
  const plat::Size size = plat::Screen::mainScreen()->bounds().size;
  return {std::max(size.width, size.height), std::min(size.width, size.height)};
}

// Reads the load state every second while a load is under way, until it has
// ended (2 loaded, 3 no assignment). With no load under way (0) none would
// ever end, and a load that hangs is not waited for without bound either:
// either way the list shows what the model holds.
void waitForNativeAssignment(int reads, std::function<void()> ready) {
  const std::int64_t state = VMDataManager::sharedManager()->nativeDataLoadST();
  if (state != kNativeDataLoading || reads >= VMMFIViewController::kMaxLoadReads) return ready();
  plat::globalQueue().after(VMMFIViewController::kLoadReadInterval, [reads, ready = std::move(ready)]() mutable {
    waitForNativeAssignment(reads + 1, std::move(ready));
  });
}

void nativeToast(const char* text, double seconds) {
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString(text), seconds);
}
}  // namespace

VMMFIViewController::VMMFIViewController() : VMLandscape<plat::ViewController>("VMMFIViewController") {}

void VMMFIViewController::viewDidLoad() {
  auto page = view();
  page->setBackgroundColor(plat::Color::whiteColor());
  page->setAlpha(0.9);
  createTopView();
  std::weak_ptr<VMMFIViewController> weak = std::static_pointer_cast<VMMFIViewController>(shared_from_this());
  VMReleaseMappingThenLoad(
      [weak] {
        if (auto self = weak.lock()) self->didLoad();
      },
      [](std::function<void()> ready) { waitForNativeAssignment(1, std::move(ready)); });
}

void VMMFIViewController::didLoad() {
  loadData();
  auto self = std::static_pointer_cast<VMMFIViewController>(shared_from_this());
  plat::NotificationCenter::defaultCenter()->addObserver(self, &VMMFIViewController::keyPress,
                                                         VMTouchBluetoothManager::kKeyEventPress);
}

void VMMFIViewController::createTopView() {
  const double width = nativePageSides().longer;
  auto self = std::static_pointer_cast<VMMFIViewController>(shared_from_this());

  auto title = std::make_shared<plat::Label>(plat::Rect::make(0, 0, width, kTopBarHeight));
  title->setBackgroundColor(plat::Color::whiteColor());
  title->setTextAlignment(plat::TextAlignment::Center);
  title->setText(VMLocalizedString("原生模式"));

  auto back = std::make_shared<plat::Button>(plat::Rect::make(0, 0, 70, kTopBarHeight));
  back->setTitle("    ", plat::ControlStateNormal);
  back->setImage(VMBundle::imageNamed("icons8-left_4"), plat::ControlStateNormal);
  back->setImageContentMode(plat::ContentMode::ScaleAspectFit);
  back->setImageEdgeInsets({7.5, 7, 7.5, 2});
  back->addTarget(self, &VMMFIViewController::closeButtonClicked, plat::ControlEventTouchUpInside);

  moreButton_ = std::make_shared<plat::Button>(plat::Rect::make(width - 60, 0, 46, 46));
  moreButton_->setImage(VMBundle::imageNamed("ntmore"), plat::ControlStateNormal);
  moreButton_->setImageEdgeInsets({7.5, 2, 7.5, 2});
  moreButton_->setImageContentMode(plat::ContentMode::ScaleAspectFit);
  moreButton_->addTarget(self, &VMMFIViewController::moreButtonClicked, plat::ControlEventTouchUpInside);

  auto line = std::make_shared<plat::View>(plat::Rect::make(0, kTopBarHeight, width, 0.5));
  line->setBackgroundColor(kNativeTopLineColor);

  auto page = view();
  page->addSubview(title);
  page->addSubview(back);
  page->addSubview(moreButton_);
  page->addSubview(line);
}

std::shared_ptr<plat::TableView> VMMFIViewController::tableView() {
  if (tableView_) return tableView_;
  const NativePageSides sides = nativePageSides();
  const double top = kTopBarHeight + 1;
  plat::Rect frame = plat::Rect::make(0, top, sides.longer, sides.shorter - top);
  // Clear of the rounded corners and the sensor housing.
  if (VMHelperUtils::deviceModelName() == "iPhone X")
    frame = plat::Rect::make(24, top, sides.longer - 48, sides.shorter - top);
  tableView_ = std::make_shared<plat::TableView>(frame, plat::TableViewStyle::Plain);
  auto self = std::static_pointer_cast<VMMFIViewController>(shared_from_this());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setCellLayoutMarginsFollowReadableWidth(false);
  view()->addSubview(tableView_);
  return tableView_;
}

void VMMFIViewController::loadData() {
  // The rows may be another family's now: a row that waited would bind the
  // next key in rows that never showed it waiting.
  deselectCell();
  VMMFIItemManager::sharedManager()->loadData();
  tableView()->reloadData();
}

void VMMFIViewController::viewWillDisappear(bool animated) {
  (void)animated;
  deselectCell();
  // A speed row saves when its finger lets go. Closed under the finger (the
  // pad's keys, the pad gone), the page never hears that lift, yet the game
  // plays the speed shown: the next start must read it too.
  auto model = VMMFIItemManager::sharedManager();
  if (model->pointSpeed()->isChange() || model->turnSpeed()->isChange()) model->saveData();
}

void VMMFIViewController::closeButtonClicked(plat::Control& sender) {
  (void)sender;
  plat::NotificationCenter::defaultCenter()->post(VMTouchBluetoothManager::kRequestOpenSettingView);
}

void VMMFIViewController::moreButtonClicked(plat::Control& sender) {
  static constexpr NativeMenuRow kRows[] = {
      {"popreset", "恢复默认", &VMMFIViewController::resetData},
      {"popchange", "切换映射", &VMMFIViewController::changeToTouch},
      {"popinfo", "注意事项", &VMMFIViewController::showTips},
  };
  // Each row holds the page weakly: the menu may outlive it.
  std::weak_ptr<VMMFIViewController> weak = std::static_pointer_cast<VMMFIViewController>(shared_from_this());
  std::vector<plat::PopoverMenuItem> items;
  for (const auto& row : kRows)
    items.push_back({VMLocalizedString(row.title), VMBundle::imageNamed(row.image), [weak, chosen = row.chosen] {
                       if (auto self = weak.lock()) ((*self).*chosen)();
                     }});
  plat::PopoverMenu::showFromView(sender.shared_from_this(), std::move(items), {}, plat::PopoverMenuStyle::Light, true,
                                  VMNoStateBarWindow::visibleTouchWindow());
}

void VMMFIViewController::resetData() {
  // The rows come back anew: a row that waited would take the next key
  // without showing that it waits.
  deselectCell();
  VMMFIItemManager::sharedManager()->resetData();
  tableView()->reloadData();
}

void VMMFIViewController::changeToTouch() {
  if (auto d = delegate()) d->mfiViewControllerChangeToTouch(*this);
}

void VMMFIViewController::showTips() {
  if (!VMTouchManager::sharedManager()->isCF()) return;
  // Both at once, the second over the first.
  VMCFTips::showFirstLaunchTip("卡顿提示");
  VMCFTips::showNativeModeTip("连接提示");
}

void VMMFIViewController::keyPress(const plat::Notification& notification) {
  const std::int64_t* key = notification.object.get<std::int64_t>();
  if (!key || isNativeStickDirectionKey(*key)) return;
  auto model = VMMFIItemManager::sharedManager();
  if (!model->selected()) return;
  // The rows and their file are one family's: another family numbers its
  // keys otherwise, and a key it bound here would be a key the rows' own
  // controller does not have.
  const std::string pressedBy = plat::stringFor(notification.userInfo, VMTouchBluetoothManager::kDeviceIdKey);
  if (VMTouchBluetoothManager::sharedManager()->familyAtDeviceID(pressedBy) != model->chip()) {
    VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(
        plat::format(VMLocalizedString(kOtherFamilyNotice), {model->chipControllerName()}), kOtherFamilyNoticeSeconds);
    return;
  }
  if (isNativeMoveKey(*key)) {
    nativeToast(kMoveKeysNotice, kShortNoticeSeconds);
    return;
  }
  model->changeCurrentItemKeyValue(static_cast<std::int32_t>(*key));
  deselectCell();
  updateCell();
}

void VMMFIViewController::deselectCell() {
  auto model = VMMFIItemManager::sharedManager();
  if (!model->selected()) return;
  if (tableView_)
    tableView_->deselectRowAtIndexPath(plat::IndexPath::indexPathForRow(model->selectedIndex() + kSpeedRows, 0), false);
  model->setSelected(false);
}

void VMMFIViewController::updateCell() {
  if (tableView_)
    tableView_->reloadRowsAtIndexPaths(tableView_->indexPathsForVisibleRows(), plat::TableViewRowAnimation::Automatic);
}

long VMMFIViewController::tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) {
  (void)tableView;
  (void)section;
  return kSpeedRows + static_cast<long>(VMMFIItemManager::sharedManager()->dataArray().size());
}

std::shared_ptr<plat::TableViewCell> VMMFIViewController::tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                                         plat::IndexPath indexPath) {
  auto model = VMMFIItemManager::sharedManager();
  if (indexPath.row < kSpeedRows) {
    auto cell = std::dynamic_pointer_cast<VMMFISpeedCell>(
        tableView.dequeueReusableCellWithIdentifier(VMMFISpeedCell::kReuseIdentifier));
    if (!cell)
      cell = std::dynamic_pointer_cast<VMMFISpeedCell>(
          plat::Nib::firstObjectNamed(VMBundle::pUhAYaMzREMyUfcE(), VMMFISpeedCell::kNibName));
    // Without its description (logged) the row stays empty rather than failing.
    if (!cell) return std::make_shared<plat::TableViewCell>();
    cell->setupWithItem(indexPath.row == 0 ? model->pointSpeed() : model->turnSpeed());
    return cell;
  }
  auto cell = tableView.dequeueReusableCellWithIdentifier(kActionCellIdentifier);
  if (!cell) cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Value1, kActionCellIdentifier);
  const auto& rows = model->dataArray();
  const auto index = static_cast<std::size_t>(indexPath.row - kSpeedRows);
  if (index >= rows.size()) return cell;
  const auto& row = rows[index];
  auto text = cell->textLabel();
  text->setText(row->name());
  text->setFont(plat::Font::systemFontOfSize(kNativeRowFontSize));
  auto detail = cell->detailTextLabel();
  detail->setText(row->keyName());
  detail->setFont(plat::Font::systemFontOfSize(kNativeRowFontSize));
  detail->setTextColor(row->isChange() ? kNativeChangedKeyColor : kNativeDefaultKeyColor);
  return cell;
}

double VMMFIViewController::tableViewHeightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) {
  (void)tableView;
  return indexPath.row < kSpeedRows ? kSpeedRowHeight : kActionRowHeight;
}

void VMMFIViewController::tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) {
  if (indexPath.row < kSpeedRows) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    return;
  }
  auto model = VMMFIItemManager::sharedManager();
  const auto index = static_cast<std::int32_t>(indexPath.row - kSpeedRows);
  // A second tap on the waiting row cancels the wait.
  if (model->selected() && model->selectedIndex() == index) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    model->setSelected(false);
    return;
  }
  const auto& rows = model->dataArray();
  if (static_cast<std::size_t>(index) < rows.size() && rows[static_cast<std::size_t>(index)]->changeEnabled()) {
    model->setSelected(true);
    model->setSelectedIndex(index);
    nativeToast(kPressKeyNotice, kPressKeyNoticeSeconds);
    return;
  }
  model->setSelected(false);
  tableView.deselectRowAtIndexPath(indexPath, false);
  nativeToast(kFixedKeyNotice, kShortNoticeSeconds);
}
