#pragma once
// The native-mode screen, the editor's third tab: in native mode each action
// of the emulated controller is driven by one key of the player's controller.
// The page lists the two speeds and one row per action with its key; the
// player taps an action row and presses a key to bind it. Its "more" menu
// restores the default binding, switches the game back to touch mapping, or
// shows the tips of the one shooter that needs them. The binding itself is
// `VMMFIItemManager`'s, which also keeps the row that waits for a key; this
// screen only shows and edits it. Built in code.
//
// Loading: once the running mapping has been released the page waits for the
// native assignment's load to end (`nativeDataLoadST` 2 or 3), reading the
// state every second on a global queue, then shows the list, marks the
// editor loaded and starts hearing key presses. No load under way (state 0)
// means there is nothing to wait for, and a load that never ends is waited
// for at most `kMaxLoadReads` reads: the list then shows what the model holds.
#include <cstdint>
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class VMMFIViewController;
namespace plat {
class Button;
class Control;
struct Notification;
}  // namespace plat

// The shell, told when the player switches this game back to touches.
class VMMFIViewControllerDelegate {
 public:
  virtual ~VMMFIViewControllerDelegate() = default;
  virtual void mfiViewControllerChangeToTouch(VMMFIViewController& sender) { (void)sender; }
};

class VMMFIViewController : public VMLandscape<plat::ViewController>,
                            public plat::TableViewDataSource,
                            public plat::TableViewDelegate {
 public:
  // Seconds between two reads of the load state, and the most reads.
  static constexpr double kLoadReadInterval = 1.0;
  static constexpr int kMaxLoadReads = 10;
  static constexpr double kTopBarHeight = 44;
  // The rows before the action rows: the pointer speed, then the turn speed.
  static constexpr long kSpeedRows = 2;
  static constexpr double kSpeedRowHeight = 60;
  static constexpr double kActionRowHeight = 44;
  static constexpr const char* kActionCellIdentifier = "VMMFICell";
  // The notices of a row that waits for a key and of one that cannot.
  static constexpr const char* kPressKeyNotice = "按下手柄/键鼠按键修改(输入与当前按键相同的按键可清除设置)";
  static constexpr double kPressKeyNoticeSeconds = 2.0;
  static constexpr const char* kFixedKeyNotice = "当前按键不可修改";
  static constexpr const char* kMoveKeysNotice = "W、A、S、D已用做[移动]，无法再用做其他功能。";
  static constexpr double kShortNoticeSeconds = 1.0;
  // A key of a controller of another family than the rows': the name of the
  // controller the rows are for.
  static constexpr const char* kOtherFamilyNotice = "当前为“%@”的按键设置，请按下该手柄/键鼠的按键修改";
  static constexpr double kOtherFamilyNoticeSeconds = 2.0;

  VMMFIViewController();

  std::shared_ptr<VMMFIViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMMFIViewControllerDelegate>& delegate) { delegate_ = delegate; }

  // The list, made and added to the page on first use: the page shows it
  // only once loading has ended.
  std::shared_ptr<plat::TableView> tableView();
  // Has the model load the rows of the connected controller and shows them.
  void loadData();

  // The back button: the shell toggles, that is closes, the editor.
  void closeButtonClicked(plat::Control& sender);
  // The "more" menu at the more button.
  void moreButtonClicked(plat::Control& sender);
  // "keyEventPress": binds the key to the row that waits, when it comes from
  // a controller of the rows' family.
  void keyPress(const plat::Notification& notification);
  // The waiting row no longer waits.
  void deselectCell();
  // The rows in view show the model again.
  void updateCell();

  long tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::TableViewCell> tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                      plat::IndexPath indexPath) override;
  double tableViewHeightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;
  void tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;

  const std::shared_ptr<plat::Button>& moreButton() const { return moreButton_; }

 protected:
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

 private:
  void createTopView();
  void didLoad();
  void resetData();
  void changeToTouch();
  void showTips();

  std::weak_ptr<VMMFIViewControllerDelegate> delegate_;
  std::shared_ptr<plat::TableView> tableView_;
  std::shared_ptr<plat::Button> moreButton_;
};
