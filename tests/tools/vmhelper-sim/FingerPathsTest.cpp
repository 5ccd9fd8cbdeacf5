// The picture's paths: each place where touches began is labelled with their
// ids, the input that made the library's ones and how many began there; how
// each touch ended shows by its mark; the time and a key to the marks sit in
// the lower corners of a strip under the screen.
#include "tools/vmhelper-sim/FingerPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/editor/screens/VMNDragButton.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/World.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/Picture.h"
#include "platform/ui/render/TextMeasure.h"
#include "tools/vmhelper-sim/LayoutCheck.h"

namespace {

using simtool::FingerPaths;
using Phase = plat::TouchPhase;

sim::DeliveredEvent touchEvent(double t, sim::Origin origin, std::int64_t id, plat::Point p, Phase phase) {
  sim::DeliveredEvent event;
  event.t = t;
  event.origin = origin;
  sim::DeliveredTouch touch;
  touch.id = id;
  touch.x = p.x;
  touch.y = p.y;
  touch.phase = phase;
  event.touches.push_back(touch);
  return event;
}

void tap(FingerPaths& paths, double t, std::int64_t id, plat::Point p) {
  paths.add(touchEvent(t, sim::Origin::Synth, id, p, Phase::Began));
  paths.add(touchEvent(t, sim::Origin::Synth, id, p, Phase::Ended));
}

// Each text drawn, where, in what and on how many lines; nothing else.
class DrawnTexts : public plat::GraphicsContext {
 public:
  struct Text {
    std::string text;
    plat::Rect rect;
    plat::Font font;
    plat::TextAlignment alignment;
    int lines;
    plat::LineBreakMode mode;
    bool operator==(const Text&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Text& t) {
      return out << '"' << t.text << "\" in (" << t.rect.minX() << ", " << t.rect.minY() << ") " << t.rect.size.width
                 << " x " << t.rect.size.height << ", " << t.font.pointSize << " pt, " << t.lines
                 << " lines, alignment " << static_cast<int>(t.alignment) << ", cut " << static_cast<int>(t.mode);
    }
  };
  std::vector<Text> texts;

  void fillRect(plat::Rect, plat::Color, double) override {}
  void strokeRect(plat::Rect, plat::Color, double, double, const std::vector<double>&) override {}
  void strokeLine(plat::Point, plat::Point, plat::Color, double) override {}
  void strokePath(const plat::Path&, plat::Color, double, const std::vector<double>&) override {}
  void fillPath(const plat::Path&, plat::Color) override {}
  void strokeArc(plat::Point, double, double, double, plat::Color, double) override {}
  void fillSector(plat::Point, double, double, double, plat::Color) override {}
  void fillEllipse(plat::Rect, plat::Color) override {}
  void fillRadialGradient(plat::Point, double, plat::Color, plat::Color) override {}
  void drawImage(const plat::ImageFile*, plat::Rect) override {}
  void drawImage(const plat::ImageFile*, plat::Rect, plat::ContentMode) override {}
  void drawText(const std::string& text, plat::Rect rect, const plat::Font& font, plat::Color,
                plat::TextAlignment alignment, int numberOfLines, plat::LineBreakMode mode) override {
    texts.push_back({text, rect, font, alignment, numberOfLines, mode});
  }
};

VMKeyEvent key(std::int64_t id, bool pressed) {
  VMKeyEvent event;
  event.setKeyType(id);
  event.setPressed(pressed);
  return event;
}

}  // namespace

TEST(FingerPathsTest, EachPlaceIsLabelledWithItsTouchIdsTheInputThatMadeThemAndHowMany) {
  FingerPaths paths;
  // A view control's finger from the hand-over: nothing made it.
  paths.add(touchEvent(0, sim::Origin::Synth, 1, {600, 180}, Phase::Began));
  // B held: a tap at the press, then one every 100 ms while it is held.
  paths.inputArrived(key(5, true), 400);
  tap(paths, 400, 2, {500, 120});
  tap(paths, 500, 3, {500, 120});
  tap(paths, 600, 4, {500, 120});
  paths.inputArrived(key(5, false), 650);
  // A two-point key: its release makes the second touch.
  paths.inputArrived(key(6, true), 700);
  tap(paths, 700, 5, {600, 300});
  paths.inputArrived(key(6, false), 800);
  tap(paths, 800, 6, {700, 320});
  // The stick walks its finger out on a timer after it moved.
  VMStickEvent stick;
  stick.setStickType(VMStickLeft);
  stick.setX(1);
  paths.inputArrived(stick, 900);
  paths.add(touchEvent(916, sim::Origin::Synth, 7, {150, 260}, Phase::Began));
  // The player's finger.
  paths.add(touchEvent(1000, sim::Origin::System, 8, {100, 300}, Phase::Began));

  using Label = std::pair<plat::Point, std::string>;
  EXPECT_EQ(paths.labels(), (std::vector<Label>{{{100, 300}, "#8"},
                                                {{150, 260}, "#7 left stick"},
                                                {{500, 120}, "#2-4 B \u00d73"},
                                                {{600, 180}, "#1"},
                                                {{600, 300}, "#5 X"},
                                                {{700, 320}, "#6 X"}}));
}

