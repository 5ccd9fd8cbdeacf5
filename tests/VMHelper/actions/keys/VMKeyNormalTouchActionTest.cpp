#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

auto plainKey(std::int64_t backpackMode = 0, std::int64_t retouch = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyNormalTouchAction>();
    action->setX(300);
    action->setY(200);
    action->setNeedRetouchFPSPoint(retouch);
    action->setBackpackMode(backpackMode);
    return action;
  };
}

const std::vector<TimelineCase> kNormalCases = {
    {"KeyDownThenUpFiftyMsLaterBeginsAndEndsAtItsPoint",
     plainKey(),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     {"0 began 300,200", "50 ended 300,200"}},
    {"ASecondPressWithoutAReleaseBeginsNoSecondTouch",
     plainKey(),
     {{0, "key 4 down"}, {10, "key 4 down"}, {50, "key 4 up"}, {60, "key 4 up"}},
     100,
     {"0 began 300,200", "50 ended 300,200"}},
    {"AReleaseWithoutAPressSendsNothing", plainKey(2, 1), {{0, "key 4 up"}}, 100, {}},
    {"BackpackModeOneShowsThePointerAfterTheTouchEndedAndRetouchesThirtyMsLater",
     plainKey(1, 1),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     {"0 began 300,200", "50 ended 300,200", "50 order didOpenBackPack", "80 order retouchFPSPoint"}},
    {"BackpackModeTwoHidesThePointerOnRelease",
     plainKey(2),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     {"0 began 300,200", "50 ended 300,200", "50 order didCloseBackPack"}},
    {"BackpackModeThreeAlternatesItsOrdersAndDropsPressesInsideItsCoolDown",
     plainKey(3, 1),
     {{0, "key 4 down"},
      {50, "key 4 up"},
      {100, "key 4 down"},  // inside the 0.2 s cool-down: dropped
      {150, "key 4 up"},
      {300, "key 4 down"},
      {350, "key 4 up"},
      {600, "key 4 down"}},
     700,
     {"0 order didOpenBackPack", "0 began 300,200", "0 ended 300,200",  //
      "300 began 300,200", "300 ended 300,200", "300 order didCloseBackPack", "600 order didOpenBackPack",
      "600 began 300,200", "600 ended 300,200"}},
    {"BackpackModeThreeIgnoresEventsThatAreNoKeyPress",
     plainKey(3),
     {{0, "stick"}, {10, "wheel"}, {20, "key 4 up"}},
     300,
     {}},
    {"EventsOtherThanKeysDoNothing",
     plainKey(),
     {{0, "stick"}, {10, "mouse"}, {20, "wheel"}, {30, "pad point"}, {40, "pad offset"}},
     100,
     {}},
    {"ReleasingTheActionCancelsTheHeldFingerAtItsPoint",
     plainKey(),
     {{0, "key 4 down"}, {50, "release"}},
     100,
     {"0 began 300,200", "50 cancelled 300,200"}},
    {"AnActionReleasedBeforeItTouchedSendsNothing", plainKey(), {{0, "release"}, {10, "release"}}, 100, {}},
    {"AReleasedActionNeverBeginsATouchAgain",
     plainKey(),
     {{0, "release"}, {10, "key 4 down"}, {20, "key 4 up"}},
     100,
     {}},
};

}  // namespace

using VMKeyNormalTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyNormalTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyNormalTouchActionTimeline, ::testing::ValuesIn(kNormalCases), timelineCaseName);

class VMKeyNormalTouchActionTest : public HostGameTest {};

TEST_F(VMKeyNormalTouchActionTest, SetUpHidesThePointerClearsTheCoolDownAndSetsTheRetouchDelay) {
  VMKeyNormalTouchAction action;
  EXPECT_FALSE(action.mouseIsHidden());
  action.makeActive();
  EXPECT_TRUE(action.mouseIsHidden());
  EXPECT_FALSE(action.isCD());
  EXPECT_EQ(action.needRetouchFPSPointDelayTime(), 30);
}
