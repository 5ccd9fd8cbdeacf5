#include "platform/ui/render/Renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sublayer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/PangoText.h"

namespace plat {

namespace {

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

// Cairo holds device coordinates in 24.8 fixed point and cuts an arc into more
// steps the larger its radius: a stored size of 1e30 drew a wrong picture, and
// only after minutes. Shapes are kept within this far box of points: beyond it
// nothing of a real layout lies, and a rim larger than it crosses a screen as
// a straight line.
constexpr double kFar = 262144;

double withinFar(double v) { return std::isnan(v) ? 0 : std::clamp(v, -kFar, kFar); }

Point withinFar(Point p) { return {withinFar(p.x), withinFar(p.y)}; }

// A view placed beyond the far box is not drawn: moving the drawing there
// would take its shapes out of the library's range.
bool beyondFar(Point origin) { return !(std::abs(origin.x) <= kFar && std::abs(origin.y) <= kFar); }

// The part of `r` inside the far box (flat when none is).
Rect withinFar(Rect r) {
  const double x0 = withinFar(r.minX()), y0 = withinFar(r.minY());
  const double x1 = withinFar(r.maxX()), y1 = withinFar(r.maxY());
  return Rect::make(x0, y0, x1 - x0, y1 - y0);
}

void arc(cairo_t* cr, Point c, double radius, double start, double end) {
  c = withinFar(c);
  cairo_arc(cr, c.x, c.y, std::min(withinFar(radius), kFar), start, end);
}

void roundedRect(cairo_t* cr, Rect r, double radius) {
  r = withinFar(r);
  radius = std::min({withinFar(radius), r.size.width / 2, r.size.height / 2});
  if (radius <= 0) {
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    return;
  }
  const double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// The decoded pixels painted straight from the image's own memory.
void paintImage(cairo_t* cr, const ImageFile* image, Rect rect) {
  if (!image || rect.isEmpty() || image->premultipliedPixels().empty()) return;
  const int w = static_cast<int>(image->pixelWidth()), h = static_cast<int>(image->pixelHeight());
  // Cairo only reads from the data of a surface used as a source.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->premultipliedPixels().data()));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, w * 4);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_save(cr);
    cairo_translate(cr, rect.minX(), rect.minY());
    cairo_scale(cr, rect.size.width / w, rect.size.height / h);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(surface);
}

class CairoContext : public GraphicsContext {
 public:
  explicit CairoContext(cairo_t* cr) : cr_(cr) {}

  void fillRect(Rect rect, Color color, double cornerRadius) override {
    cairo_new_path(cr_);
    roundedRect(cr_, rect, cornerRadius);
    setColor(cr_, color);
    cairo_fill(cr_);
  }
  void strokeRect(Rect rect, Color color, double lineWidth, double cornerRadius = 0,
                  const std::vector<double>& dash = {}) override {
    cairo_new_path(cr_);
    // The border lies inside the bounds, as a layer's does.
    roundedRect(cr_, rect.insetBy(lineWidth / 2, lineWidth / 2), std::max(0.0, cornerRadius - lineWidth / 2));
    stroke(color, lineWidth, dash);
  }
  void strokeLine(Point from, Point to, Color color, double lineWidth) override {
    cairo_new_path(cr_);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
  }
  void strokePath(const Path& path, Color color, double lineWidth, const std::vector<double>& dash = {}) override {
    if (!trace(path)) return;
    cairo_save(cr_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    stroke(color, lineWidth, dash);
    cairo_restore(cr_);
  }
  void fillPath(const Path& path, Color color) override {
    if (!trace(path)) return;
    setColor(cr_, color);
    cairo_fill(cr_);
  }
  void strokeArc(Point c, double radius, double start, double end, Color color, double lineWidth) override {
    cairo_new_path(cr_);
    arc(cr_, c, radius, start, end);
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    cairo_stroke(cr_);
  }
  void fillSector(Point c, double radius, double start, double end, Color color) override {
    c = withinFar(c);
    cairo_new_path(cr_);
    cairo_move_to(cr_, c.x, c.y);
    arc(cr_, c, radius, start, end);
    cairo_close_path(cr_);
    setColor(cr_, color);
    cairo_fill(cr_);
  }
  void fillEllipse(Rect r, Color color) override {
    r = withinFar(r);
    // A flat ellipse would leave the context unable to draw anything more.
    if (r.size.width == 0 || r.size.height == 0) return;
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, r.center().x, r.center().y);
    cairo_scale(cr_, r.size.width / 2, r.size.height / 2);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    setColor(cr_, color);
    cairo_fill(cr_);
  }
  void fillRadialGradient(Point c, double radius, Color inner, Color outer) override {
    if (!(radius > 0)) return;
    c = withinFar(c);
    radius = std::min(radius, kFar);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, inner.red, inner.green, inner.blue, inner.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, outer.red, outer.green, outer.blue, outer.alpha);
    cairo_new_path(cr_);
    cairo_arc(cr_, c.x, c.y, radius, 0, 2 * M_PI);
    cairo_set_source(cr_, gradient);
    cairo_fill(cr_);
    cairo_pattern_destroy(gradient);
  }
  void drawImage(const ImageFile* image, Rect rect) override { paintImage(cr_, image, rect); }
  void drawImage(const ImageFile* image, Rect rect, ContentMode mode) override {
    if (!image || rect.isEmpty()) return;
    const double scale = Screen::mainScreen()->scale();
    const Rect placed = placeContent(mode, {image->pixelWidth() / scale, image->pixelHeight() / scale}, rect);
    const bool within = placed.minX() >= rect.minX() && placed.minY() >= rect.minY() && placed.maxX() <= rect.maxX() &&
                        placed.maxY() <= rect.maxY();
    if (within) return paintImage(cr_, image, placed);
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.size.width, rect.size.height);
    cairo_clip(cr_);
    paintImage(cr_, image, placed);
    cairo_restore(cr_);
  }
  void drawText(const std::string& text, Rect rect, const Font& font, Color color, TextAlignment alignment,
                int numberOfLines, LineBreakMode mode) override {
    if (text.empty() || rect.isEmpty()) return;
    // Laid out in points and drawn through the context's scale, so that it
    // takes the room `measureText` gives it at every scale.
    const PlacedText placed = createTextLayoutIn(text, font, rect.size, numberOfLines, alignment, mode);
    const Point origin = textOrigin(placed, rect);
    // A phone's label draws into its own bounds: marks stacked on one letter
    // (a name can carry hundreds) would otherwise run over the rows and
    // controls around it.
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.size.width, rect.size.height);
    cairo_clip(cr_);
    setColor(cr_, color);
    cairo_move_to(cr_, origin.x, origin.y);
    pango_cairo_show_layout(cr_, placed.layout);
    cairo_restore(cr_);
    g_object_unref(placed.layout);
  }

