#pragma once
// The settings panel: the page of one kind of mapping item on the right of
// the item detail screen. It edits its item in place, every control writing
// the item the moment it changes; the layout is stored when the detail
// screen closes. What every panel shares lives here, done once from the
// panel's description (VMPanelRegistry.h): loading from its nib, frame and
// height, placement in the host's scroll view, the information label, value
// rows, segmented controls stored as index text, the preview hand-shake with
// the host, help pop-ups, the FPS-point re-touch section and key-capture
// slots.
//
// Adding a panel takes three things:
// 1. its nib description "VMXxxView.nib.json" in the resource bundle, the
//    panel as first object, its controls connected to the outlets and
//    action selectors its description names (plus "infoLabel");
// 2. its description: value rows, segments, help buttons, re-touch section
//    and capture slots as tables (VMPanelRows.h);
// 3. one registration object in its .cpp, which is also its registry entry:
//
//      const VMPanelClass<VMKeyPressView> kVMKeyPressViewPanel(
//          VMPanelDescription("VMKeyPressView", "VMKeyPressItem", "keysConfig", VMPanelHeight::shorterSide()),
//          [](auto& nib) { nib.template outlet<plat::Label>("xLabel"); });
//
// A panel class overrides `reloadView` (calling the base's first) only for
// what its kind adds beyond its tables.
//
// A nib is drawn for 812 x 375 and must still fit 568 x 320, 163 points
// narrower: a control that would slide over its caption or its "?" takes
// "flexibleLeftMargin" and "flexibleWidth" and is drawn wide enough at 812
// that its titles fit once narrowed; slots that cannot stand side by side
// stack beside their switch; controls laid out as a figure (the d-pad's
// cross) sit in one plain view that takes the flexible margins.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "VMHelper/panels/VMPanelRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/View.h"

namespace plat {
class Control;
class ScrollView;
struct Notification;
}  // namespace plat

class VMDragItem;
class VMRangeIndicatorView;

class VMPanelView : public plat::View {
 public:
  using BoolBlock = std::function<void(bool)>;

  // Texts of the help pop-ups and the key-capture slots (strings-table keys).
  static constexpr const char* kHelpTitle = "功能介绍";
  static constexpr const char* kHelpClose = "关闭";
  static constexpr const char* kPackHelp =
      ". 不启用：不关联鼠标显示与隐藏，仅做为普通点击。\n. 鼠标显示：点击按键后，会显示鼠标\n. "
      "鼠标隐藏：点击按键后，会隐藏鼠标\n. 自动：点击按键后，若鼠标是显示状态，会自动隐藏鼠标；若鼠标是隐藏状态，"
      "会自动显示鼠标";
  static constexpr const char* kRetouchHelp =
      "仅在使用当前按键模拟点击后，出现视角失灵的情况的情况下，才需要尝试开启此功能。";
  static constexpr const char* kRetouchLongAdvice =
      "如果遇到因为某个按键导致视角无法转动、鼠标失灵，启用防失灵\n防失灵设置建议：\n禁止开启：开火、跳跃、卧倒、"
      "跳跃、小眼睛、人物移动\n需要开启：开门、拾取、开镜、驾驶、下车、武器1/2/3/4、自动/半自动、手雷、医疗道具";
  static constexpr const char* kRetouchShortAdvice =
      "防失灵设置建议：\n禁止开启：开火、跳跃、卧倒、跳跃、小眼睛、人物移动\n需要开启：驾驶、下车\n仅在遇到因为点击"
      "某个按键导致视角无法转动时，启用防失灵";
  static constexpr const char* kSlotSet = "设置";
  static constexpr const char* kSlotChange = "修改";
  static constexpr const char* kSlotCancel = "取消";
  static constexpr const char* kSlotNotSet = "未设置";
  static constexpr const char* kSlotWaiting = "按手柄/鼠标按键即可设置";
  static constexpr const char* kNoKey = "-1";
  // The fixed outlets of the re-touch section.
  static constexpr const char* kRetouchLabel = "retouchLabel";
  static constexpr const char* kRetouchCover = "retouchEnableView";

  explicit VMPanelView(std::string_view className);
  ~VMPanelView() override;

  // `instanceView`: a new panel of that class from its nib (no owner, first
  // top-level object); null, logged, when the nib cannot make one.
  static std::shared_ptr<VMPanelView> instanceView(std::string_view panelClass);
  template <class T>
  static std::shared_ptr<T> instanceView() {
    return std::dynamic_pointer_cast<T>(instanceView(T::kPanelClass));
  }

