#include "VMHelper/actions/keys/VMKeyMultiplePointTouchAction.h"

#include "VMHelper/ActionTimeline.h"

namespace {

// Fractions of a point, as a number and as text: the divided click cuts them
// off (the divided multi-click touches them where they lie).
const plat::Json kTwoPoints = plat::Json::parse(R"([{"x": 10.7, "y": 20.2}, {"x": "30", "y": "40.9"}])");

auto dividedKey(plat::Json points, std::int64_t backpackMode = 0, std::int64_t retouch = 0) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyMultiplePointTouchAction>();
    action->setPoints(points);
    action->setBackpackMode(backpackMode);
    action->setNeedRetouchFPSPoint(retouch);
    return action;
  };
}

const std::vector<TimelineCase> kMultiplePointCases = {
    {"EveryPointIsHeldWhileTheKeyIsHeldAtWholePointsInArrayOrder",
     dividedKey(kTwoPoints),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     {"0 began 10,20", "0 stationary 10,20 began 30,40", "50 ended 10,20 stationary 30,40", "50 ended 30,40"}},
    {"WithoutPointsItStillSendsItsBackpackAndRetouchOrders",
     dividedKey(plat::Json::array(), 1, 1),
     {{0, "key 4 down"}, {50, "key 4 up"}, {60, "key 4 up"}},
     200,
     {"50 order didOpenBackPack", "80 order retouchFPSPoint"}},
    {"BackpackModeTwoHidesThePointerAfterEveryPointIsUp",
     dividedKey(kTwoPoints, 2),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     {"0 began 10,20", "0 stationary 10,20 began 30,40", "50 ended 10,20 stationary 30,40", "50 ended 30,40",
      "50 order didCloseBackPack"}},
    {"BackpackModeThreeTapsEachPointInTurnAndTogglesThePointer",
     dividedKey(kTwoPoints, 3),
     {{0, "key 4 down"}, {100, "key 4 down"}, {300, "key 4 down"}},
     400,
     {"0 order didOpenBackPack", "0 began 10,20", "0 ended 10,20", "0 began 30,40", "0 ended 30,40", "300 began 10,20",
      "300 ended 10,20", "300 began 30,40", "300 ended 30,40", "300 order didCloseBackPack"}},
    {"ReleasingTheActionCancelsEveryHeldPoint",
     dividedKey(kTwoPoints),
     {{0, "key 4 down"}, {50, "release"}},
     100,
     {"0 began 10,20", "0 stationary 10,20 began 30,40", "50 cancelled 10,20 stationary 30,40", "50 cancelled 30,40"}},
    {"PointsOfTheWrongShapeTouchNothing",
     dividedKey(plat::Json::parse(R"({"x": 1, "y": 2})")),
     {{0, "key 4 down"}, {50, "key 4 up"}, {60, "release"}},
     100,
     {}},
};

}  // namespace

using VMKeyMultiplePointTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyMultiplePointTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyMultiplePointTouchActionTimeline, ::testing::ValuesIn(kMultiplePointCases),
                         timelineCaseName);

class VMKeyMultiplePointTouchActionTest : public HostGameTest {};

TEST_F(VMKeyMultiplePointTouchActionTest, SetUpGivesEveryPointAnEmptyHandle) {
  VMKeyMultiplePointTouchAction action;
  action.setPoints(kTwoPoints);
  action.makeActive();
  EXPECT_EQ(action.touchs(), (std::vector<std::shared_ptr<plat::Touch>>{nullptr, nullptr}));
  EXPECT_TRUE(action.mouseIsHidden());
  EXPECT_EQ(action.needRetouchFPSPointDelayTime(), 30);
}
