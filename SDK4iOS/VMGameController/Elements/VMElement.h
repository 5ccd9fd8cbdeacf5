#pragma once
// One control of a controller (key, stick, wheel, touch pad). The owning model
// feeds it raw values decoded from reports; the element keeps the last value
// and tells its delegate, as a VMEvent, only about changes the rest of the
// library must hear. The model holds its elements; an element holds its model
// weakly and sends to nothing once the model is gone.
#include <memory>
#include <string_view>

#include "SDK4iOS/VMGameController/Elements/VMElementDelegate.h"
#include "platform/runtime/Object.h"

class VMElement : public plat::Object, public std::enable_shared_from_this<VMElement> {
 public:
  VMElement();
  ~VMElement() override = default;

  std::shared_ptr<VMElementDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VMElementDelegate> delegate) { delegate_ = std::move(delegate); }

  // Sets the start values. Each element's constructor runs its own.
  virtual void initSelf() {}

 protected:
  explicit VMElement(std::string_view className);
  void send(const std::shared_ptr<VMEvent>& event) const;

 private:
  std::weak_ptr<VMElementDelegate> delegate_;
};
