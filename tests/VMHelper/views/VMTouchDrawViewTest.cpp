#include "VMHelper/views/VMTouchDrawView.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/views/VMDrawPath.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/render/Renderer.h"
#include "support/EditorOverGame.h"
#include "support/EditorToasts.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Json;
using plat::Point;

namespace {

const std::filesystem::path kRecordingPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/gesture-recorder-recording.png";
const std::filesystem::path kReplayPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/gesture-recorder-replay.png";

// The drawn points of a path: where it starts and every line's end.
std::vector<Point> recorderPathPoints(const plat::Path& path) {
  std::vector<Point> points;
  for (const auto& element : path.elements()) points.push_back(element.point);
  return points;
}

Json recorderStep(double x, double y, int type, double wait) {
  return Json{{"x", x}, {"y", y}, {"type", type}, {"wait", wait}};
}

// A step at the point with the type, and its wait to single precision.
void expectRecorderStep(const Json& step, double x, double y, int type, double wait) {
  ASSERT_TRUE(step.is_object());
  EXPECT_EQ(step.size(), 4u) << step.dump();
  EXPECT_EQ(step.value("x", -1.0), x) << step.dump();
  EXPECT_EQ(step.value("y", -1.0), y) << step.dump();
  EXPECT_EQ(step.value("type", -1), type) << step.dump();
  EXPECT_NEAR(step.value("wait", -1.0), wait, 1e-6) << step.dump();
}

// What the overlay reported through its block, in order.
struct Reports {
  std::vector<bool> shown;
  std::vector<Json> recordings;
};

}  // namespace

// The recorder as the gesture panel opens it: over the editor's window on
// an 812 x 375 phone, the player's fingers on it.
class VMTouchDrawViewTest : public WorldTest {
 protected:
  void SetUp() override {
    recorder = VMTouchDrawView::initWithFrame(plat::Rect::make(0, 0, 812, 375));
    recorder->setShowOrCloseBlock([this](bool shown, const Json& recording) {
      reports.shown.push_back(shown);
      if (!shown) reports.recordings.push_back(recording);
    });
  }
  void open(const Json& recording = Json::array()) {
    recorder->show(recording);
    world.runUntilIdle();
  }
  void press(const char* title) {
    for (const auto& view : recorder->subviews()) {
      auto button = std::dynamic_pointer_cast<plat::Button>(view);
      if (!button || button->currentTitle() != title) continue;
      fingers.tap(button->convertPointToScreen(button->bounds().center()));
      world.runUntilIdle();
      return;
    }
    FAIL() << "no button " << title;
  }
  // The texts of the toasts over the recorder.
  std::vector<std::string> toasts() const { return editorToastTexts(*screen.editor); }
  // Two fingers drawn at once, the first up to the right, the second down to the left; both lifted.
  void drawTwoStrokes() {
    const int a = fingers.down({150, 300});
    const int b = fingers.down({600, 120});
    for (int i = 1; i <= 8; ++i) {
      world.advance(0.03);
      fingers.move(a, {150.0 + 30 * i, 300.0 - 15 * i});
      fingers.move(b, {600.0 - 25 * i, 120.0 + 20 * i});
    }
    fingers.up(a);
    fingers.up(b);
  }
  bool isUp() const { return recorder->superview() == screen.editor; }

  EditorOverGame screen;
  testing_ui::Fingers fingers{world};
  std::shared_ptr<VMTouchDrawView> recorder;
  Reports reports;
};

TEST_F(VMTouchDrawViewTest, AQuickTapBecomesOneTrackOfADownAndALiftStep) {
  open();
  const int f = fingers.down({300, 200});
  world.advance(0.08);
  fingers.up(f);
  press("返回");
  ASSERT_EQ(reports.recordings.size(), 1u);
  const Json& recording = reports.recordings[0];
  ASSERT_EQ(recording.size(), 1u);
  ASSERT_EQ(recording[0].size(), 2u);
  expectRecorderStep(recording[0][0], 300, 200, 0, 0);
  expectRecorderStep(recording[0][1], 300, 200, 2, 0.08);
  EXPECT_EQ(reports.shown, (std::vector<bool>{true, false}));
  EXPECT_FALSE(isUp());
}

