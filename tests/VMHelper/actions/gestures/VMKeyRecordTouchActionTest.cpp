#include "VMHelper/actions/gestures/VMKeyRecordTouchAction.h"

#include "VMHelper/ActionTimeline.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "platform/foundation/Clock.h"

namespace {

using Step = VMKeyRecordTouchAction::Step;
using Track = VMKeyRecordTouchAction::Track;

auto replay(std::vector<Track> tracks) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyRecordTouchAction>();
    action->setTouchRecords(tracks);
    return action;
  };
}

// Waits of odd milliseconds fall between two 2 ms ticks, so the tick that
// carries a step out is plain.
const Track kOneFinger = {{10, 10, 0, 0.011f}, {20, 20, 1, 0.02f}, {30, 30, 2, 0.02f}};

const std::vector<TimelineCase> kReplayCases = {
    {"EachTrackIsTimedFromThePressByTheRunningSumOfItsWaits",
     replay({kOneFinger, {{50, 50, 0, 0.031f}, {60, 60, 2, 0.0f}}}),
     {{0, "key 4 down"}, {5, "key 4 up"}},
     200,
     {"12 began 10,10", "32 moved 20,20", "32 stationary 20,20 began 50,50",
      // due with the begin, the lift follows one tick later
      "34 stationary 20,20 ended 60,60", "52 ended 30,30"}},
    {"APressDuringTheReplayIsIgnoredAndOneAfterItReplaysFromTheStart",
     replay({kOneFinger}),
     {{0, "key 4 down"}, {20, "key 4 up"}, {40, "key 4 down"}, {100, "key 4 down"}},
     300,
     {"12 began 10,10", "32 moved 20,20", "52 ended 30,30", "112 began 10,10", "132 moved 20,20", "152 ended 30,30"}},
    {"EmptyTracksTouchNothingAndTheNextPressStartsAgain",
     replay({{}, {}}),
     {{0, "key 4 down"}, {10, "key 4 down"}},
     100,
     {}},
    {"StepsOfATrackWhoseFingerIsNotDownAreSkipped",
     replay({{{20, 20, 1, 0.011f}, {30, 30, 2, 0.01f}}}),
     {{0, "key 4 down"}},
     100,
     {}},
    {"AFingerATrackLeavesDownIsLiftedWhereItIsAtTheEnd",
     replay({{{10, 10, 0, 0.011f}, {20, 20, 1, 0.01f}}}),
     {{0, "key 4 down"}},
     100,
     {"12 began 10,10", "22 moved 20,20", "22 ended 20,20"}},
    {"ReleasingTheActionLiftsTheFingerWhereItIs",
     replay({kOneFinger}),
     {{0, "key 4 down"}, {40, "release"}},
     200,
     {"12 began 10,10", "32 moved 20,20", "40 ended 20,20"}},
    {"OnlyAKeyPressStartsIt", replay({kOneFinger}), {{0, "key 4 up"}, {10, "wheel"}, {20, "stick"}}, 200, {}},
};

}  // namespace

using VMKeyRecordTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyRecordTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyRecordTouchActionTimeline, ::testing::ValuesIn(kReplayCases), timelineCaseName);

class VMKeyRecordTouchActionTest : public HostGameTest {};

TEST_F(VMKeyRecordTouchActionTest, ClockTicksConvertThroughTheTimebase) {
  // 3 ticks are 125 ns on this clock.
  EXPECT_DOUBLE_EQ(VMKeyRecordTouchAction::machTimeToSecs(3'000'000), 0.125);
}

TEST_F(VMKeyRecordTouchActionTest, TheLayoutsTracksKeepTheirStepsAndTooManyFingersAreRefused) {
  VMLayoutEntry entry(plat::Json::parse(
      R"({"touches": [[{"x": 1, "y": "2", "type": 0, "wait": 0.5}, 7, {"x": 3, "y": 4, "type": 2, "wait": 1}], {}]})"));
  const auto action = std::dynamic_pointer_cast<VMKeyRecordTouchAction>(VMKeyRecordTouchAction::fromLayout(entry));
  ASSERT_TRUE(action);
  ASSERT_EQ(action->touchRecords().size(), 2u);
  ASSERT_EQ(action->touchRecords()[0].size(), 2u);
  EXPECT_EQ(action->touchRecords()[0][0].y, 2.0f);
  EXPECT_EQ(action->touchRecords()[0][1].type, 2);
  EXPECT_EQ(action->touchRecords()[0][1].wait, 1.0f);
  EXPECT_TRUE(action->touchRecords()[1].empty());
  EXPECT_EQ(entry.notes(), (std::vector<std::string>{"\"touches\" track 0 step 1 is no step",
                                                     "\"touches\" track 1 is no list of steps"}));

  plat::Json many = plat::Json::array();
  for (std::size_t i = 0; i <= VMKeyRecordTouchAction::kMaxTracks; ++i) many.push_back(plat::Json::array());
  VMLayoutEntry tooMany(plat::Json{{"touches", many}});
  EXPECT_EQ(VMKeyRecordTouchAction::fromLayout(tooMany), nullptr);
  EXPECT_NE(tooMany.refusal(), "");
}
