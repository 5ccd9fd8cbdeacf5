#include "VMHelper/editor/screens/VMNoDeviceViewController.h"

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace {
const plat::NibClass<VMNoDeviceViewController> kNib =
    plat::NibClass<VMNoDeviceViewController>("VMNoDeviceViewController", "UIViewController")
        .outlet<plat::Label>("verLabel", &VMNoDeviceViewController::setVerLabel)
        .action("closeButtonClicked:", &VMNoDeviceViewController::closeButtonClicked)
        .loadedFromNib(plat::NibRole::Owner);
}  // namespace

VMNoDeviceViewController::VMNoDeviceViewController()
    : VMLandscape<plat::ViewController>("VMNoDeviceViewController", kNibName, VMBundle::pUhAYaMzREMyUfcE()) {}

void VMNoDeviceViewController::viewDidLoad() {
  // Nothing to load here: the editor counts as loaded, so the player can close it.
  VMTouchManager::sharedManager()->setTouchViewLoadST(VMEditorLoadState::Loaded);
  if (auto label = verLabel()) label->setText(plat::format("v: %@", {VMHelperUtils::sharedUtils()->version()}));
}

void VMNoDeviceViewController::closeButtonClicked(plat::Control& sender) {
  (void)sender;
  plat::NotificationCenter::defaultCenter()->post(VMTouchBluetoothManager::kRequestOpenSettingView);
}
