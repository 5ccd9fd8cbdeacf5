#include "platform/foundation/Bundle.h"

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Files.h"

#include "platform/foundation/ImageFile.h"
#include "platform/foundation/ImageRedraw.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/runtime/Runtime.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

std::string bigEndianOf(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// One PNG chunk of that type and data, with its checksum.
std::string pngChunk(std::string_view type, std::string_view data) {
  const std::string typed = std::string(type) + std::string(data);
  std::uint32_t c = 0xFFFFFFFFu;
  for (const unsigned char b : typed) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return bigEndianOf(static_cast<std::uint32_t>(data.size())) + typed + bigEndianOf(c ^ 0xFFFFFFFFu);
}

// A zlib stream of `raw` in stored (uncompressed) blocks: no compressor needed.
std::string storedZlib(std::string_view raw) {
  std::string z = "\x78\x01";
  std::size_t at = 0;
  do {
    const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(65535, raw.size() - at));
    z += static_cast<char>(at + length == raw.size() ? 1 : 0);
    z += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), static_cast<char>(~length & 0xFF),
          static_cast<char>((~length >> 8) & 0xFF)};
    z.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (const unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return z + bigEndianOf(b << 16 | a);
}

// A 2 x 2 palette picture, its first colour transparent, with `notes` (whole
// chunks) between its palette and its pixels.
std::string palettePng(std::string_view notes = {}) {
  const std::string header = bigEndianOf(2) + bigEndianOf(2) + std::string("\x08\x03\x00\x00\x00", 5);
  const std::string rows("\x00\x00\x01\x00\x01\x00", 6);  // filter byte, then the two indices of each row
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
         pngChunk("PLTE", std::string("\xff\x00\x00\x00\x00\xff", 6)) + pngChunk("tRNS", std::string(1, '\0')) +
         std::string(notes) + pngChunk("IDAT", storedZlib(rows)) + pngChunk("IEND", "");
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*);

std::atomic<bool> heapCounting{false};
std::atomic<std::int64_t> heapLive{0};
std::atomic<std::int64_t> heapPeak{0};

void heapHookAllocated(const volatile void*, std::size_t bytes) {
  if (!heapCounting) return;
  const std::int64_t now = heapLive += static_cast<std::int64_t>(bytes);
  for (std::int64_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
  }
}
void heapHookFreed(const volatile void* p) {
  if (heapCounting) heapLive -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
}
#endif

// The most heap held at once while `work` runs, above what was held before,
// the C libraries' allocations (the decoder's) counted too; nothing where the
// build cannot count them (only the address sanitizer's builds can).
std::optional<std::int64_t> peakHeapDuring(const std::function<void()>& work) {
#if defined(__SANITIZE_ADDRESS__)
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(heapHookAllocated, heapHookFreed) != 0;
  if (installed) {
    heapLive = 0;
    heapPeak = 0;
    heapCounting = true;
    work();
    heapCounting = false;
    return heapPeak.load();
  }
#endif
  work();
  return std::nullopt;
}

