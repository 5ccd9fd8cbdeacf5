#pragma once
// The editor's first tab: what the player sees with no controller connected,
// with the library's version and a way out. Its look is its nib's
// ("VMNoDeviceViewController" in the resource bundle).
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/ViewController.h"

namespace plat {
class Control;
class Label;
}  // namespace plat

class VMNoDeviceViewController : public VMLandscape<plat::ViewController> {
 public:
  static constexpr const char* kNibName = "VMNoDeviceViewController";

  // From its nib in the resource bundle.
  VMNoDeviceViewController();

  std::shared_ptr<plat::Label> verLabel() const { return verLabel_.lock(); }
  void setVerLabel(std::shared_ptr<plat::Label> label) { verLabel_ = label; }

  // The close button: asks the shell to toggle the editor, which is open.
  void closeButtonClicked(plat::Control& sender);

 protected:
  void viewDidLoad() override;

 private:
  std::weak_ptr<plat::Label> verLabel_;
};