  // The host's calls, in its order.
  void setTouchItem(std::shared_ptr<VMDragItem> item) { touchItem_ = std::move(item); }
  // Empties the scroll view, gives it the panel's content size, adds the
  // panel and fills it.
  void reloadViewIn(const std::shared_ptr<plat::ScrollView>& scrollView);
  void setRChangedBlock(BoolBlock block) { rChangedBlock_ = std::move(block); }
  void setShowOrCloseBlock(BoolBlock block) { showOrCloseBlock_ = std::move(block); }

  // Fills every control from the item: the information label, then the
  // description's rows, segments, re-touch section and capture slots.
  virtual void reloadView();

  const std::shared_ptr<VMDragItem>& touchItem() const { return touchItem_; }
  template <class Item>
  std::shared_ptr<Item> touchItemAs() const {
    return std::dynamic_pointer_cast<Item>(touchItem_);
  }
  const BoolBlock& rChangedBlock() const { return rChangedBlock_; }
  const BoolBlock& showOrCloseBlock() const { return showOrCloseBlock_; }
  // Made on first use and kept while the panel lives.
  std::shared_ptr<VMRangeIndicatorView> rIndicatorView();
  // The description the panel was registered with (an empty one when none).
  const VMPanelDescription& description() const;

  // W: two thirds of the screen's longer side; H: the description's height.
  static double panelWidth();
  double panelHeight() const;

  // Outlets by name, as the nib connected them (held weakly).
  template <class V>
  std::shared_ptr<V> outlet(std::string_view name) const {
    const auto found = outlets_.find(std::string(name));
    return found == outlets_.end() ? nullptr : std::dynamic_pointer_cast<V>(found->second.lock());
  }
  void setOutlet(const std::string& name, const std::shared_ptr<plat::Object>& object) { outlets_[name] = object; }
  std::shared_ptr<plat::Label> infoLabel() const;

  // The description's actions, wired by the nib.
  void valueRowChanged(std::size_t row);
  void valueRowStepped(std::size_t row, int direction);
  void previewTouchDown(std::size_t row);
  void previewTouchUp(std::size_t row);
  void segmentChanged(std::size_t segment);
  void retouchSegmentChanged();
  void captureSlotClicked(std::size_t slot);
  void captureSectionChanged(std::size_t section);
  // "功能介绍" with the (localised) message and one "关闭".
  static void showHelp(const std::string& message);

  // Key capture: the labels of the slots in capture order, and the
  // "keyEvent" observer.
  void reloadButtonAndLabel();
  void deviceKeyPressed(const plat::Notification& notification);
  // The name a slot's label shows for a key-id text: "未设置" for "-1", else
  // the key-name table's. A direction slot, which has no label, shows the
  // table's name on its button, "unknow" for "-1" too.
  static std::string keyName(const std::string& keyText);

 protected:
  // `initWithCoder:`: the frame (0, 0, W, H); key-capture panels start to
  // hear "keyEvent".
  void awakeFromNib() override;

  // The ring's or line's name: the item's `name` (the d-pad passes "").
  virtual std::string previewName() const;
  // The line preview's angle in whole degrees (line panels).
  virtual std::int32_t previewAngle() const { return 0; }
  // After a capture section's switch changed (cleared when off): what else
  // a panel's switch changes.
  virtual void captureSectionDidChange(std::size_t section, bool on) { (void)section, (void)on; }

 private:
  void fillValueRow(std::size_t row);
  void fillSegment(std::size_t segment);
  void fillRetouchSection();
  void fillCaptureSlots();
  void showSlotKey(std::size_t slot);
  bool sectionHasKey(std::size_t section) const;
  void showSection(std::size_t section, bool on);
  std::shared_ptr<plat::Button> slotButton(std::size_t slot) const;

  std::shared_ptr<VMDragItem> touchItem_;
  BoolBlock rChangedBlock_;
  BoolBlock showOrCloseBlock_;
  std::shared_ptr<VMRangeIndicatorView> rIndicatorView_;
  const VMPanelRegistry::Entry* entry_ = nullptr;
  std::map<std::string, std::weak_ptr<plat::Object>, std::less<>> outlets_;
};

