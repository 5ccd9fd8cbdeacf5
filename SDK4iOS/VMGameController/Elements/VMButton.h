#pragma once
// A key. It is pressed while its raw value equals its active level
// (defaultValue, 1 unless the model says otherwise) and sends one event per
// press and one per release, whatever raw values arrive in between.
#include <cstdint>
#include <memory>

#include "SDK4iOS/VMGameController/Elements/VMElement.h"

class VMKeyEvent;

class VMButton : public VMElement {
 public:
  VMButton();
  void initSelf() override;

  std::int64_t defaultValue() const { return defaultValue_; }
  // Sets the active level and leaves the key released by value: currentValue
  // becomes the level's logical opposite. Sends nothing.
  void setDefaultValue(std::int64_t defaultValue);
  std::int64_t currentValue() const { return currentValue_; }
  // Every key of every report comes here, and most keep their value: that
  // case is decided inline.
  void setCurrentValue(std::int64_t value) {
    if (value != currentValue_) changeCurrentValue(value);
  }
  bool pressed() const { return pressed_; }
  // Counts every change of any key's value (current or active level), so
  // that a reader of many keys can tell that none changed since it looked.
  static std::uint64_t valueChanges() { return valueChanges_; }
  // The key id. A key whose id lies outside the key id space sends nothing.
  std::int64_t type() const { return type_; }
  void setType(std::int64_t type) { type_ = type; }

 private:
  void changeCurrentValue(std::int64_t value);

  static inline std::uint64_t valueChanges_ = 0;
  std::int64_t defaultValue_ = 1;
  std::int64_t currentValue_ = 0;
  bool pressed_ = false;
  std::int64_t type_ = 0;
  // The event last sent. Once nothing else holds it, it is made afresh in
  // place for the next change: a key's every press and release would
  // otherwise take a new event from the heap.
  std::shared_ptr<VMKeyEvent> lastEvent_;
};
