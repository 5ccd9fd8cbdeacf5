#pragma once
// What the two two-point panels share (the key and the combination key): the
// press and the release point shown with their button images, the key's name
// and their positions, then the pointer switch, the stick reset and the
// FPS-point re-touch. The points move by dragging their two buttons in the
// touch editor, not here.
#include <string>
#include <vector>

#include "VMHelper/panels/VMPanelView.h"
#include "platform/ui/ImageView.h"

class VMTwoPointPanelView : public VMPanelView {
 public:
  // The base's filling, then both points.
  void reloadView() override;

  // The point sections' outlets ("down..." the press, "up..." the release
  // point), for each two-point panel's registration.
  template <class Nib>
  static void addPointOutlets(Nib& nib) {
    nib.template outlet<plat::ImageView>("downImageView")
        .template outlet<plat::Label>("downNameLabel")
        .template outlet<plat::Label>("downXLabel")
        .template outlet<plat::Label>("downYLabel")
        .template outlet<plat::ImageView>("upImageView")
        .template outlet<plat::Label>("upNameLabel")
        .template outlet<plat::Label>("upXLabel")
        .template outlet<plat::Label>("upYLabel");
  }
  // What both panels' descriptions hold: the pointer switch and the stick
  // reset (their indexes stored as they are), and the re-touch section.
  static std::vector<VMSegmentRow> segments();
  static VMRetouchSection retouchSection();

 protected:
  using VMPanelView::VMPanelView;

 private:
  void showPoint(const std::string& prefix, const std::string& image, double x, double y);
};
