#pragma once
// A picture file of a bundle, decoded once: where it came from, its size in
// pixels and its pixels. Only a PNG that decodes whole yields an image, so a
// file with a sound header and broken data is refused here rather than drawn
// as nothing later. A file beyond plat::limits::kMaxImageBytes, a PNG whose
// first chunk is not its header, or one whose header declares more than
// kMaxImagePixels, is refused (with a log line) before anything is decoded:
// the bundle's pictures can be replaced. The decoder is given only the chunks
// that draw the picture: text and colour profiles, which it would inflate and
// keep, are left unread. Of the image data it gets what the header's rows take
// and no more, however much more the data would inflate to.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace plat {

class ImageFile {
 public:
  // Nothing when the file is missing, too large, is not a PNG or does not
  // decode.
  static std::shared_ptr<ImageFile> imageWithContentsOfFile(const std::filesystem::path& path);
  // The same for bytes in memory (a download), under the same limits; `path`
  // is where the image says it came from (none for bytes not yet stored).
  static std::shared_ptr<ImageFile> imageWithData(std::string_view bytes, const std::filesystem::path& path = {});

  const std::filesystem::path& path() const { return path_; }
  std::uint32_t pixelWidth() const { return width_; }
  std::uint32_t pixelHeight() const { return height_; }
  // Row by row, one 32-bit ARGB value per pixel with the colour multiplied by
  // its alpha: the form the renderer paints from without converting.
  const std::vector<std::uint32_t>& premultipliedPixels() const { return pixels_; }

 private:
  static std::shared_ptr<ImageFile> decoded(std::string_view bytes, const std::filesystem::path& path);

  std::filesystem::path path_;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace plat