 private:
  void stroke(Color color, double lineWidth, const std::vector<double>& dash) {
    setColor(cr_, color);
    cairo_set_line_width(cr_, lineWidth);
    // Cairo refuses a pattern with a negative length or only zeros and then
    // draws nothing more on this context: such a pattern draws the line whole.
    const bool usable = std::all_of(dash.begin(), dash.end(), [](double d) { return d >= 0 && std::isfinite(d); }) &&
                        std::any_of(dash.begin(), dash.end(), [](double d) { return d > 0; });
    cairo_set_dash(cr_, usable ? dash.data() : nullptr, usable ? static_cast<int>(dash.size()) : 0, 0);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
  }
  // Answers whether there is anything to draw.
  bool trace(const Path& path) {
    cairo_new_path(cr_);
    for (const auto& e : path.elements()) switch (e.kind) {
        case Path::Kind::Move:
          cairo_move_to(cr_, e.point.x, e.point.y);
          break;
        case Path::Kind::Line:
          cairo_line_to(cr_, e.point.x, e.point.y);
          break;
        case Path::Kind::Arc:
          arc(cr_, e.point, e.radius, e.startAngle, e.endAngle);
          break;
        case Path::Kind::Close:
          cairo_close_path(cr_);
          break;
      }
    return !path.isEmpty();
  }

  cairo_t* cr_;
};

// A layer in the coordinates of its view's bounds: its contents, then what
// it draws over them.
void drawSublayer(cairo_t* cr, CairoContext& context, const Sublayer& layer) {
  cairo_save(cr);
  const Rect frame = layer.frame();
  cairo_translate(cr, frame.minX() - layer.bounds().minX(), frame.minY() - layer.bounds().minY());
  if (layer.masksToBounds()) {
    cairo_new_path(cr);
    roundedRect(cr, layer.bounds(), layer.cornerRadius());
    cairo_clip(cr);
  }
  paintImage(cr, layer.contents().get(), layer.bounds());
  layer.drawContent(context);
  cairo_restore(cr);
}

