#pragma once
// The native-mode screen, the editor's third tab. For now it only does what
// its load means to the rest of the library: the running mapping is released
// and then the editor counts as loaded.
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/ViewController.h"

class VMMFIViewController;

// The shell, told when the player switches this game back to touches.
class VMMFIViewControllerDelegate {
 public:
  virtual ~VMMFIViewControllerDelegate() = default;
  virtual void mfiViewControllerChangeToTouch(VMMFIViewController& sender) { (void)sender; }
};

class VMMFIViewController : public VMLandscape<plat::ViewController> {
 public:
  VMMFIViewController();

  std::shared_ptr<VMMFIViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMMFIViewControllerDelegate>& delegate) { delegate_ = delegate; }

  // Shows the assignment of the connected controller; nothing to show yet.
  void loadData() {}

 protected:
  void viewDidLoad() override;

 private:
  std::weak_ptr<VMMFIViewControllerDelegate> delegate_;
};
