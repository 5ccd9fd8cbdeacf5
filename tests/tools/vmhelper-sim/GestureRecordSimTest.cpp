// A gesture recorded with the player's fingers in the editor and replayed by
// a key, through the simulator: the example session, and variants of it
// with other drawings on the recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/render/Picture.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kGestureExample = std::filesystem::path(VM_SOURCE_DIR) / "examples/gesture-record.session";
// The example draws on the recorder from this time up to (not including) the
// recorder's back button.
constexpr double kDrawingFrom = 13000;
constexpr double kDrawingUntil = 14500;
// The tool bar's close button has closed the editor by then.
constexpr double kEditorClosed = 16600;
// The key's first press after the editor closed, and its replay tick.
constexpr double kFirstPress = 18000;
constexpr double kReplayTick = 2;

struct GestureSimRun {
  int status;
  std::string out;
  std::string err;
};

GestureSimRun runGestureSim(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = simtool::runVMHelperSim(args, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> gestureExampleLines() {
  std::ifstream in(kGestureExample);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The time of a step line; none for comments and blank lines.
double gestureStepTime(const std::string& line) {
  if (line.empty() || line[0] == '#') return -1;
  return std::stod(line);
}

// The example with its steps from `from` up to (not including) `until`
// replaced by `steps`.
std::string gestureSessionReplacing(double from, double until, const std::vector<std::string>& steps) {
  std::string session;
  bool replaced = false;
  for (const std::string& line : gestureExampleLines()) {
    const double t = gestureStepTime(line);
    if (t >= from && t < until) {
      if (!replaced)
        for (const std::string& step : steps) session += step + "\n";
      replaced = true;
      continue;
    }
    session += line + "\n";
  }
  return session;
}

// The example with its drawing on the recorder replaced by `drawing`.
std::string gestureSessionDrawing(const std::vector<std::string>& drawing) {
  return gestureSessionReplacing(kDrawingFrom, kDrawingUntil, drawing);
}

// One finger's change: a finger step of the session or a touch of the trace.
struct FingerStep {
  double t;
  int finger;
  std::string phase;
  double x;
  double y;
};

// The example's finger steps on the recorder, in order.
std::vector<FingerStep> recordedSteps() {
  std::vector<FingerStep> steps;
  for (const std::string& line : gestureExampleLines()) {
    const double t = gestureStepTime(line);
    if (t < kDrawingFrom || t >= kDrawingUntil) continue;
    std::istringstream in(line);
    FingerStep step;
    std::string word;
    in >> step.t >> word >> step.finger >> step.x >> step.y >> step.phase;
    steps.push_back(step);
  }
  return steps;
}

// The trace's touches that changed, by the touch's id as finger.
std::vector<FingerStep> tracedSteps(const std::string& out) {
  std::vector<FingerStep> steps;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const plat::Json event = plat::Json::parse(line);
    for (const auto& touch : event["touches"]) {
      const std::string phase = touch["phase"].get<std::string>();
      if (phase == "stationary") continue;
      steps.push_back({event["t"].get<double>(), touch["id"].get<int>(), phase, touch["x"].get<double>(),
                       touch["y"].get<double>()});
    }
  }
  return steps;
}

std::set<int> fingersOf(const std::vector<FingerStep>& steps) {
  std::set<int> ids;
  for (const FingerStep& step : steps) ids.insert(step.finger);
  return ids;
}

constexpr plat::Rgba kGestureSimGameScreen{112, 128, 144, 255};

}  // namespace

TEST(GestureRecordSimTest, TheExampleReplaysBothRecordedPathsWithTheirTimingAndLiftsEveryFinger) {
  Inputs in;
  const std::string png = in.path("gesture.png");
  const GestureSimRun r =
      runGestureSim({"--controller", "Vex", "--strict", "--script", kGestureExample.string(), "--png", png, "--png-at",
                     "13750", "--png-at", "14800", "--png-at", "19500", "--quiet"});
  ASSERT_EQ(r.status, 0) << "--strict: no finger is still down at the end\n" << r.err;

  const std::vector<FingerStep> recorded = recordedSteps();
  ASSERT_EQ(recorded.size(), 10u);
  const std::vector<FingerStep> traced = tracedSteps(r.out);
  ASSERT_EQ(traced.size(), 2 * recorded.size()) << "two replays, nothing of the editor's fingers\n" << r.out;

  // Each replay, touches 1 and 2 then 3 and 4: the recorded points in the
  // recorded order, each as long after the replay's first touch as it was
  // after the first finger went down, within one replay tick.
  for (int replay = 0; replay < 2; ++replay) {
    SCOPED_TRACE("replay " + std::to_string(replay + 1));
    const FingerStep* first = &traced[static_cast<std::size_t>(replay) * recorded.size()];
    EXPECT_GE(first->t, kFirstPress + 2000 * replay);
    EXPECT_LT(first->t, kFirstPress + 2000 * replay + 20) << "the key's press starts it";
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      const FingerStep& want = recorded[i];
      const FingerStep& got = first[i];
      EXPECT_EQ(got.finger, want.finger + 2 * replay) << i;
      EXPECT_EQ(got.phase, want.phase) << i;
      EXPECT_EQ(got.x, want.x) << i;
      EXPECT_EQ(got.y, want.y) << i;
      EXPECT_NEAR(got.t - first->t, want.t - kDrawingFrom, kReplayTick) << i;
    }
  }
  // The release at 18100 and the press at 18300 changed nothing: the first
  // replay ran to its end with its own two fingers.
  EXPECT_EQ(traced[recorded.size() - 1].phase, "ended");
  EXPECT_LT(traced[recorded.size() - 1].t, kFirstPress + 1000);

  const auto recording = plat::Picture::readPNG(in.path("gesture-13750.png"));
  const auto panelAgain = plat::Picture::readPNG(in.path("gesture-14800.png"));
  const auto replayed = plat::Picture::readPNG(in.path("gesture-19500.png"));
  ASSERT_TRUE(recording && panelAgain && replayed);
  // The detail screen's white top bar, at (100, 22): gone while the recorder
  // is up (the touch editor's dark cover shows through the recorder), back
  // once it has closed.
  EXPECT_LT(recording->pixel(3 * 100, 3 * 22).r, 40) << "the detail screen steps aside";
  EXPECT_GT(panelAgain->pixel(3 * 100, 3 * 22).r, 200) << "the detail screen is back";
  // At 3 pixels per point, the middle of the first finger's second stroke, (275, 220).
  EXPECT_EQ(recording->pixel(3 * 275, 3 * 220), (plat::Rgba{255, 0, 0, 255})) << "the red stroke on the recorder";
  EXPECT_NE(replayed->pixel(3 * 275, 3 * 220), kGestureSimGameScreen) << "the replayed finger's path";
  EXPECT_EQ(replayed->pixel(3 * 275, 3 * 260), kGestureSimGameScreen) << "beside the path, the game";
}

