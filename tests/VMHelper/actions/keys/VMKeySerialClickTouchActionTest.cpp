#include "VMHelper/actions/keys/VMKeySerialClickTouchAction.h"

#include <limits>

#include "VMHelper/ActionTimeline.h"
#include "platform/foundation/Dispatch.h"

namespace {

auto serialKey(std::int64_t interval, std::int64_t retouch = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeySerialClickTouchAction>();
    action->setX(300);
    action->setY(200);
    action->setInterval(interval);
    action->setNeedRetouchFPSPoint(retouch);
    return action;
  };
}

const std::vector<TimelineCase> kSerialClickCases = {
    {"HeldForTwoHundredFiftyMsItTapsAtItsIntervalFromThePress",
     serialKey(100),
     {{0, "key 4 down"}, {250, "key 4 up"}},
     500,
     {"0 began 300,200", "0 ended 300,200", "100 began 300,200", "100 ended 300,200", "200 began 300,200",
      "200 ended 300,200"}},
    {"TheRetouchOrderFollowsTheReleaseByThirtyMs",
     serialKey(100, 1),
     {{0, "key 4 down"}, {150, "key 4 up"}},
     300,
     {"0 began 300,200", "0 ended 300,200", "100 began 300,200", "100 ended 300,200", "180 order retouchFPSPoint"}},
    {"ASecondPressWhileHeldDoesNotRestartTheSeries",
     serialKey(100),
     {{0, "key 4 down"}, {50, "key 4 down"}, {250, "key 4 up"}},
     500,
     {"0 began 300,200", "0 ended 300,200", "100 began 300,200", "100 ended 300,200", "200 began 300,200",
      "200 ended 300,200"}},
    {"AnIntervalOfZeroTapsOncePerPress",
     serialKey(0, 1),
     {{0, "key 4 down"}, {1000, "key 4 up"}, {1100, "key 4 down"}, {1200, "key 4 up"}},
     1300,
     {"0 began 300,200", "0 ended 300,200", "1030 order retouchFPSPoint", "1100 began 300,200", "1100 ended 300,200",
      "1230 order retouchFPSPoint"}},
    {"ANegativeIntervalTapsOncePerPress",
     serialKey(-50),
     {{0, "key 4 down"}, {1000, "key 4 up"}},
     1100,
     {"0 began 300,200", "0 ended 300,200"}},
    {"AnIntervalBeyondAnyClockTapsOnlyAtThePress",
     serialKey(std::numeric_limits<std::int64_t>::max()),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     {"0 began 300,200", "0 ended 300,200"}},
    {"ReleasingTheActionStopsTheTaps",
     serialKey(100),
     {{0, "key 4 down"}, {150, "release"}},
     500,
     {"0 began 300,200", "0 ended 300,200", "100 began 300,200", "100 ended 300,200"}},
    {"EventsOtherThanKeysDoNothing", serialKey(100), {{0, "wheel"}, {10, "stick"}}, 300, {}},
};

}  // namespace

using VMKeySerialClickTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeySerialClickTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeySerialClickTouchActionTimeline, ::testing::ValuesIn(kSerialClickCases),
                         timelineCaseName);

class VMKeySerialClickTouchActionTest : public HostGameTest {};

TEST_F(VMKeySerialClickTouchActionTest, AZeroIntervalLeavesNoTimerToStarveTheMainQueue) {
  auto action = std::static_pointer_cast<VMKeySerialClickTouchAction>(serialKey(0)());
  action->makeActive();
  action->processEvent(keyEvent(4, true));
  EXPECT_EQ(action->touchTimer(), nullptr);
  EXPECT_EQ(plat::dispatcher().pendingCount(), 0u);
  EXPECT_TRUE(action->isDown());
}
