#pragma once
// A modal dialog container, as the published package the editor uses offers
// it: a content view shown centred in a dialog view over a dimmed cover that
// takes the whole landscape screen, with an appear animation; `close` fades
// it out and takes it away, both on the virtual clock. It has no buttons of
// its own. The cover keeps every touch from the views behind it; a tap beside
// the dialog closes the container only when `closeOnTouchUpOutside` is set.
// The one game the editor runs upright in asks for a portrait cover while the
// screen stands upright (`allowsPortrait`); every other one gets landscape.
//
// While shown, the cover is a subview of the view it was shown in and keeps
// itself and its content alive; callers need not hold it.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace plat {

class ModalContainer : public View {
 public:
  static constexpr double kAnimationDuration = 0.2;
  static constexpr Color kDimColor = Color::rgb(0, 0, 0, 0.4);

  ModalContainer();

  // The caller's content; the dialog takes its size.
  std::shared_ptr<View> containerView() const { return containerView_; }
  void setContainerView(std::shared_ptr<View> view);
  // The dialog around the content, centred on the cover.
  const std::shared_ptr<View>& dialogView() const { return dialogView_; }
  // The dimmed view behind the dialog, filling the cover.
  const std::shared_ptr<View>& parentView() const { return parentView_; }
  bool closeOnTouchUpOutside() const { return closeOnTouchUpOutside_; }
  void setCloseOnTouchUpOutside(bool close) { closeOnTouchUpOutside_ = close; }
  // NO: the cover takes the landscape screen (the longer side as its width)
  // whatever the orientation; YES: the screen's own bounds.
  bool allowsPortrait() const { return allowsPortrait_; }
  void setAllowsPortrait(bool allows) { allowsPortrait_ = allows; }

  // Covers `host` (the application's first window when null) and lets the
  // dialog appear; the completion runs when it has. Showing a container that
  // is shown, or with no window to show in, does nothing; showing one that is
  // closing keeps it.
  void show(const std::shared_ptr<View>& host = nullptr, std::function<void()> completion = {});
  // Fades the container out and takes it away; the completion runs then.
  // Nothing happens for a container that is not shown or already closing.
  void close(std::function<void()> completion = {});
  bool isShown() const { return shown_; }

  // Rounds the dialog and the content (clipping both) by `radius`; the
  // container and the dimmed cover stay square, so the screen's corners stay
  // dimmed.
  void setDialogCornerRadius(double radius);

  void setFrame(Rect frame) override;
  void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

 private:
  void adopt();
  void placeDialog();

  std::shared_ptr<View> parentView_;
  std::shared_ptr<View> dialogView_;
  std::shared_ptr<View> containerView_;
  bool closeOnTouchUpOutside_ = false;
  bool allowsPortrait_ = false;
  bool shown_ = false;
  bool closing_ = false;
  bool downOutside_ = false;
};

}  // namespace plat
