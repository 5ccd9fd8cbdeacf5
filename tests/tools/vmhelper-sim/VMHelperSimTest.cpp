#include "tools/vmhelper-sim/VMHelperSim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "platform/foundation/Json.h"
#include "platform/ui/render/Picture.h"
#include "sim/SimController.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/SessionScript.h"

namespace {

using Lines = std::vector<std::string>;

const std::filesystem::path kSource = VM_SOURCE_DIR;

Lines linesOf(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines as a trace writes them, each ended by a newline.
std::string textOf(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

struct SimRun {
  int status;
  std::string out;
  std::string err;
};

SimRun run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim(args, out, err);
  return {status, out.str(), err.str()};
}

const char* kTapLayout =
    R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}}}})";

}  // namespace

TEST(VMHelperSimTest, TheShippedExamplePrintsEveryTouchesEventAndOrderTheGameAndDeviceReceive) {
  const SimRun r = run({"--layout", (kSource / "examples/tap.layout.json").string(), "--script",
                        (kSource / "examples/tap.session").string(), "--orders"});

  EXPECT_EQ(r.status, 0) << r.err;
  // Byte for byte, as a saved trace is compared with a new one.
  EXPECT_EQ(
      r.out,
      textOf(Lines{
          // key 4, a tap key at (300, 200): down, then up 50 ms later
          R"({"t":300.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"began"}]})",
          R"({"t":350.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"ended"}]})",
          // key 5, a serial-click key held 250 ms: a tap every 100 ms (a period in single precision)
          R"({"t":400.0,"origin":"synth","touches":[{"finger":1,"id":2,"x":500.0,"y":120.0,"phase":"began"}]})",
          R"({"t":400.0,"origin":"synth","touches":[{"finger":1,"id":2,"x":500.0,"y":120.0,"phase":"ended"}]})",
          // (the clock's nanoseconds past 500 and 600 are rounded away)
          R"({"t":500.0,"origin":"synth","touches":[{"finger":1,"id":3,"x":500.0,"y":120.0,"phase":"began"}]})",
          R"({"t":500.0,"origin":"synth","touches":[{"finger":1,"id":3,"x":500.0,"y":120.0,"phase":"ended"}]})",
          R"({"t":600.0,"origin":"synth","touches":[{"finger":1,"id":4,"x":500.0,"y":120.0,"phase":"began"}]})",
          R"({"t":600.0,"origin":"synth","touches":[{"finger":1,"id":4,"x":500.0,"y":120.0,"phase":"ended"}]})",
          // key 6, a two-point key: its press point on press, its release point on release
          R"({"t":700.0,"origin":"synth","touches":[{"finger":1,"id":5,"x":600.0,"y":300.0,"phase":"began"}]})",
          R"({"t":700.017,"origin":"synth","touches":[{"finger":1,"id":5,"x":600.0,"y":300.0,"phase":"ended"}]})",
          R"({"t":800.0,"origin":"synth","touches":[{"finger":1,"id":6,"x":700.0,"y":320.0,"phase":"began"}]})",
          R"({"t":800.017,"origin":"synth","touches":[{"finger":1,"id":6,"x":700.0,"y":320.0,"phase":"ended"}]})",
          // key 7, backpack mode 3: open, tap; the press at 1200 is inside the cool-down; tap, close
          R"({"t":1100.0,"order":{"name":"didOpenBackPack"}})",
          R"({"t":1100.0,"origin":"synth","touches":[{"finger":1,"id":7,"x":760.0,"y":40.0,"phase":"began"}]})",
          R"({"t":1100.0,"origin":"synth","touches":[{"finger":1,"id":7,"x":760.0,"y":40.0,"phase":"ended"}]})",
          R"({"t":1400.0,"origin":"synth","touches":[{"finger":1,"id":8,"x":760.0,"y":40.0,"phase":"began"}]})",
          R"({"t":1400.0,"origin":"synth","touches":[{"finger":1,"id":8,"x":760.0,"y":40.0,"phase":"ended"}]})",
          R"({"t":1400.0,"order":{"name":"didCloseBackPack"}})",
          // the player's finger (id 9), merged with the tap key's (id 10): indices swap, ids stay
          R"({"t":1500.0,"origin":"system","touches":[{"finger":1,"id":9,"x":100.0,"y":300.0,"phase":"began"}]})",
          R"({"t":1520.0,"origin":"synth","touches":[{"finger":1,"id":10,"x":300.0,"y":200.0,"phase":"began"},{"finger":2,"id":9,"x":100.0,"y":300.0,"phase":"stationary"}]})",
          R"({"t":1540.0,"origin":"system","touches":[{"finger":1,"id":9,"x":120.0,"y":300.0,"phase":"moved"},{"finger":2,"id":10,"x":300.0,"y":200.0,"phase":"stationary"}]})",
          R"({"t":1560.0,"origin":"synth","touches":[{"finger":1,"id":10,"x":300.0,"y":200.0,"phase":"ended"},{"finger":2,"id":9,"x":120.0,"y":300.0,"phase":"stationary"}]})",
          R"({"t":1580.0,"origin":"system","touches":[{"finger":1,"id":9,"x":120.0,"y":300.0,"phase":"ended"}]})",
      }));
  EXPECT_NE(r.err.find("# 0.0 VMConfigParser: the layout binds 4 actions\n"), std::string::npos) << r.err;
}

TEST(VMHelperSimTest, WithoutOrdersTheTraceIsTheGamesTouchesEventsOnly) {
  const std::vector<std::string> files = {"--layout", (kSource / "examples/tap.layout.json").string(), "--script",
                                          (kSource / "examples/tap.session").string()};
  std::vector<std::string> withOrders = files;
  withOrders.push_back("--orders");

  Lines expected;
  for (const auto& line : linesOf(run(withOrders).out))
    if (line.find("\"order\"") == std::string::npos) expected.push_back(line);
  const SimRun r = run(files);
  EXPECT_EQ(linesOf(r.out), expected);
  EXPECT_EQ(expected.size(), 21u);
}

TEST(VMHelperSimTest, ABareLayoutDictionaryDrivesTheGameAsItsRecordDoes) {
  Inputs in;
  // Written on another system: a byte-order mark before the first line, and
  // lines that end with "\r\n".
  const std::string byteOrderMark = "\xEF\xBB\xBF";
  const std::string script = in.file("s", byteOrderMark + "300 key 4 down\r\n350 key 4 up\r\n");
  const SimRun bare = run({"--layout", in.file("bare.json", kTapLayout), "--script", script});
  const SimRun record =
      run({"--layout", in.file("record.json", std::string(R"({"info": {"name": "a"}, "data": )") + kTapLayout + "}"),
           "--script", script});

  EXPECT_EQ(bare.status, 0) << bare.err;
  EXPECT_EQ(
      linesOf(bare.out),
      (Lines{R"({"t":300.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"began"}]})",
             R"({"t":350.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"ended"}]})"}));
  EXPECT_EQ(record.out, bare.out);
}

