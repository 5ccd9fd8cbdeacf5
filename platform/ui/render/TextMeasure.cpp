#include "platform/ui/render/TextMeasure.h"

#include <algorithm>
#include <utility>

#include "platform/ui/render/PangoText.h"
#include "platform/ui/render/Renderer.h"

namespace plat {

namespace {

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode) {
  return mode == LineBreakMode::TruncatingMiddle ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END;
}

// How many points narrower than its rectangle a text broken or cut by its
// layout may be laid out so that its lines' ink stays inside: a glyph's ink
// reaches a point or so past its advance, no more.
constexpr int kMostInkNarrowing = 3;

// The text laid out as it is given, in `width` (none when 0 or less), on
// `numberOfLines` lines, or with no limit of lines, on as many as `height`
// holds (none when 0 or less). `broken`: whether the layout broke or cut
// the text rather than take it as it is.
PangoLayout* layOut(const std::string& text, const Font& font, double width, int numberOfLines, double height,
                    TextAlignment alignment, LineBreakMode mode, bool& broken) {
  // A point-sized scratch surface: the layout keeps a context of its own
  // with this surface's unscaled matrix and font options.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.name.empty() ? Renderer::kSystemFontFamily : font.name.c_str());
  pango_font_description_set_absolute_size(desc, font.pointSize * PANGO_SCALE);
  pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  bool cut = false;
  if (width > 0) {
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Chinese has no spaces to break at: lines also break between characters.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // The platform breaks a word too long for its line between two of its
    // characters and adds nothing; Pango would add a hyphen, which reads as
    // part of a key's name ("rightJo-").
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
  }
  if (numberOfLines > 0) {
    pango_layout_set_ellipsize(layout, ellipsizeMode(mode));
    // A negative height in Pango counts lines.
    pango_layout_set_height(layout, -numberOfLines);
    // Pango counts them in each paragraph: a text with line breaks would
    // take as many lines more and run over the views beside the label. The
    // label's limit is on the whole text: what does not fit ends in an ellipsis.
    if (pango_layout_get_line_count(layout) > numberOfLines) {
      const PangoLayoutLine* last = pango_layout_get_line_readonly(layout, numberOfLines - 1);
      std::string shortened = text.substr(0, static_cast<std::size_t>(last->start_index + last->length));
      while (!shortened.empty() && (shortened.back() == '\n' || shortened.back() == '\r')) shortened.pop_back();
      shortened += "\u2026";
      pango_layout_set_text(layout, shortened.c_str(), static_cast<int>(shortened.size()));
      cut = true;
    }
  } else if (height > 0) {
    // As many lines as the rectangle holds; Pango counts a positive height in its units.
    pango_layout_set_ellipsize(layout, ellipsizeMode(mode));
    pango_layout_set_height(layout, static_cast<int>(height * PANGO_SCALE));
  }
  pango_layout_set_alignment(layout, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                     : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
  broken = cut || pango_layout_is_wrapped(layout) || pango_layout_is_ellipsized(layout);
  return layout;
}

// Whether every line's ink lies within [0, width] with the layout's left edge at `x`.
bool inkWithin(PangoLayout* layout, double x, double width) {
  PangoLayoutIter* line = pango_layout_get_iter(layout);
  bool within = true;
  do {
    PangoRectangle ink{};
    pango_layout_iter_get_line_extents(line, &ink, nullptr);
    if (ink.width > 0)
      within = within && x + static_cast<double>(ink.x) / PANGO_SCALE >= 0 &&
               x + static_cast<double>(ink.x + ink.width) / PANGO_SCALE <= width;
  } while (within && pango_layout_iter_next_line(line));
  pango_layout_iter_free(line);
  return within;
}

// Pango fills a line it breaks, or cuts with an ellipsis, up to the width by
// the glyphs' advances, and a glyph's ink can reach past its advance (the "K"
// ending "NUMLOCK" on a 40-point button), where the rectangle cuts it off.
// Such a text is laid out a point narrower at a time, placed as its alignment
// says, until every line's ink is inside. A text the layout takes as given
// keeps its width: a view sized to its measured text must not lose it.
PlacedText placedText(const std::string& text, const Font& font, double width, int numberOfLines, double height,
                      TextAlignment alignment, LineBreakMode mode) {
  bool broken = false;
  PlacedText placed{layOut(text, font, width, numberOfLines, height, alignment, mode, broken), 0};
  if (width <= 0 || !broken) return placed;
  for (int narrower = 1; narrower <= kMostInkNarrowing && !inkWithin(placed.layout, placed.x, width); ++narrower) {
    g_object_unref(placed.layout);
    placed.layout = layOut(text, font, width - narrower, numberOfLines, height, alignment, mode, broken);
    placed.x = alignment == TextAlignment::Center ? narrower / 2.0 : alignment == TextAlignment::Right ? narrower : 0;
  }
  return placed;
}

}  // namespace

PlacedText createTextLayout(const std::string& text, const Font& font, double width, int numberOfLines,
                            TextAlignment alignment, LineBreakMode mode) {
  return placedText(text, font, width, numberOfLines, 0, alignment, mode);
}

PlacedText createTextLayoutIn(const std::string& text, const Font& font, Size size, int numberOfLines,
                              TextAlignment alignment, LineBreakMode mode) {
  return placedText(text, font, size.width, numberOfLines, size.height, alignment, mode);
}

Point textOrigin(const PlacedText& placed, Rect rect) {
  int width = 0, height = 0;
  pango_layout_get_pixel_size(placed.layout, &width, &height);
  return {rect.minX() + placed.x, rect.minY() + (rect.size.height - height) / 2};
}

std::vector<DrawnLine> drawnLines(const std::string& text, const Font& font, Size size, int numberOfLines,
                                  TextAlignment alignment, LineBreakMode mode) {
  std::vector<DrawnLine> lines;
  if (text.empty() || size.width <= 0 || size.height <= 0) return lines;
  const PlacedText placed = createTextLayoutIn(text, font, size, numberOfLines, alignment, mode);
  const Point origin = textOrigin(placed, {{0, 0}, size});
  // The layout may hold a shortened copy of the text: its runs point into that.
  const std::string laidOut = pango_layout_get_text(placed.layout);
  PangoLayoutIter* line = pango_layout_get_iter(placed.layout);
  do {
    std::string shown;
    for (GSList* run = pango_layout_iter_get_line_readonly(line)->runs; run; run = run->next) {
      const PangoItem* item = static_cast<PangoGlyphItem*>(run->data)->item;
      if (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS)
        shown += "\u2026";
      else
        shown += laidOut.substr(static_cast<std::size_t>(item->offset), static_cast<std::size_t>(item->length));
      // A hyphen Pango draws after a word it broke is in no text.
      if (item->analysis.flags & PANGO_ANALYSIS_FLAG_NEED_HYPHEN) shown += "-";
    }
    PangoRectangle ink{};
    pango_layout_iter_get_line_extents(line, &ink, nullptr);
    const auto points = [](int units) { return static_cast<double>(units) / PANGO_SCALE; };
    lines.push_back({std::move(shown), Rect::make(origin.x + points(ink.x), origin.y + points(ink.y), points(ink.width),
                                                  points(ink.height))});
  } while (pango_layout_iter_next_line(line));
  pango_layout_iter_free(line);
  g_object_unref(placed.layout);
  return lines;
}

std::vector<std::string> linesAsDrawn(const std::string& text, const Font& font, Size size, int numberOfLines,
                                      LineBreakMode mode, TextAlignment alignment) {
  std::vector<std::string> lines;
  for (DrawnLine& line : drawnLines(text, font, size, numberOfLines, alignment, mode))
    lines.push_back(std::move(line.text));
  return lines;
}

Font fontFittingWidth(const std::string& text, const Font& font, double width, double minimumScaleFactor) {
  if (text.empty() || width <= 0) return font;
  const double wide = measureText(text, font, 0, 1).width;
  if (wide <= width) return font;
  // Below a point the text is no longer a text.
  const double smallest = std::max(minimumScaleFactor * font.pointSize, 1.0);
  Font shrunk = font;
  shrunk.pointSize = std::max(font.pointSize * width / wide, smallest);
  return shrunk;
}

Size measureText(const std::string& text, const Font& font, double width, int numberOfLines) {
  const PlacedText placed = createTextLayout(text, font, width, numberOfLines, TextAlignment::Left);
  PangoRectangle logical{};
  pango_layout_get_extents(placed.layout, nullptr, &logical);
  g_object_unref(placed.layout);
  return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace plat
