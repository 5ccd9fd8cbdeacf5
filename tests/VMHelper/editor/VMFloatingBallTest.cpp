#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMFloatingBallItemView.h"
#include "VMHelper/editor/VMFloatingBallLayout.h"
#include "VMHelper/editor/VMFloatingBallPosition.h"
#include "VMHelper/editor/VMFloatingBallViewController.h"
#include "VMHelper/editor/VMMouseIcon.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;

namespace {

class Shell : public VMFloatingBallDelegate {
 public:
  int taps = 0;
  void assTouchdidSpread() override { ++taps; }
};

// A user of the ball that also fills its item list: `count` items, each
// asked for at its place (but none at index `noViewAt`), and the places of
// the items tapped.
class ListingShell : public Shell {
 public:
  explicit ListingShell(long count, long noViewAt = -1) : count_(count), noViewAt_(noViewAt) {}
  long numberOfItemsInViewController(VMFloatingBallViewController&) override { return count_; }
  std::shared_ptr<VMFloatingBallItemView> viewController_itemViewAtPosition(
      VMFloatingBallViewController&, const std::shared_ptr<VMFloatingBallPosition>& position) override {
    asked.emplace_back(position->count(), position->index());
    if (position->index() == noViewAt_) return nullptr;
    return VMFloatingBallItemView::itemWithType(VMFloatingBallItemView::kEmptyType);
  }
  void viewController_didSelectedAtPosition(VMFloatingBallViewController&,
                                            const std::shared_ptr<VMFloatingBallPosition>& position) override {
    selected.emplace_back(position->count(), position->index());
  }
  // (count, index) of each place.
  std::vector<std::pair<long, long>> asked, selected;

 private:
  long count_;
  long noViewAt_;
};

// The reference picture of the ball at rest on the right edge.
const std::filesystem::path kBallAtTheEdge =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/ball-at-the-right-edge.png";

}  // namespace

class VMFloatingBallTest : public WorldTest {
 protected:
  void SetUp() override {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{667, 375}));
    game = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
    game->setEventHandler([this](const std::shared_ptr<plat::Event>&) { ++gameEvents; });
    game->makeKeyAndVisible();
  }
  std::shared_ptr<VMFloatingBall> showBall() {
    auto ball = VMFloatingBall::sharedInstance();
    ball->setDelegate(shell);
    ball->showFloatingBall();
    return ball;
  }
  // The pan begins once the finger has moved past its start distance, and
  // the grab is taken there: a drag first moves 11 points right, then goes
  // where the ball should follow, offset by those 11 points.
  void dragBall(Point from, Point to) {
    const int f = fingers.down(from);
    fingers.move(f, {from.x + 11, from.y});
    fingers.move(f, {to.x + 11, to.y});
    fingers.up(f);
  }
  // A name field of the game at the top of the screen, whose return key
  // ends the editing, as a chat box's would.
  void showGameField() {
    form = std::make_shared<plat::Window>(Rect::make(300, 20, 200, 40));
    auto field = std::make_shared<plat::TextField>(Rect::make(0, 0, 200, 40));
    field->addTarget(
        this, [](plat::Control&) {}, plat::ControlEventEditingDidEndOnExit);
    form->addSubview(field);
    form->setHidden(false);
  }
  void raiseKeyboard() { fingers.tap({400, 40}); }
  void lowerKeyboard() { plat::Keyboard::current()->typeReturn(); }
  // Drops the ball so that it snaps to `snapped` and waits out the snap.
  void restBallAt(const std::shared_ptr<VMFloatingBall>& ball, Point drop, Point snapped) {
    dragBall(ball->ballPoint(), drop);
    world.advance(0.25);
    ASSERT_EQ(ball->window()->center(), snapped);
  }
  // YES when a tap at the ball's centre reached the ball.
  bool ballTakesTap(const std::shared_ptr<VMFloatingBall>& ball) {
    const int before = shell->taps;
    fingers.tap(ball->window()->center());
    return shell->taps > before;
  }
  std::shared_ptr<plat::Window> game;
  std::shared_ptr<plat::Window> form;
  int gameEvents = 0;
  std::shared_ptr<Shell> shell = std::make_shared<Shell>();
  testing_ui::Fingers fingers{world};
};

