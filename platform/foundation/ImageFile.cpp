#include "platform/foundation/ImageFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

namespace plat {

namespace {
std::uint32_t bigEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}
}  // namespace

std::shared_ptr<ImageFile> ImageFile::imageWithContentsOfFile(const std::filesystem::path& path) {
  // Signature (8), then the first chunk, which must be IHDR: length 13 (4),
  // type (4), width (4), height (4), big-endian.
  std::array<unsigned char, 24> head{};
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(head.data()), head.size())) return nullptr;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return nullptr;
  if (bigEndian32(&head[8]) != 13 || std::string_view(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR")
    return nullptr;
  const std::uint32_t width = bigEndian32(&head[16]);
  const std::uint32_t height = bigEndian32(&head[20]);
  if (width == 0 || height == 0) return nullptr;
  auto image = std::make_shared<ImageFile>();
  image->path_ = path;
  image->width_ = width;
  image->height_ = height;
  return image;
}

}  // namespace plat
