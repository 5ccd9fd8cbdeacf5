#include "VMHelper/editor/screens/VMSTestView.h"

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/core/VMBundle.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Timer.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"

namespace {
void registerTestPage(plat::Process& process) { process.runtime().registerClass("VMSTestView", "UIView"); }
const plat::ProcessStartHook kRegisterTestPage(registerTestPage);

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::shared_ptr<plat::Button> testPageButton(plat::Rect frame, const char* title, plat::Color background) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setTitle(VMLocalizedString(title), plat::ControlStateNormal);
  button->setTitleFont(plat::Font::systemFontOfSize(13));
  button->setTitleColor(plat::Color::whiteColor(), plat::ControlStateNormal);
  button->setBackgroundColor(background);
  button->layer().setCornerRadius(2);
  return button;
}
}  // namespace

VMSTestView::VMSTestView(plat::Rect frame) : plat::View(frame, "VMSTestView") {}

VMSTestView::~VMSTestView() {
  if (timeout_) timeout_->invalidate();
  // A page that goes while its test runs must not leave the app deaf.
  if (testing_) plat::Application::sharedApplication()->endIgnoringInteractionEvents();
}

std::shared_ptr<VMSTestView> VMSTestView::initWithFrame(plat::Rect frame) {
  auto page = std::make_shared<VMSTestView>(frame);
  page->build();
  return page;
}

void VMSTestView::build() {
  const double w = frame().size.width, h = frame().size.height;
  logView_ = std::make_shared<plat::TextView>(plat::Rect::make(8, 8, w - 16, h - 68));
  logView_->setEditable(false);
  logView_->layer().setBorderWidth(1);
  logView_->layer().setBorderColor(plat::Color::rgb(224, 224, 224));
  logView_->layer().setCornerRadius(8);
  logView_->setClipsToBounds(true);
  logView_->setTextColor(plat::Color::rgb(128, 128, 128));
  logView_->setText(VMLocalizedString("注意：测试过程中请勿操作键鼠，否则会导致测试数据有误差。") + "\n" +
                    VMLocalizedString("用于brio,nvex2等新设备的卡顿测试。"));
  addSubview(logView_);

  auto start = testPageButton(plat::Rect::make(w / 2 - 60, h - 50, 60, 35), "开始测试", plat::Color::rgb(37, 37, 37));
  start->addTarget(this, &VMSTestView::beginTestButtonClicked, plat::ControlEventTouchUpInside);
  addSubview(start);
  auto copy = testPageButton(plat::Rect::make(w / 2 + 40, h - 50, 60, 35), "复制日志", plat::Color::redColor());
  copy->addTarget(this, &VMSTestView::uploadLogButtonClicked, plat::ControlEventTouchUpInside);
  addSubview(copy);

  activityIndicatorView_ = std::make_shared<plat::ActivityIndicatorView>(plat::Rect::make(0, 0, 100, 100));
  activityIndicatorView_->setCenter({w / 2, h / 2});
  activityIndicatorView_->setColor(plat::Color::whiteColor());
  activityIndicatorView_->setBackgroundColor(plat::Color::rgb(0, 0, 0, 0.7));
  activityIndicatorView_->layer().setCornerRadius(15);
  activityIndicatorView_->setClipsToBounds(true);
  addSubview(activityIndicatorView_);
}

void VMSTestView::beginTestButtonClicked(plat::Control& sender) {
  (void)sender;
  if (testing_) return;
  logView_->setText({});
  activityIndicatorView_->startAnimating();
  plat::Application::sharedApplication()->beginIgnoringInteractionEvents();
  testing_ = true;
  const std::uint64_t run = ++run_;
  lines_.clear();
  logView_->setText(VMLocalizedString("测试中，请稍后。测试过程中请不要操作键鼠"));

  std::weak_ptr<VMSTestView> weak = std::static_pointer_cast<VMSTestView>(shared_from_this());
  timeout_ = plat::Timer::scheduled(kTestTimeout, false, [weak, run](plat::Timer&) {
    if (auto page = weak.lock()) {
      auto lines = page->lines_;
      lines.push_back(VMLocalizedString(kTimeoutLine));
      page->endTest(run, joinedLines(lines));
    }
  });
  VMGameControllerManager::sharedManager()->collectBrioTestData(
      [weak, run](const std::string& line) {
        if (auto page = weak.lock(); page && page->testing_ && page->run_ == run) page->lines_.push_back(line);
      },
      [weak, run](const std::string& failure) {
        if (auto page = weak.lock()) page->endTest(run, failure);
      },
      [weak, run] {
        if (auto page = weak.lock()) page->endTest(run, joinedLines(page->lines_));
      });
}

void VMSTestView::endTest(std::uint64_t run, const std::string& text) {
  if (!testing_ || run != run_) return;
  testing_ = false;
  if (timeout_) timeout_->invalidate();
  timeout_.reset();
  plat::Application::sharedApplication()->endIgnoringInteractionEvents();
  activityIndicatorView_->stopAnimating();
  logView_->setText(text);
}

void VMSTestView::uploadLogButtonClicked(plat::Control& sender) {
  (void)sender;
  plat::Pasteboard::generalPasteboard()->setString(logView_->text());
  auto alert = std::make_shared<plat::AlertView>(VMLocalizedString("复制成功"), std::string(),
                                                 std::vector<std::string>{VMLocalizedString("关闭")});
  alert->show();
}
