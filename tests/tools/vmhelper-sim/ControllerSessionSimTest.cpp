// Sessions from the device up: a simulated controller of each model is in
// range from the start, the library's device SDK finds and connects it over
// the simulated radio, and the script's controller steps are the device's own
// reports, decoded by the library as a real device's would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMHelper/core/VMHelper.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/World.h"
#include "sim/SimController.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/LayoutCheckPresses.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

using Lines = std::vector<std::string>;

const std::filesystem::path kSource = VM_SOURCE_DIR;

struct SimRun {
  int status;
  Lines out;
  std::string err;
};

SimRun run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim(args, out, err);
  Lines lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return {status, lines, err.str()};
}

// A touches event of the one synthesized finger at the tap point (300, 200).
std::string tap(const char* t, int id, const char* phase) {
  return std::string(R"({"t":)") + t + R"(,"origin":"synth","touches":[{"finger":1,"id":)" + std::to_string(id) +
         R"(,"x":300.0,"y":200.0,"phase":")" + phase + R"("}]})";
}

// A touches event of the one synthesized finger at POINT ("x":..,"y":..).
std::string touchAt(const char* t, int id, const char* point, const char* phase) {
  return std::string(R"({"t":)") + t + R"(,"origin":"synth","touches":[{"finger":1,"id":)" + std::to_string(id) + "," +
         point + R"(,"phase":")" + phase + R"("}]})";
}

// A layout whose key A taps (300, 200), R1 (500, 120), and A with select
// (the combination function key) held (150, 120).
const char* kChordLayout = R"({"keysConfig": {
    "4": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}},
    "11": {"keyType": "normal", "normal": {"down": [{"x": "500", "y": "120"}], "needRetouchFPSPoint": 0, "backpackMode": 0}}},
  "combinedKeysConfig": [{"type": "setting", "setting": {"funKey": "15"}},
    {"type": "normal", "normal": {"x": "150", "y": "120", "keys": ["15", "4"], "needRetouchFPSPoint": 0,
      "backpackMode": 0}}]})";

// A layout whose key KEY taps (300, 200).
std::string tapLayout(std::int64_t key) {
  return R"({"keysConfig": {")" + std::to_string(key) +
         R"(": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}}}})";
}

}  // namespace

// The shipped example: the W5 advertises and is paired over classic
// Bluetooth; the library connects it once its Bluetooth watcher finds
// Bluetooth on (2 s) and has its answers by about 5.4 s. Each report reaches
// the game one radio latency (15 ms) after the step.
TEST(ControllerSessionSimTest, TheHeldKeyOfAnAdvertisingPadTapsTheGameAndItsSwitchingOffLiftsTheFinger) {
  const SimRun r = run({"--controller", "W5", "--layout", (kSource / "examples/tap.layout.json").string(), "--script",
                        (kSource / "examples/pad.session").string(), "--strict"});

  EXPECT_EQ(r.status, 0) << r.err;
  const auto backpack = [](const char* t, int id, const char* phase) {
    return std::string(R"({"t":)") + t + R"(,"origin":"synth","touches":[{"finger":1,"id":)" + std::to_string(id) +
           R"(,"x":760.0,"y":40.0,"phase":")" + phase + R"("}]})";
  };
  const auto click = [](const char* t, int id, const char* phase) {
    return std::string(R"({"t":)") + t + R"(,"origin":"synth","touches":[{"finger":1,"id":)" + std::to_string(id) +
           R"(,"x":500.0,"y":120.0,"phase":")" + phase + R"("}]})";
  };
  EXPECT_EQ(r.out,
            (Lines{// A held 300 ms: the finger stays down until its release
                   tap("6015.0", 1, "began"), tap("6315.0", 1, "ended"),
                   // B held 250 ms: a serial click every 100 ms (a period in single precision)
                   click("6515.0", 2, "began"), click("6515.0", 2, "ended"), click("6615.0", 3, "began"),
                   click("6615.0", 3, "ended"), click("6715.0", 4, "began"), click("6715.0", 4, "ended"),
                   // A held again, and the pad switched off meanwhile: the finger goes with it
                   tap("7015.0", 5, "began"), tap("7215.0", 5, "cancelled"),
                   // switched on again: connected anew, and A taps once the pad has answered
                   tap("11015.0", 6, "began"), tap("11315.0", 6, "ended"),
                   // Y, the backpack key: a tap on opening, a tap on closing
                   backpack("11615.0", 7, "began"), backpack("11615.0", 7, "ended"), backpack("12015.0", 8, "began"),
                   backpack("12015.0", 8, "ended")}));
  EXPECT_EQ(r.err.find("still down"), std::string::npos) << r.err;

  // make run's command adds --orders: the trace then has the backpack's two.
  const SimRun withOrders = run({"--controller", "W5", "--layout", (kSource / "examples/tap.layout.json").string(),
                                 "--script", (kSource / "examples/pad.session").string(), "--orders"});
  Lines orders;
  for (const auto& line : withOrders.out)
    if (line.find("\"order\"") != std::string::npos) orders.push_back(line);
  EXPECT_EQ(orders, (Lines{R"({"t":11615.0,"order":{"name":"didOpenBackPack"}})",
                           R"({"t":12015.0,"order":{"name":"didCloseBackPack"}})"}));
  std::ifstream script(kSource / "scripts/run-example.sh");
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("--controller W5 --layout examples/tap.layout.json --script examples/pad.session --orders"),
            std::string::npos);
}

