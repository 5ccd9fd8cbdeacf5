// The --layout file is checked before the run: what the library would pass
// over in silence is told with the file's line, and --strict refuses it.
#include "tools/vmhelper-sim/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/World.h"
#include "sim/SimController.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/JsonLines.h"
#include "tools/vmhelper-sim/LayoutParameters.h"
#include "tools/vmhelper-sim/LayoutReference.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/SimSession.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

using Texts = std::vector<std::string>;

const std::filesystem::path kLayoutCheckSource = VM_SOURCE_DIR;

struct CheckedRun {
  int status;
  std::string out;
  Texts told;  // the error stream's lines about the layout, without the program's name
  std::string err;
};

CheckedRun runWithLayout(const std::string& layout, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--layout", layout, "--until", "10", "--quiet"};
  args.insert(args.end(), more.begin(), more.end());
  std::ostringstream out, err;
  const int status = simtool::runVMHelperSim(args, out, err);
  CheckedRun r{status, out.str(), {}, err.str()};
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("vmhelper-sim: " + layout, 0) == 0) r.told.push_back(line.substr(14 + layout.size()));
  return r;
}

// The layout's lines told as warnings, the run going on; with --strict the
// same lines as errors, and no run.
void expectToldAndRefusedWhenStrict(const std::string& layout, const Texts& told,
                                    const std::vector<std::string>& options = {}) {
  Inputs in;
  const CheckedRun r = runWithLayout(in.file("l.json", layout), options);
  EXPECT_EQ(r.status, simtool::kExitDone) << r.err;
  EXPECT_EQ(r.told, told) << r.err;

  std::vector<std::string> strictly = options;
  strictly.emplace_back("--strict");
  const CheckedRun strict = runWithLayout(in.file("l.json", layout), strictly);
  EXPECT_EQ(strict.status, simtool::kExitBadInput);
  EXPECT_EQ(strict.out, "");
  ASSERT_EQ(strict.told.size(), told.size() + 1) << strict.err;
  for (std::size_t i = 0; i < told.size(); ++i) {
    std::string error = told[i];
    error.erase(error.find("warning: "), 9);
    EXPECT_EQ(strict.told[i], error);
  }
  EXPECT_NE(strict.told.back().find("in the layout (--strict)"), std::string::npos);
}

// A recorded gesture of `fingers` fingers, each put down once: one that
// never goes down plays nothing, which the check tells.
std::string fingersDown(int fingers) {
  std::string touches = "[";
  for (int i = 0; i < fingers; ++i)
    touches += std::string(i == 0 ? "" : ", ") + "[{\"x\": " + std::to_string(100 + 50 * i) +
               ", \"y\": 200, \"type\": 0, \"wait\": 0}]";
  return touches + "]";
}

}  // namespace

