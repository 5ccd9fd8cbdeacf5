#pragma once
// A picture file of a bundle, as far as the library needs it before views can
// draw: where it is and how large it is. The size comes from the PNG header,
// so a file that is not a PNG yields no image.
#include <cstdint>
#include <filesystem>
#include <memory>

namespace plat {

class ImageFile {
 public:
  // Nothing when the file is missing or is not a PNG.
  static std::shared_ptr<ImageFile> imageWithContentsOfFile(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }
  std::uint32_t pixelWidth() const { return width_; }
  std::uint32_t pixelHeight() const { return height_; }

 private:
  std::filesystem::path path_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
};

}  // namespace plat
