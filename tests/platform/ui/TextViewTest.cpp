#include "platform/ui/TextView.h"

#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

double fittedHeight(const std::string& text, double width = 270) {
  TextView view(Rect::make(0, 0, width, 50));
  view.setFont(Font::systemFontOfSize(14));
  view.setText(text);
  const Size fit = view.sizeThatFits({width, 1e9});
  EXPECT_EQ(fit.width, width);
  return fit.height;
}

std::string linesOf(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + line;
  return text;
}

}  // namespace

class TextViewTest : public WorldTest {};

TEST_F(TextViewTest, TheFittingHeightGrowsByOneLineHeightPerLine) {
  const double one = fittedHeight("一行");
  // The insets above and below, and one line of a 14-point face.
  EXPECT_GT(one, 16 + 14);
  EXPECT_LT(one, 16 + 14 * 2);
  EXPECT_EQ(fittedHeight(""), one) << "an empty text keeps one line's room";
  const double line = fittedHeight(linesOf("一行", 2)) - one;
  for (int n : {3, 5, 12}) EXPECT_NEAR(fittedHeight(linesOf("一行", n)), one + (n - 1) * line, 0.01 * n) << n;
}

TEST_F(TextViewTest, AChineseTextWithoutSpacesWrapsAtTheWidth) {
  // 60 characters of about 14 points each need four or more lines in 260
  // points of text width, and fewer when the view is twice as wide.
  const std::string text = linesOf("确定要用这个配置覆盖那个配置吗", 1) + "确定要用这个配置覆盖那个配置吗" +
                           "确定要用这个配置覆盖那个配置吗" + "确定要用这个配置覆盖那个配置吗";
  const double one = fittedHeight("确");
  const double line = fittedHeight("确\n确") - one;
  const double narrow = fittedHeight(text, 270);
  const double wide = fittedHeight(text, 540);
  EXPECT_GE(narrow, one + 3 * line - 0.5);
  EXPECT_LT(wide, narrow);
  EXPECT_GE(wide, one + line - 0.5);
}

TEST_F(TextViewTest, TheContentOffsetStaysWithinTheText) {
  TextView view(Rect::make(15, 38, 270, 60));
  view.setFont(Font::systemFontOfSize(14));
  view.setText(linesOf("很长的消息", 20));
  const double content = view.contentSize().height;
  ASSERT_GT(content, 60);
  view.setContentOffset({30, 1e6});
  EXPECT_EQ(view.contentOffset(), (Point{0, content - 60}));
  EXPECT_EQ(view.frame(), Rect::make(15, 38, 270, 60)) << "scrolling moves the bounds, not the view";
  view.setContentOffset({0, -5});
  EXPECT_EQ(view.contentOffset(), (Point{0, 0}));
  view.setText("短");
  view.setContentOffset({0, 10});
  EXPECT_EQ(view.contentOffset(), (Point{0, 0})) << "a text that fits does not scroll";
}

// A text view of 20 lines, 270 × 100 at (100, 50) of the screen.
class TextViewScrollingTest : public WorldTest {
 protected:
  void SetUp() override {
    window->setBackgroundColor(Color::rgb(40, 44, 52));
    window->makeKeyAndVisible();
    message->setFont(Font::systemFontOfSize(14));
    message->setText(linesOf("很长的消息", 19) + "\n最后一行");
    window->addSubview(message);
  }
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<TextView> message = std::make_shared<TextView>(Rect::make(100, 50, 270, 100));
  testing_ui::Fingers fingers{world};
};

TEST_F(TextViewScrollingTest, ItIsAScrollViewWhoseContentIsTheMeasuredText) {
  EXPECT_TRUE(message->isKindOfClass("UIScrollView"));
  EXPECT_EQ(message->contentSize(), message->sizeThatFits({270, 1e9}));
  const double twenty = message->contentSize().height;
  message->setFont(Font::systemFontOfSize(28));
  EXPECT_GT(message->contentSize().height, twenty * 1.5) << "a larger face, a longer text";
  message->setFont(Font::systemFontOfSize(14));
  message->setFrame(Rect::make(100, 50, 60, 100));
  EXPECT_GT(message->contentSize().height, twenty * 1.5) << "narrower than a line: the lines wrap";
  EXPECT_EQ(message->contentSize().width, 60);
  message->setText("短");
  EXPECT_FALSE(message->canScroll());
}

TEST_F(TextViewScrollingTest, AFingerDragsTheTextAndStopsAtEitherEnd) {
  const double room = message->contentSize().height - 100;
  ASSERT_GT(room, 200);
  fingers.drag({200, 140}, {200, 60});  // up by 80: the text follows
  EXPECT_EQ(message->contentOffset(), (Point{0, 80}));
  fingers.drag({200, 60}, {260, 90});  // down by 30, and sideways where nothing is to see
  EXPECT_EQ(message->contentOffset(), (Point{0, 50}));
  for (int i = 0; i < 8; ++i) fingers.drag({200, 140}, {200, 60});
  EXPECT_EQ(message->contentOffset(), (Point{0, room})) << "stops at the last line";
  fingers.drag({200, 55}, {200, 370});
  fingers.drag({200, 55}, {200, 370});
  EXPECT_EQ(message->contentOffset(), (Point{0, 0})) << "stops at the first";
  EXPECT_EQ(message->frame(), Rect::make(100, 50, 270, 100)) << "scrolling moves the bounds, not the view";

  message->setText("短");
  fingers.drag({200, 140}, {200, 60});
  EXPECT_EQ(message->contentOffset(), (Point{0, 0})) << "a text that fits does not scroll";
}

TEST_F(TextViewScrollingTest, ThePictureShowsTheTextAtItsOffsetAndNothingBeyondTheView) {
  constexpr Rgba kPaper{255, 255, 255, 255};
  const Rect view = Rect::make(100, 50, 270, 100);
  const Rect top = Renderer::renderScreen(1.0).inkBounds(view, kPaper);
  ASSERT_FALSE(top.isEmpty());
  EXPECT_LT(top.minY(), 50 + 8 + 4) << "the first line at the top";

  message->setContentOffset({0, 1e6});
  const Picture scrolled = Renderer::renderScreen(1.0);
  const Rect end = scrolled.inkBounds(view, kPaper);
  ASSERT_FALSE(end.isEmpty());
  EXPECT_GT(end.maxY(), 150 - 8 - 6) << "the last line at the bottom";
  // Below the view the window's colour: the rest of the text is clipped.
  EXPECT_EQ(scrolled.pixel(200, 152), (Rgba{40, 44, 52, 255}));
  EXPECT_EQ(scrolled.pixel(200, 47), (Rgba{40, 44, 52, 255}));
}

TEST_F(TextViewScrollingTest, ADescriptionMakesATextViewWithTheScrollViewsProperties) {
  auto loading = Nib::loadText(
      R"({"objects": [{"id": "text", "class": "UITextView", "frame": [15, 38, 270, 60],
                       "properties": {"text": "说明", "scrollEnabled": false, "editable": false}}]})",
      "TextPanel", nullptr, nullptr);
  ASSERT_FALSE(loading.error) << loading.error->message();
  auto made = loading.first<TextView>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->text(), "说明");
  EXPECT_FALSE(made->isScrollEnabled());
  EXPECT_FALSE(made->isEditable());
}
