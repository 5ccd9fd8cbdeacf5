// The connection-interval test on the virtual clock: the initial check's
// re-set of an interval out of range, the measured test against simulated
// devices with a known frame period and jitter, and its failures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../Controllers/FramedDeviceFixture.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"
#include "SDK4iOS/VMGameController/Link/VMTarnIntervalTest.h"
#include "platform/foundation/NotificationCenter.h"
#include "sim/devices/SimKeyboardMouse.h"

using Texts = std::vector<std::string>;
using sim::SimKeyboardMouse;

namespace {

const char* const kSetFailure = "BRIO连接参数设置失败,请重启设备或者蓝牙！";
const char* const kInitialSetFailure = "BRIO初始化连接参数设置失败,请重启设备或者蓝牙！";
const char* const kUnsteady = "BRIO蓝牙信号不稳定。";

// The percent of the test's last progress line.
double percentOf(const std::string& line) {
  const auto colon = line.rfind(':');
  return std::strtod(line.c_str() + colon + 1, nullptr);
}

std::size_t framesOf(const Texts& frames, const std::string& head) {
  std::size_t n = 0;
  for (const auto& f : frames) n += f.starts_with(head) ? 1 : 0;
  return n;
}

}  // namespace

class VMTarnIntervalTestTest : public FramedDeviceFixture {
 protected:
  void SetUp() override {
    FramedDeviceFixture::SetUp();
    registry = VMControllerManager::sharedStore();
    errorToken = plat::NotificationCenter::defaultCenter()->addObserver(
        VMTarnIntervalTest::kErrorNotification, nullptr,
        [this](const plat::Notification& n) { errors.push_back(*n.object.get<std::string>()); });
  }

  // A connected converter (or one-hand keyboard) with this link, its model
  // made by the registry and, `settle` seconds later, its initial check done.
  // `plain`: the generic framed device under the model's name instead of the
  // simulated model.
  std::shared_ptr<sim::SimFramedDevice> converter(const SimKeyboardMouse::LinkTiming& timing,
                                                  sim::KeyboardMouseModel model = sim::KeyboardMouseModel::Brio,
                                                  bool plain = false, double settle = 10) {
    // A name of its own: the central keeps the records of earlier devices.
    auto description = SimKeyboardMouse::describe(model);
    description.name += " " + std::to_string(++devices);
    const auto presence = sim::SimPeripheral::Presence::SystemConnected;
    std::shared_ptr<sim::SimFramedDevice> device =
        plain ? std::make_shared<sim::SimFramedDevice>(description, presence)
              : std::make_shared<SimKeyboardMouse>(model, description, presence);
    device->setLinkTiming(timing);
    record = connect(device);
    if (!record) return nullptr;
    registry->createBLEController(record);
    world.advance(settle);
    return device;
  }

  struct Outcome {
    Texts progress;
    Texts failures;
    int successes = 0;
  };
  Outcome measure() {
    Outcome outcome;
    registry->collectBrioTestData([&](const std::string& line) { outcome.progress.push_back(line); },
                                  [&](const std::string& text) { outcome.failures.push_back(text); },
                                  [&] { ++outcome.successes; });
    world.advance(5);
    return outcome;
  }

  std::shared_ptr<VMControllerManager> registry;
  std::shared_ptr<VMNewBLEDevice> record;
  int devices = 0;
  Texts errors;
  std::unique_ptr<plat::ObserverToken> errorToken;
};

TEST_F(VMTarnIntervalTestTest, TheInitialCheckResetsOnlyAnIntervalOutside11To19) {
  struct Case {
    std::uint8_t interval;
    std::size_t sets;
  };
  for (const auto& c : {Case{10, 1}, Case{11, 0}, Case{19, 0}, Case{20, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.interval));
    SimKeyboardMouse::LinkTiming timing;
    timing.interval = c.interval;
    auto device = converter(timing);
    ASSERT_TRUE(device);
    EXPECT_EQ(framesOf(sentFrames(*device), "6704ae"), 1u);
    EXPECT_EQ(framesOf(sentFrames(*device), "670ead"), c.sets);
    EXPECT_EQ(device->linkTiming().interval, c.sets ? 15 : c.interval);
    EXPECT_EQ(errors, Texts{});
    registry->removeVMController(record);
    device->switchOff();
    world.advance(1);
  }
}

