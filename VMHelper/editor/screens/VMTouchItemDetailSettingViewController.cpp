#include "VMHelper/editor/screens/VMTouchItemDetailSettingViewController.h"

#include <algorithm>
#include <string>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMTIDetail.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/panels/VMPanelRegistry.h"
#include "VMHelper/panels/VMPanelView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/ImageRedraw.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace {
const plat::NibClass<VMTouchItemDetailSettingViewController> kVMTouchItemDetailSettingViewControllerNib =
    plat::NibClass<VMTouchItemDetailSettingViewController>("VMTouchItemDetailSettingViewController", "UIViewController")
        .outlet<plat::Button>("backButton", &VMTouchItemDetailSettingViewController::setBackButton)
        .outlet<plat::TableView>("leftTableView", &VMTouchItemDetailSettingViewController::setLeftTableView)
        .outlet<plat::ScrollView>("rightScrollView", &VMTouchItemDetailSettingViewController::setRightScrollView)
        .outlet<plat::Button>("iconButton", &VMTouchItemDetailSettingViewController::setIconButton)
        .outlet<plat::Label>("rightTitleLabel", &VMTouchItemDetailSettingViewController::setRightTitleLabel)
        .outlet<plat::TextField>("actionTextField", &VMTouchItemDetailSettingViewController::setActionTextField)
        .action("backButtonClicked:", &VMTouchItemDetailSettingViewController::backButtonClicked)
        .action("actionNameButtonClicked:", &VMTouchItemDetailSettingViewController::actionNameButtonClicked)
        .loadedFromNib(plat::NibRole::Owner);

// The version in the top right corner.
constexpr double kVersionWidth = 60;
constexpr double kVersionHeight = 10;
constexpr double kVersionFontSize = 9;
constexpr plat::EdgeInsets kBackImageInsets{7, 7, 7, 2};
constexpr double kHeaderLabelLeft = 15;
constexpr double kHeaderLabelWidth = 320;
// The list is narrower than the label on a phone: a long key name would be
// cut mid-letter at the list's edge, where it should end in an ellipsis.
constexpr double kHeaderLabelRight = 15;
constexpr double kHeaderFontSize = 15;

// The face keys' colours on the icon of a key or combination item.
plat::Color keyTitleColor(const VMDragItem& item) {
  using F = VMLayoutFormat;
  if (item.configType() != F::kKeysConfig && item.configType() != F::kCombinedKeysConfig)
    return plat::Color::whiteColor();
  switch (plat::integerValueText(item.touchIDText())) {
    case 4:
      return plat::Color::rgb(49, 254, 14);
    case 5:
      return plat::Color::rgb(255, 0, 0);
    case 6:
      return plat::Color::rgb(12, 150, 254);
    case 7:
      return plat::Color::rgb(254, 154, 14);
    default:
      return plat::Color::whiteColor();
  }
}

plat::Size screenSize() { return plat::Screen::mainScreen()->bounds().size; }
double longerSide() { return std::max(screenSize().width, screenSize().height); }
double shorterSide() { return std::min(screenSize().width, screenSize().height); }
}  // namespace

VMTouchItemDetailSettingViewController::VMTouchItemDetailSettingViewController()
    : VMLandscape<plat::ViewController>("VMTouchItemDetailSettingViewController", kNibName,
                                        VMBundle::pUhAYaMzREMyUfcE()) {}

void VMTouchItemDetailSettingViewController::viewDidLoad() {
  touchManager_ = VMTouchManager::sharedManager();
  touchManager_->setTouchDetailSettingViewLoadST(VMScreenLoadState::Shown);
  const double L = longerSide(), S = shorterSide();
  auto root = view();

  versionLabel_ = std::make_shared<plat::Label>(plat::Rect::make(L - kVersionWidth, 0, kVersionWidth, kVersionHeight));
  versionLabel_->setText(plat::format("v: %@", {VMHelperUtils::sharedUtils()->version()}));
  versionLabel_->setFont(plat::Font::systemFontOfSize(kVersionFontSize));
  versionLabel_->setTextColor(plat::Color::black());
  versionLabel_->setTextAlignment(plat::TextAlignment::Center);
  root->addSubview(versionLabel_);

  reloadIconAndTitle();
  if (auto back = backButton()) {
    back->setImageContentMode(plat::ContentMode::ScaleAspectFit);
    back->setImageEdgeInsets(kBackImageInsets);
  }
  if (auto table = leftTableView()) {
    auto self = std::dynamic_pointer_cast<VMTouchItemDetailSettingViewController>(shared_from_this());
    table->setDataSource(self);
    table->setDelegate(self);
    table->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
    table->reloadData();
  }
  if (auto scroll = rightScrollView())
    scroll->setFrame(plat::Rect::make(L / 3, kTopOfPanel, 2 * L / 3, S - kTopOfPanel));
  reloadRightView();
}