// A with its finger down when the pad leaves, then the pad back and A
// pressed and released: the finger goes when the pad does, and the pad that
// came back taps again. Nothing is left down at the end (--strict). Both
// ways back are tried: the advertising W5 is taken again at its next
// advertisement, the NVex2, connected to the system, at the central's next
// search.
TEST(ControllerSessionSimTest, APadThatLeavesMidSessionReconnectsAndLeavesNoFingerDownAcrossTheDrop) {
  struct Case {
    const char* model;
    const char* what;
    std::string leave;
    std::string back;
    const char* dropped;  // when the game sees the finger go
  };
  const Case cases[] = {
      // the pad's link ends, and the central hears it one radio latency later
      {"W5", "switched off and on", "disconnect W5 off", "connect W5", "6515.0"},
      {"W5", "out of range and back", "disconnect W5 away", "connect W5", "6515.0"},
      {"NVex2", "switched off and on", "disconnect NVex2 off", "connect NVex2", "6515.0"},
      // the phone's radio ends every link at once
      {"W5", "Bluetooth off and on", "bluetooth off", "bluetooth on", "6500.0"},
      {"NVex2", "Bluetooth off and on", "bluetooth off", "bluetooth on", "6500.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.what);
    Inputs in;
    const std::string script =
        "6000 key 4 down\n6500 " + c.leave + "\n7000 " + c.back + "\n13000 key 4 down\n13500 key 4 up\n";
    const SimRun r = run({"--controller", c.model, "--layout", in.file("l.json", tapLayout(4)), "--script",
                          in.file("s", script), "--strict"});

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (Lines{tap("6015.0", 1, "began"), tap(c.dropped, 1, "cancelled"), tap("13015.0", 2, "began"),
                            tap("13515.0", 2, "ended")}));
  }
}

// The other maker's pad on the keyboard channel, switched off or cut off with
// the phone's Bluetooth while it holds a key: its key-up never comes, so the
// finger is lifted when the pad goes, and its next press after reconnecting
// taps again.
TEST(ControllerSessionSimTest, AKeyboardChannelPadThatGoesWithAKeyHeldLiftsTheFingerAndTapsAgainWhenBack) {
  const std::pair<const char*, const char*> ways[] = {{"disconnect MOCUTE off", "connect MOCUTE"},
                                                      {"bluetooth off", "bluetooth on"}};
  for (const auto& [leave, back] : ways) {
    SCOPED_TRACE(leave);
    Inputs in;
    const std::string script =
        std::string("6000 key 4 down\n6500 ") + leave + "\n7000 " + back + "\n13000 key 4 down\n13500 key 4 up\n";
    const SimRun r = run({"--controller", "MOCUTE", "--layout", in.file("l.json", tapLayout(4)), "--script",
                          in.file("s", script), "--strict"});

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (Lines{tap("6000.0", 1, "began"), tap("6500.0", 1, "ended"), tap("13000.0", 2, "began"),
                            tap("13500.0", 2, "ended")}));
  }
}

