#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Sublayer.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// A radius preview of the editor's kind: a quarter sector and a line.
class Sketch : public View {
 public:
  using View::View;
  void drawRect(GraphicsContext& context, Rect) override {
    // The quarter from 3 o'clock to 6 o'clock (y grows downwards).
    context.fillSector({50, 50}, 40, 0, M_PI / 2, Color::rgb(255, 0, 0));
    context.strokeLine({0, 95}, {60, 95}, Color::rgb(0, 0, 255), 2);
  }
};

// One shape per test, drawn by a view as the editor's previews draw theirs.
class Drawing : public View {
 public:
  Drawing(Rect frame, std::function<void(GraphicsContext&)> draw) : View(frame), draw_(std::move(draw)) {}
  void drawRect(GraphicsContext& context, Rect) override { draw_(context); }

 private:
  std::function<void(GraphicsContext&)> draw_;
};

int channelGap(Rgba a, Rgba b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// A 1-bit grey PNG of `width` x `height` black pixels, its data in stored
// (uncompressed) deflate blocks, so that the test needs no compressor: a
// picture of many pixels in few bytes, as a hostile bundle would ship.
std::string blackPng(std::uint32_t width, std::uint32_t height, std::string_view chunkBeforeHeader = {}) {
  const auto bigEndian = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const auto crc = [](std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  const auto chunk = [&](std::string_view type, const std::string& data) {
    const std::string typed = std::string(type) + data;
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(crc(typed));
  };
  const std::string raw(static_cast<std::size_t>(height) * (1 + (width + 7) / 8), '\0');
  std::string zlib = "\x78\x01";
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const auto length = static_cast<std::uint16_t>(std::min<std::size_t>(65535, raw.size() - at));
    zlib += static_cast<char>(at + length == raw.size() ? 1 : 0);
    zlib += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), static_cast<char>(~length & 0xFF),
             static_cast<char>((~length >> 8) & 0xFF)};
    zlib.append(raw, at, length);
  }
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  zlib += bigEndian(b << 16 | a);
  return std::string("\x89PNG\r\n\x1a\n", 8) + (chunkBeforeHeader.empty() ? "" : chunk(chunkBeforeHeader, "vm")) +
         chunk("IHDR", bigEndian(width) + bigEndian(height) + std::string("\x01\x00\x00\x00\x00", 5)) +
         chunk("IDAT", zlib) + chunk("IEND", "");
}

}  // namespace

class RendererTest : public WorldTest {
 protected:
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 200, 120));
  void SetUp() override {
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();
  }
};

TEST_F(RendererTest, AFilledSectorHasItsColourInsideAndNoneOutside) {
  window->addSubview(std::make_shared<Sketch>(Rect::make(0, 0, 100, 100)));
  const Picture picture = Renderer::renderView(*window);
  EXPECT_EQ(picture.pixel(70, 70), (Rgba{255, 0, 0, 255})) << "inside the quarter";
  EXPECT_EQ(picture.pixel(30, 30), kWhite) << "the opposite quarter stays empty";
  EXPECT_EQ(picture.pixel(70, 30), kWhite) << "above the sector's start edge";
  EXPECT_EQ(picture.pixel(59, 95), (Rgba{0, 0, 255, 255})) << "the line reaches its end";
  EXPECT_EQ(picture.pixel(62, 95), kWhite) << "and stops there";
}

