#include "VMHelper/editor/screens/VMNDragButton.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMJoyStickFpsItem.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyDivideClickItem.h"
#include "VMHelper/items/VMKeyDivideMultiClickItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMKeySwipeItem.h"
#include "VMHelper/items/VMKeyTwoPointItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseScrollItem.h"
#include "VMHelper/items/VMMouseScrollModeItem.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/items/VMToolBarItem.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Picture.h"
#include "platform/ui/render/Renderer.h"
#include "platform/ui/render/TextMeasure.h"
#include "support/BundleFixture.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Color;
using plat::Point;
using plat::Rect;

namespace {

std::string dragPointText(Point p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

// The editor's side of the protocol, noting each call with where the button is then.
class DragCallsRecorder : public VMNDragButtonDelegate {
 public:
  void dragButtonBeginMove(VMNDragButton& button) override { note("begin", button); }
  void dragButtonMove(VMNDragButton& button) override { note("move", button); }
  void dragButtonMove_andTouches(VMNDragButton& button, const plat::TouchSet& touches) override {
    note("move with " + std::to_string(touches.size()) + " touch", button);
  }
  void dragButtonEndMove(VMNDragButton& button) override { note("end", button); }
  void dragButtonCancelMove(VMNDragButton& button) override { note("cancel", button); }

  std::vector<std::string> calls;

 private:
  void note(const std::string& what, const VMNDragButton& button) {
    calls.push_back(what + " at " + dragPointText(button.center()));
  }
};

template <class T>
std::shared_ptr<T> dragTestItem(const std::string& key, double x, double y, double r = 20) {
  auto item = itemWithTouchID<T>(key, static_cast<float>(x), static_cast<float>(y));
  item->setR(r);
  return item;
}

// The images the tests' items name; each is drawn as a PNG of its own width,
// so that a button's image tells which name it was loaded by.
const std::vector<std::string> kDragTestImageNames = {
    "keynormal",          "keytwopointpress", "keytwopointup",  "keydivideclick", "keypending",
    "btnmouse_p",         "keyswipe",         "joystickleft_p", "btndpad_p1",     "keycom_p",
    "joystickfpsright_p", "btntpadstick_p",   "btntpadstick"};

}  // namespace

class VMNDragButtonTest : public WorldTest {
 protected:
  void SetUp() override {
    window->setBackgroundColor(Color::rgb(86, 120, 92));  // the game below
    window->makeKeyAndVisible();
    editor->setBackgroundColor(Color::black().withAlpha(0.6));  // the editor's cover
    window->addSubview(editor);
  }

  // A resource bundle holding the tests' images (see kDragTestImageNames).
  void useNamedImages() {
    const auto folder = world.sandbox() / "tmp/injected";
    fixture::Files files;
    for (std::size_t i = 0; i < kDragTestImageNames.size(); ++i) {
      const int width = static_cast<int>(10 + i);
      const plat::Picture picture(width, 2, std::vector<plat::Rgba>(width * 2, plat::Rgba{255, 255, 255, 255}));
      files.emplace_back(kDragTestImageNames[i] + ".png", picture.pngData());
    }
    fixture::makeFolder(folder / VMBundle::kBundleName, files);
    ASSERT_TRUE(plat::Settings::shared()->write({{"resourcesPath", folder.string()}}));
  }
  // The name of the image a button shows, by its width; "none" without one.
  static std::string shownImage(const VMNDragButton& button) {
    const auto image = button.currentImage();
    if (!image) return "none";
    const auto i = static_cast<std::size_t>(image->pixelWidth()) - 10;
    return i < kDragTestImageNames.size() ? kDragTestImageNames[i] : "unknown";
  }

