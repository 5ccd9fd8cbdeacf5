#include "VMHelper/editor/screens/VMTDLoadViewController.h"

#include <algorithm>
#include <string>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/screens/VMTDScreenParts.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/online/VMADID.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {
const plat::NibClass<VMTDLoadViewController> kLoadNib =
    plat::NibClass<VMTDLoadViewController>("VMTDLoadViewController", "UIViewController")
        .outlet<plat::Label>("topLabel", &VMTDLoadViewController::setTopLabel)
        .outlet<plat::Button>("backButton", &VMTDLoadViewController::setBackButton)
        .outlet<plat::TableView>("leftTableView", &VMTDLoadViewController::setLeftTableView)
        .action("backButtonClicked:", &VMTDLoadViewController::backButtonClicked)
        .loadedFromNib(plat::NibRole::Owner);

const char* const kLoadSectionTitles[] = {"新建空白数据", "预设数据", "自定义数据"};

constexpr const char* kCloudOnTitle = "云存储已开启";
// The no-break space before the full stop of the third line is the system's own.
constexpr const char* kCloudOnMessage =
    "云存储功能已开启，配置文件会自动存储到云端。\n\n*注意！！！以下操作均有可能导致云端数据丢失：\n. "
    "在iOS的设置应用中“清除所有的内容和设置”\n. 反复启用或关闭“限制广告追踪”\u00a0.\n. "
    "在iOS的设置中“还原广告标示符”\n. 通过iTunes对备份进行还原\n. 通过iTunes还原设备";
constexpr const char* kCloudOffTitle = "云存储未开启";
constexpr const char* kCloudOffMessage =
    "云存储功能需要依赖广告标志符，使用云存储功能，需要在系统[设置]->[隐私]->[广告]中，关闭[限制广告跟踪]。";

long recordCount(const plat::Json& records) { return records.is_array() ? static_cast<long>(records.size()) : 0; }
}  // namespace

VMTDLoadViewController::VMTDLoadViewController()
    : VMLandscape<plat::ViewController>("VMTDLoadViewController", kNibName, VMBundle::pUhAYaMzREMyUfcE()) {}

void VMTDLoadViewController::viewDidLoad() {
  touchDataManager_ = VMTouchDataManager::sharedManager();
  if (auto back = backButton()) VMTDScreenParts::styleBackButton(*back);
  if (auto table = leftTableView()) {
    auto self = std::static_pointer_cast<VMTDLoadViewController>(shared_from_this());
    table->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
    table->registerNib(VMBundle::pUhAYaMzREMyUfcE(), VMTDTableViewCell::kNibName, VMTDTableViewCell::kReuseIdentifier);
    table->setDataSource(self);
    table->setDelegate(self);
  }
}

void VMTDLoadViewController::viewWillAppear(bool animated) {
  (void)animated;
  // The blank layout is made anew each time, so it always stands first.
  touchDataManager_->createEmptyData();
  if (auto table = leftTableView()) table->reloadData();
}

void VMTDLoadViewController::backButtonClicked(plat::Control& sender) {
  (void)sender;
  dismissViewControllerAnimated(true);
}

plat::Json VMTDLoadViewController::recordsOf(long section) const {
  const std::string kind = VMTouchManager::sharedManager()->lastDataKind();
  if (section == kDefaultSection) return touchDataManager_->defaultDatasAt(kind);
  if (section == kUserSection) return touchDataManager_->userDatasAt(kind);
  return plat::Json::array();
}

long VMTDLoadViewController::numberOfSectionsInTableView(plat::TableView& tableView) {
  (void)tableView;
  return static_cast<long>(std::size(kLoadSectionTitles));
}

long VMTDLoadViewController::tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) {
  (void)tableView;
  if (section == kBlankSection) return 0;
  // An empty list shows its placeholder row.
  return std::max(1L, recordCount(recordsOf(section)));
}

std::shared_ptr<plat::TableViewCell> VMTDLoadViewController::tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<VMTDTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(VMTDTableViewCell::kReuseIdentifier));
  if (!cell) return std::make_shared<plat::TableViewCell>();
  const plat::Json records = recordsOf(indexPath.section);
  if (indexPath.row < recordCount(records)) {
    cell->setDelegate(std::static_pointer_cast<VMTDLoadViewController>(shared_from_this()));
    cell->showWithData(records[static_cast<std::size_t>(indexPath.row)], VMTDTableViewCell::kLoadMode);
  } else {
    cell->showNoDataTip();
  }
  return cell;
}