TEST_F(VMFloatingBallTest, ALetGoBallSnapsToTheEdgeTheTableGives) {
  auto ball = VMFloatingBall::sharedInstance();
  auto controller = ball->navigationController();
  controller->view();
  struct Case {
    Point letGo;
    Point snapped;
    int position;
  };
  const Case cases[] = {
      {{333, 300}, {333, 32}, 0},  // low in the middle: the top test comes first
      {{100, 300}, {100, 343}, 1}, {{100, 200}, {32, 200}, 2},
      {{600, 200}, {635, 200}, 3}, {{700, 400}, {635, 343}, 3},  // beyond the corner, clamped
      {{100, 100}, {32, 100}, 2},                                // as far from the top as from the left: not the top
  };
  for (const auto& c : cases) {
    controller->setContentPoint(c.letGo);
    EXPECT_EQ(controller->stickToPointByHorizontal(), c.snapped) << c.letGo.x << "," << c.letGo.y;
    EXPECT_EQ(controller->pos(), c.position) << c.letGo.x << "," << c.letGo.y;
  }
}

TEST_F(VMFloatingBallTest, TheBallStartsAtTheTopAQuarterInAndTakesNoTouchBesideIt) {
  auto ball = showBall();
  EXPECT_EQ(ball->window()->frame(), Rect::make(136.75, 2, 60, 60));
  EXPECT_FALSE(ball->window()->isHidden());
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), game) << "shown without taking the key status";
  EXPECT_FALSE(ball->window()->isTouchWindow());
  fingers.tap({400, 200});
  EXPECT_EQ(gameEvents, 2) << "a finger beside the ball reaches the game";
}

TEST_F(VMFloatingBallTest, DraggingTheBallMovesItUnderTheFingerAndSnapsItWhenLetGo) {
  auto ball = showBall();
  auto controller = ball->navigationController();
  // Down 10 points right of and 5 below the centre (166.75, 32); the pan
  // begins 12 points further right, where the grab is taken.
  const int f = fingers.down({176.75, 37});
  world.advance(0.016);
  fingers.move(f, {188.75, 37});
  EXPECT_EQ(ball->window()->frame(), Rect::make(0, 0, 667, 375)) << "full screen while dragged";
  EXPECT_EQ(controller->contentPoint(), (Point{166.75, 32})) << "at its place on the screen";
  world.advance(0.016);
  fingers.move(f, {122, 305});
  EXPECT_EQ(controller->contentPoint(), (Point{100, 300}))
      << "the grab offset holds: 22 left of and 5 above the finger";
  fingers.up(f);
  EXPECT_EQ(controller->contentPoint(), (Point{100, 343}));
  EXPECT_EQ(controller->pos(), 1);
  world.advance(0.25);  // the snap animation ends
  EXPECT_EQ(ball->window()->frame(), Rect::make(70, 313, 60, 60));
  EXPECT_EQ(controller->contentPoint(), (Point{30, 30}));
  EXPECT_EQ(gameEvents, 0) << "the drag was the ball's";
}

TEST_F(VMFloatingBallTest, EachDragKeepsTheGrabOffsetItTookItself) {
  auto ball = showBall();
  auto controller = ball->navigationController();
  // First grabbed 22 right of and 5 below the centre (166.75, 32).
  int f = fingers.down({176.75, 37});
  world.advance(0.016);
  fingers.move(f, {188.75, 37});
  world.advance(0.016);
  fingers.move(f, {122, 305});
  fingers.up(f);
  world.advance(0.25);  // snapped to (100, 343)
  ASSERT_EQ(ball->window()->frame(), Rect::make(70, 313, 60, 60));

  // Then grabbed 7 right of and 3 above the centre.
  f = fingers.down({95, 340});
  world.advance(0.016);
  fingers.move(f, {107, 340});
  world.advance(0.016);
  fingers.move(f, {307, 197});
  EXPECT_EQ(controller->contentPoint(), (Point{300, 200})) << "the second drag's own offset, not the first's";
  fingers.up(f);
  world.advance(0.25);
}

