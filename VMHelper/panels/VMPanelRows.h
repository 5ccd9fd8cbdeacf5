#pragma once
// What a settings panel's controls do, written as data: each value row,
// segmented control, help button, re-touch section and key-capture slot of a
// panel is one entry of its description (VMPanelDescription, in
// VMPanelRegistry.h), naming the nib's outlets and action selectors and the
// item property the control reads and writes. The base panel (VMPanelView)
// does the work for every entry, so a panel's own code holds only what its
// kind adds.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "VMHelper/items/VMDragItem.h"

// ---- Item properties by name ----

// A number of the edited item: its name (as the tables and tests show it),
// how it is read and how a value is written (converted to the property's own
// type). An item of another class reads 0 and is not written.
struct VMItemNumber {
  const char* name = "";
  std::function<double(const VMDragItem&)> get;
  std::function<void(VMDragItem&, double)> set;
};

// A text of the edited item (a key id, a mode kept as "%d" text).
struct VMItemText {
  const char* name = "";
  std::function<std::string(const VMDragItem&)> get;
  std::function<void(VMDragItem&, std::string)> set;
};

namespace VMPanelProperty {
template <class F>
struct MemberOf;
template <class C, class R>
struct MemberOf<R (C::*)() const> {
  using Class = C;
};
template <class C, class R, class A>
struct MemberOf<R (C::*)(A)> {
  using Class = C;
  using Argument = std::remove_cvref_t<A>;
};
}  // namespace VMPanelProperty

// The number `name` through its getter and setter, for example
// `itemNumber<&VMMouseViewItem::mouseR, &VMMouseViewItem::setMouseR>("mouseR")`.
template <auto Get, auto Set>
VMItemNumber itemNumber(const char* name) {
  using Reader = typename VMPanelProperty::MemberOf<decltype(Get)>::Class;
  using Writer = typename VMPanelProperty::MemberOf<decltype(Set)>::Class;
  using Value = typename VMPanelProperty::MemberOf<decltype(Set)>::Argument;
  return {name,
          [](const VMDragItem& item) -> double {
            const auto* typed = dynamic_cast<const Reader*>(&item);
            return typed ? static_cast<double>((typed->*Get)()) : 0.0;
          },
          [](VMDragItem& item, double value) {
            if (auto* typed = dynamic_cast<Writer*>(&item)) (typed->*Set)(static_cast<Value>(value));
          }};
}

template <auto Get, auto Set>
VMItemText itemText(const char* name) {
  using Reader = typename VMPanelProperty::MemberOf<decltype(Get)>::Class;
  using Writer = typename VMPanelProperty::MemberOf<decltype(Set)>::Class;
  return {name,
          [](const VMDragItem& item) -> std::string {
            const auto* typed = dynamic_cast<const Reader*>(&item);
            return typed ? std::string((typed->*Get)()) : std::string();
          },
          [](VMDragItem& item, std::string value) {
            if (auto* typed = dynamic_cast<Writer*>(&item)) (typed->*Set)(std::move(value));
          }};
}

// The companions radius rows also write: the general radius and the dotted
// circle the touch editor draws round the item's button.
VMItemNumber itemRadius();
VMItemNumber itemDottedCircleR();

// ---- Value rows ----

// How a row steps, shows and stores its slider's value.
enum class VMValueRowKind {
  WholeNumber,  // step 1, "%.0f", the value with its fraction
  Integer,      // step 1, "%d" of the value truncated, the truncated value
  Hundredths,   // step 0.01, "%.2f", the value
  Thousandths,  // step 0.001, "%.3f", the value
};
struct VMValueRowKindInfo {
  double step;
  const char* format;
  bool truncates;
};
VMValueRowKindInfo valueRowKindInfo(VMValueRowKind kind);

// The full-screen preview a row's slider shows while a finger holds it.
enum class VMRowPreview {
  None,
  Ring,  // a ring of the slider's radius round the item
  Line,  // a line of the slider's length from the item at the item's angle
};

// One row: a slider with its value label, minus and plus buttons. Written
// in a table as
//   VMValueRow(VMValueRowKind::WholeNumber, itemNumber<...>("joystickR"), "rSlider", "rValueLabel",
//              "rSliderChanged:", "minusButtonClicked:", "plusButtonClicked:")
//       .writing(itemRadius()).writing(itemDottedCircleR())
//       .previewing(VMRowPreview::Ring, "rSliderTouchDownAction:", "rSliderTouchUpInsideAction:",
//                   "rSliderTouchUpOutside:")
struct VMValueRow {
  VMValueRow(VMValueRowKind rowKind, VMItemNumber written, const char* sliderOutlet, const char* labelOutlet,
             const char* changedAction, const char* minusAction, const char* plusAction)
      : kind(rowKind),
        property(std::move(written)),
        slider(sliderOutlet),
        valueLabel(labelOutlet),
        changed(changedAction),
        minus(minusAction),
        plus(plusAction) {}
  // A companion written with the same value after the property.
  VMValueRow& writing(VMItemNumber companion) {
    companions.push_back(std::move(companion));
    return *this;
  }
  // The slider's touch down shows the preview, its touch up (inside or
  // outside) closes it.
  VMValueRow& previewing(VMRowPreview shape, const char* down, const char* upInside, const char* upOutside) {
    preview = shape;
    touchDown = down;
    touchUpInside = upInside;
    touchUpOutside = upOutside;
    return *this;
  }
  // A line preview's direction: the item's angle in degrees (as a whole
  // number), instead of the panel's `previewAngle`.
  VMValueRow& angledBy(VMItemNumber angle) {
    lineAngle = std::move(angle);
    return *this;
  }
  // The slider's range set by code instead of the nib's.
  VMValueRow& bounded(double lowest, double highest) {
    minimum = lowest;
    maximum = highest;
    return *this;
  }

