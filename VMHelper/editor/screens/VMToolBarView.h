#pragma once
// The touch editor's strip of buttons beside its draggable handle. It holds
// no editing logic: every menu row and button becomes one call of its
// delegate (the touch editor), or the notification that toggles the editor.
// Its look is its nib's ("VMToolBarView" in the resource bundle).
#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace plat {
class Button;
class Control;
class Label;
}  // namespace plat

class JXButton;
class VMToolBarView;

// Every method is optional: a delegate that does not override one makes the
// choice do nothing.
class VMToolBarViewDelegate {
 public:
  virtual ~VMToolBarViewDelegate() = default;
  // 1: a D-pad; 2: any other key.
  virtual void toolBarCreateTouchItem_menuIndex(VMToolBarView& toolBar, std::int64_t menuIndex) {
    (void)toolBar, (void)menuIndex;
  }
  // 1..6: device kind "0".."5".
  virtual void toolBarChangeData_index(VMToolBarView& toolBar, std::int64_t index) { (void)toolBar, (void)index; }
  // No action of the tool bar sends it.
  virtual void toolBarView_teachButtonClicked(VMToolBarView& toolBar, const std::shared_ptr<plat::Object>& sender) {
    (void)toolBar, (void)sender;
  }
  virtual void toolBarLoadData(VMToolBarView& toolBar) { (void)toolBar; }
  // 1: settings; 2: save as; 3: native mode.
  virtual void toolBarView_moreButtonClicked_menuIndex(VMToolBarView& toolBar, plat::Button& moreButton,
                                                       std::int64_t menuIndex) {
    (void)toolBar, (void)moreButton, (void)menuIndex;
  }
};

class VMToolBarView : public plat::View {
 public:
  static constexpr const char* kNibName = "VMToolBarView";
  static constexpr double kWidth = 344;
  static constexpr double kHeight = 40;

  // A new tool bar from its nib in the resource bundle; never null: without
  // the description (logged) a bare one with no buttons.
  static std::shared_ptr<VMToolBarView> instanceView();

  explicit VMToolBarView(plat::Rect frame = {});

  // Styles the loaded view: rounded labels and strip, the switch-device button's title and image.
  void loadView();
  // Shows the device kind and the layout name of the usage record.
  void updateView();

  std::shared_ptr<VMToolBarViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMToolBarViewDelegate>& delegate) { delegate_ = delegate; }

  std::shared_ptr<JXButton> teachButton() const { return teachButton_.lock(); }
  void setTeachButton(std::shared_ptr<JXButton> button) { teachButton_ = button; }
  std::shared_ptr<plat::Label> deviceKindLabel() const { return deviceKindLabel_.lock(); }
  void setDeviceKindLabel(std::shared_ptr<plat::Label> label) { deviceKindLabel_ = label; }
  std::shared_ptr<plat::Label> dataTypeLabel() const { return dataTypeLabel_.lock(); }
  void setDataTypeLabel(std::shared_ptr<plat::Label> label) { dataTypeLabel_ = label; }

  // Wired by the nib; each menu opens as a popover anchored at the pressed button.
  void addTouchButtonClicked(plat::Control& sender);
  void changeDeviceKindButtonClicked(plat::Control& sender);
  void teachButtonClicked(plat::Control& sender);
  void changeDataTypeButtonClicked(plat::Control& sender);
  void moreButtonClicked(plat::Control& sender);
  void closeButtonClicked(plat::Control& sender);

 private:
  std::weak_ptr<VMToolBarViewDelegate> delegate_;
  std::weak_ptr<JXButton> teachButton_;
  std::weak_ptr<plat::Label> deviceKindLabel_;
  std::weak_ptr<plat::Label> dataTypeLabel_;
};