TEST_F(VMFloatingBallTest, AnIdleBallFadesAndShrinksHalfOffItsEdgeAndADragRestartsTheCount) {
  auto ball = showBall();
  auto controller = ball->navigationController();
  world.advance(3.9);
  EXPECT_EQ(controller->contentAlpha(), 1.0);
  dragBall({166.75, 32}, {600, 200});  // to the right edge
  world.advance(0.25);
  world.advance(3.9);
  EXPECT_EQ(controller->contentAlpha(), 1.0) << "the count starts again at the drag's end";
  world.advance(0.2);
  EXPECT_EQ(controller->contentAlpha(), 0.4);
  EXPECT_EQ(ball->ballPoint(), (Point{665, 200})) << "half a ball beyond the right snap at 635";
  EXPECT_EQ(ball->window()->frame(), Rect::make(645, 180, 40, 40));
  EXPECT_EQ(controller->timer(), nullptr);

  ball->showBig();
  EXPECT_EQ(controller->contentAlpha(), 1.0);
  EXPECT_EQ(ball->window()->frame(), Rect::make(605, 170, 60, 60));
}

TEST_F(VMFloatingBallTest, ABallCaughtAgainWhileItGlidesToTheEdgeGoesWhereTheNewDragLetsItGo) {
  auto ball = showBall();
  auto controller = ball->navigationController();
  // Let go at (100, 300), it glides to the bottom edge at (100, 343)...
  dragBall({166.75, 32}, {100, 300});
  // ... and is caught on its way, at its place at the edge, and dragged to
  // the right; the first glide ends while the finger is still on the ball.
  world.advance(0.1);
  const int f = fingers.down({100, 343});
  world.advance(0.016);
  fingers.move(f, {111, 343});
  EXPECT_EQ(controller->contentPoint(), (Point{100, 343})) << "caught where it was gliding to, not sent back";
  for (int i = 1; i <= 20; ++i) {
    world.advance(0.016);
    fingers.move(f, {111 + 25.0 * i, 343 - 143.0 * i / 20});
  }
  EXPECT_EQ(ball->window()->frame(), Rect::make(0, 0, 667, 375)) << "full screen while dragged";
  EXPECT_EQ(controller->contentPoint(), (Point{600, 200})) << "under the finger with the second grab's offset";
  fingers.up(f);
  world.advance(0.25);
  EXPECT_EQ(ball->ballPoint(), (Point{635, 200}));
  EXPECT_EQ(ball->window()->frame(), Rect::make(605, 170, 60, 60));
  world.advance(3.9);
  EXPECT_EQ(controller->contentAlpha(), 1.0) << "the idle count starts at the second drag's end";
  EXPECT_TRUE(ballTakesTap(ball));
}

TEST_F(VMFloatingBallTest, ATapAsksTheShellToOpenTheEditorAndStopsTheIdleTimer) {
  auto ball = showBall();
  fingers.tap({166.75, 32});
  EXPECT_EQ(shell->taps, 1);
  EXPECT_EQ(ball->navigationController()->timer(), nullptr);
  world.advance(10);
  EXPECT_EQ(ball->navigationController()->contentAlpha(), 1.0) << "a tap does not restart the timer";
}

TEST_F(VMFloatingBallTest, OnATabletTheBallIsLargerAndSnapsFartherFromTheEdge) {
  auto pad = std::make_shared<plat::Device>();
  pad->setUserInterfaceIdiom(plat::UserInterfaceIdiom::Pad);
  plat::Device::setCurrentDevice(world, pad);
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{1024, 768}));
  EXPECT_EQ(VMFloatingBallLayout::itemImageWidth(), 76);
  EXPECT_EQ(VMFloatingBallLayout::itemMinImageWidth(), 56);
  auto controller = VMFloatingBall::sharedInstance()->navigationController();
  controller->view();
  controller->setContentPoint({100, 400});
  EXPECT_EQ(controller->stickToPointByHorizontal(), (Point{40, 400}));
}

