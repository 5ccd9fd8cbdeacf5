#include "VMHelper/editor/screens/VMSettingViewController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/screens/VMMagicLineView.h"
#include "VMHelper/editor/screens/VMSGeneral.h"
#include "VMHelper/editor/screens/VMSTestView.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace {
void registerSettingScreens(plat::Process& process) {
  process.runtime().registerClass("VMSettingViewController", "UIViewController");
  process.runtime().registerClass("VMSettingNavigationViewController", "UINavigationController");
}
const plat::ProcessStartHook kRegisterSettingScreens(registerSettingScreens);

// The rows' titles; the third only where the skill aid line exists.
const char* const kSettingRows[] = {"基本设置", "测试", "技能辅助线"};
constexpr long kRowsWithoutSkillLine = 2;
constexpr long kRowsWithSkillLine = 3;
constexpr long kSkillLineRow = 2;

// Below the navigation bar: 32 points on a phone in landscape.
constexpr double kTop = 32;
constexpr double kTopTablet = 64;

// The skill aid line is the MOBA game's, for the kinds that aim with a stick.
bool offersSkillLine() {
  if (!VMTouchManager::sharedManager()->isWZRY()) return false;
  const std::string kind = VMTouchManager::sharedManager()->lastDataKind();
  return kind == "0" || kind == "3";
}
}  // namespace

VMSettingNavigationViewController::VMSettingNavigationViewController(std::shared_ptr<plat::ViewController> root)
    : VMLandscape<plat::NavigationController>(std::move(root), "VMSettingNavigationViewController") {}

VMSettingViewController::VMSettingViewController() : VMLandscape<plat::ViewController>("VMSettingViewController") {}

void VMSettingViewController::viewDidLoad() {
  VMTouchManager::sharedManager()->setTouchSettingViewLoadST(VMScreenLoadState::Shown);
  const plat::Size screen = plat::Screen::mainScreen()->bounds().size;
  const double L = std::max(screen.width, screen.height), S = std::min(screen.width, screen.height);
  auto root = view();
  root->setBackgroundColor(plat::Color::whiteColor());
  navigationItem()->setTitle(VMLocalizedString("设置"));
  selectedIndex_ = 0;
  auto self = std::dynamic_pointer_cast<VMSettingViewController>(shared_from_this());

  firstTableView_ = std::make_shared<plat::TableView>(plat::Rect::make(0, kTop, L / 3, S - kTop));
  firstTableView_->setDataSource(self);
  firstTableView_->setDelegate(self);
  firstTableView_->setTag(kFixedTag);
  root->addSubview(firstTableView_);
  // Asked now: no layout pass would load it before the player sees it.
  firstTableView_->reloadData();

  const plat::Rect page = plat::Rect::make(L / 3, kTop, 2 * L / 3, S - kTop);
  testView_ = VMSTestView::initWithFrame(page);
  testView_->setTag(kTestPageTag);
  testView_->setHidden(true);
  root->addSubview(testView_);

  const bool tablet = plat::Device::currentDevice()->userInterfaceIdiom() == plat::UserInterfaceIdiom::Pad;
  generalView_ =
      VMSGeneral::initWithFrame(tablet ? plat::Rect::make(L / 3, kTopTablet, 2 * L / 3, S - kTopTablet) : page);
  generalView_->setTag(kPageTagBase);
  root->addSubview(generalView_);

  mageicLineView_ = VMMagicLineView::instanceView();
  magicLineScrollView_ = std::make_shared<plat::ScrollView>(page);
  magicLineScrollView_->setTag(kPageTagBase + kSkillLineRow);
  magicLineScrollView_->setHidden(true);
  magicLineScrollView_->setContentSize(mageicLineView_->frame().size);
  magicLineScrollView_->addSubview(mageicLineView_);
  root->addSubview(magicLineScrollView_);

  auto back = std::make_shared<plat::Button>(plat::Rect::make(0, 0, kBackButtonSize, kBackButtonSize));
  back->setBackgroundImage(VMBundle::imageNamed("icons8-left_4"), plat::ControlStateNormal);
  back->addTarget(this, &VMSettingViewController::backButtonClicked, plat::ControlEventTouchUpInside);
  navigationItem()->setLeftBarButtonItem(plat::BarButtonItem::itemWithButton(back));

  auto separator = std::make_shared<plat::View>(plat::Rect::make(L / 3, 0, 1, S));
  separator->setBackgroundColor(plat::Color::rgb(161, 161, 161));
  separator->setTag(kFixedTag);
  root->addSubview(separator);
}

void VMSettingViewController::backButtonClicked(plat::Button& button) {
  VMTouchManager::sharedManager()->setTouchSettingViewLoadST(VMScreenLoadState::Closed);
  // The screen may go with the dismissal: it and the button are held until
  // the delegate has heard of them.
  auto self = std::dynamic_pointer_cast<VMSettingViewController>(shared_from_this());
  auto held = button.shared_from_this();
  dismissViewControllerAnimated(true);
  if (auto d = delegate()) d->settingViewController_backButtonClicked(*self, button);
}

void VMSettingViewController::showOrHidden() {
  for (const auto& page : view()->subviews()) {
    if (page->tag() == kFixedTag) continue;
    page->setHidden(page->tag() != selectedIndex_ + kPageTagBase);
  }
  // The lag test is kept from the player: its page never shows.
  for (const auto& page : view()->subviews())
    if (page->tag() == kTestPageTag) page->setHidden(true);
}

long VMSettingViewController::tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) {
  (void)tableView, (void)section;
  return offersSkillLine() ? kRowsWithSkillLine : kRowsWithoutSkillLine;
}

std::shared_ptr<plat::TableViewCell> VMSettingViewController::tableViewCellForRowAtIndexPath(
    plat::TableView& tableView, plat::IndexPath indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Value1, kCellIdentifier);
  const long row = indexPath.row;
  if (row >= 0 && row < kRowsWithSkillLine) cell->textLabel()->setText(VMLocalizedString(kSettingRows[row]));
  cell->setAccessoryType(row == selectedIndex_ ? plat::TableViewCellAccessoryType::Checkmark
                                               : plat::TableViewCellAccessoryType::None);
  return cell;
}

void VMSettingViewController::tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) {
  selectedIndex_ = static_cast<std::int32_t>(indexPath.row);
  showOrHidden();
  tableView.reloadData();
  if (indexPath.row == kSkillLineRow) mageicLineView_->setUpView();
  tableView.deselectRowAtIndexPath(indexPath, false);
}