// Every model of the table, as it meets the phone (advertising and paired,
// connected to the system, or on the keyboard channel), taps the game with a
// key of its own. BLE reports reach the game one radio latency (15 ms) after
// the step, typed key codes at once.
TEST(ControllerSessionSimTest, EachModelOfTheTableConnectsAndTapsTheGame) {
  struct Case {
    const char* model;
    std::int64_t key;
    const char* down;  // when the game sees the press, and the release 300 ms later
    const char* up;
  };
  const Case cases[] = {
      {"W5", 4, "6015.0", "6315.0"},     {"Vex", 4, "6015.0", "6315.0"},   {"NVex", 4, "6015.0", "6315.0"},
      {"Opal", 4, "6015.0", "6315.0"},   {"NVex2", 4, "6015.0", "6315.0"}, {"Dusk", 4, "6015.0", "6315.0"},
      {"Fern", 8, "6015.0", "6315.0"},   {"Wisp", 8, "6015.0", "6315.0"},  {"Brio", 65, "6015.0", "6315.0"},
      {"Lark1", 80, "6015.0", "6315.0"}, {"GW8", 4, "6015.0", "6315.0"},   {"Q1", 24, "6015.0", "6315.0"},
      {"MOCUTE", 4, "6000.0", "6300.0"}, {"GK", 8, "6015.0", "6315.0"},    {"GK", 12, "6015.0", "6315.0"},
  };
  // The system game controller, below, is the table's other row.
  std::set<std::string> played = {"GV156"};
  for (const auto& c : cases) played.insert(c.model);
  for (const auto& model : sim::simControllerModels())
    EXPECT_EQ(played.count(model.name), 1u) << model.name << " is not played here";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    Inputs in;
    const std::string key = std::to_string(c.key);
    const SimRun r = run({"--controller", c.model, "--layout", in.file("l.json", tapLayout(c.key)), "--script",
                          in.file("s", "6000 key " + key + " down\n6300 key " + key + " up\n"), "--strict"});

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (Lines{tap(c.down, 1, "began"), tap(c.up, 1, "ended")}));
  }
}

// A game controller the system knows is there from the start in a game that
// links the game-controller framework; the library takes it, and its button A
// reaches the game through the library's own emulated controller.
TEST(ControllerSessionSimTest, ASystemGameControllerReachesAGameThatLinksTheFramework) {
  Inputs in;
  const SimRun r = run({"--controller", "GV156", "--game-type", "3", "--script",
                        in.file("s", "6000 key 4 down\n6300 key 4 up\n"), "--strict"});

  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      (Lines{
          R"({"t":0.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})",
          R"({"t":6000.0,"origin":"synth","controller":"mfi","element":"buttonA","value":1.0,"pressed":true})",
          R"({"t":6300.0,"origin":"synth","controller":"mfi","element":"buttonA","value":0.0,"pressed":false})"}));
}

// A controller there at 0 ms has the library hand over the game's own layout
// as it connects; the layout given to the simulator takes its place all the
// same, and the run says so.
TEST(ControllerSessionSimTest, TheGivenLayoutReplacesTheOneTheLibraryHandedOverForAControllerThereFromTheStart) {
  Inputs in;
  const SimRun r = run({"--controller", "GV156", "--game-type", "3", "--layout", in.file("l.json", tapLayout(4)),
                        "--script", in.file("s", "6000 key 4 down\n6300 key 4 up\n"), "--strict"});

  EXPECT_EQ(r.status, 0) << r.err;
  // The library's own hand-over had connected its emulated controller; the
  // given layout, in mode 0, takes it away again and taps the game.
  EXPECT_EQ(
      r.out,
      (Lines{
          R"({"t":0.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})",
          R"({"t":0.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"disconnected","controllers":[]})",
          tap("6000.0", 1, "began"), tap("6300.0", 1, "ended")}));
  EXPECT_NE(r.err.find("--layout replaces it"), std::string::npos) << r.err;
}

