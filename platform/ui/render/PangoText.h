#pragma once
// The one way texts are laid out with Pango, shared by drawing and
// measuring so that a view sized by a measurement fits what is drawn.
#include <pango/pangocairo.h>

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"

namespace plat {

// A layout of the text in the font, wrapped at `width` points (none when 0
// or less), at most `numberOfLines` lines (0: no limit; what does not fit is
// ellipsised as `mode` says). The caller unrefs it.
//
// It is laid out in points, whatever context draws it: Pango gives a blank
// line only a scale's fraction of its height when it lays out under a scaled
// matrix, and text drawn at three pixels per point must take the room its
// measurement says.
PangoLayout* createTextLayout(const std::string& text, const Font& font, double width, int numberOfLines,
                              TextAlignment alignment, LineBreakMode mode = LineBreakMode::TruncatingTail);

// The layout `drawText` shows in a rectangle of that size: with no limit of
// lines, as many as the rectangle's height holds. The caller unrefs it.
PangoLayout* createTextLayoutIn(const std::string& text, const Font& font, Size size, int numberOfLines,
                                TextAlignment alignment, LineBreakMode mode);

}  // namespace plat
