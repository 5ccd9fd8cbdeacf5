#include "VMHelper/panels/VMKeyMobaView.h"

#include <optional>
#include <string>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyMobaItem.h"
#include "VMHelper/panels/VMControllerOptions.h"
#include "VMHelper/panels/VMDottedCircleSwitch.h"

namespace {
const VMPanelClass<VMKeyMobaView> kVMKeyMobaViewPanel(
    VMPanelDescription(VMKeyMobaView::kPanelClass, "VMKeyMobaItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(287))
        .withBlock(VMPanelBlock::Radius)
        .withRows({VMValueRow(VMValueRowKind::WholeNumber,
                              itemNumber<&VMKeyMobaItem::mobaR, &VMKeyMobaItem::setMobaR>("mobaR"), "rSlider",
                              "rValueLabel", "rSliderChanged:", "rMinusButtonClicked:", "rPlusButtonClicked:")
                       .writing(itemDottedCircleR())
                       .previewing(VMRowPreview::Ring, "rSliderTouchDownAction:", "rSliderTouchUpInsideAction:",
                                   "rSliderTouchUpOutside:")}),
    [](auto& nib) {
      VMDottedCircleSwitch::add(nib);
      nib.template outlet<plat::SegmentedControl>(VMKeyMobaView::kControllerSegment)
          .action("controllerSegmentChanged:", &VMKeyMobaView::controllerSegmentChanged);
    });

// The two inputs of a combined code: the host aims, the slave takes over
// while it is deflected.
struct MobaTwoInputs {
  const char* code;
  const char* host;
  const char* slave;
};
const MobaTwoInputs kMobaTwoInputs[] = {{"4", "0", "1"}, {"5", "0", "3"}};
}  // namespace

void VMKeyMobaView::reloadView() {
  VMPanelView::reloadView();
  VMDottedCircleSwitch::fill(*this);
  auto item = touchItemAs<VMKeyMobaItem>();
  if (auto segment = controllerSegment(); segment && item)
    VMControllerOptions::fill(*segment, VMControllerOptions::forLastKind(VMControllerOptions::Combined::Offered),
                              item->controller());
}

void VMKeyMobaView::controllerSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto item = touchItemAs<VMKeyMobaItem>();
  auto segment = controllerSegment();
  if (!item || !segment) return;
  const std::optional<std::string> code = VMControllerOptions::selectedCode(*segment);
  if (!code) return;
  item->setController(*code);
  for (const MobaTwoInputs& two : kMobaTwoInputs)
    if (*code == two.code) {
      item->setKeyType(VMLayoutFormat::kMoba2Controller);
      item->setHost_controller(std::string(two.host));
      item->setSlave_controller(std::string(two.slave));
      return;
    }
  // One input: the host and slave stay in the item, which a "moba" entry
  // does not write.
  item->setKeyType(VMLayoutFormat::kMoba);
}
