// The six stick panels through the simulator, worked only by the player's
// fingers and the controller's keys: each item is learned in the editor from
// its own input (or the tool bar's menu), dropped, and its button tapped to
// open the detail screen. Each row runs its session twice, each time over a
// fresh sandbox: once leaving the panel as it opened, once with the player's
// change on it (a key captured in a slot, a radius or speed changed); both
// runs then play the same steps, and the game's touches differ exactly as
// the change says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

// A namespace of its own: the suite compiles its files in batches, and these
// helpers' plain names may well be another file's too.
namespace stick_panels_sim {
namespace {

const std::filesystem::path kStickPanelExample = std::filesystem::path(VM_SOURCE_DIR) / "examples/stick-panel.session";

// ---- The player's steps, as script text ----

std::string stickPanelMs(double ms) {
  std::ostringstream text;
  text << ms;
  return text.str();
}

// A finger's tap at (x, y): down at `ms`, up 50 ms later.
std::string tapAt(double ms, double x, double y) {
  const std::string at = " finger 1 " + stickPanelMs(x) + " " + stickPanelMs(y);
  return stickPanelMs(ms) + at + " began\n" + stickPanelMs(ms + 50) + at + " ended\n";
}

// The ball (from 6 s on) opens the editor.
std::string openTheEditor() { return "# The ball opens the editor.\n" + tapAt(7000, 203, 32); }

// The first editor for a pad with a touch pad or a mouse shows how it maps;
// its button is read and tapped.
std::string closeTheNotice(double y) { return "# The notice on how the pad maps: its button.\n" + tapAt(7500, 406, y); }

// The learned item's button waits at the centre of the screen; a finger
// drops it at (x, y), and a tap on it opens its detail screen.
std::string dropAndOpen(double x, double y) {
  const std::string to = stickPanelMs(x) + " " + stickPanelMs(y);
  return "# The new button dragged from the centre to its place, then tapped: its detail screen.\n"
         "9000 finger 1 406 187.5 began\n"
         "9050 finger 1 " +
         stickPanelMs((406 + x) / 2) + " " + stickPanelMs((187.5 + y) / 2) + " moved\n9100 finger 1 " + to +
         " moved\n9150 finger 1 " + to + " ended\n" + tapAt(9500, x, y);
}

// A slider's thumb at (x, y) held past the scroll view's wait, then dragged
// by dx.
std::string dragThumb(double ms, double x, double y, double dx) {
  const std::string at = " finger 1 ";
  const std::string row = " " + stickPanelMs(y);
  return stickPanelMs(ms) + at + stickPanelMs(x) + row + " began\n" + stickPanelMs(ms + 200) + at +
         stickPanelMs(x + dx / 2) + row + " moved\n" + stickPanelMs(ms + 250) + at + stickPanelMs(x + dx) + row +
         " moved\n" + stickPanelMs(ms + 300) + at + stickPanelMs(x + dx) + row + " ended\n";
}

// A finger on the panel's left margin, where only captions lie, drags it up
// by `by` points (no momentum: it stops where the finger lifts).
std::string scrollPanelUp(double ms, double by) {
  const double from = 360;
  return "# The panel dragged up by " + stickPanelMs(by) + " points on its left margin.\n" + stickPanelMs(ms) +
         " finger 1 280 " + stickPanelMs(from) + " began\n" + stickPanelMs(ms + 20) + " finger 1 280 " +
         stickPanelMs(from - 10) + " moved\n" + stickPanelMs(ms + 100) + " finger 1 280 " + stickPanelMs(from - by) +
         " moved\n" + stickPanelMs(ms + 200) + " finger 1 280 " + stickPanelMs(from - by) + " ended\n";
}

// A slot waiting for a key captures the next one pressed.
std::string pressKey(double ms, int key) {
  return stickPanelMs(ms) + " key " + std::to_string(key) + " down\n" + stickPanelMs(ms + 50) + " key " +
         std::to_string(key) + " up\n";
}

// Back stores the layout; the tool bar's close button closes the editor and
// hands it over.
std::string backAndClose(double ms) {
  return "# Back stores the layout; the tool bar's close button hands it over.\n" + tapAt(ms, 19, 22) +
         tapAt(ms + 500, 588, 87.5);
}

// A touch pad contact sliding right from its middle, 0.02 every 20 ms.
std::string padSlide(double ms) {
  std::string text = stickPanelMs(ms) + " pad point 0 0 begin\n";
  for (int i = 1; i <= 10; ++i)
    text += stickPanelMs(ms + 20 * i) + " pad point " + stickPanelMs(0.02 * i) + " 0 move\n";
  return text + stickPanelMs(ms + 220) + " pad point 0.2 0 end\n";
}

// The mouse moved right by 3 counts every 20 ms, eight times.
std::string mouseRight(double ms) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += stickPanelMs(ms + 20 * i) + " mouse 3 0\n";
  return text;
}

// ---- What the game's touches show ----

struct StickPanelTouch {
  double t;
  int id;
  double x, y;
  bool lifted;  // ended or cancelled
};

std::vector<StickPanelTouch> touchesOf(const std::string& out) {
  std::vector<StickPanelTouch> touches;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const plat::Json event = plat::Json::parse(line);
    for (const auto& touch : event["touches"])
      touches.push_back({event["t"].get<double>(), touch["id"].get<int>(), touch["x"].get<double>(),
                         touch["y"].get<double>(), touch["phase"] == "ended" || touch["phase"] == "cancelled"});
  }
  return touches;
}

