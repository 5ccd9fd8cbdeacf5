#include <memory>

#include "VMHelper/editor/VMWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "support/WorldTest.h"

using plat::Rect;

class VMWindowTest : public WorldTest {};

TEST_F(VMWindowTest, APassThroughWindowShowsWithoutKeyAndLetsTouchesOnItsEmptyPartsThrough) {
  auto game = std::make_shared<plat::Window>(Rect::make(0, 0, 667, 375));
  int gameEvents = 0;
  game->setEventHandler([&](const std::shared_ptr<plat::Event>&) { ++gameEvents; });
  game->makeKeyAndVisible();
  auto overlay = std::make_shared<VMWindow>(Rect::make(0, 0, 667, 375));
  overlay->setWindowLevel(plat::kWindowLevelStatusBar);
  auto button = std::make_shared<plat::Button>(Rect::make(10, 10, 50, 50));
  int presses = 0;
  button->addTarget(
      nullptr, [&](plat::Control&) { ++presses; }, plat::ControlEventTouchUpInside);
  overlay->addSubview(button);
  overlay->makeVisibleWindow();
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(plat::Application::sharedApplication()->keyWindow(), game);

  testing_ui::Fingers fingers(world);
  fingers.tap({20, 20});
  fingers.tap({300, 300});
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(gameEvents, 2) << "down and up of the second tap";
}
