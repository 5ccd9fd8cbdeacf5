#include "VMHelper/editor/VMThroughView.h"

#include <memory>
#include <string>
#include <vector>

#include "VMHelper/editor/VMFloatingBallController.h"
#include "VMHelper/editor/VMMouseIconViewController.h"
#include "VMHelper/editor/VMWindow.h"
#include "VMHelper/editor/screens/VMMFIViewController.h"
#include "VMHelper/editor/screens/VMNoDeviceViewController.h"
#include "VMHelper/editor/screens/VMTabBarViewController.h"
#include "VMHelper/editor/screens/VMTouchViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using VMThroughViewTest = WorldTest;

TEST_F(VMThroughViewTest, ATapOnItsButtonReachesTheButtonAndATapBesideItReachesTheViewBelow) {
  auto window = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
  int below = 0;
  window->setEventHandler([&](const std::shared_ptr<plat::Event>&) { ++below; });
  window->makeKeyAndVisible();
  // A window above that lets touches through where it has no view of its own.
  auto overlayWindow = std::make_shared<VMWindow>(plat::Screen::mainScreen()->bounds());
  overlayWindow->setWindowLevel(plat::kWindowLevelStatusBar);
  overlayWindow->makeVisibleWindow();
  auto through = std::make_shared<VMThroughView>(plat::Rect::make(0, 0, 400, 300));
  auto button = std::make_shared<plat::Button>(plat::Rect::make(100, 100, 60, 40));
  int pressed = 0;
  button->addTarget(
      &pressed, [&](plat::Control&) { ++pressed; }, plat::ControlEventTouchUpInside);
  through->addSubview(button);
  overlayWindow->addSubview(through);

  testing_ui::Fingers fingers(world);
  fingers.tap({130, 120});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(below, 0) << "the button kept its tap";
  fingers.tap({300, 250});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(below, 2) << "beside the button the window below hears the finger";
}

TEST_F(VMThroughViewTest, EveryControllerOfTheLibraryTurnsWithTheDeviceInLandscapeOnlyAndHidesTheStatusBar) {
  std::vector<std::pair<std::string, std::shared_ptr<plat::ViewController>>> controllers{
      {"tabs", std::make_shared<VMTabBarViewController>()},
      {"no device", std::make_shared<VMNoDeviceViewController>()},
      {"touch editor", std::make_shared<VMTouchViewController>()},
      {"native mode", std::make_shared<VMMFIViewController>()},
      {"ball", std::make_shared<VMFloatingBallController>()},
      {"cursor", std::make_shared<VMMouseIconViewController>()},
  };
  for (const auto& [name, controller] : controllers) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(controller->shouldAutorotate());
    EXPECT_EQ(controller->supportedInterfaceOrientations(),
              plat::InterfaceOrientationMaskLandscapeLeft | plat::InterfaceOrientationMaskLandscapeRight);
    EXPECT_TRUE(controller->prefersStatusBarHidden());
  }
}
