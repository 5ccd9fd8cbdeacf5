#pragma once
// The touch editor, the editor's second tab: a translucent cover over the
// game with one draggable button for every point of every item of the
// current layout, the tool bar's handle and the tool bar. The player adds
// items from the tool bar or by pressing a controller key (learn-by-press),
// drags their buttons onto the game's own controls, drops them on the handle
// to delete them and taps them to tune them. Every change is stored at once
// as the auto-save layout of the device kind shown.
//
// Two special buttons live outside the layout until they are placed: the "?"
// placeholder (`anyButton`), a spot that waits for a key press, and the
// pending button (`pendingButton`), a learned item that waits for a place.
// They never coexist, and every rebuild discards both.
#include <cstdint>
#include <memory>
#include <vector>

#include "VMHelper/editor/VMLandscape.h"
#include "VMHelper/editor/screens/VMNDragButton.h"
#include "VMHelper/editor/screens/VMSettingViewController.h"
#include "VMHelper/editor/screens/VMTDLoadViewController.h"
#include "VMHelper/editor/screens/VMTDSaveViewController.h"
#include "VMHelper/editor/screens/VMToolBarView.h"
#include "VMHelper/editor/screens/VMTouchItemDetailSettingViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

class VMDragItem;
class VMTouchDataManager;
class VMTouchItemCreater;
class VMTouchItemManager;
class VMTouchManager;
class VMTouchViewController;
namespace plat {
class ActivityIndicatorView;
class Label;
class TapGestureRecognizer;
}  // namespace plat

// The shell, told when the player switches this game to native mode.
class VMTouchViewControllerDelegate {
 public:
  virtual ~VMTouchViewControllerDelegate() = default;
  virtual void touchViewControllerChangeToNative(VMTouchViewController& sender) { (void)sender; }
};

