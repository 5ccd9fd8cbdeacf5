#pragma once
// How much room a text takes, measured the way the renderer draws it (the
// CJK-capable system face), for views that size themselves to their text.
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

// The size of the text wrapped at `width` points (unbounded when 0 or less)
// on at most `numberOfLines` lines (0: no limit). An empty text still takes
// the height of one line, as a text cursor would.
Size measureText(const std::string& text, const Font& font, double width, int numberOfLines = 0);

}  // namespace plat