void VMTouchItemDetailSettingViewController::viewDidAppear(bool animated) {
  VMLandscape<plat::ViewController>::viewDidAppear(animated);
  auto table = leftTableView();
  if (const auto row = currentRow(); row && table)
    table->scrollToRowAtIndexPath(plat::IndexPath::indexPathForRow(*row, 0), plat::TableViewScrollPosition::Middle,
                                  true);
}

std::optional<long> VMTouchItemDetailSettingViewController::currentRow() const {
  if (!detailManager_ || !detailManager_->items()) return std::nullopt;
  const auto& items = *detailManager_->items();
  const auto found = std::find(items.begin(), items.end(), detailManager_->item());
  if (found == items.end()) return std::nullopt;
  return static_cast<long>(found - items.begin());
}

std::shared_ptr<VMPanelView> VMTouchItemDetailSettingViewController::panel() const {
  auto scroll = rightScrollView();
  if (!scroll) return nullptr;
  for (const auto& view : scroll->subviews())
    if (auto found = std::dynamic_pointer_cast<VMPanelView>(view)) return found;
  return nullptr;
}

void VMTouchItemDetailSettingViewController::reloadIconAndTitle() {
  const auto item = detailManager_ ? detailManager_->item() : nullptr;
  if (!item) return;
  if (auto icon = iconButton()) {
    icon->setTitle(item->name(), plat::ControlStateNormal);
    icon->setBackgroundImage(VMBundle::imageNamed(item->image()), plat::ControlStateNormal);
    icon->setTitleColor(keyTitleColor(*item), plat::ControlStateNormal);
  }
  if (auto title = rightTitleLabel()) title->setText(item->keyTypeName());
}

void VMTouchItemDetailSettingViewController::reloadRightView() {
  const auto item = detailManager_ ? detailManager_->item() : nullptr;
  auto scroll = rightScrollView();
  if (!item || !scroll) return;
  // A kind without a panel leaves the right side as it is.
  const VMPanelRegistry::Entry* entry = VMPanelRegistry::entryForItem(*item);
  if (!entry) return;
  auto made = entry->make();
  if (!made) return;
  made->setTouchItem(item);
  made->reloadViewIn(scroll);
  std::weak_ptr<plat::ViewController> weak = weak_from_this();
  switch (entry->description.block) {
    case VMPanelBlock::Radius:
      // NO while a preview is up: the player sees the game and the preview.
      made->setRChangedBlock([weak](bool shown) {
        if (auto screen = weak.lock()) screen->view()->setAlpha(shown ? 1.0 : 0.0);
      });
      break;
    case VMPanelBlock::Recorder:
      // YES while the gesture recorder is up.
      made->setShowOrCloseBlock([weak](bool recorderShown) {
        if (auto screen = weak.lock()) screen->view()->setAlpha(recorderShown ? 0.0 : 1.0);
      });
      break;
    case VMPanelBlock::None:
      break;
  }
}

void VMTouchItemDetailSettingViewController::backButtonClicked(plat::Control& sender) {
  // The screen may go with the dismissal: it and the button are held until
  // the delegate has heard of them.
  auto self = std::dynamic_pointer_cast<VMTouchItemDetailSettingViewController>(shared_from_this());
  auto held = sender.shared_from_this();
  auto manager = touchManager_ ? touchManager_ : VMTouchManager::sharedManager();
  dismissViewControllerAnimated(true,
                                [manager] { manager->setTouchDetailSettingViewLoadST(VMScreenLoadState::Closed); });
  auto* button = dynamic_cast<plat::Button*>(&sender);
  if (auto d = delegate(); d && button) d->detailViewController_backButtonClicked(*self, *button);
}

