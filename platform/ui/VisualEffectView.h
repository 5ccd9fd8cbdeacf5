#pragma once
// A view that blurs what lies behind it. Rendering shows the style's tint;
// it takes no touches of its own beyond a plain view's.
#include <cstdint>

#include "platform/ui/View.h"

namespace plat {

// The platform's numbers.
enum class BlurEffectStyle : std::int64_t { ExtraLight = 0, Light = 1, Dark = 2 };

class VisualEffectView : public View {
 public:
  explicit VisualEffectView(BlurEffectStyle style, Rect frame = {})
      : View(frame, "UIVisualEffectView"), style_(style) {}
  BlurEffectStyle style() const { return style_; }
  // Pictures show the blur as its tint over what lies behind.
  void drawRect(GraphicsContext& context, Rect rect) override;

 private:
  BlurEffectStyle style_;
};

}  // namespace plat