TEST_F(VMFloatingBallTest, TheBallAtRestOnTheRightEdgeLooksAsItsReferencePicture) {
  game->setBackgroundColor(plat::Color::rgb(40, 44, 52));
  auto ball = showBall();
  dragBall({166.75, 32}, {600, 200});
  world.advance(0.25);
  ASSERT_EQ(ball->window()->frame(), Rect::make(605, 170, 60, 60));
  const plat::Picture picture = plat::Renderer::renderScreen(1.0);

  EXPECT_LOOKS_AS_REFERENCE(picture, kBallAtTheEdge);
  // What the picture must show, whatever the reference: the dark disc at the
  // edge over the game, and the game beside it.
  EXPECT_NE(picture.pixel(635, 200), (plat::Rgba{40, 44, 52, 255})) << "the ball's centre";
  EXPECT_EQ(picture.pixel(590, 200), (plat::Rgba{40, 44, 52, 255})) << "left of the ball";
  EXPECT_EQ(picture.pixel(608, 173), (plat::Rgba{40, 44, 52, 255}))
      << "the ball is round: its square's corner is empty";
}

TEST_F(VMFloatingBallTest, AKeyboardLiftsACoveredBallJustAboveItselfAndPutsItBackAsItFalls) {
  auto ball = showBall();
  showGameField();
  // The landscape keyboard's top is at 375 - 162 = 213: a ball covered by it
  // rises until its bottom meets it (centre 213 - 30); one above it stays.
  struct Case {
    Point drop, rest;
    double whileUp;
  };
  const Case cases[] = {
      {{100, 300}, {100, 343}, 183},     // on the bottom edge, wholly covered
      {{100, 200}, {32, 200}, 183},      // on the left edge, its bottom 17 points under the keyboard
      {{100, 150}, {32, 150}, 150},      // its bottom at 180, above the keyboard
      {{166.75, 40}, {166.75, 32}, 32},  // at the top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "resting at " << c.rest.x << "," << c.rest.y);
    restBallAt(ball, c.drop, c.rest);
    raiseKeyboard();
    ASSERT_TRUE(plat::Keyboard::current()->isVisible());
    world.advance(plat::Keyboard::kAnimationDuration);
    EXPECT_EQ(ball->window()->frame(), Rect::make(c.rest.x - 30, c.whileUp - 30, 60, 60));
    EXPECT_EQ(ball->ballPoint(), (Point{c.rest.x, c.whileUp}));
    lowerKeyboard();
    ASSERT_FALSE(plat::Keyboard::current()->isVisible());
    world.advance(plat::Keyboard::kAnimationDuration);
    EXPECT_EQ(ball->window()->frame(), Rect::make(c.rest.x - 30, c.rest.y - 30, 60, 60));
    EXPECT_EQ(ball->ballPoint(), c.rest);
  }
}

TEST_F(VMFloatingBallTest, TheBallTakesNoTouchWhileTheKeyboardMovesIt) {
  auto ball = showBall();
  showGameField();
  restBallAt(ball, {100, 300}, {100, 343});
  raiseKeyboard();
  world.advance(0.1);
  const Rect shown = ball->window()->presentationFrame();
  EXPECT_GT(shown.center().y, 183);
  EXPECT_LT(shown.center().y, 343) << "on its way up";
  gameEvents = 0;
  EXPECT_FALSE(ballTakesTap(ball));
  EXPECT_EQ(gameEvents, 2) << "the finger went through to the game";
  world.advance(plat::Keyboard::kAnimationDuration - 0.1);
  EXPECT_TRUE(ballTakesTap(ball)) << "above the keyboard it is the ball's again";

  lowerKeyboard();
  world.advance(0.1);
  EXPECT_FALSE(ballTakesTap(ball));
  world.advance(plat::Keyboard::kAnimationDuration - 0.1);
  EXPECT_EQ(ball->ballPoint(), (Point{100, 343}));
  EXPECT_TRUE(ballTakesTap(ball));
}