std::string VMTDLoadViewController::tableViewTitleForHeaderInSection(plat::TableView& tableView, long section) {
  (void)tableView;
  if (section < 0 || section >= static_cast<long>(std::size(kLoadSectionTitles))) return {};
  return VMLocalizedString(kLoadSectionTitles[section]);
}

double VMTDLoadViewController::tableViewHeightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) {
  (void)tableView, (void)indexPath;
  return VMTDScreenParts::kRowHeight;
}

double VMTDLoadViewController::tableViewHeightForHeaderInSection(plat::TableView& tableView, long section) {
  (void)tableView;
  return section == kBlankSection ? 0 : VMTDScreenParts::kSectionHeaderHeight;
}

std::shared_ptr<plat::View> VMTDLoadViewController::tableViewViewForHeaderInSection(plat::TableView& tableView,
                                                                                    long section) {
  const std::string title = tableViewTitleForHeaderInSection(tableView, section);
  if (title.empty()) return nullptr;
  auto header = VMTDScreenParts::sectionHeader(tableView.bounds().size.width, title);
  if (section != kUserSection) return header;

  const plat::Size screen = plat::Screen::mainScreen()->bounds().size;
  const double longer = std::max(screen.width, screen.height);
  auto cloud =
      std::make_shared<plat::Button>(plat::Rect::make(2 * (longer / 3) - 60, 6, kCloudButtonSize, kCloudButtonSize));
  cloud->setTitle("", plat::ControlStateNormal);
  cloud->setTitleColor(plat::Color::whiteColor(), plat::ControlStateNormal);
  cloud->layer().setCornerRadius(2.0);
  const bool available = VMADID::sharedManager()->getADID().has_value();
  cloud->setImage(VMBundle::imageNamed(available ? "cloudOK" : "cloudClose"), plat::ControlStateNormal);
  cloud->addTarget(std::static_pointer_cast<VMTDLoadViewController>(shared_from_this()),
                   &VMTDLoadViewController::cloudButtonClicked, plat::ControlEventTouchUpInside);
  cloud->setHidden(VMHelperUtils::sharedUtils()->isInternational());
  header->addSubview(cloud);
  cloudButton_ = cloud;
  return header;
}

void VMTDLoadViewController::tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  if (indexPath.section == kDefaultSection || indexPath.section == kUserSection) {
    const plat::Json records = recordsOf(indexPath.section);
    if (indexPath.row >= 0 && indexPath.row < recordCount(records))
      touchDataManager_->updateCurrentData(records[static_cast<std::size_t>(indexPath.row)]);
  }
  tableView.reloadData();
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString("已载入"), kLoadedToastSeconds);
  if (auto d = delegate()) d->dataDidReloadInLoadViewController(*this);
}

void VMTDLoadViewController::actionButton1DidClickedInTDTableViewCell(VMTDTableViewCell& cell) {
  const std::int64_t position = VMTDScreenParts::positionAmongUserLayouts(cell.touchData());
  const std::string name = plat::stringFor(plat::valueRefFor(cell.touchData(), "info"), "name");
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  VMCAlertView::initWithTitle(VMLocalizedString("提示"), plat::format(VMLocalizedString("确定要删除“%@”？"), {name}),
                              {VMLocalizedString("取消"), VMLocalizedString("确定")}, nullptr)
      ->show([weak, position](std::int64_t index) {
        auto screen = std::static_pointer_cast<VMTDLoadViewController>(weak.lock());
        if (index != 1 || !screen) return;
        // A record no longer among the own layouts has no position: the store removes nothing.
        if (!screen->touchDataManager_->removeUserDataAtIndex(position)) {
          VMTDScreenParts::showFailure(kDeleteFailedTitle, kNotDeletedMessage, "确定");
          return;
        }
        if (auto table = screen->leftTableView()) table->reloadData();
        VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString("已删除"), kDeletedToastSeconds);
      });
}

void VMTDLoadViewController::cloudButtonClicked(plat::Control& sender) {
  (void)sender;
  const bool available = VMADID::sharedManager()->getADID().has_value();
  VMCAlertView::initWithTitle(VMLocalizedString(available ? kCloudOnTitle : kCloudOffTitle),
                              VMLocalizedString(available ? kCloudOnMessage : kCloudOffMessage),
                              {VMLocalizedString("确定")}, nullptr)
      ->show([](std::int64_t) {});
}
