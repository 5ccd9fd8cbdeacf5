#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Fingers.h"
#include "platform/ui/Button.h"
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

bool isTint(Rgba p) { return p.b > 200 && p.r < 120; }
bool isInk(Rgba p) { return p.r < 140 && p.g < 140 && p.b < 140; }

// The leftmost and rightmost columns of a row band where `match` holds; -1 when none.
template <class Match>
std::pair<int, int> columns(const Picture& picture, int y0, int y1, Match match) {
  int lo = -1, hi = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (match(picture.pixel(x, y))) {
        if (lo < 0 || x < lo) lo = x;
        hi = std::max(hi, x);
      }
  return {lo, hi};
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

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

TEST_F(TextPictureTest, BlankLinesTakeTheHeightTheMeasurementGivesThemAtEveryScale) {
  const Font font = Font::systemFontOfSize(14);
  const std::string text = "上面\n\n\n下面";
  const Size measured = measureText(text, font, 0);
  const double line = measured.height / 4;
  auto label = std::make_shared<Label>(Rect{{20, 20}, {120, measured.height}});
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setText(text);
  window->addSubview(label);
  for (double scale : {1.0, 2.0, 3.0}) {
    const Picture picture = Renderer::renderView(*window, scale);
    const auto px = [scale](double points) { return points * scale; };
    const Rect first = picture.inkBounds(Rect::make(px(20), px(20), px(120), px(line)), kPaper);
    const Rect last = picture.inkBounds(Rect::make(px(20), px(20 + 2 * line), px(120), px(2 * line)), kPaper);
    ASSERT_FALSE(first.isEmpty()) << scale;
    ASSERT_FALSE(last.isEmpty()) << "the last line lies in the last quarter, at scale " << scale;
    EXPECT_NEAR((last.minY() - first.minY()) / scale, 3 * line, 1) << "three lines apart at scale " << scale;
  }
}

TEST_F(TextPictureTest, AnEditingFieldShowsItsCaretAfterTheTextAndItsSelectionUnderIt) {
  auto field = std::make_shared<TextField>(Rect::make(100, 50, 200, 30));
  field->setText("one on ocean");  // no ascenders: the top of the line shows the selection
  window->addSubview(field);
  const double line = measureText("", field->font(), 0).height;
  const int top = static_cast<int>(65 - line / 2 + 2), bottom = static_cast<int>(65 + line / 2 - 2);
  EXPECT_EQ(columns(Renderer::renderScreen(), top, bottom, isTint).first, -1) << "no caret before editing";

  testing_ui::Fingers fingers(world);
  fingers.tap({150, 65});
  for (double scale : {1.0, 3.0}) {
    const Picture editing = Renderer::renderScreen(scale);
    const auto caret = columns(editing, static_cast<int>(top * scale), static_cast<int>(bottom * scale), isTint);
    const auto text = columns(editing, static_cast<int>(top * scale), static_cast<int>(bottom * scale), isInk);
    ASSERT_NE(caret.first, -1) << scale;
    EXPECT_LE(caret.second - caret.first + 1, (TextField::kCaretWidth + 1) * scale) << "a thin bar";
    EXPECT_GE(caret.first, text.second - scale) << "after the last letter at scale " << scale;
    EXPECT_LE(caret.first, text.second + 3 * scale) << "right after it at scale " << scale;
  }

  field->setSelectedRange({4, 2});  // "on"
  const Picture selected = Renderer::renderScreen();
  const auto shade = columns(selected, top, top + 2, [](Rgba p) { return p.b == 255 && p.r > 150 && p.r < 230; });
  ASSERT_NE(shade.first, -1);
  const double before = measureText("one ", field->font(), 0, 1).width;
  const double on = measureText("one on", field->font(), 0, 1).width;
  EXPECT_NEAR(shade.first, 100 + TextField::kTextInset + before, 1);
  EXPECT_NEAR(shade.second + 1, 100 + TextField::kTextInset + on, 1);
  EXPECT_EQ(columns(selected, top, bottom, isTint).first, -1) << "no caret beside a selection";

  field->resignFirstResponder();
  EXPECT_EQ(columns(Renderer::renderScreen(), top, top + 2, [](Rgba p) { return p != kPaper; }).first, -1)
      << "neither once editing ends";
}

// A name with line breaks in a list row of one line: the label's limit holds
// for the whole text, not for each of its paragraphs, so no line runs over
// the rows beside it; what is left out ends in an ellipsis. Marks stacked on
// one letter reach as far as their number takes them: a view draws into its
// own bounds only, as a phone's backing store holds no more.
TEST_F(TextPictureTest, ALabelOfFewLinesKeepsToThemWhenItsTextHasLineBreaksOrStackedMarks) {
  struct Case {
    int lines;
    std::string text;
  };
  const Font font = Font::systemFontOfSize(15);
  const double line = measureText("第一行", font, 0, 1).height;
  // A hundred marks below one letter: a stack far deeper than the row.
  const std::string stacked = "Za" + repeated("\u0316", 100) + "lgo";
  const Case cases[] = {{1, "第一行\n第二行\n第三行\n第四行"},  {1, "第一行\r\n第二行"}, {2, "第一行\n第二行\n第三行"},
                        {2, std::string(60, 'W') + "\n第二段"}, {1, "\n\n\n第四行"},     {1, stacked}};
  for (const Case& c : cases) {
    auto label = std::make_shared<Label>(Rect::make(20, 100, 200, 44 * c.lines));
    label->setFont(font);
    label->setNumberOfLines(c.lines);
    label->setText(c.text);
    window->addSubview(label);
    EXPECT_LE(label->sizeThatFits({200, 0}).height, line * c.lines + 1) << c.text;
    const Picture picture = Renderer::renderView(*window);
    const Rect ink = picture.inkBounds(Rect::make(0, 0, 812, 375), kPaper);
    ASSERT_FALSE(ink.isEmpty()) << c.text;
    EXPECT_GE(ink.minY(), 100) << c.text << ": nothing above the label";
    EXPECT_LE(ink.maxY(), 100 + 44 * c.lines) << c.text << ": nothing below it";
    label->removeFromSuperview();
  }
}

// A text too long for its lines loses its end, or, cut in the middle, keeps
// its start and its end; either way at a character, an ellipsis in its place.
// The lines read as the renderer draws them.
TEST_F(TextPictureTest, ATextThatDoesNotFitLosesItsEndOrItsMiddleAtACharacter) {
  struct Case {
    std::string text;
    Size size;
    int lines;
    LineBreakMode mode;
    std::vector<std::string> shown;
  };
  const Font font = Font::systemFontOfSize(11);
  const Case cases[] = {
      {"leftJoy_right", {36, 36}, 1, LineBreakMode::TruncatingTail, {"leftJ\u2026"}},
      {"leftJoy_right", {36, 36}, 1, LineBreakMode::TruncatingMiddle, {"lef\u2026ht"}},
      {"鼠标中键", {36, 36}, 1, LineBreakMode::TruncatingMiddle, {"鼠\u2026键"}},
      {"L1", {36, 36}, 1, LineBreakMode::TruncatingMiddle, {"L1"}},
      // As many lines as the height holds: two whole ones here.
      {"leftJoy_right", {40, 40}, 0, LineBreakMode::TruncatingTail, {"leftJoy_", "right"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(linesAsDrawn(c.text, font, c.size, c.lines, c.mode), c.shown) << c.text << " in " << c.size.width;
}

// A word too long for its line is broken between two of its characters, as
// the platform breaks it: nothing is added, so a name reads as it is written.
TEST_F(TextPictureTest, AWordBrokenBetweenItsCharactersTakesNoHyphen) {
  const Font font = Font::systemFontOfSize(11);
  for (const std::string word : {"rightJoy_right", "PrintScreen", "PauseBreak", "LENOVOGW8_FUN"}) {
    const std::vector<std::string> lines = linesAsDrawn(word, font, {40, 60}, 0);
    ASSERT_GT(lines.size(), 1u) << word << " is broken";
    std::string joined;
    for (const auto& line : lines) joined += line;
    EXPECT_EQ(joined, word) << lines.front();
  }
}

// Pango fills a line it breaks up to the width by the glyphs' advances, and a
// glyph's ink can reach past its advance ("K" by a point), where the rectangle
// would cut it off. Every line of a text the layout breaks or cuts keeps its
// ink inside the rectangle, where the picture shows it; a text taken whole
// keeps the width it was measured in.
TEST_F(TextPictureTest, EveryLineOfABrokenOrCutTextKeepsItsInkInsideItsRectangle) {
  struct Case {
    std::string text;
    Size size;
    int lines;
    TextAlignment alignment;
    LineBreakMode mode;
  };
  // The text as `drawText` draws it, in its bounds.
  class Drawn : public View {
   public:
    Drawn(Rect frame, Case c) : View(frame), c_(std::move(c)) {}
    void drawRect(GraphicsContext& context, Rect) override {
      context.drawText(c_.text, bounds(), Font::systemFontOfSize(11), Color::black(), c_.alignment, c_.lines, c_.mode);
    }

   private:
    Case c_;
  };
  const Case cases[] = {
      {"C_RB_NUMLOCK", {40, 40}, 0, TextAlignment::Center, LineBreakMode::TruncatingMiddle},
      {"C_RB_NUMLOCK", {40, 40}, 0, TextAlignment::Center, LineBreakMode::TruncatingTail},
      {"PauseBreak", {40, 40}, 0, TextAlignment::Center, LineBreakMode::TruncatingTail},
      {"leftJoy_right", {40, 40}, 0, TextAlignment::Left, LineBreakMode::TruncatingTail},
      {"leftJoy_right", {40, 40}, 0, TextAlignment::Right, LineBreakMode::TruncatingTail},
      {"LENOVOGW8_FUN", {40, 40}, 2, TextAlignment::Center, LineBreakMode::TruncatingTail},
      {"rightJoy_right", {39, 40}, 0, TextAlignment::Center, LineBreakMode::TruncatingTail},
  };
  const Font font = Font::systemFontOfSize(11);
  constexpr double kScale = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(static_cast<int>(c.size.width)));
    const std::vector<DrawnLine> lines = drawnLines(c.text, font, c.size, c.lines, c.alignment, c.mode);
    ASSERT_GT(lines.size(), 1u);
    Rect all = lines.front().ink;
    for (const DrawnLine& line : lines) {
      EXPECT_GE(line.ink.minX(), 0) << line.text;
      EXPECT_LE(line.ink.maxX(), c.size.width) << line.text;
      all = Rect::make(std::min(all.minX(), line.ink.minX()), std::min(all.minY(), line.ink.minY()),
                       std::max(all.maxX(), line.ink.maxX()) - std::min(all.minX(), line.ink.minX()),
                       std::max(all.maxY(), line.ink.maxY()) - std::min(all.minY(), line.ink.minY()));
    }
    Drawn view(Rect{{0, 0}, c.size}, c);
    view.setBackgroundColor(Color::whiteColor());
    const Picture picture = Renderer::renderView(view, kScale);
    const Rect ink = picture.inkBounds(Rect::make(0, 0, picture.width(), picture.height()), kPaper);
    EXPECT_NEAR(ink.minX() / kScale, all.minX(), 1) << "the lines lie where the picture shows them";
    EXPECT_NEAR(ink.maxX() / kScale, all.maxX(), 1);
    EXPECT_NEAR(ink.minY() / kScale, all.minY(), 1);
    EXPECT_NEAR(ink.maxY() / kScale, all.maxY(), 1);
  }
  auto fitted = std::make_shared<Label>(Rect::make(20, 20, 100, 40));
  fitted->setFont(font);
  for (const std::string text : {"T_BACK", "NUMLOCK", "PauseBreak"}) {
    fitted->setText(text);
    fitted->sizeToFit();
    EXPECT_EQ(fitted->linesAsDrawn(), std::vector<std::string>{text}) << "as wide as measured";
  }
}

// Where a line is placed decides how narrow its text is laid out to keep its
// ink inside, and so where it breaks: a centred label and a button, whose
// title is centred, read the lines their alignment draws, not a left-aligned
// text's.
TEST_F(TextPictureTest, ALabelAndAButtonReadTheLinesTheirAlignmentDraws) {
  const Font font = Font::systemFontOfSize(11);
  const std::string name = "rightJoy_right";
  const Size size{39, 40};
  std::vector<std::string> centred;
  for (const DrawnLine& line : drawnLines(name, font, size, 0, TextAlignment::Center)) centred.push_back(line.text);
  ASSERT_NE(centred, linesAsDrawn(name, font, size, 0)) << "left-aligned, the same name breaks elsewhere";
  Label label(Rect{{0, 0}, size});
  label.setFont(font);
  label.setNumberOfLines(0);
  label.setTextAlignment(TextAlignment::Center);
  label.setText(name);
  EXPECT_EQ(label.linesAsDrawn(), centred);
  Button button(Rect{{0, 0}, size});
  button.setTitleFont(font);
  button.setTitleNumberOfLines(0);
  button.setTitle(name, ControlStateNormal);
  EXPECT_EQ(button.titleLinesAsDrawn(), centred);
}

// A button draws its title cut as its mode says: its ink spans what a label
// showing the lines it reads spans (Pango spaces its own ellipsis a little
// apart), and a title cut at its end draws otherwise.
TEST_F(TextPictureTest, AButtonsTitleCutInTheMiddleIsDrawnAsItsLinesRead) {
  const auto button = [this](LineBreakMode mode, double y) {
    auto made = std::make_shared<Button>(Rect::make(20, y, 36, 36));
    made->setTitleFont(Font::systemFontOfSize(11));
    made->setTitleColor(Color::black(), ControlStateNormal);
    made->setTitle("leftJoy_right", ControlStateNormal);
    made->setTitleLineBreakMode(mode);
    window->addSubview(made);
    return made;
  };
  const auto middle = button(LineBreakMode::TruncatingMiddle, 20);
  button(LineBreakMode::TruncatingTail, 140);
  const std::vector<std::string> read = middle->titleLinesAsDrawn();
  ASSERT_EQ(read.size(), 1u);
  auto label = std::make_shared<Label>(Rect::make(20, 80, 36, 36));
  label->setFont(Font::systemFontOfSize(11));
  label->setTextAlignment(TextAlignment::Center);
  label->setText(read.front());
  window->addSubview(label);
  const Picture picture = Renderer::renderView(*window);
  const Rect drawn = picture.inkBounds(Rect::make(20, 20, 36, 36), kPaper);
  const Rect asRead = picture.inkBounds(Rect::make(20, 80, 36, 36), kPaper);
  ASSERT_FALSE(drawn.isEmpty());
  EXPECT_NEAR(drawn.minX(), asRead.minX(), 1);
  EXPECT_NEAR(drawn.maxX(), asRead.maxX(), 1);
  bool differs = false;
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) differs = differs || picture.pixel(20 + x, 20 + y) != picture.pixel(20 + x, 140 + y);
  EXPECT_TRUE(differs) << "the title cut at its end is drawn alike";
}

// A button that adjusts its title's font shrinks a title too wide for it, as
// far as it is allowed, before it cuts it: a four-character name that loses
// its end at its own size keeps both ends a tenth smaller.
TEST_F(TextPictureTest, AButtonsTitleShrinksAsFarAsAllowedBeforeItIsCut) {
  Button button(Rect::make(0, 0, 30, 30));
  button.setTitleFont(Font::systemFontOfSize(11));
  button.setTitleLineBreakMode(LineBreakMode::TruncatingMiddle);
  button.setTitle("鼠标中键", ControlStateNormal);
  EXPECT_EQ(button.titleLinesAsDrawn(), std::vector<std::string>{"鼠\u2026"});
  button.setTitleAdjustsFontSizeToFitWidth(true);
  button.setTitleMinimumScaleFactor(0.9);
  EXPECT_EQ(button.drawnTitleFont().pointSize, 11 * 0.9);
  EXPECT_EQ(button.titleLinesAsDrawn(), std::vector<std::string>{"鼠\u2026键"});
  button.setTitle("L1", ControlStateNormal);
  EXPECT_EQ(button.drawnTitleFont().pointSize, 11) << "a title that fits keeps its size";
}
