#include <functional>
#include <vector>

#include "platform/touch/TouchSynthesis.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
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

TEST_F(TouchSynthesisTest, AReusedTouchBeginsAsANewOneWithNothingOfItsLastFinger) {
  auto other = std::make_shared<Window>(Rect::make(0, 0, 100, 100));
  auto view = std::make_shared<View>(Rect::make(0, 0, 10, 10));
  auto recognizer = std::make_shared<GestureRecognizer>();
  static const int kNoteKey = 0;
  auto touch = TouchSynthesis::touchAtPoint(other, {5, 5});
  touch->setView(view);
  touch->setGestureRecognizers({recognizer});
  touch->setCancelledForView(true);
  touch->setDelayedForView(true);
  touch->setTapCount(2);
  touch->setAssociatedObject(&kNoteKey, 7);
  touch->setClass("UIResponder");
  TouchSynthesis::setLocationInWindow(*touch, {8, 8});
  TouchSynthesis::setPhaseAndUpdateTimestamp(*touch, TouchPhase::Ended);

  world.advance(0.5);
  TouchSynthesis::reuseTouchAtPoint(*touch, window, {300, 200});
  EXPECT_EQ(touch->window(), window);
  EXPECT_EQ(touch->view(), nullptr);
  EXPECT_TRUE(touch->gestureRecognizers().empty());
  EXPECT_FALSE(touch->isCancelledForView());
  EXPECT_FALSE(touch->isDelayedForView());
  EXPECT_EQ(touch->tapCount(), 1);
  EXPECT_EQ(touch->associatedObject(&kNoteKey), nullptr);
  EXPECT_EQ(touch->className(), "UITouch");
  EXPECT_EQ(touch->locationInWindow(), (Point{300, 200}));
  EXPECT_EQ(touch->previousLocationInWindow(), (Point{300, 200}));
  EXPECT_EQ(touch->phase(), TouchPhase::Began);
  EXPECT_DOUBLE_EQ(touch->timestamp(), world.clock().uptime());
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

TEST_F(TouchSynthesisTest, AnEventCountsAsRefilledOnlyWithTheSameTouchesAndNoChangeSince) {
  const auto a = TouchSynthesis::touchAtPoint(window, {1, 1});
  const auto b = TouchSynthesis::touchAtPoint(window, {2, 2});
  struct Case {
    const char* what;
    std::function<void(Event&)> after;  // done after the refill with {a, b}
    std::vector<std::shared_ptr<Touch>> asked;
    bool refilled;
  };
  const std::vector<Case> cases = {
      {"nothing", [](Event&) {}, {a, b}, true},
      {"nothing, other touches asked", [](Event&) {}, {b, a}, false},
      {"nothing, fewer touches asked", [](Event&) {}, {a}, false},
      {"a touch added",
       [&](Event& e) {
         e.addTouch(TouchSynthesis::touchAtPoint(window, {3, 3}));
       },
       {a, b},
       false},
      {"touches cleared", [](Event& e) { e.clearTouches(); }, {}, false},
      {"a record set",
       [&](Event& e) {
         e.setHIDEvent(TouchSynthesis::digitizerEventForTouches({a, b}));
       },
       {a, b},
       false},
      {"a time stamp set", [](Event& e) { e.setTimestamp(e.timestamp()); }, {a, b}, false},
      {"passed on", [](Event& e) { e.setAsRefilled(false); }, {a, b}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Event event(EventType::Touches);
    EXPECT_FALSE(TouchSynthesis::isRefilledWith(event, {})) << "never refilled";
    TouchSynthesis::refillTouchesEvent(event, {a, b});
    c.after(event);
    EXPECT_EQ(TouchSynthesis::isRefilledWith(event, c.asked), c.refilled);
  }
}