// Draws the view with its origin at the current origin, as it is shown at
// the current virtual time: animated frames and alphas on their way.
void drawTree(cairo_t* cr, View& view) {
  const double alpha = view.presentationAlpha();
  if (view.isHidden() || alpha < 0.01) return;
  const bool translucent = alpha < 1.0;
  if (translucent) cairo_push_group(cr);
  CairoContext context(cr);
  const Rect local = view.presentationFrame().atZero();
  const double radius = view.layer().cornerRadius();
  if (view.backgroundColor().alpha > 0) context.fillRect(local, view.backgroundColor(), radius);
  if (const auto& contents = view.layer().contents()) {
    // The contents fill the bounds, rounded with the layer's corners.
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, local, radius);
    cairo_clip(cr);
    paintImage(cr, contents.get(), local);
    cairo_restore(cr);
  }

  cairo_save(cr);
  if (view.layer().masksToBounds()) {
    cairo_new_path(cr);
    roundedRect(cr, local, radius);
    cairo_clip(cr);
  }
  // The view's own drawing and its subviews are in bounds coordinates.
  cairo_translate(cr, -view.bounds().origin.x, -view.bounds().origin.y);
  view.drawRect(context, view.bounds());
  for (const auto& layer : view.layer().sublayers()) drawSublayer(cr, context, *layer);
  const auto children = view.subviews();
  for (const auto& child : children) {
    const Point origin = child->presentationFrame().origin;
    if (beyondFar(origin)) continue;
    cairo_save(cr);
    cairo_translate(cr, origin.x, origin.y);
    drawTree(cr, *child);
    cairo_restore(cr);
  }
  cairo_restore(cr);

  if (view.layer().borderWidth() > 0)
    context.strokeRect(local, view.layer().borderColor(), view.layer().borderWidth(), radius);
  view.clearNeedsDisplay();
  if (translucent) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

Picture toPicture(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<Rgba> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t argb;
      std::memcpy(&argb, data + y * stride + x * 4, 4);
      const std::uint8_t a = argb >> 24;
      // Cairo keeps premultiplied colour; pictures give the colour itself.
      auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
      pixels[static_cast<std::size_t>(y) * w + x] = {un((argb >> 16) & 0xFF), un((argb >> 8) & 0xFF), un(argb & 0xFF),
                                                     a};
    }
  return Picture(w, h, std::move(pixels));
}

template <class Draw>
Picture render(Size size, double scale, Draw draw) {
  const int w = std::max(1, static_cast<int>(std::lround(size.width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(size.height * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  draw(cr);
  cairo_destroy(cr);
  Picture picture = toPicture(surface);
  cairo_surface_destroy(surface);
  return picture;
}

}  // namespace

Picture Renderer::renderView(View& view, double scale) {
  return render(view.frame().size, scale, [&](cairo_t* cr) { drawTree(cr, view); });
}

Picture Renderer::renderScreen(double scale) { return renderScreen(scale, nullptr); }

Picture Renderer::renderScreen(double scale, const std::function<void(GraphicsContext&)>& over) {
  return render(Screen::mainScreen()->bounds().size, scale, [&](cairo_t* cr) {
    for (const auto& window : Application::sharedApplication()->windows()) {
      const Point origin = window->presentationFrame().origin;
      if (beyondFar(origin)) continue;
      cairo_save(cr);
      cairo_translate(cr, origin.x, origin.y);
      drawTree(cr, *window);
      cairo_restore(cr);
    }
    if (over) {
      CairoContext context(cr);
      over(context);
    }
  });
}

Rgba Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

Rect Picture::inkBounds(Rect region, Rgba background) const {
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = std::max(0, static_cast<int>(region.minY())); y < std::min(height_, static_cast<int>(region.maxY()));
       ++y)
    for (int x = std::max(0, static_cast<int>(region.minX())); x < std::min(width_, static_cast<int>(region.maxX()));
         ++x)
      if (pixel(x, y) != background) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return Rect::make(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

namespace {
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::optional<Picture> Picture::readPNG(const std::filesystem::path& path) {
  const auto image = ImageFile::imageWithContentsOfFile(path);
  if (!image) return std::nullopt;
  const int w = static_cast<int>(image->pixelWidth()), h = static_cast<int>(image->pixelHeight());
  // Cairo only reads from the data of a surface used as a source.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image->premultipliedPixels().data()));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, w * 4);
  Picture picture = toPicture(surface);
  cairo_surface_destroy(surface);
  return picture;
}

bool Picture::writePNG(const std::filesystem::path& path) const {
  const std::string png = pngData();
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  return out.write(png.data(), static_cast<std::streamsize>(png.size())) && out.flush();
}

std::string Picture::pngData() const {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba p = pixel(x, y);
      auto pre = [&p](std::uint8_t c) { return static_cast<std::uint32_t>((c * p.a + 127) / 255); };
      const std::uint32_t argb = (std::uint32_t{p.a} << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
      std::memcpy(data + y * stride + x * 4, &argb, 4);
    }
  cairo_surface_mark_dirty(surface);
  std::string png;
  if (cairo_surface_write_to_png_stream(surface, appendTo, &png) != CAIRO_STATUS_SUCCESS) png.clear();
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace plat
