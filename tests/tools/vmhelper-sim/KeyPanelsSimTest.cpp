// The key panels through the simulator, one key of each family: the player
// opens the key's detail screen with fingers, changes one value on its panel,
// goes back and closes the editor, then plays the key. The same run without
// the change (the panel opened and closed alike) shows what the value changes
// in the touches the game receives.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kSwipePanelExample = std::filesystem::path(VM_SOURCE_DIR) / "examples/swipe-panel.session";

// A game that loses its view after a click: there the panels' re-touch
// section can be used, which the two-point key's row needs.
const char* const kPanelGame = "com.netease.chiji";

// The editor over the game's default layout, which the servers gave when the
// pad connected (the Vex is ready at 3150 ms; the ball shows from 6 s on).
const char* const kOpenEditor = R"(# The ball opens the editor.
6500 finger 1 203 32 began
6550 finger 1 203 32 ended
)";
// Back stores the layout; the tool bar's close button closes the editor and
// hands the layout over (the library then waits 200 ms before it plays).
const char* const kBackAndClose = R"(# Back (top left), then the tool bar's close button.
8500 finger 1 19 22 began
8550 finger 1 19 22 ended
9000 finger 1 588 87.5 began
9050 finger 1 588 87.5 ended
)";

// A touch of the library's as the game received it.
struct PanelPlayTouch {
  double t = 0;
  std::string phase;
  double x = 0;
  double y = 0;
};

std::string panelPointText(double x, double y) {
  return std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
}

// How many taps began and how far apart.
std::string tapsAndGap(const std::vector<PanelPlayTouch>& touches) {
  std::vector<double> began;
  for (const auto& touch : touches)
    if (touch.phase == "began") began.push_back(touch.t);
  std::set<long> gaps;
  for (std::size_t i = 1; i < began.size(); ++i) gaps.insert(std::lround(began[i] - began[i - 1]));
  std::string text = std::to_string(began.size()) + " taps";
  if (gaps.size() == 1) text += " " + std::to_string(*gaps.begin()) + " ms apart";
  if (gaps.size() > 1) text += " at uneven gaps";
  return text;
}

// Where fingers went down, in order, as the trace has them (a fraction of a
// point shows).
std::string downPoints(const std::vector<PanelPlayTouch>& touches) {
  std::ostringstream text;
  for (const auto& touch : touches)
    if (touch.phase == "began") text << (text.tellp() > 0 ? " " : "") << touch.x << "," << touch.y;
  return text.str();
}

// Where the first finger went down and where the last move took it.
std::string fromToPoint(const std::vector<PanelPlayTouch>& touches) {
  const PanelPlayTouch* last = nullptr;
  for (const auto& touch : touches)
    if (touch.phase == "moved") last = &touch;
  if (touches.empty() || !last) return "no move";
  return "from " + panelPointText(touches.front().x, touches.front().y) + " to " + panelPointText(last->x, last->y);
}

// The same, with the number of moves between.
std::string fromToInMoves(const std::vector<PanelPlayTouch>& touches) {
  std::size_t moves = 0;
  for (const auto& touch : touches) moves += touch.phase == "moved";
  return fromToPoint(touches) + " in " + std::to_string(moves) + " moves";
}

// The moved point farthest from where the first finger went down.
std::string farthestReach(const std::vector<PanelPlayTouch>& touches) {
  if (touches.empty()) return "nothing";
  const PanelPlayTouch& start = touches.front();
  const PanelPlayTouch* far = nullptr;
  for (const auto& touch : touches)
    if (touch.phase == "moved" &&
        (!far || std::hypot(touch.x - start.x, touch.y - start.y) > std::hypot(far->x - start.x, far->y - start.y)))
      far = &touch;
  return far ? "reaches " + panelPointText(far->x, far->y) : "no move";
}

struct KeyPanelSimCase {
  const char* family;
  // The game's default layout (a layout dictionary) the servers give; null
  // for the example session, which learns its key in the editor.
  const char* layout;
  const char* openPanel;  // the tap on the key's button
  // The player's change on the panel: left out of the run before the change.
  // For the example, these lines of its file.
  const char* change;
  const char* play;
  double playFromMs;
  std::string (*measure)(const std::vector<PanelPlayTouch>&);
  const char* before;
  const char* after;
  // A view control keeps its touch down at rest, to the end of the run: its
  // point (as the simulator's end note writes it), or null.
  const char* restingTouch = nullptr;
};

