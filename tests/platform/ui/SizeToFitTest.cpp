#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/render/TextMeasure.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

constexpr Rgba kSheet{255, 255, 255, 255};

// A 60 x 30 pixel grey image: 20 x 10 points at three pixels per point.
std::shared_ptr<ImageFile> greyImage() {
  const auto file = std::filesystem::temp_directory_path() / "vm-size-to-fit-grey.png";
  Picture(60, 30, std::vector<Rgba>(60 * 30, Rgba{128, 128, 128, 255})).writePNG(file);
  auto image = ImageFile::imageWithContentsOfFile(file);
  std::filesystem::remove(file);
  return image;
}

bool whole(Size s) { return s.width == std::floor(s.width) && s.height == std::floor(s.height); }

}  // namespace

class SizeToFitTest : public WorldTest {
 protected:
  void SetUp() override {
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();
  }
  // The ink of a view drawn alone on the window, in points (scale 1).
  Rect inkOf(const std::shared_ptr<View>& view) {
    window->addSubview(view);
    const Picture picture = Renderer::renderView(*window);
    view->removeFromSuperview();
    return picture.inkBounds(view->frame(), kSheet);
  }
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
};

TEST_F(SizeToFitTest, AOneLineLabelAtItsFittingSizeShowsItsWholeText) {
  auto label = std::make_shared<Label>(Rect::make(10, 10, 30, 5));
  label->setFont(Font::systemFontOfSize(15));
  label->setText("返回游戏 Back to game");
  const Size fit = label->sizeThatFits({30, 5});
  EXPECT_TRUE(whole(fit));
  EXPECT_GT(fit.width, 100) << "one line takes the width it needs, whatever it is offered";

  label->sizeToFit();
  EXPECT_EQ(label->frame(), (Rect{{10, 10}, fit})) << "the origin stays";
  const Rect fitted = inkOf(label);
  auto wide = std::make_shared<Label>(Rect::make(10, 10, 600, fit.height));
  wide->setFont(label->font());
  wide->setText(label->text());
  const Rect free = inkOf(wide);
  EXPECT_EQ(fitted.size.width, free.size.width) << "nothing cut or ellipsised";
  EXPECT_GE(fitted.minY(), 10);
  EXPECT_LE(fitted.maxY(), 10 + fit.height);
}

TEST_F(SizeToFitTest, AManyLineLabelWrapsAtTheOfferedWidthAndStopsAtItsLineCount) {
  const std::string text = "连接手柄后，按住手柄上的按键，然后点击屏幕上的位置即可完成按键映射。";
  const Font font = Font::systemFontOfSize(13);
  const double line = measureText("", font, 0).height;
  struct Case {
    int lines;
    double minHeight, maxHeight;
  };
  for (const Case& c : {Case{0, 4 * line, 6 * line + 1}, Case{2, 2 * line, 2 * line + 1}, Case{1, line, line + 1}}) {
    auto label = std::make_shared<Label>(Rect::make(20, 20, 120, 10));
    label->setFont(font);
    label->setText(text);
    label->setNumberOfLines(c.lines);
    label->sizeToFit();
    const Size fit = label->frame().size;
    EXPECT_TRUE(whole(fit)) << c.lines;
    EXPECT_GE(fit.height, c.minHeight) << c.lines;
    EXPECT_LE(fit.height, c.maxHeight) << c.lines;
    if (c.lines != 1) {
      EXPECT_LE(fit.width, 120) << c.lines;
    }
    // The last line's ink reaches into the last line of the fitted height.
    const Rect ink = inkOf(label);
    EXPECT_GT(ink.maxY(), label->frame().maxY() - line) << c.lines;
  }
  auto empty = std::make_shared<Label>(Rect::make(0, 0, 50, 20));
  EXPECT_EQ(empty->sizeThatFits({50, 20}), (Size{0, 0}));
}

TEST_F(SizeToFitTest, AButtonFitsItsImageAndTitleSideBySideWithinItsContentInsets) {
  const auto image = greyImage();
  ASSERT_NE(image, nullptr);
  auto button = std::make_shared<Button>(Rect::make(30, 40, 10, 10));
  button->setImage(image, ControlStateNormal);
  button->setTitle("复制日志", ControlStateNormal);
  button->setTitleColor(Color::black(), ControlStateNormal);
  button->setContentEdgeInsets({4, 6, 4, 6});
  auto label = std::make_shared<Label>();
  label->setFont(button->titleFont());
  label->setText("复制日志");
  const Size title = label->sizeThatFits({});

  const Size fit = button->sizeThatFits({});
  EXPECT_TRUE(whole(fit));
  EXPECT_NEAR(fit.width, 6 + 20 + title.width + 6, 1);
  EXPECT_NEAR(fit.height, 4 + std::max(10.0, title.height) + 4, 1);

  button->sizeToFit();
  EXPECT_EQ(button->frame().origin, (Point{30, 40}));
  window->addSubview(button);
  const Picture picture = Renderer::renderView(*window);
  // The title's part: right of the content inset and the image.
  const Rect titleInk = picture.inkBounds(Rect::make(30 + 6 + 20, 40, fit.width - 6 - 20, fit.height), kSheet);
  label->setFrame(Rect{{100, 200}, title});
  const Rect labelInk = inkOf(label);
  EXPECT_EQ(titleInk.size.width, labelInk.size.width) << "the title is not cut";
  EXPECT_EQ(picture.pixel(30 + 6 + 10, 40 + static_cast<int>(fit.height / 2)), (Rgba{128, 128, 128, 255}))
      << "the image at the left";
}
