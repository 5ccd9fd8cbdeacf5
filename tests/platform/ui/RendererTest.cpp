#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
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