TEST_F(RendererTest, CornersBordersClippingAndAlphaShowInThePicture) {
  auto box = std::make_shared<View>(Rect::make(100, 10, 80, 80));
  box->setBackgroundColor(Color::rgb(37, 37, 37));
  box->layer().setCornerRadius(20);
  box->layer().setBorderWidth(4);
  box->layer().setBorderColor(Color::rgb(0, 255, 0));
  box->setClipsToBounds(true);
  auto overflow = std::make_shared<View>(Rect::make(60, 60, 100, 100));  // beyond the box: clipped
  overflow->setBackgroundColor(Color::rgb(255, 0, 0));
  box->addSubview(overflow);
  auto faint = std::make_shared<View>(Rect::make(0, 100, 20, 20));
  faint->setBackgroundColor(Color::black());
  faint->setAlpha(0.5);
  window->addSubview(box);
  window->addSubview(faint);
  const Picture picture = Renderer::renderScreen();

  EXPECT_EQ(picture.pixel(102, 12), kWhite) << "a rounded corner is left out";
  EXPECT_EQ(picture.pixel(140, 11), (Rgba{0, 255, 0, 255})) << "the border lies inside the edge";
  EXPECT_EQ(picture.pixel(140, 50), (Rgba{37, 37, 37, 255}));
  EXPECT_EQ(picture.pixel(170, 80), (Rgba{255, 0, 0, 255})) << "the subview inside the box";
  EXPECT_EQ(picture.pixel(185, 100), kWhite) << "and nothing of it outside";
  const Rgba half = picture.pixel(10, 110);
  EXPECT_NEAR(half.r, 128, 1) << "black at alpha 0.5 over white";
}

TEST_F(RendererTest, AChineseLabelLeavesInkWithinItsFrame) {
  auto label = std::make_shared<Label>(Rect::make(10, 10, 180, 40));
  label->setText("蓝牙异常或未开启");
  label->setFont(Font::systemFontOfSize(20));
  label->setTextAlignment(TextAlignment::Center);
  window->addSubview(label);
  const Picture picture = Renderer::renderView(*window, 2.0);
  ASSERT_EQ(picture.width(), 400);
  const Rect ink = picture.inkBounds(Rect::make(0, 0, 400, 240), kWhite);
  EXPECT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.minX(), 20);
  EXPECT_LE(ink.maxX(), 380);
  EXPECT_GT(ink.size.width, 200) << "eight glyphs of 40 pixels, not boxes of a missing face";
  EXPECT_GE(ink.minY(), 20);
  EXPECT_LE(ink.maxY(), 100);

  const auto path = std::filesystem::temp_directory_path() / "vm-renderer-test.png";
  EXPECT_TRUE(picture.writePNG(path));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
}

TEST_F(RendererTest, HiddenViewsAndAnEmptyWindowDrawNothing) {
  auto hidden = std::make_shared<View>(Rect::make(0, 0, 50, 50));
  hidden->setBackgroundColor(Color::black());
  hidden->setHidden(true);
  window->addSubview(hidden);
  EXPECT_EQ(Renderer::renderView(*window).inkBounds(Rect::make(0, 0, 200, 120), kWhite), Rect{});
  window->setBackgroundColor(Color::clear());
  EXPECT_EQ(Renderer::renderView(*window).pixel(5, 5), kClear);
}

TEST_F(RendererTest, ARadialGradientHasItsInnerColourAtTheCentreAndItsOuterOneAtTheRim) {
  window->addSubview(std::make_shared<Drawing>(Rect::make(0, 0, 200, 120), [](GraphicsContext& c) {
    c.fillRadialGradient({100, 60}, 50, Color::rgb(255, 0, 0), Color::rgb(0, 0, 255));
  }));
  const Picture picture = Renderer::renderView(*window);
  EXPECT_LE(channelGap(picture.pixel(100, 60), Rgba{255, 0, 0, 255}), 8) << "the centre";
  EXPECT_LE(channelGap(picture.pixel(148, 60), Rgba{0, 0, 255, 255}), 16) << "just inside the rim";
  const Rgba half = picture.pixel(125, 60);
  EXPECT_NEAR(half.r, 128, 12) << "half way out, half of each";
  EXPECT_NEAR(half.b, 128, 12);
  EXPECT_EQ(picture.pixel(155, 60), kWhite) << "nothing beyond the rim";
}