// A zlib stream of `raw` and then `zeros` zero bytes, deflated as tightly as
// zlib can: a few MB of it inflate to gigabytes.
std::string deflatedThenZeros(std::string_view raw, std::size_t zeros) {
  z_stream stream{};
  EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
  std::string out;
  std::array<unsigned char, std::size_t{1} << 16> piece{};
  const auto feed = [&](std::string_view in, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    do {
      stream.next_out = piece.data();
      stream.avail_out = static_cast<uInt>(piece.size());
      deflate(&stream, flush);
      out.append(reinterpret_cast<const char*>(piece.data()), piece.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  feed(raw, Z_NO_FLUSH);
  const std::string block(std::size_t{1} << 20, '\0');
  for (std::size_t left = zeros; left > 0;) {
    const std::size_t n = std::min(left, block.size());
    feed(std::string_view(block).substr(0, n), Z_NO_FLUSH);
    left -= n;
  }
  feed({}, Z_FINISH);
  deflateEnd(&stream);
  return out;
}

// A PNG of that size and form (bit depth, colour type, interlace method)
// whose image data is `data`, in `pieces` chunks, with a palette of one
// colour where the form needs one.
std::string pngOfForm(std::uint32_t width, std::uint32_t height, int depth, int colour, int interlace,
                      std::string_view data, std::size_t pieces = 1) {
  const std::string header =
      bigEndianOf(width) + bigEndianOf(height) +
      std::string{static_cast<char>(depth), static_cast<char>(colour), '\0', '\0', static_cast<char>(interlace)};
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
  if (colour == 3) png += pngChunk("PLTE", "\x20\x40\x60");
  const std::size_t step = data.size() / pieces + 1;
  for (std::size_t at = 0; at < data.size(); at += step) png += pngChunk("IDAT", data.substr(at, step));
  return png + pngChunk("IEND", "");
}

std::atomic<bool> inflateCounting{false};
std::atomic<std::uint64_t> inflatedBytes{0};

}  // namespace

// Every inflate of the process goes through here first, the picture
// decoder's too (this program is searched before the libraries for the
// name), so that a test counts the bytes inflated: how much work a picture
// costs, whatever the machine's speed.
extern "C" int inflate(z_streamp stream, int flush) {
  static const auto zlibInflate = reinterpret_cast<int (*)(z_streamp, int)>(dlsym(RTLD_NEXT, "inflate"));
  const uInt room = stream->avail_out;
  const int status = zlibInflate(stream, flush);
  if (inflateCounting) inflatedBytes += room - stream->avail_out;
  return status;
}

namespace {

// The bytes inflated while `work` runs.
std::uint64_t inflatedDuring(const std::function<void()>& work) {
  inflatedBytes = 0;
  inflateCounting = true;
  work();
  inflateCounting = false;
  return inflatedBytes;
}

}  // namespace

class BundleTest : public WorldTest {
 protected:
  std::filesystem::path folder = fixture::makeFolder(
      world.sandbox() / "tmp" / "Demo.bundle",
      {
          {"Info.plist", plist::serialize(Json{{"CFBundleIdentifier", "com.velmora.demo.resources"}})},
          {"ball.png", fixture::kTinyPng},
          {"notes.txt", "not a picture"},
          {"games/list.plist", plist::serialize(Json{{"com.tencent.smoba", 2}})},
          {"en.lproj/Texts.strings", "\"greeting\" = \"hello\";"},
          {"en.lproj/only-en.txt", "english"},
          {"zh-Hans.lproj/Texts.strings", "\"greeting\" = \"你好\";"},
          {"Texts.strings", "\"greeting\" = \"top\";\n\"farewell\" = \"bye\";"},
          {"Broken.strings", "\"greeting\" = "},
      });
  std::shared_ptr<Bundle> bundle = Bundle::bundleWithPath(folder);
};

TEST_F(BundleTest, OneObjectPerFolderAndProcess) {
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(Bundle::bundleWithPath(folder / ""), bundle);
  EXPECT_EQ(Bundle::bundleWithPath(folder / "games" / ".."), bundle);
  EXPECT_EQ(Bundle::bundleWithPath(folder / "missing"), nullptr);
  EXPECT_EQ(Bundle::bundleWithPath(folder / "ball.png"), nullptr) << "a file is no bundle";
  EXPECT_EQ(bundle->className(), "NSBundle");
  EXPECT_EQ(bundle->bundleIdentifier(), "com.velmora.demo.resources");
  world.restartProcess();
  EXPECT_NE(Bundle::bundleWithPath(folder), bundle);
}

TEST_F(BundleTest, MainBundleCarriesTheHostAppsIdentifier) {
  EXPECT_EQ(Bundle::mainBundle()->bundleIdentifier(), world.bundleIdentifier());
  EXPECT_EQ(Bundle::mainBundle(), Bundle::mainBundle());
}

TEST_F(BundleTest, ResourcesAreFoundByNameTypeSubdirectoryAndLanguage) {
  struct Case {
    std::string name, type, subdirectory;
    std::optional<std::filesystem::path> found;
  };
  const std::vector<Case> cases = {
      {"ball", "png", "", folder / "ball.png"},
      {"ball", ".png", "", folder / "ball.png"},
      {"ball.png", "", "", folder / "ball.png"},
      {"list", "plist", "games", folder / "games/list.plist"},
      {"only-en", "txt", "", folder / "en.lproj/only-en.txt"},
      {"zh-Hans", "lproj", "", folder / "zh-Hans.lproj"},
      {"missing", "png", "", std::nullopt},
      {"", "png", "", std::nullopt},
      {"../Demo.bundle/ball", "png", "", std::nullopt},
      {"ball", "png", "../Demo.bundle", std::nullopt},
      {"/etc/passwd", "", "", std::nullopt},
      {"list", "plist", "/etc", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bundle->pathForResource(c.name, c.type, c.subdirectory), c.found)
        << c.name << " " << c.type << " " << c.subdirectory;
  EXPECT_EQ(plist::read(*bundle->pathForResource("list", "plist", "games")), (Json{{"com.tencent.smoba", 2}}));
}

TEST_F(BundleTest, PngImagesKnowTheirPixelSize) {
  auto image = ImageFile::imageWithContentsOfFile(*bundle->pathForResource("ball", "png"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 3u);
  EXPECT_EQ(image->pixelHeight(), 2u);
  EXPECT_EQ(image->path(), folder / "ball.png");
  EXPECT_EQ(ImageFile::imageWithContentsOfFile(folder / "notes.txt"), nullptr);
  EXPECT_EQ(ImageFile::imageWithContentsOfFile(folder / "missing.png"), nullptr);
}

TEST_F(BundleTest, BytesInMemoryDecodeAsTheirFileDoesUnderTheSameLimits) {
  auto image = ImageFile::imageWithData(fixture::kTinyPng);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->premultipliedPixels(),
            ImageFile::imageWithContentsOfFile(*bundle->pathForResource("ball", "png"))->premultipliedPixels());
  EXPECT_TRUE(image->path().empty());
  EXPECT_EQ(ImageFile::imageWithData(fixture::kTinyPng, "/cache/a")->path(), "/cache/a");
  EXPECT_EQ(ImageFile::imageWithData("<html><body>Bad Gateway</body></html>"), nullptr);
  EXPECT_EQ(ImageFile::imageWithData(fixture::kTinyPng.substr(0, fixture::kTinyPng.size() - 12)), nullptr)
      << "cut short";
  std::string huge = fixture::kTinyPng;
  huge.resize(plat::limits::kMaxImageBytes + 1, '\0');
  EXPECT_EQ(ImageFile::imageWithData(huge), nullptr) << "refused before decoding";
}

// The decoder inflates and keeps the text and colour-profile chunks it
// reads (a thousand of 8 MB each at most), and reserves the length a chunk
// declares before reading it: a file of a few MB could take gigabytes. None
// of them changes the pixels, so none reaches it.
TEST_F(BundleTest, ChunksThatDoNotDrawThePictureNeverReachTheDecoder) {
  const std::string text(std::size_t{1} << 20, 'a');
  const std::string notes = pngChunk("tEXt", std::string("Comment\0a small note", 20)) +
                            pngChunk("zTXt", std::string("Comment\0\0", 9) + storedZlib(text)) +
                            pngChunk("iTXt", std::string("Comment\0\x01\x00\0\0", 12) + storedZlib(text)) +
                            pngChunk("iCCP", std::string("profile\0\0", 9) + storedZlib(text)) +
                            pngChunk("zzZz", "a chunk nobody knows");
  const auto plain = ImageFile::imageWithData(palettePng());
  ASSERT_NE(plain, nullptr);
  // Transparency is an ancillary chunk too, and it draws: the first pixel is clear.
  EXPECT_EQ(plain->premultipliedPixels(), (std::vector<std::uint32_t>{0, 0xFF0000FFu, 0xFF0000FFu, 0}));
  const std::string noted = palettePng(notes);
  {
    LogCapture log;
    std::shared_ptr<ImageFile> image;
    const auto peak = peakHeapDuring([&] { image = ImageFile::imageWithData(noted, "/cache/noted.png"); });
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->premultipliedPixels(), plain->premultipliedPixels());
    if (peak) {
      EXPECT_LT(*peak, 512 << 10) << "the 3 MB of text are never inflated nor read into memory";
    }
    EXPECT_TRUE(log.contains("image /cache/noted.png: " + std::to_string(notes.size()) +
                             " bytes in 5 chunks that do not draw it"))
        << ::testing::PrintToString(log.lines());
  }
  {
    LogCapture log;
    const auto small = ImageFile::imageWithData(palettePng(pngChunk("tEXt", std::string("Software\0vm", 11))));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->premultipliedPixels(), plain->premultipliedPixels());
    EXPECT_FALSE(log.contains("do not draw it")) << "a picture's ordinary notes are not worth a line";
  }
  // A critical chunk still goes through, and the decoder refuses one it does not know.
  EXPECT_EQ(ImageFile::imageWithData(palettePng(pngChunk("ZZZZ", "must be understood"))), nullptr);
  // Cut short inside a note, or a note declaring 2 GB where a few bytes
  // follow: no end chunk, no image, and the length is never acted on.
  EXPECT_EQ(ImageFile::imageWithData(noted.substr(0, noted.find("iCCP") + 100)), nullptr);
  const std::string head = palettePng().substr(0, palettePng().find("IDAT") - 4);
  std::shared_ptr<ImageFile> image;
  const auto peak = peakHeapDuring([&] {
    image = ImageFile::imageWithData(head + bigEndianOf(0x7FFFFFFFu) + "zTXtComment" + std::string(64, 'x'));
  });
  EXPECT_EQ(image, nullptr);
  if (peak) {
    EXPECT_LT(*peak, 512 << 10);
  }
}

// The decoder reads a picture's image data to its end, past its last row
// too, a kilobyte at a time: 64 MiB of zeros after the rows of a 16 x 16 icon
// would all be inflated, and the 8 MiB a picture file may have stand for
// gigabytes. It gets no more than the rows, and draws the same pixels.
TEST_F(BundleTest, ImageDataIsInflatedNoFurtherThanThePicturesRowsTake) {
  // 16 rows, each a filter byte (none) and 16 pixels of red, green, blue and alpha.
  std::string rows;
  for (int y = 0; y < 16; ++y) {
    rows += '\0';
    for (int x = 0; x < 16; ++x)
      rows += {static_cast<char>(x * 16), static_cast<char>(y * 16), static_cast<char>(128), static_cast<char>(255)};
  }
  const auto icon = [](std::string_view data) { return pngOfForm(16, 16, 8, 6, 0, data, 3); };
  std::shared_ptr<ImageFile> plain;
  ASSERT_GE(inflatedDuring([&] { plain = ImageFile::imageWithData(icon(deflatedThenZeros(rows, 0))); }), rows.size())
      << "the decoder's inflating is counted";
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->premultipliedPixels()[2 * 16 + 3], 0xFF302080u) << "the pixel at (3, 2)";

  const std::string padded = icon(deflatedThenZeros(rows, std::size_t{64} << 20));
  LogCapture log;
  std::shared_ptr<ImageFile> image;
  const std::uint64_t inflated = inflatedDuring([&] { image = ImageFile::imageWithData(padded, "/cache/padded.png"); });
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->premultipliedPixels(), plain->premultipliedPixels());
  EXPECT_LE(inflated, 4 * rows.size()) << "not the 64 MiB after the rows";
  EXPECT_TRUE(log.contains("image /cache/padded.png: its image data inflates past the 1040 bytes its rows take"))
      << ::testing::PrintToString(log.lines());

  // The decoder refuses a chunk of image data with a wrong checksum, after
  // inflating all before it; it is refused here without that.
  std::string damaged = padded;
  damaged[damaged.size() - 13] ^= 1;  // the last byte of the last image data chunk's checksum, before the end chunk
  EXPECT_LE(inflatedDuring([&] { EXPECT_EQ(ImageFile::imageWithData(damaged), nullptr); }), 4 * rows.size());
}