// Steps that cannot take effect are told once per cause at the end, naming
// the first such step's line and how many there were; --strict fails the run.
TEST(VMHelperSimTest, StepsThatCouldNotTakeEffectAreToldOncePerCauseWithTheFirstStepsLine) {
  const std::string tapLayout = (kSource / "examples/tap.layout.json").string();
  const std::string tapSession = (kSource / "examples/tap.session").string();
  struct Case {
    const char* what;
    std::vector<std::string> args;  // with "SCRIPT" for the script below
    std::string script;
    Lines told;  // the lines, after "vmhelper-sim: " and the script's name
  };
  const char* waitReason =
      "had no effect: the library dropped it: it drops every controller event for 200 ms after a layout is handed "
      "over (with --layout at 0 ms, and again when a controller connects or leaves and at a mode step)";
  const std::vector<Case> cases = {
      {"the README's session on a pad that is not ready yet",
       {"--controller", "W5", "--layout", tapLayout, "--script", tapSession},
       "",
       {":5: \"key 4 down\" at 300 ms had no effect: its report never reached the library: controller W5 was not yet "
        "connected with its reports read (switched on at the start, it is ready at 3150 ms; see --help); 7 steps in "
        "all had no effect for this reason"}},
      {"keys within the wait after the layout: the release is not told, its press is",
       {"--layout", tapLayout, "--script", "SCRIPT", "--until", "400"},
       "# early\n100 key 4 down\n150 key 4 up\n180 wheel up\n250 key 4 down\n300 key 4 up\n",
       {":2: \"key 4 down\" at 100 ms " + std::string(waitReason) + "; 2 steps in all had no effect for this reason"}},
      {"keys before the library has a layout",
       {"--script", "SCRIPT"},
       "300 key 4 down\n350 key 4 up\n",
       {":1: \"key 4 down\" at 300 ms had no effect: the library had no layout yet and dropped it (without --layout "
        "it takes the game's layout once a controller has connected)"}},
      {"both causes in one run, each told once",
       {"--controller", "W5", "--layout", tapLayout, "--script", "SCRIPT"},
       "# the wait after the hand-over the connection brings, then the pad is ready\n2000 key 4 down\n"
       "2100 key 5 down\n2150 key 5 up\n2210 key 6 down\n2300 key 6 up\n2400 key 7 down\n2450 key 7 up\n",
       {":2: \"key 4 down\" at 2000 ms had no effect: its report never reached the library: controller W5 was not "
        "yet connected with its reports read (switched on at the start, it is ready at 3150 ms; see --help); 2 steps "
        "in all had no effect for this reason",
        ":5: \"key 6 down\" at 2210 ms " + std::string(waitReason)}},
      {"a press before the pad is ready, its release, and a press after it that plays: the first is told",
       {"--controller", "W5", "--layout", tapLayout, "--script", "SCRIPT"},
       "3149 key 4 down\n3170 key 4 up\n3200 key 4 down\n3300 key 4 up\n",
       {":1: \"key 4 down\" at 3149 ms had no effect: its report never reached the library: controller W5 was not "
        "yet connected with its reports read (switched on at the start, it is ready at 3150 ms; see --help)"}},
      {"keys at times written in seconds: told with what milliseconds are",
       {"--layout", tapLayout, "--script", "SCRIPT"},
       "0.3 key 4 down\n0.35 key 4 up\n",
       {":1: \"key 4 down\" at 0.3 ms " + std::string(waitReason) +
        "; times are milliseconds: this step is at 0.3 ms, and 0.3 s is written 300"}},
      {"keys while the script has the pad switched off are its own doing",
       {"--controller", "W5", "--layout", tapLayout, "--script", "SCRIPT"},
       "6000 disconnect W5 off\n6100 key 4 down\n6200 key 4 up\n6300 stick 0 1 0\n",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const std::string script = c.script.empty() ? tapSession : in.file("s", c.script);
    for (const bool strict : {false, true}) {
      std::vector<std::string> args;
      for (const auto& a : c.args) args.push_back(a == "SCRIPT" ? script : a);
      args.push_back("--quiet");
      if (strict) args.push_back("--strict");
      const SimRun r = run(args);

      Lines told;
      for (const auto& line : linesOf(r.err))
        if (line.find("had no effect") != std::string::npos) told.push_back(line);
      Lines expected;
      for (const auto& line : c.told) expected.push_back("vmhelper-sim: " + script + line);
      EXPECT_EQ(told, expected);
      EXPECT_EQ(r.status, strict && !c.told.empty() ? simtool::kStepsWithoutEffectStatus : 0) << r.err;
    }
  }
  EXPECT_EQ(simtool::kStepsWithoutEffectStatus, 4) << "documented in --help";
  EXPECT_NE(run({"--help"}).out.find("else with 4 when a step could not take effect"), std::string::npos);
}

// The touch pad gamepad's pad turns the view: a finger sliding down the pad
// along its centre line turns it as a finger sliding beside that line does.
// The middle of the pad is a place on it, not a pad without a finger.
TEST(VMHelperSimTest, AFingerSlidingDownTheTouchPadsCentreLineTurnsTheViewAsOneBesideItDoes) {
  Inputs in;
  const std::string layout =
      in.file("pad.json",
              R"({"touchpadConfig": {"mode": "fps", "fps": {"x": 600, "y": 200, "r": 90, "v": 1, "fireKeyId": "-1",
          "mode": "0", "aimModeKey": "-1", "aimModeV": 0.5, "autoRetouchMode": "0", "modeSwitchKey": "14",
          "mouseClickKey": "12", "mouse_v": 1}}})");
  // The finger touches at the top, moves down in steps of 0.2 every 20 ms
  // (or rests) and is lifted; the view's finger stays on the game.
  const auto trace = [&](const char* x, bool slides) {
    std::string script = std::string("8000 pad point ") + x + " -0.5 begin\n";
    int t = 8000;
    for (const char* y : {"-0.3", "-0.1", "0.1", "0.3"})
      script += std::to_string(t += 20) + " pad point " + x + " " + (slides ? y : "-0.5") + " move\n";
    script += std::to_string(t + 20) + " pad point " + x + " 0 end\n";
    const SimRun r = run({"--controller", "Dusk", "--layout", layout, "--script", in.file("s", script), "--quiet"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const std::string beside = trace("0.5", true);
  EXPECT_NE(beside, trace("0.5", false)) << "the slide turns the view";
  EXPECT_EQ(trace("0", true), beside);
}

TEST(VMHelperSimTest, AGameTheCheckDoesNotServeLeavesTheLibraryInactiveAndOnlyFingersReachTheGame) {
  Inputs in;
  const std::string script = in.file("s", "300 key 4 down\n310 finger 1 10 20 began\n320 finger 1 10 20 ended\n");
  const SimRun r = run({"--layout", in.file("l.json", kTapLayout), "--script", script, "--game-type", "0"});

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      linesOf(r.out),
      (Lines{R"({"t":310.0,"origin":"system","touches":[{"finger":1,"id":1,"x":10.0,"y":20.0,"phase":"began"}]})",
             R"({"t":320.0,"origin":"system","touches":[{"finger":1,"id":1,"x":10.0,"y":20.0,"phase":"ended"}]})"}));
  EXPECT_NE(r.err.find("the library does not serve com.netease.mc (game type 0)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the library took no layout"), std::string::npos) << r.err;
}

// A layout checked and played without a script is a run of its own (a
// picture of the layout, its warnings), but plays nothing: the run says so.
TEST(VMHelperSimTest, ALayoutWithoutAScriptIsTakenAndTheRunSaysThatNoStepIsPlayed) {
  Inputs in;
  const SimRun r = run({"--layout", in.file("l.json", kTapLayout), "--quiet", "--strict"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(linesOf(r.err), Lines{"vmhelper-sim: note: no --script: no step is played; the library takes the layout "
                                  "and runs until 1000 ms (the player's steps go in a session script, given with "
                                  "--script FILE; see --help)"});
}

TEST(VMHelperSimTest, AGameTypeAnswersTheCheckForAGameOutsideTheList) {
  Inputs in;
  const SimRun r = run({"--game", "com.example.shooter", "--game-type", "3", "--layout", in.file("l.json", kTapLayout),
                        "--script", in.file("s", "300 key 4 down\n350 key 4 up\n"), "--quiet"});

  EXPECT_EQ(
      linesOf(r.out),
      (Lines{R"({"t":300.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"began"}]})",
             R"({"t":350.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"ended"}]})"}));
  EXPECT_EQ(r.err, "") << "--quiet keeps the library's log off";
}

// Each touch left down is told with the input that holds it and the line
// that left it held, and what to write to let it go.
TEST(VMHelperSimTest, TouchesStillDownAtTheEndAreNamedAndFailAStrictRun) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> extra;
    Lines down;  // the lines naming touches still down, in order, with "SCRIPT" for the script's path
    std::string layout = kTapLayout;
  };
  const std::string atEnd = "vmhelper-sim: touch still down at the end (";
  const std::string sticks = simtool::readInputFile(kSource / "examples/sticks.layout.json");
  // Key 22, the right stick pushed left: a tap, and a gesture that lasts 5 s.
  const std::string rightStickLeft =
      R"({"keysConfig": {"22": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}}}})";
  const std::string rightStickLeftGesture =
      R"({"keysConfig": {"22": {"keyType": "touchRecord", "touchRecord": {"touches": [[)"
      R"({"x": "300", "y": "200", "type": "0", "wait": "0"}, {"x": "300", "y": "200", "type": "2", "wait": "5"}]]}}}})";
  const std::vector<Case> cases = {
      {"every touch lifted", "300 key 4 down\n350 key 4 up\n360 finger 1 5 5 began\n370 finger 1 5 5 ended\n", {}, {}},
      {"a key held",
       "300 key 4 down\n",
       {},
       {atEnd + R"(1300.0 ms): {"id":1,"origin":"synth","x":300.0,"y":200.0}: held by key 4 (A), down since )"
                R"(SCRIPT:1: end it with a step "T key 4 up")"}},
      {"the player's finger left where it moved",
       "300 finger 1 10 20 began\n310 finger 1 30 40 moved\n",
       {"--until", "500"},
       {atEnd + R"(500.0 ms): {"id":1,"origin":"system","x":30.0,"y":40.0}: the player's finger 1, down since )"
                R"(SCRIPT:1: lift it with a step "T finger 1 30 40 ended")"}},
      {"both, in the order the game first saw them",
       "300 finger 2 10 20 began\n320 key 4 down\n330 key 4 up\n340 key 4 down\n",
       {},
       {atEnd + R"(1340.0 ms): {"id":1,"origin":"system","x":10.0,"y":20.0}: the player's finger 2, down since )"
                R"(SCRIPT:1: lift it with a step "T finger 2 10 20 ended")",
        atEnd + R"(1340.0 ms): {"id":3,"origin":"synth","x":300.0,"y":200.0}: held by key 4 (A), down since )"
                R"(SCRIPT:4: end it with a step "T key 4 up")"}},
      // The view control's touch is held by design on its camera area only:
      // on the fire button, its fire key holds it.
      {"the fire key of a view control held",
       "300 key 11 down\n",
       {},
       {atEnd + R"(1300.0 ms): {"id":2,"origin":"synth","x":720.0,"y":280.0}: held by key 11 (R1), the fire key of )"
                R"(the view control of the right stick, down since SCRIPT:1: end it with a step "T key 11 up")"},
       sticks},
      {"a stick off its rest",
       "300 stick 0 1 0\n",
       {},
       {atEnd + R"(1300.0 ms): {"id":2,"origin":"synth","x":210.0,"y":260.0}: held by the left stick (stick 0), off )"
                R"(its rest since SCRIPT:1: bring it back with a step "T stick 0 0 0")"},
       sticks},
      // The pad makes the key of the stick's way itself: the script never
      // pressed it.
      {"a stick's direction key held",
       "4000 stick 1 0.2 0.1\n4100 stick 1 -1 0\n",
       {"--controller", "W5"},
       {atEnd + R"(5100.0 ms): {"id":1,"origin":"synth","x":300.0,"y":200.0}: held by the right stick (stick 1) )"
                R"(through its direction key 22 (rightJoy_left), pushed left at SCRIPT:2: bring it back with a step )"
                R"("T stick 1 0 0")"},
       rightStickLeft},
      {"a stick's direction key let go while its gesture plays on",
       "4000 stick 1 -1 0\n4100 stick 1 0.1 0\n4200 stick 1 0 0\n",
       {"--controller", "W5"},
       {atEnd + R"(5200.0 ms): {"id":1,"origin":"synth","x":300.0,"y":200.0}: made by the right stick (stick 1) )"
                R"(through its direction key 22 (rightJoy_left), pushed left at SCRIPT:1 and let go at SCRIPT:2)"},
       rightStickLeftGesture},
  };
  for (const auto& c : cases) {
    for (const bool strict : {false, true}) {
      Inputs in;
      const std::string script = in.file("s", c.script);
      std::vector<std::string> args = {"--layout", in.file("l.json", c.layout), "--script", script, "--quiet"};
      args.insert(args.end(), c.extra.begin(), c.extra.end());
      if (strict) args.push_back("--strict");
      const SimRun r = run(args);

      Lines named;
      for (const auto& line : linesOf(r.err))
        if (line.rfind(atEnd, 0) == 0) named.push_back(line);
      Lines expected;
      for (std::string line : c.down) {
        for (auto at = line.find("SCRIPT"); at != std::string::npos; at = line.find("SCRIPT", at + script.size()))
          line.replace(at, 6, script);
        expected.push_back(line);
      }
      EXPECT_EQ(named, expected) << c.what;
      EXPECT_EQ(r.status, strict && !c.down.empty() ? simtool::kTouchesLeftDownStatus : 0) << c.what;
    }
  }
  EXPECT_EQ(simtool::kTouchesLeftDownStatus, 3) << "documented in --help";
  EXPECT_NE(run({"--help"}).out.find("--strict          exit with status 3"), std::string::npos);
}

// Most pads with sticks make direction keys of them, each model in its own
// way (the first generation sets them in its reports; the TI-generation and
// one-hand pads and the system's game controllers derive them from the
// stick's values), and none a d-pad key. A touch such a key holds at the end
// is told with its stick, which the script moved and never pressed a key of.
// Each model with a stick has each of its sticks pushed up, down, left and
// right in turn, and left there.
TEST(VMHelperSimTest, EachModelsSticksMakeDirectionKeysThatTheEndTellsWithTheirStick) {
  const std::set<std::int64_t> both = {16, 17, 18, 19, 20, 21, 22, 23};
  const std::set<std::int64_t> left = {16, 17, 18, 19};
  // The keys each model's sticks make, as they were found to.
  const std::map<std::string, std::set<std::int64_t>> made = {
      {"W5", both},   {"Vex", both},  {"NVex", both}, {"Opal", both}, {"NVex2", both},
      {"Dusk", left}, {"Fern", left}, {"Wisp", left}, {"GW8", {}},    {"GV156", both},
  };
  // A tap for each d-pad and direction key, in a row.
  const std::vector<std::int64_t> keys = {0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23};
  const auto xOf = [](std::size_t place) { return 40.0 + 50.0 * static_cast<double>(place); };
  std::string layout = R"({"keysConfig": {)";
  for (std::size_t i = 0; i < keys.size(); ++i)
    layout += (i ? ", \"" : "\"") + std::to_string(keys[i]) + R"(": {"keyType": "normal", "normal": {"down": [{"x": )" +
              std::to_string(xOf(i)) + R"(, "y": 100}]}})";
  layout += "}}";

  std::map<std::string, std::set<std::int64_t>> found;
  for (const auto& model : sim::simControllerModels()) {
    if (!model.hasStick(VMStickLeft) && !model.hasStick(VMStickRight)) continue;
    SCOPED_TRACE(model.name);
    Inputs in;
    std::string script;
    std::size_t line = 0;
    auto t = static_cast<std::int64_t>(model.readyMs) + 300;
    std::vector<std::pair<std::int64_t, std::size_t>> pushedRight;  // each stick, and the line that pushed it right
    for (const std::int64_t stick : {VMStickLeft, VMStickRight}) {
      if (!model.hasStick(stick)) continue;
      for (const char* way : {"0 -1", "0 1", "-1 0", "1 0"}) {
        script += std::to_string(t) + " stick " + std::to_string(stick) + " " + way + "\n";
        t += 100;
        ++line;
      }
      pushedRight.emplace_back(stick, line);
    }
    const std::string scriptPath = in.file("s", script);
    std::vector<std::string> args = {"--controller", model.name, "--layout", in.file("l.json", layout),
                                     "--script",     scriptPath, "--quiet"};
    if (model.needsGameControllerFramework) args.insert(args.end(), {"--game-type", "3"});
    const SimRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;

    std::set<std::int64_t>& began = found[model.name];
    for (const auto& traced : linesOf(r.out)) {
      // Touches events; a game that reads controllers adds their changes.
      const plat::Json event = plat::Json::parse(traced);
      for (const auto& touch : event.value("touches", plat::Json::array()))
        if (touch["phase"] == "began")
          for (std::size_t i = 0; i < keys.size(); ++i)
            if (touch["x"].get<double>() == xOf(i)) began.insert(keys[i]);
    }
    Lines told;
    const std::string atEnd = "vmhelper-sim: touch still down at the end (";
    for (const auto& said : linesOf(r.err))
      if (said.rfind(atEnd, 0) == 0) told.push_back(said.substr(said.find("}: ") + 3));
    Lines expected;
    for (const auto& [stick, at] : pushedRight) {
      const std::int64_t right = stick == VMStickLeft ? 19 : 23;
      if (!began.contains(right)) continue;
      expected.push_back("held by the " + std::string(stick == VMStickLeft ? "left" : "right") + " stick (stick " +
                         std::to_string(stick) + ") through its direction key " + std::to_string(right) + " (" +
                         (stick == VMStickLeft ? "leftJoy_right" : "rightJoy_right") + "), pushed right at " +
                         scriptPath + ":" + std::to_string(at) + ": bring it back with a step \"T stick " +
                         std::to_string(stick) + " 0 0\"");
    }
    EXPECT_EQ(told, expected);
  }
  EXPECT_EQ(found, made);
}

// A view control (by stick, mouse or touch pad) holds its touch on the
// camera area for as long as its layout plays: that touch is told as held by
// design and passes a --strict run; a key's touch left down beside it fails
// it, alone.
TEST(VMHelperSimTest, ATouchAViewControlHoldsByDesignIsToldApartFromOneLeftDown) {
  const std::string view = R"("x": 600, "y": 180, "r": 100, "v": 10, "fireKeyId": "-1", "mode": "0", )"
                           R"("retouchDelayTime": 30, "fire_r": 0, "aimModeKey": "-1", "aimModeV": 0.5, )"
                           R"("autoRetouchMode": "0")";
  struct Case {
    const char* what;
    std::string sections;  // beside key 4's tap
    std::string heldBy;
  };
  const std::vector<Case> cases = {
      {"by stick", R"("joySticksConfig": {"1": {"joyStickType": "fps", "fps": {)" + view + "}}}",
       "the view control of the right stick"},
      {"by mouse",
       R"("mouseConfig": {"mouseXY": {"normalMouse": {"v": 1, "clickKeyId": 25}, "switchModeKey": "27", )"
       R"("switchMode2Key": "-1", "specialMouse": {"specialMode": "fps", "fps": {"scrollMode": {}, )" +
           view + "}}}}",
       "the view control of the mouse"},
      {"by touch pad",
       R"("touchpadConfig": {"mode": "fps", "fps": {"modeSwitchKey": 14, "mouseClickKey": 12, "mouse_v": 1, )" + view +
           "}}",
       "the view control of the touch pad"},
  };
  const std::string designed = "vmhelper-sim: touch down at the end by design (1500.0 ms): ";
  const std::string leftDown = "vmhelper-sim: touch still down at the end (1500.0 ms): ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const std::string layout = in.file(
        "l.json",
        R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 300, "y": 200}], "needRetouchFPSPoint": 0, "backpackMode": 0}}}, )" +
            c.sections + "}");
    const std::string viewTouch =
        R"({"id":1,"origin":"synth","x":600.0,"y":180.0}: held by )" + c.heldBy + ", as it always is";
    const SimRun lifted = run({"--layout", layout, "--script", in.file("s", "300 key 4 down\n400 key 4 up\n"),
                               "--until", "1500", "--quiet", "--strict"});
    EXPECT_EQ(lifted.status, simtool::kExitDone) << lifted.err;
    EXPECT_EQ(linesOf(lifted.err), Lines{designed + viewTouch});

    const std::string script = in.file("s", "500 key 4 down\n");
    const SimRun held = run({"--layout", layout, "--script", script, "--quiet", "--strict"});
    EXPECT_EQ(held.status, simtool::kTouchesLeftDownStatus) << held.err;
    EXPECT_EQ(linesOf(held.err),
              (Lines{designed + viewTouch, leftDown +
                                               R"({"id":2,"origin":"synth","x":300.0,"y":200.0}: held by key 4 )"
                                               R"((A), down since )" +
                                               script + R"(:1: end it with a step "T key 4 up")"}));
  }
}

