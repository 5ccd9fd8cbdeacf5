#include "platform/ui/render/TextMeasure.h"

#include <algorithm>

#include "platform/ui/render/PangoText.h"
#include "platform/ui/render/Renderer.h"

namespace plat {

namespace {
PangoEllipsizeMode ellipsizeMode(LineBreakMode mode) {
  return mode == LineBreakMode::TruncatingMiddle ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END;
}
}  // namespace

PangoLayout* createTextLayout(const std::string& text, const Font& font, double width, int numberOfLines,
                              TextAlignment alignment, LineBreakMode mode) {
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
  if (width > 0) {
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    // Chinese has no spaces to break at: lines also break between characters.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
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
      std::string cut = text.substr(0, static_cast<std::size_t>(last->start_index + last->length));
      while (!cut.empty() && (cut.back() == '\n' || cut.back() == '\r')) cut.pop_back();
      cut += "\u2026";
      pango_layout_set_text(layout, cut.c_str(), static_cast<int>(cut.size()));
    }
  }
  pango_layout_set_alignment(layout, alignment == TextAlignment::Center  ? PANGO_ALIGN_CENTER
                                     : alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
  return layout;
}

PangoLayout* createTextLayoutIn(const std::string& text, const Font& font, Size size, int numberOfLines,
                                TextAlignment alignment, LineBreakMode mode) {
  PangoLayout* layout = createTextLayout(text, font, size.width, numberOfLines, alignment, mode);
  if (numberOfLines <= 0) {
    // As many lines as the rectangle holds; Pango counts a positive height in its units.
    pango_layout_set_ellipsize(layout, ellipsizeMode(mode));
    pango_layout_set_height(layout, static_cast<int>(size.height * PANGO_SCALE));
  }
  return layout;
}

std::vector<std::string> linesAsDrawn(const std::string& text, const Font& font, Size size, int numberOfLines,
                                      LineBreakMode mode) {
  std::vector<std::string> lines;
  if (text.empty() || size.width <= 0 || size.height <= 0) return lines;
  PangoLayout* layout = createTextLayoutIn(text, font, size, numberOfLines, TextAlignment::Left, mode);
  // The layout may hold a shortened copy of the text: its runs point into that.
  const std::string laidOut = pango_layout_get_text(layout);
  for (int i = 0; i < pango_layout_get_line_count(layout); ++i) {
    std::string shown;
    for (GSList* run = pango_layout_get_line_readonly(layout, i)->runs; run; run = run->next) {
      const PangoItem* item = static_cast<PangoGlyphItem*>(run->data)->item;
      if (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS)
        shown += "\u2026";
      else
        shown += laidOut.substr(static_cast<std::size_t>(item->offset), static_cast<std::size_t>(item->length));
    }
    lines.push_back(shown);
  }
  g_object_unref(layout);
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
  PangoLayout* layout = createTextLayout(text, font, width, numberOfLines, TextAlignment::Left);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace plat
