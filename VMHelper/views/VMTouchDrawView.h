#pragma once
// The gesture recorder: a full-screen overlay on the editor window in which
// the player draws up to six finger paths over the game. Each finger becomes
// a track of steps {"x", "y", "type" 0 down / 1 move / 2 up, "wait"}, the
// recorded-gesture key's `touchRecord`: the first step's "wait" is the
// track's start after the first finger went down, every later one the time
// since the step before. "测试" replays the recording on screen in real
// time, "清除" starts again, "返回" hands the recording back and closes.
//
// While a recording is shown or replayed (`beginTest`) touches draw nothing;
// only clear brings back recording.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class Control;
class Window;
}  // namespace plat

class VMDrawPath;

class VMTouchDrawView : public plat::View {
 public:
  // Told YES (with null) when the overlay shows, NO with the recording when it closes.
  using ShowOrCloseBlock = std::function<void(bool shown, const plat::Json& recording)>;

  // Phases of a raw record.
  enum RawPhase : std::int32_t { Began = 0, Moved = 1, Lifted = 2 };
  // One touch event of one finger while recording.
  struct RawRecord {
    std::shared_ptr<plat::Touch> touch;
    double touchX = 0;
    double touchY = 0;
    double time = 0;
    std::int32_t phase = Began;
  };
  // One finger's records since it went down, with its red stroke.
  struct RawTrack {
    std::vector<RawRecord> records;
    std::shared_ptr<VMDrawPath> path;
  };

  static constexpr std::size_t kMaxTracks = 6;
  static constexpr double kToastSeconds = 3.0;
  // How often a replay's wait looks at the tick clock.
  static constexpr double kPollSeconds = 0.0001;
  // A dot for a finger that went down: a line this far down and right.
  static constexpr double kDotLength = 4;
  static constexpr double kButtonWidth = 65;
  static constexpr double kButtonHeight = 35;
  static constexpr double kButtonTop = 50;
  static constexpr const char* kTooManyToast = "最多添加6条手势";
  static constexpr const char* kNothingRecordedToast = "请先录制手势";
  static constexpr const char* kClearTitle = "清除";
  static constexpr const char* kChangeTitle = "更改";

  explicit VMTouchDrawView(plat::Rect frame);
  // `initWithFrame:`: the dark cover, the three buttons, and the editor's
  // window-will-close block, which closes an open recorder with the editor.
  static std::shared_ptr<VMTouchDrawView> initWithFrame(plat::Rect frame);

  void setShowOrCloseBlock(ShowOrCloseBlock block) { showOrCloseBlock_ = std::move(block); }
  // Puts the overlay on the editor window with a copy of the recording and
  // replays it at once when it has any track.
  void show(const plat::Json& recording);
  // Reports the recording as it stands and takes the overlay down.
  void close();

  void closeButtonClicked(plat::Control& sender);
  void runButtonClicked(plat::Control& sender);
  void clearButtonClicked(plat::Control& sender);

  void touchesBegan(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;
  void touchesMoved(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;
  void touchesEnded(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const std::shared_ptr<plat::Event>& event) override;

  // The strokes drawn since the last conversion become the recording.
  void updateTestTouchs();
  // Replays the recording, one worker per track on the high-priority global
  // queue; the paths grow on the main queue.
  void runTest();
  // A span of the monotonic clock's ticks in seconds.
  static double machTimeToSecs(std::uint64_t ticks);

  void drawRect(plat::GraphicsContext& context, plat::Rect rect) override;

  const std::vector<RawTrack>& myTouchs() const { return myTouchs_; }
  const plat::Json& testTouchs() const { return testTouchs_; }
  const std::vector<std::shared_ptr<VMDrawPath>>& testPathArray() const { return testPathArray_; }
  bool beginTest() const { return beginTest_; }
  bool canRun() const { return canRun_; }
  const std::shared_ptr<plat::Button>& clearButton() const { return clearButton_; }
  std::shared_ptr<plat::Window> keyWindow() const { return keyWindow_.lock(); }

 private:
  class ReplayWorker;

  void setUp();
  std::shared_ptr<plat::Button> addButton(const char* title, double x, void (VMTouchDrawView::*action)(plat::Control&));
  void recordTouches(const plat::TouchSet& touches, RawPhase phase);
  void replayEnded();

  std::vector<RawTrack> myTouchs_;
  plat::Json testTouchs_ = plat::Json::array();
  std::vector<std::shared_ptr<VMDrawPath>> testPathArray_;
  bool beginTest_ = false;
  bool canRun_ = true;
  std::shared_ptr<plat::Button> clearButton_;
  std::weak_ptr<plat::Window> keyWindow_;
  ShowOrCloseBlock showOrCloseBlock_;
};
