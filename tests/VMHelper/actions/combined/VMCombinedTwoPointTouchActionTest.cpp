#include "VMHelper/actions/combined/VMCombinedTwoPointTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

auto combinedTwoPointKey(bool pointer = false, bool stick = false) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMCombinedTwoPointTouchAction>();
    action->setDown_x(100);
    action->setDown_y(120);
    action->setUp_x(500);
    action->setUp_y(300);
    action->setKeyId(4);
    action->setMousePointerSwitch(pointer);
    action->setStickReset(stick);
    return action;
  };
}

const std::vector<TimelineCase> kCombinedTwoPointCases = {
    {"ThePointerShowsOnceTheDownTapIsCompleteAndTheCoolDownIsATenthOfASecond",
     combinedTwoPointKey(true, true),
     {{0, "key 4 down"}, {50, "key 4 up"}, {120, "key 4 down"}, {130, "key 4 up"}, {160, "key 4 down"}},
     300,
     {"0 order twoPointClickEventPostToStick down", "0 began 100,120", "0.017 ended 100,120",
      "0.017 order didOpenBackPack", "50 began 500,300", "50.017 ended 500,300", "50.017 order didCloseBackPack",
      "50.017 order twoPointClickEventPostToStick up",  //
      "160 order twoPointClickEventPostToStick down", "160 began 100,120", "160.017 ended 100,120",
      "160.017 order didOpenBackPack"}},
    {"OtherKeysRoutedToItAreIgnored", combinedTwoPointKey(true), {{0, "key 5 down"}, {50, "key 5 up"}}, 100, {}},
};

}  // namespace

using VMCombinedTwoPointTouchActionTimeline = ActionTimelineTest;
TEST_P(VMCombinedTwoPointTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMCombinedTwoPointTouchActionTimeline, ::testing::ValuesIn(kCombinedTwoPointCases),
                         timelineCaseName);