class VMTouchViewController : public VMLandscape<plat::ViewController>,
                              public plat::GestureRecognizerDelegate,
                              public VMNDragButtonDelegate,
                              public VMToolBarViewDelegate,
                              public VMSettingViewControllerDelegate,
                              public VMTDLoadViewControllerDelegate,
                              public VMTDSaveViewControllerDelegate,
                              public VMTouchItemDetailSettingViewControllerDelegate {
 public:
  using Buttons = std::vector<std::shared_ptr<VMNDragButton>>;

  // The cover's darkness: the game shows through.
  static constexpr double kCoverAlpha = 0.5;
  // The version label in the top left corner.
  static constexpr double kVersionWidth = 60;
  static constexpr double kVersionHeight = 10;
  static constexpr double kVersionFontSize = 9;
  // Every move of the editor's own (placeholder, pending, tool bar) takes this long.
  static constexpr double kAnimationDuration = 0.25;
  // How long a toast of the editor stays.
  static constexpr double kToastSeconds = 3.0;
  // A touch that ends within this distance of where it began, on either
  // axis, is a tap; farther, a drag.
  static constexpr double kTapSlop = 5;
  // The busy sign's square, corner and shade.
  static constexpr double kIndicatorSide = 100;
  static constexpr double kIndicatorCornerRadius = 15;
  static constexpr double kIndicatorAlpha = 0.7;
  // The drop target the handle shows while an item is dragged.
  static constexpr const char* kDeleteImage = "bardelete";
  // Do-not-prompt-again flags: the first-run notice and the mouse-centre warning.
  static constexpr const char* kFirstRunFlag = "vm_tz_alert2";
  static constexpr const char* kMouseCentreFlag = "vmalert1";
  // Texts (keys of the strings table).
  static constexpr const char* kNoticeTitle = "提示";
  static constexpr const char* kNoticeButton = "知道了";
  static constexpr const char* kMouseKindsNotice =
      "* 游戏中“鼠标中键”开启/关闭鼠标指针(可在鼠标设置中修改)\n* 按键提示(虚拟按键)可在设置中开启或隐藏";
  static constexpr const char* kTouchPadNotice =
      "* 游戏中“START键”开启/关闭鼠标指针\n* R2键(在指针开启的情况下)触发鼠标指针点击\n* "
      "按键提示(虚拟按键)可在设置中开启或隐藏";
  static constexpr const char* kOneHandPadToast = "单手手柄没有十字键，请用摇杆控制方向";
  static constexpr const char* kPlaceholderToast = "请按手柄或键鼠按键进行映射";
  static constexpr const char* kPendingToast = "拖动可修改映射位置";
  static constexpr const char* kMouseCentreTitle = "注意";
  static constexpr const char* kMouseCentreMessage =
      "鼠标中心位置请避开游戏中【拾起物品选择栏】区域，否则可能造成视角转向失灵。\n\n(鼠标圆圈中心点避开即可，"
      "无需整个鼠标避开)";
  static constexpr const char* kMouseCentreNotAgain = "不再提示";

  // With no nib: the view is a plain one of the screen's size.
  VMTouchViewController();
  ~VMTouchViewController() override;

  std::shared_ptr<VMTouchViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMTouchViewControllerDelegate>& delegate) { delegate_ = delegate; }

  // Full reload: releases the running mapping, loads the current layout of
  // the connected device kind and rebuilds the screen. A popover menu or a
  // settings, item, load or save-as screen open over it is left first
  // (closeMenus, leaveItemScreens, leaveLayoutScreens).
  void reloadView();
  // The settings and item screens change the registry's items in place and
  // store them at their back. When the editor leaves them otherwise, what
  // they changed is stored here and they count as closed; YES when one was
  // open.
  static bool storeEditsOfOpenScreens();
  // Rebuilds the items and their buttons from the current layout, without loading.
  void reloadDataAndUpdateView();
  // Loads the layout of that device kind, then rebuilds.
  void changeDataAndUpdateViewAt(const std::string& kind);
  // The two halves of a rebuild.
  void showToolBar();
  void showTouchButton();
  void showActivityIndicator();
  void hideActivityIndicator();
  // Installs the single-tap recogniser of the background, once.
  void createTapGestureReognizer();

  // Observers of "keyEvent" (learn-by-press) and "VMChangeDevice".
  void createOrShowTouchItem(const plat::Notification& notification);
  void changeDevice(const plat::Notification& notification);
  // The background's tap.
  void oneTapGestureRecognizer(plat::GestureRecognizer& recognizer);
  // The tool bar's other-key command.
  void showOrCreateAnyButton();

  // The learned item waits at the centre of the screen for a place.
  void createNewPendingButton(const std::shared_ptr<VMDragItem>& item);
  // The pending item joins the layout at `point` (joinLayout). The caller
  // stores the layout.
  void pendingButtonChangeToNewButton(plat::Point point, bool animated);
  // A learned item joins the layout, at the placeholder's spot or where the
  // pending button was put; a d-pad replaces the key items of its four keys
  // and their buttons.
  void joinLayout(const std::shared_ptr<VMDragItem>& item);
  // A button dropped on the handle: its point or its whole item goes.
  void removeTouchButton(VMNDragButton& button);
  // The buttons that show that very item.
  Buttons touchButtonListAtTouchItem(const std::shared_ptr<VMDragItem>& item) const;
  // The button flies into the handle and is gone.
  void removeButtonFromSuperviewWithAnimation(const std::shared_ptr<VMNDragButton>& button);

  // VMNDragButtonDelegate.
  void dragButtonMove(VMNDragButton& button) override;
  void dragButtonEndMove(VMNDragButton& button) override;
  void dragButtonCancelMove(VMNDragButton& button) override;
  // VMToolBarViewDelegate.
  void toolBarCreateTouchItem_menuIndex(VMToolBarView& toolBar, std::int64_t menuIndex) override;
  void toolBarChangeData_index(VMToolBarView& toolBar, std::int64_t index) override;
  void toolBarLoadData(VMToolBarView& toolBar) override;
  void toolBarView_moreButtonClicked_menuIndex(VMToolBarView& toolBar, plat::Button& moreButton,
                                               std::int64_t menuIndex) override;
  // VMSettingViewControllerDelegate: what the pages changed is stored and shown.
  void settingViewController_backButtonClicked(VMSettingViewController& controller, plat::Button& button) override;
  // The load and save-as screens: the layout they made current is shown.
  void dataDidReloadInLoadViewController(VMTDLoadViewController& controller) override;
  void dataDidSavedAsInSaveViewController(VMTDSaveViewController& controller) override;
  void dataDidCoveredInSaveViewController(VMTDSaveViewController& controller) override;
  // VMTouchItemDetailSettingViewControllerDelegate: the edited item is stored and its buttons rebuilt.
  void detailViewController_backButtonClicked(VMTouchItemDetailSettingViewController& controller,
                                              plat::Button& button) override;

  // What the screen shows.
  const Buttons& allTouchButton() const { return allTouchButton_; }
  const std::shared_ptr<VMNDragButton>& toolBarButton() const { return toolBarButton_; }
  const std::shared_ptr<VMToolBarView>& toolBarView() const { return toolBarView_; }
  const std::shared_ptr<VMNDragButton>& anyButton() const { return anyButton_; }
  const std::shared_ptr<VMNDragButton>& pendingButton() const { return pendingButton_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& activityIndicatorView() const { return activityIndicatorView_; }
  const std::shared_ptr<plat::Label>& versionLabel() const { return versionLabel_; }

 protected:
  void viewDidLoad() override;
  // Another tab takes the window (the last controller went): the tool bar's
  // menus go with the screen (closeMenus).
  void viewWillDisappear(bool animated) override;

 private:
  std::shared_ptr<VMTouchViewController> self();
  // The end of a full reload, once the layout is loaded.
  void didLoadCurrentData();
  void observeNotifications();
  void showFirstRunNotice();
  // The item detail screen of the item of that button.
  void openItemDetail(const std::shared_ptr<VMDragItem>& item);
  // After the item detail or the settings screen: the items stored, the buttons rebuilt.
  void storeItemsAndRebuild();
  // Before a reload builds new items: an open settings or item screen would
  // go on changing items no longer in the layout, and its back would store
  // the new ones over what the player changed. It is stored, and goes, with
  // its questions (a panel's mode warning would set an item no longer held).
  void leaveItemScreens();
  // Before a reload, which may bring another device kind's layout (a
  // controller came or went): the load and save-as screens list the layouts
  // of the kind they were opened for, and their questions name a layout by
  // its place in a list the load may change (a blank layout of the new kind
  // goes to its front) and overwrite with the current layout, which the load
  // replaces. Answered after the reload, a question deleted or overwrote
  // another layout than the one it named. They go, with their questions.
  void leaveLayoutScreens();
  // The questions of the screen that goes (the modal alerts on the window):
  // answered after the reload, one acts on what the screen held.
  void closeQuestions();
  // Before a reload, and when the screen leaves the window: the popover
  // menus over the editor's window go. Their rows hold the screens they were
  // opened from, and a row chosen after the reload would change an item of a
  // screen that is gone, which nothing stores; one chosen over another tab,
  // the kind of a screen not shown.
  void closeMenus();
  // A finger at the edge of the screen, holding the button off its middle,
  // drops its point beyond the edge: there no finger takes the button again,
  // and the key would touch the game nowhere. The point comes back to the
  // nearest one on the screen.
  void keepPointOnScreen(VMNDragButton& button);
  void placeToolBarBesideHandle();
  // After a touch on a button: the tool bar shows, and the handle its own image.
  void showToolBarAgain();
  // A drop that was no tap and not on the handle: the dropped point goes to its item.
  void writePosition(VMNDragButton& button);
  void showMouseCentreWarningAfterDrop(const VMDragItem& item);
  // The end of every change: the layout stored, the tool bar told.
  void storeLayout();
  // A new button of the layout, on the screen and in `allTouchButton`.
  std::shared_ptr<VMNDragButton> addItemButton(std::shared_ptr<VMNDragButton> button);
  void forgetButton(const VMNDragButton& button);
  // A new placeholder at `start`; it moves on to `destination` when that differs.
  void createAnyButton(plat::Point start, plat::Point destination);
  // The placeholder goes there; its item follows once it has arrived.
  void moveAnyButton(plat::Point destination);
  // The placeholder and the pending button are dropped from the screen.
  void discardAnyButton();
  void discardPendingButton();
  // An item's, the settings', the load or the save-as screen lies over the
  // editor: keys learn nothing and change no kind meanwhile.
  bool screenOverEditor() const;
  plat::Point handleCentre() const;
  void showToast(const char* text) const;

  std::weak_ptr<VMTouchViewControllerDelegate> delegate_;
  Buttons allTouchButton_;
  std::shared_ptr<VMTouchManager> touchManager_;
  std::shared_ptr<VMTouchDataManager> touchDataManager_;
  std::shared_ptr<VMTouchItemManager> touchItemManager_;
  std::shared_ptr<VMTouchItemCreater> touchItemCreater_;
  std::shared_ptr<VMNDragButton> toolBarButton_;
  std::shared_ptr<VMToolBarView> toolBarView_;
  std::shared_ptr<VMNDragButton> anyButton_;
  std::shared_ptr<VMNDragButton> pendingButton_;
  std::shared_ptr<plat::ActivityIndicatorView> activityIndicatorView_;
  std::shared_ptr<plat::Label> versionLabel_;
  std::shared_ptr<plat::TapGestureRecognizer> tapRecognizer_;
};
