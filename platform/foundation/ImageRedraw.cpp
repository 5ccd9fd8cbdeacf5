#include "platform/foundation/ImageRedraw.h"

#include <cairo.h>

#include <string>

namespace plat {

namespace {
cairo_status_t appendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::shared_ptr<ImageFile> redrawImage(const ImageFile& image, std::uint32_t width, std::uint32_t height) {
  const auto w = static_cast<int>(image.pixelWidth()), h = static_cast<int>(image.pixelHeight());
  if (width == 0 || height == 0 || w == 0 || h == 0) return nullptr;
  // The kept pixels are cairo's own form: premultiplied ARGB, row by row.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  std::string rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h), '\0');
  const auto& pixels = image.premultipliedPixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      *reinterpret_cast<std::uint32_t*>(
          &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x) * 4]) =
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  cairo_surface_t* source = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(rows.data()),
                                                                CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_surface_t* target =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  cairo_t* cr = cairo_create(target);
  cairo_scale(cr, static_cast<double>(width) / w, static_cast<double>(height) / h);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // The edge pixels reach the edge: without it they would fade out there.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string png;
  const bool written = cairo_surface_write_to_png_stream(target, appendPngBytes, &png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
  return written ? ImageFile::imageWithData(png, image.path()) : nullptr;
}

}  // namespace plat