  std::shared_ptr<VMNDragButton> shown(std::shared_ptr<VMNDragButton> button) {
    editor->addSubview(button);
    return button;
  }
  bool crossHairShown(const VMNDragButton& button) const {
    return button.crossH_View()->superview() == editor && button.crossV_View()->superview() == editor;
  }

  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
  std::shared_ptr<plat::View> editor = std::make_shared<plat::View>(plat::Screen::mainScreen()->bounds());
  testing_ui::Fingers fingers{world};
};

TEST_F(VMNDragButtonTest, AButtonIsCentredOnItsItemsPointAndNeverSmallerThanFortyPointsAcross) {
  struct Case {
    double r;
    Point at;
    Rect frame;
  };
  const Case cases[] = {
      {12, {100, 80}, Rect::make(80, 60, 40, 40)},
      {20, {100, 80}, Rect::make(80, 60, 40, 40)},
      {0, {400, 200}, Rect::make(380, 180, 40, 40)},
      {35, {300, 200}, Rect::make(265, 165, 70, 70)},
  };
  for (const auto& c : cases) {
    auto button = VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", c.at.x, c.at.y, c.r));
    EXPECT_EQ(button->frame(), c.frame) << "r " << c.r;
  }
  auto button = VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", 10, 10));
  EXPECT_TRUE(button->isKindOfClass("UIButton"));
  EXPECT_TRUE(button->isMemberOfClass("VMNDragButton"));
  EXPECT_TRUE(plat::Process::current().runtime().hasClass("VMNDragButton"));
}

TEST_F(VMNDragButtonTest, TheSecondPointAndEachDividedPointStandWhereTheItemKeepsThemWithTheirImages) {
  useNamedImages();
  auto twoPoint = dragTestItem<VMKeyTwoPointItem>("6", 100, 100);
  twoPoint->setUpX(300);
  twoPoint->setUpY(200);
  twoPoint->setUpPointImage("keytwopointup");
  auto divided = dragTestItem<VMKeyDivideClickItem>("7", 100, 80);
  divided->setAllPoints(plat::Json::array({{{"x", 100}, {"y", 80}}, {{"x", 140}, {"y", 80}}, {{"x", 180}, {"y", 90}}}));
  auto serial = dragTestItem<VMKeyDivideMultiClickItem>("8", 50, 60);
  serial->setAllPoints(plat::Json::array({{{"x", "50"}, {"y", "60"}}, {{"x", "250.5"}, {"y", "70"}}}));
  auto plain = dragTestItem<VMKeyNormalItem>("4", 400, 300);

  struct Case {
    const char* what;
    std::shared_ptr<VMNDragButton> button;
    Point center;
    std::string image;
    bool isSub;
    std::int64_t index;
  };
  const Case cases[] = {
      {"two-point press", VMNDragButton::initWithTouchItem(twoPoint), {100, 100}, "keytwopointpress", false, 0},
      {"two-point release", VMNDragButton::initWithSubTouchItem(twoPoint), {300, 200}, "keytwopointup", true, 0},
      {"divided point 0",
       VMNDragButton::initWithDivideTouchItem_index(divided, 0),
       {100, 80},
       "keydivideclick",
       false,
       0},
      {"divided point 2",
       VMNDragButton::initWithDivideTouchItem_index(divided, 2),
       {180, 90},
       "keydivideclick",
       false,
       2},
      {"serial divided point 1",
       VMNDragButton::initWithDivideTouchItem_index(serial, 1),
       {250.5, 70},
       "none",
       false,
       1},
      // A list shortened under the editor's feet: the item's own point, not a crash.
      {"divided point 5 of 3",
       VMNDragButton::initWithDivideTouchItem_index(divided, 5),
       {100, 80},
       "keydivideclick",
       false,
       5},
      // Only two-point items have a second point.
      {"plain key as second point", VMNDragButton::initWithSubTouchItem(plain), {400, 300}, "keynormal", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.button->center(), c.center);
    EXPECT_EQ(shownImage(*c.button), c.image);
    EXPECT_EQ(c.button->isSubButton(), c.isSub);
    EXPECT_EQ(c.button->divideIndex(), c.index);
  }
}

TEST_F(VMNDragButtonTest, TheButtonKeepsThePointGrippedUnderTheFingerAndRecordsWhereTheTouchBeganAndEnded) {
  auto item = dragTestItem<VMKeyNormalItem>("4", 200, 150);
  auto button = shown(VMNDragButton::initWithTouchItem(item));
  const int finger = fingers.down({210, 150});  // 10 points right of the centre
  fingers.move(finger, {200, 100});
  EXPECT_EQ(button->center(), (Point{190, 100}));
  fingers.move(finger, {100, 300});
  EXPECT_EQ(button->center(), (Point{90, 300}));
  fingers.up(finger);
  EXPECT_EQ(button->moveBeginPoint(), (Point{210, 150}));
  EXPECT_EQ(button->moveEndPoint(), (Point{100, 300}));
  EXPECT_EQ(button->frame().size, (plat::Size{40, 40}));
  EXPECT_EQ(item->x(), 200) << "the editor writes the item, not the button";
  EXPECT_EQ(item->y(), 150);
}

TEST_F(VMNDragButtonTest, TheDelegateHearsTheBeginEachMoveWithItsTouchesAndTheEndInOrder) {
  auto recorder = std::make_shared<DragCallsRecorder>();
  auto button = shown(VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", 200, 150)));
  button->setDelegate(recorder);
  const int finger = fingers.down({195, 145});
  world.advance(0.016);
  fingers.move(finger, {215, 145});
  world.advance(0.016);
  fingers.move(finger, {235, 165});
  fingers.up(finger);
  const std::vector<std::string> expected{
      "begin at (200, 150)", "move with 1 touch at (220, 150)",
      "move at (220, 150)",  "move with 1 touch at (240, 170)",
      "move at (240, 170)",  "end at (240, 170)",
  };
  EXPECT_EQ(recorder->calls, expected);
}

TEST_F(VMNDragButtonTest, ATouchTheSystemTakesAwayPutsTheButtonBackAndTellsTheDelegateSo) {
  auto recorder = std::make_shared<DragCallsRecorder>();
  auto button = shown(VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", 200, 150)));
  button->setDelegate(recorder);
  const int finger = fingers.down({195, 145});
  fingers.move(finger, {235, 165});
  fingers.cancel(finger);
  EXPECT_EQ(button->frame(), Rect::make(180, 130, 40, 40));
  EXPECT_FALSE(crossHairShown(*button));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"begin at (200, 150)", "move with 1 touch at (240, 170)",
                                                       "move at (240, 170)", "cancel at (200, 150)"}));
}

