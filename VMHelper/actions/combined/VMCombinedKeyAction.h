#pragma once
// What every combination key action adds to the key action it is a variant
// of: its own key `keyId`, the only one it hears (a combination-key slot may
// route other keys to it), described just before the re-touch switch as the
// layout's table sets it. `Base` is the plain key action.
//
// A variant is a C++ subclass of its plain key but registers a runtime class
// of its own directly under "VMAction": orders find their receivers by exact
// class name, so a variant hears only the orders that name it.
#include <cstdint>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"

template <class Base>
class VMCombinedKeyAction : public Base {
 public:
  // The key pressed with the combination function key.
  std::int64_t keyId() const { return keyId_; }
  void setKeyId(std::int64_t keyId) { keyId_ = keyId; }

 protected:
  using Base::Base;

  bool acceptsKey(const VMKeyEvent& event) const override { return event.keyType() == keyId_; }
  void describeProperties(typename Base::Description& out) const override {
    Base::describeProperties(out);
    out.insertBefore("retouch", "keyId", keyId_);
  }

 private:
  std::int64_t keyId_ = 0;
};