TEST_F(VMTarnIntervalTestTest, TheMeasuredTestReportsTheDevicesPeriodAndJitter) {
  struct Case {
    double period, jitter, percent;
    Texts errors;
  };
  // Percent: root mean square of the gaps' deviation from 15 ms, over 15 ms.
  const std::vector<Case> cases = {
      {0.015, 0.0, 0.0, {}},
      {0.015, 0.005, 33.333, {}},  // 10 and 20 ms
      {0.018, 0.0, 20.0, {}},
      {0.015, 0.010, 66.667, {kUnsteady}},  // 5 and 25 ms
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.period << " " << c.jitter);
    SimKeyboardMouse::LinkTiming timing;
    timing.framePeriod = c.period;
    timing.jitter = c.jitter;
    auto device = converter(timing);
    ASSERT_TRUE(device);
    errors.clear();
    const auto outcome = measure();

    // The set, the real arguments, one line per frame, the result.
    ASSERT_EQ(outcome.progress.size(), 2 + timing.testFrames + 1);
    EXPECT_EQ(outcome.progress[0], "1:BRIO参数设置为10 20 15");
    char argsLine[160];
    std::snprintf(argsLine, sizeof argsLine,
                  "2:参数设置完毕，获取真实参数 interval:0f  latency:00  timeout:c8  实际数据帧间隔:%02x",
                  static_cast<unsigned>(std::lround(c.period * 1000)));
    EXPECT_EQ(outcome.progress[1], argsLine);
    EXPECT_TRUE(outcome.progress[2].starts_with("3:测试数据 interval:")) << outcome.progress[2];
    EXPECT_NEAR(percentOf(outcome.progress.back()), c.percent, 0.01) << outcome.progress.back();
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, Texts{});
    EXPECT_EQ(errors, c.errors);

    // The gaps themselves, the first (from an earlier test) left out.
    auto model = std::static_pointer_cast<VelmoraTiController>(record->controller_belong());
    const auto& gaps = model->testObj()->intervals();
    ASSERT_EQ(gaps.size(), timing.testFrames);
    for (std::size_t n = 1; n < gaps.size(); ++n)
      EXPECT_NEAR(gaps[n], c.period + (n % 2 == 1 ? c.jitter : -c.jitter), 1e-6) << n;
    registry->removeVMController(record);
    device->switchOff();
    world.advance(1);
  }
}

TEST_F(VMTarnIntervalTestTest, TheGenericFramedDeviceAnswersTheLinkRequestsAsTheTestReadsThem) {
  SimKeyboardMouse::LinkTiming timing;
  timing.interval = 30;
  auto device = converter(timing, sim::KeyboardMouseModel::Brio, true);
  ASSERT_TRUE(device);
  // The initial check found 30 and set 10..20, which the device took.
  EXPECT_EQ(framesOf(sentFrames(*device), "670ead"), 1u);
  EXPECT_EQ(device->connectArgs(), (std::vector<std::uint16_t>{10, 20, 0, 500, 15}));
  EXPECT_EQ(errors, Texts{});

  const auto outcome = measure();
  ASSERT_EQ(outcome.progress.size(), 2 + timing.testFrames + 1);
  EXPECT_EQ(outcome.progress[1], "2:参数设置完毕，获取真实参数 interval:0f  latency:00  timeout:c8  实际数据帧间隔:0f");
  EXPECT_NEAR(percentOf(outcome.progress.back()), 0.0, 0.01) << outcome.progress.back();
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(outcome.failures, Texts{});
  EXPECT_EQ(errors, Texts{});
}

TEST_F(VMTarnIntervalTestTest, ARefusedSetFailsTheTestAndNeverReportsSuccess) {
  SimKeyboardMouse::LinkTiming timing;
  timing.interval = 15;  // the initial check leaves it alone
  timing.takesArguments = false;
  auto device = converter(timing);
  ASSERT_TRUE(device);
  const auto outcome = measure();
  EXPECT_EQ(outcome.progress, Texts{"1:BRIO参数设置为10 20 15"});
  EXPECT_EQ(outcome.failures, Texts{"BRIO参数设置失败"});
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(errors, Texts{kSetFailure});
  EXPECT_EQ(framesOf(sentFrames(*device), "6704ac"), 0u);
}

