// The player's fingers in the simulator go through the library's windows:
// the floating ball opens the editor, whose screens take the fingers, and
// the game (and so the trace) gets only what no window of ours took.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/render/Picture.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

struct EditorSimRun {
  int status;
  std::string out;
  std::string err;
};

EditorSimRun runEditorSim(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim(args, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> editorSimLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

constexpr plat::Rgba kEditorSimGameScreen{112, 128, 144, 255};

}  // namespace

TEST(EditorOpenSimTest, TheExampleTapsTheBallOpensAndClosesTheEditorAndTheTraceHasOnlyTheGamesFinger) {
  Inputs in;
  const std::string png = in.path("shot.png");
  const std::string script = (std::filesystem::path(VM_SOURCE_DIR) / "examples/editor-open.session").string();
  const EditorSimRun r = runEditorSim(
      {"--script", script, "--png", png, "--png-at", "6500", "--png-at", "9000", "--png-at", "7500", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      editorSimLines(r.out),
      (std::vector<std::string>{
          R"({"t":9500.0,"origin":"system","touches":[{"finger":1,"id":1,"x":600.0,"y":300.0,"phase":"began"}]})",
          R"({"t":9580.0,"origin":"system","touches":[{"finger":1,"id":1,"x":600.0,"y":300.0,"phase":"ended"}]})"}))
      << "the taps on the ball and on the close button were the library's";
  EXPECT_FALSE(std::filesystem::exists(png)) << "several times: each picture is named after its time";

  const auto before = plat::Picture::readPNG(in.path("shot-6500.png"));
  const auto open = plat::Picture::readPNG(in.path("shot-7500.png"));
  const auto after = plat::Picture::readPNG(in.path("shot-9000.png"));
  ASSERT_TRUE(before && open && after);
  // At 3 pixels per point: the ball at (203, 32), the editor's panel around
  // the middle of the screen.
  EXPECT_NE(before->pixel(3 * 203, 3 * 32), kEditorSimGameScreen) << "the ball";
  EXPECT_EQ(before->pixel(3 * 406, 3 * 120), kEditorSimGameScreen) << "the game, no editor yet";
  EXPECT_NE(open->pixel(3 * 406, 3 * 120), kEditorSimGameScreen) << "the no-device screen";
  EXPECT_NE(open->pixel(3 * 20, 3 * 20), kEditorSimGameScreen) << "the editor covers the whole game";
  EXPECT_EQ(after->pixel(3 * 406, 3 * 120), kEditorSimGameScreen) << "closed by its close button";
  EXPECT_NE(after->pixel(3 * 203, 3 * 32), kEditorSimGameScreen) << "the ball is back";
}

TEST(EditorOpenSimTest, HelpTellsWhereTheBallFirstShowsOnTheScreenGiven) {
  for (const auto& [screen, place] :
       std::vector<std::pair<std::string, std::string>>{{"812x375", "(203, 32) on this 812x375 screen"},
                                                        {"667x375", "(166.75, 32) on this 667x375 screen"},
                                                        {"375x667", "(166.75, 32) on this 375x667 screen"}}) {
    SCOPED_TRACE(screen);
    const EditorSimRun r = runEditorSim({"--screen", screen, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(place), std::string::npos);
    EXPECT_NE(r.out.find("The game receives only the\nfingers no window of the library took"), std::string::npos);
  }
}

// The system sends a finger on the ball with every library touch that is
// down, as every event carries the other origin's latest touches: the game
// gets that event for the touch it holds, stationary, though not the ball's
// finger. The help says so.
TEST(EditorOpenSimTest, ATapOnTheBallWhileALibraryTouchIsDownReachesTheGameAsThatTouchHeldStill) {
  Inputs in;
  const std::string layout = (std::filesystem::path(VM_SOURCE_DIR) / "examples/tap.layout.json").string();
  const EditorSimRun r =
      runEditorSim({"--layout", layout, "--script",
                    in.file("s", "6500 key 4 down\n6600 finger 1 203 32 began\n6650 finger 1 203 32 ended\n"),
                    "--quiet", "--until", "7000"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      editorSimLines(r.out),
      (std::vector<std::string>{
          R"({"t":6500.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"began"}]})",
          R"({"t":6600.0,"origin":"system","touches":[{"finger":2,"id":1,"x":300.0,"y":200.0,"phase":"stationary"}]})",
          // The tap opens the editor, which lifts every library touch.
          R"({"t":6650.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"cancelled"}]})"}));

  std::string help = runEditorSim({"--help"}).out;
  std::replace(help.begin(), help.end(), '\n', ' ');
  EXPECT_NE(help.find("a tap on the ball or on the editor leaves no line of its own, unless a library touch is down"),
            std::string::npos);
  EXPECT_NE(help.find("a \"system\" line with the library's touches, stationary"), std::string::npos);
}
