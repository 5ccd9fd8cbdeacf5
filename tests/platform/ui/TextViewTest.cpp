#include "platform/ui/TextView.h"

#include <string>
#include <vector>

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
