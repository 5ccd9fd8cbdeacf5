#pragma once
// The item detail screen, opened over the touch editor by a tap on an item's
// button: on the left the kinds the item's key can take, on the right the
// settings panel of the item's kind (VMPanelRegistry). Picking a kind swaps
// the item for that kind's candidate at the same key and point; the panel
// edits the item in place. Back closes the screen and the touch editor
// stores the layout and rebuilds. While a panel shows a full-screen preview
// or the gesture recorder the whole screen turns transparent. Its look is its
// nib's ("VMTouchItemDetailSettingViewController" in the resource bundle).
#include <memory>
#include <optional>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/Color.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace plat {
class Button;
class Control;
class Label;
class ScrollView;
class TextField;
}  // namespace plat

class VMTIDetail;
class VMTouchItemDetailSettingViewController;
class VMTouchManager;
class VMPanelView;

// The touch editor; told when the back button was pressed.
class VMTouchItemDetailSettingViewControllerDelegate {
 public:
  virtual ~VMTouchItemDetailSettingViewControllerDelegate() = default;
  virtual void detailViewController_backButtonClicked(VMTouchItemDetailSettingViewController& controller,
                                                      plat::Button& button) {
    (void)controller, (void)button;
  }
};

class VMTouchItemDetailSettingViewController : public VMLandscape<plat::ViewController>,
                                               public plat::TableViewDataSource,
                                               public plat::TableViewDelegate {
 public:
  static constexpr const char* kNibName = "VMTouchItemDetailSettingViewController";
  static constexpr const char* kCellIdentifier = "VMUserCell";
  static constexpr const char* kHeaderFormat = "请设置 %@ 的功能";
  static constexpr double kHeaderHeight = 30;
  static constexpr double kTopOfPanel = 44;
  static constexpr double kRowImageSide = 30;
  static constexpr double kRowFontSize = 15;
  static constexpr plat::Color kHeaderBackground = plat::Color::rgb(232, 232, 233);
  static constexpr plat::Color kDimText = plat::Color::rgb(145, 157, 158);
  static constexpr plat::Color kCurrentRowBackground = plat::Color::rgb(240, 243, 244);

  // From its nib in the resource bundle.
  VMTouchItemDetailSettingViewController();

  std::shared_ptr<VMTouchItemDetailSettingViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMTouchItemDetailSettingViewControllerDelegate>& delegate) {
    delegate_ = delegate;
  }
  const std::shared_ptr<VMTIDetail>& detailManager() const { return detailManager_; }
  void setDetailManager(std::shared_ptr<VMTIDetail> detail) { detailManager_ = std::move(detail); }

  // Outlets.
  std::shared_ptr<plat::Button> backButton() const { return backButton_.lock(); }
  void setBackButton(std::shared_ptr<plat::Button> v) { backButton_ = v; }
  std::shared_ptr<plat::TableView> leftTableView() const { return leftTableView_.lock(); }
  void setLeftTableView(std::shared_ptr<plat::TableView> v) { leftTableView_ = v; }
  std::shared_ptr<plat::ScrollView> rightScrollView() const { return rightScrollView_.lock(); }
  void setRightScrollView(std::shared_ptr<plat::ScrollView> v) { rightScrollView_ = v; }
  std::shared_ptr<plat::Button> iconButton() const { return iconButton_.lock(); }
  void setIconButton(std::shared_ptr<plat::Button> v) { iconButton_ = v; }
  std::shared_ptr<plat::Label> rightTitleLabel() const { return rightTitleLabel_.lock(); }
  void setRightTitleLabel(std::shared_ptr<plat::Label> v) { rightTitleLabel_ = v; }
  std::shared_ptr<plat::TextField> actionTextField() const { return actionTextField_.lock(); }
  void setActionTextField(std::shared_ptr<plat::TextField> v) { actionTextField_ = v; }

  // The panel on the right (null when the item's kind has none).
  std::shared_ptr<VMPanelView> panel() const;
  const std::shared_ptr<plat::Label>& versionLabel() const { return versionLabel_; }

  // Nib actions.
  void backButtonClicked(plat::Control& sender);
  void actionNameButtonClicked(plat::Control& sender);

  // The icon's title and image and the title label, from the item.
  void reloadIconAndTitle();
  // A new panel of the item's kind on the right.
  void reloadRightView();

  long tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::TableViewCell> tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                      plat::IndexPath indexPath) override;
  double tableViewHeightForHeaderInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::View> tableViewViewForHeaderInSection(plat::TableView& tableView, long section) override;
  void tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

 private:
  // The row of the current item; none when it is not among the candidates.
  std::optional<long> currentRow() const;

  std::weak_ptr<VMTouchItemDetailSettingViewControllerDelegate> delegate_;
  std::shared_ptr<VMTIDetail> detailManager_;
  std::shared_ptr<VMTouchManager> touchManager_;
  std::weak_ptr<plat::Button> backButton_;
  std::weak_ptr<plat::TableView> leftTableView_;
  std::weak_ptr<plat::ScrollView> rightScrollView_;
  std::weak_ptr<plat::Button> iconButton_;
  std::weak_ptr<plat::Label> rightTitleLabel_;
  std::weak_ptr<plat::TextField> actionTextField_;
  std::shared_ptr<plat::Label> versionLabel_;
};
