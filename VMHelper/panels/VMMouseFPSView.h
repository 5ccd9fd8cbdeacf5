#pragma once
// The mouse view control's panel: the area's radius, the two mode-switch
// keys, the wheel's view scrolling, the mouse mode with the auto re-touch
// switch, the view and pointer speeds and the aim section.
#include "VMHelper/panels/VMViewControlPanelView.h"

class VMMouseFPSView : public VMViewControlPanelView {
 public:
  static constexpr const char* kPanelClass = "VMMouseFPSView";
  static constexpr const char* kCanScrollSegment = "canScrollSegment";
  static constexpr const char* kCanScrollCover = "canScrollView";

  VMMouseFPSView() : VMViewControlPanelView(kPanelClass) {}

  // The tables, then the wheel's switch and the mouse mode's controls.
  void reloadView() override;
  // Off (0) or on; the direction and speed keep their values either way.
  void canScrollSegmentChanged(plat::Control& sender);

 protected:
  // The editor draws the area's dotted circle in bounded mode only.
  void modeDidChange(long mode) override;
};
