#pragma once
// The one way texts are laid out with Pango, shared by drawing and
// measuring so that a view sized by a measurement fits what is drawn.
#include <pango/pangocairo.h>

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"

namespace plat {

// A text laid out for a rectangle: the layout (the caller unrefs it) and how
// far right of the rectangle's left edge it is drawn. A text the layout breaks
// or cuts may be laid out a little narrower than the rectangle, so that the
// ink of every line stays inside it.
struct PlacedText {
  PangoLayout* layout = nullptr;
  double x = 0;
};

// The text in the font, wrapped at `width` points (none when 0 or less), at
// most `numberOfLines` lines (0: no limit; what does not fit is ellipsised as
// `mode` says). A word too long for a line is broken between two of its
// characters, with nothing added.
//
// It is laid out in points, whatever context draws it: Pango gives a blank
// line only a scale's fraction of its height when it lays out under a scaled
// matrix, and text drawn at three pixels per point must take the room its
// measurement says.
PlacedText createTextLayout(const std::string& text, const Font& font, double width, int numberOfLines,
                            TextAlignment alignment, LineBreakMode mode = LineBreakMode::TruncatingTail);

// What `drawText` shows in a rectangle of that size: with no limit of lines,
// as many as the rectangle holds.
PlacedText createTextLayoutIn(const std::string& text, const Font& font, Size size, int numberOfLines,
                              TextAlignment alignment, LineBreakMode mode);

// Where `drawText` puts the layout's top left in `rect`: centred vertically.
Point textOrigin(const PlacedText& placed, Rect rect);

}  // namespace plat
