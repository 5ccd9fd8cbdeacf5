#include <memory>
#include <string>

#include "Fingers.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/render/TextMeasure.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

constexpr Rgba kPaper{255, 255, 255, 255};

}  // namespace

class TextPictureTest : public WorldTest {
 protected:
  void SetUp() override {
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();
  }
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
};

TEST_F(TextPictureTest, AViewAsHighAsItsFittingSizeShowsItsLastLine) {
  auto message = std::make_shared<TextView>(Rect::make(15, 38, 270, 50));
  message->setFont(Font::systemFontOfSize(14));
  message->setText("第一行\n第二行\n第三行\n第四行\n最后一行");
  const Size fit = message->sizeThatFits({270, 1e9});
  message->setFrame({{15, 38}, fit});
  window->addSubview(message);
  const Picture picture = Renderer::renderView(*message);
  const Rect ink = picture.inkBounds(Rect::make(0, 0, fit.width, fit.height), kPaper);
  ASSERT_FALSE(ink.isEmpty());
  // The fifth line's ink lies in the last fifth of the text, above the bottom inset.
  const double textHeight = fit.height - TextView::kTextContainerInset.top - TextView::kTextContainerInset.bottom;
  EXPECT_GT(ink.maxY(), TextView::kTextContainerInset.top + textHeight * 4 / 5);
  EXPECT_LE(ink.maxY(), fit.height - TextView::kTextContainerInset.bottom + 1);
  EXPECT_GE(ink.minY(), TextView::kTextContainerInset.top);
}

TEST_F(TextPictureTest, TheKeyboardShowsAtTheBottomOfTheScreenWhileAFieldEdits) {
  auto field = std::make_shared<TextField>(Rect::make(100, 50, 200, 30));
  field->setPlaceholder("名称");
  window->addSubview(field);
  const Rgba before = Renderer::renderScreen().pixel(400, 370);
  EXPECT_EQ(before, kPaper);
  testing_ui::Fingers fingers(world);
  fingers.tap({150, 65});
  const Picture editing = Renderer::renderScreen();
  EXPECT_NE(editing.pixel(400, 370), kPaper);
  EXPECT_NE(editing.pixel(2, 214), kPaper) << "the keyboard's top edge";
  EXPECT_EQ(editing.pixel(2, 211), kPaper) << "just above the keyboard";
  field->resignFirstResponder();
  EXPECT_EQ(Renderer::renderScreen().pixel(400, 370), kPaper);
}

TEST_F(TextPictureTest, ALabelThatAdjustsItsFontShrinksATextTooWideForItAndKeepsOneThatFits) {
  Label label(Rect::make(0, 0, 20, 20));
  label.setFont(Font::boldSystemFontOfSize(9));
  label.setAdjustsFontSizeToFitWidth(true);
  label.setText("A");
  EXPECT_EQ(label.drawnFont().pointSize, 9);
  label.setText("左Shift");
  EXPECT_LT(label.drawnFont().pointSize, 9);
  EXPECT_LE(measureText("左Shift", label.drawnFont(), 0, 1).width, 20.5) << "it fits the width";
  label.setMinimumScaleFactor(0.8);
  EXPECT_EQ(label.drawnFont().pointSize, 9 * 0.8) << "no smaller than allowed";
  label.setAdjustsFontSizeToFitWidth(false);
  EXPECT_EQ(label.drawnFont().pointSize, 9);
}
