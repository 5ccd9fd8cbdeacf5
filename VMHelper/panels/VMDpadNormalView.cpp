#include "VMHelper/panels/VMDpadNormalView.h"

#include <cstddef>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/panels/VMMoveKeysPanel.h"
#include "platform/foundation/Values.h"

namespace {

constexpr std::size_t kDirectionCount = 4;
constexpr const char* kDirectionButtons[kDirectionCount] = {"upButton", "downButton", "leftButton", "rightButton"};

// Element `index` of the d-pad's direction keys (up, down, left, right).
VMItemText direction(std::size_t index) {
  return {"dpadKeys",
          [index](const VMDragItem& item) -> std::string {
            const auto* dpad = dynamic_cast<const VMDpadNormalItem*>(&item);
            if (!dpad || !dpad->dpadKeys().is_array() || index >= dpad->dpadKeys().size())
              return VMLayoutFormat::kNoKey;
            const plat::Json& key = dpad->dpadKeys()[index];
            return key.is_string() ? key.get<std::string>() : plat::describe(key);
          },
          [index](VMDragItem& item, std::string key) {
            auto* dpad = dynamic_cast<VMDpadNormalItem*>(&item);
            if (dpad && dpad->dpadKeys().is_array() && index < dpad->dpadKeys().size())
              dpad->dpadKeys()[index] = std::move(key);
          }};
}

VMCaptureSlots dpadSlots() {
  VMCaptureSlots capture = VMMoveKeysPanel::slowAndRunSlots<VMDpadNormalItem>();
  const char* clicked[kDirectionCount] = {
      "upButtonClicked:", "downButtonClicked:", "leftButtonClicked:", "rightButtonClicked:"};
  for (std::size_t i = 0; i < kDirectionCount; ++i)
    capture.slots.push_back(VMCaptureSlot::direction(kDirectionButtons[i], clicked[i], direction(i)));
  return capture;
}

const VMPanelClass<VMDpadNormalView> kVMDpadNormalViewPanel(
    VMPanelDescription(VMDpadNormalView::kPanelClass, "VMDpadNormalItem", VMLayoutFormat::kDpadsConfig,
                       VMPanelHeight::fixed(632))
        .forAnyClassOfSection()
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMMoveKeysPanel::radiusRow<&VMDpadNormalItem::dpadR, &VMDpadNormalItem::setDpadR>(
            "dpadR", "rSliderTouchOutsideAction:")})
        .withHelps(VMMoveKeysPanel::helps(VMMoveKeysPanel::kDpadRunHelp))
        .withCapture(dpadSlots()));

}  // namespace

void VMDpadNormalView::reloadView() {
  if (auto dpad = touchItemAs<VMDpadNormalItem>()) {
    plat::Json& keys = dpad->dpadKeys();
    if (!keys.is_array()) keys = plat::Json::array();
    while (keys.size() < kDirectionCount) keys.push_back(VMLayoutFormat::kNoKey);
  }
  for (const char* name : kDirectionButtons)
    if (auto button = outlet<plat::Button>(name)) {
      const auto idle = VMBundle::imageNamed(kIdleGround);
      const auto waiting = VMBundle::imageNamed(kWaitingGround);
      button->setBackgroundImage(idle, plat::ControlStateNormal);
      button->setBackgroundImage(idle, plat::ControlStateHighlighted);
      button->setBackgroundImage(waiting, plat::ControlStateSelected);
      button->setBackgroundImage(waiting, plat::ControlStateSelected | plat::ControlStateHighlighted);
    }
  VMPanelView::reloadView();
}
