#include "platform/ui/VisualEffectView.h"

#include "platform/ui/GraphicsContext.h"

namespace plat {

void VisualEffectView::drawRect(GraphicsContext& context, Rect) {
  const Color tint = style_ == BlurEffectStyle::Dark    ? Color::white(0.11, 0.73)
                     : style_ == BlurEffectStyle::Light ? Color::white(0.97, 0.8)
                                                        : Color::white(1.0, 0.9);
  context.fillRect(bounds(), tint, layer().cornerRadius());
}

}  // namespace plat
