// The shipped sticks example through the simulator: the left stick and the
// d-pad walk the joystick finger, the right stick drags the view finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "support/CondensedTrace.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kSticksSource = VM_SOURCE_DIR;

TEST(SticksExampleTest, JoystickDpadAndViewControlFollowTheSessionStepByStep) {
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      simtool::runVMHelperSim({"--layout", (kSticksSource / "examples/sticks.layout.json").string(), "--script",
                               (kSticksSource / "examples/sticks.session").string(), "--orders"},
                              out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_NE(err.str().find("# 0.0 VMConfigParser: the layout binds 3 actions\n"), std::string::npos) << err.str();
  EXPECT_EQ(simtest::condensedTrace(out.str()),
            (std::vector<std::string>{
                // the view finger goes down at the first tick and is held
                "16 1 began 600,180",
                // left stick pushed right: from the centre in steps of 8, 24, 48 onto r = 60; at rest it lifts
                "330 2 began 150,260", "360 2 moved 158,260", "390 2 moved 182,260", "420 2 moved 210,260",
                "510 2 ended 210,260",
                // with the run key twice as far: 8, 24, 48, 40 and the last step lands on 270
                "630 3 began 150,260", "660 3 moved 158,260", "690 3 moved 182,260", "720 3 moved 230,260",
                "750 3 moved 270,260", "930 3 ended 270,260",
                // d-pad up and right: the diagonal, 60 points out, in steps of 10, 25, 45
                "1015 4 began 150,260", "1044 4 moved 157.071,252.929", "1073 4 moved 174.749,235.251",
                "1102 4 moved 192.426,217.574", "1305 4 ended 192.426,217.574",
                // right stick: the view finger drags 10 points a tick to the square's edge (640), lifts there
                // and is put down at the centre 30 ms later, going on from there
                "1408 1 moved 610,180", "1424 1 moved 620,180", "1440 1 moved 630,180", "1456 1 moved 640,180",
                "1472 1 ended 640,180", "1502 5 began 600,180", "1502 5 moved 610,180", "1504 5 moved 620,180",
                "1520 5 moved 630,180", "1536 5 moved 640,180", "1552 5 ended 640,180", "1582 6 began 600,180",
                "1582 6 moved 610,180", "1584 6 moved 620,180", "1600 6 moved 630,180",
                // back at rest: lifted, and put back at the centre after the delay
                "1616 6 ended 630,180", "1646 7 began 600,180",
                // the fire key moves it onto the fire button and back
                "1700 7 ended 600,180", "1700 8 began 720,280", "1800 8 ended 720,280", "1800 9 began 600,180"}));
  // The view finger is the one touch held at the end, as the view control holds it for the layout's life: by
  // design, so no touch is left down.
  EXPECT_NE(err.str().find("touch down at the end by design (2800.0 ms): {\"id\":9,\"origin\":\"synth\",\"x\":600.0,"
                           "\"y\":180.0}: held by the view control of the right stick, as it always is\n"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find("still down"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("{\"id\":2,"), std::string::npos);
}

// L2 (key 9) looks about with a stick that also drives a layout's control:
// while the key holds the view the stick feeds the key alone. The player,
// turning or walking, takes the free look, lets go of the stick while looking
// about, then lets go of the key: the view is given back with the second
// order and put down at its centre, and then nothing moves, the view finger
// being the one touch down at the end.
void expectTheStickAtRestAfterAFreeLookOnIt(const std::string& stick) {
  std::ifstream example(kSticksSource / "examples/sticks.layout.json");
  plat::Json layout = plat::Json::parse(std::string(std::istreambuf_iterator<char>(example), {}));
  layout["data"]["keysConfig"]["9"] = {
      {"keyType", "fpsView"},
      {"fpsView", {{"x", "300"}, {"y", "150"}, {"v", "3"}, {"r", "50"}, {"mode", "1"}, {"controller", stick}}}};
  Inputs inputs;
  const std::string layoutFile = inputs.file("free-look.layout.json", layout.dump());
  const std::string script = inputs.file(
      "free-look.session", "300 stick " + stick + " 1 0\n450 key 9 down\n650 stick " + stick + " 0 0\n750 key 9 up\n");
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      simtool::runVMHelperSim({"--layout", layoutFile, "--script", script, "--orders", "--until", "1500"}, out, err);
  EXPECT_EQ(status, 0) << err.str();
  const std::vector<std::string> trace = simtest::condensedTrace(out.str());
  const auto giveBack = std::find(trace.rbegin(), trace.rend(), "852 order fpsViewMode");
  ASSERT_NE(giveBack, trace.rend()) << ::testing::PrintToString(trace);
  EXPECT_EQ(std::vector<std::string>(giveBack.base(), trace.end()).size(), 1u) << ::testing::PrintToString(trace);
  EXPECT_NE(trace.back().find(" began 600,180"), std::string::npos) << trace.back();
  const std::string log = err.str();
  const auto held = log.find("touch down at the end by design");
  ASSERT_NE(held, std::string::npos) << log;
  EXPECT_EQ(log.find("touch down at the end by design", held + 1), std::string::npos) << log;
  EXPECT_EQ(log.find("still down"), std::string::npos) << log;
}

TEST(SticksExampleTest, AStickLetGoWhileAFreeLookKeyOnItHeldTheViewLeavesTheStickAtRestAfterwards) {
  {
    SCOPED_TRACE("the right stick of the view control");
    expectTheStickAtRestAfterAFreeLookOnIt("1");
  }
  {
    SCOPED_TRACE("the left stick of the joystick");
    expectTheStickAtRestAfterAFreeLookOnIt("0");
  }
}

}  // namespace