const std::vector<KeyPanelSimCase>& keyPanelSimCases() {
  static const std::vector<KeyPanelSimCase> cases = {
      {.family = "SerialClickInterval",
       .layout =
           R"({"keysConfig": {"5": {"keyType": "multiClick", "multiClick": {"x": 500, "y": 250, "interval": 100}}}})",
       .openPanel = "# B's button.\n7000 finger 1 500 250 began\n7050 finger 1 500 250 ended\n",
       .change = R"(# The interval's slider thumb (at 100 of 0..1000, over 272 points of
# travel) dragged 27.3 points right: 200 ms.
7500 finger 1 508 121.5 began
7550 finger 1 522 121.5 moved
7600 finger 1 535.3 121.5 moved
7650 finger 1 535.3 121.5 ended
)",
       .play = "# B held for a second.\n10000 key B down\n11000 key B up\n",
       .playFromMs = 10000,
       .measure = tapsAndGap,
       .before = "10 taps 100 ms apart",
       .after = "5 taps 200 ms apart"},
      {.family = "MultiPointCount",
       .layout = R"({"keysConfig": {"6": {"keyType": "divideClick", "divideClick": {"backpackMode": "0",
           "points": [{"x": 500, "y": 250}, {"x": 600, "y": 250}]}}}})",
       .openPanel = "# X's first point.\n7000 finger 1 500 250 began\n7050 finger 1 500 250 ended\n",
       .change = R"(# The count's third segment, "4" (five of 44 points from x 580): two
# points more, put at the screen's centre.
7500 finger 1 690 121.5 began
7550 finger 1 690 121.5 ended
)",
       .play = "# X pressed.\n10000 key X down\n10200 key X up\n",
       .playFromMs = 10000,
       .measure = downPoints,
       .before = "500,250 600,250",
       .after = "500,250 600,250 406,187 406,187"},
      {.family = "TwoPointReTouch",
       .layout = R"({"keysConfig": {"6": {"keyType": "twoPoint", "twoPoint": {"down_x": 600, "down_y": 300,
           "up_x": 700, "up_y": 320}}},
          "joySticksConfig": {"1": {"joyStickType": "fps", "fps": {"x": 250, "y": 200, "r": 90, "v": 1.25,
           "fireKeyId": "-1", "fire_x": 0, "fire_y": 0, "fire_r": 0, "mode": "0", "aimModeKey": "-1", "aimModeV": 0.5,
           "autoRetouchMode": "0", "retouchDelayTime": 20}}}})",
       .openPanel = "# X's press point.\n7000 finger 1 600 300 began\n7050 finger 1 600 300 ended\n",
       .change = R"(# The panel is taller than the screen: a finger on its captions drags it
# 200 points up, and the re-touch row's "开启" (on) comes up to y 203.5.
7500 finger 1 300 330 began
7550 finger 1 300 280 moved
7600 finger 1 300 200 moved
7650 finger 1 300 130 moved
7700 finger 1 300 130 ended
8000 finger 1 770 203.5 began
8050 finger 1 770 203.5 ended
)",
       .play = "# X clicks while the right stick's view touch rests at (250, 200).\n10000 key X down\n10200 key X up\n",
       .playFromMs = 10000,
       .measure = downPoints,
       .before = "600,300 700,320",
       // The view touch lifted after the click and put down again where the
       // view control starts.
       .after = "600,300 700,320 250,200",
       .restingTouch = R"("x":250.0,"y":200.0)"},
      {.family = "SwipeDirection",
       .layout = nullptr,
       .openPanel = nullptr,
       .change = "10500 finger 1 740 121.5 began\n10550 finger 1 740 121.5 ended\n",
       .play = nullptr,
       .playFromMs = 12500,
       .measure = fromToPoint,
       .before = "from 300,250 to 300,200",
       .after = "from 300,250 to 300,300"},
      {.family = "SkillRadius",
       .layout = R"({"keysConfig": {"4": {"keyType": "moba", "moba": {"x_touchDown": 500, "y_touchDown": 250,
           "x_rotationCenter": 500, "y_rotationCenter": 250, "r": 100, "controller": "0", "showR": 1}}}})",
       .openPanel = "# A's button.\n7000 finger 1 500 250 began\n7050 finger 1 500 250 ended\n",
       .change = R"(# The radius slider's thumb (at 100 of 30..300) dragged 50.5 points
# right: 150.
7500 finger 1 551.3 135.5 began
7550 finger 1 575 135.5 moved
7600 finger 1 601.8 135.5 moved
7650 finger 1 601.8 135.5 ended
)",
       .play = R"(# A held, the left stick aiming right.
