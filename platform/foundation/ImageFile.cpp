#include "platform/foundation/ImageFile.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <functional>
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
  // Image data made anew (boundImageData), when one of the parts is it.
  std::string imageData;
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

// The bytes of image data the decoder inflates for a picture of this header
// (the header chunk's 13 bytes): each row, of each of the seven passes when
// interlaced, is a filter byte and its pixels. Nothing for a header the
// decoder refuses before it reads any image data.
std::optional<std::uint64_t> rowsBytesOfHeader(std::string_view header) {
  if (header.size() != 13) return std::nullopt;
  const std::uint64_t width = bigEndian32(header, 0), height = bigEndian32(header, 4);
  const auto depth = static_cast<unsigned char>(header[8]), colour = static_cast<unsigned char>(header[9]),
             interlace = static_cast<unsigned char>(header[12]);
  const bool small = depth == 1 || depth == 2 || depth == 4, large = depth == 8 || depth == 16;
  std::uint64_t channels = 0;
  if (colour == 0 && (small || large)) channels = 1;
  if (colour == 3 && (small || depth == 8)) channels = 1;
  if (colour == 4 && large) channels = 2;
  if (colour == 2 && large) channels = 3;
  if (colour == 6 && large) channels = 4;
  if (channels == 0 || width == 0 || height == 0 || interlace > 1) return std::nullopt;
  const std::uint64_t bits = channels * depth;
  const auto bytes = [bits](std::uint64_t w, std::uint64_t h) { return h * (1 + (w * bits + 7) / 8); };
  if (interlace == 0) return bytes(width, height);
  // Each pass takes every dx-th pixel from x0 of every dy-th row from y0; an
  // empty pass has no rows at all, not even their filter bytes.
  struct Pass {
    std::uint64_t x0, dx, y0, dy;
  };
  static constexpr std::array<Pass, 7> kPasses{
      {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}}};
  std::uint64_t total = 0;
  for (const Pass& p : kPasses) {
    const std::uint64_t w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
    const std::uint64_t h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
    if (w > 0 && h > 0) total += bytes(w, h);
  }
  return total;
}

// Inflates the zlib stream in the data of `chunks` until it ends, fails or
// runs out, or has given `most` + 1 bytes, and answers how many it gave.
// `take`, when set, is given the first `most` of them as they come.
std::uint64_t inflateChunksData(const std::vector<std::string_view>& chunks, std::uint64_t most,
                                const std::function<void(std::string_view)>& take) {
  z_stream stream{};
  // The window the stream's own header names, as the decoder reads it.
  if (inflateInit2(&stream, 0) != Z_OK) return 0;
  std::array<unsigned char, std::size_t{1} << 14> piece{};
  std::uint64_t given = 0;
  bool going = true;
  for (std::size_t i = 0; going && i < chunks.size(); ++i) {
    std::string_view data = chunks[i].substr(8, chunks[i].size() - 12);
    while (going && !data.empty() && given <= most) {
      // A chunk's data is at most 2^31 - 1 bytes, within what zlib takes at once.
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
      stream.avail_in = static_cast<uInt>(data.size());
      stream.next_out = piece.data();
      stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(piece.size(), most + 1 - given));
      const int status = inflate(&stream, Z_NO_FLUSH);
      const std::uint64_t n = stream.next_out - piece.data();
      if (take && given < most)
        take({reinterpret_cast<const char*>(piece.data()), static_cast<std::size_t>(std::min(n, most - given))});
      given += n;
      data.remove_prefix(data.size() - stream.avail_in);
      going = status == Z_OK;
    }
  }
  inflateEnd(&stream);
  return given;
}

// One chunk of that type and data, with its checksum.
std::string chunkOf(std::string_view type, std::string_view data) {
  std::string chunk;
  chunk.reserve(data.size() + 12);
  for (const int shift : {24, 16, 8, 0}) chunk += static_cast<char>(data.size() >> shift);
  chunk.append(type).append(data);
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(chunk.size() - 4)));
  for (const int shift : {24, 16, 8, 0}) chunk += static_cast<char>(crc >> shift);
  return chunk;
}