TEST_F(RendererTest, ADashedRoundedRectangleLeavesGapsAlongItsEdgeAndRoundsItsCorners) {
  // 10 drawn, 10 left out, from the top left where the top edge's straight
  // part begins after the corner.
  window->addSubview(std::make_shared<Drawing>(Rect::make(0, 0, 200, 120), [](GraphicsContext& c) {
    c.strokeRect(Rect::make(20, 20, 160, 80), Color::rgb(0, 128, 0), 4, 12, {10, 10});
  }));
  const Picture picture = Renderer::renderView(*window);
  // Along the top edge (y 22, the line's middle), scan for drawn stretches.
  std::vector<int> drawnAt;
  for (int x = 40; x < 160; ++x)
    if (picture.pixel(x, 22) == Rgba{0, 128, 0, 255}) drawnAt.push_back(x);
  ASSERT_FALSE(drawnAt.empty()) << "the edge is drawn";
  EXPECT_LT(drawnAt.size(), 80u) << "with gaps: about half of the edge";
  EXPECT_GT(drawnAt.size(), 40u);
  int gaps = 0;
  for (std::size_t i = 1; i < drawnAt.size(); ++i)
    if (drawnAt[i] - drawnAt[i - 1] >= 8) ++gaps;
  EXPECT_GE(gaps, 4) << "one gap every 20 points";
  EXPECT_EQ(picture.pixel(21, 21), kWhite) << "the corner is rounded off";
  EXPECT_EQ(picture.pixel(100, 60), kWhite) << "only the outline is drawn";
  // A pattern Cairo would refuse draws the line whole instead of nothing.
  auto whole = std::make_shared<Drawing>(Rect::make(0, 0, 200, 120), [](GraphicsContext& c) {
    c.strokeRect(Rect::make(20, 20, 160, 80), Color::rgb(0, 128, 0), 4, 0, {0, 0});
    c.strokeLine({0, 110}, {200, 110}, Color::rgb(0, 0, 255), 2);
  });
  const auto dashed = window->subviews().front();
  dashed->removeFromSuperview();
  window->addSubview(whole);
  const Picture solid = Renderer::renderView(*window);
  EXPECT_EQ(solid.pixel(50, 22), (Rgba{0, 128, 0, 255}));
  EXPECT_EQ(solid.pixel(60, 22), (Rgba{0, 128, 0, 255}));
  EXPECT_EQ(solid.pixel(100, 110), (Rgba{0, 0, 255, 255})) << "and the context still draws afterwards";
}

TEST_F(RendererTest, AShapeLayerStrokesItsDashedCircleAroundItsPositionAboveTheViewAndBelowItsSubviews) {
  // A circle of radius 40 round (50, 50) of a view at (20, 10): (70, 60) in the window.
  auto view = std::make_shared<View>(Rect::make(20, 10, 100, 100));
  view->setBackgroundColor(Color::rgb(230, 230, 230));
  auto circle = std::make_shared<ShapeLayer>();
  circle->setBounds(Rect::make(0, 0, 80, 80));
  circle->setPosition({50, 50});
  circle->setPath(Path::roundedRect(circle->bounds(), 40));
  circle->setLineWidth(2);
  circle->setLineDashPattern({8, 8});
  circle->setFillColor(Color::clear());
  circle->setStrokeColor(Color::rgb(255, 0, 0));
  view->layer().addSublayer(circle);
  // A filled square with the platform's defaults: black, no outline.
  auto square = std::make_shared<ShapeLayer>();
  square->setBounds(Rect::make(0, 0, 10, 10));
  square->setPosition({90, 90});
  square->setPath(Path::roundedRect(square->bounds(), 0));
  view->layer().addSublayer(square);
  // Over the circle's rightmost point.
  auto cover = std::make_shared<View>(Rect::make(84, 44, 12, 12));
  cover->setBackgroundColor(Color::rgb(0, 0, 255));
  view->addSubview(cover);
  window->addSubview(view);
  const Picture picture = Renderer::renderView(*window);

  int drawn = 0, total = 0, runs = 0;
  bool was = false;
  for (int degree = 200; degree < 340; ++degree) {  // the upper arc, away from the cover
    const double a = degree * M_PI / 180;
    const Rgba at = picture.pixel(static_cast<int>(70 + 40 * std::cos(a)), static_cast<int>(60 + 40 * std::sin(a)));
    const bool red = at.r > 200 && at.g < 100;  // smoothed edges are mostly red
    drawn += red, ++total;
    if (red && !was) ++runs;
    was = red;
  }
  EXPECT_GT(drawn, total / 4) << "the circle is drawn";
  EXPECT_LT(drawn, total * 3 / 4) << "with gaps";
  EXPECT_GE(runs, 4) << "one dash every 16 points along about 98 points of arc";
  EXPECT_EQ(picture.pixel(70, 60), (Rgba{230, 230, 230, 255})) << "not filled: the view shows inside";
  EXPECT_EQ(picture.pixel(70, 14), (Rgba{230, 230, 230, 255})) << "nothing outside the circle";
  EXPECT_EQ(picture.pixel(110, 60), (Rgba{0, 0, 255, 255})) << "the subview lies above the layer";
  EXPECT_EQ(picture.pixel(110, 100), (Rgba{0, 0, 0, 255})) << "filled black by default";
  EXPECT_EQ(picture.pixel(104, 94), (Rgba{230, 230, 230, 255})) << "beside the square";
}

