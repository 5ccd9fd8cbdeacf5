#include "VMHelper/actions/keys/VMKeyPressClickAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

auto pressClick() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyPressClickAction>();
    action->setX(300);
    action->setY(200);
    return action;
  };
}

const std::vector<TimelineCase> kPressClickCases = {
    {"APressTapsForThirtyMsWhateverTheReleaseDoes",
     pressClick(),
     {{0, "key 4 down"}, {5, "key 4 up"}},
     100,
     {"0 began 300,200", "30 ended 300,200"}},
    {"PressedEveryTenMsItTapsOnlyEveryThirty",
     pressClick(),
     {{0, "key 4 down"},
      {10, "key 4 down"},
      {20, "key 4 down"},
      {30, "key 4 down"},
      {40, "key 4 down"},
      {50, "key 4 down"},
      {60, "key 4 down"}},
     100,
     {"0 began 300,200", "30 ended 300,200", "30 began 300,200", "60 ended 300,200", "60 began 300,200",
      "90 ended 300,200"}},
    {"ATapInProgressStillEndsAfterTheActionIsReleased",
     pressClick(),
     {{0, "key 4 down"}, {10, "release"}, {40, "key 4 down"}},
     100,
     {"0 began 300,200", "30 ended 300,200"}},
    {"EventsOtherThanKeysDoNothing", pressClick(), {{0, "wheel"}, {10, "stick"}}, 100, {}},
};

}  // namespace

using VMKeyPressClickActionTimeline = ActionTimelineTest;
TEST_P(VMKeyPressClickActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyPressClickActionTimeline, ::testing::ValuesIn(kPressClickCases), timelineCaseName);
