#include "VMHelper/panels/VMKeySmobaMapView.h"

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeySmobaMapItem.h"
#include "VMHelper/panels/VMControllerOptions.h"

namespace {
const VMPanelClass<VMKeySmobaMapView> kVMKeySmobaMapViewPanel(
    VMPanelDescription(VMKeySmobaMapView::kPanelClass, "VMKeySmobaMapItem", VMLayoutFormat::kKeysConfig,
                       VMPanelHeight::fixed(217))
        .withRows({VMValueRow(VMValueRowKind::WholeNumber,
                              itemNumber<&VMKeySmobaMapItem::mapV, &VMKeySmobaMapItem::setMapV>("mapV"), "vSlider",
                              "vValueLabel", "vSliderChanged:", "minusButtonClicked:", "plusButtonClicked:")}),
    [](auto& nib) {
      nib.template outlet<plat::SegmentedControl>(VMKeySmobaMapView::kControllerSegment)
          .action("controllerSegmentChanged:", &VMKeySmobaMapView::controllerSegmentChanged);
    });
}  // namespace

void VMKeySmobaMapView::reloadView() {
  VMPanelView::reloadView();
  auto item = touchItemAs<VMKeySmobaMapItem>();
  if (auto segment = controllerSegment(); segment && item)
    VMControllerOptions::fill(*segment, VMControllerOptions::forLastKind(VMControllerOptions::Combined::Left),
                              item->mapController());
}

void VMKeySmobaMapView::controllerSegmentChanged(plat::Control& sender) {
  (void)sender;
  auto item = touchItemAs<VMKeySmobaMapItem>();
  auto segment = controllerSegment();
  if (!item || !segment) return;
  if (const auto code = VMControllerOptions::selectedCode(*segment)) item->setMapController(*code);
}
