#pragma once
// The slots of one virtual device as one value. The device owns it and hands
// it to each compile whole. Its members are handles: a copy shares the
// slot objects and the all-actions list, which the compile empties and
// refills in place, so the device sees every binding without a copy back.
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

  // Every distinct action of the slots, each once at the first slot that
  // holds it, visiting the key slots, the stick slots, the combination-key
  // slots, the wheel slots, the touchpad slot and last the mouse slot: the
  // order in which orders, delegates and releases reach the actions.
  ActionList distinctActions() const;
};
