#include "VMHelper/editor/JXButton.h"

#include "platform/ui/Nib.h"

namespace {
// The tool bar's description makes one; the table also registers the class.
const plat::NibClass<JXButton> kJXButtonNib = plat::NibClass<JXButton>("JXButton", "UIButton");
}  // namespace

JXButton::JXButton(plat::Rect frame) : plat::Button(frame, plat::ButtonType::Custom, "JXButton") { commonInit(); }

void JXButton::commonInit() {
  // The title is drawn centred in its rectangle already.
  setTitleFont(plat::Font::systemFontOfSize(kTitleFontSize));
}

void JXButton::awakeFromNib() {
  plat::Button::awakeFromNib();
  // A decoded button gets its set-up after its description's values, so a
  // description's font gives way to the small one here as well.
  commonInit();
}

plat::Rect JXButton::imageRectForContentRect(plat::Rect contentRect) const {
  const plat::Size s = contentRect.size;
  return plat::Rect::make(0, 0, s.width, s.height * kImageShare);
}

plat::Rect JXButton::titleRectForContentRect(plat::Rect contentRect) const {
  const plat::Size s = contentRect.size;
  return plat::Rect::make(0, s.height * kImageShare, s.width, s.height - s.height * kImageShare);
}
