#include "platform/ui/NavigationController.h"

#include <memory>
#include <string>
#include <vector>

#include "Appearances.h"
#include "Fingers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;
using testing_ui::Appearances;
using testing_ui::RecordingController;

namespace {

// A page as the settings screen builds itself: a title and a 30-point back
// button as the bar's left item; the button closes the page.
class BackButtonPage : public RecordingController {
 public:
  explicit BackButtonPage(Appearances& log) : RecordingController("page", log) {}
  std::shared_ptr<Button> back;

 protected:
  void viewDidLoad() override {
    RecordingController::viewDidLoad();
    navigationItem()->setTitle("设置");
    back = std::make_shared<Button>(Rect::make(0, 0, 30, 30));
    back->addTarget(
        this, [this](Control&) { dismissViewControllerAnimated(true); }, ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(BarButtonItem::itemWithButton(back));
  }
};

}  // namespace

class NavigationControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    window->setRootViewController(host);
    window->makeKeyAndVisible();
  }
  Appearances log;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<ViewController> host = std::make_shared<ViewController>();
  std::shared_ptr<BackButtonPage> page = std::make_shared<BackButtonPage>(log);
  std::shared_ptr<NavigationController> navigation = std::make_shared<NavigationController>(page);
  testing_ui::Fingers fingers{world};
};

TEST_F(NavigationControllerTest, ATapOnTheBarsLeftItemReachesThePagesButton) {
  host->presentViewController(navigation, true);
  world.advance(ViewController::kTransitionDuration);
  ASSERT_EQ(page->navigationController(), navigation.get());
  EXPECT_EQ(navigation->navigationBar()->frame(), Rect::make(0, 0, 812, NavigationBar::kCompactHeight));
  EXPECT_EQ(navigation->navigationBar()->titleLabel()->text(), "设置");
  EXPECT_EQ(page->view()->frame(), window->bounds()) << "the page lies under the bar";

  // The 30-point button sits 8 points in, centred in the 32-point bar, at its own size.
  const auto holder = page->navigationItem()->leftBarButtonItem()->customView();
  EXPECT_EQ(holder->subviews(), (std::vector<std::shared_ptr<View>>{page->back}));
  EXPECT_EQ(holder->className(), "UIView");
  EXPECT_EQ(page->back->convertRectToView(page->back->bounds(), nullptr), Rect::make(8, 1, 30, 30));
  fingers.tap({8 + 15, 16});
  world.advance(ViewController::kTransitionDuration);
  EXPECT_FALSE(host->presentedViewController());
  EXPECT_FALSE(navigation->view()->superview());
  EXPECT_EQ(log, (Appearances{"page load", "page will appear animated", "page did appear animated",
                              "page will disappear animated", "page did disappear animated"}));
}

TEST_F(NavigationControllerTest, TheBarFollowsItsItemAfterThePageHasLoaded) {
  host->presentViewController(navigation, false);
  auto bar = navigation->navigationBar();
  page->navigationItem()->setTitle("测试");
  auto other = std::make_shared<View>(Rect::make(0, 0, 44, 20));
  auto oldLeft = page->navigationItem()->leftBarButtonItem()->customView();
  page->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(other));
  EXPECT_EQ(bar->titleLabel()->text(), "测试");
  EXPECT_FALSE(oldLeft->superview());
  EXPECT_EQ(other->superview(), bar);
  EXPECT_EQ(other->frame(), Rect::make(NavigationBar::kItemMargin, 6, 44, 20));
}

TEST_F(NavigationControllerTest, TheBarIsCompactOnlyOnAPhoneHeldLandscape) {
  struct Case {
    bool landscape;
    UserInterfaceIdiom idiom;
    double height;
  };
  const Case cases[] = {{true, UserInterfaceIdiom::Phone, NavigationBar::kCompactHeight},
                        {false, UserInterfaceIdiom::Phone, NavigationBar::kHeight},
                        {true, UserInterfaceIdiom::Pad, NavigationBar::kHeight}};
  for (const auto& c : cases) {
    Screen::mainScreen()->setLandscape(c.landscape);
    Device::currentDevice()->setUserInterfaceIdiom(c.idiom);
    auto fresh = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    EXPECT_EQ(fresh->navigationBar()->frame().size.height, c.height) << c.landscape;
  }
}