TEST_F(RendererTest, APolylineKeepsItsWidthThroughASharpTurnAndAClosedPathFills) {
  window->addSubview(std::make_shared<Drawing>(Rect::make(0, 0, 200, 120), [](GraphicsContext& c) {
    c.strokePath(Path::polyline({{10, 10}, {60, 60}, {110, 10}}), Color::rgb(255, 0, 0), 6);
    Path triangle;
    triangle.moveTo({130, 100});
    triangle.lineTo({190, 100});
    triangle.lineTo({160, 50});
    triangle.close();
    c.fillPath(triangle, Color::rgb(0, 0, 255));
  }));
  const Picture picture = Renderer::renderView(*window);
  EXPECT_EQ(picture.pixel(60, 61), (Rgba{255, 0, 0, 255})) << "the turn's tip is covered";
  EXPECT_EQ(picture.pixel(35, 35), (Rgba{255, 0, 0, 255})) << "on the first leg";
  EXPECT_EQ(picture.pixel(85, 35), (Rgba{255, 0, 0, 255})) << "on the second leg";
  EXPECT_EQ(picture.pixel(60, 30), kWhite) << "inside the V";
  EXPECT_EQ(picture.pixel(160, 90), (Rgba{0, 0, 255, 255})) << "inside the triangle";
  EXPECT_EQ(picture.pixel(135, 60), kWhite) << "beside it";
}

TEST_F(RendererTest, AWrittenPictureReadsBackAsAnImageThatLayersAndViewsDrawAtAnyScale) {
  // A 2 x 2 image: red, green / blue, half-transparent black.
  const std::vector<Rgba> pixels = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 128}};
  const auto file = std::filesystem::temp_directory_path() / "vm-renderer-image.png";
  ASSERT_TRUE(Picture(2, 2, pixels).writePNG(file));
  const auto image = ImageFile::imageWithContentsOfFile(file);
  std::filesystem::remove(file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 2u);
  EXPECT_EQ(image->premultipliedPixels(), (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80000000}))
      << "decoded, colour multiplied by alpha";

  auto layered = std::make_shared<View>(Rect::make(0, 0, 40, 40));
  layered->layer().setContents(image);
  window->addSubview(layered);
  const Picture picture = Renderer::renderView(*window, 2.0);
  ASSERT_EQ(picture.width(), 400) << "points to pixels at scale 2";
  ASSERT_EQ(picture.height(), 240);
  // Each image pixel covers 20 x 20 points, 40 x 40 pixels; read at the middle of each.
  EXPECT_LE(channelGap(picture.pixel(20, 20), Rgba{255, 0, 0, 255}), 8);
  EXPECT_LE(channelGap(picture.pixel(60, 20), Rgba{0, 255, 0, 255}), 8);
  EXPECT_LE(channelGap(picture.pixel(20, 60), Rgba{0, 0, 255, 255}), 8);
  EXPECT_NEAR(picture.pixel(60, 60).r, 127, 8) << "half-transparent black over white";
  EXPECT_EQ(picture.pixel(100, 100), kWhite) << "nothing beyond the layer";
}

