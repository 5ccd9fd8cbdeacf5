#pragma once
// A view of the retained view tree: a frame in its superview's coordinates and
// ordered subviews (back to front). Later work adds drawing, hit-testing and
// touch handling; windows are views at the root of a tree.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"

namespace plat {

class View : public Object, public std::enable_shared_from_this<View> {
 public:
  explicit View(Rect frame = {}, std::string_view className = "UIView");
  ~View() override = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  Rect frame() const { return frame_; }
  void setFrame(Rect frame) { frame_ = frame; }
  Rect bounds() const { return frame_.atZero(); }
  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden) { hidden_ = hidden; }

  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  // Moves the view to the front of this view's subviews, out of any other superview.
  void addSubview(const std::shared_ptr<View>& view);
  void removeFromSuperview();

 private:
  Rect frame_;
  bool hidden_ = false;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<View> superview_;
};

}  // namespace plat