TEST_F(VMFloatingBallTest, ABallDraggedWhileTheKeyboardIsUpStaysWhereThePlayerLeftItWhenTheKeyboardFalls) {
  auto ball = showBall();
  showGameField();
  restBallAt(ball, {100, 300}, {100, 343});
  raiseKeyboard();
  world.advance(plat::Keyboard::kAnimationDuration);
  ASSERT_EQ(ball->ballPoint(), (Point{100, 183}));
  restBallAt(ball, {600, 150}, {635, 150});
  lowerKeyboard();
  world.advance(plat::Keyboard::kAnimationDuration);
  EXPECT_EQ(ball->window()->frame(), Rect::make(605, 120, 60, 60));
  EXPECT_EQ(ball->ballPoint(), (Point{635, 150}));
}

TEST_F(VMFloatingBallTest, AKeyboardOfTheGameBeforeTheBallShowsLeavesItsStartingPlace) {
  auto ball = VMFloatingBall::sharedInstance();
  showGameField();
  raiseKeyboard();
  world.advance(plat::Keyboard::kAnimationDuration);
  lowerKeyboard();
  world.advance(plat::Keyboard::kAnimationDuration);
  showBall();
  EXPECT_EQ(ball->window()->frame(), Rect::make(136.75, 2, 60, 60));
}

TEST_F(VMFloatingBallTest, UpToSystemNineTheBallIsShownAgainOnceTheKeyboardHasMovedIt) {
  auto ball = showBall();
  showGameField();
  // Without a key window, showing the window again is seen as its taking the key status.
  const std::pair<const char*, bool> cases[] = {{"9.3", true}, {"10.0", false}, {"12.4", false}};
  for (const auto& [version, shownAgain] : cases) {
    plat::Device::currentDevice()->setSystemVersion(version);
    restBallAt(ball, {100, 300}, {100, 343});
    game->resignKeyWindow();
    raiseKeyboard();
    world.advance(plat::Keyboard::kAnimationDuration);
    EXPECT_EQ(plat::Application::sharedApplication()->keyWindow() == ball->window(), shownAgain) << version;
    lowerKeyboard();
    world.advance(plat::Keyboard::kAnimationDuration);
    game->makeKeyWindow();
  }
}

TEST_F(VMFloatingBallTest, TheBallIsAboveEveryOtherWindowWhateverItsLevel) {
  auto ball = showBall();
  const double levels[] = {plat::Keyboard::kWindowLevel, VMMouseIcon::kWindowLevel, 1e300,
                           std::nextafter(std::numeric_limits<double>::max(), 0.0)};
  for (const double level : levels) {
    SCOPED_TRACE(level);
    // Over the whole screen, made after the ball, as a later window of the game or the system would be.
    auto cover = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
    cover->setWindowLevel(level);
    int covered = 0;
    cover->setEventHandler([&covered](const std::shared_ptr<plat::Event>&) { ++covered; });
    cover->setHidden(false);
    EXPECT_TRUE(ballTakesTap(ball));
    EXPECT_EQ(covered, 0);
    fingers.tap({400, 200});
    EXPECT_EQ(covered, 2) << "beside the ball the window takes the finger";
  }
}

