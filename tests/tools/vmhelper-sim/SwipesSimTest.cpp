// Swipe keys through the simulator: what the game receives from a layout
// that binds them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "support/CondensedTrace.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const char* const kSwipeLayout = R"({
  "keysConfig": {"4": {"keyType": "swipeMode",
                       "swipeMode": {"start_x": 200, "start_y": 300, "angle": 90, "length": 100, "speed": 10}}},
  "mouseConfig": {"scrollUp": {"keyType": "swipeMode",
                               "swipeMode": {"start_x": 100, "start_y": 100, "angle": 0, "length": 20, "speed": 10}}}
})";

const char* const kReplayLayout = R"({"keysConfig": {"5": {"keyType": "touchRecord", "touchRecord": {"touches": [
  [{"x": 10, "y": 10, "type": 0, "wait": 0.011}, {"x": 20, "y": 20, "type": 1, "wait": 0.02},
   {"x": 30, "y": 30, "type": 2, "wait": 0.02}]]}}}})";

std::vector<std::string> runSwipes(const std::string& session, const char* layout = kSwipeLayout) {
  Inputs in;
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim(
      {"--layout", in.file("swipes.json", layout), "--script", in.file("swipes.session", session), "--strict"}, out,
      err);
  EXPECT_EQ(status, 0) << err.str();
  return simtest::condensedTrace(out.str(), simtest::Stationary::Keep);
}

TEST(SwipesSimTest, AKeySwipeWalksUpInGrowingStepsIgnoresPressesAndStartsAgainAfterItsEnd) {
  EXPECT_EQ(runSwipes("300 key 4 down\n320 key 4 up\n400 key 4 down\n410 key 4 up\n700 key 4 down\n"),
            (std::vector<std::string>{
                // steps of 5, 7, 11, 17, then 17 (the speed 10 plus 5 reached), the last one cut at the end point
                "300 1 began 200,300", "330 1 moved 200,295", "360 1 moved 200,288", "390 1 moved 200,277",
                "420 1 moved 200,260", "450 1 moved 200,243", "480 1 moved 200,226", "510 1 moved 200,209",
                "540 1 moved 200,200", "540 1 ended 200,200",
                // the press at 400 fell into the swipe; this one starts again as slowly
                "700 2 began 200,300", "730 2 moved 200,295", "760 2 moved 200,288", "790 2 moved 200,277",
                "820 2 moved 200,260", "850 2 moved 200,243", "880 2 moved 200,226", "910 2 moved 200,209",
                "940 2 moved 200,200", "940 2 ended 200,200"}));
}

TEST(SwipesSimTest, WheelNotchesDuringOneWheelSwipeStartOnlyOne) {
  EXPECT_EQ(runSwipes("300 wheel up\n310 wheel up\n320 wheel up\n500 wheel up\n"),
            (std::vector<std::string>{"300 1 began 100,100", "330 1 moved 105,100", "360 1 moved 112,100",
                                      "390 1 moved 120,100", "390 1 ended 120,100", "500 2 began 100,100",
                                      "530 2 moved 105,100", "560 2 moved 112,100", "590 2 moved 120,100",
                                      "590 2 ended 120,100"}));
}

TEST(SwipesSimTest, AReplayIsTimedFromThePressIgnoresPressesDuringItAndStartsAgainAfterIt) {
  EXPECT_EQ(runSwipes("300 key 5 down\n320 key 5 up\n330 key 5 down\n500 key 5 down\n", kReplayLayout),
            (std::vector<std::string>{"312 1 began 10,10", "332 1 moved 20,20", "352 1 ended 30,30",
                                      "512 2 began 10,10", "532 2 moved 20,20", "552 2 ended 30,30"}));
}

}  // namespace
