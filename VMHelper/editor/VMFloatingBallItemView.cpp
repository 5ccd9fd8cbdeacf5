#include "VMHelper/editor/VMFloatingBallItemView.h"

#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "platform/foundation/Process.h"

namespace {
void registerItemView(plat::Process& process) { process.runtime().registerClass("VMFloatingBallItemView", "UIView"); }
const plat::ProcessStartHook kRegisterItemView(registerItemView);
}  // namespace

VMFloatingBallItemView::VMFloatingBallItemView()
    : plat::View({}, "VMFloatingBallItemView"), iconView_(std::make_shared<plat::ImageView>()) {}

std::shared_ptr<VMFloatingBallItemView> VMFloatingBallItemView::itemWithImage(std::shared_ptr<plat::ImageFile> image) {
  auto item = std::make_shared<VMFloatingBallItemView>();
  item->addSubview(item->iconView_);
  item->setIcon(std::move(image));
  item->resize(VMFloatingBallLayout::itemImageWidth());
  return item;
}

void VMFloatingBallItemView::setIcon(std::shared_ptr<plat::ImageFile> image) { iconView_->setImage(std::move(image)); }

void VMFloatingBallItemView::setMinIcon() { resize(VMFloatingBallLayout::itemMinImageWidth()); }
void VMFloatingBallItemView::setMaxIcon() { resize(VMFloatingBallLayout::itemImageWidth()); }

void VMFloatingBallItemView::resize(double side) {
  const plat::Point c = center();
  setFrame(plat::Rect::make(0, 0, side, side));
  setCenter(c);
  iconView_->setFrame(plat::Rect::make(0, 0, side, side));
  layer().setCornerRadius(side / 2);
  setClipsToBounds(true);
}
