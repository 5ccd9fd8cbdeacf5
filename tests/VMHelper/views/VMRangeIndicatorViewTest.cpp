#include "VMHelper/views/VMRangeIndicatorView.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/views/VMDrawView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Picture.h"
#include "platform/ui/render/Renderer.h"
#include "support/BundleFixture.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;

namespace {

const std::filesystem::path kRadiusPreviewsPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/radius-previews.png";

// The points of a drawn path, in order.
std::vector<Point> pathPoints(const plat::Path& path) {
  std::vector<Point> points;
  for (const auto& element : path.elements())
    if (element.kind == plat::Path::Kind::Move || element.kind == plat::Path::Kind::Line)
      points.push_back(element.point);
  return points;
}

bool samePicture(const plat::Picture& a, const plat::Picture& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.pixel(x, y) == b.pixel(x, y))) return false;
  return true;
}

}  // namespace

// A game with the editor's window over it and its translucent cover, as the
// item panels see it.
class VMRangeIndicatorViewTest : public WorldTest {
 protected:
  void SetUp() override {
    game->setBackgroundColor(plat::Color::rgb(58, 96, 64));
    game->makeKeyAndVisible();
    editor->setIsTouchWindow(true);
    editor->setWindowLevel(plat::kWindowLevelStatusBar);
    auto cover = std::make_shared<plat::View>(editor->bounds());
    cover->setBackgroundColor(plat::Color::rgb(0, 0, 0, 0.5));
    editor->addSubview(cover);
    editor->makeKeyAndVisible();
  }
  // The main screen at another size, with the editor's window over it.
  void useScreen(double width, double height) {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{width, height}, 1.0));
    editor->setFrame(Rect::make(0, 0, width, height));
  }

  std::shared_ptr<plat::Window> game = std::make_shared<plat::Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<VMNoStateBarWindow> editor = std::make_shared<VMNoStateBarWindow>(Rect::make(0, 0, 812, 375));
};

TEST_F(VMRangeIndicatorViewTest, TheGroundRingIsAnEllipseAboveTheMiddleWhoseEndsDoNotQuiteMeet) {
  useScreen(1280, 720);
  auto preview = std::make_shared<VMRangeIndicatorView>();
  preview->show(VMRangeIndicatorView::GroundRing);
  preview->change(100);
  ASSERT_NE(preview->drawView(), nullptr);
  ASSERT_EQ(preview->drawView()->paths().size(), 1u);
  const auto points = pathPoints(preview->drawView()->paths()[0]);
  ASSERT_EQ(points.size(), 37u) << "every 10 degrees, both ends included";
  struct Expected {
    int angle;
    Point at;
  };
  for (const Expected& e : {Expected{0, {739.6, 395.0}}, Expected{90, {640.1, 467.5}}, Expected{180, {540.4, 395.1}},
                            Expected{270, {639.8, 330.0}}}) {
    SCOPED_TRACE(e.angle);
    EXPECT_NEAR(points[e.angle / 10].x, e.at.x, 0.1);
    EXPECT_NEAR(points[e.angle / 10].y, e.at.y, 0.1);
  }
  // 3.14 stands for the half turn: the last point falls short of the first,
  // a third of a point before the tilt, about a fifth after it.
  EXPECT_NEAR(points[36].y - points[0].y, -0.22, 0.05);
  EXPECT_EQ(preview->superview(), editor) << "on the editor's window";
}

TEST_F(VMRangeIndicatorViewTest, ARingFollowsItsItemAndSizeAndLinesTurnCounterClockwiseFromTheRight) {
  auto ring = std::make_shared<VMRangeIndicatorView>();
  ring->showRingNamed("A", VMBundle::imageNamed("keynormal"), {200, 150});
  ring->changeCenter({200, 150}, 30);
  EXPECT_EQ(ring->indView()->frame(), Rect::make(170, 120, 60, 60));
  EXPECT_EQ(ring->indView()->layer().cornerRadius(), 30);
  EXPECT_EQ(ring->indView()->layer().borderWidth(), 2);
  EXPECT_EQ(ring->indView()->layer().borderColor(), plat::Color::redColor());

  struct Case {
    int angle;
    Point end;
  };
  for (const Case& c : {Case{0, {300, 200}}, Case{90, {200, 100}}, Case{180, {100, 200}}}) {
    SCOPED_TRACE(c.angle);
    auto line = std::make_shared<VMRangeIndicatorView>();
    line->showAnyLineNamed("B", nullptr, {200, 200}, c.angle, 100);
    const auto points = pathPoints(line->drawView()->paths().at(0));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (Point{200, 200}));
    EXPECT_NEAR(points[1].x, c.end.x, 0.2);
    EXPECT_NEAR(points[1].y, c.end.y, 0.2);
    line->change(40);
    EXPECT_EQ(pathPoints(line->drawView()->paths().at(0)), points) << "a line's length changes with its centre only";
    line->close();
  }
}

TEST_F(VMRangeIndicatorViewTest, ASecondShowBeforeCloseKeepsTheFirstMarkAndCloseTakesEverythingAway) {
  auto ring = std::make_shared<VMRangeIndicatorView>();
  ring->showRingNamed("A", nullptr, {100, 100});
  ring->showRingNamed("B", nullptr, {300, 200});
  std::vector<std::string> names;
  for (const auto& view : ring->subviews())
    if (auto label = std::dynamic_pointer_cast<plat::Label>(view)) {
      names.push_back(label->text());
      EXPECT_EQ(label->center(), (Point{100, 100})) << "the first label stays where it was";
    }
  EXPECT_EQ(names, std::vector<std::string>{"A"});
  ring->close();
  EXPECT_EQ(ring->superview(), nullptr);
  EXPECT_TRUE(ring->subviews().empty());
  ring->showRingNamed("B", nullptr, {300, 200});
  for (const auto& view : ring->subviews()) {
    if (auto label = std::dynamic_pointer_cast<plat::Label>(view)) {
      EXPECT_EQ(label->text(), "B") << "made anew";
    }
  }
}

// Four items with their previews: a ring round "A", the two bars round "B"
// and "X", a line leaving "Y" at 30 degrees; closed, nothing of them is left.
TEST_F(VMRangeIndicatorViewTest, PreviewsOfEveryShapeLookAsTheirReferenceAndLeaveNothingBehind) {
  const auto before = plat::Renderer::renderScreen(1.0);
  auto image = VMBundle::imageNamed("keynormal");
  std::vector<std::shared_ptr<VMRangeIndicatorView>> previews(4);
  for (auto& preview : previews) preview = std::make_shared<VMRangeIndicatorView>();
  previews[0]->showRingNamed("A", image, {150, 180});
  previews[0]->changeCenter({150, 180}, 80);
  previews[1]->showHLineNamed("B", image, {400, 90});
  previews[1]->changeCenter({400, 90}, 70);
  previews[2]->showVLineNamed("X", image, {400, 260});
  previews[2]->changeCenter({400, 260}, 60);
  previews[3]->showAnyLineNamed("Y", image, {620, 260}, 30, 140);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kRadiusPreviewsPicture);
  for (auto& preview : previews) preview->close();
  EXPECT_TRUE(samePicture(plat::Renderer::renderScreen(1.0), before)) << "closed previews leave nothing";
}