// The rows' bytes of each form of picture, as the format lays them out: each
// row a filter byte and its pixels, in seven passes when interlaced (a pass
// with no pixels has no rows either). Image data of that many zeros draws a
// picture in every form, and one byte fewer none; with a MiB more, the same
// picture, inflated no further than its rows.
TEST_F(BundleTest, EachFormOfPictureIsGivenTheBytesOfItsRows) {
  struct Case {
    const char* form;
    std::uint32_t width, height;
    int depth, colour, interlace;
    std::size_t rowsBytes;
  };
  const std::vector<Case> cases = {
      {"RGBA, 8 bits", 16, 16, 8, 6, 0, 16 * (1 + 64)},
      {"grey, 1 bit", 3, 5, 1, 0, 0, 5 * (1 + 1)},
      {"RGB, 16 bits", 9, 2, 16, 2, 0, 2 * (1 + 54)},
      {"palette, 4 bits", 5, 3, 4, 3, 0, 3 * (1 + 3)},
      // Passes of 1x1, 1x1, 2x1, 2x2, 4x2, 3x4 and 7x3 pixels of 2 bytes.
      {"grey and alpha, interlaced", 7, 7, 8, 4, 1, 3 + 3 + 5 + 2 * 5 + 2 * 9 + 4 * 7 + 3 * 15},
      {"one pixel, interlaced", 1, 1, 8, 6, 1, 1 + 4},
      {"two pixels of 1 bit, interlaced: five passes empty", 2, 1, 1, 3, 1, 2 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const auto png = [&](std::size_t zeros) {
      return pngOfForm(c.width, c.height, c.depth, c.colour, c.interlace, deflatedThenZeros({}, zeros));
    };
    const auto exact = ImageFile::imageWithData(png(c.rowsBytes));
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(ImageFile::imageWithData(png(c.rowsBytes - 1)), nullptr) << "a byte short";
    LogCapture log;
    std::shared_ptr<ImageFile> padded;
    const std::uint64_t inflated =
        inflatedDuring([&] { padded = ImageFile::imageWithData(png(c.rowsBytes + (std::size_t{1} << 20))); });
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->premultipliedPixels(), exact->premultipliedPixels());
    EXPECT_LE(inflated, 4 * c.rowsBytes);
    EXPECT_TRUE(
        log.contains("its image data inflates past the " + std::to_string(c.rowsBytes) + " bytes its rows take"))
        << ::testing::PrintToString(log.lines());
  }
}

