#pragma once
// A spinner that shows work in progress. Its spokes turn one step per
// twelfth of a second of virtual time while it animates; stopped, it hides
// itself unless told not to.
#include <memory>

#include "platform/ui/View.h"

namespace plat {

class Timer;

class ActivityIndicatorView : public View {
 public:
  static constexpr double kStepInterval = 1.0 / 12;
  static constexpr int kSpokes = 12;

  explicit ActivityIndicatorView(Rect frame = {});
  ~ActivityIndicatorView() override;

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return timer_ != nullptr; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  // The spoke drawn brightest, 0..kSpokes-1.
  int step() const { return step_; }
  void drawRect(GraphicsContext& context, Rect rect) override;

 private:
  std::shared_ptr<Timer> timer_;
  bool hidesWhenStopped_ = true;
  Color color_ = Color::white(0.5);
  int step_ = 0;
};

}  // namespace plat