TEST_F(VMNDragButtonTest, AnItemThatMayNotMoveStaysButStillShowsTheCrossHairAndReportsBeginAndEnd) {
  auto recorder = std::make_shared<DragCallsRecorder>();
  auto item = dragTestItem<VMKeyNormalItem>("4", 200, 150);
  item->setMoveEable(false);
  auto button = shown(VMNDragButton::initWithTouchItem(item));
  button->setDelegate(recorder);
  const int finger = fingers.down({200, 150});
  fingers.move(finger, {300, 250});
  EXPECT_TRUE(crossHairShown(*button));
  fingers.up(finger);
  EXPECT_EQ(button->frame(), Rect::make(180, 130, 40, 40));
  EXPECT_EQ(button->moveEndPoint(), (Point{300, 250}));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"begin at (200, 150)", "end at (200, 150)"}));
}

TEST_F(VMNDragButtonTest, TheCrossHairRunsAcrossTheScreenThroughTheCentreOnlyWhileTheButtonIsTouched) {
  auto button = shown(VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", 200, 150)));
  const auto horizontal = button->crossH_View();
  const auto vertical = button->crossV_View();
  EXPECT_EQ(horizontal->superview(), nullptr);
  EXPECT_EQ(vertical->superview(), nullptr);
  EXPECT_FALSE(horizontal->isUserInteractionEnabled());
  EXPECT_EQ(horizontal->backgroundColor(), Color::whiteColor());

  const int finger = fingers.down({200, 150});
  EXPECT_TRUE(crossHairShown(*button));
  EXPECT_EQ(horizontal->frame(), Rect::make(0, 149.5, 812, 1));
  EXPECT_EQ(vertical->frame(), Rect::make(199.5, 0, 1, 375));
  fingers.move(finger, {500, 60});
  EXPECT_EQ(horizontal->frame(), Rect::make(0, 59.5, 812, 1)) << "the lines follow the button";
  EXPECT_EQ(vertical->frame(), Rect::make(499.5, 0, 1, 375));
  fingers.up(finger);
  EXPECT_EQ(horizontal->superview(), nullptr);
  EXPECT_EQ(vertical->superview(), nullptr);

  // The same lines the next time, and a touch taken away takes them too.
  const int again = fingers.down({500, 60});
  EXPECT_EQ(button->crossH_View(), horizontal);
  EXPECT_TRUE(crossHairShown(*button));
  fingers.cancel(again);
  EXPECT_EQ(horizontal->superview(), nullptr);
  EXPECT_EQ(vertical->superview(), nullptr);
  // A tap beside the button shows nothing.
  fingers.down({700, 300});
  EXPECT_EQ(horizontal->superview(), nullptr);
}

TEST_F(VMNDragButtonTest, FaceKeysTakeThePadsColoursForTheirTitlesAndOtherKeysStayWhite) {
  const Color green = Color::rgb(49, 254, 14), red = Color::redColor(), blue = Color::rgb(12, 150, 254),
              orange = Color::rgb(254, 154, 14), white = Color::whiteColor();
  struct Case {
    std::shared_ptr<VMDragItem> item;
    Color colour;
  };
  // A wheel notch on key 4 of the brand's mouse.
  auto wheel = dragTestItem<VMMouseScrollItem>("scrollUp", 100, 100);
  wheel->setTouchID("4");
  const Case cases[] = {
      {dragTestItem<VMKeyNormalItem>("4", 100, 100), green},
      {dragTestItem<VMKeyNormalItem>("5", 100, 100), red},
      {dragTestItem<VMKeyNormalItem>("6", 100, 100), blue},
      {dragTestItem<VMKeyNormalItem>("7", 100, 100), orange},
      {dragTestItem<VMKeyNormalItem>("30", 100, 100), green},
      {dragTestItem<VMKeyNormalItem>("31", 100, 100), red},
      {dragTestItem<VMKeyNormalItem>("32", 100, 100), blue},
      {dragTestItem<VMKeyNormalItem>("33", 100, 100), orange},
      {dragTestItem<VMKeyNormalItem>("8", 100, 100), white},
      {dragTestItem<VMKeySwipeItem>("7", 100, 100), orange},
      {dragTestItem<VMCombineKeyNormalItem>("5", 100, 100), red},
      {wheel, white},  // not a key section
  };
  for (const auto& c : cases) {
    auto button = VMNDragButton::initWithTouchItem(c.item);
    EXPECT_EQ(button->titleColorForState(plat::ControlStateNormal), c.colour)
        << c.item->className() << " key " << c.item->touchIDText();
  }
}

TEST_F(VMNDragButtonTest, DPadsJoysticksAndTheMouseViewControlShowNoTitleAndKeysShowTheirNameInSmallType) {
  struct Case {
    std::shared_ptr<VMDragItem> item;
    std::string title;
  };
  auto mouse = newItem<VMMouseFPSItem>();
  mouse->setName("鼠标");
  const Case cases[] = {
      {dragTestItem<VMDpadNormalItem>("0", 100, 100), ""},  {dragTestItem<VMJoyStickNormalItem>("0", 100, 100), ""},
      {dragTestItem<VMJoyStickFpsItem>("1", 100, 100), ""}, {mouse, ""},
      {dragTestItem<VMKeyNormalItem>("4", 100, 100), "A"},  {dragTestItem<VMKeyNormalItem>("8", 100, 100), "L1"},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.item->name().empty());
    auto button = VMNDragButton::initWithTouchItem(c.item);
    EXPECT_EQ(button->titleForState(plat::ControlStateNormal), c.title) << c.item->className();
    EXPECT_EQ(button->titleFont(), plat::Font::systemFontOfSize(11));
    EXPECT_EQ(button->titleNumberOfLines(), 0);
    EXPECT_EQ(button->imageContentMode(), plat::ContentMode::ScaleAspectFit);
  }
}

