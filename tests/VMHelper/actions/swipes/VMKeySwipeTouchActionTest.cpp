#include "VMHelper/actions/swipes/VMKeySwipeTouchAction.h"

#include <limits>

#include "VMHelper/ActionTimeline.h"
#include "VMHelper/actions/swipes/VMCombinedSwipeTouchAction.h"
#include "VMHelper/actions/swipes/VMWheelSwipeTouchAction.h"

namespace {

template <class T = VMKeySwipeTouchAction>
auto swipe(float angle, float length, float speed, std::int64_t keyId = 0, float startX = 200) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<T>();
    action->setStart_x(startX);
    action->setStart_y(300);
    action->setAngle(angle);
    action->setLength(length);
    action->setSpeed(speed);
    if constexpr (std::is_same_v<T, VMCombinedSwipeTouchAction>) action->setKeyId(keyId);
    return action;
  };
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

const std::vector<TimelineCase> kSwipeCases = {
    {"AtAngleNinetyItWalksUpInGrowingStepsAndEndsOnItsEndPoint",
     swipe(90, 100, 10),
     {{0, "key 4 down"}, {10, "key 4 up"}},
     400,
     // Steps of path length 5, 7, 11, 17, then 17 for ever (speed 10: the step stops at or past 15). The
     // angle is turned in single precision, so "straight up" leans left by a few millionths of a point.
     {"0 began 200,300", "30 moved 199.99999978144305,295", "60 moved 199.99999947546334,288",
      "90 moved 199.99999899463808,277", "120 moved 199.99999825154447,260", "150 moved 199.99999750845086,243",
      "180 moved 199.99999676535725,226", "210 moved 199.99999602226364,209", "240 moved 199.99999562886117,200",
      "240 ended 199.99999562886117,200"}},
    {"AtAngleZeroItGoesRight",
     swipe(0, 20, 10),
     {{0, "key 4 down"}},
     200,
     {"0 began 200,300", "30 moved 205,300", "60 moved 212,300", "90 moved 220,300", "90 ended 220,300"}},
    {"APressDuringTheSwipeIsIgnoredAndTheNextPressStartsAgainAsSlowly",
     swipe(0, 20, 10),
     {{0, "key 4 down"}, {40, "key 4 up"}, {50, "key 4 down"}, {200, "key 4 down"}},
     400,
     {"0 began 200,300", "30 moved 205,300", "60 moved 212,300", "90 moved 220,300", "90 ended 220,300",
      "200 began 200,300", "230 moved 205,300", "260 moved 212,300", "290 moved 220,300", "290 ended 220,300"}},
    {"ALengthOfZeroTapsTheStartPoint",
     swipe(90, 0, 10),
     {{0, "key 4 down"}},
     200,
     {"0 began 200,300", "0 ended 200,300"}},
    {"ANegativeLengthTapsTheStartPoint",
     swipe(90, -50, 10),
     {{0, "key 4 down"}},
     200,
     {"0 began 200,300", "0 ended 200,300"}},
    // A step of 5 points is lost in the rounding of the start point (a length
    // below its precision, or a start far off the screen at 1e17 points): the
    // finger could never leave it, so the swipe ends on its end point at once.
    {"ALengthBelowThePrecisionOfItsStartPointEndsAtTheFirstStep",
     swipe(0, 1e-15f, 10),
     {{0, "key 4 down"}},
     200,
     {"0 began 200,300", "30 moved 200,300", "30 ended 200,300"}},
    {"AStartTooFarOffTheScreenForItsStepsEndsAtTheFirstStep",
     swipe(0, 100, 0, 0, 1e17f),
     {{0, "key 4 down"}},
     200,
     {"0 began 9.999999843067494e+16,300", "30 moved 9.999999843067504e+16,300", "30 ended 9.999999843067504e+16,300"}},
    {"AnAngleThatIsNoNumberTapsTheStartPoint",
     swipe(kNaN, 50, 10),
     {{0, "key 4 down"}},
     200,
     {"0 began 200,300", "0 ended 200,300"}},
    {"ReleasingTheActionLiftsTheFingerWhereItIs",
     swipe(0, 100, 10),
     {{0, "key 4 down"}, {70, "release"}},
     400,
     {"0 began 200,300", "30 moved 205,300", "60 moved 212,300", "70 ended 212,300"}},
    {"WheelNotchesDuringOneWheelSwipeStartOnlyOne",
     swipe<VMWheelSwipeTouchAction>(0, 20, 10),
     {{0, "wheel"}, {20, "wheel"}, {50, "wheel"}, {100, "wheel"}, {110, "key 4 down"}},
     300,
     {"0 began 200,300", "30 moved 205,300", "60 moved 212,300", "90 moved 220,300", "90 ended 220,300",
      "100 began 200,300", "130 moved 205,300", "160 moved 212,300", "190 moved 220,300", "190 ended 220,300"}},
    {"TheCombinationSwipeHearsOnlyItsOwnKey",
     swipe<VMCombinedSwipeTouchAction>(0, 20, 10, 7),
     {{0, "key 4 down"}, {10, "key 7 up"}, {20, "key 7 down"}},
     200,
     {"20 began 200,300", "50 moved 205,300", "80 moved 212,300", "110 moved 220,300", "110 ended 220,300"}},
    {"OtherEventsStartNoKeySwipe", swipe(0, 20, 10), {{0, "wheel"}, {10, "stick"}, {20, "mouse"}}, 200, {}},
};

}  // namespace

using VMKeySwipeTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeySwipeTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeySwipeTouchActionTimeline, ::testing::ValuesIn(kSwipeCases), timelineCaseName);
