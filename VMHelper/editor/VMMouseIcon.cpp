#include "VMHelper/editor/VMMouseIcon.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMFloatRange.h"
#include "VMHelper/editor/VMMouseIconViewController.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace {

void registerCursor(plat::Process& process) {
  process.runtime().registerClass("VMMouseIconWindow", "UIWindow");
  process.runtime().registerClass("VMMouseIcon");
}
const plat::ProcessStartHook kRegisterCursor(registerCursor);

// The models that drive a cursor.
constexpr std::array<std::string_view, 8> kCursorModels = {"Velmora Q1", "Velmora Q2", "VMTarn",  "RQT Q1",
                                                           "RQT Q3",     "VM Brio",    "VM Dusk", "VM Lark1"};

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

VMMouseIconWindow::VMMouseIconWindow(plat::Rect frame) : plat::Window(frame, "VMMouseIconWindow") {}

VMMouseIcon::VMMouseIcon() : plat::Object("VMMouseIcon") {
  iosVer_ = plat::integerValueText(plat::Device::currentDevice()->systemVersion());

  mouseWindow_ = std::make_shared<VMMouseIconWindow>(plat::Rect{{0, 0}, {40.74, 43.7}});
  mouseWindow_->setWindowLevel(kWindowLevel);
  mouseWindow_->setUserInteractionEnabled(false);
  auto controller = std::make_shared<VMMouseIconViewController>();
  controller->view()->setUserInteractionEnabled(false);
  mouseWindow_->setRootViewController(controller);

  mouseNormalView_ = std::make_shared<plat::ImageView>(plat::Rect{{19.3, 20}, {20, 23.7}});
  mouseNormalView_->setImage(VMBundle::imageNamed("GameCursorNormal"));
  mouseNormalView_->setUserInteractionEnabled(false);
  mouseDownView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {40.74, 43.7}});
  mouseDownView_->setImage(VMBundle::imageNamed("GameCursorDown"));
  mouseDownView_->setUserInteractionEnabled(false);
  mouseDownView_->setHidden(true);
  controller->view()->addSubview(mouseNormalView_);
  controller->view()->addSubview(mouseDownView_);

  // Shown once and hidden, as the window is readied; the key window stays
  // the one it was.
  const auto app = plat::Application::sharedApplication();
  const auto previousKey = app->keyWindow();
  mouseWindow_->makeKeyAndVisible();
  mouseWindow_->setHidden(true);
  if (previousKey)
    previousKey->makeKeyAndVisible();
  else
    mouseWindow_->resignKeyWindow();

  const plat::Rect bounds = plat::Screen::mainScreen()->bounds();
  double width = bounds.size.width;
  double height = bounds.size.height;
  if (iosVer_ < 8) {
    width = std::max(bounds.size.width, bounds.size.height);
    height = std::min(bounds.size.width, bounds.size.height);
  }
  screen_width_ = static_cast<std::int64_t>(width);
  screen_height_ = static_cast<std::int64_t>(height);
  const std::int64_t halfWidth = screen_width_ / 2;
  const std::int64_t halfHeight = screen_height_ / 2;
  mousePoint_ = {static_cast<double>(halfWidth) - 6, static_cast<double>(halfHeight) - 11.25};
  mouseWindow_->setCenter({static_cast<double>(halfWidth), static_cast<double>(halfHeight)});
}

VMMouseIcon::~VMMouseIcon() {
  // The window goes with the cursor; hidden first, so that nothing shows it
  // for the moment it may outlive us in a list being walked.
  if (mouseWindow_) mouseWindow_->setHidden(true);
}

void VMMouseIcon::moveMouseWithX(float dx, float dy) {
  mousePoint_.x = VMFloatRange::within(mousePoint_.x + static_cast<float>(VMFloatRange::within(dx * speed_)));
  mousePoint_.y = VMFloatRange::within(mousePoint_.y + static_cast<float>(VMFloatRange::within(dy * speed_)));
  if (mouseIsHidden()) return;
  mousePoint_.x = std::clamp(mousePoint_.x, 1.0, static_cast<double>(screen_width_ - 1));
  mousePoint_.y = std::clamp(mousePoint_.y, 1.0, static_cast<double>(screen_height_ - 1));
  mouseWindow_->setCenter(mousePoint_);
}

void VMMouseIcon::mouseStateDown() {
  mouseDownView_->setHidden(false);
  mouseNormalView_->setHidden(true);
}

void VMMouseIcon::mouseStateNormal() {
  mouseDownView_->setHidden(true);
  mouseNormalView_->setHidden(false);
}

void VMMouseIcon::showMouse() {
  if (mouseIsConnected()) mouseWindow_->setHidden(false);
}

void VMMouseIcon::hiddenMouse() {
  if (mouseIsConnected()) mouseWindow_->setHidden(true);
}

bool VMMouseIcon::mouseIsHidden() const { return mouseWindow_->isHidden(); }

bool VMMouseIcon::isCursorCapableName(std::string_view controllerName) {
  const std::string name = lowered(controllerName);
  return std::any_of(kCursorModels.begin(), kCursorModels.end(),
                     [&](std::string_view model) { return name.find(lowered(model)) != std::string::npos; });
}

bool VMMouseIcon::mouseIsConnected() {
  const plat::Json infos = VMGameControllerManager::sharedManager()->connectedControllerInfo();
  if (!infos.is_array()) return false;
  return std::any_of(infos.begin(), infos.end(), [](const plat::Json& info) {
    return isCursorCapableName(plat::stringFor(info, "controllerName"));
  });
}
