#pragma once
// A progress bar: a fraction from 0 to 1, drawn as a filled part of a track.
#include "platform/ui/View.h"

namespace plat {

class ProgressView : public View {
 public:
  explicit ProgressView(Rect frame = {});

  double progress() const { return progress_; }
  // Clamped to 0..1.
  void setProgress(double progress);
  Color progressTintColor() const { return tint_; }
  void setProgressTintColor(Color color) { tint_ = color; }
  Color trackTintColor() const { return track_; }
  void setTrackTintColor(Color color) { track_ = color; }
  void drawRect(GraphicsContext& context, Rect rect) override;

 private:
  double progress_ = 0;
  Color tint_ = Color::rgb(0, 122, 255);
  Color track_ = Color::rgb(182, 182, 182);
};

}  // namespace plat
