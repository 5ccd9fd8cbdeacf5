#include "SDK4iOS/VMGameController/Link/VMTarnIntervalTest.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "SDK4iOS/VMGameController/Controllers/ReportBytes.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"

namespace {

// Shared by every test object of the process: a new measured test's first
// gap runs from the previous test's last frame.
struct LastTestFrame {
  std::uint64_t ticks = 0;
};

std::uint64_t& lastFrameTicks() { return plat::Process::current().singleton<LastTestFrame>()->ticks; }

void postError(const char* text) {
  plat::NotificationCenter::defaultCenter()->post(VMTarnIntervalTest::kErrorNotification,
                                                  plat::Id::value(std::string(text)));
}

// The reply's bytes when it holds byte `last`; a shorter reply is no answer.
std::optional<plat::ble::Data> replyBytes(const std::string& frame, std::size_t last) {
  const ReceivedBytes text(frame);
  const auto bytes = ReportBytes::frameBytes(text, last + 1);
  if (!bytes) return std::nullopt;
  return plat::ble::Data(bytes->begin(), bytes->end());
}

std::string hexByte(std::uint8_t byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", byte);
  return text;
}

}  // namespace

void VMTarnIntervalTest::requestArgs() const {
  if (device_) VMReqController::reqTarnConnectArgs(device_->peripheral(), device_->SEND_characteristic());
}

void VMTarnIntervalTest::requestSet() const {
  if (device_)
    VMReqController::reqSetTarnConnectArgs(device_->peripheral(), kMinInterval, kMaxInterval, kLatency, kTimeout,
                                           kDelaytime, device_->SEND_characteristic());
}

void VMTarnIntervalTest::requestTestData() const {
  if (device_) VMReqController::reqTarnTestData(device_->peripheral(), device_->SEND_characteristic());
}

void VMTarnIntervalTest::progress(const std::string& line) const {
  if (dataBlock_) dataBlock_(line);
}

void VMTarnIntervalTest::startInitBrioArgs() {
  // The controller's delayed check falls on whichever object it holds by
  // then, maybe one of a measured test: that test sets the same arguments
  // itself, and switching modes would hand its answers to the check.
  if (currentMode_ == MeasuredTest) return;
  currentMode_ = InitialCheck;
  requestArgs();
}

void VMTarnIntervalTest::startSet(TextBlock dataBlock, TextBlock failure, std::function<void()> success) {
  currentMode_ = MeasuredTest;
  ended_ = false;
  dataBlock_ = std::move(dataBlock);
  failure_ = std::move(failure);
  success_ = std::move(success);
  currentSetMinInterval_ = kMinInterval;
  currentSetMaxInterval_ = kMaxInterval;
  currentSetDelaytime_ = kDelaytime;
  currentSetTimes_ = kSetTimes;
  progress("1:BRIO参数设置为10 20 15");
  stopGiveUpTimer();
  // Holds the object, as the end timer does: the failure must reach the
  // page even when the controller has let go of this test.
  giveUpTimer_ =
      plat::Timer::scheduled(kGiveUpWithoutData, false, [self = shared_from_this()](plat::Timer&) { self->giveUp(); });
  requestSet();
}

void VMTarnIntervalTest::stopGiveUpTimer() {
  if (auto timer = giveUpTimer_.lock()) timer->invalidate();
  giveUpTimer_.reset();
}

void VMTarnIntervalTest::giveUp() {
  giveUpTimer_.reset();
  ended_ = true;
  isRecvTestData_ = false;
  plat::logLine(std::string("VMTarnIntervalTest: no test data from the device, ") + kNoAnswerFailure);
  if (failure_) failure_(kNoAnswerFailure);
}

void VMTarnIntervalTest::recvSetSucesse(bool success) {
  isRecvTestData_ = success;
  if (success) {
    requestTestData();
    return;
  }
  stopGiveUpTimer();
  if (currentMode_ == MeasuredTest) ended_ = true;
  postError("BRIO连接参数设置失败,请重启设备或者蓝牙！");
  if (failure_) failure_("BRIO参数设置失败");
}