// Within [from, to) ms: where the finger seen last then is, as its distance
// from the item's point (a stick's or d-pad's reach; a finger held still
// from before counts), or the largest step one finger made between two
// events (a view control's speed); none when no finger is seen.
enum class StickPanelMeasure { Reach, Step };

struct StickPanelWindow {
  const char* what;
  StickPanelMeasure measure;
  double from, to;
  std::optional<double> before, after;
};

std::optional<double> measured(const std::vector<StickPanelTouch>& touches, const StickPanelWindow& window,
                               double centreX, double centreY) {
  std::optional<double> value;
  std::map<int, const StickPanelTouch*> lastOf;
  for (const auto& touch : touches) {
    if (touch.t >= window.to) break;
    const auto last = lastOf.find(touch.id);
    if (window.measure == StickPanelMeasure::Step && touch.t >= window.from)
      value = std::max(value.value_or(0),
                       last == lastOf.end() ? 0 : std::hypot(touch.x - last->second->x, touch.y - last->second->y));
    lastOf[touch.id] = &touch;
  }
  if (window.measure == StickPanelMeasure::Step) return value;
  const StickPanelTouch* seen = nullptr;
  for (const auto& [id, last] : lastOf)
    if ((last->t >= window.from || !last->lifted) && (!seen || last->t >= seen->t)) seen = last;
  if (seen) value = std::hypot(seen->x - centreX, seen->y - centreY);
  return value;
}

std::string shownValue(const std::optional<double>& value) { return value ? stickPanelMs(*value) : "no touch"; }

// ---- The panels ----

struct StickPanelRow {
  const char* name;
  const char* controller;
  std::string script;
  // The panel change: the script's steps in [changeFrom, changeTo) ms.
  double changeFrom, changeTo;
  double centreX, centreY;  // where the item was dropped
  std::vector<StickPanelWindow> windows;
  // A view control holds its finger for the layout's life.
  bool fingerHeld = false;
};

