#pragma once
// A button with its image in the upper part and its title, small and
// centred, below it: the tool bar's tutorial button. The upper 0.6 of the
// height is the image's, the rest the title's, across the whole width.
#include "platform/ui/Button.h"

class JXButton : public plat::Button {
 public:
  static constexpr double kImageShare = 0.6;
  static constexpr double kTitleFontSize = 11;

  explicit JXButton(plat::Rect frame = {});

  // The shared set-up of buttons made in code and by a description.
  void commonInit();
  // Both start at the button's origin: the content rectangle's own origin is
  // not used.
  plat::Rect titleRectForContentRect(plat::Rect contentRect) const override;
  plat::Rect imageRectForContentRect(plat::Rect contentRect) const override;
  void awakeFromNib() override;
};
