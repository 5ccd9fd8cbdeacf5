#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using namespace plat;

class IndicatorTest : public WorldTest {};

TEST_F(IndicatorTest, ASpinnerTurnsOnTheVirtualClockOnlyWhileAnimatingAndHidesWhenStopped) {
  auto spinner = std::make_shared<ActivityIndicatorView>(Rect::make(0, 0, 40, 40));
  EXPECT_TRUE(spinner->isHidden());
  spinner->startAnimating();
  EXPECT_FALSE(spinner->isHidden());
  world.advance(ActivityIndicatorView::kStepInterval * 3 + 0.001);
  EXPECT_EQ(spinner->step(), 3);
  spinner->stopAnimating();
  world.advance(1);
  EXPECT_EQ(spinner->step(), 3);
  EXPECT_TRUE(spinner->isHidden());

  spinner->setHidesWhenStopped(false);
  EXPECT_FALSE(spinner->isHidden());
  spinner->startAnimating();
  spinner.reset();  // a spinner that goes away stops its timer
  world.advance(1);
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u);
}

TEST_F(IndicatorTest, AProgressBarFillsItsFractionOfTheTrack) {
  auto bar = std::make_shared<ProgressView>(Rect::make(0, 0, 100, 4));
  bar->setProgress(1.7);
  EXPECT_EQ(bar->progress(), 1.0);
  bar->setProgress(0.3);
  const Picture picture = Renderer::renderView(*bar);
  EXPECT_EQ(picture.pixel(20, 2), (Rgba{0, 122, 255, 255}));
  EXPECT_EQ(picture.pixel(60, 2), (Rgba{182, 182, 182, 255}));
}
