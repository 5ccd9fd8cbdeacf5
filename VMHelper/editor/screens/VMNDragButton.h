#pragma once
// One round button of the touch editor for one point of one item, drawn at
// the item's position with its image and key name, dragged by the player's
// finger; also the tool bar's handle. While touched it shows a cross-hair
// through its centre across the screen, so that the point can be lined up
// with the game's own controls. It decides nothing about the layout: it
// moves itself, records where the touch began and ended, and tells its
// delegate, which reads the centre and writes the item.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

class VMDragItem;
class VMNDragButton;

// Every method is optional.
class VMNDragButtonDelegate {
 public:
  virtual ~VMNDragButtonDelegate() = default;
  virtual void dragButtonBeginMove(VMNDragButton& button) { (void)button; }
  virtual void dragButtonMove(VMNDragButton& button) { (void)button; }
  virtual void dragButtonMove_andTouches(VMNDragButton& button, const plat::TouchSet& touches) {
    (void)button, (void)touches;
  }
  virtual void dragButtonEndMove(VMNDragButton& button) { (void)button; }
  // The system took the touch away (a call came in), or the button left the
  // screen under the finger: no drop, no tap; the button is back where the
  // touch found it.
  virtual void dragButtonCancelMove(VMNDragButton& button) { (void)button; }
};

class VMNDragButton : public plat::Button {
 public:
  // A button is never smaller than twice this, whatever the item's radius.
  static constexpr double kMinRadius = 20;
  static constexpr double kTitleFontSize = 11;
  static constexpr double kFlashDuration = 0.25;
  static constexpr int kFlashRepeatCount = 3;

  // The button of the item's main point.
  static std::shared_ptr<VMNDragButton> initWithTouchItem(const std::shared_ptr<VMDragItem>& item);
  // The second point of a two-point item.
  static std::shared_ptr<VMNDragButton> initWithSubTouchItem(const std::shared_ptr<VMDragItem>& item);
  // Point `index` of a divided item.
  static std::shared_ptr<VMNDragButton> initWithDivideTouchItem_index(const std::shared_ptr<VMDragItem>& item,
                                                                      std::int64_t index);
  // The tool bar's handle over a `VMToolBarItem`.
  static std::shared_ptr<VMNDragButton> initToolBarButton(const std::shared_ptr<VMDragItem>& item);
  // A button of no item that shows only `name`, where and as the button of an
  // item of radius `r` at `center` shows its key's name: a picture of a layout
  // names its controls with it, as the editor does.
  static std::shared_ptr<VMNDragButton> initWithName(plat::Point center, double r, const std::string& name);

  VMNDragButton();

  // Position and look from the item; every initialiser calls it once.
  void updateWithTouchItem_useSubItem(const std::shared_ptr<VMDragItem>& item, bool useSubItem);
  void startFlash();
  void setPendingImage();
  // Shape 0 (the only one the editor asks for) is a dashed circle of radius `r` round the centre.
  void drawCircle_shape_angle(float r, std::int64_t shape, std::int64_t angle);

  std::shared_ptr<VMNDragButtonDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMNDragButtonDelegate>& delegate) { delegate_ = delegate; }
  const std::shared_ptr<VMDragItem>& touchItem() const { return touchItem_; }
  const std::shared_ptr<plat::View>& crossH_View() const { return crossH_View_; }
  const std::shared_ptr<plat::View>& crossV_View() const { return crossV_View_; }
  plat::Point moveBeginPoint() const { return moveBeginPoint_; }
  plat::Point moveEndPoint() const { return moveEndPoint_; }
  bool isSubButton() const { return isSubButton_; }
  std::int64_t divideIndex() const { return divideIndex_; }
  // The editor renumbers the points after the one it deleted.
  void setDivideIndex(std::int64_t index) { divideIndex_ = index; }

  plat::Rect titleRectForContentRect(plat::Rect contentRect) const override;
  plat::Rect imageRectForContentRect(plat::Rect contentRect) const override;
  void touchesBegan(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;
  void touchesMoved(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;
  void touchesEnded(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;
  // A touch taken away (a call coming in, the editor's window closing under
  // the finger) takes the cross-hair with it and puts the button back: the
  // drag did not end, so its item never moved.
  void touchesCancelled(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;
  // Taken off the screen under the finger (the editor rebuilt its buttons
  // from the stored layout), the button's drag ends as a cancelled one and
  // the rest of the touch is not its: its item is no longer the layout's.
  void didMoveToSuperview() override;

 private:
  // Centred on `center`, `r` or the least radius from it.
  void placeAround(plat::Point center, double r);
  // The name centred over the whole button, on as many lines as it holds.
  void setNameLook();
  // The cross-hair lines through the button's centre.
  void placeCrossHair();
  void removeCrossHair();
  void cancelDrag();
  std::weak_ptr<VMNDragButtonDelegate> delegate_;
  std::shared_ptr<VMDragItem> touchItem_;
  std::shared_ptr<plat::View> crossH_View_;
  std::shared_ptr<plat::View> crossV_View_;
  plat::Point moveBeginPoint_;
  plat::Point moveEndPoint_;
  plat::Point beginCenter_;
  bool isSubButton_ = false;
  bool held_ = false;  // a touch began on it and has not ended
  std::int64_t divideIndex_ = 0;
  double offsetX_ = 0;
  double offsetY_ = 0;
};
