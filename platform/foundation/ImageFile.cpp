#include "platform/foundation/ImageFile.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"

namespace plat {

namespace {

// A PNG starts with its signature and then its header chunk: length, "IHDR",
// width and height as big-endian 32-bit numbers. The format puts the header
// first; the decoder also takes it after chunks it does not know, where the
// size checked below would not be read.
constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kSizeEnd = 24;

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Why a picture of these bytes is not decoded, or nothing when it may be.
std::optional<std::string> whyNotDecoded(std::string_view bytes) {
  if (bytes.size() < kSizeEnd || bytes.substr(0, kSignature.size()) != kSignature)
    return std::nullopt;  // not a PNG: the decoder refuses it at once
  if (bytes.substr(12, 4) != "IHDR") return std::string("its first chunk is not the header (IHDR)");
  const std::uint64_t width = bigEndian32(bytes, 16), height = bigEndian32(bytes, 20);
  if (width * height <= limits::kMaxImagePixels) return std::nullopt;
  return format("%ld x %ld pixels, more than %ld", {static_cast<std::int64_t>(width), static_cast<std::int64_t>(height),
                                                    static_cast<std::int64_t>(limits::kMaxImagePixels)});
}

// What of a PNG goes to the decoder: the signature and the chunks that draw
// the picture, in their order. An ancillary chunk (its name begins with a
// small letter) is by the format's own rule not needed to draw it, and the
// decoder inflates and keeps some of them (zTXt, iTXt, iCCP: up to a thousand
// of eight MB each, from a file of a few MB); of them only the transparency
// (tRNS) changes the pixels given here. Critical chunks all go through, the
// decoder's own checks with them; the walk stops at the end chunk, or where a
// chunk's length runs past the bytes: the decoder then finds the file cut
// short without being told that length, for which it would first reserve
// memory (up to 2 GB, named in four bytes).
struct Drawing {
  std::vector<std::string_view> parts;
  std::size_t leftOutBytes = 0;
  std::size_t leftOutChunks = 0;
};

Drawing drawingChunks(std::string_view bytes) {
  Drawing drawing;
  if (!bytes.starts_with(kSignature)) {
    drawing.parts.push_back(bytes);  // not a PNG: the decoder refuses it at once
    return drawing;
  }
  drawing.parts.push_back(bytes.substr(0, kSignature.size()));
  std::size_t at = kSignature.size();
  while (bytes.size() - at >= 12) {
    const std::uint64_t length = bigEndian32(bytes, at);
    if (length > bytes.size() - at - 12) return drawing;
    const std::string_view chunk = bytes.substr(at, 12 + length);
    const std::string_view type = chunk.substr(4, 4);
    const bool ancillary = (static_cast<unsigned char>(type[0]) & 0x20) != 0;
    if (ancillary && type != "tRNS") {
      drawing.leftOutBytes += chunk.size();
      ++drawing.leftOutChunks;
    } else {
      drawing.parts.push_back(chunk);
    }
    at += chunk.size();
    if (type == "IEND") return drawing;
  }
  return drawing;  // no end chunk: cut short
}

// Chunks left out beyond this are worth a line: a picture's ordinary notes
// (its software, its colour profile) take a few KiB.
constexpr std::size_t kLeftOutWorthTelling = std::size_t{64} << 10;

struct Reading {
  std::vector<std::string_view> parts;
  std::size_t part = 0;
};

cairo_status_t readFrom(void* closure, unsigned char* data, unsigned int length) {
  auto& reading = *static_cast<Reading*>(closure);
  while (length > 0) {
    if (reading.part == reading.parts.size()) return CAIRO_STATUS_READ_ERROR;
    std::string_view& rest = reading.parts[reading.part];
    const std::size_t n = std::min<std::size_t>(length, rest.size());
    std::memcpy(data, rest.data(), n);
    rest.remove_prefix(n);
    data += n;
    length -= static_cast<unsigned int>(n);
    if (rest.empty()) ++reading.part;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::shared_ptr<ImageFile> ImageFile::imageWithContentsOfFile(const std::filesystem::path& path) {
  // A picture too large to keep is as absent as a missing one, before any of
  // it is decoded.
  const auto bytes = files::readWithin(path, limits::kMaxImageBytes, "image");
  if (!bytes) return nullptr;
  return decoded(*bytes, path);
}

std::shared_ptr<ImageFile> ImageFile::imageWithData(std::string_view bytes, const std::filesystem::path& path) {
  if (bytes.size() > limits::kMaxImageBytes) {
    logLine(format("image of %ld bytes, more than %ld; not decoded",
                   {static_cast<std::int64_t>(bytes.size()), static_cast<std::int64_t>(limits::kMaxImageBytes)}));
    return nullptr;
  }
  return decoded(bytes, path);
}

std::shared_ptr<ImageFile> ImageFile::decoded(std::string_view bytes, const std::filesystem::path& path) {
  if (const auto why = whyNotDecoded(bytes)) {
    logLine(format("image %@: %@; not decoded", {path.empty() ? std::string("data") : path.string(), *why}));
    return nullptr;
  }
  // Cairo's reader checks the signature, the chunks and their checksums and
  // inflates the data; anything it cannot read whole comes back as an error
  // surface.
  Drawing drawing = drawingChunks(bytes);
  if (drawing.leftOutBytes > kLeftOutWorthTelling)
    logLine(format("image %@: %ld bytes in %ld chunks that do not draw it (text, colour profile, ...) left unread",
                   {path.empty() ? std::string("data") : path.string(), static_cast<std::int64_t>(drawing.leftOutBytes),
                    static_cast<std::int64_t>(drawing.leftOutChunks)}));
  Reading reading{std::move(drawing.parts)};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readFrom, &reading);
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