  VMValueRowKind kind;
  VMItemNumber property;
  std::vector<VMItemNumber> companions;
  // Outlets.
  const char* slider;
  const char* valueLabel;
  // Actions: value changed, and the minus and plus buttons' taps.
  const char* changed;
  const char* minus;
  const char* plus;
  VMRowPreview preview = VMRowPreview::None;
  const char* touchDown = nullptr;
  const char* touchUpInside = nullptr;
  const char* touchUpOutside = nullptr;
  std::optional<double> minimum;
  std::optional<double> maximum;
  std::optional<VMItemNumber> lineAngle;
};

// ---- Segmented controls ----

// A segmented control of one item property: a text property keeps the index
// as its "%d" text (filling selects the text's integer value, 0 for a text
// that is no number), a number property the index itself.
struct VMSegmentRow {
  static VMSegmentRow asText(const char* segment, const char* changed, VMItemText property) {
    VMSegmentRow row(segment, changed);
    row.text = std::move(property);
    return row;
  }
  static VMSegmentRow asNumber(const char* segment, const char* changed, VMItemNumber property) {
    VMSegmentRow row(segment, changed);
    row.number = std::move(property);
    return row;
  }

  const char* segment;
  const char* changed;
  std::optional<VMItemText> text;
  std::optional<VMItemNumber> number;

 private:
  VMSegmentRow(const char* segmentOutlet, const char* changedAction) : segment(segmentOutlet), changed(changedAction) {}
};

// ---- Help pop-ups ----

// An info button: "功能介绍" with the message and one "关闭".
struct VMHelpButton {
  const char* selector;
  const char* message;
};

// ---- The FPS-point re-touch section of the click-key panels ----

// Its segment (index 0 off, 1 on) writes `retouchFps` as "%d" text; the
// label "retouchLabel" and the cover "retouchEnableView" are fixed outlets.
struct VMRetouchSection {
  VMRetouchSection(const char* segmentOutlet, const char* changedAction, const char* infoAction, VMItemText written)
      : segment(segmentOutlet), changed(changedAction), infoButton(infoAction), retouchFps(std::move(written)) {}

  const char* segment;  // "retouchSegmentedControl" or "retouchSegment"
  const char* changed;
  const char* infoButton;  // the help's selector
  VMItemText retouchFps;
};

// ---- Key-capture slots ----

// A group of slots under an on/off switch; the cover hides while it is on.
struct VMCaptureSection {
  const char* onSwitch;
  const char* cover;
  const char* changed;
};

// One slot: its button (selected while it waits for a key), the label of
// the bound key's name (none for a direction slot, whose button shows the
// name as its title) and the key-id text of the item it fills ("-1" for
// none).
struct VMCaptureSlot {
  // A slot with a name label, in section `section` (an index into the
  // panel's sections) or in none.
  static VMCaptureSlot labelled(const char* button, const char* nameLabel, const char* clicked, VMItemText key,
                                std::optional<std::size_t> section = std::nullopt) {
    return VMCaptureSlot(button, nameLabel, clicked, std::move(key), section);
  }
  // A direction slot: the key's name is the button's title; no section; a
  // tap on it refreshes no label.
  static VMCaptureSlot direction(const char* button, const char* clicked, VMItemText key) {
    return VMCaptureSlot(button, nullptr, clicked, std::move(key), std::nullopt);
  }

  const char* button;
  const char* nameLabel;
  const char* clicked;
  VMItemText key;
  std::optional<std::size_t> section;

 private:
  VMCaptureSlot(const char* buttonOutlet, const char* labelOutlet, const char* clickedAction, VMItemText target,
                std::optional<std::size_t> inSection)
      : button(buttonOutlet),
        nameLabel(labelOutlet),
        clicked(clickedAction),
        key(std::move(target)),
        section(inSection) {}
};

// The slots in capture order (a key goes to the first waiting one).
struct VMCaptureSlots {
  std::vector<VMCaptureSlot> slots;
  std::vector<VMCaptureSection> sections;
  // Whether a tap on a slot refreshes the labels (`reloadButtonAndLabel`).
  bool refreshLabelsOnTap = true;
};
