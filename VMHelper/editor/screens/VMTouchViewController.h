#pragma once
// The touch editor, the editor's second tab. For now it only does what its
// load means to the rest of the library: the running mapping is released (a
// key held at the opening would never see its release, since events go to
// the editor from now on) and then the editor counts as loaded.
#include <memory>

#include "VMHelper/editor/VMLandscape.h"
#include "platform/ui/ViewController.h"

class VMTouchViewController;

// The shell, told when the player switches this game to native mode.
class VMTouchViewControllerDelegate {
 public:
  virtual ~VMTouchViewControllerDelegate() = default;
  virtual void touchViewControllerChangeToNative(VMTouchViewController& sender) { (void)sender; }
};

class VMTouchViewController : public VMLandscape<plat::ViewController> {
 public:
  VMTouchViewController();

  std::shared_ptr<VMTouchViewControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<VMTouchViewControllerDelegate>& delegate) { delegate_ = delegate; }

  // Releases the running mapping; the editor is loaded once it is gone.
  void reloadView();

 protected:
  void viewDidLoad() override;

 private:
  std::weak_ptr<VMTouchViewControllerDelegate> delegate_;
};
