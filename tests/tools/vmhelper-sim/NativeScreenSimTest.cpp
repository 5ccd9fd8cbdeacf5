// The native-mode screen through the simulator: the player opens the editor
// with the ball, taps the row of button A, presses a key and closes; the key
// then drives button A, in this run and the next one over the same sandbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

struct NativeScreenRun {
  int status = 0;
  std::vector<std::string> lines;
  std::string err;
};

NativeScreenRun runNativeScreen(const std::string& sandbox, const std::string& session) {
  std::ostringstream out;
  std::ostringstream err;
  NativeScreenRun run;
  run.status = simtool::runVMHelperSim(
      {"--game-type", "3", "--mode", "1", "--controller", "NVex2", "--sandbox", sandbox, "--quiet", "--script",
       (std::filesystem::path(VM_SOURCE_DIR) / "examples" / session).string()},
      out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  return run;
}

std::string nativeScreenButton(double ms, const char* element, bool pressed) {
  return plat::Json{{"t", ms},
                    {"origin", "synth"},
                    {"controller", "mfi"},
                    {"element", element},
                    {"value", pressed ? 1.0 : 0.0},
                    {"pressed", pressed}}
      .dump();
}

const char* const kNativeScreenConnected =
    R"({"t":3045.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})";

}  // namespace

TEST(NativeScreenSimTest, TheKeyPressedOnTheButtonARowDrivesButtonAAndTheNextRunKeepsIt) {
  Inputs in;
  const std::string sandbox = in.path("sandbox");
  std::filesystem::create_directories(sandbox);

  // Key 4 is button A and key 5 button B by default; after the screen, key 5
  // is button A and key 4 drives nothing. The fingers on the ball, the row
  // and the back button were the editor's: the game saw none of them.
  const NativeScreenRun first = runNativeScreen(sandbox, "native-screen.session");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.lines, (std::vector<std::string>{
                             kNativeScreenConnected, nativeScreenButton(4015, "buttonA", true),
                             nativeScreenButton(4065, "buttonA", false), nativeScreenButton(4515, "buttonB", true),
                             nativeScreenButton(4565, "buttonB", false), nativeScreenButton(10015, "buttonA", true),
                             nativeScreenButton(10065, "buttonA", false)}));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(sandbox) / "Documents/VM_MFIData_0_com.netease.mc.plist"));

  const NativeScreenRun second = runNativeScreen(sandbox, "native-screen-play.session");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.lines, (std::vector<std::string>{kNativeScreenConnected, nativeScreenButton(4015, "buttonA", true),
                                                    nativeScreenButton(4065, "buttonA", false)}));
}
