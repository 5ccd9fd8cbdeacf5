#pragma once
// The settings screen's lag test page: runs the measured connection-interval
// test of the newer keyboard/mouse devices through the controller SDK, shows
// its log and copies it. While the test runs the whole app takes no touches,
// so that the player's fingers do not disturb the measurement; the screen
// keeps the page hidden. Built in code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace plat {
class ActivityIndicatorView;
class Button;
class Control;
class TextView;
class Timer;
}  // namespace plat

class VMSTestView : public plat::View {
 public:
  // Interaction comes back this long after the start of a test that has not
  // ended, on the virtual clock: the SDK gives up on a silent device after
  // 5 s, and a full measurement of 256 frames 15 ms apart takes about 4 s,
  // but a device that never stops streaming would keep the app deaf for ever.
  static constexpr double kTestTimeout = 30.0;
  static constexpr const char* kTimeoutLine = "测试超时，请重启设备后再试";

  explicit VMSTestView(plat::Rect frame);
  // `initWithFrame:`: the log, the two buttons and the indicator.
  static std::shared_ptr<VMSTestView> initWithFrame(plat::Rect frame);
  ~VMSTestView() override;

  const std::shared_ptr<plat::TextView>& logView() const { return logView_; }
  const std::shared_ptr<plat::ActivityIndicatorView>& activityIndicatorView() const { return activityIndicatorView_; }

  void beginTestButtonClicked(plat::Control& sender);
  void uploadLogButtonClicked(plat::Control& sender);

 private:
  void build();
  // Ends the run `run` once: the app takes touches again, the indicator
  // stops and the log shows `text`. Later ends of the same run do nothing.
  void endTest(std::uint64_t run, const std::string& text);

  std::shared_ptr<plat::TextView> logView_;
  std::shared_ptr<plat::ActivityIndicatorView> activityIndicatorView_;
  std::vector<std::string> lines_;
  std::shared_ptr<plat::Timer> timeout_;
  std::uint64_t run_ = 0;
  bool testing_ = false;
};
