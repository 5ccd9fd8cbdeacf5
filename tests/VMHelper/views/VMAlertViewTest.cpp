#include <memory>
#include <string>
#include <vector>

#include "VMHelper/views/VMAlertView.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using plat::Rect;

class VMAlertViewTest : public WorldTest {
 protected:
  void SetUp() override {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{667, 375}));
    game = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
    game->makeKeyAndVisible();
  }
  std::shared_ptr<plat::View> lastBannerOf(const plat::View& window) {
    return window.subviews().empty() ? nullptr : window.subviews().back();
  }
  std::shared_ptr<plat::Window> game;
};

TEST_F(VMAlertViewTest, ANoticeSlidesUpFromTheBottomStaysForItsDelayAndIsGoneAfterItsSlideOut) {
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar("蓝牙异常或未开启,请重启蓝牙", 3.0);
  auto banner = lastBannerOf(*game);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->frame(), Rect::make(0, 331, 667, 44));
  EXPECT_EQ(banner->backgroundColor(), plat::Color::black().withAlpha(0.7));
  EXPECT_TRUE(banner->clipsToBounds());
  auto text = std::dynamic_pointer_cast<plat::Button>(banner->subviews().at(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->frame(), Rect::make(0, 0, 667, 44));
  EXPECT_EQ(text->currentTitle(), "蓝牙异常或未开启,请重启蓝牙");
  EXPECT_EQ(text->currentTitleColor(), plat::Color::whiteColor());

  world.advance(2.99);
  EXPECT_EQ(banner->frame(), Rect::make(0, 331, 667, 44)) << "still fully up";
  world.advance(0.02);
  EXPECT_EQ(banner->frame(), Rect::make(0, 375, 667, 0)) << "sliding out";
  EXPECT_EQ(banner->superview(), game);
  world.advance(0.25);
  EXPECT_EQ(banner->superview(), nullptr);
  EXPECT_TRUE(game->subviews().empty());
}

TEST_F(VMAlertViewTest, TwoNoticesLieOneOverTheOtherAndLeaveAtTheirOwnTimes) {
  auto alert = VMAlertView::sharedAlert();
  EXPECT_EQ(VMAlertView::sharedAlert(), alert);
  alert->showSuccessUnderNavigationBar("first", 2.0);
  auto first = lastBannerOf(*game);
  world.advance(0.5);
  alert->showSuccessUnderNavigationBar("second", 1.0);
  auto second = lastBannerOf(*game);
  EXPECT_EQ(game->subviews(), (std::vector<std::shared_ptr<plat::View>>{first, second})) << "the later lies in front";
  world.advance(1.3);  // 1.8 s: the second has gone, the first is still up
  EXPECT_EQ(game->subviews(), (std::vector<std::shared_ptr<plat::View>>{first}));
  world.advance(0.5);
  EXPECT_TRUE(game->subviews().empty());
}

TEST_F(VMAlertViewTest, TheBannerGoesToTheVisibleEditorWindowAndSkipsAHiddenOne) {
  auto ball = std::make_shared<VMNoStateBarWindow>(Rect::make(0, 0, 60, 60));  // not flagged
  ball->setHidden(false);
  auto editor = std::make_shared<VMNoStateBarWindow>(plat::Screen::mainScreen()->bounds());
  editor->setIsTouchWindow(true);
  editor->setWindowLevel(plat::kWindowLevelStatusBar);

  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar("hidden editor", 1.0);
  auto banner = lastBannerOf(*game);
  ASSERT_NE(banner, nullptr) << "a hidden editor window is skipped: the banner is in the game's window";
  EXPECT_EQ(banner->frame(), Rect::make(0, 331, 667, 44));
  EXPECT_TRUE(editor->subviews().empty());

  editor->makeKeyAndVisible();
  EXPECT_EQ(VMNoStateBarWindow::visibleTouchWindow(), editor);
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar("open editor", 1.0);
  EXPECT_EQ(editor->subviews().size(), 1u);
  EXPECT_TRUE(ball->subviews().empty());
}

TEST_F(VMAlertViewTest, ANoticeGivenWithoutAnyWindowNeverShowsEvenOnceAWindowComes) {
  game.reset();
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar("nowhere", 1.0);
  auto later = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
  later->setBackgroundColor(plat::Color::whiteColor());
  later->makeKeyAndVisible();
  world.advance(VMAlertView::kSlideDuration);
  EXPECT_TRUE(later->subviews().empty());
  EXPECT_EQ(plat::Renderer::renderScreen(1.0).pixel(3, 372), (plat::Rgba{255, 255, 255, 255}))
      << "no dark strip along the bottom";
  world.advance(2);  // past the notice's removal
  EXPECT_TRUE(later->subviews().empty());
  EXPECT_EQ(plat::Renderer::renderScreen(1.0).pixel(3, 372), (plat::Rgba{255, 255, 255, 255}));
}

TEST_F(VMAlertViewTest, OnATabletInPortraitTheBannerSpansTheLongerSide) {
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{768, 1024}));
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar("pad", 1.0);
  EXPECT_EQ(lastBannerOf(*game)->frame(), Rect::make(0, 724, 1024, 44));
}

TEST_F(VMAlertViewTest, TheBannerShowsItsWhiteTextOverADarkStripInThePicture) {
  VMAlertView::sharedAlert()->showSuccessUnderNavigationBar("蓝牙异常或未开启,请重启蓝牙", 3.0);
  world.advance(VMAlertView::kSlideDuration);  // pictures show the slide-in on its way
  const plat::Picture picture = plat::Renderer::renderScreen();
  const plat::Rgba strip = picture.pixel(3, 372);
  EXPECT_EQ(strip, (plat::Rgba{0, 0, 0, 179})) << "black at 0.7 over the game's clear window";
  const Rect ink = picture.inkBounds(Rect::make(0, 331, 667, 44), strip);
  EXPECT_GT(ink.size.width, 150) << "the text is drawn";
  EXPECT_NEAR(ink.center().x, 333.5, 20) << "centred along the bottom edge";
  EXPECT_EQ(picture.pixel(3, 320), (plat::Rgba{})) << "nothing above the banner";
}
