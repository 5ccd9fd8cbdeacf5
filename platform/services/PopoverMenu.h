#pragma once
// A popover menu, as the published package the editor uses offers it: rows
// of an optional image and a title in a panel whose arrow points at the view
// it was opened from, over a shade that covers the window. The panel goes
// below the anchor when it fits there, else above it, and stays within the
// window. On a screen too low for its rows on either side (a six-row menu
// from a bar in the middle of the smallest phone) the rows stand in as many
// columns as it takes for the panel to fit on the side with more room, so that
// the anchor and what lies beside it stay in sight; only where even that is
// too wide does the panel lie over the anchor. A tap on a row takes the menu
// away and calls back with the row's index; a tap anywhere else only takes
// the menu away.
//
// While shown, the menu is a subview of its window and keeps itself, its
// rows and their handlers alive; it lives only while shown.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/View.h"

namespace plat {

struct PopoverMenuItem {
  std::string title;
  std::shared_ptr<ImageFile> image;  // none: a title-only row
  std::function<void()> handler;     // called when the row is chosen; may be empty
};

enum class PopoverMenuStyle { Light = 0, Dark = 1 };

class PopoverMenu : public View {
 public:
  using Selection = std::function<void(std::size_t index)>;
  static constexpr double kRowHeight = 44;
  static constexpr double kArrowHeight = 10;
  static constexpr double kArrowWidth = 20;
  static constexpr double kCornerRadius = 6;
  // Space kept between the panel and the window's edges.
  static constexpr double kMargin = 8;
  static constexpr double kPadding = 12;
  static constexpr double kImageSize = 24;
  static constexpr double kMinWidth = 100;
  static constexpr double kAnimationDuration = 0.2;
  static constexpr Color kShadeColor = Color::rgb(0, 0, 0, 0.2);
  static constexpr double kFontSize = 15;

  // Opens a menu anchored at `anchor` in `host` (the key window when null;
  // the anchor's own window when there is none). Null, and nothing shown,
  // when the anchor is on no window or the list is empty. On a choice the row's
  // handler runs first, then `selection` with the row's index (from 0).
  static std::shared_ptr<PopoverMenu> showFromView(const std::shared_ptr<View>& anchor,
                                                   std::vector<PopoverMenuItem> items, Selection selection = {},
                                                   PopoverMenuStyle style = PopoverMenuStyle::Light,
                                                   bool showsShade = true, const std::shared_ptr<View>& host = nullptr);

  PopoverMenu(std::vector<PopoverMenuItem> items, Selection selection, PopoverMenuStyle style, bool showsShade);

  const std::vector<PopoverMenuItem>& items() const { return items_; }
  PopoverMenuStyle style() const { return style_; }
  // The panel holding the rows, in the menu's (the window's) coordinates.
  Rect panelFrame() const { return panel_->frame(); }
  // The arrow's tip, and whether the arrow points up (panel below the anchor).
  Point arrowTip() const { return arrowTip_; }
  bool pointsUp() const { return pointsUp_; }
  // Row `index` in the menu's coordinates.
  Rect rowFrame(std::size_t index) const;
  // The columns the rows stand in, one unless the window is too low; the
  // rows run down the first column, then down the next.
  std::size_t columns() const { return columns_; }

  // Fades the menu out and takes it away; nothing is chosen.
  void dismiss();
  bool isDismissing() const { return dismissing_; }

  void drawRect(GraphicsContext& context, Rect rect) override;
  void touchesBegan(const TouchSet& touches, const std::shared_ptr<Event>& event) override;
  void touchesEnded(const TouchSet& touches, const std::shared_ptr<Event>& event) override;

 private:
  // Measures the rows: a column's width and where the titles start.
  void build();
  // Lays the rows out in as many columns as the room beside the anchor asks,
  // and puts the panel there.
  void place(Rect anchor);
  // The rows' views and the lines between them, in `columns` columns; once.
  void layOutRows(std::size_t columns);
  std::size_t rowsPerColumn() const;
  // The row under a point of the menu, or -1.
  long rowAt(Point point) const;

  std::vector<PopoverMenuItem> items_;
  Selection selection_;
  PopoverMenuStyle style_;
  bool showsShade_;
  std::shared_ptr<View> panel_;
  double columnWidth_ = 0;
  double textLeft_ = 0;
  std::size_t columns_ = 1;
  Point arrowTip_;
  bool pointsUp_ = true;
  bool dismissing_ = false;
  long downRow_ = -1;
};

}  // namespace plat