// A device that answers twice: once the measured test has its outcome, the
// repeated answer must not start it again nor give the page a second one.
TEST_F(VMTarnIntervalTestTest, AnAnswerRepeatedAfterTheOutcomeBelongsToNoTest) {
  struct Case {
    const char* name;
    bool takesArguments;
    std::uint8_t command;
    plat::ble::Data payload;
    Texts failures;
    int successes;
    Texts errors;
  };
  const Case cases[] = {
      {"refusal repeated", false, 0xad, {0x00}, {"BRIO参数设置失败"}, 0, {kSetFailure}},
      {"refusal then taken", false, 0xad, {0x01}, {"BRIO参数设置失败"}, 0, {kSetFailure}},
      {"real arguments repeated", true, 0xae, {0x0f, 0x00, 0xc8, 0x0f}, {}, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimKeyboardMouse::LinkTiming timing;
    timing.interval = 15;  // the initial check leaves it alone
    timing.takesArguments = c.takesArguments;
    auto device = converter(timing);
    ASSERT_TRUE(device);
    errors.clear();
    const std::size_t testDataRequests = framesOf(sentFrames(*device), "6704ac");
    Outcome outcome;
    registry->collectBrioTestData([&](const std::string& line) { outcome.progress.push_back(line); },
                                  [&](const std::string& text) { outcome.failures.push_back(text); },
                                  [&] { ++outcome.successes; });
    world.advance(5);
    const std::size_t progressLines = outcome.progress.size();

    ASSERT_TRUE(device->sendFrame(c.command, c.payload));
    world.advance(5);
    EXPECT_EQ(outcome.failures, c.failures);
    EXPECT_EQ(outcome.successes, c.successes);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(outcome.progress.size(), progressLines);
    EXPECT_EQ(framesOf(sentFrames(*device), "6704ac"), testDataRequests + c.successes);
    registry->removeVMController(record);
    device->switchOff();
    world.advance(1);
  }
}

// The controller's delayed initial checks fall some seconds after its set-up
// and its device information; a measured test already running when one falls
// is still measured whole, whenever it was started.
TEST_F(VMTarnIntervalTestTest, AMeasuredTestRunningWhenTheInitialCheckFallsIsMeasuredWhole) {
  for (const auto model : {sim::KeyboardMouseModel::Brio, sim::KeyboardMouseModel::Lark1}) {
    for (double start = 0.0; start < 9.0; start += 0.25) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(model) << " started at " << start);
      SimKeyboardMouse::LinkTiming timing;
      timing.interval = 15;  // the initial check leaves it alone
      auto device = converter(timing, model, false, start);
      ASSERT_TRUE(device);
      errors.clear();
      Outcome outcome;
      registry->collectBrioTestData([&](const std::string& line) { outcome.progress.push_back(line); },
                                    [&](const std::string& text) { outcome.failures.push_back(text); },
                                    [&] { ++outcome.successes; });
      world.advance(10);
      EXPECT_EQ(outcome.progress.size(), 2 + timing.testFrames + 1);
      EXPECT_EQ(outcome.failures, Texts{});
      EXPECT_EQ(outcome.successes, 1);
      EXPECT_EQ(errors, Texts{});
      registry->removeVMController(record);
      device->switchOff();
      world.advance(1);
    }
  }
}

TEST_F(VMTarnIntervalTestTest, ARefusedInitialSetIsReportedTwice) {
  SimKeyboardMouse::LinkTiming timing;
  timing.interval = 30;
  timing.takesArguments = false;
  auto device = converter(timing);
  ASSERT_TRUE(device);
  EXPECT_EQ(errors, (Texts{kSetFailure, kInitialSetFailure}));
}

TEST_F(VMTarnIntervalTestTest, RepliesOutsideTheirModeOrTooShortAreIgnored) {
  auto test = VMTarnIntervalTest::create();
  Texts progress;
  int successes = 0;
  // Idle: nothing is answered.
  test->recvTarnSettingBack("6705ad0000");
  test->recvRealArgs("6708ae0f00c80f00");
  test->recvTestData("6706ac000c00");
  EXPECT_EQ(test->currentMode(), VMTarnIntervalTest::Idle);
  EXPECT_EQ(errors, Texts{});

  test->startSet([&](const std::string& line) { progress.push_back(line); }, nullptr, [&] { ++successes; });
  test->recvTarnSettingBack("6705ad");  // no byte 3
  test->recvRealArgs("6708ae0f00c8");   // no byte 6
  test->recvTestData("6706ac000c00");   // no set yet: not collecting
  EXPECT_EQ(progress, Texts{"1:BRIO参数设置为10 20 15"});
  EXPECT_FALSE(test->isRecvTestData());
  EXPECT_TRUE(test->intervals().empty());
  EXPECT_EQ(errors, Texts{});
}

TEST_F(VMTarnIntervalTestTest, ASingleTestFrameIsNoMeasurement) {
  auto test = VMTarnIntervalTest::create();
  Texts progress;
  int successes = 0;
  test->startSet([&](const std::string& line) { progress.push_back(line); }, nullptr, [&] { ++successes; });
  test->recvTarnSettingBack("6705ad0117");  // the set taken
  test->recvRealArgs("6708ae0f00c80f00");
  test->recvTestData("6706ac000c00");
  world.advance(VMTarnIntervalTest::kEndAfterLastFrame - 0.01);
  EXPECT_EQ(successes, 0);  // the end timer has not fired yet
  world.advance(0.02);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(std::isnan(test->caculateVariance()));
  EXPECT_EQ(errors, Texts{kUnsteady});
  EXPECT_EQ(progress.back(), "4:测试结束 Coefficient of Variation is: nan");
}

