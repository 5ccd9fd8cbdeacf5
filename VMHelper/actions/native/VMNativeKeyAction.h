#pragma once
// What the native-mode keys share: a key becomes buttons of an emulated
// controller. The emulated controllers count the keys holding each button,
// so a key forwards only its own changes: a repeated press would count it
// twice, and a release without its press (a press dropped in the wait after
// a layout, or made after the key was let go of) would let go of a button
// another key holds. What a key still holds when it is let go of is
// released, so that a layout replaced while a key is down leaves no button of
// the emulated controller pressed.
#include <cstdint>
#include <memory>
#include <string_view>

#include "VMHelper/actions/VMAction.h"

class VMNativeKeyAction : public VMAction {
 public:
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

 protected:
  explicit VMNativeKeyAction(std::string_view className) : VMAction(className) {}
  // The key's buttons pressed or released.
  virtual void forward(bool pressed) = 0;
  void onReleseSelf() override;

 private:
  bool pressed_ = false;
};
