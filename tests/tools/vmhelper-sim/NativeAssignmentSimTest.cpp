// The native-mode key assignment through the simulator: a key given to an
// input of the emulated controller, by the script's step or by the player on
// the editor's native-mode page, is stored in the sandbox and drives that
// input again in the next run, with no layout file given.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

struct AssignmentRun {
  int status = 0;
  std::vector<std::string> controllerLines;
  std::vector<std::string> otherLines;  // touches events the game received
  std::string err;
};

const std::filesystem::path kAssignmentSource = VM_SOURCE_DIR;

// One run of a shipped session (or of a script at a full path) over the
// sandbox, with further options.
AssignmentRun runAssignment(const std::string& sandbox, const std::string& session,
                            const std::vector<std::string>& options = {}) {
  std::ostringstream out;
  std::ostringstream err;
  AssignmentRun run;
  std::vector<std::string> args = {"--game-type", "3", "--sandbox", sandbox};
  args.insert(args.end(), options.begin(), options.end());
  const std::filesystem::path script = std::filesystem::path(session).is_absolute()
                                           ? std::filesystem::path(session)
                                           : kAssignmentSource / "examples" / session;
  args.insert(args.end(), {"--script", script.string()});
  run.status = simtool::runVMHelperSim(args, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    if (plat::Json::parse(line).contains("controller"))
      run.controllerLines.push_back(line);
    else
      run.otherLines.push_back(line);
  }
  return run;
}

std::string buttonLine(double ms, const std::string& element, bool pressed) {
  return plat::Json{{"t", ms},
                    {"origin", "synth"},
                    {"controller", "mfi"},
                    {"element", element},
                    {"value", pressed ? 1.0 : 0.0},
                    {"pressed", pressed}}
      .dump();
}

}  // namespace

TEST(NativeAssignmentSimTest, AnAssignedKeyIsStoredAndDrivesTheSameInputAfterARestart) {
  Inputs in;
  const std::string sandbox = in.path("sandbox");
  std::filesystem::create_directories(sandbox);

  // The pad's defaults: key 4 is button A, key 7 button Y. Then button A
  // takes key 7 (Y loses it), and key 4 drives nothing.
  AssignmentRun first = runAssignment(sandbox, "native-assign.session");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_GE(first.controllerLines.size(), 1u) << first.err;
  EXPECT_NE(first.controllerLines.front().find(R"("event":"connected")"), std::string::npos);
  std::vector<std::string> buttons;
  for (const auto& line : first.controllerLines)
    if (line.find("element") != std::string::npos) buttons.push_back(line);
  EXPECT_EQ(buttons, (std::vector<std::string>{buttonLine(400, "buttonA", true), buttonLine(450, "buttonA", false),
                                               buttonLine(800, "buttonA", true), buttonLine(850, "buttonA", false)}));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(sandbox) / "Documents/VM_MFIData_0_com.netease.mc.plist"));

  // A new process over the same sandbox, without the change: key 7 still
  // drives button A, key 4 nothing, the other keys their defaults.
  AssignmentRun second = runAssignment(sandbox, "native-play.session");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(
      second.controllerLines,
      (std::vector<std::string>{
          R"({"t":100.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})",
          buttonLine(400, "buttonA", true), buttonLine(450, "buttonA", false), buttonLine(600, "buttonB", true),
          buttonLine(650, "buttonB", false),
          R"({"t":700.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.5,"y":0.0})",
          R"({"t":750.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.0,"y":0.0})"}));
}

TEST(NativeAssignmentSimTest, WithoutTheStoredAssignmentTheSameSessionHasTheDefaults) {
  Inputs in;
  const std::string sandbox = in.path("fresh");
  std::filesystem::create_directories(sandbox);
  const AssignmentRun run = runAssignment(sandbox, "native-play.session");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> buttons;
  for (const auto& line : run.controllerLines)
    if (line.find("button") != std::string::npos) buttons.push_back(line);
  EXPECT_EQ(buttons, (std::vector<std::string>{buttonLine(400, "buttonY", true), buttonLine(450, "buttonY", false),
                                               buttonLine(500, "buttonA", true), buttonLine(550, "buttonA", false),
                                               buttonLine(600, "buttonB", true), buttonLine(650, "buttonB", false)}));
}