// The test page waits for an outcome; a device that stops answering at any
// step before its test data must not leave it waiting forever.
TEST_F(VMTarnIntervalTestTest, AMeasuredTestWithoutTestDataFailsAtItsTimeOutAndIgnoresLateAnswers) {
  struct Case {
    std::uint8_t unanswered;
    Texts progress;
  };
  const Case cases[] = {
      {0xad, {"1:BRIO参数设置为10 20 15"}},
      {0xae, {"1:BRIO参数设置为10 20 15"}},
      {0xac,
       {"1:BRIO参数设置为10 20 15",
        "2:参数设置完毕，获取真实参数 interval:0f  latency:00  timeout:c8  实际数据帧间隔:0f"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unanswered));
    SimKeyboardMouse::LinkTiming timing;
    timing.interval = 15;
    auto device = converter(timing);
    ASSERT_TRUE(device);
    device->muteReply(c.unanswered);
    errors.clear();
    Outcome outcome;
    registry->collectBrioTestData([&](const std::string& line) { outcome.progress.push_back(line); },
                                  [&](const std::string& text) { outcome.failures.push_back(text); },
                                  [&] { ++outcome.successes; });
    world.advance(VMTarnIntervalTest::kGiveUpWithoutData - 0.01);
    EXPECT_EQ(outcome.failures, Texts{});
    world.advance(0.02);
    EXPECT_EQ(outcome.failures, Texts{VMTarnIntervalTest::kNoAnswerFailure});

    // Answers that come after all belong to no test.
    auto test = std::dynamic_pointer_cast<VelmoraTiController>(record->controller_belong())->testObj();
    ASSERT_TRUE(test);
    test->recvTarnSettingBack("6705ad0001");
    test->recvRealArgs("6708ae0f00c80f00");
    test->recvTestData("6706ac000c00");
    world.advance(1);
    EXPECT_EQ(outcome.progress, c.progress);
    EXPECT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(errors, Texts{});
    EXPECT_FALSE(test->isRecvTestData());
    registry->removeVMController(record);
    device->switchOff();
    world.advance(1);
  }
}

TEST_F(VMTarnIntervalTestTest, TheOneHandKeyboardIsMeasuredAsTheConverterIs) {
  SimKeyboardMouse::LinkTiming timing;
  timing.interval = 30;  // re-set by the initial check
  timing.jitter = 0.005;
  auto device = converter(timing, sim::KeyboardMouseModel::Lark1);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->linkTiming().interval, 15);
  const auto outcome = measure();
  ASSERT_EQ(outcome.progress.size(), 2 + timing.testFrames + 1);
  EXPECT_NEAR(percentOf(outcome.progress.back()), 33.333, 0.01) << outcome.progress.back();
  EXPECT_EQ(outcome.failures, Texts{});
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(errors, Texts{});
}

// The one-hand keyboard starts the check itself: once 3 s after its set-up
// and again 2 s after its device information is in. Each start asks the
// device for its real link parameters (ae).
TEST_F(VMTarnIntervalTestTest, TheOneHandKeyboardStartsTheCheckThreeSecondsAfterSetUpAndTwoAfterItsInformation) {
  const auto model = sim::KeyboardMouseModel::Lark1;
  auto device = std::make_shared<SimKeyboardMouse>(model, SimKeyboardMouse::describe(model),
                                                   sim::SimPeripheral::Presence::SystemConnected);
  record = connect(device);
  ASSERT_TRUE(record);
  registry->createBLEController(record);
  auto lark = std::dynamic_pointer_cast<VelmoraTiController>(record->controller_belong());
  ASSERT_TRUE(lark);
  const double start = plat::toSeconds(world.clock().now());
  constexpr double kStep = 0.05;
  double infoAt = -1;
  std::vector<double> starts;
  for (int tick = 0; tick < 200; ++tick) {
    world.advance(kStep);
    const double now = plat::toSeconds(world.clock().now()) - start;
    const auto& info = lark->deviceInfoModel();
    if (infoAt < 0 && info && !info->firmwareVersion().empty()) infoAt = now;
    while (starts.size() < framesOf(sentFrames(*device), "6704ae")) starts.push_back(now);
  }
  ASSERT_GE(infoAt, 0) << "the device information never came";
  ASSERT_EQ(starts.size(), 2u);
  std::sort(starts.begin(), starts.end());
  const std::vector<double> expected = [&] {
    std::vector<double> at{3.0, infoAt + 2.0};
    std::sort(at.begin(), at.end());
    return at;
  }();
  // A request reaches the device within the step in which it was sent.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(starts[i], expected[i], kStep + 1e-6) << i;
}
