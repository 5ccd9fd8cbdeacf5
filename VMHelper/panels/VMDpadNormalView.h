#pragma once
// The d-pad's panel: the circle's radius, the four direction keys and the
// slow and run keys, every d-pad item whatever its class.
#include <string>

#include "VMHelper/panels/VMPanelView.h"

class VMDpadNormalView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMDpadNormalView";
  // The direction buttons' grounds: white while idle, dark while one waits.
  static constexpr const char* kIdleGround = "whitebg";
  static constexpr const char* kWaitingGround = "blackbg";

  VMDpadNormalView() : VMPanelView(kPanelClass) {}

  // First fills a direction list shorter than four with "-1", so that every
  // direction has a key to show and replace; then the grounds of the
  // direction buttons and the tables.
  void reloadView() override;

 protected:
  // The d-pad's ring carries no name.
  std::string previewName() const override { return std::string(); }
};