void VMTarnIntervalTest::recvTarnSettingBack(const std::string& frame) {
  if (currentMode_ == Idle || ended_) return;
  const auto bytes = replyBytes(frame, 3);
  if (!bytes) return;
  // The low digit of byte 3 is 1 when the device took the arguments.
  const bool taken = ((*bytes)[3] & 0x0f) == 1;
  if (currentMode_ == InitialCheck) {
    if (taken) return;
    recvSetSucesse(false);
    postError("BRIO初始化连接参数设置失败,请重启设备或者蓝牙！");
    return;
  }
  if (taken) {
    asksRealArgs_ = true;
    requestArgs();
  } else {
    recvSetSucesse(false);
  }
}

void VMTarnIntervalTest::recvRealArgs(const std::string& frame) {
  if (currentMode_ == Idle || ended_) return;
  const auto bytes = replyBytes(frame, 6);
  if (!bytes) return;
  if (currentMode_ == InitialCheck) {
    const std::int64_t interval = (*bytes)[3];
    if (interval < kLowestGoodInterval || interval > kHighestGoodInterval) requestSet();
    return;
  }
  // Real arguments this test did not ask for answer an initial check that
  // went out just before it: taken, they would start the test data before
  // the set, and a second stream would follow.
  if (!asksRealArgs_) return;
  asksRealArgs_ = false;
  const std::string line = "2:参数设置完毕，获取真实参数 interval:" + hexByte((*bytes)[3]) +
                           "  latency:" + hexByte((*bytes)[4]) + "  timeout:" + hexByte((*bytes)[5]) +
                           "  实际数据帧间隔:" + hexByte((*bytes)[6]);
  plat::logLine(line);
  progress(line);
  recvSetSucesse(true);
}

void VMTarnIntervalTest::recvTestData(const std::string& frame) {
  if (currentMode_ != MeasuredTest || !isRecvTestData_ || ended_) return;
  stopGiveUpTimer();
  if (responsTimer_) responsTimer_->invalidate();
  responsTimer_.reset();
  const std::uint64_t now = plat::dispatcher().clock().ticks();
  auto& last = lastFrameTicks();
  const double gap = now >= last ? MachTimeToSecs(now - last) : 0.0;
  char head[64];
  std::snprintf(head, sizeof head, "3:测试数据 interval:%.3f data:", gap);
  progress(head + frame);
  intervals_.push_back(static_cast<float>(gap));
  last = now;
  responsTimer_ = plat::Timer::scheduled(kEndAfterLastFrame, false,
                                         [self = shared_from_this()](plat::Timer&) { self->tooLongToRecvData(); });
}

float VMTarnIntervalTest::caculateVariance() const {
  if (intervals_.size() < 2) return std::numeric_limits<float>::quiet_NaN();
  float sum = 0;
  for (std::size_t i = 1; i < intervals_.size(); ++i) {
    const float deviation = intervals_[i] * 1000.0f - static_cast<float>(kDelaytime);
    sum += deviation * deviation;
  }
  return sum / static_cast<float>(intervals_.size() - 1);
}

void VMTarnIntervalTest::tooLongToRecvData() {
  isRecvTestData_ = false;
  if (currentMode_ == MeasuredTest) ended_ = true;
  responsTimer_.reset();
  const double percent = std::sqrt(static_cast<double>(caculateVariance())) / static_cast<double>(kDelaytime) * 100.0;
  // A NaN (fewer than two frames) is no measurement: unsteady as well.
  if (!(percent < kUnsteadyPercent)) postError("BRIO蓝牙信号不稳定。");
  char line[96];
  std::snprintf(line, sizeof line, "4:测试结束 Coefficient of Variation is: %f", percent);
  progress(line);
  if (success_) success_();
}

double VMTarnIntervalTest::MachTimeToSecs(std::uint64_t ticks) { return plat::Clock::secondsOfTicks(ticks); }
