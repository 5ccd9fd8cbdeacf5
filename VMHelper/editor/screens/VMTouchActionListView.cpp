#include "VMHelper/editor/screens/VMTouchActionListView.h"

#include <algorithm>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/editor/screens/VMTDScreenParts.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMMagicLineItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace {
const plat::NibClass<VMTouchActionListCell> kActionCellNib =
    plat::NibClass<VMTouchActionListCell>("VMTouchActionListCell", "UICollectionViewCell")
        .outlet<plat::ImageView>("imageView", &VMTouchActionListCell::setImageView)
        .outlet<plat::Label>("nameLabel", &VMTouchActionListCell::setNameLabel)
        .loadedFromNib(plat::NibRole::FirstObject);
const plat::NibClass<VMTouchActionListView> kActionListNib =
    plat::NibClass<VMTouchActionListView>("VMTouchActionListView", "UICollectionView");
const plat::NibClass<VMTouchActionListViewController> kActionScreenNib =
    plat::NibClass<VMTouchActionListViewController>("VMTouchActionListViewController", "UIViewController")
        .outlet<plat::Button>("backButton", &VMTouchActionListViewController::setBackButton)
        .action("backButtonAction:", &VMTouchActionListViewController::backButtonAction)
        .loadedFromNib(plat::NibRole::Owner);

plat::Size landscapeSides() {
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  return {std::max(s.width, s.height), std::min(s.width, s.height)};
}

std::shared_ptr<plat::CollectionViewFlowLayout> tileLayout() {
  auto layout = std::make_shared<plat::CollectionViewFlowLayout>();
  layout->setItemSize({landscapeSides().width / 3, VMTouchActionListView::kTileHeight});
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  return layout;
}
}  // namespace

VMTouchActionListCell::VMTouchActionListCell() : plat::CollectionViewCell({}, "VMTouchActionListCell") {}

VMTouchActionListView::VMTouchActionListView()
    : plat::CollectionView(plat::Rect::make(0, 0, landscapeSides().width, landscapeSides().height - kTopRoom),
                           tileLayout(), "VMTouchActionListView") {
  setBackgroundColor(plat::Color::clear());
}

void VMTouchActionListView::awakeFromNib() {
  // The description gives the place; the size is the screen's.
  const plat::Size sides = landscapeSides();
  setFrame(plat::Rect::make(frame().origin.x, frame().origin.y, sides.width, sides.height - kTopRoom));
  setBackgroundColor(plat::Color::clear());
  registerNib(VMBundle::pUhAYaMzREMyUfcE(), VMTouchActionListCell::kNibName, VMTouchActionListCell::kReuseIdentifier);
  setDataSource(std::static_pointer_cast<VMTouchActionListView>(shared_from_this()));
  reloadData();
}

long VMTouchActionListView::collectionViewNumberOfItemsInSection(plat::CollectionView& collectionView, long section) {
  (void)collectionView, (void)section;
  return static_cast<long>(VMTouchItemManager::sharedManager()->allTouchItem().size());
}

std::shared_ptr<plat::CollectionViewCell> VMTouchActionListView::collectionViewCellForItemAtIndexPath(
    plat::CollectionView& collectionView, plat::IndexPath indexPath) {
  auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(VMTouchActionListCell::kReuseIdentifier, indexPath);
  auto tile = std::dynamic_pointer_cast<VMTouchActionListCell>(cell);
  const auto& items = VMTouchItemManager::sharedManager()->allTouchItem();
  if (!tile || indexPath.item() < 0 || indexPath.item() >= static_cast<long>(items.size())) return cell;
  const auto& object = items[static_cast<std::size_t>(indexPath.item())];
  if (auto item = std::dynamic_pointer_cast<VMDragItem>(object)) {
    if (auto image = tile->imageView()) image->setImage(VMBundle::imageNamed(item->image()));
    if (auto name = tile->nameLabel()) name->setText(item->name());
  } else if (std::dynamic_pointer_cast<VMMagicLineItem>(object)) {
    if (auto image = tile->imageView()) image->setImage(nullptr);
    if (auto name = tile->nameLabel()) name->setText(VMLocalizedString("辅助线"));
  }
  return cell;
}

VMTouchActionListViewController::VMTouchActionListViewController()
    : VMLandscape<plat::ViewController>("VMTouchActionListViewController", kNibName, VMBundle::pUhAYaMzREMyUfcE()) {}

void VMTouchActionListViewController::viewDidLoad() {
  view()->setBackgroundColor(plat::Color::black().withAlpha(0.5));
  if (auto back = backButton()) VMTDScreenParts::styleBackButton(*back);
}

void VMTouchActionListViewController::backButtonAction(plat::Control& sender) {
  (void)sender;
  dismissViewControllerAnimated(true);
}
