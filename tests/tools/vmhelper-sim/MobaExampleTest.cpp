// The shipped MOBA example through the simulator: skill keys aimed by the
// right stick and by the mouse, the map key panned by the left stick, and the
// skill line overlay drawn over the game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/render/Picture.h"
#include "support/CondensedTrace.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kMobaSource = VM_SOURCE_DIR;
const std::string kMobaLayout = (kMobaSource / "examples/moba.layout.json").string();
// The skill line plays in the MOBA game alone: the layout store hands over no
// other game's.
const std::string kMobaBundle = "com.tencent.smoba";

TEST(MobaExampleTest, SkillKeysWalkToTheirAimAndTheMapKeyPansAsTheSessionSays) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim({"--game", kMobaBundle, "--layout", kMobaLayout, "--script",
                                              (kMobaSource / "examples/moba.session").string(), "--strict"},
                                             out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_NE(err.str().find("# 0.0 VMConfigParser: the layout binds 4 actions\n"), std::string::npos) << err.str();
  EXPECT_EQ(simtest::condensedTrace(out.str()),
            (std::vector<std::string>{
                // right stick aim: 5, 15, 30, 50 onto (750, 280); then left in the capped 105, the rest 95
                "320 1 began 650,280", "340 1 moved 655,280", "360 1 moved 670,280", "380 1 moved 700,280",
                "400 1 moved 750,280", "520 1 moved 645,280", "540 1 moved 550,280", "600 1 ended 550,280",
                // the mouse aim was stopped at the circle's edge (560, 300), then came 20 back
                "820 2 began 500,300", "840 2 moved 505,300", "860 2 moved 520,300", "880 2 moved 540,300",
                "950 2 ended 540,300",
                // the map finger pans 2 points every 16 ms
                "1010 3 began 60,60", "1024 3 moved 62,60", "1040 3 moved 64,60", "1056 3 moved 66,60",
                "1072 3 moved 68,60", "1088 3 moved 70,60", "1100 3 ended 70,60"}));
}

// The colours the pictures use, as the help names them.
constexpr plat::Rgba kMobaGameScreen{112, 128, 144, 255};

TEST(MobaExampleTest, APictureShowsTheSkillLineWhereTheRightStickPoints) {
  Inputs in;
  const std::string png = in.path("line.png");
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim({"--game", kMobaBundle, "--layout", kMobaLayout, "--script",
                                              in.file("line.session", "300 stick 1 1 0\n"), "--png", png},
                                             out, err);
  ASSERT_EQ(status, 0) << err.str();
  const auto picture = plat::Picture::readPNG(png);
  ASSERT_TRUE(picture);
  // Pushed right, the line runs from the hero's feet at (406, 199.56) to
  // (601, 199.56) on the 812 x 375 screen, at 3 pixels per point.
  const int row = static_cast<int>(std::lround(3 * 199.5575));
  for (const int x : {430, 500, 570}) {
    SCOPED_TRACE(x);
    const plat::Rgba on = picture->pixel(3 * x, row);
    EXPECT_NE(on, kMobaGameScreen) << "on the line";
    EXPECT_GT(on.g, kMobaGameScreen.g) << "in the line's cyan";
    EXPECT_EQ(picture->pixel(3 * x, row - 3 * 4), kMobaGameScreen) << "4 points above it";
    EXPECT_EQ(picture->pixel(3 * x, row + 3 * 4), kMobaGameScreen) << "4 points below it";
  }
  EXPECT_NE(picture->pixel(3 * 601 + 3 * 8, row), kMobaGameScreen) << "the glow around its end, 20 points wide";
  EXPECT_EQ(picture->pixel(3 * 601 + 3 * 25, row), kMobaGameScreen) << "past the glow";
  EXPECT_EQ(picture->pixel(3 * 350, row), kMobaGameScreen) << "nothing behind the hero";
}

TEST(MobaExampleTest, TheSkillLinesKeyWithTheCombinationKeyHeldTakesTheOverlayAwayAndBack) {
  // Key 23 with the function key 15 held, as the layout's "keys" say. Shown
  // again the overlay is centred, a dot at the hero's feet, until the stick
  // moves.
  const struct {
    const char* session;
    bool line;
    bool dot;
  } cases[] = {
      {"300 stick 1 1 0\n", true, false},
      {"300 stick 1 1 0\n400 key 15 down\n410 key 23 down\n420 key 23 up\n430 key 15 up\n", false, false},
      {"300 stick 1 1 0\n400 key 15 down\n410 key 23 down\n420 key 23 up\n"
       "500 key 23 down\n510 key 23 up\n520 key 15 up\n",
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.session);
    Inputs in;
    const std::string png = in.path("toggle.png");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(simtool::runVMHelperSim({"--game", kMobaBundle, "--layout", kMobaLayout, "--script",
                                       in.file("toggle.session", c.session), "--png", png},
                                      out, err),
              0)
        << err.str();
    const auto picture = plat::Picture::readPNG(png);
    ASSERT_TRUE(picture);
    const int row = static_cast<int>(std::lround(3 * 199.5575));
    EXPECT_EQ(picture->pixel(3 * 500, row) != kMobaGameScreen, c.line) << "on the line pushed right";
    EXPECT_EQ(picture->pixel(3 * 403, row) != kMobaGameScreen, c.dot) << "just behind its start";
  }
}

}  // namespace
