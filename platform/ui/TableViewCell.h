#pragma once
// A row of a table view. Its parts are made on first use, since a view can
// hold subviews only once something owns it: the content view (everything
// but the accessory), the text label and, in the value-1 style, the detail
// label (text at the left, detail at the right), and the image view at the
// left. A cell that the table lays out is white, shows the light grey of
// selection while selected or highlighted (or its selected background view
// instead), a check mark at the right for that accessory, and a separator
// line along its bottom when the table has one.
//
// A finger on the cell (its content view, its labels) highlights it; the
// lift selects its row through the table.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/View.h"

namespace plat {

class ImageView;
class Label;
class TableView;

// The platform's numbers.
enum class TableViewCellStyle { Default = 0, Value1 = 1 };
enum class TableViewCellAccessoryType { None = 0, Checkmark = 3 };
enum class TableViewCellSelectionStyle { None = 0, Default = 3 };

class TableViewCell : public View {
 public:
  // Where the cell's parts begin, from its left edge.
  static constexpr double kMargin = 15;
  // The strip at the right that an accessory takes from the content view.
  static constexpr double kAccessoryWidth = 38;

  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {},
                         std::string_view className = "UITableViewCell");

  TableViewCellStyle style() const { return style_; }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  std::shared_ptr<View> contentView();
  std::shared_ptr<Label> textLabel();
  // Null in the default style, which has none.
  std::shared_ptr<Label> detailTextLabel();
  std::shared_ptr<ImageView> imageView();

  TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle style);
  // Shown behind the content instead of the plain selection colour.
  std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  // Told when the table takes the cell out of its reuse pool for another row.
  virtual void prepareForReuse();

  void layoutSubviews() override;
  void drawRect(GraphicsContext& context, Rect rect) override;
  void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesCancelled(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

 private:
  friend class TableView;
  void showSelection();

  TableViewCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_;
  std::shared_ptr<Label> detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<View> selectedBackgroundView_;
  TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  bool selected_ = false;
  bool highlighted_ = false;
  // Set by the table that shows the cell.
  std::weak_ptr<TableView> tableView_;
  bool separator_ = false;
};

}  // namespace plat
