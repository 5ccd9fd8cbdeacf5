#pragma once
// The load screen the tool bar's layout button opens: for the device kind
// being edited, the game's default layouts and the player's own ones (the
// blank layout always first among them). A tap on a row makes that layout
// current and tells the delegate, the touch editor, which rebuilds its
// buttons; the screen stays open. Own layouts other than the current and the
// blank one can be deleted after a question. The cloud button of the own
// layouts' header says whether the cloud backup can work on this device.
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "VMHelper/editor/screens/VMTDTableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class VMTDLoadViewController;
class VMTouchDataManager;
namespace plat {
class Button;
class Control;
class Label;
}  // namespace plat

class VMTDLoadViewControllerDelegate {
 public:
  virtual ~VMTDLoadViewControllerDelegate() = default;
  virtual void dataDidReloadInLoadViewController(VMTDLoadViewController& controller) { (void)controller; }
};

class VMTDLoadViewController : public VMLandscape<plat::ViewController>,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate,
                               public VMTDTableViewCellDelegate {
 public:
  static constexpr const char* kNibName = "VMTDLoadViewController";
  // The sections: the blank layout (never shown), the defaults, the own layouts.
  static constexpr long kBlankSection = 0;
  static constexpr long kDefaultSection = 1;
  static constexpr long kUserSection = 2;
  static constexpr double kCloudButtonSize = 30;
  static constexpr double kLoadedToastSeconds = 1.0;
  static constexpr double kDeletedToastSeconds = 3.0;
  // The system alert of a delete whose layout file could not be written: the
  // layout is still there.
  static constexpr const char* kDeleteFailedTitle = "删除失败";
  static constexpr const char* kNotDeletedMessage = "数据写入失败，配置未删除。";

  // From its nib in the resource bundle.
  VMTDLoadViewController();

  std::shared_ptr<VMTDLoadViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMTDLoadViewControllerDelegate>& delegate) { delegate_ = delegate; }

  void backButtonClicked(plat::Control& sender);
  void cloudButtonClicked(plat::Control& sender);
  // The cloud button of the own layouts' header, while that header is built.
  std::shared_ptr<plat::Button> cloudButton() const { return cloudButton_.lock(); }

  long numberOfSectionsInTableView(plat::TableView& tableView) override;
  long tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::TableViewCell> tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                      plat::IndexPath indexPath) override;
  std::string tableViewTitleForHeaderInSection(plat::TableView& tableView, long section) override;
  double tableViewHeightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;
  double tableViewHeightForHeaderInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::View> tableViewViewForHeaderInSection(plat::TableView& tableView, long section) override;
  void tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;
  // A row's "删除".
  void actionButton1DidClickedInTDTableViewCell(VMTDTableViewCell& cell) override;

  std::shared_ptr<plat::Label> topLabel() const { return topLabel_.lock(); }
  void setTopLabel(std::shared_ptr<plat::Label> label) { topLabel_ = label; }
  std::shared_ptr<plat::Button> backButton() const { return backButton_.lock(); }
  void setBackButton(std::shared_ptr<plat::Button> button) { backButton_ = button; }
  std::shared_ptr<plat::TableView> leftTableView() const { return leftTableView_.lock(); }
  void setLeftTableView(std::shared_ptr<plat::TableView> table) { leftTableView_ = table; }

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  // The records of a section for the device kind being edited.
  plat::Json recordsOf(long section) const;

  std::weak_ptr<VMTDLoadViewControllerDelegate> delegate_;
  std::weak_ptr<plat::Label> topLabel_;
  std::weak_ptr<plat::Button> backButton_;
  std::weak_ptr<plat::TableView> leftTableView_;
  std::weak_ptr<plat::Button> cloudButton_;
  std::shared_ptr<VMTouchDataManager> touchDataManager_;
};