TEST_F(VMTouchDrawViewTest, TwoFingersAFewTenthsApartGiveTwoTracksThatKeepTheirOwnMoves) {
  open();
  const int a = fingers.down({100, 150});
  world.advance(0.3);
  const int b = fingers.down({500, 250});
  world.advance(0.05);
  fingers.move(a, {120, 160});
  world.advance(0.05);
  fingers.move(b, {520, 240});
  world.advance(0.1);
  fingers.up(a);
  fingers.cancel(b);
  recorder->updateTestTouchs();

  const Json& tracks = recorder->testTouchs();
  ASSERT_EQ(tracks.size(), 2u);
  ASSERT_EQ(tracks[0].size(), 3u);
  expectRecorderStep(tracks[0][0], 100, 150, 0, 0);
  expectRecorderStep(tracks[0][1], 120, 160, 1, 0.35);
  expectRecorderStep(tracks[0][2], 120, 160, 2, 0.15);
  ASSERT_EQ(tracks[1].size(), 3u);
  expectRecorderStep(tracks[1][0], 500, 250, 0, 0.3);
  expectRecorderStep(tracks[1][1], 520, 240, 1, 0.1);
  expectRecorderStep(tracks[1][2], 520, 240, 2, 0.1);
  EXPECT_TRUE(recorder->myTouchs().empty()) << "converted strokes start the next recording afresh";
}

