#pragma once
// The settings screen the touch editor opens from its tool bar's More menu,
// inside a VMSettingNavigationViewController: a table of setting groups on
// the left and the selected group's page on the right (basic settings, the
// test page, which stays hidden, and, in the MOBA game for the kinds that aim
// with a stick, the skill aid line). While it is open learn-by-press in the
// touch editor is ignored.
#include <cstdint>
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace plat {
class Button;
class Control;
class ScrollView;
}  // namespace plat

class VMMagicLineView;
class VMSGeneral;
class VMSTestView;
class VMSettingViewController;

// The touch editor; told after the screen has closed itself.
class VMSettingViewControllerDelegate {
 public:
  virtual ~VMSettingViewControllerDelegate() = default;
  virtual void settingViewController_backButtonClicked(VMSettingViewController& controller, plat::Button& button) {
    (void)controller, (void)button;
  }
};

// The navigation controller the settings screen is shown in: landscape only.
class VMSettingNavigationViewController : public VMLandscape<plat::NavigationController> {
 public:
  explicit VMSettingNavigationViewController(std::shared_ptr<plat::ViewController> root);
};

class VMSettingViewController : public VMLandscape<plat::ViewController>,
                                public plat::TableViewDataSource,
                                public plat::TableViewDelegate {
 public:
  // The tag of views that take no part in page switching; a page's tag is
  // kPageTagBase plus its row.
  static constexpr long kFixedTag = 1000;
  static constexpr long kPageTagBase = 10;
  static constexpr long kTestPageTag = 11;
  static constexpr const char* kCellIdentifier = "VMUserCell";
  static constexpr double kBackButtonSize = 30;

  // `init`: no nib.
  VMSettingViewController();

  std::shared_ptr<VMSettingViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMSettingViewControllerDelegate>& delegate) { delegate_ = delegate; }

  std::int32_t selectedIndex() const { return selectedIndex_; }
  const std::shared_ptr<plat::TableView>& firstTableView() const { return firstTableView_; }
  const std::shared_ptr<VMSGeneral>& generalView() const { return generalView_; }
  const std::shared_ptr<VMSTestView>& testView() const { return testView_; }
  const std::shared_ptr<VMMagicLineView>& mageicLineView() const { return mageicLineView_; }
  const std::shared_ptr<plat::ScrollView>& magicLineScrollView() const { return magicLineScrollView_; }

  // The back button: closes the screen, then tells the delegate.
  void backButtonClicked(plat::Button& button);
  // Shows the selected row's page and hides the others (the test page always).
  void showOrHidden();

  long tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::TableViewCell> tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                      plat::IndexPath indexPath) override;
  void tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;

 protected:
  void viewDidLoad() override;

 private:
  std::weak_ptr<VMSettingViewControllerDelegate> delegate_;
  std::int32_t selectedIndex_ = 0;
  std::shared_ptr<plat::TableView> firstTableView_;
  std::shared_ptr<VMSGeneral> generalView_;
  std::shared_ptr<VMSTestView> testView_;
  std::shared_ptr<VMMagicLineView> mageicLineView_;
  std::shared_ptr<plat::ScrollView> magicLineScrollView_;
};