// A fire key pressed within the wait after the hand-over is held as the
// library hears it, but moved nothing: the view touch is still on its camera
// area, held by design.
TEST(VMHelperSimTest, AFireKeyPressTheLibraryDroppedLeavesTheViewTouchHeldByDesign) {
  Inputs in;
  const SimRun r = run({"--layout", (kSource / "examples/sticks.layout.json").string(), "--script",
                        in.file("s", "100 key 11 down\n"), "--quiet"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("vmhelper-sim: touch down at the end by design (1100.0 ms): "
                       R"({"id":1,"origin":"synth","x":600.0,"y":180.0}: held by the view control of the right stick)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("still down"), std::string::npos) << r.err;
}

// --mode hands the layout over as an emulated controller, which only a game
// that reads that controller hears: without the game type that makes it, the
// trace is empty of it, and a warning says what to add.
TEST(VMHelperSimTest, AnOutputModeTheGameDoesNotReadIsToldWithTheGameTypeThatReadsIt) {
  const std::string layout = (kSource / "examples/mfi.layout.json").string();
  const std::string script = (kSource / "examples/mfi.session").string();
  const std::string mfi =
      "vmhelper-sim: warning: --mode 1 plays the layout as an emulated MFi controller, which only a game of type 1 "
      "or 3 hears (it links the game-controller framework, and the library hooks its controller in for those types "
      "only); with ";
  const SimRun untyped = run({"--mode", "1", "--layout", layout, "--script", script, "--quiet"});
  EXPECT_EQ(untyped.status, 0);
  EXPECT_EQ(untyped.out, "") << "the game heard nothing";
  EXPECT_EQ(linesOf(untyped.err),
            Lines{mfi + "no --game-type the trace shows none of its input: add --game-type 3 (or 1)"});

  const SimRun typed = run({"--game-type", "3", "--mode", "1", "--layout", layout, "--script", script, "--quiet"});
  EXPECT_EQ(typed.err, "");
  EXPECT_NE(typed.out.find(R"("element":"buttonA")"), std::string::npos) << typed.out;

  const std::string noScript =
      "vmhelper-sim: note: no --script: no step is played; the library runs until 10 ms (the player's steps go in a "
      "session script, given with --script FILE; see --help)";
  const SimRun gs = run({"--game-type", "3", "--mode", "2", "--until", "10", "--quiet"});
  EXPECT_EQ(linesOf(gs.err),
            (Lines{"vmhelper-sim: warning: --mode 2 plays the layout as an emulated GS gamepad, which only a game of "
                   "type 4 hears (it reads the shared gamepad, which the library hooks for that type only); with "
                   "--game-type 3 the trace shows none of its input: add --game-type 4",
                   noScript}));
  EXPECT_EQ(linesOf(run({"--game-type", "4", "--mode", "2", "--until", "10", "--quiet"}).err), Lines{noScript});
}

TEST(VMHelperSimTest, OpeningTheEditorWhileAKeyIsHeldLiftsItsFingerAndClosingItBringsTheLayoutBack) {
  // Key 77 (F12) opens the editor while key 4 holds its finger; key 4's
  // release then goes to the editor. The second F12 closes it again. The
  // editor opens only once the ball shows, 6 s after launch.
  Inputs in;
  const std::string script =
      "6300 key 4 down\n6350 key 77 down\n6360 key 77 up\n6400 key 4 up\n"
      "6500 key 77 down\n6510 key 77 up\n6800 key 4 down\n6850 key 4 up\n";
  const SimRun r = run({"--layout", (kSource / "examples/tap.layout.json").string(), "--script",
                        in.file("editor.session", script), "--quiet", "--strict"});

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      linesOf(r.out),
      (Lines{R"({"t":6300.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"began"}]})",
             R"({"t":6350.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"cancelled"}]})",
             R"({"t":6800.0,"origin":"synth","touches":[{"finger":1,"id":2,"x":300.0,"y":200.0,"phase":"began"}]})",
             R"({"t":6850.0,"origin":"synth","touches":[{"finger":1,"id":2,"x":300.0,"y":200.0,"phase":"ended"}]})"}));
}

// The colours the pictures use, as the help names them.
constexpr plat::Rgba kGameScreen{112, 128, 144, 255};
constexpr plat::Rgba kSynthPath{255, 140, 0, 255};
constexpr plat::Rgba kPlayerPath{30, 144, 255, 255};

TEST(VMHelperSimTest, APictureOfTheShippedExampleShowsEachFingersPathOverTheGameAtTheScreensScale) {
  Inputs in;
  const std::string png = in.path("example.png");
  const SimRun r = run({"--layout", (kSource / "examples/tap.layout.json").string(), "--script",
                        (kSource / "examples/tap.session").string(), "--png", png});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto picture = plat::Picture::readPNG(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 812 * 3) << "the default screen at its scale of 3";
  EXPECT_EQ(picture->height(), (375 + 30) * 3) << "and the strip of the time and the key under it";
  // The player's finger moved from (100, 300) to (120, 300).
  EXPECT_EQ(picture->pixel(3 * 112, 3 * 300), kPlayerPath) << "on the finger's line";
  EXPECT_EQ(picture->pixel(3 * 100, 3 * 300), kPlayerPath) << "its start dot";
  EXPECT_EQ(picture->pixel(3 * 127, 3 * 300), kPlayerPath) << "the ring where it ended";
  EXPECT_EQ(picture->pixel(3 * 120, 3 * 305), kGameScreen) << "inside the ring, off the line";
  // Key 4's taps at (300, 200): a dot and a ring, in the library's colour.
  EXPECT_EQ(picture->pixel(3 * 300, 3 * 200), kSynthPath);
  EXPECT_EQ(picture->pixel(3 * 307, 3 * 200), kSynthPath);
  EXPECT_EQ(picture->pixel(3 * 400, 3 * 100), kGameScreen) << "the game's screen where nothing touched";
  EXPECT_EQ(picture->pixel(3 * 203, 3 * 32), kGameScreen) << "no ball before 6 s";
}

TEST(VMHelperSimTest, APictureAtATimeShowsThePathsSoFarWhileTheSessionPlaysOn) {
  Inputs in;
  const std::string script = in.file("f.session",
                                     "1000 finger 1 100 300 began\n1100 finger 1 200 300 moved\n"
                                     "1200 finger 1 300 300 moved\n1300 finger 1 300 300 ended\n");
  const std::string png = in.path("at.png");
  const SimRun r = run({"--script", script, "--png", png, "--png-at", "1150", "--screen", "400x400"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(linesOf(r.out).size(), 4u) << "the session played on to its end";
  const auto picture = plat::Picture::readPNG(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 1200);
  EXPECT_EQ(picture->pixel(3 * 150, 3 * 300), kPlayerPath) << "moved there before 1150 ms";
  EXPECT_EQ(picture->pixel(3 * 250, 3 * 300), kGameScreen) << "not yet there at 1150 ms";
  // Still down at 1150 ms: a square around where it is, no ring.
  EXPECT_EQ(picture->pixel(3 * 205, 3 * 305), kGameScreen) << "no end ring while the finger is down";
  EXPECT_NE(picture->pixel(3 * 208, 3 * 308), kGameScreen) << "the square of a finger still down";
}

// What the screen shows at its lower edge (a toast, a list's last row, the
// version in a corner) stays in sight: the time and the key to the marks lie
// on a strip under the screen, not over it.
TEST(VMHelperSimTest, ThePictureShowsTheScreensLowerEdgeWithTheTimeAndTheKeyUnderIt) {
  Inputs in;
  const std::string png = in.path("edge.png");
  const SimRun r = run({"--until", "100", "--png", png, "--screen", "568x320", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto picture = plat::Picture::readPNG(png);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 568 * 3);
  ASSERT_EQ(picture->height(), (320 + 30) * 3);
  for (const double x : {8.0, 284.0, 560.0})
    for (const double y : {300.0, 312.0})
      EXPECT_EQ(picture->pixel(static_cast<int>(3 * x), static_cast<int>(3 * y)), kGameScreen)
          << "the game's screen at " << x << "," << y;
  const auto dark = [&](double x, double y) {
    const plat::Rgba p = picture->pixel(static_cast<int>(3 * x), static_cast<int>(3 * y));
    return p.r < 90 && p.g < 90 && p.b < 90;
  };
  EXPECT_TRUE(dark(8, 335)) << "the key's strip under the screen";
  EXPECT_TRUE(dark(560, 335)) << "the time's";
}

// --layout-overlay draws the layout's controls under the paths as the editor
// reads them: here the backpack key Y's disc at (760, 40), untouched at 200 ms.
TEST(VMHelperSimTest, TheLayoutOverlayDrawsEachControlWhereTheEditorShowsIt) {
  Inputs in;
  const std::vector<std::string> base = {"--layout", (kSource / "examples/tap.layout.json").string(),
                                         "--script", (kSource / "examples/tap.session").string(),
                                         "--png-at", "200",
                                         "--quiet"};
  auto picture = [&](const std::string& name, bool overlay) {
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--png", in.path(name)});
    if (overlay) args.push_back("--layout-overlay");
    const SimRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return plat::Picture::readPNG(in.path(name));
  };
  const auto with = picture("with.png", true);
  const auto without = picture("without.png", false);
  ASSERT_TRUE(with && without);
  const plat::Rgba inside = with->pixel(3 * 772, 3 * 48);
  EXPECT_GT(inside.r, kGameScreen.r) << "a light disc over the game's screen";
  EXPECT_EQ(without->pixel(3 * 772, 3 * 48), kGameScreen);
  EXPECT_EQ(with->pixel(3 * 700, 3 * 100), kGameScreen) << "off every control";

  const SimRun bad = run({"--layout-overlay", "--layout", (kSource / "examples/tap.layout.json").string()});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--layout-overlay needs --png FILE and --layout FILE"), std::string::npos) << bad.err;
}

TEST(VMHelperSimTest, APictureOfASessionLongerThanSixSecondsShowsTheFloatingBall) {
  Inputs in;
  const std::string png = in.path("ball.png");
  const SimRun r = run({"--until", "6500", "--png", png, "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto picture = plat::Picture::readPNG(png);
  ASSERT_TRUE(picture);
  // The ball rests a quarter of the width in from the left at the top: (203, 32).
  EXPECT_NE(picture->pixel(3 * 203, 3 * 32), kGameScreen) << "the ball's disc";
  EXPECT_EQ(picture->pixel(3 * 203, 3 * 70), kGameScreen) << "below it";
}

// --screen takes up to 10000 points a side; a picture of 2000x2000 at 3
// pixels per point would take 36 million pixels, held three times over while
// drawn. It is drawn with fewer pixels per point, and the run says so first.
TEST(VMHelperSimTest, APictureOfAScreenTooLargeForItsScaleIsDrawnWithFewerPixelsAndTheRunSaysSo) {
  Inputs in;
  const std::string png = in.path("large.png");
  const std::string script = in.file("f.session", "50 finger 1 1000 1000 began\n60 finger 1 1000 1000 ended\n");
  const SimRun r = run({"--script", script, "--png", png, "--screen", "2000x2000", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.rfind("vmhelper-sim: --png: the 2000x2000 screen is drawn at 2.03 pixels per point, not 3: a "
                        "picture holds at most 16777216 pixels (4096x4096), the strip under it included\n",
                        0),
            0u)
      << r.err;
  const auto picture = plat::Picture::readPNG(png);
  ASSERT_TRUE(picture) << "within what the pictures reader takes";
  const double scale = picture->width() / 2000.0;
  EXPECT_NEAR(scale, 2.03, 0.005);
  EXPECT_EQ(picture->height(), std::lround(2000 * scale) + std::lround(30 * scale)) << "the strip at the same scale";
  EXPECT_EQ(picture->pixel(static_cast<int>(1000 * scale), static_cast<int>(1000 * scale)), kPlayerPath)
      << "the finger's dot where it touched";
  EXPECT_EQ(picture->pixel(static_cast<int>(1500 * scale), static_cast<int>(1000 * scale)), kGameScreen);
}

TEST(VMHelperSimTest, APictureThatCannotBeWrittenEndsTheRunWithStatusOneAfterItsReport) {
  // /proc is a folder, so the run starts, but no file can be made in it.
  Inputs in;
  const std::string script = in.file("down.session", "1000 finger 1 100 100 began\n");
  const SimRun r = run({"--script", script, "--png", "/proc/vm-picture.png", "--quiet"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(linesOf(r.out).size(), 1u) << "the session played";
  const Lines err = linesOf(r.err);
  ASSERT_EQ(err.size(), 2u) << r.err;
  EXPECT_EQ(err[0].rfind("vmhelper-sim: touch still down at the end", 0), 0u) << "the report comes first";
  EXPECT_EQ(err[1].rfind("vmhelper-sim: cannot write the picture /proc/vm-picture.png: ", 0), 0u) << err[1];
}

TEST(VMHelperSimTest, EntriesTheLibraryCannotCompileAreNamedInItsLog) {
  Inputs in;
  const std::string layout =
      in.file("l.json", R"({"keysConfig": {"8": {"keyType": "gsCombineKey", "gsCombineKey": "1,2"}}})");
  const SimRun r = run({"--layout", layout});
  EXPECT_EQ(r.status, 0);
  // The library's reason, and the file's line of the entry.
  EXPECT_NE(r.err.find("# 0.0 VMConfigParser: keysConfig \"8\": the parameters of \"gsCombineKey\" are no dictionary; "
                       "skipped (" +
                       layout + ":1)\n"),
            std::string::npos)
      << r.err;
}

TEST(VMHelperSimTest, HelpDocumentsTheOptionsTheStepsAndTheTrace) {
  const SimRun r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* text : {"--game ID",
                           "--game-type N",
                           "--screen WxH",
                           "--layout FILE",
                           "--mode N",
                           "--script FILE",
                           "--png FILE",
                           "--png-at MS",
                           "orange for the library's",
                           "blue for the player's",
                           "T key KEY down|up",
                           "T stick ID X Y",
                           "T mouse DX DY",
                           "T wheel up|down",
                           "T pad point X Y begin|move|end",
                           "T pad offset DX DY",
                           "T finger N X Y began|moved|ended  the player's own finger N (1..64,",
                           "a plain number: 300, not 0.3 or 300ms",
                           "each at most once, but --png-at once per time and --server-fault once\nper route",
                           "T mode N",
                           "T connect NAME",
                           "T disconnect NAME off|away",
                           "T sdk-connect NAME",
                           "T sdk-disconnect NAME",
                           "T bluetooth off|on",
                           "--controller NAME",
                           "With --controller they are the\ndevice's",
                           "  Q1      3150 ms  mouse with keypad; advertises",
                           R"("controller":"mfi","element":"buttonA","value":1.0,"pressed":true)",
                           "the shared gamepad of the class GSGamePad",
                           R"("origin":"synth")",
                           R"("finger":1,"id":1,)",
                           "id (the touch's own number",
                           "200 ms"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(VMHelperSimTest, RunWithoutArgumentsItPrintsTheHelpAsAUsageErrorInsteadOfAnEmptySession) {
  const SimRun bare = run({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "") << "the trace stream carries no help";
  EXPECT_EQ(bare.err, run({"--help"}).out);
  EXPECT_NE(bare.err.find("Without any option the simulator prints this text on standard error and exits\nwith 2"),
            std::string::npos);
}

TEST(VMHelperSimTest, AMissingResourceBundleStopsTheRunBeforeTheLibraryLoads) {
  Inputs in;
  const char* previous = std::getenv("VMHELPER_RESOURCES");
  const std::string saved = previous ? previous : "";
  setenv("VMHELPER_RESOURCES", in.path("").c_str(), 1);
  const SimRun r = run({"--layout", in.file("l.json", kTapLayout)});
  if (previous)
    setenv("VMHELPER_RESOURCES", saved.c_str(), 1);
  else
    unsetenv("VMHELPER_RESOURCES");

  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("the resource bundle touchSettingBundle.bundle is not in"), std::string::npos) << r.err;
}

TEST(VMHelperSimTest, ALayoutFileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
  Inputs in;
  const std::string layout = in.file("huge.json", "");
  // Sparse: the size is there, the bytes are not, and a reader would only find zeros.
  std::filesystem::resize_file(layout, std::size_t{32} * 1024 * 1024 + 1);
  const SimRun r = run({"--layout", layout});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("vmhelper-sim: " + layout + ": larger than 33554432 bytes"), std::string::npos) << r.err;
}

struct BadInput {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  std::vector<std::string> args;                           // "@name" is the path of that file
  int status;
  std::string message;  // "@name" likewise
};

TEST(VMHelperSimTest, BadInputStopsBeforeAnythingRunsWithTheFileAndLineAndANonZeroStatus) {
  const std::string layout = kTapLayout;
  const std::vector<BadInput> cases = {
      {"no layout file", {}, {"--layout", "@none.json"}, 1, "@none.json: no such file"},
      {"a folder as the script", {}, {"--script", "@"}, 1, "@: is not a file"},
      {"malformed JSON",
       {{"l.json", "{\n  \"keysConfig\": {\n    \"4\": ,\n  }\n}"}},
       {"--layout", "@l.json"},
       1,
       "@l.json:3: malformed JSON: syntax error"},
      {"a number out of range",
       {{"l.json", "{\"keysConfig\": {\"4\": {\"keyType\": \"normal\",\n \"normal\": {\"x\": 1e400}}}}"}},
       {"--layout", "@l.json"},
       1,
       "@l.json:2: malformed JSON: number overflow parsing '1e400'"},
      {"a layout nested 200,000 levels deep",
       {{"l.json", "{\"keysConfig\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}"}},
       {"--layout", "@l.json"},
       1,
       "@l.json:1: arrays and objects nest deeper than 512 levels"},
      {"a layout that is no object",
       {{"l.json", "[1, 2]"}},
       {"--layout", "@l.json"},
       1,
       "@l.json:1: a layout is a JSON object"},
      {"a record without its dictionary",
       {{"l.json", R"({"info": {}, "data": "x"})"}},
       {"--layout", "@l.json"},
       1,
       "@l.json:1: the layout record holds no layout dictionary"},
      {"an unknown step",
       {{"s", "300 key 4 down\n# fine\n400 jump 3\n"}},
       {"--script", "@s"},
       1,
       "@s:3: unknown step \"jump\": the steps are key, stick, mouse, wheel, pad, finger, type, type-return, "
       "connect, disconnect, sdk-connect, sdk-disconnect, bluetooth, mode, assign (see --help)"},
      {"a key id out of range",
       {{"s", "300 key 177 down\n"}},
       {"--script", "@s"},
       1,
       "@s:1: key id 177 is outside 0..176"},
      {"a negative key id", {{"s", "300 key -1 up\n"}}, {"--script", "@s"}, 1, "@s:1: key id -1 is outside 0..176"},
      {"a stick id out of range",
       {{"s", "300 stick 3 0 0\n"}},
       {"--script", "@s"},
       1,
       "@s:1: stick id 3 is outside 0..2"},
      {"a stick off the unit circle",
       {{"s", "300 stick 0 1 1\n"}},
       {"--script", "@s"},
       1,
       "@s:1: stick position 1 1 lies outside the unit circle"},
      {"a time going backwards",
       {{"s", "300 key 4 down\n400 key 4 up\n350 key 5 down\n"}},
       {"--script", "@s"},
       1,
       "@s:3: the time 350 goes backwards (the step before is at 400 ms)"},
      {"a time that is no number",
       {{"s", "3OO key 4 down\n"}},
       {"--script", "@s"},
       1,
       "@s:1: time \"3OO\" is not a number: a line is \"T STEP ARGS\", T in milliseconds since the library was "
       "loaded"},
      {"a time with a unit",
       {{"s", "6s key 4 down\n"}},
       {"--script", "@s"},
       1,
       "@s:1: time \"6s\" is not a number: times are milliseconds, written without a unit: \"6000\""},
      {"a step without its time, in a new user's words",
       {{"s", "press 4\n"}},
       {"--script", "@s"},
       1,
       "@s:1: a line starts with its time in milliseconds since the library was loaded, then the step: write \"T "
       "key 4 down\", T the time (as in \"300 key 4 down\")"},
      {"a step without its time, in capitals",
       {{"s", "KEY 4 DOWN\n"}},
       {"--script", "@s"},
       1,
       "@s:1: a line starts with its time in milliseconds since the library was loaded, then the step, in lower "
       "case: write \"T key 4 down\""},
      {"a step in capitals",
       {{"s", "300 KEY 4 DOWN\n"}},
       {"--script", "@s"},
       1,
       "@s:1: step \"KEY\" is written in lower case, as are its words: write \"300 key 4 down\""},
      {"a key state in capitals",
       {{"s", "300 key 4 DOWN\n"}},
       {"--script", "@s"},
       1,
       "@s:1: key state \"DOWN\" is written in lower case: \"down\""},
      {"a step in a new user's words",
       {{"s", "300 release 4\n"}},
       {"--script", "@s"},
       1,
       "@s:1: unknown step \"release\" (did you mean key?): write \"300 key 4 up\"; a key step is \"T key KEY "
       "down|up\""},
      {"a key step without its state",
       {{"s", "300 key 4\n"}},
       {"--script", "@s"},
       1,
       "@s:1: missing key state in \"300 key 4\": write \"300 key 4 down\" or \"300 key 4 up\""},
      {"a key step without its key",
       {{"s", "300 key\n"}},
       {"--script", "@s"},
       1,
       "@s:1: missing key id in \"300 key\": a key step is \"T key KEY down|up\", as in \"300 key 4 down\""},
      {"a script of comments only",
       {{"s", "# to do\n\n"}},
       {"--script", "@s"},
       1,
       "@s: holds no step, only blank lines and comments: a script has one step a line, \"T STEP ARGS\""},
      {"an empty script", {{"s", ""}}, {"--script", "@s"}, 1, "@s: holds no step"},
      {"a layout given as the script",
       {{"l.json", "{\n  \"keysConfig\": {}\n}\n"}},
       {"--script", "@l.json"},
       1,
       "@l.json:1: this looks like a JSON layout, not a session script: give a layout with --layout FILE"},
      {"a session script given as the layout",
       {{"s", "\xEF\xBB\xBF# a session\n\n300 key 4 down\n400 key 4 up\n"}},
       {"--layout", "@s"},
       1,
       "@s:3: this looks like a session script, not a JSON layout: give a script with --script FILE (a layout is a "
       "JSON object"},
      {"an option written into the script",
       {{"s", "# the layout\n--layout tap.layout.json\n300 key 4 down\n"}},
       {"--script", "@s"},
       1,
       "@s:2: \"--layout\" is an option: options go on the command line (vmhelper-sim --layout ... --script FILE), "
       "a script holds steps only"},
      {"an option where the step belongs",
       {{"s", "300 key 4 down\n400 --until 900\n"}},
       {"--script", "@s"},
       1,
       "@s:2: \"--until\" is an option: options go on the command line"},
      {"a number that is also the name of one of the controller's keys",
       {{"s", "6000 key 1 down\n"}},
       {"--controller", "Brio", "--script", "@s"},
       1,
       "@s:1: controller Brio has no key id 1 (下): a number names a key by its id; its key named \"1\" is id 79: "
       "write \"key 79 down\""},
      {"a number beyond a float",
       {{"s", "300 mouse 1e308 0\n"}},
       {"--script", "@s"},
       1,
       "@s:1: mouse dx \"1e308\" is out of range"},
      {"a number too close to 0 for a float",
       {{"s", "300 mouse 0 1e-320\n"}},
       {"--script", "@s"},
       1,
       "@s:1: mouse dy \"1e-320\" is out of range"},
      {"a missing argument", {{"s", "300 wheel\n"}}, {"--script", "@s"}, 1, "@s:1: missing wheel direction"},
      {"an extra argument", {{"s", "300 key 4 down now\n"}}, {"--script", "@s"}, 1, "@s:1: unexpected \"now\""},
      {"a wrong state",
       {{"s", "300 pad point 1 2 press\n"}},
       {"--script", "@s"},
       1,
       "@s:1: pad state \"press\" is not one of begin|move|end"},
      {"a finger that is not down",
       {{"s", "300 finger 1 10 10 moved\n"}},
       {"--script", "@s"},
       1,
       "@s:1: finger 1 is not down"},
      {"a finger down twice",
       {{"s", "300 finger 2 10 10 began\n310 finger 2 10 10 began\n"}},
       {"--script", "@s"},
       1,
       "@s:2: finger 2 is already down"},
      // Numbers that no integer holds would all read as the same finger.
      {"a finger number beyond any integer",
       {{"s", "300 finger 9223372036854775808 10 10 began\n310 finger 9223372036854775809 10 10 began\n"}},
       {"--script", "@s"},
       1,
       "@s:1: finger number 9223372036854775808 is outside 1..64 (no screen senses more fingers at once"},
      {"a finger number beyond the fingers a screen senses",
       {{"s", "300 finger 65 10 10 began\n"}},
       {"--script", "@s"},
       1,
       "@s:1: finger number 65 is outside 1..64"},
      {"finger number 0",
       {{"s", "300 finger 0 10 10 began\n"}},
       {"--script", "@s"},
       1,
       "@s:1: finger number 0 is "
       "outside 1..64"},
      {"a finger outside the screen",
       {{"s", "300 finger 1 900 10 began\n"}},
       {"--script", "@s"},
       1,
       "@s:1: finger point 900 10 lies outside the screen"},
      {"a controller connected twice",
       {{"s", "300 connect VM Brio\n400 connect  VM   Brio\n"}},
       {"--script", "@s"},
       1,
       "@s:2: controller \"VM Brio\" is already connected"},
      {"a controller removed that is not connected",
       {{"s", "300 connect VM Brio\n400 disconnect VM Fern\n"}},
       {"--script", "@s"},
       1,
       "@s:2: controller \"VM Fern\" is not connected"},
      {"a connection without a name", {{"s", "300 connect\n"}}, {"--script", "@s"}, 1, "@s:1: missing controller name"},
      {"an output mode outside 0..2",
       {{"s", "300 mode 3\n"}},
       {"--script", "@s"},
       1,
       "@s:1: output mode 3 is outside 0..2"},
      {"an output mode with more",
       {{"s", "300 mode 1 2\n"}},
       {"--script", "@s"},
       1,
       "@s:1: unexpected \"2\" in \"300 mode 1 2\""},
      {"a system game controller in a game without the framework",
       {},
       {"--controller", "GV156", "--game-type", "4"},
       2,
       "--controller GV156 is a system game controller: only a game that links the game-controller framework has "
       "it (--game-type 1 or 3)"},
      {"an unknown controller model",
       {},
       {"--controller", "W6"},
       2,
       "--controller takes one of W5, Vex, NVex, Opal, NVex2, Dusk, Fern, Wisp, Brio, Lark1, Q1, GW8, GK, MOCUTE, "
       "GV156, not \"W6\""},
      {"a key the controller does not have",
       {{"s", "300 key 4 down\n400 key 65 down\n"}},
       {"--controller", "W5", "--script", "@s"},
       1,
       "@s:2: controller W5 has no key 65"},
      {"a key name the key-name table does not have",
       {{"s", "300 key Foo down\n"}},
       {"--script", "@s"},
       1,
       "@s:1: key \"Foo\" is neither a key id 0..176 nor a name of the key-name table; a pad's keys are 0 上, 1 下, 2 "
       "左, 3 右, 4 A, 5 B, 6 X, 7 Y, 8 L1, 9 L2, 10 L3, 11 R1, 12 R2, 13 R3, 14 start, 15 select; vmhelper-sim "
       "--layout-reference lists every id and name"},
      {"a key name mistyped",
       {{"s", "300 key Aa down\n"}},
       {"--script", "@s"},
       1,
       "@s:1: key \"Aa\" is neither a key id 0..176 nor a name of the key-name table (did you mean \"A\", key 4?)"},
      {"a name that is no key, with the keys the controller has",
       {{"s", "4000 key Bee down\n"}},
       {"--controller", "W5", "--script", "@s"},
       1,
       "@s:1: key \"Bee\" is neither a key id 0..176 nor a name of the key-name table; controller W5's keys are 0 "
       "上, 1 下, 2 左, 3 右, 4 A, 5 B, 6 X, 7 Y, 8 L1, 9 L2, 11 R1, 12 R2, 14 start, 15 select, 16 leftJoy_up, 17 "
       "leftJoy_down, 18 leftJoy_left, 19 leftJoy_right, 20 rightJoy_up, 21 rightJoy_down, 22 rightJoy_left, 23 "
       "rightJoy_right\n"},
      {"a named key the controller does not have, with the keys it has",
       {{"s", "4000 key M_A down\n"}},
       {"--controller", "W5", "--script", "@s"},
       1,
       "@s:1: controller W5 has no key M_A; its keys are 0 上, 1 下, 2 左, 3 右, 4 A, 5 B, 6 X, 7 Y, 8 L1, 9 L2, 11 "
       "R1, 12 R2, 14 start, 15 select, 16 leftJoy_up, 17 leftJoy_down, 18 leftJoy_left, 19 leftJoy_right, 20 "
       "rightJoy_up, 21 rightJoy_down, 22 rightJoy_left, 23 rightJoy_right\n"},
      {"a direction key the controller's stick presses, as a key step, pressed",
       {{"s", "300 key 22 down\n"}},
       {"--controller", "GV156", "--game-type", "3", "--script", "@s"},
       1,
       "@s:1: controller GV156 has no key 22 (rightJoy_left) of its own: the library makes it of the right stick "
       "pushed left; write a stick step, such as \"300 stick 1 -1 0\""},
      {"a direction key let go by its name",
       {{"s", "300 key rightJoy_left up\n"}},
       {"--controller", "NVex2", "--script", "@s"},
       1,
       "@s:1: controller NVex2 has no key 22 (rightJoy_left) of its own: the library makes it of the right stick "
       "pushed left; write a stick step, such as \"300 stick 1 0 0\""},
      {"a name that is no key, with the keys the controller has and those its sticks press",
       {{"s", "300 key Bee down\n"}},
       {"--controller", "Fern", "--script", "@s"},
       1,
       "@s:1: key \"Bee\" is neither a key id 0..176 nor a name of the key-name table; controller Fern's keys are 8 "
       "L1, 9 L2; by its sticks (stick steps): 16 leftJoy_up, 17 leftJoy_down, 18 leftJoy_left, 19 leftJoy_right\n"},
      {"a right stick on a pad with only a left one",
       {{"s", "300 stick 0 1 0\n400 stick 1 0 1\n"}},
       {"--controller", "Fern", "--script", "@s"},
       1,
       "@s:2: controller Fern has no stick 1"},
      {"a mouse step on a gamepad",
       {{"s", "300 mouse 3 4\n"}},
       {"--controller", "Vex", "--script", "@s"},
       1,
       "@s:1: controller Vex has no mouse"},
      {"a wheel notch on a gamepad",
       {{"s", "300 wheel up\n"}},
       {"--controller", "Dusk", "--script", "@s"},
       1,
       "@s:1: controller Dusk has no wheel"},
      {"a touch pad step on a pad without one",
       {{"s", "300 pad offset 1 1\n"}},
       {"--controller", "NVex2", "--script", "@s"},
       1,
       "@s:1: controller NVex2 has no touch pad"},
      {"a key the touch surface has no area for",
       {{"s", "300 key 8 down\n400 key 10 down\n"}},
       {"--controller", "GK", "--script", "@s"},
       1,
       "@s:2: controller GK has no key 10"},
      {"a stick on the touch-surface pad",
       {{"s", "300 stick 0 1 0\n"}},
       {"--controller", "GK", "--script", "@s"},
       1,
       "@s:1: controller GK has no stick 0"},
      {"touch pad movement on a surface that reports contacts only",
       {{"s", "300 pad point -0.5 -0.5 begin\n400 pad offset 1 1\n"}},
       {"--controller", "GK", "--script", "@s"},
       1,
       "@s:2: controller GK's touch surface reports contacts only (pad point), no pad offset"},
      {"a touch surface point off the surface",
       {{"s", "300 pad point -1.5 0 begin\n"}},
       {"--controller", "GK", "--script", "@s"},
       1,
       "@s:1: pad point -1.5 0 lies outside the touch pad (-1..1 each way)"},
      {"a mouse step the report cannot carry",
       {{"s", "300 mouse 1.5 0\n"}},
       {"--controller", "Brio", "--script", "@s"},
       1,
       "@s:1: mouse step 1.5 0 is not whole counts within -32767..32767"},
      {"a touch pad point off the pad",
       {{"s", "300 pad point 0 1.2 begin\n"}},
       {"--controller", "Dusk", "--script", "@s"},
       1,
       "@s:1: pad point 0 1.2 lies outside the touch pad (-1..1 each way)"},
      {"a touch pad offset the report cannot carry",
       {{"s", "300 pad offset 200 0\n"}},
       {"--controller", "Dusk", "--script", "@s"},
       1,
       "@s:1: pad offset 200 0 is not whole counts within -127..127"},
      // Far beyond any integer: no cast may be asked to hold it.
      {"a touch pad offset beyond every whole count",
       {{"s", "40 pad offset 1 55555555555555555555\n"}},
       {"--controller", "Dusk", "--script", "@s"},
       1,
       "@s:1: pad offset 1 55555555555555555555 is not whole counts within -127..127"},
      {"a mouse step beyond every whole count",
       {{"s", "300 mouse -3e38 0\n"}},
       {"--controller", "Brio", "--script", "@s"},
       1,
       "@s:1: mouse step -3e38 0 is not whole counts within -32767..32767"},
      {"how a controller device leaves, without one",
       {{"s", "300 disconnect W5 off\n"}},
       {"--script", "@s"},
       1,
       "@s:1: \"off\" tells how the session's controller device leaves, and there is none: give --controller W5 to "
       "have W5 switched off; without --controller, \"disconnect NAME\" removes a controller that \"connect NAME\" "
       "told the device SDK of"},
      {"another controller than the session's",
       {{"s", "300 disconnect Vex off\n"}},
       {"--controller", "W5", "--script", "@s"},
       1,
       "@s:1: controller \"Vex\" is not the session's controller W5 (sdk-disconnect tells"},
      {"a controller switched on while on",
       {{"s", "300 connect W5\n"}},
       {"--controller", "W5", "--script", "@s"},
       1,
       "@s:1: controller W5 is already on and in range"},
      {"a controller leaving twice",
       {{"s", "300 disconnect W5 away\n400 disconnect W5 off\n"}},
       {"--controller", "W5", "--script", "@s"},
       1,
       "@s:2: controller W5 is already off or out of range"},
      {"a controller leaving without saying how",
       {{"s", "300 disconnect W5\n"}},
       {"--controller", "W5", "--script", "@s"},
       1,
       "@s:1: missing how the controller leaves in \"300 disconnect W5\""},
      {"Bluetooth switched off twice",
       {{"s", "300 bluetooth off\n400 bluetooth off\n"}},
       {"--script", "@s"},
       1,
       "@s:2: Bluetooth is already off"},
      {"Bluetooth neither off nor on",
       {{"s", "300 bluetooth dim\n"}},
       {"--script", "@s"},
       1,
       "@s:1: Bluetooth state \"dim\" is not one of off|on"},
      {"an SDK controller removed that the SDK was never told of",
       {{"s", "300 sdk-connect VM Brio\n400 sdk-disconnect VM Fern\n"}},
       {"--controller", "Brio", "--script", "@s"},
       1,
       "@s:2: controller \"VM Fern\" is not connected"},
      {"servers without fixtures", {}, {"--servers", "@none"}, 1, "the servers' fixtures @none are not a folder"},
      {"a server fault without servers",
       {},
       {"--server-fault", "layout-data=500"},
       2,
       "--server-fault needs --servers"},
      {"an unknown server fault",
       {},
       {"--servers", "@", "--server-fault", "layout-data=slow"},
       2,
       "--server-fault takes ROUTE=FAULT"},
      {"an unknown option", {}, {"--fast"}, 2, "unknown option \"--fast\""},
      {"a mistyped option",
       {},
       {"--controler", "W5"},
       2,
       "unknown option \"--controler\" (did you mean --controller?)"},
      {"a mistyped option with its value",
       {},
       {"--scrpit=@s"},
       2,
       "unknown option \"--scrpit=@s\" (did you mean --script?)"},
      {"a layout given twice",
       {{"a.json", "{}"}, {"b.json", "{}"}},
       {"--layout", "@a.json", "--layout", "@b.json"},
       2,
       "--layout is given twice (\"@a.json\", then \"@b.json\"): a run takes one, and the second would silently "
       "replace the first; give --layout once"},
      {"a script given twice, once inline",
       {{"s", "300 key 4 down\n"}},
       {"--script", "@s", "--script=@s"},
       2,
       "--script is given twice"},
      {"a missing value", {}, {"--layout"}, 2, "--layout needs a value"},
      {"an option where a value belongs",
       {},
       {"--png", "--quiet"},
       2,
       "--png needs a value, not the option \"--quiet\""},
      {"an option as an inline value",
       {},
       {"--script=--until", "500"},
       2,
       "--script needs a value, not the option \"--until\""},
      {"a bad screen", {}, {"--screen", "812x0"}, 2, "--screen takes WIDTHxHEIGHT"},
      {"a bad mode", {}, {"--mode", "3"}, 2, "--mode takes 0, 1 or 2"},
      {"a bad game", {}, {"--game", "a/../b"}, 2, "--game takes a bundle identifier"},
      {"a picture time without a picture", {}, {"--png-at", "100"}, 2, "--png-at needs --png FILE"},
      {"a picture time that is no time", {}, {"--png", "@p.png", "--png-at", "soon"}, 2, "--png-at takes milliseconds"},
      {"a picture after the run",
       {{"s", "300 key 4 down\n"}},
       {"--script", "@s", "--png", "@p.png", "--png-at", "1301"},
       2,
       "--png-at 1301 is after the run ends at 1300 ms"},
      {"a picture time given twice",
       {{"s", "300 key 4 down\n"}},
       {"--script", "@s", "--png", "@p.png", "--png-at", "300", "--png-at", "900", "--png-at", "300.0"},
       2,
       "--png-at 300 is given twice (\"300\", then \"300.0\"): each time takes one picture, named after its time; give "
       "each time once"},
      {"a server route given two faults",
       {},
       {"--servers", "@", "--server-fault", "layout-data=500", "--server-fault", "layout-version=500", "--server-fault",
        "layout-data=close"},
       2,
       "--server-fault layout-data is given twice (\"layout-data=500\", then \"layout-data=close\"): a route "
       "misbehaves in one way in a run; give each route once"},
      {"a server route given one fault twice",
       {},
       {"--servers", "@", "--server-fault", "patch-number=html", "--server-fault=patch-number=html"},
       2,
       "--server-fault patch-number is given twice"},
      {"a picture without a file name", {}, {"--png", "@"}, 2, "--png takes the path of the file to write"},
      {"a picture in a missing folder",
       {},
       {"--png", "@no/p.png"},
       1,
       "cannot write the picture @no/p.png: no folder @no"},
      {"a sandbox that is a file", {{"f", "x"}}, {"--sandbox", "@f"}, 2, "--sandbox @f is a file, not a folder"},
      {"a sandbox in a missing folder",
       {},
       {"--sandbox", "@no/box"},
       2,
       "--sandbox @no/box: no folder @no to make it in"},
      {"a run that ends before the script",
       {{"s", "300 key 4 down\n"}},
       {"--script", "@s", "--until", "200"},
       2,
       "--until 200 ends the run before the last step"},
  };
  for (const auto& c : cases) {
    Inputs in;
    auto resolve = [&](std::string text) {
      for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        std::size_t end = at + 1;
        while (end < text.size() && std::string_view(": \",").find(text[end]) == std::string_view::npos) ++end;
        const std::string path = in.path(text.substr(at + 1, end - at - 1));
        text.replace(at, end - at, path);
        at += path.size();
      }
      return text;
    };
    for (const auto& [name, content] : c.files) in.file(name, content);
    // A layout where the case gives none, so that each case meets one
    // mistake only.
    std::vector<std::string> args;
    if (std::find(c.args.begin(), c.args.end(), "--layout") == c.args.end())
      args = {"--layout", in.file("layout.json", layout)};
    for (const auto& a : c.args) args.push_back(resolve(a));

    const SimRun r = run(args);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, "") << c.what << ": nothing runs";
    EXPECT_NE(r.err.find("vmhelper-sim: " + resolve(c.message)), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_EQ(r.err.find("# "), std::string::npos) << c.what << ": the library was never loaded";
  }
}

// Key steps name keys as the key-name table does; a name that several keys
// share (the pad's A and the keyboard's A) is the one the controller has.
TEST(VMHelperSimTest, KeyStepsTakeTheNamesOfTheKeyNameTableAsTheirIds) {
  Inputs in;
  const std::string layout = in.file(
      "l.json",
      R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": "300", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}},)"
      R"("14": {"keyType": "normal", "normal": {"down": [{"x": "400", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}},)"
      R"("107": {"keyType": "normal", "normal": {"down": [{"x": "500", "y": "200"}], "needRetouchFPSPoint": 0, "backpackMode": 0}}}})");
  const SimRun named = run({"--layout", layout, "--script",
                            in.file("named", "300 key A down\n350 key A up\n400 key start down\n450 key Start up\n")});
  const SimRun byId = run({"--layout", layout, "--script",
                           in.file("ids", "300 key 4 down\n350 key 4 up\n400 key 14 down\n450 key 14 up\n")});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(linesOf(named.out).size(), 4u);
  EXPECT_EQ(named.out, byId.out);

  // The converter has no pad A: its A is the keyboard's, key 107.
  const SimRun keyboard = run({"--controller", "Brio", "--layout", layout, "--script",
                               in.file("brio", "4000 key A down\n4100 key A up\n"), "--quiet"});
  EXPECT_EQ(keyboard.status, 0) << keyboard.err;
  EXPECT_EQ(
      linesOf(keyboard.out),
      (Lines{R"({"t":4015.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":500.0,"y":200.0,"phase":"began"}]})",
             R"({"t":4115.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":500.0,"y":200.0,"phase":"ended"}]})"}));
  EXPECT_NE(run({"--help"}).out.find("VMHelper/core/VMKeyNames.cpp"), std::string::npos);
}

TEST(VMHelperSimTest, AnErrorQuotesAtMostTheFirstEightyCharactersOfAnInputText) {
  const std::string huge(1'000'000, 'x');
  const std::string shown = std::string(80, 'x') + "…";
  std::string chinese;
  for (int i = 0; i < 1000; ++i) chinese += "跳";
  std::string chineseShown;
  for (int i = 0; i < 80; ++i) chineseShown += "跳";
  chineseShown += "…";
  struct Case {
    const char* what;
    std::string script;  // empty: no script
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"an unknown step", "300 " + huge + "\n", {}, "unknown step \"" + shown + "\": the steps are"},
      // What the message suggests to write quotes no more.
      {"a step in other words, with many words after it",
       "300 press " +
           [&] {
             std::string words;
             for (int i = 0; i < 10'000; ++i) words += "4 ";
             return words;
           }() +
           "\n",
       {},
       "unknown step \"press\" (did you mean key?): write \"300 key 4 4 4"},
      {"an extra argument",
       "300 key 4 down " + huge + "\n",
       {},
       "unexpected \"" + shown + "\" in \"300 key 4 down xxx"},
      {"a time that is no number", huge + " key 4 down\n", {}, "time \"" + shown + "\" is not a number"},
      {"a number too long to be one", "300 pad point 1" + huge + " 2 begin\n", {}, "pad x \"1" + shown.substr(1)},
      {"a step of many-byte characters", "300 " + chinese + "\n", {}, "unknown step \"" + chineseShown + "\""},
      {"an unknown option", "", {"--" + huge}, "unknown option \"--" + shown.substr(2) + "\""},
  };
  for (const auto& c : cases) {
    Inputs in;
    std::vector<std::string> args = c.args;
    if (!c.script.empty()) args = {"--script", in.file("s", c.script)};
    const SimRun r = run(args);
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err.substr(0, 1000);
    // The quoted text, the file's name and what the message says to do.
    EXPECT_LT(r.err.size(), 500u) << c.what;
  }
}

// The shipped servers example: the layout store finds the game's default
// layout itself once the script connects a controller.
TEST(VMHelperSimTest, WithoutALayoutTheDefaultLayoutComesFromTheServersThenTheCacheThenTheBundle) {
  Inputs in;
  const std::filesystem::path sandbox = in.path("sandbox");
  std::filesystem::create_directories(sandbox);
  const std::vector<std::string> base{"--quiet", "--game", "com.xd.Sausage", "--script",
                                      (kSource / "examples/servers.session").string()};
  auto runWith = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  };
  auto taps = [](double x) {
    const std::string at = R"("x":)" + std::to_string(static_cast<int>(x)) + R"(.0,"y":250.0)";
    return Lines{R"({"t":1500.0,"origin":"synth","touches":[{"finger":1,"id":1,)" + at + R"(,"phase":"began"}]})",
                 R"({"t":1550.0,"origin":"synth","touches":[{"finger":1,"id":1,)" + at + R"(,"phase":"ended"}]})"};
  };
  const std::string servers = (kSource / "examples/servers").string();
  const auto cache = sandbox / "Library/Caches/VM_defaultDatas1_com.xd.Sausage";

  SimRun r = runWith({"--servers", servers, "--sandbox", sandbox.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(linesOf(r.out), taps(400));  // the servers' layout, version 2
  std::ifstream cached(cache);
  std::string version;
  std::getline(cached, version);
  EXPECT_EQ(version, "2");

  // Every layout route failing: the cached copy.
  r = runWith({"--servers", servers, "--server-fault", "layout-version=500", "--server-fault", "layout-data=500",
               "--sandbox", sandbox.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(linesOf(r.out), taps(400));

  // The README's runs: over the warm sandbox the version route failing still
  // leaves the cache; on a fresh one the data route failing leaves the bundle.
  // Each reaches the route it faults, as the log says.
  auto logged = [&](std::vector<std::string> extra) {
    extra.insert(extra.end(), {"--servers", servers});
    std::vector<std::string> args(base.begin() + 1, base.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return run(args);
  };
  r = logged({"--server-fault", "layout-version=500", "--sandbox", sandbox.string()});
  EXPECT_EQ(linesOf(r.out), taps(400));
  EXPECT_NE(r.err.find("VMTouchDataDownloader: the default-layout version was not answered in 3 tries (status 500)"),
            std::string::npos)
      << r.err;
  r = logged({"--server-fault", "layout-data=500", "--sandbox", in.path("fresh")});
  EXPECT_EQ(linesOf(r.out), taps(200));
  EXPECT_NE(r.err.find("VMTouchDataDownloader: the default layouts were not downloaded; the local copy stays"),
            std::string::npos)
      << r.err;

  // No cache and no server: the resource bundle's older copy.
  r = runWith({});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(linesOf(r.out), taps(200));

  // The small screen's layout.
  r = runWith({"--servers", servers, "--screen", "667x375"});
  EXPECT_EQ(linesOf(r.out), taps(330));
}

TEST(VMHelperSimTest, AGameWithoutAnyDefaultLayoutSaysSoAndNothingTaps) {
  const SimRun r = run({"--script", (kSource / "examples/servers.session").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("# 0.0 VMTouchDataDownloader: this game has no default layouts here"), std::string::npos);
}

namespace {

// Hands each line written to it to `line` as soon as its end is written: a
// trace line is written as the game receives it, while the run plays on.
class EachLine : public std::streambuf {
 public:
  explicit EachLine(std::function<void(const std::string&)> line) : line_(std::move(line)) {}

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c != '\n') {
      text_ += static_cast<char>(c);
      return c;
    }
    line_(text_);
    text_.clear();
    return c;
  }

 private:
  std::function<void(const std::string&)> line_;
  std::string text_;
};

}  // namespace

// A run holds its --servers-state folder for as long as it plays, not only
// while it checks its input: a second run over the folder, started while the
// game receives the first run's touches, is refused with status 6 before
// anything of it runs; once the first has ended, the folder is free again.
TEST(VMHelperSimTest, ARunHoldsItsServersStateFolderWhileItPlaysAndLetsItGoAtItsEnd) {
  Inputs in;
  const std::vector<std::string> args = {"--servers",       (kSource / "examples/servers").string(),
                                         "--servers-state", in.path("state"),
                                         "--layout",        (kSource / "examples/tap.layout.json").string(),
                                         "--script",        (kSource / "examples/tap.session").string(),
                                         "--quiet"};
  std::vector<std::string> tracedThen;
  std::vector<SimRun> meanwhile;
  EachLine lines([&](const std::string& line) {
    if (!meanwhile.empty() || line.find("\"touches\"") == std::string::npos) return;
    tracedThen.push_back(line);
    meanwhile.push_back(run(args));
  });
  std::ostream out(&lines);
  std::ostringstream err;
  EXPECT_EQ(simtool::runVMHelperSim(args, out, err), simtool::kExitDone) << err.str();

  ASSERT_EQ(meanwhile.size(), 1u) << "the session's trace has a touch";
  EXPECT_NE(tracedThen[0].find("\"began\""), std::string::npos) << tracedThen[0];
  EXPECT_EQ(meanwhile[0].status, simtool::kStateFolderHeldStatus) << meanwhile[0].err;
  EXPECT_NE(meanwhile[0].err.find(" is held by another run"), std::string::npos) << meanwhile[0].err;
  EXPECT_EQ(meanwhile[0].out, "") << "nothing of the second run played";

  const SimRun after = run(args);
  EXPECT_EQ(after.status, simtool::kExitDone) << after.err;
}