std::string readStickPanelExample() {
  std::ifstream in(kStickPanelExample);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<StickPanelRow> stickPanelRows() {
  return {
      // The shipped example: the movement stick's radius 60 → 61 ("+"), and
      // L1 (key 8) captured as its hold-to-run key.
      {"Stick",
       "Vex",
       readStickPanelExample(),
       10000,
       13000,
       150,
       260,
       {{"the left stick pushed right", StickPanelMeasure::Reach, 15000, 15500, 60, 61},
        {"and L1 held", StickPanelMeasure::Reach, 15500, 16000, 60, 122}}},

      // The d-pad from the tool bar's "+" menu ("十字键"): its up key
      // becomes X (key 6) and its radius 61.
      {"Dpad",
       "Vex",
       openTheEditor() + "# The tool bar's \"+\", then \"十字键\" in its menu.\n" + tapAt(8000, 284, 87) +
           tapAt(8500, 294, 139) + dropAndOpen(150, 260) + "# The radius row's \"+\".\n" + tapAt(10000, 785.5, 127.5) +
           "# The up slot (\"上\") waits; X is captured.\n" + tapAt(10500, 541.3, 180) + pressKey(11000, 6) +
           backAndClose(13000) +
           "# X held, then the d-pad's own up key (key 0) held.\n"
           "15000 key 6 down\n15400 key 6 up\n15600 key 0 down\n16000 key 0 up\n",
       10000,
       13000,
       150,
       260,
       {{"X held", StickPanelMeasure::Reach, 15000, 15500, std::nullopt, 61},
        {"the former up key held", StickPanelMeasure::Reach, 15500, 16100, 60, std::nullopt}}},

      // The right stick's view control: its speed dragged from 1.00 to 2.00
      // and L1 captured as its aim key (coefficient 0.5).
      {"StickView",
       "Vex",
       openTheEditor() + "# The right stick pushed: its view control's button comes out.\n" +
           "8000 stick 1 1 0\n8100 stick 1 0 0\n" + dropAndOpen(600, 180) +
           "# The view speed's thumb (\"视角速度\", at 1.00) dragged to 2.00.\n" +
           dragThumb(10000, 530.7, 223.5, 55.6) + "# The aim switch (\"瞄准减速\"), then its key slot: L1.\n" +
           tapAt(10500, 770.5, 275.5) + tapAt(11000, 766, 319.5) + pressKey(11500, 8) + backAndClose(13000) +
           "# The right stick pushed right, then again with L1 held.\n"
           "15000 stick 1 1 0\n15200 stick 1 0 0\n15500 key 8 down\n15600 stick 1 1 0\n15800 stick 1 0 0\n"
           "15900 key 8 up\n",
       10000,
       13000,
       600,
       180,
       {{"the right stick pushed right", StickPanelMeasure::Step, 15000, 15300, 1, 2},
        {"and L1 held", StickPanelMeasure::Step, 15500, 15900, 1, 1}},
       true},

      // The mouse's view control on a keyboard/mouse converter: its view
      // speed dragged from 1.000 to 2.000 and the right button (key 26)
      // captured as its aim key.
      {"Mouse",
       "Brio",
       [] {
         std::string moves;
         for (int i = 0; i < 30; ++i) moves += stickPanelMs(8000 + 10 * i) + " mouse 2 0\n";
         return openTheEditor() + closeTheNotice(250) + "# The mouse moved: its view control's button comes out.\n" +
                moves + dropAndOpen(600, 180) + scrollPanelUp(11000, 300) +
                "# The view speed's thumb (\"视角速度\", at 1.000) dragged to 2.000.\n" +
                dragThumb(11500, 571.4, 211.5, 90.8) + "# The aim switch, then its key slot: the right button.\n" +
                tapAt(12000, 770.5, 307.5) + tapAt(12500, 766, 351.5) + pressKey(13000, 26) + backAndClose(14000) +
                "# The mouse moved right, then again with the right button held.\n" + mouseRight(16000) +
                "16500 key 26 down\n" + mouseRight(16600) + "17000 key 26 up\n";
       }(),
       11000,
       14000,
       600,
       180,
       {{"the mouse moved right", StickPanelMeasure::Step, 16000, 16300, 3, 6},
        {"and the right button held", StickPanelMeasure::Step, 16500, 16800, 3, 3}},
       true},

      // The touch pad's stick on a pad with a touch pad: radius 60 → 61, and
      // L1 captured as its hold-to-walk-slowly key (a tenth of the radius).
      {"PadStick",
       "Dusk",
       openTheEditor() + closeTheNotice(259) + "# The touch pad touched: its button comes out.\n" + padSlide(8000) +
           dropAndOpen(150, 260) + "# The radius row's \"+\".\n" + tapAt(10000, 785.5, 109.5) +
           "# The slow switch (\"静步\"), then its hold slot: L1.\n" + tapAt(10500, 412.2, 204) +
           tapAt(11000, 777, 188) + pressKey(11500, 8) + backAndClose(13000) +
           "# Start switches the pad from pointer to stick; a contact at its right edge, then L1 held.\n" +
           "15000 key 14 down\n15050 key 14 up\n15200 pad point 1 0 begin\n15600 key 8 down\n16000 key 8 up\n"
           "16000 pad point 1 0 end\n",
       10000,
       13000,
       150,
       260,
       {{"a contact at the pad's right edge", StickPanelMeasure::Reach, 15200, 15600, 60, 61},
        {"and L1 held", StickPanelMeasure::Reach, 15600, 16000, 60, 6.1}}},

      // The touch pad as view control ("视角移动" picked on the left): its
      // view speed dragged from 1.000 to 2.000, L1 captured as its aim key.
      {"PadMouse",
       "Dusk",
       openTheEditor() + closeTheNotice(259) + "# The touch pad touched: its button comes out.\n" + padSlide(8000) +
           dropAndOpen(150, 260) + "# The second kind on the left, the view control.\n" + tapAt(10000, 135, 140) +
           scrollPanelUp(11000, 100) + "# The view speed's thumb (\"视角速度\", at 1.000) dragged to 2.000.\n" +
           dragThumb(11500, 571.4, 175.5, 90.8) + "# The aim switch, then its key slot: L1.\n" +
           tapAt(12000, 770.5, 271.5) + tapAt(12500, 766, 315.5) + pressKey(13000, 8) + backAndClose(14000) +
           "# A contact slid right, then again with L1 held.\n" + padSlide(16000) + "16500 key 8 down\n" +
           padSlide(16600) + "17000 key 8 up\n",
       11000,
       14000,
       150,
       260,
       {{"a contact slid right", StickPanelMeasure::Step, 16000, 16300, 2, 4},
        {"and L1 held", StickPanelMeasure::Step, 16600, 16900, 2, 2}},
       true},
  };
}

// The script without the panel change: its steps in the change's window
// left out, comments kept.
std::string withoutChange(const StickPanelRow& row) {
  std::istringstream lines(row.script);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') {
      const double ms = std::stod(line);
      if (ms >= row.changeFrom && ms < row.changeTo) continue;
    }
    kept += line + "\n";
  }
  return kept;
}

