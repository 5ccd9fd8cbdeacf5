#include "VMHelper/editor/screens/VMTDSaveViewController.h"

#include <algorithm>
#include <string>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/screens/VMTDScreenParts.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMCAlertView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"

namespace {
const plat::NibClass<VMTDSaveViewController> kSaveNib =
    plat::NibClass<VMTDSaveViewController>("VMTDSaveViewController", "UIViewController")
        .outlet<plat::Button>("backButton", &VMTDSaveViewController::setBackButton)
        .outlet<plat::TextField>("nameTextField", &VMTDSaveViewController::setNameTextField)
        .outlet<plat::Button>("saveButton", &VMTDSaveViewController::setSaveButton)
        .outlet<plat::TableView>("tableView", &VMTDSaveViewController::setTableView)
        .action("backButtonClicked:", &VMTDSaveViewController::backButtonClicked)
        .action("saveButtonClicked:", &VMTDSaveViewController::saveButtonClicked)
        .loadedFromNib(plat::NibRole::Owner);

std::string recordName(const plat::Json& record) { return plat::stringFor(plat::valueRefFor(record, "info"), "name"); }
}  // namespace

VMTDSaveViewController::VMTDSaveViewController()
    : VMLandscape<plat::ViewController>("VMTDSaveViewController", kNibName, VMBundle::pUhAYaMzREMyUfcE()) {}

void VMTDSaveViewController::viewDidLoad() {
  touchManager_ = VMTouchManager::sharedManager();
  touchDataManager_ = VMTouchDataManager::sharedManager();
  auto self = std::static_pointer_cast<VMTDSaveViewController>(shared_from_this());
  if (auto back = backButton()) VMTDScreenParts::styleBackButton(*back);
  if (auto field = nameTextField()) {
    field->setAutocorrectionType(plat::TextAutocorrectionType::No);
    field->setAutocapitalizationType(plat::TextAutocapitalizationType::None);
    field->setText(touchManager_->getCustomDataName());
    field->setDelegate(self);
  }
  if (auto table = tableView()) {
    table->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
    table->registerNib(VMBundle::pUhAYaMzREMyUfcE(), VMTDTableViewCell::kNibName, VMTDTableViewCell::kReuseIdentifier);
    table->setDataSource(self);
    table->setDelegate(self);
    table->reloadData();
  }
}

void VMTDSaveViewController::backButtonClicked(plat::Control& sender) {
  (void)sender;
  // The keyboard goes with the screen, not after it.
  view()->endEditing(true);
  dismissViewControllerAnimated(true);
}

void VMTDSaveViewController::showFailure(const char* message, const char* button) {
  VMTDScreenParts::showFailure(kFailedTitle, message, button);
}

void VMTDSaveViewController::saveButtonClicked(plat::Control& sender) {
  (void)sender;
  // Typing is over; the keyboard would also lie over a refusal's alert.
  view()->endEditing(true);
  auto field = nameTextField();
  const std::string name = field ? field->text() : std::string();
  if (name.empty()) {
    showFailure(kNoNameMessage, "知道了");
    return;
  }
  switch (touchDataManager_->saveAs(name)) {
    case VMTouchDataManager::SaveAsResult::Saved:
      break;
    case VMTouchDataManager::SaveAsResult::NameTaken:
      showFailure(kNameUsedMessage, "确定");
      return;
    case VMTouchDataManager::SaveAsResult::NotWritten:
      // The proposed name stays: it is still free.
      showFailure(kNotWrittenMessage, "确定");
      return;
  }
  if (field) field->setText(touchManager_->getCustomDataName());
  if (auto table = tableView()) table->reloadData();
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString("已保存"), kToastSeconds);
  if (auto d = delegate()) d->dataDidSavedAsInSaveViewController(*this);
}

void VMTDSaveViewController::actionButton1DidClickedInTDTableViewCell(VMTDTableViewCell& cell) {
  // The position is fixed now: the question does not look it up again.
  const std::int64_t position = VMTDScreenParts::positionAmongUserLayouts(cell.touchData());
  const std::string message =
      plat::format(VMLocalizedString("确定要用“%@”覆盖“%@”？"),
                   {recordName(touchDataManager_->currentDataDict()), recordName(cell.touchData())});
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  VMCAlertView::initWithTitle(VMLocalizedString("提示"), message,
                              {VMLocalizedString("取消"), VMLocalizedString("确定")}, nullptr)
      ->show([weak, position](std::int64_t index) {
        auto screen = std::static_pointer_cast<VMTDSaveViewController>(weak.lock());
        if (index != 1 || !screen) return;
        if (!screen->touchDataManager_->coverUserDataAtIndex(position)) {
          showFailure(kNotWrittenMessage, "确定");
          return;
        }
        if (auto table = screen->tableView()) table->reloadData();
        VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(VMLocalizedString("已覆盖"), kToastSeconds);
        if (auto d = screen->delegate()) d->dataDidCoveredInSaveViewController(*screen);
      });
}

plat::Json VMTDSaveViewController::records() const {
  return touchDataManager_->userDatasAt(VMTouchManager::sharedManager()->lastDataKind());
}

long VMTDSaveViewController::tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) {
  (void)tableView, (void)section;
  const plat::Json list = records();
  return list.is_array() ? static_cast<long>(list.size()) : 0;
}

std::shared_ptr<plat::TableViewCell> VMTDSaveViewController::tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                                            plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<VMTDTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(VMTDTableViewCell::kReuseIdentifier));
  if (!cell) return std::make_shared<plat::TableViewCell>();
  const plat::Json list = records();
  if (list.is_array() && indexPath.row >= 0 && indexPath.row < static_cast<long>(list.size())) {
    cell->setDelegate(std::static_pointer_cast<VMTDSaveViewController>(shared_from_this()));
    cell->showWithData(list[static_cast<std::size_t>(indexPath.row)], VMTDTableViewCell::kSaveMode);
  }
  return cell;
}

std::string VMTDSaveViewController::tableViewTitleForHeaderInSection(plat::TableView& tableView, long section) {
  (void)tableView, (void)section;
  return VMLocalizedString("数据覆盖");
}

double VMTDSaveViewController::tableViewHeightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) {
  (void)tableView, (void)indexPath;
  return VMTDScreenParts::kRowHeight;
}

double VMTDSaveViewController::tableViewHeightForHeaderInSection(plat::TableView& tableView, long section) {
  (void)tableView, (void)section;
  return VMTDScreenParts::kSectionHeaderHeight;
}

std::shared_ptr<plat::View> VMTDSaveViewController::tableViewViewForHeaderInSection(plat::TableView& tableView,
                                                                                    long section) {
  return VMTDScreenParts::sectionHeader(tableView.bounds().size.width,
                                        tableViewTitleForHeaderInSection(tableView, section));
}

void VMTDSaveViewController::tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
}

void VMTDSaveViewController::scrollViewWillBeginDragging(plat::ScrollView& scrollView) {
  (void)scrollView;
  auto field = nameTextField();
  if (field && field->isFirstResponder() && field->canResignFirstResponder()) field->resignFirstResponder();
}

void VMTDSaveViewController::textFieldDidBeginEditing(plat::TextField& textField) { textField.selectAll(); }

bool VMTDSaveViewController::textFieldShouldEndEditing(plat::TextField& textField) {
  textField.setSelectedRange({0, 0});
  return true;
}

bool VMTDSaveViewController::textFieldShouldReturn(plat::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}