TEST_F(VMTouchDrawViewTest, ASeventhFingerIsDroppedWithANoticeAndItsMovesAreIgnored) {
  open();
  std::vector<int> down;
  for (int i = 0; i < 7; ++i) {
    down.push_back(fingers.down({100.0 + 80 * i, 200}));
    world.advance(0.01);
  }
  EXPECT_EQ(recorder->myTouchs().size(), 6u);
  EXPECT_EQ(toasts(), (std::vector<std::string>{VMTouchDrawView::kTooManyToast}));
  for (int f : down) fingers.move(f, {300, 300});
  for (int f : down) fingers.up(f);
  press("返回");
  ASSERT_EQ(reports.recordings.size(), 1u);
  const Json& tracks = reports.recordings[0];
  ASSERT_EQ(tracks.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(tracks[i][0]["x"], 100.0 + 80 * static_cast<double>(i));
    EXPECT_EQ(tracks[i].size(), 3u) << "down, move and lift of finger " << i + 1;
  }
  world.advance(VMTouchDrawView::kToastSeconds + 1);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(VMTouchDrawViewTest, ShowingARecordingReplaysItAtItsOwnPaceAndIgnoresFingersUntilClear) {
  // Two fingers: the second goes down 0.2 s after the first.
  const Json recording = Json::array(
      {Json::array({recorderStep(100, 100, 0, 0), recorderStep(150, 100, 1, 0.1), recorderStep(200, 100, 2, 0.1)}),
       Json::array({recorderStep(100, 300, 0, 0.2), recorderStep(300, 300, 2, 0.05)})});
  open(recording);
  EXPECT_TRUE(recorder->beginTest());
  EXPECT_FALSE(recorder->canRun());
  EXPECT_EQ(recorder->clearButton()->currentTitle(), VMTouchDrawView::kChangeTitle);
  ASSERT_EQ(recorder->testPathArray().size(), 1u) << "the first finger starts at once";

  // Each step shows within a few polls of its due time: every wait may
  // overshoot by one.
  const double poll = VMTouchDrawView::kPollSeconds;
  struct Due {
    double at;
    std::size_t paths;
    std::size_t firstPoints;
  };
  double now = 0;
  for (const Due& due : {Due{0.1 - poll, 1, 2}, Due{0.1 + 3 * poll, 1, 3}, Due{0.2 + 3 * poll, 2, 4}}) {
    world.advance(due.at - now);
    now = due.at;
    ASSERT_EQ(recorder->testPathArray().size(), due.paths) << "at " << due.at;
    EXPECT_EQ(recorderPathPoints(*recorder->testPathArray()[0]).size(), due.firstPoints) << "at " << due.at;
  }
  const int f = fingers.down({600, 200});
  fingers.up(f);
  EXPECT_TRUE(recorder->myTouchs().empty()) << "fingers draw nothing while a recording is shown";

  world.advance(0.1);
  EXPECT_TRUE(recorder->canRun());
  EXPECT_EQ(recorderPathPoints(*recorder->testPathArray()[0]),
            (std::vector<Point>{{100, 100}, {104, 104}, {150, 100}, {200, 100}}));
  EXPECT_EQ(recorderPathPoints(*recorder->testPathArray()[1]),
            (std::vector<Point>{{100, 300}, {104, 304}, {300, 300}}));
  EXPECT_TRUE(recorder->beginTest()) << "the replayed paths stay on screen";

  press("更改");
  EXPECT_FALSE(recorder->beginTest());
  EXPECT_TRUE(recorder->testTouchs().empty());
  EXPECT_EQ(recorder->clearButton()->currentTitle(), VMTouchDrawView::kClearTitle);
  fingers.up(fingers.down({600, 200}));
  EXPECT_EQ(recorder->myTouchs().size(), 1u);
}

TEST_F(VMTouchDrawViewTest, BackReportsWhatWasReplayedDrawnOrCleared) {
  const Json old = Json::array({Json::array({recorderStep(10, 10, 0, 0), recorderStep(10, 10, 2, 0.1)})});
  struct Case {
    const char* name;
    std::vector<const char*> before;  // buttons pressed after drawing, before back
    bool draws;
    std::size_t tracks;
    double firstX;
  };
  for (const Case& c :
       {Case{"test, then back", {"测试"}, true, 1, 400}, Case{"draw, then back", {}, true, 1, 400},
        Case{"clear, then back", {"更改"}, false, 0, 0}, Case{"untouched, then back", {}, false, 1, 10}}) {
    SCOPED_TRACE(c.name);
    recorder = VMTouchDrawView::initWithFrame(plat::Rect::make(0, 0, 812, 375));
    recorder->setShowOrCloseBlock([this](bool shown, const Json& recording) {
      if (!shown) reports.recordings.push_back(recording);
    });
    reports = {};
    // The untouched and cleared cases start from an earlier recording.
    open(c.draws ? Json::array() : old);
    world.advance(1);
    if (c.draws) fingers.drag({400, 200}, {450, 250});
    for (const char* title : c.before) press(title);
    world.advance(1);
    press("返回");
    ASSERT_EQ(reports.recordings.size(), 1u);
    ASSERT_EQ(reports.recordings[0].size(), c.tracks);
    if (c.tracks > 0) {
      EXPECT_EQ(reports.recordings[0][0][0]["x"], c.firstX);
    }
  }
}

TEST_F(VMTouchDrawViewTest, ClosingTheEditorClosesTheRecorderWithoutConvertingTheLastStrokes) {
  open();
  fingers.drag({400, 200}, {450, 250});
  ASSERT_EQ(recorder->myTouchs().size(), 1u);

  // What the editor shell runs when its window closes: strokes not yet
  // converted by test or back are left out.
  VMTouchManager::sharedManager()->windowWillClosedBlock()();
  EXPECT_FALSE(isUp());
  ASSERT_EQ(reports.recordings.size(), 1u);
  EXPECT_TRUE(reports.recordings[0].empty());

  // The block holds the recorder weakly: once it has gone, a later close does nothing.
  std::weak_ptr<VMTouchDrawView> gone = recorder;
  recorder.reset();
  EXPECT_TRUE(gone.expired());
  VMTouchManager::sharedManager()->windowWillClosedBlock()();
  EXPECT_EQ(reports.recordings.size(), 1u);
}

TEST_F(VMTouchDrawViewTest, TestDuringAReplayChangesNothingAndTestWithNothingDrawnKeepsWorking) {
  open();
  press("测试");
  EXPECT_EQ(toasts(), (std::vector<std::string>{VMTouchDrawView::kNothingRecordedToast}));
  EXPECT_FALSE(recorder->beginTest());
  EXPECT_TRUE(recorder->canRun());

  const int f = fingers.down({300, 200});
  world.advance(0.5);
  fingers.move(f, {350, 200});
  fingers.up(f);
  press("测试");
  EXPECT_TRUE(recorder->beginTest());
  EXPECT_FALSE(recorder->canRun());
  world.advance(0.25);
  const auto pointsBefore = recorderPathPoints(*recorder->testPathArray().at(0));
  press("测试");
  ASSERT_EQ(recorder->testPathArray().size(), 1u) << "the running replay goes on";
  EXPECT_EQ(recorderPathPoints(*recorder->testPathArray()[0]), pointsBefore);
  world.advance(0.5);
  EXPECT_TRUE(recorder->canRun());
  EXPECT_EQ(recorderPathPoints(*recorder->testPathArray()[0]).size(), 4u);
}

TEST_F(VMTouchDrawViewTest, RecordingDrawsRedStrokesOverTheDarkenedGame) {
  open();
  drawTwoStrokes();
  const plat::Picture recording = plat::Renderer::renderScreen();
  EXPECT_EQ(recording.pixel(285, 232), (plat::Rgba{255, 0, 0, 255})) << "on the first finger's stroke";
  EXPECT_LOOKS_AS_REFERENCE(recording, kRecordingPicture);
}

TEST_F(VMTouchDrawViewTest, TheReplayDrawsTheSameStrokesInGreen) {
  open();
  drawTwoStrokes();
  press("测试");
  world.advance(1);
  const plat::Picture replay = plat::Renderer::renderScreen();
  EXPECT_EQ(replay.pixel(285, 232), (plat::Rgba{0, 255, 0, 255})) << "the first finger's stroke, replayed";
  EXPECT_LOOKS_AS_REFERENCE(replay, kReplayPicture);
}

TEST_F(VMTouchDrawViewTest, ARecorderClosedDuringItsReplayLeavesNoWorkerWaiting) {
  // A second finger that would start only after a minute.
  open(Json::array({Json::array({recorderStep(100, 100, 0, 0)}), Json::array({recorderStep(200, 100, 0, 60)})}));
  ASSERT_FALSE(recorder->canRun());
  press("返回");
  recorder.reset();
  world.advance(0.01);
  EXPECT_EQ(plat::dispatcher().pendingCount(), 0u) << "nothing polls the clock for a recorder that has gone";
}