// Bluetooth switched off ends the system controller's link as every other:
// the library lets go of the held key then, not at the key's release, and the
// controller, still on, is back once Bluetooth is.
TEST(ControllerSessionSimTest, BluetoothSwitchedOffDisconnectsASystemGameControllerUntilItIsBackOn) {
  Inputs in;
  const SimRun r =
      run({"--controller", "GV156", "--game-type", "3", "--script",
           in.file("s",
                   "6000 key 4 down\n6100 bluetooth off\n6200 key 4 up\n6300 bluetooth on\n7000 key 4 down\n"
                   "7100 key 4 up\n"),
           "--strict"});

  EXPECT_EQ(r.status, 0) << r.err;
  auto buttonA = [](const char* t, bool pressed) {
    return std::string(R"({"t":)") + t + R"(,"origin":"synth","controller":"mfi","element":"buttonA","value":)" +
           (pressed ? "1.0" : "0.0") + R"(,"pressed":)" + (pressed ? "true" : "false") + "}";
  };
  EXPECT_EQ(
      r.out,
      (Lines{
          R"({"t":0.0,"origin":"synth","controller":"mfi","vendorName":"CHDemoController: 1","event":"connected","controllers":["CHDemoController: 1"]})",
          buttonA("6000.0", true), buttonA("6100.0", false), buttonA("7000.0", true), buttonA("7100.0", false)}));
}

// Switched off, a pad comes back holding nothing; out of range, it still
// holds what the player held, and its next report (here a stick's) says so.
TEST(ControllerSessionSimTest, APadBackInRangeStillHoldsItsKeyWhileOneSwitchedOffAndOnHoldsNothing) {
  struct Case {
    const char* how;
    Lines trace;
  };
  const Case cases[] = {
      {"off", {tap("6015.0", 1, "began"), tap("6515.0", 1, "cancelled")}},
      {"away",
       {tap("6015.0", 1, "began"), tap("6515.0", 1, "cancelled"), tap("11015.0", 2, "began"),
        tap("11515.0", 2, "ended")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Inputs in;
    const std::string script = std::string("6000 key 4 down\n6500 disconnect W5 ") + c.how +
                               "\n7000 connect W5\n11000 stick 0 0.5 0\n11500 key 4 up\n";
    const SimRun r = run({"--controller", "W5", "--layout", in.file("l.json", tapLayout(4)), "--script",
                          in.file("s", script), "--strict"});

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.trace);
  }
}

// A pad switched off while it holds select (the layout's combination function
// key) or start (half of two settings-window rows) sends no release for it.
// Switched on again it holds nothing: A taps its own point, not its
// combination's, and R1 taps the game instead of opening the editor with the
// start no longer held.
TEST(ControllerSessionSimTest, AKeyHeldWhenThePadIsSwitchedOffCountsAsUpWhenItIsBack) {
  const char* a = R"("x":300.0,"y":200.0)";
  const char* r1 = R"("x":500.0,"y":120.0)";
  for (const char* held : {"select", "start"}) {
    SCOPED_TRACE(held);
    Inputs in;
    const std::string script = std::string("6000 key ") + held +
                               " down\n6500 disconnect W5 off\n7000 connect W5\n"
                               "13000 key 4 down\n13100 key 4 up\n13200 key 11 down\n13300 key 11 up\n";
    const SimRun r = run({"--controller", "W5", "--layout", in.file("l.json", kChordLayout), "--script",
                          in.file("s", script), "--strict"});

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (Lines{touchAt("13015.0", 1, a, "began"), touchAt("13115.0", 1, a, "ended"),
                            touchAt("13215.0", 2, r1, "began"), touchAt("13315.0", 2, r1, "ended")}));
  }
}

