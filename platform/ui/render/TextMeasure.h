#pragma once
// How much room a text takes, measured the way the renderer draws it (the
// CJK-capable system face), for views that size themselves to their text.
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"

namespace plat {

// The size of the text wrapped at `width` points (unbounded when 0 or less)
// on at most `numberOfLines` lines (0: no limit). An empty text still takes
// the height of one line, as a text cursor would.
Size measureText(const std::string& text, const Font& font, double width, int numberOfLines = 0);

// The font that brings a one-line text within `width` points: the font
// itself when the text fits, else a smaller one, down to
// `minimumScaleFactor` of its size (0: as small as it takes, but a point).
Font fontFittingWidth(const std::string& text, const Font& font, double width, double minimumScaleFactor);

// A line of a text as `drawText` shows it in a rectangle: what it reads (as
// `linesAsDrawn`) and the box its ink covers, in the rectangle's coordinates.
struct DrawnLine {
  std::string text;
  Rect ink;
};
std::vector<DrawnLine> drawnLines(const std::string& text, const Font& font, Size size, int numberOfLines,
                                  TextAlignment alignment, LineBreakMode mode = LineBreakMode::TruncatingTail);

// The lines `drawText` shows of the text in a rectangle of that size, each as
// it reads: an ellipsis where the text is cut, a hyphen where one is drawn
// after a broken word. What a player reads, for tests that cannot read pixels.
// The alignment counts: a line is kept inside the rectangle where it is placed.
std::vector<std::string> linesAsDrawn(const std::string& text, const Font& font, Size size, int numberOfLines,
                                      LineBreakMode mode = LineBreakMode::TruncatingTail,
                                      TextAlignment alignment = TextAlignment::Left);

}  // namespace plat