TEST_F(RendererTest, ALayersImageFillsItsBoundsAroundItsPositionAndIsRoundedOnlyWhenItMasksToThem) {
  const auto file = std::filesystem::temp_directory_path() / "vm-renderer-sublayer.png";
  // As many pixels as the layer has points, so that its edges are not smoothed.
  ASSERT_TRUE(Picture(40, 40, std::vector<Rgba>(40 * 40, Rgba{255, 0, 0, 255})).writePNG(file));
  const auto red = ImageFile::imageWithContentsOfFile(file);
  std::filesystem::remove(file);
  ASSERT_NE(red, nullptr);
  // Two 40-point squares with corners of radius 20, in a view at (10, 10):
  // the left one round (50, 30), masked; the right one round (130, 30), not.
  auto view = std::make_shared<View>(Rect::make(10, 10, 180, 80));
  for (const bool masks : {true, false}) {
    auto layer = std::make_shared<Sublayer>();
    layer->setBounds(Rect::make(0, 0, 40, 40));
    layer->setPosition({masks ? 50.0 : 130.0, 30});
    layer->setContents(red);
    layer->setCornerRadius(20);
    layer->setMasksToBounds(masks);
    view->layer().addSublayer(layer);
  }
  window->addSubview(view);
  const Picture picture = Renderer::renderView(*window);
  const Rgba kRed{255, 0, 0, 255};
  EXPECT_EQ(picture.pixel(60, 40), kRed) << "the masked layer's centre";
  EXPECT_EQ(picture.pixel(41, 21), kWhite) << "its corner, cut off by the rounding";
  EXPECT_EQ(picture.pixel(60, 21), kRed) << "the middle of its top edge";
  EXPECT_EQ(picture.pixel(121, 21), kRed) << "the unmasked layer keeps its square corner";
  EXPECT_EQ(picture.pixel(139, 40), kRed) << "the unmasked layer's centre";
  EXPECT_EQ(picture.pixel(100, 40), kWhite) << "between the two";
  EXPECT_EQ(picture.pixel(60, 62), kWhite) << "below the bounds";
}

TEST_F(RendererTest, AFileWithAPngHeaderButBrokenDataIsNoImage) {
  // The signature and a whole IHDR chunk of a 3 x 2 image, then the data cut
  // off: its size could be read, but it cannot be drawn.
  const std::string head(
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x03\x00\x00\x00\x02\x08\x02\x00\x00\x00"
      "\x12\x16\xf1\x4d\x00\x00\x00\x10IDAT\x78\x9c",
      43);
  const auto file = std::filesystem::temp_directory_path() / "vm-renderer-cut.png";
  std::ofstream(file, std::ios::binary) << head;
  EXPECT_EQ(ImageFile::imageWithContentsOfFile(file), nullptr);
  std::filesystem::remove(file);
  EXPECT_EQ(ImageFile::imageWithContentsOfFile(std::filesystem::temp_directory_path()), nullptr) << "a folder";
}

