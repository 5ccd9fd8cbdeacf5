#include "VMHelper/editor/VMCFTips.h"

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/views/VMCAlertView.h"

namespace {
void showCFTip(const std::string& title, const char* message, const char* image, VMCAlertView::CloseBlock pressed) {
  VMCAlertView::initWithTitle(VMLocalizedString(title), VMLocalizedString(message),
                              {VMLocalizedString(VMCFTips::kButton)}, VMBundle::imageNamed(image))
      ->show(std::move(pressed));
}
}  // namespace

void VMCFTips::showFirstLaunchTip(const std::string& title) {
  showCFTip(title, kFirstLaunchTip, "vmcf1", [](std::int64_t) { VMTouchManager::sharedManager()->setDidLaunched(); });
}

void VMCFTips::showNativeModeTip(const std::string& title) {
  showCFTip(title, kNativeModeTip, "vmcf2",
            [](std::int64_t) { VMTouchManager::sharedManager()->setAlert(kNativeTipFlag, true); });
}
