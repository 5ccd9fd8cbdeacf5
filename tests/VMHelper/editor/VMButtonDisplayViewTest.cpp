#include "VMHelper/editor/VMButtonDisplayView.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/Renderer.h"
#include "sim/HostGame.h"
#include "support/ControllersInRange.h"
#include "support/LoopbackServer.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"
#include "support/WorldTest.h"

using plat::Rect;

namespace {

// A kind-"0" user layout: key 4 (A) taps (300, 200), key 6 (X) is a
// two-point key from (600, 300) to (700, 320), key 7 (Y) a divided click on
// three points.
const plat::Json kHintsLayout = {
    {"info", {{"name", "我的"}, {"type", "1"}, {"kind", "0"}}},
    {"data",
     {{"keysConfig",
       {{"4", {{"keyType", "normal"}, {"normal", {{"down", {{{"x", "300"}, {"y", "200"}}}}, {"backpackMode", "0"}}}}},
        {"6",
         {{"keyType", "twoPoint"},
          {"twoPoint", {{"down_x", "600"}, {"down_y", "300"}, {"up_x", "700"}, {"up_y", "320"}}}}},
        {"7",
         {{"keyType", "divideClick"},
          {"divideClick",
           {{"points", {{{"x", "100"}, {"y", "80"}}, {{"x", "140"}, {"y", "80"}}, {{"x", "180"}, {"y", "80"}}}},
            {"backpackMode", "0"}}}}}}}}}};

// The launch's load looks for a controller once a second: the layout goes
// over within that after the pad connects.
constexpr double VMHandOverPoll = 1.0;

struct Hint {
  Rect frame;
  std::string text;
  bool operator==(const Hint&) const = default;
};
void PrintTo(const Hint& h, std::ostream* os) {
  *os << h.text << " at (" << h.frame.origin.x << ", " << h.frame.origin.y << ", " << h.frame.size.width << ", "
      << h.frame.size.height << ")";
}

}  // namespace

class VMButtonDisplayViewTest : public ServedGameTest {
 protected:
  void SetUp() override {
    ServedGameTest::SetUp();
    VMTouchUserDataManager::sharedManager()->addUserData(kHintsLayout);
  }
  // The layout goes over once the pad is there.
  void connectPad() { ASSERT_NE(pads.connect("Velmora VexLE"), ""); }
  static std::shared_ptr<VMButtonDisplayView> overlay() {
    return VMTouchViewManager::sharedManager()->keyDisplayView();
  }
  static std::vector<Hint> hints() {
    std::vector<Hint> seen;
    for (const auto& label : overlay()->allTouchButton()) seen.push_back({label->frame(), label->text()});
    return seen;
  }
  static double sinceStart() { return plat::wallClockNow() - VMTouchManager::sharedManager()->startTime(); }

  ControllersInRange pads{world};
};

TEST_F(VMButtonDisplayViewTest, WithTheHintsSwitchedOffNoLabelIsEverShown) {
  start();
  connectPad();
  world.advance(60.0);
  EXPECT_TRUE(hints().empty());
  EXPECT_EQ(overlay()->superview(), nullptr) << "the overlay is not even attached";
}

