#include "VMHelper/editor/screens/VMSTestView.h"

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/TextView.h"
#include "platform/ui/render/Renderer.h"
#include "sim/devices/SimKeyboardMouse.h"
#include "support/ControllersInRange.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Rect;

namespace {

const std::filesystem::path kTestPagePicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/settings-test-page.png";

// A converter whose test data never stops: its measurement never ends.
std::shared_ptr<sim::SimKeyboardMouse> endlessBrio() {
  auto device = std::make_shared<sim::SimKeyboardMouse>(sim::KeyboardMouseModel::Brio,
                                                        sim::SimKeyboardMouse::describe(sim::KeyboardMouseModel::Brio),
                                                        sim::SimPeripheral::Presence::SystemConnected);
  sim::SimFramedDevice::LinkTiming timing;
  timing.testFrames = 1'000'000;  // 15,000 s of frames
  device->setLinkTiming(timing);
  return device;
}

}  // namespace

// The page where the settings screen puts it on an 812 x 375 screen, shown
// in the editor's window (the screen itself never shows it).
class VMSTestViewTest : public WorldTest {
 protected:
  void SetUp() override {
    editor->setIsTouchWindow(true);
    editor->setBackgroundColor(plat::Color::whiteColor());
    editor->makeKeyAndVisible();
    page = VMSTestView::initWithFrame(Rect::make(812.0 / 3, 32, 2 * 812.0 / 3, 375 - 32));
    editor->addSubview(page);
  }
  std::shared_ptr<plat::Button> button(const std::string& title) const {
    for (const auto& view : page->subviews())
      if (auto b = std::dynamic_pointer_cast<plat::Button>(view); b && b->currentTitle() == title) return b;
    return nullptr;
  }
  void press(const std::string& title) {
    auto b = button(title);
    ASSERT_NE(b, nullptr) << title;
    fingers.tap(b->convertPointToScreen(b->bounds().center()));
    world.runUntilIdle();
  }
  bool spinning() const { return page->activityIndicatorView()->isAnimating(); }

  std::shared_ptr<VMNoStateBarWindow> editor = std::make_shared<VMNoStateBarWindow>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<VMSTestView> page;
  testing_ui::Fingers fingers{world};
  ControllersInRange pads{world};
};

TEST_F(VMSTestViewTest, ThePageShowsItsNoticeAndTwoButtons) {
  EXPECT_EQ(page->logView()->text(),
            "注意：测试过程中请勿操作键鼠，否则会导致测试数据有误差。\n用于brio,nvex2等新设备的卡顿测试。");
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kTestPagePicture);
}

TEST_F(VMSTestViewTest, WithoutABrioTheTestFailsAtOnceAndThePageTakesFingersAgain) {
  press("开始测试");
  EXPECT_EQ(page->logView()->text(), "BRIO设备未连接上");
  EXPECT_FALSE(plat::Application::sharedApplication()->isIgnoringInteractionEvents());
  EXPECT_FALSE(spinning());
}

TEST_F(VMSTestViewTest, ACompletedTestShowsItsProgressLinesInOrderAndGivesTheFingersBack) {
  auto brio = sim::SimKeyboardMouse::make(sim::KeyboardMouseModel::Brio);
  sim::SimFramedDevice::LinkTiming timing;
  timing.testFrames = 3;  // 15 ms apart, as the test asks
  brio->setLinkTiming(timing);
  ASSERT_FALSE(pads.connect(brio).empty());
  world.advance(10);  // the initial check of the converter
  press("开始测试");
  auto app = plat::Application::sharedApplication();
  world.advance(0.1);
  EXPECT_EQ(page->logView()->text(), "测试中，请稍后。测试过程中请不要操作键鼠") << "no line shows while it runs";
  EXPECT_TRUE(app->isIgnoringInteractionEvents());

  world.advance(1);
  EXPECT_FALSE(app->isIgnoringInteractionEvents());
  EXPECT_FALSE(spinning());
  // The first gap is measured from a frame before this test (none here: the
  // clock's start), so only its place is compared.
  std::vector<std::string> lines;
  std::istringstream log(page->logView()->text());
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  if (lines.size() > 2) lines[2] = std::regex_replace(lines[2], std::regex("interval:[0-9.]+"), "interval:*");
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1:BRIO参数设置为10 20 15",
                       "2:参数设置完毕，获取真实参数 interval:0f  latency:00  timeout:c8  实际数据帧间隔:0f",
                       "3:测试数据 interval:* data:6706ac000c25",  // frame 0 of the test data
                       "3:测试数据 interval:0.015 data:6706ac010c26",
                       "3:测试数据 interval:0.015 data:6706ac020c27",
                       "4:测试结束 Coefficient of Variation is: 0.000000",
                   }));
  brio->switchOff();
  world.advance(1);
}

TEST_F(VMSTestViewTest, ATestThatNeverEndsGivesTheAppItsFingersBackAfterTheOverallTimeOut) {
  auto brio = endlessBrio();
  ASSERT_FALSE(pads.connect(brio).empty());
  world.advance(10);  // the initial check of the converter
  press("开始测试");
  auto app = plat::Application::sharedApplication();
  EXPECT_TRUE(app->isIgnoringInteractionEvents());
  EXPECT_TRUE(spinning());
  EXPECT_EQ(page->logView()->text(), "测试中，请稍后。测试过程中请不要操作键鼠");

  // The player waits half a minute for the app to take fingers again.
  world.advance(29.9);
  press("复制日志");  // no finger reaches the page while the test runs
  EXPECT_EQ(plat::AlertView::visibleAlerts().size(), 0u);
  EXPECT_TRUE(app->isIgnoringInteractionEvents()) << "the device is still streaming";
  EXPECT_TRUE(spinning());

  world.advance(0.2);
  EXPECT_FALSE(app->isIgnoringInteractionEvents());
  EXPECT_FALSE(spinning());
  const std::string log = page->logView()->text();
  EXPECT_EQ(log.rfind("1:BRIO参数设置为10 20 15", 0), 0u) << log;
  EXPECT_NE(log.find(VMSTestView::kTimeoutLine), std::string::npos) << log;

  press("复制日志");
  EXPECT_EQ(plat::Pasteboard::generalPasteboard()->string(), log);
  ASSERT_EQ(plat::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(plat::AlertView::visibleAlerts()[0]->title(), "复制成功");
  world.advance(60);
  EXPECT_EQ(page->logView()->text(), log) << "the page keeps what the time-out left";
  EXPECT_FALSE(app->isIgnoringInteractionEvents());
  // The stream would otherwise outlive the test.
  plat::AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0);
  brio->switchOff();
  world.advance(1);
}
