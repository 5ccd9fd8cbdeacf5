// The editor's whole road through the simulator, with only the player's
// fingers and the controller's keys: a key learned by press, its button
// dragged onto a point, the editor closed, and the key then taps the game
// there, in this run and in the next one over the same sandbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/render/Picture.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

struct PlacementRun {
  int status = 0;
  std::vector<std::string> trace;
  std::string err;
};

PlacementRun runPlacement(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  args.push_back("--quiet");
  args.push_back("--strict");
  PlacementRun run;
  run.status = simtool::runVMHelperSim(args, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.trace.push_back(line);
  return run;
}

// The game's touches of a trace as "x,y phase" (the times depend on the road
// the keys take: a device's report comes one connection event later).
std::vector<std::string> placementTouches(const std::vector<std::string>& trace) {
  std::vector<std::string> touches;
  for (const auto& line : trace) {
    const plat::Json event = plat::Json::parse(line);
    for (const auto& touch : event["touches"])
      touches.push_back(touch["x"].dump() + "," + touch["y"].dump() + " " + touch["phase"].get<std::string>());
  }
  return touches;
}

const std::filesystem::path kEditorExample = std::filesystem::path(VM_SOURCE_DIR) / "examples/editor.session";

std::string exampleText() {
  std::ifstream in(kEditorExample);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The example with one run of its lines put in another's place.
std::string exampleWith(const std::string& lines, const std::string& instead) {
  std::string text = exampleText();
  const auto at = text.find(lines);
  EXPECT_NE(at, std::string::npos) << lines;
  if (at != std::string::npos) text.replace(at, lines.size(), instead);
  return text;
}

const std::vector<std::string> kTapAtTheDrop = {"150.0,100.0 began", "150.0,100.0 ended"};

}  // namespace

TEST(EditorPlacementSimTest, TheExampleTapsWhereTheLearnedKeysButtonWasDroppedAndTheNextRunStillDoes) {
  Inputs in;
  const std::string sandbox = in.path("sandbox");
  const std::string png = in.path("editor.png");
  const PlacementRun first =
      runPlacement({"--controller", "Vex", "--sandbox", sandbox, "--script", kEditorExample.string(), "--png", png,
                    "--png-at", "8500", "--png-at", "9300"});
  ASSERT_EQ(first.status, 0) << "no finger of the game left down across the editor\n" << first.err;
  EXPECT_EQ(
      first.trace,
      (std::vector<std::string>{
          R"({"t":11515.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":150.0,"y":100.0,"phase":"began"}]})",
          R"({"t":11565.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":150.0,"y":100.0,"phase":"ended"}]})"}))
      << "only B's tap at the drop: the fingers on the ball and the editor were the library's";

  // At 3 pixels per point: the pending button at the centre before the drop,
  // at (150, 100) after it, and the editor's cover elsewhere.
  const auto before = plat::Picture::readPNG(in.path("editor-8500.png"));
  const auto after = plat::Picture::readPNG(in.path("editor-9300.png"));
  ASSERT_TRUE(before && after);
  const auto cover = before->pixel(3 * 700, 3 * 320);
  EXPECT_NE(before->pixel(3 * 406, 3 * 187), cover) << "the pending button at the centre";
  EXPECT_EQ(before->pixel(3 * 150, 3 * 100), cover);
  EXPECT_EQ(after->pixel(3 * 406, 3 * 187), cover) << "taken away from the centre";
  EXPECT_NE(after->pixel(3 * 150, 3 * 100), cover) << "dropped at (150, 100)";

  // A new process over the same sandbox, no editing: the user layout was kept.
  const std::string play = in.file("play.session", "6500 key 5 down\n6550 key 5 up\n");
  const PlacementRun second = runPlacement({"--controller", "Vex", "--sandbox", sandbox, "--script", play});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(placementTouches(second.trace), kTapAtTheDrop);
}

TEST(EditorPlacementSimTest, TheKeyTapsAtTheDropWhicheverWayTheEditorIsClosedAndWhereverTheKeysEnter) {
  const std::string closeButton = "10000 finger 1 588 87.5 began\n10080 finger 1 588 87.5 ended\n";
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string script;
  } cases[] = {
      {"closed by the pad's Start and Select: Start, learned first, goes with the editor",
       {"--controller", "Vex"},
       exampleWith(closeButton, "10000 key 14 down\n10020 key 15 down\n10070 key 15 up\n10080 key 14 up\n")},
      // A touch-pad kind controller told by the device SDK: its first-run
      // notice is dismissed, and its keys must be learned as its own, not as
      // those of an unknown controller of the stick-pad kind.
      {"keys from the device SDK's controller of the touch-pad kind",
       {},
       "1000 connect VM Dusk\n" +
           exampleWith("8000 key 5 down\n",
                       "7500 finger 1 406 259 began\n7580 finger 1 406 259 ended\n8000 key 5 down\n")},
      // The layout the library began to load at launch, waiting for a
      // controller, is loaded once the pad comes, with the editor open: it
      // must not take the released device's place, or the editor's own
      // hand-over at its close is refused and B does nothing.
      {"the pad switched on only once the editor is open; its keys are read about 3 s later",
       {"--controller", "Vex"},
       "0 disconnect Vex off\n"
       "7000 finger 1 203 32 began\n7080 finger 1 203 32 ended\n"
       "7100 connect Vex\n"
       "11000 key 5 down\n11050 key 5 up\n"
       "12000 finger 1 406 187.5 began\n12050 finger 1 300 150 moved\n12100 finger 1 150 100 moved\n"
       "12150 finger 1 150 100 ended\n"
       "13000 finger 1 588 87.5 began\n13080 finger 1 588 87.5 ended\n"
       "14500 key 5 down\n14550 key 5 up\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    std::vector<std::string> args = c.args;
    for (const std::string& arg : {std::string("--script"), in.file("editor.session", c.script)}) args.push_back(arg);
    const PlacementRun run = runPlacement(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(placementTouches(run.trace), kTapAtTheDrop);
  }
}