TEST_F(VMButtonDisplayViewTest, AfterAHandOverEachBoundKeyShowsItsNameAtItsPointOnceThirtySecondsHavePassed) {
  VMTouchManager::sharedManager()->setKeyViewVisible(true);
  start();
  world.advance(5.0 - sinceStart());
  connectPad();  // the layout goes over now, about 5 s after the start
  world.advance(29.9 - sinceStart());
  EXPECT_TRUE(hints().empty()) << "still within the first 30 s";
  world.advance(1.1);  // the wait looks once a second
  const std::vector<Hint> expected{{Rect::make(290, 190, 20, 20), "A"}, {Rect::make(590, 290, 20, 20), "X"},
                                   {Rect::make(690, 310, 20, 20), "X"}, {Rect::make(100, 80, 20, 20), "Y"},
                                   {Rect::make(140, 80, 20, 20), "Y"},  {Rect::make(180, 80, 20, 20), "Y"}};
  auto sorted = [](std::vector<Hint> v) {
    std::sort(v.begin(), v.end(), [](const Hint& a, const Hint& b) {
      return std::tie(a.frame.origin.x, a.frame.origin.y) < std::tie(b.frame.origin.x, b.frame.origin.y);
    });
    return v;
  };
  EXPECT_EQ(sorted(hints()), sorted(expected));
  EXPECT_EQ(overlay()->superview(), game.mainWindow()) << "on the game's full-screen window";
  EXPECT_TRUE(VMTouchItemManager::sharedManager()->allTouchItem().size() > 0);

  game.mainWindow()->setBackgroundColor(plat::Color::rgb(90, 120, 90));
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderView(*game.mainWindow(), 1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/key-hints.png");
}

TEST_F(VMButtonDisplayViewTest, AHandOverAfterTheFirstThirtySecondsShowsTheHintsAtOnceAndANativeOneClearsThem) {
  VMTouchManager::sharedManager()->setKeyViewVisible(true);
  start();
  world.advance(31.0);
  connectPad();
  world.advance(VMHandOverPoll);
  ASSERT_EQ(hints().size(), 6u);

  // The player switches to native mode: the assignment goes over instead.
  VMTouchManager::sharedManager()->setGameKind(VMGameKind::MFI);
  VMDataManager::sharedManager()->sendData();
  world.advance(2.0);
  EXPECT_TRUE(hints().empty());
  EXPECT_TRUE(overlay()->subviews().empty());
  EXPECT_TRUE(VMTouchItemManager::sharedManager()->allTouchItem().empty()) << "the item registry is emptied too";
}

TEST_F(VMButtonDisplayViewTest, OpeningTheEditorRemovesEveryHintAndAHintWaitingThenIsSkipped) {
  VMTouchManager::sharedManager()->setKeyViewVisible(true);
  start();
  connectPad();  // within the first 30 s: the hints wait
  world.advance(VMTouchViewManager::kShowTouchDelay);
  plat::NotificationCenter::defaultCenter()->post(VMTouchBluetoothManager::kRequestOpenSettingView);
  world.advance(40.0);
  EXPECT_TRUE(hints().empty()) << "the editor was open when the wait ended";
}

TEST_F(VMButtonDisplayViewTest, AnOpenDialogStaysInFrontOfNewHints) {
  VMTouchManager::sharedManager()->setKeyViewVisible(true);
  start();
  auto dialog = std::make_shared<plat::ModalContainer>();
  dialog->setContainerView(std::make_shared<plat::View>(Rect::make(0, 0, 200, 100)));
  dialog->show(game.mainWindow());
  world.advance(31.0);
  connectPad();
  world.advance(VMHandOverPoll);
  ASSERT_FALSE(hints().empty());
  EXPECT_EQ(game.mainWindow()->subviews().back(), dialog);
}

TEST_F(VMButtonDisplayViewTest, WithTwoFullScreenGameWindowsTheOverlayGoesToTheLaterOne) {
  start();
  auto later = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
  auto small = std::make_shared<plat::Window>(Rect::make(0, 0, 100, 100));
  overlay()->setupWindow();
  EXPECT_EQ(overlay()->keyWindow(), later);
  EXPECT_EQ(overlay()->superview(), later);
}

TEST_F(VMButtonDisplayViewTest, TheOverlayLetsEveryFingerThroughToTheGame) {
  VMTouchManager::sharedManager()->setKeyViewVisible(true);
  start();
  world.advance(31.0);
  connectPad();
  world.advance(VMHandOverPoll);
  ASSERT_FALSE(hints().empty());
  const int finger = game.fingerDown({300, 200});  // on the hint of key A
  game.fingerUp(finger);
  EXPECT_EQ(game.events().size(), 2u);
}

// A pad that goes clears the hints; when a pad connects with the editor
// closed, the layout goes over again and the hints show again.
TEST_F(VMButtonDisplayViewTest, APadConnectingWithTheEditorClosedHasTheLayoutHandedOverAndItsHintsShownAgain) {
  VMTouchManager::sharedManager()->setKeyViewVisible(true);
  start();
  world.advance(31.0);
  const std::string pad = pads.connect("Velmora VexLE");
  world.advance(VMHandOverPoll);
  ASSERT_EQ(hints().size(), 6u);

  pads.switchOff(pad);
  world.advance(2.0);
  ASSERT_TRUE(hints().empty()) << "a controller that goes clears the hints";

  ASSERT_NE(pads.connect("Velmora VexLE"), "");
  world.advance(2.0);
  EXPECT_EQ(hints().size(), 6u) << "the connection handed the layout over again";
}