// A strings table is kept for the life of the process once read: one of any
// size could take gigabytes.
TEST_F(BundleTest, AStringsTableBeyondItsLimitIsNotReadAndItsKeysAnswerThemselves) {
  const auto tableOf = [](std::size_t bytes) {
    std::string text = "\"big\" = \"read\";\n/*";
    text.resize(bytes - 2, '-');
    return text + "*/";
  };
  ASSERT_TRUE(files::writeAtomically(folder / "AtLimit.strings", tableOf(limits::kMaxStringsTableBytes)));
  ASSERT_TRUE(files::writeAtomically(folder / "Beyond.strings", tableOf(limits::kMaxStringsTableBytes + 1)));
  LogCapture log;
  EXPECT_EQ(bundle->localizedStringForKey("big", "", "AtLimit"), "read");
  EXPECT_FALSE(log.contains("not read"));
  EXPECT_EQ(bundle->localizedStringForKey("big", "", "Beyond"), "big");
  EXPECT_TRUE(log.contains("strings table " + (folder / "Beyond.strings").string() +
                           ": 1048577 bytes, more than 1048576; not read"))
      << ::testing::PrintToString(log.lines());
}

TEST_F(BundleTest, AnImageDrawnAnewAtAnotherSizeKeepsItsColourAndPath) {
  auto image = ImageFile::imageWithContentsOfFile(*bundle->pathForResource("ball", "png"));
  ASSERT_NE(image, nullptr);
  auto larger = redrawImage(*image, 30, 20);
  ASSERT_NE(larger, nullptr);
  EXPECT_EQ(larger->pixelWidth(), 30u);
  EXPECT_EQ(larger->pixelHeight(), 20u);
  EXPECT_EQ(larger->path(), image->path());
  // The red picture stays red and opaque, however it is scaled.
  for (const std::uint32_t pixel : {larger->premultipliedPixels().front(), larger->premultipliedPixels()[315]})
    EXPECT_EQ(pixel, image->premultipliedPixels().front());
  EXPECT_EQ(redrawImage(*image, 0, 20), nullptr);
}

