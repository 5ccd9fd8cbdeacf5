#pragma once
// Which settings panel edits which item: one description per panel class,
// registered beside the panel's code (VMPanelClass in VMPanelView.h), that
// the item detail screen walks to build the page of the item it shows. A
// panel's class is its item's class name with "View" in place of "Item"
// (VMKeyPressItem -> VMKeyPressView); the d-pad section takes its panel
// whatever the item's class. An item no description names gets no panel.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VMHelper/panels/VMPanelRows.h"

class VMDragItem;
class VMPanelView;

// The panel's height: a number of points, or the screen's shorter side plus
// (a negative) `points`.
struct VMPanelHeight {
  static VMPanelHeight fixed(double points) { return VMPanelHeight(points, false); }
  static VMPanelHeight shorterSide(double plus = 0) { return VMPanelHeight(plus, true); }

  VMPanelHeight() = default;
  double points = 0;
  bool fromShorterSide = false;

 private:
  VMPanelHeight(double value, bool shorterSidePlus) : points(value), fromShorterSide(shorterSidePlus) {}
};

// The block the host hands a panel after placing it.
enum class VMPanelBlock {
  None,
  Radius,    // `setRChangedBlock:`: NO while a preview is up (the host turns transparent)
  Recorder,  // `setShowOrCloseBlock:`: YES while the gesture recorder is up
};

// Everything a panel class shares with the others, as data:
//   VMPanelDescription("VMKeyPressView", "VMKeyPressItem", "keysConfig", VMPanelHeight::shorterSide())
//       .withBlock(VMPanelBlock::Radius).withRows({...}).withCapture({...})
struct VMPanelDescription {
  VMPanelDescription() = default;
  VMPanelDescription(const char* panel, const char* item, const char* itemSection, VMPanelHeight panelHeight)
      : panelClass(panel), itemClass(item), section(itemSection), height(panelHeight) {}

  // The section's items take this panel whatever their class ("dpadsConfig").
  VMPanelDescription& forAnyClassOfSection() {
    anyClassOfSection = true;
    return *this;
  }
  VMPanelDescription& withBlock(VMPanelBlock handed) {
    block = handed;
    return *this;
  }
  VMPanelDescription& withRows(std::vector<VMValueRow> table) {
    rows = std::move(table);
    return *this;
  }
  VMPanelDescription& withSegments(std::vector<VMSegmentRow> table) {
    segments = std::move(table);
    return *this;
  }
  VMPanelDescription& withHelps(std::vector<VMHelpButton> table) {
    helps = std::move(table);
    return *this;
  }
  VMPanelDescription& withRetouch(VMRetouchSection shared) {
    retouch = std::move(shared);
    return *this;
  }
  VMPanelDescription& withCapture(VMCaptureSlots slots) {
    capture = std::move(slots);
    return *this;
  }

  const char* panelClass = "";
  const char* itemClass = "";
  const char* section = "";  // the item's `configType`
  VMPanelHeight height;
  bool anyClassOfSection = false;
  VMPanelBlock block = VMPanelBlock::None;
  std::vector<VMValueRow> rows;
  std::vector<VMSegmentRow> segments;
  std::vector<VMHelpButton> helps;
  std::optional<VMRetouchSection> retouch;
  VMCaptureSlots capture;
};

class VMPanelRegistry {
 public:
  // A registered panel: its description and how to make one from its nib.
  struct Entry {
    VMPanelDescription description;
    std::shared_ptr<VMPanelView> (*make)();
  };

  // Called by the registration objects at start-up; a second description of
  // one panel class replaces the first.
  static void add(VMPanelDescription description, std::shared_ptr<VMPanelView> (*make)());

  // The panel of an item: by its section, then by its class; none for a
  // section outside the six or a class its section does not list.
  static const Entry* entryForItem(const VMDragItem& item);
  // By panel class name.
  static const Entry* entryNamed(std::string_view panelClass);
  // Every registered panel, in registration order.
  static std::vector<const Entry*> entries();

  // The name of the panel class an item class takes ("VMKeyPressItem" ->
  // "VMKeyPressView"); the name itself when it has no "Item".
  static std::string panelClassForItemClass(std::string_view itemClass);
};