TEST(FingerPathsTest, ARingEndsAnEndedTouchACrossACancelledOneAndASquareOneStillDown) {
  plat::World world;
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{400, 300}));
  FingerPaths paths;
  tap(paths, 10, 1, {100, 100});
  paths.add(touchEvent(20, sim::Origin::Synth, 2, {200, 100}, Phase::Began));
  paths.add(touchEvent(30, sim::Origin::Synth, 2, {200, 100}, Phase::Cancelled));
  paths.add(touchEvent(40, sim::Origin::System, 3, {300, 100}, Phase::Began));
  const plat::Picture picture = paths.picture(1, 1530);

  constexpr plat::Rgba synth{255, 140, 0, 255};    // FingerPaths::colorOf(Synth)
  constexpr plat::Rgba player{30, 144, 255, 255};  // FingerPaths::colorOf(System)
  // Whether the colour is drawn within a pixel of (x, y): edges are smoothed.
  const auto drawn = [&](int x, int y, plat::Rgba color) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const plat::Rgba p = picture.pixel(x + dx, y + dy);
        if (std::abs(p.r - color.r) < 24 && std::abs(p.g - color.g) < 24 && std::abs(p.b - color.b) < 24 && p.a > 200)
          return true;
      }
    return false;
  };
  // Around each end point: the ring 7 points out, the cross's arms along the
  // diagonals, the square's corners 9 points out each way.
  EXPECT_TRUE(drawn(107, 100, synth)) << "ended: the ring";
  EXPECT_FALSE(drawn(108, 108, synth)) << "ended: no square";
  EXPECT_TRUE(drawn(205, 105, synth)) << "cancelled: the cross";
  EXPECT_FALSE(drawn(207, 100, synth)) << "cancelled: no ring";
  EXPECT_FALSE(drawn(208, 108, synth)) << "cancelled: no square";
  EXPECT_TRUE(drawn(308, 108, player)) << "still down: the square";
  EXPECT_FALSE(drawn(305, 105, player)) << "still down: no ring, no cross";
  // The label's box above the place: darker than the game's screen. The
  // time and the key to the marks lie on a strip under the screen, whose
  // lower corners they leave alone.
  const auto dark = [&](int x, int y) {
    const auto p = picture.pixel(x, y);
    return p.r < 90 && p.g < 90 && p.b < 90;
  };
  EXPECT_TRUE(dark(112, 78)) << "the label";
  ASSERT_EQ(picture.width(), 400);
  ASSERT_EQ(picture.height(), 300 + static_cast<int>(FingerPaths::kKeyStripHeight));
  const plat::Rgba bare = picture.pixel(250, 200);  // where nothing is drawn
  EXPECT_EQ(picture.pixel(396, 285), bare) << "the screen's lower right corner";
  EXPECT_EQ(picture.pixel(8, 285), bare) << "the screen's lower left corner";
  const auto light = [&](int x, int y) {
    const auto p = picture.pixel(x, y);
    return p.r > 200 && p.g > 200 && p.b > 200;
  };
  const auto inked = [&](int x0, int x1) {
    for (int y = 300; y < picture.height(); ++y)
      for (int x = x0; x < x1; ++x)
        if (light(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(inked(330, 400)) << "the time";
  EXPECT_TRUE(inked(0, 100)) << "the key to the marks";
}

// Every device's screen is drawn at its scale; a larger one with fewer
// pixels per point, as many as keep the picture (the strip under it
// included) within its bound, and not many fewer.
TEST(FingerPathsTest, AScreenTooLargeForAPictureAtItsScaleIsDrawnWithFewerPixelsPerPoint) {
  struct Case {
    plat::Size screen;
    bool atScale;
  };
  const std::vector<Case> cases = {
      {{812, 375}, true},    {{1366, 1024}, true},  {{10000, 1}, true},      {{1, 10000}, true},
      {{1365, 1335}, true},  {{2000, 2000}, false}, {{10000, 10000}, false}, {{10000, 300}, false},
      {{4096, 4096}, false}, {{1366, 1400}, false},
  };
  const auto pixels = [](plat::Size screen, double s) {
    return std::round(screen.width * s) *
           (std::round(screen.height * s) + std::round(FingerPaths::kKeyStripHeight * s));
  };
  const auto most = static_cast<double>(FingerPaths::kMostPixels);
  for (const auto& c : cases) {
    const double s = FingerPaths::pictureScale(c.screen, 3);
    EXPECT_LE(pixels(c.screen, s), most) << c.screen.width << "x" << c.screen.height;
    if (c.atScale) {
      EXPECT_EQ(s, 3) << c.screen.width << "x" << c.screen.height;
    } else {
      EXPECT_LT(s, 3) << c.screen.width << "x" << c.screen.height;
      EXPECT_GT(pixels(c.screen, s), 0.99 * most) << c.screen.width << "x" << c.screen.height;
    }
  }
}

// --layout-overlay names each control as the editor's button of it does: in
// the same rectangle and font, on the same lines, so that a long name is
// broken over the button as the player sees it in the editor, not run on one
// line across its neighbours.
TEST(FingerPathsTest, TheOverlayNamesEachControlInTheRectangleFontAndLinesOfTheEditorsButton) {
  plat::World world;
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{812, 375}));
  const auto tapKeyAt = [](const char* id, int x) {
    return plat::Json{
        {id, {{"keyType", "normal"}, {"normal", {{"down", {{{"x", std::to_string(x)}, {"y", "100"}}}}}}}}};
  };
  plat::Json keys = plat::Json::object();
  // C_RB_NUMLOCK, rightJoy_right, 左Ctrl(Q1), LENOVOGW8_FUN, A
  const std::pair<const char*, int> placed[] = {{"152", 100}, {"23", 200}, {"62", 300}, {"169", 400}, {"4", 500}};
  for (const auto& [id, x] : placed) keys.update(tapKeyAt(id, x));
  const plat::Json record = {{"info", {{"name", "n"}, {"type", "1"}, {"kind", "0"}}}, {"data", {{"keysConfig", keys}}}};
  const simtool::LayoutCheck check = simtool::checkLayout(record.dump(), record, {{812, 375}, nullptr});
  ASSERT_EQ(check.controls.size(), std::size(placed));

  FingerPaths paths;
  paths.setControls(check.controls);
  DrawnTexts overlay;
  paths.draw(overlay, {812, 375});

  // The editor's buttons of the same layout, each drawn where it stands.
  DrawnTexts editor;
  auto registry = VMTouchItemManager::sharedManager();
  registry->dataChangeToTouchItem(record);
  for (const auto& object : registry->allTouchItem()) {
    const auto item = std::dynamic_pointer_cast<VMDragItem>(object);
    if (!item) continue;  // the skill line's settings: no button
    const auto button = VMNDragButton::initWithTouchItem(item);
    DrawnTexts own;
    button->drawRect(own, button->bounds());
    ASSERT_EQ(own.texts.size(), 1u);
    own.texts[0].rect = own.texts[0].rect.offsetBy(button->frame().minX(), button->frame().minY());
    editor.texts.push_back(own.texts[0]);
  }
  const auto byName = [](const DrawnTexts::Text& a, const DrawnTexts::Text& b) { return a.text < b.text; };
  std::sort(overlay.texts.begin(), overlay.texts.end(), byName);
  std::sort(editor.texts.begin(), editor.texts.end(), byName);
  EXPECT_EQ(overlay.texts, editor.texts);
  const auto numLock = std::find_if(overlay.texts.begin(), overlay.texts.end(),
                                    [](const DrawnTexts::Text& text) { return text.text == "C_RB_NUMLOCK"; });
  ASSERT_NE(numLock, overlay.texts.end());
  EXPECT_GT(plat::drawnLines(numLock->text, numLock->font, numLock->rect.size, numLock->lines, numLock->alignment,
                             numLock->mode)
                .size(),
            1u)
      << "broken over the button";
}
