#include "platform/services/ModalContainer.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

class ModalContainerTest : public WorldTest {
 protected:
  void SetUp() override {
    game->makeKeyAndVisible();
    editor->makeKeyAndVisible();
    editor->addSubview(behind);
    behind->addTarget(
        nullptr, [this](Control&) { steps.push_back("behind tapped"); }, ControlEventTouchUpInside);
    container->setContainerView(card);
  }
  std::vector<std::string> steps;
  std::shared_ptr<Window> game = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<Window> editor = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<Button> behind = std::make_shared<Button>(Rect::make(0, 0, 100, 100));
  std::shared_ptr<View> card = std::make_shared<View>(Rect::make(0, 0, 300, 132));
  std::shared_ptr<ModalContainer> container = std::make_shared<ModalContainer>();
  testing_ui::Fingers fingers{world};
};

TEST_F(ModalContainerTest, TheCardShowsCentredAndTheCompletionRunsWhenItHasAppeared) {
  container->show(editor, [this] { steps.push_back("shown"); });
  EXPECT_EQ(container->superview(), editor);
  EXPECT_EQ(container->frame(), Rect::make(0, 0, 812, 375));
  EXPECT_EQ(container->dialogView()->frame(), Rect::make(256, 121.5, 300, 132));
  EXPECT_EQ(card->superview(), container->dialogView());
  world.advance(ModalContainer::kAnimationDuration / 2);
  EXPECT_TRUE(steps.empty());
  world.advance(ModalContainer::kAnimationDuration / 2);
  EXPECT_EQ(steps, (std::vector<std::string>{"shown"}));
}

TEST_F(ModalContainerTest, WithoutAHostItCoversTheApplicationsFirstWindowInLandscape) {
  Screen::setMainScreen(world, std::make_shared<Screen>(Size{375, 812}));  // held in portrait
  container->show();
  EXPECT_EQ(container->superview(), game);
  EXPECT_EQ(container->frame(), Rect::make(0, 0, 812, 375));
}

TEST_F(ModalContainerTest, AllowedPortraitTheCoverTakesTheScreensOwnBounds) {
  container->setAllowsPortrait(true);
  Screen::setMainScreen(world, std::make_shared<Screen>(Size{375, 812}));
  container->show(editor);
  EXPECT_EQ(container->frame(), Rect::make(0, 0, 375, 812));
  EXPECT_EQ(container->dialogView()->frame(), Rect::make(37.5, 340, 300, 132));
  container->close();
  world.advance(ModalContainer::kAnimationDuration);
  Screen::setMainScreen(world, std::make_shared<Screen>(Size{812, 375}));
  container->show(editor);
  EXPECT_EQ(container->frame(), Rect::make(0, 0, 812, 375)) << "a landscape screen stays landscape";
}

TEST_F(ModalContainerTest, ATapBesideTheCardClosesItOnlyWhenAskedAndNeverReachesTheViewsBehind) {
  container->show(editor);
  world.advance(1);
  fingers.tap({50, 50});    // on the button behind the cover, beside the card
  fingers.tap({300, 180});  // on the card
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(container->isShown());

  container->setCloseOnTouchUpOutside(true);
  fingers.tap({300, 180});
  EXPECT_TRUE(container->isShown()) << "a tap on the card is no tap outside";
  fingers.tap({50, 50});
  world.advance(ModalContainer::kAnimationDuration);
  EXPECT_FALSE(container->isShown());
  EXPECT_EQ(container->superview(), nullptr);
  EXPECT_TRUE(steps.empty());
}

TEST_F(ModalContainerTest, CloseTakesTheCoverAwayWhenTheAnimationEnds) {
  std::weak_ptr<View> weakCard = card;
  container->show(editor);
  container.reset();  // the shown container keeps itself
  card.reset();
  auto shown = std::dynamic_pointer_cast<ModalContainer>(editor->subviews().back());
  ASSERT_TRUE(shown);
  shown->close([this] { steps.push_back("closed"); });
  shown->close([this] { steps.push_back("closed twice"); });
  world.advance(ModalContainer::kAnimationDuration / 2);
  EXPECT_EQ(shown->superview(), editor);
  EXPECT_TRUE(steps.empty());
  world.advance(ModalContainer::kAnimationDuration / 2);
  EXPECT_EQ(steps, (std::vector<std::string>{"closed"}));
  EXPECT_EQ(shown->superview(), nullptr);
  fingers.tap({50, 50});
  EXPECT_EQ(steps, (std::vector<std::string>{"closed", "behind tapped"}));
  shown.reset();
  EXPECT_TRUE(weakCard.expired()) << "nothing holds a closed container";
}
