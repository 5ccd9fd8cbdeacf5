#include "platform/foundation/ImageFile.h"

#include <cairo.h>

#include <cstring>

namespace plat {

std::shared_ptr<ImageFile> ImageFile::imageWithContentsOfFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  // Cairo's reader checks the signature, the chunks and their checksums and
  // inflates the data; anything it cannot read whole comes back as an error
  // surface.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  std::shared_ptr<ImageFile> image;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_t* argb = png;
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    // A PNG without alpha decodes to 24-bit pixels; paint it into the one
    // form images are kept in.
    if (cairo_image_surface_get_format(png) != CAIRO_FORMAT_ARGB32) {
      argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* cr = cairo_create(argb);
      cairo_set_source_surface(cr, png, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    cairo_surface_flush(argb);
    if (w > 0 && h > 0 && cairo_surface_status(argb) == CAIRO_STATUS_SUCCESS) {
      image = std::make_shared<ImageFile>();
      image->path_ = path;
      image->width_ = static_cast<std::uint32_t>(w);
      image->height_ = static_cast<std::uint32_t>(h);
      image->pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      const unsigned char* data = cairo_image_surface_get_data(argb);
      const int stride = cairo_image_surface_get_stride(argb);
      for (int y = 0; y < h; ++y)
        std::memcpy(&image->pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], data + y * stride,
                    static_cast<std::size_t>(w) * 4);
    }
    if (argb != png) cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(png);
  return image;
}

}  // namespace plat
