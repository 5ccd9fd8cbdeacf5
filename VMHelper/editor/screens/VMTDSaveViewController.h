#pragma once
// The save-as screen the tool bar's More menu opens: the player types a name
// and saves the layout being edited as a new own layout under it, or
// overwrites one of the own layouts of the device kind being edited after a
// question. A name already used for that kind is refused and nothing is
// overwritten. The screen stays open after each save; the delegate, the touch
// editor, hears of every save and overwrite.
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "VMHelper/editor/screens/VMTDTableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class VMTDSaveViewController;
class VMTouchDataManager;
class VMTouchManager;
namespace plat {
class Button;
class Control;
}  // namespace plat

class VMTDSaveViewControllerDelegate {
 public:
  virtual ~VMTDSaveViewControllerDelegate() = default;
  virtual void dataDidSavedAsInSaveViewController(VMTDSaveViewController& controller) { (void)controller; }
  virtual void dataDidCoveredInSaveViewController(VMTDSaveViewController& controller) { (void)controller; }
};

class VMTDSaveViewController : public VMLandscape<plat::ViewController>,
                               public plat::TableViewDataSource,
                               public plat::TableViewDelegate,
                               public plat::TextFieldDelegate,
                               public VMTDTableViewCellDelegate {
 public:
  static constexpr const char* kNibName = "VMTDSaveViewController";
  static constexpr double kToastSeconds = 2.0;
  // The system alerts of a refused save.
  static constexpr const char* kFailedTitle = "保存失败";
  static constexpr const char* kNoNameMessage = "请输入数据名称。";
  static constexpr const char* kNameUsedMessage = "配置名称重名，请换一个名称。";
  // The layout file could not be written: nothing was saved.
  static constexpr const char* kNotWrittenMessage = "数据写入失败，配置未保存。";

  // From its nib in the resource bundle.
  VMTDSaveViewController();

  std::shared_ptr<VMTDSaveViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMTDSaveViewControllerDelegate>& delegate) { delegate_ = delegate; }

  void backButtonClicked(plat::Control& sender);
  // Saves the edited layout under the typed name.
  void saveButtonClicked(plat::Control& sender);
  // A row's "覆盖".
  void actionButton1DidClickedInTDTableViewCell(VMTDTableViewCell& cell) override;

  long tableViewNumberOfRowsInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::TableViewCell> tableViewCellForRowAtIndexPath(plat::TableView& tableView,
                                                                      plat::IndexPath indexPath) override;
  std::string tableViewTitleForHeaderInSection(plat::TableView& tableView, long section) override;
  double tableViewHeightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;
  double tableViewHeightForHeaderInSection(plat::TableView& tableView, long section) override;
  std::shared_ptr<plat::View> tableViewViewForHeaderInSection(plat::TableView& tableView, long section) override;
  void tableViewDidSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath) override;
  // Dragging the list sends the keyboard away.
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  // The name field: the whole name is selected on entry, the caret goes to
  // its start on leaving, and the return key puts the keyboard away.
  void textFieldDidBeginEditing(plat::TextField& textField) override;
  bool textFieldShouldEndEditing(plat::TextField& textField) override;
  bool textFieldShouldReturn(plat::TextField& textField) override;

  std::shared_ptr<plat::Button> backButton() const { return backButton_.lock(); }
  void setBackButton(std::shared_ptr<plat::Button> button) { backButton_ = button; }
  std::shared_ptr<plat::TextField> nameTextField() const { return nameTextField_.lock(); }
  void setNameTextField(std::shared_ptr<plat::TextField> field) { nameTextField_ = field; }
  std::shared_ptr<plat::Button> saveButton() const { return saveButton_.lock(); }
  void setSaveButton(std::shared_ptr<plat::Button> button) { saveButton_ = button; }
  std::shared_ptr<plat::TableView> tableView() const { return tableView_.lock(); }
  void setTableView(std::shared_ptr<plat::TableView> table) { tableView_ = table; }

 protected:
  void viewDidLoad() override;

 private:
  plat::Json records() const;
  static void showFailure(const char* message, const char* button);

  std::weak_ptr<VMTDSaveViewControllerDelegate> delegate_;
  std::weak_ptr<plat::Button> backButton_;
  std::weak_ptr<plat::TextField> nameTextField_;
  std::weak_ptr<plat::Button> saveButton_;
  std::weak_ptr<plat::TableView> tableView_;
  std::shared_ptr<VMTouchManager> touchManager_;
  std::shared_ptr<VMTouchDataManager> touchDataManager_;
};
