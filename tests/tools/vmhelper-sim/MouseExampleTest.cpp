// The shipped mouse example through the simulator: the mouse drags the view
// finger, re-touches at the edge and after resting, switches to the pointer
// that clicks and swipes, and the free-look key takes the view for a while.
#include <gtest/gtest.h>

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

const std::filesystem::path kMouseSource = VM_SOURCE_DIR;

TEST(MouseExampleTest, ViewPointerWheelAndFreeLookFollowTheSessionStepByStep) {
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      simtool::runVMHelperSim({"--layout", (kMouseSource / "examples/mouse.layout.json").string(), "--script",
                               (kMouseSource / "examples/mouse.session").string(), "--orders"},
                              out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_NE(err.str().find("# 0.0 VMConfigParser: the layout binds 2 actions\n"), std::string::npos) << err.str();
  EXPECT_EQ(
      simtest::condensedTrace(out.str()),
      (std::vector<std::string>{
          // the view finger goes down at the hand-over and is dragged by 2 × the movement
          "0 1 began 600,180", "300 1 moved 620,180", "320 1 moved 640,180",
          // past the edge at 660: lifted, back at the centre 30 ms later; the step at 350 is dropped
          "340 1 ended 640,180", "370 2 began 600,180", "400 2 moved 610,180",
          // 100 ms after the mouse rests it is put back at the centre
          "500 2 ended 610,180", "500 3 began 600,180",
          // pointer mode: the click touches at the cursor and follows it
          "600 3 ended 600,180", "600 order setWheelClickPermission", "700 4 began 440,195.75",
          "720 4 moved 460,195.75", "750 4 ended 460,195.75",
          // one wheel notch down: a finger swiped up 100 points from the cursor at the swipe ticks
          "850 5 began 460,195.75", "900 5 moved 460,190.75", "950 5 moved 460,183.75", "1000 5 moved 460,172.75",
          "1050 5 moved 460,155.75", "1100 5 moved 460,130.75", "1150 5 moved 460,95.75", "1200 5 ended 460,95.75",
          // view mode again
          "1300 6 began 600,180", "1300 order setWheelClickPermission",
          // the free-look key takes the view at its queue tick, drags its own finger within 50 points
          // and gives the view back 100 ms after its finger lifts
          "1408 order fpsViewMode", "1408 6 ended 600,180", "1508 7 began 400,150", "1550 7 moved 430,150",
          "1560 7 moved 450,150", "1616 7 ended 450,150", "1716 order fpsViewMode", "1716 8 began 600,180"}));
}

TEST(MouseExampleTest, TappingTheFloatingBallWhileTheViewFingerIsDownCancelsItOnceAndNothingAfter) {
  // The ball's tap opens the editor, which lets go of the view finger while
  // the system still delivers the tap to the ball and then to the game.
  Inputs inputs;
  const std::string script = inputs.file("ball.session",
                                         "300 mouse 10 0\n"
                                         "7000 finger 1 203 32 began\n"
                                         "7080 finger 1 203 32 ended\n");
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim(
      {"--layout", (kMouseSource / "examples/mouse.layout.json").string(), "--script", script, "--quiet"}, out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(simtest::condensedTrace(out.str()),
            (std::vector<std::string>{"0 1 began 600,180", "300 1 moved 620,180", "400 1 ended 620,180",
                                      "400 2 began 600,180", "7080 2 cancelled 600,180"}));
}

TEST(MouseExampleTest, TheFreeLookKeyHeldWhileTheLayoutIsCompiledAgainStillTakesTheViewAtItsNextPress) {
  // A controller connecting compiles the layout again while the free-look
  // key is held: the new layout hears only its release.
  Inputs inputs;
  const std::string script = inputs.file("free-look.session",
                                         "1000 key 9 down\n"
                                         "1000 connect Pad\n"
                                         "1300 key 9 up\n"
                                         "2000 key 9 down\n"
                                         "2100 key 9 up\n");
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim(
      {"--layout", (kMouseSource / "examples/mouse.layout.json").string(), "--script", script, "--quiet", "--orders"},
      out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(simtest::condensedTrace(out.str()),
            (std::vector<std::string>{// the view finger is put down again by the new layout
                                      "0 1 began 600,180", "1000 1 cancelled 600,180", "1000 2 began 600,180",
                                      // the pad is of another kind than the mouse layout: the device
                                      // is released and the pad's layout handed over (here the given
                                      // one again, which stands in for it)
                                      "1000 2 cancelled 600,180", "1000 3 began 600,180",
                                      // the next press takes the view and gives it back
                                      "2008 order fpsViewMode", "2008 3 ended 600,180", "2108 4 began 400,150",
                                      "2120 4 ended 400,150", "2220 order fpsViewMode", "2220 5 began 600,180"}));
}

TEST(MouseExampleTest, AKeyOfTheClickButtonHeldAsThePointerShowsLiftsItsFingerOnRelease) {
  // The left button (key 25) also taps (300, 200) as a key of its own. In
  // pointer mode the mouse's click outranks it, but a press made in view mode
  // is still the key's to release.
  std::ifstream example(kMouseSource / "examples/mouse.layout.json");
  plat::Json layout = plat::Json::parse(std::string(std::istreambuf_iterator<char>(example), {}));
  layout["data"]["keysConfig"]["25"] = {
      {"keyType", "normal"},
      {"normal", {{"down", {{{"x", "300"}, {"y", "200"}}}}, {"needRetouchFPSPoint", "0"}, {"backpackMode", "0"}}}};
  Inputs inputs;
  const std::string layoutFile = inputs.file("mouse-and-key.layout.json", layout.dump());
  const std::string script = inputs.file("pointer.session",
                                         "300 key 25 down\n"
                                         "400 key 27 down\n"
                                         "400 key 27 up\n"
                                         "500 key 25 up\n");
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim({"--layout", layoutFile, "--script", script, "--quiet"}, out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_EQ(simtest::condensedTrace(out.str()),
            (std::vector<std::string>{"0 1 began 600,180", "300 2 began 300,200",
                                      // the middle button shows the pointer: the view finger lifts
                                      "400 1 ended 600,180", "500 2 ended 300,200"}));
}

}  // namespace