TEST(LayoutCheckTest, EachMistakeTheLibraryWouldPassOverIsToldWithItsLineAndWhatWasExpected) {
  struct Case {
    const char* what;
    std::string layout;
    Texts told;
  };
  const std::string sections =
      "the sections are keysConfig, joySticksConfig, dpadsConfig, mouseConfig, touchpadConfig, combinedKeysConfig, "
      "globalConfig";
  const std::string chord =
      "a chord is two key ids, the function key's marker \"15\" first (the layout store puts the player's function "
      "key there), then the key pressed with it; write ";
  // A section of more entries than are searched in place: each is found by
  // its name all the same.
  std::string manyKeys = "{\"keysConfig\": {";
  for (int key = 20; key < 60; ++key)
    manyKeys += "\n\"" + std::to_string(key) + "\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 1, \"y\": 2" +
                (key == 57 ? ", \"interval\": 3" : "") + "}},";
  manyKeys += "\n\"fire\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 1, \"y\": 2}}}}";
  const std::vector<Case> cases = {
      {"mistakes among many entries",
       manyKeys,
       {":39: warning: keysConfig \"57\" \"pressClick\": unknown parameter \"interval\"; read here: detail, x, y",
        ":42: warning: keysConfig \"fire\" is not a whole number: the library takes it as 0"}},
      {"a section in the wrong case",
       "{\n\"keysconfig\": {},\n\"joySticksConfig\": {}\n}",
       {":2: warning: unknown section \"keysconfig\" (did you mean \"keysConfig\"?); " + sections}},
      {"a misspelt section",
       "{\"keysConfig\": {},\n \"dpadConfig\": []}",
       {":2: warning: unknown section \"dpadConfig\" (did you mean \"dpadsConfig\"?); " + sections}},
      {"no known section at all",
       "{\"foo\": 1}",
       {":1: warning: unknown section \"foo\"; " + sections,
        ":1: warning: no section the library reads, so the layout binds nothing; " + sections}},
      {"an unknown parameter",
       "{\"keysConfig\": {\"5\": {\"keyType\": \"multiClick\",\n"
       " \"multiClick\": {\"x\": \"500\", \"y\": \"120\", \"needRetouchFPSPoint\": 0,\n \"intervall\": \"100\"}}}}",
       {":3: warning: keysConfig \"5\" \"multiClick\": unknown parameter \"intervall\" (did you mean \"interval\"?); "
        "read here: detail, interval, needRetouchFPSPoint, x, y"}},
      {"a number that does not read whole",
       "{\"keysConfig\": {\"5\": {\"keyType\": \"multiClick\", \"multiClick\": {\"x\": \"500\", \"y\": \"120\",\n"
       " \"interval\": \"3OO\", \"needRetouchFPSPoint\": 0}}}}",
       {":2: warning: keysConfig \"5\" \"multiClick\" \"interval\" is \"3OO\", not a number as a whole: the library "
        "reads 3 (expected a decimal number, such as \"300\" or \"0.5\")"}},
      {"an unknown kind",
       "{\"joySticksConfig\": {\n\"0\": {\"joyStickType\": \"FPS\", \"FPS\": {}}}}",
       {":2: warning: joySticksConfig \"0\" \"joyStickType\": unknown kind \"FPS\" (did you mean \"fps\"?); the kinds "
        "of joySticksConfig are normal, fps, mfi, gs"}},
      {"a key id that does not read whole",
       "{\"keysConfig\": {\n\"4a\": {\"keyType\": \"normal\", \"normal\": {\"down\": [{\"x\": \"1\", \"y\": "
       "\"2\"}], \"needRetouchFPSPoint\": 0, \"backpackMode\": 0}}}}",
       {":2: warning: keysConfig \"4a\" is not a whole number: the library takes it as 4"}},
      {"a member named twice, and a record's unknown member",
       "{\"info\": {\"name\": \"a\"},\n\"date\": {},\n\"data\": {\"keysConfig\": {},\n\"keysConfig\": {}}}",
       {":2: warning: unknown member \"date\" of a layout record (did you mean \"data\"?); a record has \"info\" and "
        "\"data\"",
        ":4: warning: \"keysConfig\" is named twice in one object (first on line 3); the later one counts"}},
      {"an entry the compile skips, with its own reason",
       "{\"keysConfig\": {\"4\": {\"keyType\": \"normal\", \"normal\": {\"down\": []}},\n"
       "\"5\": {\"keyType\": \"normal\", \"normal\": {\"down\": [{\"x\": \"1\", \"y\": \"2\"}], "
       "\"needRetouchFPSPoint\": 0, \"backpackMode\": 0}}}}",
       {":1: warning: the library skips it: keysConfig \"4\": \"down\" holds no point; skipped"}},
      {"a point after the first of a plain click, which nothing reads",
       "{\"keysConfig\": {\"4\": {\"keyType\": \"normal\", \"normal\": {\"needRetouchFPSPoint\": 0, \"backpackMode\": "
       "0, \"down\": [{\"x\": \"1\", \"y\": \"2\"},\n{\"x\": \"3\", \"y\": \"4\"}]}}}}",
       {":2: warning: keysConfig \"4\" \"normal\" \"down\" 1 is read by neither the library nor the editor"}},
      {"a key's name where its id belongs, a key without its kind, a view control's kind given to a key",
       "{\"keysConfig\": {\n\"A\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 300, \"y\": 200}},\n"
       "\"5\": {\"pressClick\": {\"x\": 300, \"y\": 200}},\n"
       "\"6\": {\"keyType\": \"fps\", \"fps\": {\"x\": 300, \"y\": 200}}}}",
       {":2: warning: keysConfig \"A\" is a key's name, not its id: the library takes it as key 0 (上); a member of "
        "keysConfig is the id of the key that triggers its entry: write \"4\" or \"107\" (the key-name table names "
        "each of them \"A\"; --layout-reference lists the keys of each controller)",
        ":3: warning: keysConfig \"5\" has no \"keyType\", so the library skips it: an entry names its kind in "
        "\"keyType\" and keeps its parameters under the kind's name; write \"keyType\": \"pressClick\"",
        ":4: warning: keysConfig \"6\" \"keyType\": unknown kind \"fps\" (did you mean \"fpsView\"?); \"fps\" is a "
        "kind "
        "of joySticksConfig, mouseConfig \"specialMouse\", touchpadConfig, not of keysConfig: write it there; the "
        "kinds of keysConfig are normal, moba, moba2controller, fire, multiClick, twoPoint, smobaMap, fpsView, "
        "touchreset, touchRecord, pressClick, swipeMode, divideMultiClick, divideClick, smobaScan, mfi, gs, "
        "gsCombineKey"}},
      {"chords of one key id, of none, without any",
       "{\"combinedKeysConfig\": [\n"
       "{\"type\": \"normal\", \"normal\": {\"x\": 10, \"y\": 10, \"keys\": [\"5\"]}},\n"
       "{\"type\": \"normal\", \"normal\": {\"x\": 10, \"y\": 10, \"keys\": []}},\n"
       "{\"type\": \"normal\", \"normal\": {\"x\": 10, \"y\": 10}}]}",
       {":2: warning: combinedKeysConfig 0 \"normal\" \"keys\" holds one key id: " + chord + "[\"15\", \"5\"]",
        ":3: warning: combinedKeysConfig 1 \"normal\" \"keys\" holds no key id: " + chord + "[\"15\", \"4\"]",
        ":4: warning: combinedKeysConfig 2 \"normal\" has no \"keys\": " + chord + "[\"15\", \"4\"]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectToldAndRefusedWhenStrict(c.layout, c.told);
  }
}

// Mistakes the library plays as written, each the way a new user makes it:
// the trace shows only what is missing. Each is told with its line and what
// to write instead, judged against the run's screen and controller.
TEST(LayoutCheckTest, ValuesThatPlayButNotAsMeantAreToldWithWhatToWrite) {
  struct Case {
    const char* what;
    std::string layout;
    Texts told;
    std::vector<std::string> options = {};
  };
  const std::string wholeMs =
      ": the library reads whole milliseconds, so 0, which taps once per press instead of again and again; write "
      "milliseconds (100 for a tenth of a second)";
  const std::string noLength =
      ": a swipe of no length only taps its start point; write how far it goes, 1 or more, and turn it with "
      "\"angle\" (180 turns it round)";
  const auto offScreen = [](const std::string& point, const std::string& names, const std::string& w,
                            const std::string& h) {
    return ": the point " + point + " of " + names + " lies off this run's " + w + "x" + h +
           " screen (--screen), where the game has nothing to touch; points run from 0 to " + w + " across and 0 to " +
           h + " down";
  };
  const std::string noWalk =
      ", not above 0: 0 never moves the touch, and less walks it the wrong way; write how far the touch goes, above "
      "0, such as 60";
  const auto lacking = [](const std::string& key) {
    return " key " + key +
           ", which controller Vex does not have, so nothing presses it in this run; bind a key the Vex has "
           "(--layout-reference lists each model's keys)";
  };
  const std::vector<Case> cases = {
      {"seconds where milliseconds are read, as a number",
       "{\"keysConfig\": {\"5\": {\"keyType\": \"multiClick\", \"multiClick\": {\"x\": 500, \"y\": 120,\n"
       " \"interval\": 0.1, \"needRetouchFPSPoint\": 0}}}}",
       {":2: warning: keysConfig \"5\" \"multiClick\" \"interval\" is 0.1" + wholeMs}},
      {"seconds where milliseconds are read, as text, in a combination key",
       "{\"combinedKeysConfig\": [{\"type\": \"multiClick\", \"multiClick\": {\"x\": 500, \"y\": 120,\n"
       " \"keys\": [\"15\", \"4\"], \"interval\": \"0.5\", \"needRetouchFPSPoint\": 0}}]}",
       {":2: warning: combinedKeysConfig 0 \"multiClick\" \"interval\" is 0.5" + wholeMs}},
      {"a negative swipe length, of a key and of a wheel notch",
       "{\"keysConfig\": {\"7\": {\"keyType\": \"swipeMode\", \"swipeMode\": {\"start_x\": 400, \"start_y\": 200,\n"
       " \"speed\": 10, \"angle\": 90, \"length\": -50}}},\n"
       " \"mouseConfig\": {\"scrollUp\": {\"keyType\": \"swipeMode\", \"swipeMode\": {\"start_x\": 700,\n"
       " \"start_y\": 120, \"speed\": 10, \"angle\": 0, \"length\": \"-40\"}}}}",
       {":2: warning: keysConfig \"7\" \"swipeMode\" \"length\" is -50" + noLength,
        ":4: warning: mouseConfig \"scrollUp\" \"swipeMode\" \"length\" is -40" + noLength}},
      {"a point off the screen, in a list of points",
       "{\"keysConfig\": {\"4\": {\"keyType\": \"normal\", \"normal\": {\"needRetouchFPSPoint\": 0, \"backpackMode\": "
       "0, "
       "\"down\": [\n{\"x\": 5000, \"y\": -20}]}}}}",
       {":2: warning: keysConfig \"4\" \"normal\" \"down\" 0" +
        offScreen("(5000, -20)", "\"x\" and \"y\"", "812", "375")}},
      {"a point off a smaller screen, and one on its edge",
       "{\"keysConfig\": {\"4\": {\"keyType\": \"twoPoint\", \"twoPoint\": {\"down_x\": 400, \"down_y\": 300,\n"
       " \"up_x\": \"450\", \"up_y\": 200, \"needRetouchFPSPoint\": 0, \"mousePointerSwitch\": 0, \"stickReset\": "
       "0}}}}",
       {":2: warning: keysConfig \"4\" \"twoPoint\"" + offScreen("(450, 200)", "\"up_x\" and \"up_y\"", "400", "300")},
       {"--screen", "400x300"}},
      {"keys the controller lacks: a keyboard key, a d-pad's direction, the key of a combination",
       "{\"keysConfig\": {\n\"93\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 300, \"y\": 200}},\n"
       " \"4\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 300, \"y\": 200}}},\n"
       " \"dpadsConfig\": [{\"dpadType\": \"normal\", \"normal\": {\"x\": 150, \"y\": 260, \"r\": 60, \"up\": 0,\n"
       " \"down\": 1, \"left\": \"107\", \"right\": 3, \"slowModeKeyId\": \"-1\", "
       "\"lockSlowModeKeyId\": \"-1\", \"slowFactor\": 0.5, \"runModeKeyId\": \"-1\", \"lockRunModeKeyId\": \"-1\", "
       "\"autoRunKeyId\": \"-1\", \"runFactor\": 1}}],\n"
       " \"combinedKeysConfig\": [{\"type\": \"normal\", \"normal\": {\"x\": 10, \"y\": 10, \"needRetouchFPSPoint\": "
       "0,\n"
       "\"backpackMode\": 0,"
       " \"keys\": [\"15\", \"94\"]}}]}",
       {":2: warning: keysConfig \"93\" is" + lacking("93 (Q)"),
        ":5: warning: dpadsConfig 0 \"normal\" \"left\" is" + lacking("107 (A)"),
        ":7: warning: combinedKeysConfig 0 \"normal\" \"keys\" 1 is" + lacking("94 (W)")},
       {"--controller", "Vex"}},
      {"a device kind no controller has",
       "{\"info\": {\"name\": \"mine\", \"type\": \"1\",\n \"kind\": \"7\"},\n \"data\": {\"keysConfig\": {}}}",
       {":2: warning: \"info\" \"kind\" is \"7\", which is no device kind: the layout store keeps layouts per "
        "controller family, \"0\" to \"5\", so no controller would find this one (the run plays it all the same, "
        "as --layout hands it over); write the kind of the controller it is for"}},
      {"a divided click's points as it touches them, at their whole numbers; a divided multi-click's as they lie",
       "{\"keysConfig\": {\n\"4\": {\"keyType\": \"divideClick\", \"divideClick\": {\"backpackMode\": 0, "
       "\"needRetouchFPSPoint\": 0, \"points\": [\n"
       "{\"x\": \"-0.5\", \"y\": \"100.9\"},\n{\"x\": 10, \"y\": 187.5}, {\"x\": 812, \"y\": 375}]}},\n"
       "\"5\": {\"keyType\": \"divideMultiClick\", \"divideMultiClick\": {\"interval\": 100, \"points\": [\n"
       "{\"x\": \"-0.5\", \"y\": \"100.9\"}]}}}}",
       {":3: warning: keysConfig \"4\" \"divideClick\" \"points\" 0: the point (-0.5, 100.9) of \"x\" and \"y\" is "
        "touched at (0, 100): \"divideClick\" touches the whole numbers of its points, cutting a fraction off; write "
        "whole numbers, such as (0, 100)",
        ":4: warning: keysConfig \"4\" \"divideClick\" \"points\" 1: the point (10, 187.5) of \"x\" and \"y\" is "
        "touched at (10, 187): \"divideClick\" touches the whole numbers of its points, cutting a fraction off; write "
        "whole numbers, such as (10, 187)",
        ":6: warning: keysConfig \"5\" \"divideMultiClick\" \"points\" 0" +
            offScreen("(-0.5, 100.9)", "\"x\" and \"y\"", "812", "375")}},
      {"values outside the ranges of the format's reference, a point without its \"y\", a chord on the function key",
       "{\"info\": {\"name\": \"mine\",\n\"type\": \"user\", \"kind\": \"0\"}, \"data\": {\n"
       "\"keysConfig\": {\"4\": {\"keyType\": \"multiClick\", \"multiClick\": {\"x\": 500, \"y\": 120,\n"
       "\"interval\": -100, \"needRetouchFPSPoint\": 0}},\n"
       "\"5\": {\"keyType\": \"normal\", \"normal\": {\"down\": [{\"x\": 1, \"y\": 2}],\n\"backpackMode\": \"5\", "
       "\"needRetouchFPSPoint\": 0}},\n"
       "\"6\": {\"keyType\": \"pressClick\", \"pressClick\": {\n\"x\": 300}}},\n"
       "\"joySticksConfig\": {\"0\": {\"joyStickType\": \"normal\", \"normal\": {\"x\": 150, \"y\": 260,\n"
       "\"r\": -60, \"slowFactor\": 50, \"slowModeKeyId\": \"-1\", \"lockSlowModeKeyId\": \"-1\", \"runModeKeyId\": "
       "\"-1\", \"lockRunModeKeyId\": \"-1\", \"autoRunKeyId\": \"-1\", \"runFactor\": 1}},\n"
       "\"1\": {\"joyStickType\": \"normal\", \"normal\": {\"x\": 650, \"y\": 260,\n\"r\": 0, \"slowModeKeyId\": "
       "\"-1\", \"lockSlowModeKeyId\": \"-1\", \"slowFactor\": 0.5, \"runModeKeyId\": \"-1\", \"lockRunModeKeyId\": "
       "\"-1\", \"autoRunKeyId\": \"-1\", \"runFactor\": 1}}},\n"
       "\"combinedKeysConfig\": [{\"type\": \"normal\", \"normal\": {\"x\": 10, \"y\": 10, \"needRetouchFPSPoint\": 0, "
       "\"backpackMode\": 0,\n"
       "\"keys\": [\"15\", \"15\"]}}]}}",
       {":2: warning: \"info\" \"type\" is \"user\", not in its range, \"0\" or \"1\" (\"0\" a default layout, \"1\" a "
        "user layout); write \"0\" or \"1\"",
        ":4: warning: keysConfig \"4\" \"multiClick\" \"interval\" is -100, not in its range, 0 or more (milliseconds "
        "between two taps); write a whole number 0 or more",
        ":6: warning: keysConfig \"5\" \"normal\" \"backpackMode\" is 5, not in its range, 0..3 (the on-screen "
        "pointer: 0 untouched, 1 shown on release, 2 hidden on release, 3 toggled on press); write a whole number "
        "from 0 to 3",
        ":8: warning: keysConfig \"6\" \"pressClick\" has \"x\" but no \"y\", which the library reads as 0, so the "
        "point is (300, 0), on the screen's top edge; write \"y\" as well",
        ":10: warning: joySticksConfig \"0\" \"normal\" \"r\" is -60" + noWalk,
        ":10: warning: joySticksConfig \"0\" \"normal\" \"slowFactor\" is 50, not in its range, 0..1 (factor on the "
        "deflection in slow mode); write a number from 0 to 1",
        ":12: warning: joySticksConfig \"1\" \"normal\" \"r\" is 0" + noWalk,
        ":14: warning: combinedKeysConfig 0 \"normal\" \"keys\" 1 is \"15\", the function key's own marker: the "
        "layout store drops a chord whose second key is the player's function key, which is select (15) on "
        "gamepads until the settings page sets another; write the id of the key pressed with the function key, "
        "such as \"4\""}},
      {"a key's name where its id belongs, named by the run's controller",
       "{\"keysConfig\": {\n\"a\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 300, \"y\": 200}}}}",
       {":2: warning: keysConfig \"a\" is a key's name, not its id: the library takes it as key 0 (上); a member of "
        "keysConfig is the id of the key that triggers its entry: write \"107\", controller Brio's A"},
       {"--controller", "Brio"}},
      {"parameters under another kind's key",
       "{\"keysConfig\": {\"5\": {\"keyType\": \"multiClick\",\n"
       " \"normal\": {\"down\": [{\"x\": 500, \"y\": 120}]}}}}",
       {":2: warning: keysConfig \"5\": \"keyType\" \"multiClick\" reads its parameters under \"multiClick\"; these "
        "are under \"normal\", which only the kind \"normal\" reads (rename them \"multiClick\", or make the kind "
        "\"normal\")"}},
      {"values of another type than their rows read: each read as the platform's conversions read it",
       "{\"info\": \"x\", \"data\": {\"keysConfig\": {\n"
       "\"4\": {\"keyType\": \"multiClick\", \"multiClick\": {\"x\": 300, \"y\": 200, \"interval\": true, "
       "\"needRetouchFPSPoint\": 0}},\n"
       "\"5\": {\"keyType\": \"multiClick\", \"multiClick\": {\"x\": 300, \"y\": 200, \"interval\": [\"100\"], "
       "\"needRetouchFPSPoint\": 0}},\n"
       "\"6\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": null, \"y\": 200}},\n"
       "\"7\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": [300], \"y\": 200}},\n"
       "\"8\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": true, \"y\": 200}},\n"
       "\"9\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": {\"at\": 300}, \"y\": 200}},\n"
       "\"10\": {\"keyType\": \"twoPoint\", \"twoPoint\": {\"down_x\": 300, \"down_y\": 200, \"up_x\": 300,\n"
       "\"up_y\": 200, \"stickReset\": true, \"mousePointerSwitch\": [1], \"needRetouchFPSPoint\": 0}}},\n"
       "\"joySticksConfig\": {\"0\": {\"joyStickType\": \"normal\", \"normal\": {\"x\": 150, \"y\": 260, "
       "\"slowModeKeyId\": \"-1\", \"lockSlowModeKeyId\": \"-1\", \"slowFactor\": 0.5, \"runModeKeyId\": \"-1\", "
       "\"lockRunModeKeyId\": \"-1\", \"autoRunKeyId\": \"-1\", \"runFactor\": 1,\n"
       "\"r\": [\"60\"]}}},\n"
       "\"mouseConfig\": {\"mouseXY\": {\"normalMouse\": {\"v\": 1, \"clickKeyId\": 25}, "
       "\"switchModeKey\": \"27\", \"switchMode2Key\": \"-1\", \"specialMouse\": {\"specialMode\": \"fps\", \"fps\": "
       "{\"x\": 600, "
       "\"r\": 100, \"v\": 1, \"retouchDelayTime\": 30, \"scrollMode\": {}, \"fire_x\": 0, \"fire_y\": 0, \"fire_r\": "
       "0, "
       "\"aimModeKey\": \"-1\", \"aimModeV\": 0.5, \"mode\": \"0\", \"autoRetouchMode\": \"0\",\n"
       "\"y\": 180, \"fireKeyId\": [\"-1\"]}}}}}}",
       {":1: warning: \"info\" is \"x\", no object: the library reads its name, type, kind as \"\"; write an object, "
        "such as {\"name\": \"mine\", \"type\": \"1\", \"kind\": \"0\"}",
        ":2: warning: keysConfig \"4\" \"multiClick\" \"interval\" is true, no number: the library reads it as 1; "
        "write "
        "a whole number 0 or more",
        ":3: warning: keysConfig \"5\" \"multiClick\" \"interval\" is [\"100\"], no number: the library reads it as 0; "
        "write a whole number 0 or more",
        ":4: warning: keysConfig \"6\" \"pressClick\" \"x\" is null, no number: the library reads it as 0; write a "
        "number, such as 300",
        ":5: warning: keysConfig \"7\" \"pressClick\" \"x\" is [300], no number: the library reads it as 0; write a "
        "number, such as 300",
        ":6: warning: keysConfig \"8\" \"pressClick\" \"x\" is true, no number: the library reads it as 1; write a "
        "number, such as 300",
        ":7: warning: keysConfig \"9\" \"pressClick\" \"x\" is {\"at\":300}, no number: the library reads it as 0; "
        "write a number, such as 300",
        ":9: warning: keysConfig \"10\" \"twoPoint\" \"mousePointerSwitch\" is [1], neither a number nor false or "
        "true: the library reads it as off; write 0 or 1",
        ":11: warning: joySticksConfig \"0\" \"normal\" \"r\" is [\"60\"], no number: the library reads it as 0; "
        "write how far the touch goes, above 0, such as 60",
        ":13: warning: mouseConfig \"mouseXY\" \"specialMouse\" \"fps\" \"fireKeyId\" is [\"-1\"], no number: the "
        "library reads it as key 0 (上); write a key id from 0 to 176, or \"-1\" for none"}},
      {"a divided click's point past the floats, and one written with an exponent, which its whole number reads "
       "otherwise; a normal key's, which reads it whole",
       "{\"keysConfig\": {\n\"4\": {\"keyType\": \"divideClick\", \"divideClick\": {\"points\": [\n"
       "{\"x\": \"1e39\", \"y\": 100}]}},\n"
       "\"5\": {\"keyType\": \"divideClick\", \"divideClick\": {\"backpackMode\": 0, \"needRetouchFPSPoint\": 0, "
       "\"points\": [\n"
       "{\"x\": \"3e2\", \"y\": 100}]}},\n"
       "\"6\": {\"keyType\": \"normal\", \"normal\": {\"down\": [{\"x\": \"3e2\", \"y\": 100}], \"backpackMode\": 0, "
       "\"needRetouchFPSPoint\": 0}},\n"
       "\"7\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 1e39, \"y\": 100}}}}",
       {":3: warning: keysConfig \"4\" \"divideClick\" \"points\" 0 \"x\" is \"1e39\", beyond the 32-bit floats the "
        "library reads numbers as (about 3.4e38 at most), so it skips the entry; write a whole number",
        ":5: warning: keysConfig \"5\" \"divideClick\" \"points\" 0 \"x\" is \"3e2\", which the library reads as a "
        "whole number, up to the first character that is no digit: 3; write \"300\"",
        ":7: warning: keysConfig \"7\" \"pressClick\" \"x\" is 1e+39, beyond the 32-bit floats the library reads "
        "numbers as (about 3.4e38 at most), so it skips the entry; write a number, such as 300"}},
      {"a recorded gesture of more fingers than the recorder keeps",
       "{\"keysConfig\": {\"4\": {\"keyType\": \"touchRecord\", \"touchRecord\": {\"x\": 300, \"y\": 200,\n"
       "\"touches\": " +
           fingersDown(7) + "}}}}",
       {":2: warning: keysConfig \"4\" \"touchRecord\" \"touches\" is a list of 7, more fingers than the editor's "
        "gesture recorder keeps: the library plays every one, where the recorder drops the fingers past its last; "
        "write a list of at most 6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectToldAndRefusedWhenStrict(c.layout, c.told, c.options);
  }

  // What is as meant is not told: whole milliseconds and 0 (a tap per
  // press, the editor's own start), a positive length, points on the
  // screen's edges, keys the controller has, "-1" for no key, a kind of
  // "0" to "5" written as a number, a number as its text, a switch as true,
  // a gesture of six fingers.
  Inputs in;
  const CheckedRun fine = runWithLayout(
      in.file(
          "fine.json",
          "{\"info\": {\"name\": \"a\", \"type\": \"1\", \"kind\": 3}, \"data\": {\"keysConfig\": {\n"
          "\"4\": {\"keyType\": \"multiClick\", \"multiClick\": {\"x\": 0, \"y\": 375, \"interval\": 100, "
          "\"needRetouchFPSPoint\": 0}},\n"
          "\"7\": {\"keyType\": \"twoPoint\", \"twoPoint\": {\"down_x\": \"300\", \"down_y\": \"2e2\", \"up_x\": "
          "300, \"up_y\": 200, \"stickReset\": true, \"mousePointerSwitch\": false, \"needRetouchFPSPoint\": 0}},\n"
          "\"8\": {\"keyType\": \"touchRecord\", \"touchRecord\": {\"x\": 300, \"y\": 200, \"touches\": " +
              fingersDown(6) +
              "}},\n"
              "\"5\": {\"keyType\": \"divideMultiClick\", \"divideMultiClick\": {\"interval\": 0, \"points\": "
              "[{\"x\": 812, \"y\": 0}]}},\n"
              "\"6\": {\"keyType\": \"swipeMode\", \"swipeMode\": {\"start_x\": 400, \"start_y\": 200, \"speed\": 10, "
              "\"angle\": 180, \"length\": 0.5}}},\n"
              "\"joySticksConfig\": {\"0\": {\"joyStickType\": \"normal\", \"normal\": {\"x\": 150, \"y\": 260, \"r\": "
              "60, \"slowModeKeyId\": \"-1\", \"runModeKeyId\": \"9\", \"lockSlowModeKeyId\": \"-1\", \"slowFactor\": "
              "0.5, "
              "\"lockRunModeKeyId\": \"-1\", \"autoRunKeyId\": \"-1\", \"runFactor\": 1}}}}}"),
      {"--controller", "Vex", "--strict"});
  EXPECT_EQ(fine.told, Texts{}) << fine.err;
  EXPECT_EQ(fine.status, simtool::kExitDone) << fine.err;
}

// A stick's direction key is a key of the controller where the library makes
// it of the stick's movement: binding it is no mistake, and pushing the stick
// plays it. Where no stick of the controller presses it, it is told.
TEST(LayoutCheckTest, ADirectionKeyIsAKeyOfTheControllersWhoseSticksPressIt) {
  struct Case {
    const char* controller;
    int key;
    const char* push;  // the stick step that presses it, and the one that lets go; none: nothing presses it
    const char* release = nullptr;
  };
  const Case cases[] = {
      {"GV156", 22, "stick 1 -1 0", "stick 1 0 0"},  // the system's controller: both sticks
      {"NVex2", 22, "stick 1 -1 0", "stick 1 0 0"},
      {"Dusk", 17, "stick 0 0 1", "stick 0 0 0"},  // its left stick, the one it reports
      {"Fern", 19, "stick 0 1 0", "stick 0 0 0"},  // the left stick, the only one with direction keys
      {"W5", 20, "stick 1 0 -1", "stick 1 0 0"},   // the first generation reports them itself
      {"Dusk", 22, nullptr},                       // no right stick in its reports
      {"Fern", 20, nullptr},
      {"GW8", 22, nullptr},  // two sticks, no direction keys
      {"MOCUTE", 16, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + " key " + std::to_string(c.key));
    const auto* model = sim::findSimControllerModel(c.controller);
    ASSERT_NE(model, nullptr);
    const std::string layout = "{\"keysConfig\": {\"" + std::to_string(c.key) +
                               "\": {\"keyType\": \"pressClick\", \"pressClick\": {\"x\": 300, \"y\": 200}}}}";
    std::vector<std::string> options = {"--controller", c.controller};
    if (model->needsGameControllerFramework) options.insert(options.end(), {"--game-type", "3"});
    if (!c.push) {
      expectToldAndRefusedWhenStrict(
          layout,
          {":1: warning: keysConfig \"" + std::to_string(c.key) + "\" is key " + std::to_string(c.key) + " (" +
           std::string(vmKeyNames()[static_cast<std::size_t>(c.key)].name) + "), which controller " + c.controller +
           " does not have, so nothing presses it in this run; bind a key the " + c.controller +
           " has (--layout-reference lists each model's keys)"},
          options);
      continue;
    }
    Inputs in;
    std::ostringstream script;
    script << model->readyMs + 300 << " " << c.push << "\n" << model->readyMs + 500 << " " << c.release << "\n";
    options.insert(options.end(), {"--layout", in.file("l.json", layout), "--script", in.file("s", script.str()),
                                   "--quiet", "--strict"});
    std::ostringstream out, err;
    EXPECT_EQ(simtool::runVMHelperSim(options, out, err), simtool::kExitDone) << err.str();
    EXPECT_EQ(err.str().find("warning"), std::string::npos) << err.str();
    // The tap of the key the stick pressed.
    EXPECT_NE(out.str().find(R"("x":300.0,"y":200.0,"phase":"began")"), std::string::npos) << out.str();
  }
}

// What the check says a value of another type reads as is what plays.
TEST(LayoutCheckTest, AValueOfAnotherTypePlaysAsTheCheckSaysItReads) {
  struct Case {
    const char* what;
    const char* parameters;  // of a multiClick on key 4, held from 1000 to 1300 ms
    std::size_t taps;
    const char* point;  // where it taps
  };
  const Case cases[] = {
      {"an interval of true, read as 1 ms", R"("x": 300, "y": 200, "interval": true)", 301, R"("x":300.0,"y":200.0)"},
      {"an interval of a list, read as 0: a tap per press", R"("x": 300, "y": 200, "interval": ["100"])", 1,
       R"("x":300.0,"y":200.0)"},
      {"the interval as its text, for a match", R"("x": 300, "y": 200, "interval": "100")", 3,
       R"("x":300.0,"y":200.0)"},
      {"a point's x of true, read as 1", R"("x": true, "y": 200, "interval": "100")", 3, R"("x":1.0,"y":200.0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const std::string layout =
        in.file("l.json", std::string(R"({"keysConfig": {"4": {"keyType": "multiClick", "multiClick": {)") +
                              c.parameters + "}}}}");
    std::ostringstream out, err;
    simtool::runVMHelperSim({"--layout", layout, "--script", in.file("s", "1000 key 4 down\n1300 key 4 up\n"),
                             "--quiet", "--until", "2000"},
                            out, err);
    std::size_t taps = 0;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (line.find("\"began\"") != std::string::npos) {
        ++taps;
        EXPECT_NE(line.find(c.point), std::string::npos) << line;
      }
    EXPECT_EQ(taps, c.taps) << err.str();
  }
}

namespace {

// A value of a range, inside it or outside, as writers write values.
plat::Json rangeSample(const simtool::ValueRange& range, bool inside) {
  using Kind = simtool::ValueRange::Kind;
  switch (range.kind) {
    case Kind::Numbers:
      return inside ? range.low + (range.aboveLow ? 1 : 0) : range.low - (range.aboveLow ? 0 : 1);
    case Kind::Choices: {
      if (!range.whole && !range.cut) return inside ? plat::Json(range.choices.front()) : plat::Json("x");
      double last = 0;
      for (const char* choice : range.choices) last = std::max(last, std::stod(choice));
      return inside ? std::stod(range.choices.front()) : last + 1;
    }
    case Kind::Key:
      return inside ? (range.none ? "-1" : "0") : "177";
    case Kind::Chord:
      return inside ? plat::Json{"15", "4"} : plat::Json{"15"};
    case Kind::Count:
      return plat::Json(static_cast<std::size_t>(range.high) + (inside ? 0 : 1), plat::Json::array());
    case Kind::Any:
      break;
  }
  return nullptr;
}

// The steps of a parameter's path: "touches[][].x" is "touches", "[]", "[]",
// "x" ("[]": the first element of a list).
std::vector<std::string> stepsOfPath(const std::string& path) {
  std::vector<std::string> steps;
  std::string name;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '.' || path[i] == '[') {
      if (!name.empty()) steps.push_back(name);
      name.clear();
      if (path[i] == '[') {
        steps.emplace_back("[]");
        ++i;
      }
    } else {
      name += path[i];
    }
  }
  if (!name.empty()) steps.push_back(name);
  return steps;
}

// The value at `path` ("x", "scrollMode.speed", "down[].x").
plat::Json& parameterAtPath(plat::Json& parameters, const std::string& path) {
  plat::Json* node = &parameters;
  for (const auto& step : stepsOfPath(path)) node = step == "[]" ? &node->at(0) : &(*node)[step];
  return *node;
}

// The line of the text where the value at `path` of `layout` is written.
std::size_t lineOfMarkedValue(plat::Json layout, const std::vector<std::string>& pointer) {
  plat::Json* node = &layout;
  for (const auto& step : pointer) node = node->is_array() ? &node->at(std::stoul(step)) : &(*node)[step];
  *node = "here";
  const std::string text = layout.dump(1);
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + text.find("\"here\""), '\n')) + 1;
}

}  // namespace

// The reference writes each range and type from its row of the table, and
// the check holds values to the same rows: walked row by row, a value inside
// passes and one outside is told on its line, with what to write; a value of
// each type the row's readers do not take is told so, one of a type they
// take is not.
TEST(LayoutCheckTest, EveryRangeAndTypeTheReferenceGivesPassesAValueThatFitsAndTellsOneThatDoesNotOnItsLine) {
  using Type = simtool::ValueRange::Type;
  struct Row {
    std::string what;
    plat::Json layout;            // with the value in its place
    std::vector<std::string> at;  // the value's place in the layout
    const char* told;             // what the line that tells it says; null: it fits, and is not told
  };
  struct Value {
    plat::Json value;
    const char* told;
  };
  // Values of each type a row's readers do not take.
  const auto otherTypes = [](Type type) -> std::vector<plat::Json> {
    const plat::Json list = plat::Json::array({1});
    const plat::Json object = {{"a", 1}};
    switch (type) {
      case Type::Number:
      case Type::Text:
        return {true, nullptr, list, object};
      case Type::Switch:
        return {nullptr, list, object};
      case Type::List:
        return {5, "x", true, nullptr, object};
      case Type::Object:
        return {5, "x", true, nullptr, list};
    }
    return {};
  };
  const auto typeWord = [](Type type) {
    return type == Type::Switch   ? ", neither a number nor false or true: "
           : type == Type::Text   ? ", no text: "
           : type == Type::List   ? ", no list: "
           : type == Type::Object ? ", no object: "
                                  : ", no number: ";
  };
  // A row's values: inside and outside its range, and of the other types.
  const auto valuesOf = [&](const simtool::ValueRange& range) {
    std::vector<Value> values;
    if (range.kind != simtool::ValueRange::Kind::Any)
      values = {{rangeSample(range, true), nullptr}, {rangeSample(range, false), "; write "}};
    for (const auto& other : otherTypes(range.type)) values.push_back({other, typeWord(range.type)});
    return values;
  };
  std::vector<Row> rows;
  std::size_t typed = 0;  // rows of each type, for a count below
  for (const auto& kind : simtool::layoutKindParameters()) {
    std::vector<std::string> paths(kind.names.begin(), kind.names.end());
    if (kind.memberWrittenAs) paths.emplace_back("[]");
    for (const auto& path : paths) {
      const simtool::ParameterMeaning* meaning = simtool::meaningOf(kind, path);
      // A parameter nobody reads takes any value.
      if (!meaning || std::find(kind.unread.begin(), kind.unread.end(), path) != kind.unread.end()) continue;
      ++typed;
      for (const auto& [value, told] : valuesOf(meaning->range)) {
        plat::Json parameters = simtool::writtenParametersOf(kind);
        parameterAtPath(parameters, path) = value;
        const plat::Json layout = simtool::layoutOfOneEntry(kind, parameters);
        // Where the parameters stand: found by a mark put in their place.
        plat::Json marked = simtool::layoutOfOneEntry(kind, "mark");
        std::vector<std::string> at;
        for (auto* node = &marked; *node != "mark";) {
          const auto it = std::find_if(node->items().begin(), node->items().end(), [](const auto& member) {
            return member.value().dump().find("\"mark\"") != std::string::npos;
          });
          at.push_back(it.key());
          node = &it.value();
        }
        for (const auto& step : stepsOfPath(path)) at.push_back(step == "[]" ? "0" : step);
        rows.push_back(
            {std::string(kind.section) + " \"" + kind.kind + "\" " + path + " = " + value.dump(), layout, at, told});
      }
    }
  }
  for (const auto& member : simtool::layoutInfoMembers()) {
    ++typed;
    for (const auto& [value, told] : valuesOf(member.range)) {
      plat::Json record = {{"info", {{"name", "mine"}, {"type", "1"}, {"kind", "0"}}},
                           {"data", {{"keysConfig", plat::Json::object()}}}};
      record["info"][member.name] = value;
      rows.push_back({std::string("info ") + member.name + " = " + value.dump(), record, {"info", member.name}, told});
    }
  }
  EXPECT_GE(typed, 200u) << "every row of every kind";

  // Checked as the run checks its --layout file (the run's own road is the
  // tables' above), in one process, as the reference probes every kind.
  plat::World world;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string text = row.layout.dump(1);
    const simtool::LayoutCheck check =
        simtool::checkLayout(text, row.layout, {simtool::SimOptions::kDefaultScreen, nullptr});
    const std::size_t line = lineOfMarkedValue(row.layout, row.at);
    Texts there, all;
    for (const auto& finding : check.findings) {
      all.push_back(std::to_string(finding.line) + ": " + finding.what);
      if (finding.line == line) there.push_back(finding.what);
    }
    if (!row.told) {
      EXPECT_EQ(there, Texts{}) << text;
    } else {
      ASSERT_EQ(there.size(), 1u) << "line " << line << " of\n" << text << "\ntold:\n" << testing::PrintToString(all);
      EXPECT_NE(there[0].find(row.told), std::string::npos) << there[0];
      EXPECT_NE(there[0].find("; write "), std::string::npos) << there[0];
    }
  }
}

TEST(LayoutCheckTest, EveryShippedLayoutChecksCleanAndTheRunsTraceIsUnchanged) {
  std::size_t layouts = 0;
  for (const auto& file : std::filesystem::directory_iterator(kLayoutCheckSource / "examples")) {
    if (!file.path().string().ends_with(".layout.json")) continue;
    ++layouts;
    SCOPED_TRACE(file.path().filename().string());
    // A layout with a skill line is for the MOBA game, where alone it plays,
    // one of an emulated controller's kinds for the output mode that plays
    // it, in a game that reads that controller.
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> options = {"--strict"};
    if (text.find("\"wzryLines\"") != std::string::npos) options.insert(options.end(), {"--game", "com.tencent.smoba"});
    if (text.find("\"mfi\"") != std::string::npos) options.insert(options.end(), {"--mode", "1", "--game-type", "3"});
    if (text.find("\"gs\"") != std::string::npos) options.insert(options.end(), {"--mode", "2", "--game-type", "4"});
    const CheckedRun r = runWithLayout(file.path().string(), options);
    EXPECT_EQ(r.told, Texts{});
    EXPECT_NE(r.status, simtool::kExitBadInput) << r.err;
  }
  EXPECT_GE(layouts, 9u);
}

// The measured names are looked for among an object's own members first: a
// point that has only its "y" is told as one that has only its "x" is.
TEST(LayoutCheckTest, APointWithOnlyItsSecondCoordinateIsToldToo) {
  expectToldAndRefusedWhenStrict(
      "{\"keysConfig\": {\"6\": {\"keyType\": \"pressClick\", \"pressClick\": {\n\"y\": 200}}}}",
      {":2: warning: keysConfig \"6\" \"pressClick\" has \"y\" but no \"x\", which the library reads as 0, so the "
       "point is (0, 200), on the screen's left edge; write \"x\" as well"});
}

TEST(LayoutCheckTest, TheRunsLogNamesTheFileAndLineOfEachEntryTheLibrarySkips) {
  Inputs in;
  const std::string layout =
      in.file("l.json",
              "{\"keysConfig\": {\n\"4\": {\"keyType\": \"normal\", \"normal\": {\"down\": []}},\n"
              "\"5\": {\"keyType\": \"moba\"}}}");
  std::ostringstream out, err;
  simtool::runVMHelperSim({"--layout", layout, "--until", "10"}, out, err);

  EXPECT_NE(
      err.str().find("# 0.0 VMConfigParser: keysConfig \"4\": \"down\" holds no point; skipped (" + layout + ":2)\n"),
      std::string::npos)
      << err.str();
}

TEST(LayoutCheckTest, TheLineScannerFindsMembersElementsAndEscapedNamesAndNamesGivenTwice) {
  const std::string text =
      "{\"a\": {\n"
      "  \"b/c\": [1,\n"
      "    {\"d~\": 2}],\n"
      "  \"\\u00e9\\\"\": \"x\\\"y\"},\n"
      " \"a\": 3\n"
      "}";
  const auto scan = simtool::JsonLines::scan(text, {"/a", "/a/b~1c", "/a/b~1c/0", "/a/b~1c/1/d~0", "/a/\u00e9\""});
  EXPECT_EQ(scan.lines.at("/a"), 5u) << "the later of two members of one name";
  EXPECT_EQ(scan.lines.at("/a/b~1c"), 2u);
  EXPECT_EQ(scan.lines.at("/a/b~1c/0"), 2u);
  EXPECT_EQ(scan.lines.at("/a/b~1c/1/d~0"), 3u);
  EXPECT_EQ(scan.lines.at("/a/\u00e9\""), 4u);
  ASSERT_EQ(scan.duplicates.size(), 1u);
  EXPECT_EQ(scan.duplicates[0].pointer, "/a");
  EXPECT_EQ(scan.duplicates[0].line, 5u);
  EXPECT_EQ(scan.duplicates[0].firstLine, 1u);
  EXPECT_EQ(simtool::JsonLines::lineOf(scan, "/a/b~1c/1/nothing"), 2u) << "the nearest place found";
}

namespace {

// What a run plays of a layout: its trace (and --orders), for a script.
std::string playedTrace(const std::string& layout, const std::string& script, std::vector<std::string> more = {}) {
  Inputs in;
  std::vector<std::string> args = {"--layout", in.file("l.json", layout), "--script", in.file("s", script), "--quiet"};
  args.insert(args.end(), more.begin(), more.end());
  std::ostringstream out, err;
  simtool::runVMHelperSim(args, out, err);
  return out.str();
}

// The parameters a tap key, a two-point key and a chord's tap key read
// besides their points, as the editor writes them.
const std::string kTapRest = R"("needRetouchFPSPoint": 0, "backpackMode": 0)";
const std::string kTwoPointRest = R"("needRetouchFPSPoint": 0, "stickReset": 0)";

}  // namespace

// A chord's key is read as a whole number wherever it stands: true as key 1,
// a list, an object or null as key 0, which the chord then waits for.
TEST(LayoutCheckTest, AChordsKeyOfAnotherTypeIsToldWithTheKeyItPlaysAs) {
  struct Case {
    const char* key;
    const char* readAs;
    int pressed;
  };
  const Case cases[] = {
      {"[4]", "0 (上)", 0},        {"true", "1 (下)", 1},     {"null", "0 (上)", 0},
      {R"({"a":4})", "0 (上)", 0}, {R"(["4"])", "0 (上)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string layout = R"({"combinedKeysConfig": [{"type": "normal", "normal": {"x": 500, "y": 250, )" +
                               kTapRest + R"(, "keys": ["15", )" + c.key + "]}}]}";
    expectToldAndRefusedWhenStrict(layout,
                                   {":1: warning: combinedKeysConfig 0 \"normal\" \"keys\" 1 is " + std::string(c.key) +
                                    ", no key id: the library reads it as key " + c.readAs +
                                    "; write the id of the key pressed with the function key, such as "
                                    "\"4\""});
    // As told: the function key with that key taps the chord's point.
    const std::string k = std::to_string(c.pressed);
    EXPECT_NE(playedTrace(layout, "300 key 15 down\n310 key " + k + " down\n320 key " + k + " up\n330 key 15 up\n")
                  .find(R"("x":500.0,"y":250.0,"phase":"began")"),
              std::string::npos);
  }
}

// A point without coordinates reads both as 0, and so does a plain key's
// "down" of null: each taps the screen's top left corner, and is told so.
TEST(LayoutCheckTest, APointWithoutCoordinatesIsToldWhereItTapsTheScreensCorner) {
  struct Case {
    const char* what;
    std::string entry;  // of key 4
    std::string told;
  };
  const std::vector<Case> cases = {
      {"a plain key's point of no member", R"("normal", "normal": {"down": [{}], )" + kTapRest + "}",
       "keysConfig \"4\" \"normal\" \"down\" 0 has neither \"x\" nor \"y\", which the library reads as 0: the point "
       "is (0, 0), the screen's top left corner; write both"},
      {"a divided click's point of no member", R"("divideClick", "divideClick": {"points": [{}], )" + kTapRest + "}",
       "keysConfig \"4\" \"divideClick\" \"points\" 0 has neither \"x\" nor \"y\", which the library reads as 0: the "
       "point is (0, 0), the screen's top left corner; write both"},
      {"a plain key's \"down\" of null", R"("normal", "normal": {"down": null, )" + kTapRest + "}",
       "keysConfig \"4\" \"normal\" \"down\" is null, no list: the library reads it as if it were absent: the key taps "
       "(0, 0), the screen's top left corner, as a point without coordinates does; write a list, such as "
       "[{\"touchType\": \"down\", \"x\": 300, \"y\": 200}]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string layout = R"({"keysConfig": {"4": {"keyType": )" + c.entry + "}}}";
    expectToldAndRefusedWhenStrict(layout, {":1: warning: " + c.told});
    EXPECT_NE(playedTrace(layout, "300 key 4 down\n400 key 4 up\n").find(R"("x":0.0,"y":0.0,"phase":"began")"),
              std::string::npos);
  }
}

// A switch is read by the non-zero rule of its whole number: 0.5 (or "0.5")
// is off, and 1.5 on, as the pointer's orders show; each is told with what it
// plays as.
TEST(LayoutCheckTest, ASwitchWithAFractionIsToldAsItPlaysOffOrOn) {
  struct Case {
    const char* value;
    const char* told;
    bool on;
  };
  const Case cases[] = {
      {"0.5",
       "0.5, which the library reads as a whole number, cutting the fraction off: 0, off (a switch is on when "
       "its whole number is not 0); write 0 or 1",
       false},
      {"\"0.5\"",
       "\"0.5\", which the library reads as a whole number, cutting the fraction off: 0, off (a switch is "
       "on when its whole number is not 0); write 0 or 1",
       false},
      {"1.5", "1.5, which the library reads as a whole number, cutting the fraction off: 1, on; write 0 or 1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string layout =
        R"({"keysConfig": {"6": {"keyType": "twoPoint", "twoPoint": {"down_x": 600, "down_y": 300, "up_x": 700, )"
        R"("up_y": 320, )" +
        kTwoPointRest + R"(, "mousePointerSwitch": )" + c.value + "}}}}";
    expectToldAndRefusedWhenStrict(
        layout, {":1: warning: keysConfig \"6\" \"twoPoint\" \"mousePointerSwitch\" is " + std::string(c.told)});
    const std::string orders = playedTrace(layout, "300 key 6 down\n400 key 6 up\n", {"--orders"});
    EXPECT_EQ(orders.find("didOpenBackPack") != std::string::npos, c.on) << orders;
  }
}

// What to write in place of a number with an exponent, which a whole number
// reads as its first digits, is what the text says where that fits the
// parameter's range; else the range.
TEST(LayoutCheckTest, ANumberWithAnExponentIsAdvisedOnlyAValueThatFitsItsRange) {
  expectToldAndRefusedWhenStrict(
      R"({"keysConfig": {"4": {"keyType": "multiClick", "multiClick": {"x": 300, "y": 200, )"
      "\"needRetouchFPSPoint\": 0,\n\"interval\": \"3e2\"}},\n"
      R"("5": {"keyType": "normal", "normal": {"down": [{"x": 1, "y": 2}], "needRetouchFPSPoint": 0,)"
      "\n\"backpackMode\": \"3e2\"}}}}",
      {":2: warning: keysConfig \"4\" \"multiClick\" \"interval\" is \"3e2\", which the library reads as a whole "
       "number, up to the first character that is no digit: 3; write \"300\"",
       ":4: warning: keysConfig \"5\" \"normal\" \"backpackMode\" is \"3e2\", which the library reads as a whole "
       "number, up to the first character that is no digit: 3; write a whole number from 0 to 3"});
}

// Bindings the run never plays: a key that opens the editor on its own, the
// player's combination function key (whose own entry the layout store drops),
// a chord that with the function key opens the editor, an input the
// controller lacks. Each is told on its line with why, or with what it holds,
// and --strict refuses it.
TEST(LayoutCheckTest, ABindingThatNeverPlaysIsToldWithWhyOrWhatItHolds) {
  const std::string tap = R"({"keyType": "pressClick", "pressClick": {"x": 300, "y": 200}})";
  const std::string fromStick =
      R"("slowModeKeyId": "-1", "lockSlowModeKeyId": "-1", "slowFactor": 0.5, )"
      R"("runModeKeyId": "-1", "lockRunModeKeyId": "-1", "autoRunKeyId": "-1", "runFactor": 1)";
  const auto opens = [](const std::string& key) {
    return " key " + key +
           ", which opens the editor on its own: the library takes its press for that before any layout hears it, "
           "so this never plays; bind another key";
  };
  const auto lacks = [](const std::string& model, const std::string& input, const std::string& what) {
    return ": controller " + model + " has no " + input + ", so " + what +
           "; remove it, or run with a controller that has one (--help lists what each model has)";
  };
  struct Case {
    const char* what;
    const char* controller;
    std::string layout;
    Texts told;
  };
  const std::vector<Case> cases = {
      {"F12 on the Brio",
       "Brio",
       R"({"keysConfig": {"77": )" + tap + "}}",
       {":1: warning: keysConfig \"77\" is" + opens("77 (F12)")}},
      {"the GW8's function key",
       "GW8",
       R"({"keysConfig": {"169": )" + tap + "}}",
       {":1: warning: keysConfig \"169\" is" + opens("169 (LENOVOGW8_FUN)")}},
      {"the player's function key on the W5",
       "W5",
       R"({"keysConfig": {"15": )" + tap + "}}",
       {":1: warning: keysConfig \"15\" is key 15 (select), the player's combination function key: the layout store "
        "drops the function key's own entry from every touch layout it hands over, so this one never plays; bind it "
        "to another key, or set another function key on the editor's settings page"}},
      {"start with the function key select, which opens the editor",
       "W5",
       R"({"combinedKeysConfig": [{"type": "normal", "normal": {"x": 10, "y": 10, )" + kTapRest +
           R"(, "keys": ["15", "14"]}}]})",
       {":1: warning: combinedKeysConfig 0 \"normal\" \"keys\" 1 is key 14 (start): held with the function key 15 "
        "(select), it opens the editor instead (the two together open it), so this chord never plays; write another "
        "key"}},
      {"a mouse's view control on a gamepad",
       "W5",
       (std::filesystem::path(kLayoutCheckSource) / "examples/mouse.layout.json").string(),
       {":10: warning: mouseConfig \"mouseXY\"" +
        lacks("W5", "mouse",
              "nothing moves this view control, which holds its touch at (600, 180) all the same, from the hand-over "
              "to the end of the run")}},
      {"a stick and a touch pad on a keyboard converter",
       "Brio",
       R"({"joySticksConfig": {"0": {"joyStickType": "normal", "normal": {"x": 150, "y": 260, "r": 60, )" + fromStick +
           "}}},\n"
           R"("touchpadConfig": {"mode": "normal", "normal": {"x": 150, "y": 260, "r": 60, "mouse_v": 1, )"
           R"("modeSwitchKey": 14, "mouseClickKey": 12, "slowModeKeyId": "-1", "lockSlowModeKeyId": "-1", )"
           R"("slowFactor": 0.5, "runModeKeyId": "-1", "lockRunModeKeyId": "-1", "runFactor": 1}}})",
       {":1: warning: joySticksConfig \"0\"" + lacks("Brio", "stick 0", "this never plays"),
        ":2: warning: touchpadConfig" + lacks("Brio", "touch pad", "this never plays")}},
      {"a wheel on a gamepad",
       "W5",
       R"({"mouseConfig": {"scrollUp": {"keyType": "click", "click": {"x": 300, "y": 200}}}})",
       {":1: warning: mouseConfig \"scrollUp\"" + lacks("W5", "mouse wheel", "this never plays")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.layout.starts_with("{")) {
      expectToldAndRefusedWhenStrict(c.layout, c.told, {"--controller", c.controller});
      continue;
    }
    const CheckedRun r = runWithLayout(c.layout, {"--controller", c.controller, "--strict"});
    EXPECT_EQ(r.status, simtool::kExitBadInput);
    ASSERT_EQ(r.told.size(), 2u) << r.err;
    std::string told = c.told[0];
    told.erase(told.find("warning: "), 9);
    EXPECT_EQ(r.told[0], told);
  }

  // As told: the function key's own tap never reaches the game (select on
  // the W5, whose start taps), and the mouse's view control holds its touch
  // there to the end.
  Inputs in;
  std::ostringstream out, err;
  const int status = simtool::runVMHelperSim(
      {"--controller", "W5", "--layout",
       in.file("l.json", R"({"keysConfig": {"15": )" + tap +
                             R"(, "14": {"keyType": "pressClick", "pressClick": {"x": 400, "y": 200}}}})"),
       "--script", in.file("s", "4000 key 15 down\n4100 key 15 up\n4200 key 14 down\n4300 key 14 up\n"), "--quiet"},
      out, err);
  ASSERT_EQ(status, simtool::kExitDone) << err.str();
  EXPECT_EQ(out.str().find(R"("x":300.0)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(R"("x":400.0,"y":200.0,"phase":"began")"), std::string::npos) << out.str();
  std::ostringstream mouseOut, mouseErr;
  simtool::runVMHelperSim({"--controller", "W5", "--layout",
                           (std::filesystem::path(kLayoutCheckSource) / "examples/mouse.layout.json").string(),
                           "--until", "5000", "--quiet"},
                          mouseOut, mouseErr);
  EXPECT_NE(mouseErr.str().find(R"("x":600.0,"y":180.0}: held by the view control of the mouse)"), std::string::npos)
      << mouseErr.str();
}

// Outside the MOBA game the layout store drops the skill line from every
// touch layout: told where it stands, and not in the MOBA game itself.
TEST(LayoutCheckTest, TheSkillLineOutsideTheMobaGameIsToldNeverToShow) {
  const std::string layout =
      R"({"globalConfig": {"wzryLines": {"enable": 1, "keys": ["15", "23"], "style": 1, "r": 195, "size": 20}}})";
  expectToldAndRefusedWhenStrict(layout, {":1: warning: globalConfig \"wzryLines\": the skill line plays in the MOBA "
                                          "game alone: the layout store drops it from every touch layout of another "
                                          "game, so it never shows in this run; to play it, run with --game "
                                          "com.tencent.smoba"});
  Inputs in;
  const CheckedRun moba = runWithLayout(in.file("l.json", layout), {"--game", "com.tencent.smoba", "--strict"});
  EXPECT_EQ(moba.told, Texts{}) << moba.err;
}

// A parameter the compile reads and the layout leaves out plays as if written
// 0 (off, key 0), but where its kind reads an absent one otherwise (the touch
// pad's keys as none). Left out to play as its kind's default, as 0 in its
// range, off or none, it is the layout's own choice and passes; where it
// binds what no writer means (a stick's slow keys on the d-pad's up), it is
// told with what it reads as, on its object's line.
TEST(LayoutCheckTest, AParameterTheLayoutLeavesOutIsToldWhereItPlaysOtherwiseThanItsKindsDefault) {
  expectToldAndRefusedWhenStrict(
      R"({"keysConfig": {"5": {"keyType": "multiClick", "multiClick": {"x": 300, "y": 200}}},)"
      "\n"
      R"("joySticksConfig": {"0": {"joyStickType": "normal", "normal": {"x": 150, "y": 260, "r": 60,)"
      R"( "slowFactor": 0.5, "runModeKeyId": "-1", "lockRunModeKeyId": "-1", "autoRunKeyId": "-1", "runFactor": 1}}},)"
      "\n"
      R"("touchpadConfig": {"mode": "normal", "normal": {"x": 150, "y": 260, "r": 60, "mouse_v": 1,)"
      R"( "modeSwitchKey": 14, "mouseClickKey": 12, "slowFactor": 0.5, "runFactor": 1}}})",
      {":2: warning: joySticksConfig \"0\" \"normal\" has no \"slowModeKeyId\" and \"lockSlowModeKeyId\", which the "
       "library reads as key 0 (上) and key 0 (上); write them, such as \"slowModeKeyId\": \"-1\", "
       "\"lockSlowModeKeyId\": \"-1\""});
  // As passed: held for 350 ms, the serial click without its interval taps
  // once, as one whose interval is 0, where 100 ms tap it four times.
  const auto withInterval = [](const char* interval) {
    return std::string(R"({"keysConfig": {"5": {"keyType": "multiClick", "multiClick": {"x": 300, "y": 200)") +
           interval + "}}}}";
  };
  const auto taps = [](const std::string& trace) {
    std::size_t n = 0;
    for (std::size_t at = trace.find("\"began\""); at != std::string::npos; at = trace.find("\"began\"", at + 1)) ++n;
    return n;
  };
  const std::string script = "300 key 5 down\n650 key 5 up\n";
  EXPECT_EQ(taps(playedTrace(withInterval(R"(, "interval": 100)"), script)), 4u);
  EXPECT_EQ(playedTrace(withInterval(""), script), playedTrace(withInterval(R"(, "interval": 0)"), script));
  EXPECT_EQ(taps(playedTrace(withInterval(""), script)), 1u);
}

// A kind's parameters that are no object, or missing, read every parameter as
// if absent; a section of null reads as none. Each is told where it stands.
TEST(LayoutCheckTest, AKindsParametersOfAnotherTypeOrMissingAndANullSectionAreTold) {
  expectToldAndRefusedWhenStrict(
      "{\"keysConfig\": {\"4\": {\"keyType\": \"pressClick\", \"pressClick\": null},\n"
      "\"5\": {\"keyType\": \"pressClick\", \"pressClick\": 5},\n"
      "\"6\": {\"keyType\": \"pressClick\"}},\n"
      "\"dpadsConfig\": null}",
      {":1: warning: keysConfig \"4\" \"pressClick\" is null, no object: the kind \"pressClick\" reads its parameters "
       "there, so it reads none of them (each as if it were absent: 0, off, key 0); write an object of its "
       "parameters",
       ":2: warning: keysConfig \"5\" \"pressClick\" is 5, no object: the kind \"pressClick\" reads its parameters "
       "there, so it reads none of them (each as if it were absent: 0, off, key 0); write an object of its "
       "parameters",
       ":3: warning: keysConfig \"6\" has no \"pressClick\", under which the kind \"pressClick\" reads its parameters, "
       "so it reads every one as if it were absent (0, off, key 0); write them under \"pressClick\"",
       ":4: warning: dpadsConfig is null: the library reads it as no section, so nothing of it plays; write a list of "
       "its entries, or leave it out"});
}

// The check presses once each input a layout binds, on the run's controller
// and in its output mode, in a world of its own: an entry whose press puts
// nothing of it out is told with the input and why, and so is one press that
// plays two entries. --strict refuses each, and each plays as told.
TEST(LayoutCheckTest, AnEntryWhosePressPutsNothingOutAndAPressPlayingTwoEntriesAreTold) {
  const std::string tap = R"({"keyType": "normal", "normal": {"down": [{"x": 300, "y": 200}], )" + kTapRest + "}}";
  const std::string nothing = " once, and nothing of this entry reached the game: ";
  struct Case {
    const char* what;
    std::vector<std::string> options;
    std::string layout;
    Texts told;
    // A session that presses it, and the touches that begin then.
    std::string script;
    std::size_t began;
  };
  const std::vector<Case> cases = {
      {"the Lark1's function key, whose own entry the layout store drops once it knows the model",
       {"--controller", "Lark1"},
       R"({"keysConfig": {"132": )" + tap + "}}",
       {":1: warning: keysConfig \"132\" is key 132 (左Win), the player's combination function key: the layout "
        "store drops the function key's own entry from every touch layout it hands over, so this one never plays; "
        "bind it to another key, or set another function key on the editor's settings page"},
       "4000 key 132 down\n4100 key 132 up\n",
       0},
      {"a d-pad's direction on the function key",
       {},
       R"({"dpadsConfig": [{"dpadType": "normal", "normal": {"r": 60, "x": 150, "y": 260, "up": "15", "down": "41",)"
       R"( "left": "42", "right": "43", "slowModeKeyId": "-1", "lockSlowModeKeyId": "-1", "slowFactor": 0.5,)"
       R"( "runModeKeyId": "-1", "lockRunModeKeyId": "-1", "autoRunKeyId": "-1", "runFactor": 1}}]})",
       {":1: warning: dpadsConfig 0: the check pressed its \"up\", key 15 (select)," + nothing +
        "key 15 (select) is the player's combination function key: the device keeps it for the chords, so it "
        "reaches no entry of its own; bind another key, or set another function key on the editor's settings page"},
       "300 key 15 down\n500 key 15 up\n",
       0},
      {"an emulated controller's key in a run of touches",
       {},
       R"({"keysConfig": {"4": {"keyType": "mfi", "mfi": {"mfikey": "0"}}}})",
       {":1: warning: keysConfig \"4\": the check pressed key 4 (A)" + nothing +
        "it plays an emulated MFi controller, which --mode 0 does not play: run with --mode 1 (in a game that reads "
        "it, --game-type 1 or 3)"},
       "300 key 4 down\n400 key 4 up\n",
       0},
      {"two entries of one key",
       {},
       "{\"keysConfig\": {\"4\": " + tap + ",\n\"04\": " + tap + "}}",
       {":2: warning: keysConfig \"04\": pressing key 4 (A) once plays 2 entries at once, keysConfig \"4\" and "
        "keysConfig \"04\"; bind each to an input of its own"},
       "300 key 4 down\n400 key 4 up\n",
       2},
      {"a recorded finger whose first step does not put it down",
       {},
       R"({"keysConfig": {"21": {"keyType": "touchRecord", "touchRecord": {"touches": [[{"x": 500, "y": 300, )"
       R"("type": 1, "wait": 0}, {"x": 520, "y": 300, "type": 2, "wait": 0.2}]]}}}})",
       {":1: warning: keysConfig \"21\": the check pressed key 21 (rightJoy_down)" + nothing +
        "the press reached its action (\"touchRecord\"), which put nothing out: no recorded finger has a step of "
        "\"type\" 0, which puts it down, and the library passes over the moves (1) and lifts (2) of a finger that is "
        "not down; begin each finger with a step of \"type\" 0"},
       "300 key 21 down\n900 key 21 up\n",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectToldAndRefusedWhenStrict(c.layout, c.told, c.options);

    // As told. The layout store learns the controller's device kind as it
    // connects, and hands over for it from the next start of the game on.
    Inputs in;
    std::vector<std::string> args = {"--layout",  in.file("l.json", c.layout), "--script", in.file("s", c.script),
                                     "--sandbox", in.path("sandbox"),          "--quiet"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::ostringstream first, firstErr;
    if (!c.options.empty()) simtool::runVMHelperSim(args, first, firstErr);
    std::ostringstream out, err;
    ASSERT_EQ(simtool::runVMHelperSim(args, out, err), simtool::kExitDone) << err.str();
    std::size_t began = 0;
    for (std::size_t at = out.str().find("\"began\""); at != std::string::npos;
         at = out.str().find("\"began\"", at + 1))
      ++began;
    EXPECT_EQ(began, c.began) << out.str();
  }
}

// A key that opens the editor on its own does so wherever it comes from: a
// run without --controller, whose keys enter at the device SDK, is told of
// F12's binding too, and --strict refuses it with the layout's status.
TEST(LayoutCheckTest, AKeyThatOpensTheEditorIsToldWithoutAController) {
  const std::string layout = R"({"keysConfig": {"77": {"keyType": "pressClick", "pressClick": {"x": 300, "y": 200}}}})";
  const std::string told =
      ":1: warning: keysConfig \"77\" is key 77 (F12), which opens the editor on its own: the library takes its press "
      "for that before any layout hears it, so this never plays; bind another key";
  expectToldAndRefusedWhenStrict(layout, {told});

  // Pressed in the session, it is the layout --strict refuses, with the
  // layout's status, before a step of it plays.
  Inputs in;
  const std::string file = in.file("l.json", layout);
  std::ostringstream out, err;
  EXPECT_EQ(simtool::runVMHelperSim(
                {"--layout", file, "--script", in.file("s", "300 key 77 down\n400 key 77 up\n"), "--strict", "--quiet"},
                out, err),
            simtool::kExitBadInput)
      << err.str();
  EXPECT_NE(err.str().find(file + told.substr(0, told.find("warning: ")) + told.substr(told.find("warning: ") + 9)),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(simtool::SimOptions::helpText().find("With --strict, a layout file with a warning exits with 1 before "
                                                 "anything runs"),
            std::string::npos);
}

// The check plays the layout in a world of its own: the run's trace is the
// session's alone, as a session without the check plays it.
TEST(LayoutCheckTest, TheChecksPressesLeaveTheRunsTraceAsTheSessionAlonePlaysIt) {
  struct Case {
    const char* layout;
    const char* script;
    const char* controller;
  };
  const Case cases[] = {{"examples/tap.layout.json", "examples/pad.session", "W5"},
                        {"examples/tap.layout.json", "examples/tap.session", nullptr},
                        {"examples/all-kinds.layout.json", "examples/all-kinds.session", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout + std::string(" ") + c.script);
    const std::string layout = (kLayoutCheckSource / c.layout).string();
    std::vector<std::string> args = {"--layout", layout, "--script", (kLayoutCheckSource / c.script).string(),
                                     "--quiet"};
    if (c.controller) args.insert(args.end(), {"--controller", c.controller});
    std::ostringstream out, err;
    ASSERT_EQ(simtool::runVMHelperSim(args, out, err), simtool::kExitDone) << err.str();

    const simtool::SimOptions options = simtool::SimOptions::parse(args);
    std::ifstream in(layout);
    const plat::Json value = plat::Json::parse(in);
    simtool::SimSession alone(options, VMLayoutFormat::asRecord(value),
                              simtool::checkScript(*options.script, options.screen, options.controller));
    std::ostringstream aloneOut, aloneErr;
    alone.run(aloneOut, aloneErr);
    EXPECT_NE(aloneOut.str(), "");
    EXPECT_EQ(out.str(), aloneOut.str());
  }
}