TEST(NativeAssignmentSimTest, TheAssignStepChecksItsActionAndKeyBeforeAnythingRuns) {
  Inputs in;
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"100 assign 21 4", "action id 21 is outside 0..20"},
      {"100 assign 0 177", "key id 177 is outside 0..176"},
      {"100 assign 0", "missing key id"},
      {"100 assign x 4", "action id \"x\" is not a whole number"},
      {"100 assign 0 4 5", "unexpected \"5\""},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        simtool::runVMHelperSim({"--game-type", "3", "--script", in.file("bad.session", c.line)}, out, err);
    EXPECT_EQ(status, simtool::kExitBadInput) << c.line;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << c.line << ": " << err.str();
    EXPECT_EQ(out.str(), "") << c.line;
  }
}

TEST(NativeAssignmentSimTest, TheKeyPressedOnThePagesButtonARowDrivesButtonAAndTheNextRunKeepsIt) {
  Inputs in;
  const std::string sandbox = in.path("page");
  std::filesystem::create_directories(sandbox);
  const std::vector<std::string> pad = {"--mode", "1", "--controller", "NVex2"};
  const std::string connected =
      R"({"t":3045.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})";

  // Key 4 is button A and key 5 button B by default; after the page, key 5
  // is button A and key 4 drives nothing. The fingers on the ball, the row
  // and the back button were the editor's: the game saw none of them.
  const AssignmentRun first = runAssignment(sandbox, "native-screen.session", pad);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.controllerLines,
            (std::vector<std::string>{connected, buttonLine(4015, "buttonA", true), buttonLine(4065, "buttonA", false),
                                      buttonLine(4515, "buttonB", true), buttonLine(4565, "buttonB", false),
                                      buttonLine(10015, "buttonA", true), buttonLine(10065, "buttonA", false)}));
  EXPECT_TRUE(first.otherLines.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(sandbox) / "Documents/VM_MFIData_0_com.netease.mc.plist"));

  const AssignmentRun second = runAssignment(sandbox, "native-screen-play.session", pad);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.controllerLines, (std::vector<std::string>{connected, buttonLine(4015, "buttonA", true),
                                                              buttonLine(4065, "buttonA", false)}));
}

// The pad goes and a Q1 mouse takes its place, the editor never opened: the
// emulated controller follows the Q1's family (key 64 is its button A), not
// the pad's (key 4), which the device built at the pad's connection held.
TEST(NativeAssignmentSimTest, AControllerOfAnotherFamilyTakingThePadsPlaceDrivesByItsOwnFamilysAssignment) {
  Inputs in;
  const std::string sandbox = in.path("families");
  std::filesystem::create_directories(sandbox);
  const std::string script = in.file("families.session",
                                     "100 connect Velmora Pad\n"
                                     "400 key 4 down\n"
                                     "450 key 4 up\n"
                                     "500 disconnect Velmora Pad\n"
                                     "600 connect Velmora Q1\n"
                                     "1000 key 64 down\n"
                                     "1050 key 64 up\n"
                                     "1100 key 4 down\n"
                                     "1150 key 4 up\n");
  const AssignmentRun run = runAssignment(sandbox, script);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> buttons;
  for (const auto& line : run.controllerLines)
    if (line.find("button") != std::string::npos) buttons.push_back(line);
  EXPECT_EQ(buttons, (std::vector<std::string>{buttonLine(400, "buttonA", true), buttonLine(450, "buttonA", false),
                                               buttonLine(1000, "buttonA", true), buttonLine(1050, "buttonA", false)}))
      << run.err;
}
