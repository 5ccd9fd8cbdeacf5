#include "VMHelper/editor/screens/VMTDTableViewCell.h"

#include <iterator>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {
const plat::NibClass<VMTDTableViewCell> kTDCellNib =
    plat::NibClass<VMTDTableViewCell>("VMTDTableViewCell", "UITableViewCell")
        .outlet<plat::ImageView>("iconImageView", &VMTDTableViewCell::setIconImageView)
        .outlet<plat::Label>("nameLabel", &VMTDTableViewCell::setNameLabel)
        .outlet<plat::Button>("actionButton1", &VMTDTableViewCell::setActionButton1)
        .outlet<plat::Label>("bgTipLabel", &VMTDTableViewCell::setBgTipLabel)
        .outlet<plat::View>("selectedView", &VMTDTableViewCell::setSelectedView)
        .action("actionButton1Clicked:", &VMTDTableViewCell::actionButton1Clicked)
        .loadedFromNib(plat::NibRole::FirstObject);

// Device kinds "0".."5", in order.
constexpr const char* kRowKindIcons[] = {"pophandle", "popbrio", "poplark1", "pophandle2", "pophandle3", "pophandle4"};
}  // namespace

VMTDTableViewCell::VMTDTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier, "VMTDTableViewCell") {}

void VMTDTableViewCell::awakeFromNib() {
  touchDataManager_ = VMTouchDataManager::sharedManager();
  if (auto icon = iconImageView()) icon->setContentMode(plat::ContentMode::ScaleAspectFit);
}

const char* VMTDTableViewCell::iconForKind(const std::string& kind) {
  for (std::size_t i = 0; i < std::size(kRowKindIcons); ++i)
    if (kind == std::to_string(i)) return kRowKindIcons[i];
  return kRowKindIcons[0];
}

void VMTDTableViewCell::showNoDataTip() {
  data_ = nullptr;
  if (auto button = actionButton1()) button->setHidden(true);
  if (auto view = selectedView()) view->setHidden(true);
  if (auto tip = bgTipLabel()) tip->setHidden(false);
  // A reused row must not keep the name and icon of the record it showed.
  if (auto label = nameLabel()) label->setText("");
  if (auto icon = iconImageView()) icon->setImage(nullptr);
  setBackgroundColor(plat::Color::whiteColor());
}

void VMTDTableViewCell::showWithData(const plat::Json& record, const std::string& saveOrLoad) {
  if (auto tip = bgTipLabel()) tip->setHidden(true);
  if (auto view = selectedView()) view->setHidden(false);
  data_ = record;
  const plat::Json& info = plat::valueRefFor(record, "info");
  const std::string name = plat::stringFor(info, "name");
  const std::string kind = plat::stringFor(info, "kind");
  const std::string type = plat::stringFor(info, "type");

  if (auto label = nameLabel()) label->setText(name);
  if (auto icon = iconImageView()) icon->setImage(VMBundle::imageNamed(iconForKind(kind)));

  const bool current = touchDataManager_ && touchDataManager_->isEqualCurrentInfo(info);
  const bool blank = name == VMLocalizedString(VMTouchUserDataManager::kBlankName);
  if (auto button = actionButton1()) {
    button->setHidden(type == "0" || current || blank);
    button->setTitle(VMLocalizedString(saveOrLoad == kSaveMode ? "覆盖" : "删除"), plat::ControlStateNormal);
  }
  setBackgroundColor(current ? kCurrentBackground : plat::Color::whiteColor());
  if (auto label = nameLabel())
    label->setTextColor(current ? (blank ? kCurrentBlankName : plat::Color::black())
                                : (blank ? kBlankName : kOtherName));
}

void VMTDTableViewCell::actionButton1Clicked(plat::Control& sender) {
  (void)sender;
  if (auto d = delegate()) d->actionButton1DidClickedInTDTableViewCell(*this);
}