// Two pads, and one of them leaves: the keys it held go with it, those the
// other holds stay held. The keys come from the pad connected last.
TEST(ControllerSessionSimTest, APadThatLeavesTakesItsOwnHeldKeysAndLeavesTheOtherPadsHeld) {
  const char* a = R"("x":300.0,"y":200.0)";
  const char* chord = R"("x":150.0,"y":120.0)";
  const struct {
    const char* name;
    const char* script;
    Lines out;
  } cases[] = {
      {"select held by the pad that stays: A makes its chord",
       "6000 sdk-connect Pad One\n6100 sdk-connect Pad Two\n6500 key select down\n6600 sdk-disconnect Pad One\n"
       "7000 key 4 down\n7100 key 4 up\n",
       {touchAt("7000.0", 1, chord, "began"), touchAt("7100.0", 1, chord, "ended")}},
      {"select held by the pad that leaves: A taps alone",
       "6000 sdk-connect Pad One\n6300 key select down\n6400 sdk-connect Pad Two\n6600 sdk-disconnect Pad One\n"
       "7000 key 4 down\n7100 key 4 up\n",
       {touchAt("7000.0", 1, a, "began"), touchAt("7100.0", 1, a, "ended")}},
      // R1 with start held opens the editor: nothing reaches the game.
      {"start held by the pad that stays: R1 opens the editor",
       "6000 sdk-connect Pad One\n6100 sdk-connect Pad Two\n6500 key start down\n6600 sdk-disconnect Pad One\n"
       "7000 key 11 down\n7100 key 11 up\n",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Inputs in;
    const SimRun r = run({"--layout", in.file("l.json", kChordLayout), "--script", in.file("s", c.script), "--strict"});

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
  }
}

namespace {

// The fingers of a trace from `fromMs` on, without times and ids: where each
// touch of each event is and in which phase.
Lines fingersFrom(const Lines& trace, double fromMs) {
  Lines fingers;
  for (const auto& line : trace) {
    const plat::Json event = plat::Json::parse(line);
    if (event["t"].get<double>() < fromMs) continue;
    std::string text;
    for (const auto& touch : event["touches"])
      text += touch["x"].dump() + "," + touch["y"].dump() + " " + touch["phase"].get<std::string>() + "; ";
    fingers.push_back(text);
  }
  return fingers;
}

// The script with every step `ms` later.
std::string later(const std::string& script, int ms) {
  std::istringstream in(script);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    out += std::to_string(std::stoi(line.substr(0, space)) + ms) + line.substr(space) + "\n";
  }
  return out;
}

}  // namespace

