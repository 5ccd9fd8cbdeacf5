// The native-mode examples through the simulator: a game that reads
// controllers hears the emulated MFi controller or GS gamepad, and never the
// player's own pad.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kNativeSource = VM_SOURCE_DIR;

struct NativeRun {
  int status = 0;
  std::vector<std::string> controllerLines;  // the trace's controller changes, in order
  std::size_t touchLines = 0;
  std::string err;
};

NativeRun runNative(const std::string& gameType, const std::string& mode, const std::string& layout,
                    const std::string& script) {
  std::ostringstream out;
  std::ostringstream err;
  NativeRun run;
  run.status = simtool::runVMHelperSim(
      {"--game-type", gameType, "--mode", mode, "--layout", layout, "--script", script}, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    if (plat::Json::parse(line).contains("controller"))
      run.controllerLines.push_back(line);
    else
      ++run.touchLines;
  }
  return run;
}

NativeRun runExample(const std::string& gameType, const std::string& mode, const std::string& name) {
  return runNative(gameType, mode, (kNativeSource / ("examples/" + name + ".layout.json")).string(),
                   (kNativeSource / ("examples/" + name + ".session")).string());
}

}  // namespace

TEST(NativeModeExampleTest, TheMfiGameHearsKeysSticksAndItsConnectionButNeverThePlayersPad) {
  const NativeRun r = runExample("3", "1", "mfi");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.touchLines, 0u);
  // The player's pad joins the system at 100 ms and never reaches the game:
  // no notification of it, and the list holds the emulated controller only.
  EXPECT_EQ(
      r.controllerLines,
      (std::vector<std::string>{
          R"({"t":0.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})",
          R"({"t":400.0,"origin":"synth","controller":"mfi","element":"buttonA","value":1.0,"pressed":true})",
          R"({"t":500.0,"origin":"synth","controller":"mfi","element":"buttonA","value":0.0,"pressed":false})",
          R"({"t":550.0,"origin":"synth","controller":"mfi","element":"pause"})",
          // the stick's y grows upward in the framework; the slow key halves it at once
          R"({"t":600.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.5,"y":-0.5})",
          R"({"t":650.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.25,"y":-0.25})",
          R"({"t":700.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.5,"y":-0.5})",
          R"({"t":750.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.0,"y":0.0})",
          // the d-pad keys: right, then up and right (up is -1 on the device)
          R"({"t":800.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":1.0,"y":0.0})",
          R"({"t":850.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":1.0,"y":1.0})",
          R"({"t":900.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":1.0,"y":0.0})",
          R"({"t":900.0,"origin":"synth","controller":"mfi","element":"leftThumbstick","x":0.0,"y":0.0})",
          // A held when the layout is handed over in mode 0: released, then the controller leaves
          R"({"t":1000.0,"origin":"synth","controller":"mfi","element":"buttonA","value":1.0,"pressed":true})",
          R"({"t":1100.0,"origin":"synth","controller":"mfi","element":"buttonA","value":0.0,"pressed":false})",
          R"({"t":1100.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"disconnected","controllers":[]})"}));
}

TEST(NativeModeExampleTest, TheGsGameHearsKeysSticksAndItsConnectionHandler) {
  const NativeRun r = runExample("4", "2", "gs");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.touchLines, 0u);
  EXPECT_EQ(r.controllerLines,
            (std::vector<std::string>{
                R"({"t":0.0,"origin":"synth","controller":"gs","event":"connected"})",
                // the gamepad's buttons keep the value 0.0: only their pressed state changes
                R"({"t":300.0,"origin":"synth","controller":"gs","element":"buttonA","value":0.0,"pressed":true})",
                R"({"t":400.0,"origin":"synth","controller":"gs","element":"buttonA","value":0.0,"pressed":false})",
                R"({"t":500.0,"origin":"synth","controller":"gs","element":"dpad.up","value":0.0,"pressed":true})",
                R"({"t":500.0,"origin":"synth","controller":"gs","element":"buttonL2","value":0.0,"pressed":true})",
                R"({"t":600.0,"origin":"synth","controller":"gs","element":"dpad.up","value":0.0,"pressed":false})",
                R"({"t":600.0,"origin":"synth","controller":"gs","element":"buttonL2","value":0.0,"pressed":false})",
                // twice the deflection, each axis on its own, y as it comes
                R"({"t":700.0,"origin":"synth","controller":"gs","element":"rightThumbStick","x":0.5,"y":0.0})",
                R"({"t":700.0,"origin":"synth","controller":"gs","element":"rightThumbStick","x":0.5,"y":-0.5})",
                R"({"t":800.0,"origin":"synth","controller":"gs","element":"rightThumbStick","x":0.0,"y":-0.5})",
                R"({"t":800.0,"origin":"synth","controller":"gs","element":"rightThumbStick","x":0.0,"y":0.0})",
                // A held when the layout is handed over in mode 1: released, then the gamepad leaves
                R"({"t":900.0,"origin":"synth","controller":"gs","element":"buttonA","value":0.0,"pressed":true})",
                R"({"t":1000.0,"origin":"synth","controller":"gs","element":"buttonA","value":0.0,"pressed":false})",
                R"({"t":1000.0,"origin":"synth","controller":"gs","event":"disconnected"})"}));
}

// The MFi layout handed over again in another output mode: the game was told
// its controller went, and it hears nothing more of it, neither keys nor the
// stick, the d-pad or the pause, until mode 1 brings a new controller.
TEST(NativeModeExampleTest, AnMfiGameHearsNothingOfItsControllerOnceToldItWent) {
  const std::string connected =
      R"("origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})";
  for (const char* mode : {"0", "2"}) {
    SCOPED_TRACE(std::string("mode ") + mode);
    Inputs in;
    const std::string script = std::string("400 key 5 down\n500 key 5 up\n1000 mode ") + mode +
                               "\n1300 key 5 down\n1400 key 5 up\n1500 key 6 down\n1600 key 6 up\n"
                               "1700 stick 0 0.5 0.5\n1800 key 3 down\n1900 key 3 up\n2000 stick 0 0 0\n"
                               "3000 mode 1\n3300 key 5 down\n3400 key 5 up\n";
    const NativeRun r =
        runNative("3", "1", (kNativeSource / "examples/mfi.layout.json").string(), in.file("s", script));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.controllerLines,
        (std::vector<std::string>{
            R"({"t":0.0,)" + connected,
            R"({"t":400.0,"origin":"synth","controller":"mfi","element":"buttonA","value":1.0,"pressed":true})",
            R"({"t":500.0,"origin":"synth","controller":"mfi","element":"buttonA","value":0.0,"pressed":false})",
            R"({"t":1000.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"disconnected","controllers":[]})",
            R"({"t":3000.0,)" + connected,
            R"({"t":3300.0,"origin":"synth","controller":"mfi","element":"buttonA","value":1.0,"pressed":true})",
            R"({"t":3400.0,"origin":"synth","controller":"mfi","element":"buttonA","value":0.0,"pressed":false})"}));
  }
}
