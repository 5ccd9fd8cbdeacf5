#include "platform/ui/TabBarController.h"

#include <memory>

#include "Appearances.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;
using testing_ui::Appearances;
using testing_ui::RecordingController;

class TabBarControllerTest : public WorldTest {
 protected:
  Appearances log;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<TabBarController> tabs = std::make_shared<TabBarController>();
  std::shared_ptr<RecordingController> a = std::make_shared<RecordingController>("a", log);
  std::shared_ptr<RecordingController> b = std::make_shared<RecordingController>("b", log);
  std::shared_ptr<RecordingController> c = std::make_shared<RecordingController>("c", log);
};

TEST_F(TabBarControllerTest, AHiddenBarControllerLoadsOnlyTheScreensItShowsAndTellsEachItsAppearanceInOrder) {
  // As the editor shell builds its window: root first, tabs added, one selected, then shown.
  window->setRootViewController(tabs);
  tabs->tabBar()->setHidden(true);
  tabs->setViewControllers({a, b, c});
  tabs->setSelectedIndex(1);
  EXPECT_TRUE(log.empty()) << "nothing loads before the window shows";
  window->makeKeyAndVisible();
  tabs->setSelectedIndex(2);
  tabs->setSelectedIndex(2);  // already shown
  tabs->setSelectedIndex(3);  // no such tab
  auto modal = std::make_shared<RecordingController>("modal", log);
  c->presentViewController(modal, true);
  world.advance(ViewController::kTransitionDuration);
  modal->dismissViewControllerAnimated(true);
  world.advance(ViewController::kTransitionDuration);
  window->setHidden(true);

  EXPECT_EQ(log, (Appearances{
                     "b load",
                     "b will appear",
                     "b did appear",  // the window shows
                     "c load",
                     "b will disappear",
                     "c will appear",
                     "b did disappear",
                     "c did appear",  // tab 2
                     "modal load",
                     "c will disappear animated",
                     "modal will appear animated",  // presented
                     "c did disappear animated",
                     "modal did appear animated",  // 0.3 s later
                     "modal will disappear animated",
                     "c will appear animated",  // dismissed
                     "modal did disappear animated",
                     "c did appear animated",  // 0.3 s later
                     "c will disappear",
                     "c did disappear",  // the window hides
                 }));
  EXPECT_FALSE(a->isViewLoaded());
  EXPECT_EQ(tabs->selectedIndex(), 2u);
  EXPECT_EQ(c->tabBarController(), tabs.get());
  EXPECT_EQ(c->view()->frame(), window->bounds()) << "without the bar a screen takes the whole view";
  EXPECT_FALSE(b->view()->superview()) << "the screen left is out of the tree";
}

TEST_F(TabBarControllerTest, AVisibleBarKeepsTheScreenAboveItAndInFront) {
  window->setRootViewController(tabs);
  tabs->setViewControllers({a, b});
  window->makeKeyAndVisible();
  EXPECT_EQ(a->view()->frame(), Rect::make(0, 0, 812, 375 - TabBarController::kTabBarHeight));
  EXPECT_EQ(tabs->view()->subviews().back(), tabs->tabBar());
  // Replacing the tabs keeps the selection where that tab still is.
  tabs->setSelectedIndex(1);
  tabs->setViewControllers({c, a});
  EXPECT_EQ(tabs->selectedIndex(), 1u);
  EXPECT_EQ(tabs->selectedViewController(), a);
  EXPECT_FALSE(b->parentViewController());
  EXPECT_EQ(log, (Appearances{"a load", "a will appear", "a did appear", "b load", "a will disappear", "b will appear",
                              "a did disappear", "b did appear", "b will disappear", "a will appear", "b did disappear",
                              "a did appear"}));
}