bool checksumHolds(std::string_view chunk) {
  const std::string_view typed = chunk.substr(4, chunk.size() - 8);
  return crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())) ==
         bigEndian32(chunk, chunk.size() - 4);
}

// The decoder reads image data as long as its stream goes on, after the last
// row too (to check that it ends), a kilobyte at a time: a few MB of zeros
// deflated inflate to gigabytes and take it minutes, for a picture of a few
// rows. So where the stream gives more than the rows take, the decoder is
// given the rows' bytes alone, deflated anew in one chunk of image data in
// place of the first run of them (the one it reads): its pixels are the same,
// as it reads no further than the rows either way. A stream that ends in
// time, fails or runs out goes through as it is: the decoder gets no more out
// of it than the rows either.
struct ImageData {
  bool cut = false;
  std::uint64_t rowsBytes = 0;
  std::optional<std::string> refused;
};

ImageData boundImageData(Drawing& drawing) {
  ImageData result;
  const auto typeOf = [](std::string_view chunk) { return chunk.substr(4, 4); };
  const auto& parts = drawing.parts;
  if (parts.size() < 2 || parts[1].size() < 12 || typeOf(parts[1]) != "IHDR") return result;
  const auto rows = rowsBytesOfHeader(parts[1].substr(8, parts[1].size() - 12));
  if (!rows) return result;
  const auto first = std::find_if(parts.begin() + 2, parts.end(), [&](auto part) { return typeOf(part) == "IDAT"; });
  const auto end = std::find_if(first, parts.end(), [&](auto part) { return typeOf(part) != "IDAT"; });
  const std::vector<std::string_view> run(first, end);
  result.rowsBytes = *rows;
  if (inflateChunksData(run, *rows, nullptr) <= *rows) return result;
  // The decoder checks every chunk it reads through: one of these with a
  // wrong checksum would have it refuse the picture.
  if (!std::all_of(run.begin(), run.end(), checksumHolds)) {
    result.refused = "a chunk of image data has a wrong checksum";
    return result;
  }
  z_stream stream{};
  if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) {
    result.refused = "no memory to deflate its rows";
    return result;
  }
  std::string deflated;
  std::array<unsigned char, std::size_t{1} << 14> piece{};
  const auto deflateSome = [&](std::string_view raw, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    do {
      stream.next_out = piece.data();
      stream.avail_out = static_cast<uInt>(piece.size());
      deflate(&stream, flush);
      deflated.append(reinterpret_cast<const char*>(piece.data()), piece.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  inflateChunksData(run, *rows, [&](std::string_view raw) { deflateSome(raw, Z_NO_FLUSH); });
  deflateSome({}, Z_FINISH);
  deflateEnd(&stream);
  drawing.imageData = chunkOf("IDAT", deflated);
  const auto at = drawing.parts.erase(first, end);
  drawing.parts.insert(at, drawing.imageData);
  result.cut = true;
  return result;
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
  const std::string named = path.empty() ? std::string("data") : path.string();
  if (const auto why = whyNotDecoded(bytes)) {
    logLine(format("image %@: %@; not decoded", {named, *why}));
    return nullptr;
  }
  // Cairo's reader checks the signature, the chunks and their checksums and
  // inflates the data; anything it cannot read whole comes back as an error
  // surface.
  Drawing drawing = drawingChunks(bytes);
  if (drawing.leftOutBytes > kLeftOutWorthTelling)
    logLine(format(
        "image %@: %ld bytes in %ld chunks that do not draw it (text, colour profile, ...) left unread",
        {named, static_cast<std::int64_t>(drawing.leftOutBytes), static_cast<std::int64_t>(drawing.leftOutChunks)}));
  const ImageData imageData = boundImageData(drawing);
  if (imageData.refused) {
    logLine(format("image %@: %@; not decoded", {named, *imageData.refused}));
    return nullptr;
  }
  if (imageData.cut)
    logLine(format("image %@: its image data inflates past the %ld bytes its rows take; the rest left uninflated",
                   {named, static_cast<std::int64_t>(imageData.rowsBytes)}));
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