// The registration of a panel class: its nib table (outlets and actions of
// the description, "infoLabel" from the base) and its registry entry. One
// static instance per panel class, in the panel's .cpp. `more` adds what the
// description does not hold: further outlets (`outlet<V>(name)`, stored by
// name) and actions of the panel's own.
template <class T>
class VMPanelClass {
 public:
  class Nib {
   public:
    explicit Nib(plat::NibClass<T>& nib) : nib_(nib) {}
    template <class V>
    Nib& outlet(const char* name) {
      nib_.template outlet<V>(
          name, [key = std::string(name)](T& panel, std::shared_ptr<V> value) { panel.setOutlet(key, value); });
      return *this;
    }
    template <class Act>
    Nib& action(const char* selector, Act act) {
      nib_.action(selector, std::move(act));
      return *this;
    }

   private:
    plat::NibClass<T>& nib_;
  };

  // `role`: how the library loads it; a panel made only from a description
  // text (no nib in the resource bundle) says None and gives its `make`.
  template <class More>
  VMPanelClass(VMPanelDescription description, More more, plat::NibRole role = plat::NibRole::FirstObject,
               std::shared_ptr<VMPanelView> (*make)() = nullptr)
      : nib_(description.panelClass, "VMPanelView") {
    Nib nib(nib_);
    for (std::size_t i = 0; i < description.rows.size(); ++i) {
      const VMValueRow& row = description.rows[i];
      nib.template outlet<plat::Slider>(row.slider).template outlet<plat::Label>(row.valueLabel);
      nib.action(row.changed, [i](T& panel, plat::Control&) { panel.valueRowChanged(i); });
      nib.action(row.minus, [i](T& panel, plat::Control&) { panel.valueRowStepped(i, -1); });
      nib.action(row.plus, [i](T& panel, plat::Control&) { panel.valueRowStepped(i, +1); });
      if (row.touchDown) nib.action(row.touchDown, [i](T& panel, plat::Control&) { panel.previewTouchDown(i); });
      if (row.touchUpInside) nib.action(row.touchUpInside, [i](T& panel, plat::Control&) { panel.previewTouchUp(i); });
      if (row.touchUpOutside)
        nib.action(row.touchUpOutside, [i](T& panel, plat::Control&) { panel.previewTouchUp(i); });
    }
    for (std::size_t i = 0; i < description.segments.size(); ++i) {
      nib.template outlet<plat::SegmentedControl>(description.segments[i].segment);
      nib.action(description.segments[i].changed, [i](T& panel, plat::Control&) { panel.segmentChanged(i); });
    }
    for (const VMHelpButton& help : description.helps)
      nib.action(help.selector,
                 [message = std::string(help.message)](T&, plat::Control&) { VMPanelView::showHelp(message); });
    if (const auto& retouch = description.retouch) {
      nib.template outlet<plat::SegmentedControl>(retouch->segment)
          .template outlet<plat::Label>(VMPanelView::kRetouchLabel)
          .template outlet<plat::View>(VMPanelView::kRetouchCover);
      nib.action(retouch->changed, [](T& panel, plat::Control&) { panel.retouchSegmentChanged(); });
      nib.action(retouch->infoButton, [](T&, plat::Control&) { VMPanelView::showHelp(VMPanelView::kRetouchHelp); });
    }
    for (std::size_t i = 0; i < description.capture.slots.size(); ++i) {
      const VMCaptureSlot& slot = description.capture.slots[i];
      nib.template outlet<plat::Button>(slot.button);
      if (slot.nameLabel) nib.template outlet<plat::Label>(slot.nameLabel);
      nib.action(slot.clicked, [i](T& panel, plat::Control&) { panel.captureSlotClicked(i); });
    }
    for (std::size_t i = 0; i < description.capture.sections.size(); ++i) {
      const VMCaptureSection& section = description.capture.sections[i];
      nib.template outlet<plat::Switch>(section.onSwitch).template outlet<plat::View>(section.cover);
      nib.action(section.changed, [i](T& panel, plat::Control&) { panel.captureSectionChanged(i); });
    }
    more(nib);
    nib_.loadedFromNib(role);
    if (!make) make = [] { return std::static_pointer_cast<VMPanelView>(VMPanelView::instanceView<T>()); };
    VMPanelRegistry::add(std::move(description), make);
  }
  explicit VMPanelClass(VMPanelDescription description) : VMPanelClass(std::move(description), [](Nib&) {}) {}

 private:
  plat::NibClass<T> nib_;
};