// Sticks, mouse movement, wheel notches and touch-pad movement, turned by the device into its
// own reports and decoded by the library, move the game's fingers as the
// same steps given at the SDK level one radio latency later do. (Values the
// reports carry exactly: full stick deflections, whole mouse counts.)
TEST(ControllerSessionSimTest, TheDevicesStepsMoveTheFingersTheirSdkLevelStepsMove) {
  struct Case {
    const char* model;
    const char* layout;
    std::string script;
  };
  // The left stick right and back, then up. (Not the view's stick: how far
  // its finger gets in a given time hangs on its tick's phase.)
  const std::string sticks = "6000 stick 0 1 0\n6200 stick 0 0 0\n6400 stick 0 0 -1\n6600 stick 0 0 0\n";
  // The view moved, then pointer mode and a wheel notch down (a swipe up).
  const std::string mouse =
      "6000 mouse 10 0\n6020 mouse 10 -5\n6300 key 27 down\n6300 key 27 up\n6400 wheel down\n7000 wheel up\n";
  const Case cases[] = {
      {"W5", "examples/sticks.layout.json", sticks},
      {"NVex2", "examples/sticks.layout.json", sticks},
      {"Brio", "examples/mouse.layout.json", mouse},
      {"Q1", "examples/mouse.layout.json", mouse},
      // The layout's touch pad view asks the pad for movement reports.
      {"Dusk", "examples/all-kinds.layout.json", "6000 pad offset 5 0\n6020 pad offset 5 -3\n6300 pad offset -8 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    Inputs in;
    const std::string layout = (kSource / c.layout).string();
    const SimRun device =
        run({"--controller", c.model, "--layout", layout, "--script", in.file("device", c.script), "--quiet"});
    const SimRun sdk = run({"--layout", layout, "--script", in.file("sdk", later(c.script, 15)), "--quiet"});

    ASSERT_EQ(device.status, 0) << device.err;
    const Lines fingers = fingersFrom(device.out, 6000);
    EXPECT_GE(fingers.size(), 4u) << "the steps move no finger";
    EXPECT_EQ(fingers, fingersFrom(sdk.out, 6000));
  }
}

// The GK's touch surface: pad point steps are one finger on the surface, and
// the library turns a finger inside one of the surface's four areas into
// that area's shoulder key. They tap the game as the key steps given at the
// SDK level one radio latency later do, the session's pad lying over the
// surface as the player sees it (L1 upper left, L2 lower left, R1 upper
// right, R2 lower right, the middle lines pressing nothing).
TEST(ControllerSessionSimTest, TheGKsSurfacePointsTapTheGameAsTheirAreasKeysAtTheSdkLevelDo) {
  // Each shoulder key taps a point of its own.
  const std::string layout =
      R"({"keysConfig": {)"
      R"("8": {"keyType": "normal", "normal": {"down": [{"x": "100", "y": "100"}], "needRetouchFPSPoint": 0, "backpackMode": 0}},)"
      R"("9": {"keyType": "normal", "normal": {"down": [{"x": "200", "y": "100"}], "needRetouchFPSPoint": 0, "backpackMode": 0}},)"
      R"("11": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "100"}], "needRetouchFPSPoint": 0, "backpackMode": 0}},)"
      R"("12": {"keyType": "normal", "normal": {"down": [{"x": "400", "y": "100"}], "needRetouchFPSPoint": 0, "backpackMode": 0}}}})";
  struct Case {
    const char* what;
    std::string device;
    std::string sdk;
    std::size_t events;  // the touches events the game gets
  };
  const Case cases[] = {
      {"upper left", "6000 pad point -0.5 -0.5 begin\n6300 pad point -0.5 -0.5 end\n",
       "6015 key 8 down\n6315 key 8 up\n", 2},
      {"lower left", "6000 pad point -0.5 0.5 begin\n6300 pad point -0.5 0.5 end\n", "6015 key 9 down\n6315 key 9 up\n",
       2},
      {"upper right", "6000 pad point 0.5 -0.5 begin\n6300 pad point 0.5 -0.5 end\n",
       "6015 key 11 down\n6315 key 11 up\n", 2},
      {"lower right", "6000 pad point 0.8 0.8 begin\n6300 pad point 0.8 0.8 end\n",
       "6015 key 12 down\n6315 key 12 up\n", 2},
      // one area's key goes as the finger leaves it, the other's comes
      {"moved across the surface",
       "6000 pad point -0.5 -0.5 begin\n6200 pad point 0.5 0.5 move\n6400 pad point 0.5 0.5 end\n",
       "6015 key 8 down\n6215 key 8 up\n6215 key 12 down\n6415 key 12 up\n", 4},
      // the strip between the sides and the line between upper and lower
      // hold nothing
      {"onto and off the middle lines",
       "6000 pad point 0 -0.5 begin\n6100 pad point -0.5 -0.5 move\n6200 pad point -0.5 0 move\n"
       "6300 pad point 0.5 0.5 move\n6400 pad point 0.5 0.5 end\n",
       "6115 key 8 down\n6215 key 8 up\n6315 key 12 down\n6415 key 12 up\n", 4},
      // the shoulder key's own finger and the surface finger in one area:
      // the key stays held until both are gone
      {"a key and a point in one area",
       "6000 key 8 down\n6100 pad point -0.5 -0.5 begin\n6200 key 8 up\n6300 pad point -0.5 -0.5 end\n",
       "6015 key 8 down\n6315 key 8 up\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const std::string layoutFile = in.file("l.json", layout);
    const SimRun device =
        run({"--controller", "GK", "--layout", layoutFile, "--script", in.file("device", c.device), "--strict"});
    const SimRun sdk = run({"--layout", layoutFile, "--script", in.file("sdk", c.sdk), "--strict"});

    ASSERT_EQ(device.status, 0) << device.err;
    ASSERT_EQ(sdk.status, 0) << sdk.err;
    EXPECT_EQ(device.out.size(), c.events);
    EXPECT_EQ(device.out, sdk.out);
  }
}

// Each model's steps first reach the library at the ready time --help gives:
// a key pressed 10 ms before is told to have had no effect, with its line,
// and another key pressed at that time taps the game.
TEST(ControllerSessionSimTest, EveryModelIsReadyAtTheTimeTheHelpGivesAndAnEarlierKeyIsTold) {
  std::string help;
  for (const auto& line : run({"--help"}).out) help += line + "\n";
  for (const auto& model : sim::simControllerModels()) {
    SCOPED_TRACE(model.name);
    // Every key of the model taps, and no other: --strict refuses a layout
    // that binds a key the controller lacks, and one that never plays (the
    // player's combination function key of the model's device kind, select
    // on most, whose own entry the layout store drops; a key that opens the
    // editor on its own).
    std::optional<std::int64_t> functionKey;
    {
      plat::WorldOptions game;
      game.bundleIdentifier = simtool::SimOptions::kDefaultGame;
      plat::World world(game);
      functionKey =
          simtool::functionKeyOf({simtool::SimOptions::kDefaultScreen, &model, VMGameKind::Touches,
                                  model.needsGameControllerFramework ? std::optional<std::int64_t>(3) : std::nullopt});
    }
    ASSERT_TRUE(functionKey);
    std::string keys;
    for (std::int64_t key = 0; key < 177; ++key)
      if (const std::int64_t alone[] = {key};
          model.hasKey(key) && key != *functionKey && !VMHelper::holdsSettingWindowCombination(alone))
        keys +=
            std::string(keys.empty() ? "" : ",") + "\"" + std::to_string(key) +
            R"(": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}})";
    std::vector<std::int64_t> own;
    for (std::int64_t key = 0; key < 177 && own.size() < 2; ++key)
      if (model.hasKey(key)) own.push_back(key);
    ASSERT_EQ(own.size(), 2u);
    const double ready = model.readyMs;
    std::ostringstream script;
    script << ready - 10 << " key " << own[0] << " down\n"
           << ready - 5 << " key " << own[0] << " up\n"
           << ready << " key " << own[1] << " down\n"
           << ready + 50 << " key " << own[1] << " up\n";
    Inputs in;
    std::vector<std::string> args = {"--controller", model.name,
                                     "--layout",     in.file("l.json", "{\"keysConfig\": {" + keys + "}}"),
                                     "--script",     in.file("s", script.str()),
                                     "--quiet",      "--strict"};
    if (model.needsGameControllerFramework) args.insert(args.end(), {"--game-type", "3"});
    const SimRun r = run(args);

    Lines touches;
    for (const auto& line : r.out)
      if (line.find("\"touches\"") != std::string::npos) touches.push_back(line);
    ASSERT_EQ(touches.size(), 2u) << r.err;
    EXPECT_NE(touches[0].find("\"began\""), std::string::npos);
    EXPECT_NE(touches[1].find("\"ended\""), std::string::npos);
    EXPECT_NE(r.err.find("/s:1: \"key " + std::to_string(own[0]) + " down\" at "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("/s:3:"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, simtool::kStepsWithoutEffectStatus);
    // --help's model list names the same time.
    const auto at = help.find("\n  " + model.name + " ");
    ASSERT_NE(at, std::string::npos);
    const std::string row = help.substr(at + 1, help.find('\n', at + 1) - at - 1);
    std::ostringstream time;
    time << " " << ready << " ms ";
    EXPECT_NE(row.find(time.str()), std::string::npos) << row;
  }
}

// A step that sends nothing (a key let go that is already up, a mouse step
// that does not move) leaves the next one like it, played within the time a
// report may take, its own event: that step took effect and is not told.
TEST(ControllerSessionSimTest, AStepThatSendsNothingDoesNotTakeTheEventOfTheNextOne) {
  const std::string mouseLayout = (kSource / "examples/mouse.layout.json").string();
  struct Case {
    const char* model;
    std::string layout;
    const char* steps;  // from the model's ready time on
    const char* took;   // the touch phase that shows that the last step took effect
  };
  const Case cases[] = {
      {"MOCUTE", tapLayout(4), "500 key 4 up\n510 key 4 down\n520 key 4 up\n", "\"ended\""},
      {"Brio", "", "500 mouse 0 0\n520 mouse 5 0\n", "\"moved\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const auto* model = sim::findSimControllerModel(c.model);
    ASSERT_NE(model, nullptr);
    std::istringstream steps(c.steps);
    std::ostringstream script;
    for (std::string line; std::getline(steps, line);) {
      const auto blank = line.find(' ');
      script << model->readyMs + std::stod(line.substr(0, blank)) << line.substr(blank) << "\n";
    }
    Inputs in;
    const std::string layout = c.layout.empty() ? mouseLayout : in.file("l.json", c.layout);
    const SimRun r = run({"--controller", c.model, "--layout", layout, "--script", in.file("s", script.str()),
                          "--quiet", "--until", std::to_string(model->readyMs + 1000)});

    EXPECT_TRUE(std::any_of(r.out.begin(), r.out.end(),
                            [&](const std::string& line) { return line.find(c.took) != std::string::npos; }));
    EXPECT_EQ(r.err.find("had no effect"), std::string::npos) << r.err;
  }
}

// The keys a model presses are the keys the library hears from it: pushed
// each way in turn, every stick of every model taps exactly the direction
// keys its row says it presses (its reports' own, or those the SDK's model
// of it derives), so that the layout check, the script's errors and the
// reference, which read the row, say what plays.
TEST(ControllerSessionSimTest, EachStickOfEachModelPressesTheDirectionKeysItsRowSays) {
  // Each direction key taps at a point of its own across the screen.
  const auto pointOf = [](std::int64_t key) { return 100 + 20 * key; };
  std::string keys;
  for (std::int64_t key = 16; key <= 23; ++key)
    keys += std::string(keys.empty() ? "" : ",") + "\"" + std::to_string(key) +
            R"(": {"keyType": "pressClick", "pressClick": {"x": )" + std::to_string(pointOf(key)) + R"(, "y": 200}})";
  const std::vector<std::pair<const char*, const char*>> ways = {
      {"0 -1", "up"}, {"0 1", "down"}, {"-1 0", "left"}, {"1 0", "right"}};
  std::size_t sticks = 0;
  for (const auto& model : sim::simControllerModels()) {
    std::ostringstream script;
    Lines expected;  // the x of each tap, in order
    double at = model.readyMs + 100;
    for (std::int64_t stick = 0; stick < 2; ++stick) {
      if (!model.hasStick(stick)) continue;
      ++sticks;
      for (std::size_t way = 0; way < ways.size(); ++way) {
        script << at << " stick " << stick << " " << ways[way].first << "\n"
               << at + 100 << " stick " << stick << " 0 0\n";
        at += 200;
        const std::int64_t key = 16 + 4 * stick + static_cast<std::int64_t>(way);
        if (model.presses(key)) expected.push_back("\"x\":" + std::to_string(pointOf(key)) + ".0,");
      }
    }
    if (script.str().empty()) continue;
    SCOPED_TRACE(model.name);
    Inputs in;
    std::vector<std::string> args = {"--controller", model.name,
                                     "--layout",     in.file("l.json", "{\"keysConfig\": {" + keys + "}}"),
                                     "--script",     in.file("s", script.str()),
                                     "--quiet"};
    if (model.needsGameControllerFramework) args.insert(args.end(), {"--game-type", "3"});
    const SimRun r = run(args);
    Lines taps;
    for (const auto& line : r.out)
      if (line.find("\"began\"") != std::string::npos) {
        const auto x = line.find("\"x\":");
        taps.push_back(line.substr(x, line.find(',', x) + 1 - x));
      }
    EXPECT_EQ(taps, expected) << r.err;
  }
  EXPECT_GE(sticks, 15u) << "every stick of every model";
}
