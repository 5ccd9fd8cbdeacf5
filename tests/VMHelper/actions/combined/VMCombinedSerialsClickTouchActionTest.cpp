#include "VMHelper/actions/combined/VMCombinedSerialsClickTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

auto combinedSerialKey(std::int64_t interval, std::int64_t retouch = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMCombinedSerialsClickTouchAction>();
    action->setX(300);
    action->setY(200);
    action->setInterval(interval);
    action->setKeyId(4);
    action->setNeedRetouchFPSPoint(retouch);
    return action;
  };
}

const std::vector<TimelineCase> kCombinedSerialsClickCases = {
    {"ItsFirstTapComesOneIntervalAfterThePress",
     combinedSerialKey(100),
     {{0, "key 4 down"}, {250, "key 4 up"}},
     500,
     {"100 began 300,200", "100 ended 300,200", "200 began 300,200", "200 ended 300,200"}},
    {"TheRetouchOrderWaitsAFixedHundredMs",
     combinedSerialKey(100, 1),
     {{0, "key 4 down"}, {150, "key 4 up"}},
     400,
     {"100 began 300,200", "100 ended 300,200", "250 order retouchFPSPoint"}},
    {"OtherKeysRoutedToItAreIgnored", combinedSerialKey(100), {{0, "key 5 down"}, {250, "key 5 up"}}, 500, {}},
    {"AnIntervalOfZeroTapsOnceAtThePress",
     combinedSerialKey(0),
     {{0, "key 4 down"}, {1000, "key 4 up"}},
     1100,
     {"0 began 300,200", "0 ended 300,200"}},
};

}  // namespace

using VMCombinedSerialsClickTouchActionTimeline = ActionTimelineTest;
TEST_P(VMCombinedSerialsClickTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMCombinedSerialsClickTouchActionTimeline,
                         ::testing::ValuesIn(kCombinedSerialsClickCases), timelineCaseName);

class VMCombinedSerialsClickTouchActionTest : public HostGameTest {};

TEST_F(VMCombinedSerialsClickTouchActionTest, SetUpLeavesTheRetouchDelayUnset) {
  VMCombinedSerialsClickTouchAction action;
  action.makeActive();
  EXPECT_EQ(action.needRetouchFPSPointDelayTime(), 0);
}
