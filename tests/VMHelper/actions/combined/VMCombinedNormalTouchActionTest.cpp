#include "VMHelper/actions/combined/VMCombinedNormalTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

auto combinedKey(std::int64_t backpackMode = 0, std::int64_t retouch = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMCombinedNormalTouchAction>();
    action->setX(300);
    action->setY(200);
    action->setKeyId(4);
    action->setNeedRetouchFPSPoint(retouch);
    action->setBackpackMode(backpackMode);
    return action;
  };
}

const std::vector<TimelineCase> kCombinedNormalCases = {
    {"ItsOwnKeyHoldsAFingerAsThePlainKeyDoes",
     combinedKey(1, 1),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     {"0 began 300,200", "50 ended 300,200", "50 order didOpenBackPack", "80 order retouchFPSPoint"}},
    {"OtherKeysRoutedToItAreIgnored", combinedKey(2), {{0, "key 5 down"}, {50, "key 5 up"}}, 100, {}},
    {"AnotherKeyCannotReleaseItsFinger",
     combinedKey(),
     {{0, "key 4 down"}, {20, "key 5 up"}, {50, "key 4 up"}},
     100,
     {"0 began 300,200", "50 ended 300,200"}},
    {"InBackpackModeThreeTheSlotAloneChoosesTheKey",
     combinedKey(3),
     {{0, "key 5 down"}, {100, "key 4 down"}, {300, "key 6 down"}},
     400,
     {"0 order didOpenBackPack", "0 began 300,200", "0 ended 300,200",  //
      "300 began 300,200", "300 ended 300,200", "300 order didCloseBackPack"}},
};

}  // namespace

using VMCombinedNormalTouchActionTimeline = ActionTimelineTest;
TEST_P(VMCombinedNormalTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMCombinedNormalTouchActionTimeline, ::testing::ValuesIn(kCombinedNormalCases),
                         timelineCaseName);
