#pragma once
// Checks and tunes the Bluetooth connection parameters of the keyboard/mouse
// converter and the one-hand keyboard, whose input feels uneven when the
// link's connection interval drifts. Two modes:
//
//   1  initial check: read the device's connection arguments and set them
//      again when the interval lies outside 11..19
//   2  measured test: set the arguments, read back the real ones, have the
//      device stream test data and report how regular the gaps between its
//      frames are (coefficient of variation against the expected 15 ms); a
//      device that has sent no test data kGiveUpWithoutData after the start
//      fails the test, so the page waiting for an outcome always gets one
//
// The controller hands the device's replies in (ad set acknowledgement, ae
// real arguments, ac test data). Failures are posted as "VMTarnError" with a
// text for the user.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "platform/foundation/Timer.h"

class VMTarnIntervalTest : public std::enable_shared_from_this<VMTarnIntervalTest> {
 public:
  static constexpr const char* kErrorNotification = "VMTarnError";
  // The arguments both modes set: minimum and maximum interval, latency,
  // supervision time-out, and the delay, the expected gap between test-data
  // frames in milliseconds.
  static constexpr std::int64_t kMinInterval = 10;
  static constexpr std::int64_t kMaxInterval = 20;
  static constexpr std::int64_t kLatency = 0;
  static constexpr std::int64_t kTimeout = 500;
  static constexpr std::int64_t kDelaytime = 15;
  static constexpr std::int64_t kSetTimes = 256;
  // An interval in this range needs no new set.
  static constexpr std::int64_t kLowestGoodInterval = 11;
  static constexpr std::int64_t kHighestGoodInterval = 19;
  // The test ends this long after the last test-data frame.
  static constexpr double kEndAfterLastFrame = 0.2;
  // From this coefficient (percent) on the link is reported unsteady.
  static constexpr double kUnsteadyPercent = 40.0;
  // A measured test takes three answers (about a connection event each) and
  // then a frame every 15 ms; with no test data this long after the start the
  // device is not answering, and the test ends through the failure block.
  static constexpr double kGiveUpWithoutData = 5.0;
  static constexpr const char* kNoAnswerFailure = "BRIO设备无响应,连接参数测试超时";

  enum Mode : std::int64_t { Idle = 0, InitialCheck = 1, MeasuredTest = 2 };

  using TextBlock = std::function<void(const std::string&)>;

  static std::shared_ptr<VMTarnIntervalTest> create() { return std::make_shared<VMTarnIntervalTest>(); }

  void startInitBrioArgs();
  // The progress block hears every step, the failure block a failed set, the
  // success block the end of the measurement.
  void startSet(TextBlock dataBlock, TextBlock failure, std::function<void()> success);
  void recvSetSucesse(bool success);
  void tooLongToRecvData();
  void recvTestData(const std::string& frame);
  void recvTarnSettingBack(const std::string& frame);
  void recvRealArgs(const std::string& frame);
  // Mean squared deviation of the gaps (ms) from the delay, the first gap
  // left out: it runs from an earlier test's last frame. NaN with fewer than
  // two gaps.
  float caculateVariance() const;
  static double MachTimeToSecs(std::uint64_t ticks);

  bool isRecvTestData() const { return isRecvTestData_; }
  const std::shared_ptr<VMNewBLEDevice>& device() const { return device_; }
  void setDevice(std::shared_ptr<VMNewBLEDevice> device) { device_ = std::move(device); }
  const std::vector<float>& intervals() const { return intervals_; }
  std::int64_t currentMode() const { return currentMode_; }
  std::int64_t currentSetMinInterval() const { return currentSetMinInterval_; }
  std::int64_t currentSetMaxInterval() const { return currentSetMaxInterval_; }
  std::int64_t currentSetDelaytime() const { return currentSetDelaytime_; }
  std::int64_t currentSetTimes() const { return currentSetTimes_; }

 private:
  void requestArgs() const;
  void requestSet() const;
  void requestTestData() const;
  void progress(const std::string& line) const;
  void stopGiveUpTimer();
  void giveUp();

  bool isRecvTestData_ = false;
  std::shared_ptr<VMNewBLEDevice> device_;
  std::shared_ptr<plat::Timer> responsTimer_;
  // Runs from the start of a measured test to its first test-data frame.
  // The run loop owns it and it holds this object: a strong reference back
  // would keep both alive when the world ends before it fires.
  std::weak_ptr<plat::Timer> giveUpTimer_;
  // The measured test has its outcome (refused, given up or measured): later
  // answers, a device repeating one included, belong to no test. The page
  // takes one outcome, and a second run on the same gaps would count the
  // pause between the runs as one.
  bool ended_ = false;
  // The measured test's set was taken and its real arguments asked for.
  bool asksRealArgs_ = false;
  std::int64_t currentSetMinInterval_ = 0;
  std::int64_t currentSetMaxInterval_ = 0;
  std::int64_t currentSetDelaytime_ = 0;
  std::int64_t currentSetTimes_ = 0;
  std::vector<float> intervals_;
  TextBlock dataBlock_;
  TextBlock failure_;
  std::function<void()> success_;
  std::int64_t currentMode_ = Idle;
};