void VMTouchItemDetailSettingViewController::actionNameButtonClicked(plat::Control& sender) { (void)sender; }

long VMTouchItemDetailSettingViewController::tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) {
  (void)tableView, (void)section;
  return detailManager_ && detailManager_->items() ? static_cast<long>(detailManager_->items()->size()) : 0;
}

std::shared_ptr<plat::TableViewCell> VMTouchItemDetailSettingViewController::tableViewCellForRowAtIndexPath(
    plat::TableView& tableView, plat::IndexPath indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Value1, kCellIdentifier);
  const auto& items = *detailManager_->items();
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(items.size())) return cell;
  const auto& candidate = items[static_cast<std::size_t>(indexPath.row)];
  cell->textLabel()->setText(candidate->keyTypeName());
  cell->textLabel()->setFont(plat::Font::systemFontOfSize(kRowFontSize));
  const double scale = plat::Screen::mainScreen()->scale();
  const auto side = static_cast<std::uint32_t>(kRowImageSide * scale);
  auto image = VMBundle::imageNamed(candidate->image());
  cell->imageView()->setImage(image ? plat::redrawImage(*image, side, side) : nullptr);
  // The current item by identity: a candidate equal to it is another row.
  const bool current = candidate == detailManager_->item();
  cell->setBackgroundColor(current ? kCurrentRowBackground : plat::Color::whiteColor());
  cell->textLabel()->setTextColor(current ? plat::Color::black() : kDimText);
  return cell;
}

double VMTouchItemDetailSettingViewController::tableViewHeightForHeaderInSection(plat::TableView& tableView,
                                                                                 long section) {
  (void)tableView, (void)section;
  return kHeaderHeight;
}

std::shared_ptr<plat::View> VMTouchItemDetailSettingViewController::tableViewViewForHeaderInSection(
    plat::TableView& tableView, long section) {
  (void)section;
  const double width = tableView.bounds().size.width;
  auto header = std::make_shared<plat::View>(plat::Rect::make(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(kHeaderBackground);
  auto white = std::make_shared<plat::View>(plat::Rect::make(0, 0, width, kHeaderHeight - 1));
  white->setBackgroundColor(plat::Color::whiteColor());
  white->setAutoresizingMask(plat::AutoresizingFlexibleWidth);
  header->addSubview(white);
  const double labelWidth = std::max(0.0, std::min(kHeaderLabelWidth, width - kHeaderLabelLeft - kHeaderLabelRight));
  auto label = std::make_shared<plat::Label>(plat::Rect::make(kHeaderLabelLeft, 0, labelWidth, kHeaderHeight));
  label->setAutoresizingMask(plat::AutoresizingFlexibleWidth);
  label->setFont(plat::Font::boldSystemFontOfSize(kHeaderFontSize));
  label->setTextColor(kDimText);
  const auto item = detailManager_ ? detailManager_->item() : nullptr;
  label->setText(plat::format(VMLocalizedString(kHeaderFormat), {item ? item->name() : std::string()}));
  header->addSubview(label);
  return header;
}

void VMTouchItemDetailSettingViewController::tableViewDidSelectRowAtIndexPath(plat::TableView& tableView,
                                                                              plat::IndexPath indexPath) {
  if (!detailManager_ || !detailManager_->items()) return;
  const auto& items = *detailManager_->items();
  if (indexPath.row < 0 || indexPath.row >= static_cast<long>(items.size())) return;
  auto registry = VMTouchItemManager::sharedManager();
  // A row let go after the editor rebuilt its items (the screen went with
  // back or a controller's coming or going under the finger) would add a
  // second item on the key, which the next store writes over the one shown.
  const auto& held = registry->allTouchItem();
  if (std::find(held.begin(), held.end(), detailManager_->item()) == held.end()) return;
  const auto picked = items[static_cast<std::size_t>(indexPath.row)];
  registry->removeTouchItem(detailManager_->item());
  registry->allTouchItem().push_back(picked);
  detailManager_->setItem(picked);
  reloadIconAndTitle();
  reloadRightView();
  tableView.reloadData();
  tableView.deselectRowAtIndexPath(indexPath, false);
}
