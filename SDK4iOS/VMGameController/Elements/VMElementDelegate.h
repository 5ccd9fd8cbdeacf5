#pragma once
// The owner of input elements (a controller model) hears their events here.
#include <memory>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"

class VMElementDelegate {
 public:
  virtual ~VMElementDelegate() = default;
  virtual void onVMEvent(const std::shared_ptr<VMEvent>& event) = 0;
};
