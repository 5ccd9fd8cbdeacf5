#pragma once
// One layout row of the load and save-as screens, from its nib
// ("VMTDTableViewCell"): the device kind's icon, the layout's name and one
// button, "删除" on the load screen and "覆盖" on the save-as screen. The
// button is offered only for the player's own layouts that are neither the
// current one nor the blank one; the current row is tinted. An empty list
// shows one placeholder row instead.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

class VMTDTableViewCell;
class VMTouchDataManager;
namespace plat {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace plat

class VMTDTableViewCellDelegate {
 public:
  virtual ~VMTDTableViewCellDelegate() = default;
  virtual void actionButton1DidClickedInTDTableViewCell(VMTDTableViewCell& cell) { (void)cell; }
};

class VMTDTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "VMTDTableViewCell";
  static constexpr const char* kReuseIdentifier = "VMTDTableViewCell";
  static constexpr const char* kSaveMode = "save";
  static constexpr const char* kLoadMode = "load";
  static constexpr plat::Color kCurrentBackground = plat::Color::rgb(240, 243, 244);
  static constexpr plat::Color kCurrentBlankName = plat::Color::rgb(255, 0, 0);
  static constexpr plat::Color kBlankName = plat::Color::rgb(255, 105, 103);
  static constexpr plat::Color kOtherName = plat::Color::rgb(145, 157, 158);

  VMTDTableViewCell();

  std::shared_ptr<VMTDTableViewCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMTDTableViewCellDelegate>& delegate) { delegate_ = delegate; }

  // The placeholder of an empty section.
  void showNoDataTip();
  // Shows a layout record in mode kSaveMode or kLoadMode.
  void showWithData(const plat::Json& record, const std::string& saveOrLoad);
  // The record last shown.
  const plat::Json& touchData() const { return data_; }
  // The button's action.
  void actionButton1Clicked(plat::Control& sender);
  // The icon of a device kind ("pophandle" for one outside "0".."5").
  static const char* iconForKind(const std::string& kind);

  void awakeFromNib() override;

  std::shared_ptr<plat::ImageView> iconImageView() const { return iconImageView_.lock(); }
  void setIconImageView(std::shared_ptr<plat::ImageView> view) { iconImageView_ = view; }
  std::shared_ptr<plat::Label> nameLabel() const { return nameLabel_.lock(); }
  void setNameLabel(std::shared_ptr<plat::Label> label) { nameLabel_ = label; }
  std::shared_ptr<plat::Button> actionButton1() const { return actionButton1_.lock(); }
  void setActionButton1(std::shared_ptr<plat::Button> button) { actionButton1_ = button; }
  std::shared_ptr<plat::Label> bgTipLabel() const { return bgTipLabel_.lock(); }
  void setBgTipLabel(std::shared_ptr<plat::Label> label) { bgTipLabel_ = label; }
  std::shared_ptr<plat::View> selectedView() const { return selectedView_.lock(); }
  void setSelectedView(std::shared_ptr<plat::View> view) { selectedView_ = view; }

 private:
  std::weak_ptr<VMTDTableViewCellDelegate> delegate_;
  std::weak_ptr<plat::ImageView> iconImageView_;
  std::weak_ptr<plat::Label> nameLabel_;
  std::weak_ptr<plat::Button> actionButton1_;
  std::weak_ptr<plat::Label> bgTipLabel_;
  std::weak_ptr<plat::View> selectedView_;
  plat::Json data_;
  std::shared_ptr<VMTouchDataManager> touchDataManager_;
};
