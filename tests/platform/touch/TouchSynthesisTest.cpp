#include <vector>

#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

class TouchSynthesisTest : public WorldTest {
 protected:
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
};

TEST_F(TouchSynthesisTest, ATouchBeginsAtAWindowPointStampedWithTheUptime) {
  world.advance(0.25);
  auto touch = TouchSynthesis::touchAtPoint(window, {300, 200});
  EXPECT_EQ(touch->window(), window);
  EXPECT_EQ(touch->locationInWindow(), (Point{300, 200}));
  EXPECT_EQ(touch->phase(), TouchPhase::Began);
  EXPECT_DOUBLE_EQ(touch->timestamp(), world.clock().uptime());
  EXPECT_EQ(touch->className(), "UITouch");
}

TEST_F(TouchSynthesisTest, MovingAndRephasingEachStampTheTouchAfresh) {
  auto touch = TouchSynthesis::touchAtPoint(window, {300, 200});
  world.advance(0.1);
  TouchSynthesis::setLocationInWindow(*touch, {310, 205});
  EXPECT_DOUBLE_EQ(touch->timestamp(), world.clock().uptime());
  EXPECT_EQ(touch->previousLocationInWindow(), (Point{300, 200}));
  EXPECT_EQ(touch->phase(), TouchPhase::Began) << "moving does not change the phase";
  world.advance(0.1);
  TouchSynthesis::setPhaseAndUpdateTimestamp(*touch, TouchPhase::Moved);
  EXPECT_EQ(touch->phase(), TouchPhase::Moved);
  EXPECT_DOUBLE_EQ(touch->timestamp(), world.clock().uptime());
}

TEST_F(TouchSynthesisTest, RefillingGivesOneFingerPerTouchInListOrderTouchingUntilEnded) {
  auto offset = std::make_shared<Window>(Rect::make(100, 50, 200, 200));
  const std::vector<TouchPhase> phases = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                          TouchPhase::Ended, TouchPhase::Cancelled};
  std::vector<std::shared_ptr<Touch>> touches;
  for (std::size_t i = 0; i < phases.size(); ++i) {
    auto t = TouchSynthesis::touchAtPoint(i == 0 ? offset : window, {10.0 * static_cast<double>(i), 5});
    t->setPhase(phases[i]);
    touches.push_back(t);
  }
  auto event = Application::sharedApplication()->touchesEvent();
  TouchSynthesis::refillTouchesEvent(*event, {TouchSynthesis::touchAtPoint(window, {1, 1})});
  TouchSynthesis::refillTouchesEvent(*event, touches);

  EXPECT_EQ(event->allTouches(), touches) << "earlier touches are cleared";
  ASSERT_NE(event->hidEvent(), nullptr);
  EXPECT_EQ(event->hidEvent()->fingers, (std::vector<DigitizerFinger>{
                                            {1, {100, 55}, true},  // window origin added: screen points
                                            {2, {10, 5}, true},
                                            {3, {20, 5}, true},
                                            {4, {30, 5}, false},
                                            {5, {40, 5}, true},
                                        }));
  EXPECT_TRUE(event->hidEvent()->touching());

  TouchSynthesis::refillTouchesEvent(*event, {});
  EXPECT_TRUE(event->allTouches().empty());
  EXPECT_TRUE(event->hidEvent()->fingers.empty());
  EXPECT_FALSE(event->hidEvent()->touching());
}
