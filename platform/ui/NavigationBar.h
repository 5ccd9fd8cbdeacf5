#pragma once
// The navigation bar and what it shows: the item of the screen on top (its
// title in the middle, its left bar button item at the left). Items are
// plain objects a screen fills in `viewDidLoad`; the bar that shows an item
// follows every change of it at once.
#include <memory>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/ui/View.h"

namespace plat {

class Button;
class Label;
class NavigationBar;

// A bar button item around a view of the screen's own (`initWithCustomView:`),
// the only kind the library's screens use.
class BarButtonItem : public Object {
 public:
  explicit BarButtonItem(std::shared_ptr<View> customView);
  // The editor's category: an item around a plain view of the button's bounds
  // holding the button, so that the bar keeps the button at its own size.
  static std::shared_ptr<BarButtonItem> itemWithButton(const std::shared_ptr<Button>& button);
  const std::shared_ptr<View>& customView() const { return customView_; }

 private:
  std::shared_ptr<View> customView_;
};

class NavigationItem : public Object {
 public:
  NavigationItem();
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);

 private:
  friend class NavigationBar;
  void changed();
  std::string title_;
  std::shared_ptr<BarButtonItem> left_;
  std::weak_ptr<NavigationBar> bar_;
};

class NavigationBar : public View {
 public:
  // The platform's heights: the compact one on a phone held landscape.
  static constexpr double kHeight = 44;
  static constexpr double kCompactHeight = 32;
  // From the bar's left edge to the left item.
  static constexpr double kItemMargin = 8;

  explicit NavigationBar(Rect frame = {});
  // The height the bar has on the main screen as it is now.
  static double heightForMainScreen();

  const std::shared_ptr<NavigationItem>& topItem() const { return item_; }
  void setItem(std::shared_ptr<NavigationItem> item);
  const std::shared_ptr<Label>& titleLabel() const { return title_; }

  void setFrame(Rect frame) override;
  void layoutSubviews() override { place(); }

 private:
  friend class NavigationItem;
  // Puts the item's title and left view where they go.
  void place();
  std::shared_ptr<NavigationItem> item_;
  std::shared_ptr<Label> title_;
  std::shared_ptr<View> left_;
};

}  // namespace plat
