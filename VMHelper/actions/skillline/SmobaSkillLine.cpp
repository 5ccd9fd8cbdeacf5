#include "VMHelper/actions/skillline/SmobaSkillLine.h"

#include "VMHelper/actions/skillline/SmobaSkillLineView.h"
#include "platform/foundation/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {

void registerOverlay(plat::Process& process) {
  process.runtime().registerClass("SmobaSkillLineWindow", "UIWindow");
  process.runtime().registerClass("SmobaSkillLine");
}
const plat::ProcessStartHook kRegisterOverlay(registerOverlay);

constexpr std::int64_t kFirstStyle = 1;
constexpr float kFirstRadius = 195;
constexpr float kFirstSize = 20;

}  // namespace

SmobaSkillLineWindow::SmobaSkillLineWindow(plat::Rect frame) : plat::Window(frame, "SmobaSkillLineWindow") {}

SmobaSkillLine::SmobaSkillLine() : plat::Object("SmobaSkillLine") {
  const plat::Rect bounds = plat::Screen::mainScreen()->bounds();
  sslWindow_ = std::make_shared<SmobaSkillLineWindow>(bounds);
  auto controller = std::make_shared<plat::ViewController>();
  controller->view()->setBackgroundColor(plat::Color::clear());
  controller->view()->setUserInteractionEnabled(false);

  sslView_ = std::make_shared<SmobaSkillLineView>(sslWindow_->bounds());
  sslView_->setBackgroundColor(plat::Color::clear());
  sslView_->setUserInteractionEnabled(false);
  sslView_->configSelfWithStyle(kFirstStyle, kFirstRadius, kFirstSize);
  controller->view()->addSubview(sslView_);

  const auto app = plat::Application::sharedApplication();
  const auto previousKey = app->keyWindow();
  sslWindow_->setWindowLevel(kWindowLevel);
  sslWindow_->setRootViewController(controller);
  sslWindow_->setUserInteractionEnabled(false);
  sslWindow_->makeKeyAndVisible();
  sslWindow_->setHidden(false);
  if (previousKey)
    previousKey->makeKeyWindow();
  else
    sslWindow_->resignKeyWindow();
}

SmobaSkillLine::~SmobaSkillLine() {
  // Hidden first: the window may outlive us for a moment in a list being walked.
  if (sslWindow_) sslWindow_->setHidden(true);
}

void SmobaSkillLine::configSelfWithStyle(std::int64_t style, float radius, float size) {
  sslView_->configSelfWithStyle(style, radius, size);
}

void SmobaSkillLine::setAngle(float angle, float distanceScale, bool inCenter) {
  sslView_->setAngle(angle, distanceScale, inCenter);
}
