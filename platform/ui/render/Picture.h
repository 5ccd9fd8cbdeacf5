#pragma once
// A rendered picture: pixels in 8-bit RGBA (not premultiplied), row by row,
// which tests read point by point and which can be written as a PNG.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
  // A PNG file as a picture; nothing when it cannot be read whole.
  static std::optional<Picture> readPNG(const std::filesystem::path& path);
  // Answers false when the file cannot be written; errno says why.
  bool writePNG(const std::filesystem::path& path) const;
  // The picture encoded as a PNG file; empty when encoding failed.
  std::string pngData() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
};

}  // namespace plat
