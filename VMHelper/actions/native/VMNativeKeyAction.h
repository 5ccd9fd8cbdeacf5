#pragma once
// What the native-mode keys share: a key becomes buttons of an emulated
// controller. Every event routed to the key is forwarded as it comes, a
// repeated press too; what a key still holds when it is let go of is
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