TEST_F(VMFloatingBallTest, AnIdleBallAtAnEdgeOfNoNameShrinksWhereItIs) {
  auto ball = showBall();
  auto controller = ball->navigationController();
  restBallAt(ball, {300, 200}, {300, 32});
  const Point rest = ball->ballPoint();
  const std::pair<std::int32_t, Point> cases[] = {
      {0, {300, 2}}, {1, {300, 62}}, {2, {270, 32}}, {3, {330, 32}}, {-1, {300, 32}}, {4, {300, 32}}, {99, {300, 32}},
  };
  for (const auto& [edge, shrunk] : cases) {
    SCOPED_TRACE(edge);
    // The controller names only the four edges; a fade at another is reported as such.
    ball->navigationController_alphaEndAtPosition(*controller, edge);
    EXPECT_EQ(ball->ballPoint(), shrunk);
    EXPECT_EQ(ball->window()->frame(), Rect::make(shrunk.x - 20, shrunk.y - 20, 40, 40));
    ball->navigationController_actionEndAtPoint(*controller, rest);  // back to rest, as a drag's end puts it
  }
}

TEST_F(VMFloatingBallTest, TheItemListAsksTheBallsUserForItsItemsAndTellsItWhichWasTapped) {
  auto ball = showBall();
  auto user = std::make_shared<ListingShell>(3);
  ball->setDelegate(user);
  const auto& root = ball->navigationController()->viewControllers().front();
  ASSERT_EQ(root->className(), "VMFloatingBallRootController");
  const auto items = root->items();
  EXPECT_EQ(user->asked, (std::vector<std::pair<long, long>>{{3, 0}, {3, 1}, {3, 2}}));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1]->position()->center(), VMFloatingBallPosition::positionWithCount(3, 1)->center());

  // The list shown by itself over the game, each item at its place.
  auto list = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
  list->setWindowLevel(plat::kWindowLevelStatusBar);
  for (const auto& item : items) {
    item->setCenter(item->position()->center());
    list->addSubview(item);
  }
  list->setHidden(false);
  fingers.tap(items[2]->position()->center());
  fingers.tap(items[0]->position()->center());
  EXPECT_EQ(user->selected, (std::vector<std::pair<long, long>>{{3, 2}, {3, 0}}));
  EXPECT_EQ(user->taps, 0) << "not the ball's own tap";
}

TEST_F(VMFloatingBallTest, AnItemOfTheListStandsAtAndReportsThePlaceItWasAskedForWhenAPlaceBeforeItHasNoView) {
  auto ball = showBall();
  auto user = std::make_shared<ListingShell>(3, 1);
  ball->setDelegate(user);
  const auto items = ball->navigationController()->viewControllers().front()->items();
  ASSERT_EQ(items.size(), 2u);

  auto list = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
  list->setWindowLevel(plat::kWindowLevelStatusBar);
  for (const auto& item : items) {
    item->setCenter(item->position()->center());
    list->addSubview(item);
  }
  list->setHidden(false);
  // Where the third of three stands: lower left of the centre.
  fingers.tap(VMFloatingBallPosition::positionWithCount(3, 2)->center());
  fingers.tap(VMFloatingBallPosition::positionWithCount(3, 0)->center());
  EXPECT_EQ(user->selected, (std::vector<std::pair<long, long>>{{3, 2}, {3, 0}}));
}

TEST_F(VMFloatingBallTest, TheItemListHoldsAtMostEightOfTheItemsTheBallsUserCounts) {
  auto ball = showBall();
  auto user = std::make_shared<ListingShell>(12);
  ball->setDelegate(user);
  EXPECT_EQ(ball->navigationController()->viewControllers().front()->items().size(), 8u);
  ASSERT_EQ(user->asked.size(), 8u) << "no view is asked for a place beyond the eighth";
  EXPECT_EQ(user->asked.back(), (std::pair<long, long>{8, 7}));
}

TEST_F(VMFloatingBallTest, WithNoUserOrOneThatAnswersOnlyTheTapTheItemListIsEmpty) {
  for (const bool withShell : {false, true}) {
    SCOPED_TRACE(withShell ? "the tap-only user" : "no user");
    world.restartProcess();
    auto ball = VMFloatingBall::sharedInstance();
    if (withShell) ball->setDelegate(shell);
    ball->showFloatingBall();
    EXPECT_TRUE(ball->navigationController()->viewControllers().front()->items().empty());
  }
}