10000 key A down
10050 stick 0 1 0
10600 stick 0 0 0
10650 key A up
)",
       .playFromMs = 10000,
       .measure = farthestReach,
       .before = "reaches 600,250",
       .after = "reaches 650,250"},
      {.family = "FreeLookSpeed",
       .layout = R"({"keysConfig": {"7": {"keyType": "fpsView", "fpsView": {"x": 400, "y": 180, "v": 2,
           "controller": "1", "mode": "0", "r": 80}}}})",
       .openPanel = "# Y's button.\n7000 finger 1 400 180 began\n7050 finger 1 400 180 ended\n",
       .change = R"(# The speed row's plus, twice: 2 to 4.
7500 finger 1 785.5 165.5 began
7550 finger 1 785.5 165.5 ended
7700 finger 1 785.5 165.5 began
7750 finger 1 785.5 165.5 ended
)",
       .play = R"(# Y held, the right stick pushed right for 0.1 s.
10000 key Y down
10300 stick 1 1 0
10400 stick 1 0 0
10500 key Y up
)",
       .playFromMs = 10000,
       .measure = fromToInMoves,
       .before = "from 400,180 to 412,180 in 6 moves",
       .after = "from 400,180 to 424,180 in 6 moves"},
      // The map key's finger pans by its speed at each 16 ms tick while the
      // stick is over.
      {.family = "MapKeySpeed",
       .layout = R"({"keysConfig": {"7": {"keyType": "smobaMap", "smobaMap": {"x": 300, "y": 250, "v": 1,
           "controller": "1"}}}})",
       .openPanel = "# Y's button.\n7000 finger 1 300 250 began\n7050 finger 1 300 250 ended\n",
       .change = R"(# The speed row's plus, twice: 1 to 3.
7500 finger 1 785.5 179.5 began
7550 finger 1 785.5 179.5 ended
7700 finger 1 785.5 179.5 began
7750 finger 1 785.5 179.5 ended
)",
       .play = R"(# Y held, the right stick pushed right for 0.1 s.
10000 key Y down
10050 stick 1 1 0
10150 stick 1 0 0
10200 key Y up
)",
       .playFromMs = 10000,
       .measure = fromToInMoves,
       .before = "from 300,250 to 306,250 in 6 moves",
       .after = "from 300,250 to 318,250 in 6 moves"},
      // The input chosen on the panel is the stick the map key listens to.
      {.family = "MapKeyInput",
       .layout = R"({"keysConfig": {"7": {"keyType": "smobaMap", "smobaMap": {"x": 300, "y": 250, "v": 2,
           "controller": "1"}}}})",
       .openPanel = "# Y's button.\n7000 finger 1 300 250 began\n7050 finger 1 300 250 ended\n",
       .change = R"(# The input's first segment, "左摇杆" (two of 110 points from x 580).
7500 finger 1 635 135.5 began
7550 finger 1 635 135.5 ended
)",
       .play = R"(# Y held, the left stick pushed down for 0.1 s.
10000 key Y down
10050 stick 0 0 1
10150 stick 0 0 0
10200 key Y up
)",
       .playFromMs = 10000,
       .measure = fromToPoint,
       .before = "no move",
       .after = "from 300,250 to 300,262"},
      // The right stick's view control fires with R3: while R3 is held, the
      // view touch starts at the fire key's point and is put back there when
      // it would leave the fire key's radius (the bounded mode, "0").
      {.family = "FireKeyRadius",
       .layout = R"({"keysConfig": {"13": {"keyType": "fire", "fire": {"x": 600, "y": 250, "r": 60, "showR": 1}}},
          "joySticksConfig": {"1": {"joyStickType": "fps", "fps": {"x": 250, "y": 200, "r": 90, "v": 10,
           "fireKeyId": "13", "fire_x": 600, "fire_y": 250, "fire_r": 60, "mode": "0", "aimModeKey": "-1",
           "aimModeV": 0.5, "autoRetouchMode": "0", "retouchDelayTime": 20}}}})",
       .openPanel = "# R3's button.\n7000 finger 1 600 250 began\n7050 finger 1 600 250 ended\n",
       .change = R"(# The radius slider's thumb (at 60 of 20..300) dragged 40 points right:
# 101.
7500 finger 1 519.6 121.5 began
7550 finger 1 540 121.5 moved
7600 finger 1 559.6 121.5 moved
7650 finger 1 559.6 121.5 ended
)",
       .play = R"(# R3 held, the right stick pushed right: 10 points a move.