TEST_F(BundleTest, LocalizedLookupUsesThePreferredLanguageThenTheTopTableThenTheKey) {
  struct Case {
    Json languages;
    std::string key, value, table, expected;
  };
  const std::vector<Case> cases = {
      {nullptr, "greeting", "", "Texts", "hello"},  // no preference: "en"
      {Json::array({"zh-Hans-CN", "en"}), "greeting", "", "Texts", "你好"},
      {Json::array({"fr", "zh-Hans"}), "greeting", "", "Texts", "你好"},
      {Json::array({"fr"}), "greeting", "", "Texts", "top"},  // no French folder, no Base
      {nullptr, "farewell", "", "Texts", "bye"},              // only in the top table
      {nullptr, "unknown", "", "Texts", "unknown"},
      {nullptr, "unknown", "fallback", "Texts", "fallback"},
      {nullptr, "greeting", "", "Missing", "greeting"},
      {nullptr, "greeting", "", "Broken", "greeting"},  // a malformed table answers nothing
      {nullptr, "greeting", "", "../Texts", "greeting"},
  };
  for (const auto& c : cases) {
    UserDefaults::standard()->setObject("AppleLanguages", c.languages);
    EXPECT_EQ(bundle->localizedStringForKey(c.key, c.value, c.table), c.expected)
        << c.languages.dump() << " " << c.key << " " << c.table;
  }
}

TEST_F(BundleTest, LocalizedLookupDispatchesThroughTheRuntimeSoASubclassCanAnswer) {
  Runtime& rt = world.process().runtime();
  ASSERT_TRUE(rt.registerClass("LoudBundle", Bundle::kClassName));
  const Imp platformImp = rt.getMethod(Bundle::kClassName, Bundle::kLocalizedStringSelector);
  ASSERT_TRUE(rt.addMethod(
      "LoudBundle", Bundle::kLocalizedStringSelector,
      Imp::make(std::function<Bundle::LocalizedStringImp>(
          [platformImp](Object* self, const std::string& key, const std::string& value, const std::string& table) {
            return "!" + (*platformImp.as<Bundle::LocalizedStringImp>())(self, key, value, table);
          }))));
  EXPECT_EQ(bundle->localizedStringForKey("greeting", "", "Texts"), "hello");
  bundle->setClass("LoudBundle");
  EXPECT_EQ(bundle->localizedStringForKey("greeting", "", "Texts"), "!hello");
  EXPECT_EQ(Bundle::bundleWithPath(folder)->localizedStringForKey("farewell", "", "Texts"), "!bye")
      << "the same object, found again by its folder";
}