TEST(GestureRecordSimTest, SevenFingersAtOnceRecordSixTracks) {
  std::vector<std::string> drawing;
  for (int f = 1; f <= 7; ++f)
    drawing.push_back(std::to_string(13000 + 10 * f) + " finger " + std::to_string(f) + " " + std::to_string(100 * f) +
                      " 250 began");
  for (int f = 1; f <= 7; ++f)
    drawing.push_back(std::to_string(13200 + 10 * f) + " finger " + std::to_string(f) + " " + std::to_string(100 * f) +
                      " 300 moved");
  for (int f = 1; f <= 7; ++f)
    drawing.push_back(std::to_string(13400 + 10 * f) + " finger " + std::to_string(f) + " " + std::to_string(100 * f) +
                      " 300 ended");
  Inputs in;
  const GestureSimRun r = runGestureSim({"--controller", "Vex", "--strict", "--script",
                                         in.file("seven.session", gestureSessionDrawing(drawing)), "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<FingerStep> traced = tracedSteps(r.out);
  std::vector<FingerStep> firstReplay;
  for (const FingerStep& step : traced)
    if (step.t < kFirstPress + 2000) firstReplay.push_back(step);
  EXPECT_EQ(fingersOf(firstReplay).size(), 6u);
  EXPECT_EQ(firstReplay.size(), 6u * 3) << "down, move and lift of six fingers";
  for (const FingerStep& step : firstReplay) EXPECT_LT(step.x, 700) << "the seventh finger was dropped";
}

TEST(GestureRecordSimTest, AnEmptyRecordingStoresNoGestureAndTheKeyTouchesNothing) {
  Inputs in;
  const GestureSimRun r = runGestureSim(
      {"--controller", "Vex", "--strict", "--script", in.file("empty.session", gestureSessionDrawing({})), "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "") << "the key was made a gesture key of no finger";
}

TEST(GestureRecordSimTest, ClosingTheEditorWithTheRecorderUpKeepsOnlyWhatTestHadConverted) {
  // Start and select (keys 14 and 15) close the editor over the recorder
  // instead of its back button, the detail screen's and the tool bar's.
  const std::vector<std::string> closeByKeys = {"14000 key 14 down", "14050 key 15 down", "14100 key 15 up",
                                                "14150 key 14 up"};
  // "测试" (test) at (694.5, 67.5) converts the strokes and replays them.
  std::vector<std::string> testThenClose = {"13900 finger 1 694.5 67.5 began", "13950 finger 1 694.5 67.5 ended"};
  testThenClose.insert(testThenClose.end(), closeByKeys.begin(), closeByKeys.end());
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::size_t replayedSteps;
  };
  for (const Case& c : {Case{"strokes never tested are left out", closeByKeys, 0},
                        Case{"tested strokes are the recording", testThenClose, 2 * recordedSteps().size()}}) {
    SCOPED_TRACE(c.name);
    Inputs in;
    // The close replaces everything from the recorder's back button to the tool bar's close.
    const GestureSimRun r = runGestureSim(
        {"--controller", "Vex", "--strict", "--script",
         in.file("closing.session", gestureSessionReplacing(kDrawingUntil, kEditorClosed, c.steps)), "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(tracedSteps(r.out).size(), c.replayedSteps);
  }
}