10000 key R3 down
10100 stick 1 1 0
10400 stick 1 0 0
10500 key R3 up
)",
       .playFromMs = 10000,
       .measure = farthestReach,
       .before = "reaches 660,250",
       .after = "reaches 700,250",
       .restingTouch = R"("x":250.0,"y":200.0)"},
  };
  return cases;
}

struct KeyPanelSimRun {
  int status = 0;
  std::vector<PanelPlayTouch> played;  // the library's touches from the play on
  std::string err;
};

KeyPanelSimRun runKeyPanelSim(const KeyPanelSimCase& c, const std::string& script, const std::string& servers) {
  std::vector<std::string> args = {"--controller", "Vex", "--script", script, "--quiet", "--strict"};
  if (!servers.empty()) args.insert(args.end(), {"--servers", servers, "--game", kPanelGame});
  std::ostringstream out;
  std::ostringstream err;
  KeyPanelSimRun run;
  run.status = simtool::runVMHelperSim(args, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const plat::Json event = plat::Json::parse(line);
    const double t = event["t"].get<double>();
    if (t < c.playFromMs || event["origin"] != "synth") continue;
    for (const auto& touch : event["touches"])
      if (touch["phase"] != "stationary")
        run.played.push_back(
            {t, touch["phase"].get<std::string>(), touch["x"].get<double>(), touch["y"].get<double>()});
  }
  return run;
}

// The maker's servers with the game's default layout for the simulator's
// screen (812x375): the library makes it current when the pad connects, and
// the editor opens on it.
std::string serversWithLayout(const Inputs& in, const char* layout) {
  const std::filesystem::path folder = in.path("servers");
  const std::filesystem::path layouts = folder / "touch/2018downloads" / kPanelGame;
  std::filesystem::create_directories(layouts);
  std::ofstream(folder / "games.json") << R"({")" << kPanelGame << R"(": 2})";
  const plat::Json record = {{"info", {{"name", "默认"}, {"kind", "0"}}}, {"data", plat::Json::parse(layout)}};
  std::ofstream(layouts / (std::string("ios.dat.") + kPanelGame))
      << "1\ndefault layouts\n"
      << plat::Json{{"data", {{"812*375", plat::Json::array({record})}}}}.dump() << "\n";
  return folder.string();
}

std::string swipePanelExampleText() {
  std::ifstream in(kSwipePanelExample);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

class KeyPanelsSimTest : public ::testing::TestWithParam<KeyPanelSimCase> {};

TEST_P(KeyPanelsSimTest, TheValueChangedOnThePanelChangesWhatTheGameReceivesFromTheKey) {
  const KeyPanelSimCase& c = GetParam();
  Inputs in;
  const std::string changed =
      c.layout ? std::string(kOpenEditor) + c.openPanel + c.change + kBackAndClose + c.play : swipePanelExampleText();
  const auto at = changed.find(c.change);
  ASSERT_NE(at, std::string::npos) << "the change's steps are in the script";
  const std::string unchanged = std::string(changed).erase(at, std::string(c.change).size());
  const std::string servers = c.layout ? serversWithLayout(in, c.layout) : std::string();

  const KeyPanelSimRun before = runKeyPanelSim(c, in.file("before.session", unchanged), servers);
  const KeyPanelSimRun after = runKeyPanelSim(c, in.file("after.session", changed), servers);
  for (const KeyPanelSimRun* run : {&before, &after}) {
    SCOPED_TRACE(run == &before ? "before" : "after");
    EXPECT_EQ(run->err.find("had no effect"), std::string::npos) << run->err;
    // --strict passes: the view control's touch, alone down at the end, is
    // held by design.
    EXPECT_EQ(run->status, 0) << run->err;
    EXPECT_EQ(run->err.find("still down"), std::string::npos) << run->err;
    if (c.restingTouch) {
      const auto told = run->err.find("touch down at the end by design");
      ASSERT_NE(told, std::string::npos) << run->err;
      const std::string line = run->err.substr(told, run->err.find('\n', told) - told);
      EXPECT_NE(line.find(c.restingTouch), std::string::npos) << line;
      EXPECT_NE(line.find("held by the view control of the right stick"), std::string::npos) << line;
      EXPECT_EQ(run->err.find("by design", told + line.size()), std::string::npos) << run->err;
    }
  }
  EXPECT_EQ(c.measure(before.played), c.before);
  EXPECT_EQ(c.measure(after.played), c.after);
}

INSTANTIATE_TEST_SUITE_P(OneKeyPerFamily, KeyPanelsSimTest, ::testing::ValuesIn(keyPanelSimCases()),
                         [](const ::testing::TestParamInfo<KeyPanelSimCase>& c) {
                           return std::string(c.param.family);
                         });
