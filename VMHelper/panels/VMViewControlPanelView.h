#pragma once
// What the three view-control panels share (by mouse, by stick, by
// touchpad): the aim section, a switch over the aim key and the aim
// coefficient, whose label reads "0.5" while no aim key is set and which
// goes back to 0.5 when the section is switched off; and, for the mouse and
// the touchpad (items of VMMouseViewItem), the mouse mode with the warnings
// of the games that need one, and the auto re-touch switch.
#include <cstddef>
#include <string>
#include <string_view>

#include "VMHelper/panels/VMPanelView.h"

class VMViewControlPanelView : public VMPanelView {
 public:
  static constexpr const char* kAimSlider = "aimSlider";
  static constexpr const char* kAimValueLabel = "aimValueLabel";
  static constexpr const char* kAimButton = "aimButton";
  // The coefficient a panel shows without an aim key and sets when aim is
  // switched off: half the speed.
  static constexpr double kAimDefault = 0.5;
  static constexpr const char* kAimDefaultText = "0.5";

  static constexpr const char* kModeSegment = "modeSegment";
  static constexpr const char* kModeCover = "modeView";
  static constexpr const char* kAddVSwitch = "addVSwitch";
  static constexpr const char* kAddVCover = "addVView";
  static constexpr const char* kWarningTitle = "警告";
  static constexpr const char* kWarningCancel = "取消设置";
  static constexpr const char* kWarningContinue = "继续设置";
  static constexpr const char* kBorderlessWarning = "当前游戏设置成无边界可能会造成视角转向失灵";
  static constexpr const char* kBoundedWarning = "当前游戏设置成有边界将转向失灵，请使用【全屏】模式";

  // The tables, then the aim coefficient's "0.5" while no aim key is set.
  void reloadView() override;

  // The mouse mode's controls (mouse and touchpad panels). `modeSegmentChanged`
  // warns where the game needs it and otherwise applies the mode at once.
  void modeSegmentChanged(plat::Control& sender);
  void changeMode();
  void addVSwitchChanged(plat::Control& sender);

  // The mode controls' outlets and actions, for the registrations of the
  // mouse and touchpad panels.
  template <class Panel, class Nib>
  static void addModeControls(Nib& nib) {
    nib.template outlet<plat::SegmentedControl>(kModeSegment)
        .template outlet<plat::View>(kModeCover)
        .template outlet<plat::Switch>(kAddVSwitch)
        .template outlet<plat::View>(kAddVCover)
        .action("modeSegmentChanged:", [](Panel& panel, plat::Control& c) { panel.modeSegmentChanged(c); })
        .action("addVSwitchChanged:", [](Panel& panel, plat::Control& c) { panel.addVSwitchChanged(c); });
  }

 protected:
  using VMPanelView::VMPanelView;

  void captureSectionDidChange(std::size_t section, bool on) override;
  // Fills the mouse mode's controls from the item.
  void fillMouseMode();
  // What a panel adds to a mode change (the mouse's dotted circle).
  virtual void modeDidChange(long mode) { (void)mode; }

 private:
  const VMValueRow* aimRow() const;
  std::string aimKey() const;
  void showWarning(const char* message);
};