TEST_F(RendererTest, APictureBeyondTheSizeLimitsIsRefusedBeforeItIsDecoded) {
  struct Case {
    const char* what;
    std::uint32_t width, height;
    std::size_t trailingBytes;
    const char* chunkBeforeHeader;
    const char* said;  // the log line's reason; none when decoded
  };
  const std::vector<Case> cases = {
      {"small", 64, 64, 0, "", nullptr},
      {"more pixels than the limit in 2 MB", 4100, 4100, 0, "", "4100 x 4100 pixels, more than 16777216; not decoded"},
      {"a wide one", 16385, 1025, 0, "", "16385 x 1025 pixels"},
      {"a small picture in a file beyond the byte limit", 64, 64, limits::kMaxImageBytes, "", "bytes, more than"},
      // The decoder reads a header that comes after chunks it does not know;
      // the size would not be checked there.
      {"a chunk the decoder does not know before the header of a large one", 4100, 4100, 0, "vmZz",
       "its first chunk is not the header (IHDR); not decoded"},
      {"a chunk before the header of a small one", 64, 64, 0, "vmZz", "its first chunk is not the header (IHDR)"},
  };
  const auto file = std::filesystem::temp_directory_path() / "vm-renderer-large.png";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary)
        << blackPng(c.width, c.height, c.chunkBeforeHeader) << std::string(c.trailingBytes, '\0');
    LogCapture heard;
    const auto image = ImageFile::imageWithContentsOfFile(file);
    EXPECT_EQ(image != nullptr, c.said == nullptr);
    if (image) {
      EXPECT_EQ(image->premultipliedPixels().front(), 0xFF000000u);
    } else {
      EXPECT_TRUE(heard.contains(c.said)) << ::testing::PrintToString(heard.lines());
    }
  }
  std::filesystem::remove(file);
}

// A stored layout sizes views and previews from its own numbers; however large
// they are, a picture of them comes out at once (the drawing library walked a
// curve in steps that grew with its radius, for minutes) and looks as the shape
// would on the window.
TEST_F(RendererTest, ShapesOfHugeSizesAreDrawnAsTheyLookOnTheWindow) {
  const double huge = 1e30;
  const Color red = Color::rgb(255, 0, 0);
  constexpr Rgba kRed{255, 0, 0, 255};
  struct Case {
    const char* what;
    Rect frame;
    double cornerRadius;
    std::function<void(GraphicsContext&)> draw;
    std::vector<std::pair<Point, Rgba>> pixels;
  };
  const std::vector<Case> cases = {
      {"a rounded view whose corner is far wider than the window",
       Rect::make(-100, 60, huge, huge),
       huge,
       {},
       {{{100, 100}, kWhite}, {{10, 110}, kWhite}}},
      {"a wide rounded view",
       Rect::make(-100, 60, huge, 200),
       huge,
       {},
       {{{100, 100}, kRed}, {{100, 30}, kWhite}, {{190, 62}, kRed}}},
      {"a circle about the window's middle",
       Rect::make(0, 0, 200, 120),
       0,
       [&](GraphicsContext& c) { c.fillEllipse(Rect::make(100 - huge, 60 - huge, 2 * huge, 2 * huge), red); },
       {{{1, 1}, kRed}, {{198, 118}, kRed}}},
      {"a sector about the window's middle",
       Rect::make(0, 0, 200, 120),
       0,
       [&](GraphicsContext& c) {
         c.fillSector({100, 60}, huge, 0, M_PI / 2, red);
       },
       {{{150, 100}, kRed}, {{50, 100}, kWhite}, {{150, 30}, kWhite}}},
      {"an arc far around the window",
       Rect::make(0, 0, 200, 120),
       0,
       [&](GraphicsContext& c) {
         c.strokeArc({100, 60}, huge, 0, M_PI, red, 3);
       },
       {{{100, 60}, kWhite}, {{1, 118}, kWhite}}},
      {"a view placed far away", Rect::make(huge, huge, 50, 50), 0, {}, {{{100, 60}, kWhite}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    for (const auto& child : std::vector<std::shared_ptr<View>>(window->subviews())) child->removeFromSuperview();
    std::shared_ptr<View> view;
    if (test.draw) {
      view = std::make_shared<Drawing>(test.frame, test.draw);
    } else {
      view = std::make_shared<View>(test.frame);
      view->setBackgroundColor(red);
      view->layer().setCornerRadius(test.cornerRadius);
      view->layer().setBorderWidth(2);
      view->layer().setBorderColor(red);
    }
    window->addSubview(view);
    const Picture picture = Renderer::renderScreen();
    for (const auto& [at, colour] : test.pixels)
      EXPECT_EQ(picture.pixel(static_cast<int>(at.x), static_cast<int>(at.y)), colour) << at.x << "," << at.y;
  }
}