struct StickPanelRun {
  int status = 0;
  std::vector<StickPanelTouch> touches;
  std::string err;
};

StickPanelRun runStickPanelScript(const char* controller, const std::string& script) {
  std::ostringstream out;
  std::ostringstream err;
  StickPanelRun run;
  run.status =
      simtool::runVMHelperSim({"--controller", controller, "--script", script, "--quiet", "--strict"}, out, err);
  run.err = err.str();
  run.touches = touchesOf(out.str());
  return run;
}

void PrintTo(const StickPanelRow& row, std::ostream* out) { *out << row.name; }

class StickPanelsSimTest : public ::testing::TestWithParam<StickPanelRow> {};

TEST_P(StickPanelsSimTest, ThePanelsChangeActsInPlayAfterClosingAndWithoutItTheSameStepsPlayAsBefore) {
  const StickPanelRow& row = GetParam();
  Inputs in;
  const StickPanelRun before = runStickPanelScript(row.controller, in.file("before.session", withoutChange(row)));
  const StickPanelRun after = runStickPanelScript(row.controller, in.file("after.session", row.script));
  // --strict passes: no touch is left down at the end; a view control's
  // finger is, as it always is, and told so.
  ASSERT_EQ(before.status, 0) << before.err;
  ASSERT_EQ(after.status, 0) << after.err;
  for (const StickPanelRun* run : {&before, &after}) {
    EXPECT_EQ(run->err.find("had no effect"), std::string::npos) << run->err;
    EXPECT_EQ(run->err.find("still down"), std::string::npos) << run->err;
    EXPECT_EQ(run->err.find("touch down at the end by design") != std::string::npos, row.fingerHeld) << run->err;
  }
  for (const StickPanelWindow& window : row.windows) {
    const auto was = measured(before.touches, window, row.centreX, row.centreY);
    const auto is = measured(after.touches, window, row.centreX, row.centreY);
    ASSERT_EQ(was.has_value(), window.before.has_value()) << window.what << " before: " << shownValue(was);
    ASSERT_EQ(is.has_value(), window.after.has_value()) << window.what << " after: " << shownValue(is);
    if (was) {
      EXPECT_NEAR(*was, *window.before, 0.01) << window.what << " before";
    }
    if (is) {
      EXPECT_NEAR(*is, *window.after, 0.01) << window.what << " after";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachPanel, StickPanelsSimTest, ::testing::ValuesIn(stickPanelRows()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace stick_panels_sim
