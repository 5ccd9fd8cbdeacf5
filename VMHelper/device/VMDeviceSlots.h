#pragma once
// The slots of one virtual device as one value. The device owns it and hands
// it to each compile by reference: the compile empties and refills the slots
// and the all-actions list in place, so the device sees every binding without
// a copy back.
//
// A slot object is made the first time something is bound to it or asks for
// it: a device is made for every layout handed over, and a layout binds a few
// dozen of its 358 slots. Until then its place in the list is null, which
// routing and the compile read as an empty slot. `makeAll` makes the rest, for
// callers that hold the lists themselves.
#include <cstdint>
#include <memory>
#include <vector>

class VMAction;
class VMVirturlElement;

struct VMDeviceSlots {
  using ActionList = std::vector<std::shared_ptr<VMAction>>;
  using Slots = std::vector<std::shared_ptr<VMVirturlElement>>;

  // Every action of the layout once, in the order orders reach them.
  std::shared_ptr<ActionList> allAction;
  Slots keys;         // index = key id
  Slots combineKeys;  // index = key id pressed with the combination function key
  Slots sticks;       // index = stick id
  std::shared_ptr<VMVirturlElement> mouse;
  Slots wheels;  // index = scroll direction
  std::shared_ptr<VMVirturlElement> touchpad;

  // The slot at `index`, made with its role when it is first needed; null
  // when the list has no such index.
  VMVirturlElement* keySlot(std::int64_t index);
  VMVirturlElement* combineKeySlot(std::int64_t index);
  VMVirturlElement* stickSlot(std::int64_t index);
  VMVirturlElement* wheelSlot(std::int64_t index);
  VMVirturlElement* mouseSlot();
  VMVirturlElement* touchpadSlot();
  // Makes every slot of the lists and the two single slots.
  void makeAll();

  // Every distinct action of the slots, each once at the first slot that
  // holds it, visiting the key slots, the stick slots, the combination-key
  // slots, the wheel slots, the touchpad slot and last the mouse slot: the
  // order in which orders, delegates and releases reach the actions.
  ActionList distinctActions() const;

 private:
  // Set once every slot is made; slots are never taken away again.
  bool allMade_ = false;
};
