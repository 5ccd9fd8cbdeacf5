#include "platform/ui/render/TextMeasure.h"

#include "platform/ui/render/PangoText.h"
#include "platform/ui/render/Renderer.h"

namespace plat {

PangoLayout* createTextLayout(const std::string& text, const Font& font, double width, int numberOfLines,
                              TextAlignment alignment) {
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
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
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

Size measureText(const std::string& text, const Font& font, double width, int numberOfLines) {
  PangoLayout* layout = createTextLayout(text, font, width, numberOfLines, TextAlignment::Left);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return {static_cast<double>(logical.width) / PANGO_SCALE, static_cast<double>(logical.height) / PANGO_SCALE};
}

}  // namespace plat
