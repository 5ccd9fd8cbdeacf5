#include "VMHelper/actions/keys/VMKeyMultiplePointContinuousTouchAction.h"

#include <limits>

#include "VMHelper/ActionTimeline.h"

namespace {

const plat::Json kContinuousTwoPoints = plat::Json::parse(R"([{"x": 10.5, "y": "20.5"}, {"x": 30, "y": 40}])");

auto dividedSerialKey(std::int64_t interval, plat::Json points = kContinuousTwoPoints) {
  return [=]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyMultiplePointContinuousTouchAction>();
    action->setInterval(interval);
    action->setPoints(points);
    return action;
  };
}

std::vector<std::string> round(const std::string& ms) {
  return {ms + " began 10.5,20.5", ms + " ended 10.5,20.5", ms + " began 30,40", ms + " ended 30,40"};
}

std::vector<std::string> rounds(std::initializer_list<const char*> times) {
  std::vector<std::string> lines;
  for (const char* t : times)
    for (auto& line : round(t)) lines.push_back(line);
  return lines;
}

const std::vector<TimelineCase> kMultiplePointContinuousCases = {
    {"WhileHeldItTapsEveryPointInTurnOncePerInterval",
     dividedSerialKey(100),
     {{0, "key 4 down"}, {250, "key 4 up"}},
     500,
     rounds({"0", "100", "200"})},
    {"ASecondPressRestartsTheSeries",
     dividedSerialKey(100),
     {{0, "key 4 down"}, {150, "key 4 down"}, {300, "key 4 up"}},
     500,
     rounds({"0", "100", "150", "250"})},
    {"AnIntervalOfZeroTapsOneRoundPerPress",
     dividedSerialKey(0),
     {{0, "key 4 down"}, {1000, "key 4 up"}, {1100, "key 4 down"}},
     1300,
     rounds({"0", "1100"})},
    {"AnIntervalBeyondAnyClockTapsOneRoundAtThePress",
     dividedSerialKey(std::numeric_limits<std::int64_t>::max()),
     {{0, "key 4 down"}, {50, "key 4 up"}},
     100,
     rounds({"0"})},
    {"ReleasingTheActionStopsTheRounds",
     dividedSerialKey(100),
     {{0, "key 4 down"}, {150, "release"}},
     500,
     rounds({"0", "100"})},
    {"EventsOtherThanKeysDoNothing", dividedSerialKey(100), {{0, "wheel"}, {10, "pad point"}}, 300, {}},
};

}  // namespace

using VMKeyMultiplePointContinuousTouchActionTimeline = ActionTimelineTest;
TEST_P(VMKeyMultiplePointContinuousTouchActionTimeline, FollowsItsTimeline) {
  EXPECT_EQ(playCase(), GetParam().expected);
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}
INSTANTIATE_TEST_SUITE_P(Cases, VMKeyMultiplePointContinuousTouchActionTimeline,
                         ::testing::ValuesIn(kMultiplePointContinuousCases), timelineCaseName);