TEST_F(VMNDragButtonTest, ACombinationKeyShowsTheFunctionKeyInCapitalsBelowItsName) {
  VMTouchManager::sharedManager()->setCombKey(15);  // "select"
  auto button = VMNDragButton::initWithTouchItem(dragTestItem<VMCombineKeyNormalItem>("4", 200, 150, 30));
  std::vector<std::shared_ptr<plat::Label>> labels;
  for (const auto& view : button->subviews())
    if (auto label = std::dynamic_pointer_cast<plat::Label>(view)) labels.push_back(label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->text(), "SELECT");
  EXPECT_EQ(labels[0]->frame(), Rect::make(0, 20, 40, 20));
  EXPECT_EQ(labels[0]->font(), plat::Font::systemFontOfSize(7));
  EXPECT_EQ(labels[0]->textColor(), Color::whiteColor());
  EXPECT_EQ(labels[0]->textAlignment(), plat::TextAlignment::Center);
  EXPECT_EQ(button->titleForState(plat::ControlStateNormal), "A");
  EXPECT_TRUE(VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", 200, 150))->subviews().empty())
      << "a plain key has no such label";
}

TEST_F(VMNDragButtonTest, ADashedCircleMarksTheItemsRadiusUnlessTheItemIsAWheelSwipe) {
  struct Case {
    std::shared_ptr<VMDragItem> item;
    std::int32_t show;
    bool circle;
  };
  const Case cases[] = {
      {dragTestItem<VMKeyNormalItem>("4", 300, 200), 1, true},
      {dragTestItem<VMKeySwipeItem>("5", 300, 200), 1, true},
      {dragTestItem<VMKeyNormalItem>("4", 300, 200), 0, false},
      {dragTestItem<VMKeyNormalItem>("4", 300, 200), 2, false},
      {dragTestItem<VMMouseScrollModeItem>("scrollUp", 300, 200), 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item->className() + " show " + std::to_string(c.show));
    c.item->setShowDottedCircle(c.show);
    c.item->setDottedCircleR(60);
    auto button = VMNDragButton::initWithTouchItem(c.item);
    std::vector<std::shared_ptr<plat::View>> circles;
    for (const auto& view : button->subviews())
      if (!view->layer().sublayers().empty()) circles.push_back(view);
    ASSERT_EQ(circles.size(), c.circle ? 1u : 0u);
    if (!c.circle) continue;
    const auto& view = circles[0];
    EXPECT_EQ(view->frame(), Rect::make(-40, -40, 120, 120)) << "centred on the 40-point button";
    EXPECT_EQ(view->layer().cornerRadius(), 60);
    EXPECT_FALSE(view->isUserInteractionEnabled());
    ASSERT_EQ(view->layer().sublayers().size(), 1u);
    const auto& dashes = dynamic_cast<const plat::ShapeLayer&>(*view->layer().sublayers()[0]);
    EXPECT_EQ(dashes.frame(), Rect::make(0, 0, 120, 120));
    EXPECT_EQ(dashes.lineDashPattern(), (std::vector<double>{8, 8}));
    EXPECT_DOUBLE_EQ(dashes.lineWidth(), 1.0 / plat::Screen::mainScreen()->scale()) << "one pixel";
    EXPECT_EQ(dashes.strokeColor(), Color::whiteColor());
    EXPECT_EQ(dashes.fillColor(), Color::clear());
  }
}

TEST_F(VMNDragButtonTest, AFlashBlinksFromNearlyInvisibleToFullThreeTimesOnTheClock) {
  auto button = shown(VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", 200, 150)));
  button->startFlash();
  EXPECT_EQ(button->alpha(), 1.0) << "the end value at once";
  // Ease in and out: half way through a blink is half way up.
  struct Sample {
    double at;
    double alpha;
  };
  const Sample samples[] = {{0.0, 0.1},    {0.125, 0.55}, {0.2501, 0.1}, {0.375, 0.55},
                            {0.5001, 0.1}, {0.625, 0.55}, {0.76, 1.0},   {2.0, 1.0}};
  double now = 0;
  for (const auto& s : samples) {
    world.advance(s.at - now);
    now = s.at;
    EXPECT_NEAR(button->presentationAlpha(), s.alpha, 0.01) << "at " << s.at << " s";
  }
}

TEST_F(VMNDragButtonTest, PendingButtonsShowTheImageOfTheirItemsKind) {
  useNamedImages();
  struct Case {
    std::shared_ptr<VMDragItem> item;
    std::string image;
  };
  const Case cases[] = {
      {dragTestItem<VMKeyNormalItem>("4", 100, 100), "keypending"},
      {newItem<VMMouseFPSItem>(), "btnmouse_p"},
      {dragTestItem<VMJoyStickNormalItem>("0", 100, 100), "joystickleft_p"},
      {dragTestItem<VMJoyStickFpsItem>("1", 100, 100), "joystickfpsright_p"},
      {dragTestItem<VMDpadNormalItem>("0", 100, 100), "btndpad_p1"},
      {dragTestItem<VMCombineKeyNormalItem>("4", 100, 100), "keycom_p"},
      {dragTestItem<VMTPadStickItem>("0", 100, 100), "btntpadstick_p"},
      {dragTestItem<VMKeySwipeItem>("4", 100, 100), "keypending"},
  };
  for (const auto& c : cases) {
    auto button = VMNDragButton::initWithTouchItem(c.item);
    button->setPendingImage();
    EXPECT_EQ(shownImage(*button), c.image) << c.item->className();
  }
  auto swipe = VMNDragButton::initWithTouchItem(dragTestItem<VMKeySwipeItem>("4", 100, 100));
  EXPECT_EQ(shownImage(*swipe), "keyswipe") << "its own image until asked";
}

TEST_F(VMNDragButtonTest, TheHandleIsADarkRoundButtonWithARedTitleLaidOutAsAPlainButton) {
  auto handleItem = newItem<VMToolBarItem>();
  handleItem->initToolBarItem();
  handleItem->setName("H");
  auto handle = VMNDragButton::initToolBarButton(handleItem);
  EXPECT_EQ(handle->titleColorForState(plat::ControlStateNormal), Color::redColor());
  EXPECT_EQ(handle->backgroundColor(), Color::rgb(37, 37, 37));
  EXPECT_TRUE(handle->clipsToBounds());
  EXPECT_EQ(handle->layer().cornerRadius(), handleItem->r());
  EXPECT_EQ(handle->frame().size, (plat::Size{60, 60}));

  // The platform's own placement of the same title and image.
  plat::Button plain(handle->frame());
  plain.setTitle("H", plat::ControlStateNormal);
  plain.setImage(handle->currentImage(), plat::ControlStateNormal);
  const Rect content = handle->contentRectForBounds(handle->bounds());
  EXPECT_EQ(handle->titleRectForContentRect(content), plain.titleRectForContentRect(content));
  EXPECT_EQ(handle->imageRectForContentRect(content), plain.imageRectForContentRect(content));

  auto key = VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>("4", 200, 150, 35));
  EXPECT_EQ(key->titleRectForContentRect(Rect::make(3, 4, 70, 70)), Rect::make(0, 0, 70, 70))
      << "an item's title and image take the whole button";
  EXPECT_EQ(key->imageRectForContentRect(Rect::make(3, 4, 70, 70)), Rect::make(0, 0, 70, 70));
}

TEST_F(VMNDragButtonTest, ThePictureShowsButtonsOfSeveralKindsOverTheCoverWithOneTouchedAndItsCrossHair) {
  auto key = dragTestItem<VMKeyNormalItem>("4", 140, 110);
  key->setShowDottedCircle(1);
  key->setDottedCircleR(45);
  auto twoPoint = dragTestItem<VMKeyTwoPointItem>("5", 300, 110, 25);
  twoPoint->setUpX(420);
  twoPoint->setUpY(110);
  VMTouchManager::sharedManager()->setCombKey(8);
  auto chord = dragTestItem<VMCombineKeyNormalItem>("6", 560, 110);
  auto stick = dragTestItem<VMJoyStickNormalItem>("0", 140, 270, 60);
  auto dpad = dragTestItem<VMDpadNormalItem>("0", 330, 270, 50);
  auto pending = dragTestItem<VMKeyNormalItem>("7", 480, 270);
  auto handleItem = newItem<VMToolBarItem>();
  handleItem->initToolBarItem();

  shown(VMNDragButton::initWithTouchItem(key));
  shown(VMNDragButton::initWithTouchItem(twoPoint));
  shown(VMNDragButton::initWithSubTouchItem(twoPoint));
  shown(VMNDragButton::initWithTouchItem(chord));
  shown(VMNDragButton::initWithTouchItem(stick));
  auto touched = shown(VMNDragButton::initWithTouchItem(dpad));
  shown(VMNDragButton::initWithTouchItem(pending))->setPendingImage();
  shown(VMNDragButton::initToolBarButton(handleItem));
  const int finger = fingers.down({330, 270});
  fingers.move(finger, {620, 270});
  ASSERT_TRUE(crossHairShown(*touched));

  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderView(*window, 1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/drag-buttons.png");
  fingers.up(finger);
}

// Long names on the least button and on one of radius 35, each over the
// whole button on the lines it holds.
TEST_F(VMNDragButtonTest, ThePictureShowsLongNamesOnTheLeastButtonAndALargerOne) {
  // C_RB_NUMLOCK, LENOVOGW8_FUN, rightJoy_right, 左Ctrl(Q1), PauseBreak, PrintScreen, T_BACK, 鼠标中键, M_joy_right
  const char* keys[] = {"152", "169", "23", "62", "145", "143", "171", "27", "44"};
  double x = 50;
  for (const char* key : keys) {
    shown(VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>(key, x, 90)));
    shown(VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>(key, x, 220, 35)));
    x += 85;
  }
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderView(*window, 1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/drag-button-names.png");
}

// A key's name lies over the whole button, centred, on as many lines as the
// button holds: no line reaches past the button on either side, on the
// least button and a larger one, on the largest and the smallest phone. A
// word too long for a line is broken between two of its characters with
// nothing added, and a name too long for every line the button holds loses
// its end, as the platform cuts a title.
TEST_F(VMNDragButtonTest, EveryKeyNameStaysWithinItsButtonOnEveryLineAndReadsAsItIsWritten) {
  for (const plat::Size phone : {plat::Size{812, 375}, plat::Size{568, 320}}) {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(phone));
    for (const double r : {20.0, 35.0})
      for (std::int64_t key = 0; key < kVMKeyIdCount; ++key) {
        auto button = VMNDragButton::initWithTouchItem(dragTestItem<VMKeyNormalItem>(std::to_string(key), 100, 100, r));
        const std::string name = VMDragItem::titleAtIndex(key);
        SCOPED_TRACE(name + " on a button of radius " + std::to_string(static_cast<int>(r)) + " on " +
                     std::to_string(static_cast<int>(phone.width)));
        const Rect content = button->contentRectForBounds(button->bounds());
        const std::vector<plat::DrawnLine> lines = button->drawnTitleLines();
        ASSERT_FALSE(lines.empty());
        std::string read;
        for (const auto& line : lines) {
          EXPECT_GE(line.ink.minX(), content.minX()) << line.text;
          EXPECT_LE(line.ink.maxX(), content.maxX()) << line.text;
          read += line.text;
        }
        const std::string ellipsis = "\u2026";
        if (read == name) continue;
        ASSERT_TRUE(read.ends_with(ellipsis)) << read;
        const std::string kept = read.substr(0, read.size() - ellipsis.size());
        EXPECT_FALSE(kept.empty()) << read;
        EXPECT_TRUE(name.starts_with(kept)) << read;
      }
  }
}
