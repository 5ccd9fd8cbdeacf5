#pragma once
// A rendered picture: pixels in 8-bit RGBA (not premultiplied), row by row,
// which tests read point by point and which can be written as a PNG.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Rgba&) const = default;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, std::vector<Rgba> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Transparent outside the picture.
  Rgba pixel(int x, int y) const;
  // The smallest rectangle (in pixels) holding every pixel of the region
  // that differs from `background`; empty when none does.
  Rect inkBounds(Rect region, Rgba background) const;
  bool writePNG(const std::filesystem::path& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace plat
