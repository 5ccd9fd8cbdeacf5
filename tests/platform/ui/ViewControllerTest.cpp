#include "platform/ui/ViewController.h"

#include <memory>

#include "Appearances.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;
using testing_ui::Appearances;
using testing_ui::RecordingController;

class ViewControllerTest : public WorldTest {
 protected:
  Appearances log;
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<RecordingController> root = std::make_shared<RecordingController>("root", log);
};

TEST_F(ViewControllerTest, ARootControllerAppearsWithItsWindowAndLeavesWhenReplaced) {
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  window->makeKeyAndVisible();  // shown already: nothing twice
  auto next = std::make_shared<RecordingController>("next", log);
  window->setRootViewController(next);
  EXPECT_EQ(log, (Appearances{"root load", "root will appear", "root did appear", "next load", "root will disappear",
                              "root did disappear", "next will appear", "next did appear"}));
}

TEST_F(ViewControllerTest, ADismissDuringThePresentingTransitionEndsEachScreenOnce) {
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  log.clear();
  auto modal = std::make_shared<RecordingController>("modal", log);
  root->presentViewController(modal, true);
  world.advance(0.1);
  root->dismissViewControllerAnimated(true);
  // The present's ends fall due at 0.3 s, after the dismiss began: they must not
  // report a screen appeared that is leaving.
  world.advance(1.0);
  EXPECT_EQ(log, (Appearances{"modal load", "root will disappear animated", "modal will appear animated",
                              "modal will disappear animated", "root will appear animated",
                              "modal did disappear animated", "root did appear animated"}));
}

TEST_F(ViewControllerTest, AControllerIsTheChildOfOneParentAndNeverOfItsOwnChild) {
  auto parent = std::make_shared<ViewController>();
  auto other = std::make_shared<ViewController>();
  auto child = std::make_shared<ViewController>();
  parent->addChildViewController(child);
  other->addChildViewController(child);
  EXPECT_TRUE(parent->childViewControllers().empty());
  EXPECT_EQ(child->parentViewController(), other.get());
  child->addChildViewController(other);  // a ring
  EXPECT_TRUE(child->childViewControllers().empty());
  child->removeFromParentViewController();
  EXPECT_TRUE(other->childViewControllers().empty());
  EXPECT_FALSE(child->parentViewController());
}
