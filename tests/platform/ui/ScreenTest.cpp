#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "support/WorldTest.h"

using namespace plat;

class ScreenTest : public WorldTest {};

TEST_F(ScreenTest, BoundsFollowTheOrientationWithTheLongerSideAsWidthInLandscape) {
  Screen::setMainScreen(world, std::make_shared<Screen>(Size{375, 812}));
  auto screen = Screen::mainScreen();
  EXPECT_FALSE(screen->isLandscape());
  EXPECT_EQ(screen->bounds(), Rect::make(0, 0, 375, 812));
  screen->setLandscape(true);
  EXPECT_EQ(screen->bounds(), Rect::make(0, 0, 812, 375));
  screen->setLandscape(true);
  EXPECT_EQ(screen->bounds(), Rect::make(0, 0, 812, 375)) << "already landscape";
  screen->setLandscape(false);
  EXPECT_EQ(screen->bounds(), Rect::make(0, 0, 375, 812));
}

TEST_F(ScreenTest, ScreenAndDeviceBelongToTheWorldAndOutliveARestart) {
  auto screen = Screen::mainScreen();
  EXPECT_EQ(screen->bounds(), Rect::make(0, 0, 812, 375)) << "default: a phone in landscape";
  auto device = Device::currentDevice();
  device->setSystemVersion("13.1");
  device->setMachine("iPad8,1");
  device->setUserInterfaceIdiom(UserInterfaceIdiom::Pad);

  world.restartProcess();

  EXPECT_EQ(Screen::mainScreen(), screen);
  auto same = Device::currentDevice();
  EXPECT_EQ(same->systemVersion(), "13.1");
  EXPECT_EQ(same->machine(), "iPad8,1");
  EXPECT_EQ(same->userInterfaceIdiom(), UserInterfaceIdiom::Pad);
}
