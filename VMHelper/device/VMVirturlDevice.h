#pragma once
// The virtual device: the runtime form of one layout. It owns a fixed set of
// slots (one per key id, one per key id pressed together with the
// combination function key, per stick, per wheel direction, one for the mouse
// and one for the touchpad) that the layout compiler fills with actions, and
// routes every controller event to the actions of the one slot it addresses,
// keeping only the actions of the highest `permissions`. It switches the
// emulated controllers for the layout's output mode and carries out the
// orders actions send to each other (it is their `delegate`).
//
// A press and its release reach the same slot: the release of a key whose
// press went to its combination-key slot goes there too, even when the
// combination function key was let go in between, so no finger is left down.
// When presses of one key (two pads, say) went to both slots, the release
// reaches both. It also reaches the actions down to the `permissions` its
// press reached, so that an action risen above them meanwhile (the mouse's
// pointer mode over a plain key of its click key) does not keep the press's
// finger down. A stick coming to rest reaches, likewise, the actions down to
// the lowest level any of its movement since the last rest reached: a
// free-look key steering with the stick outranks the view control or the
// joystick there while held, and these must not go on turning or walking
// after it.
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "VMHelper/actions/VMAction.h"
#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/device/VMDeviceSlots.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMEvent;

class VMVirturlDevice : public plat::Object,
                        public VMActionDelegate,
                        public std::enable_shared_from_this<VMVirturlDevice> {
 public:
  static constexpr std::size_t kKeySlots = kVMKeyIdCount;
  static constexpr std::size_t kStickSlots = kVMGamepadStickCount;
  static constexpr std::size_t kWheelSlots = kVMScrollDirectionCount;
  // Events are dropped this long after every layout change, while the game
  // settles with the new actions.
  static constexpr double kWaitAfterLayout = 0.2;
  // The priority below which an action never hears an event.
  static constexpr std::int64_t kLowestPermissions = -1000;

  using ActionList = VMDeviceSlots::ActionList;
  using Slots = VMDeviceSlots::Slots;

  VMVirturlDevice();
  // Every list of a device's slots at its length, no slot made yet.
  static VMDeviceSlots newSlots();

  // Installs a layout record with its output mode and compiles it. The
  // device keeps the record immutable: the first form copies it once, the
  // second shares a record its caller keeps too (the root object's), so a
  // hand-over copies the layout only once.
  void updateAction(const plat::Json& record, VMGameKind dataType);
  void updateAction(std::shared_ptr<const plat::Json> record, VMGameKind dataType);
  // Compiles the device's own layout again (a controller came or went).
  void refreshData();
  // Routes one event. The caller holds the device for the call: an action may
  // drop the device's owner's reference while it reacts, and the slots live
  // as long as the device (the facade holds it; holding it again here cost a
  // weak reference made strong on every event).
  void setVMEvent(const std::shared_ptr<VMEvent>& event);
  // Routes a key release only when a press of that key reached this device
  // (the combination function key's included): the event entry keeps other
  // events from the device while a settings-window combination is held, but a
  // finger it pressed before must still come up.
  void releaseHeldKey(const std::shared_ptr<VMEvent>& event);
  // A controller left: the keys it held send no release any more. Every key
  // but those still held (by the controllers that stay) counts as up, the
  // function key too, so later keys go to their own slots; a pad that comes
  // back presses again what it holds.
  void forgetHeldKeys(const std::bitset<kKeySlots>& stillHeld);
  // Makes the device the `delegate` of every action of every slot.
  void setAllActionDelegate();
  // `releseSelf` once to every distinct action of the slots; they stay bound.
  void releaseAllAction();

  // Carries out the orders of the message on `allAction`, in its order,
  // through the runtime method of this selector: a patch may replace it, and
  // the simulator wraps it to print the orders (--orders).
  static constexpr const char* kOnActionNotificationSelector = "onActionNotification:";
  plat::Id onActionNotification(const plat::Json& message) override;

  const plat::Json& currentData() const;
  VMGameKind currentDataType() const { return currentDataType_; }
  // The slots and the all-actions list, created with the device and never
  // replaced; each compile empties and refills them. Slots no layout bound
  // are made when these ask for them (see VMDeviceSlots).
  const VMDeviceSlots& slots() const { return madeSlots(); }
  // The list object itself, which the compiler fills: every action of the
  // layout once, in the order orders reach them.
  const std::shared_ptr<ActionList>& allAction() const { return slots_.allAction; }
  const Slots& virturlKeys() const { return madeSlots().keys; }
  const Slots& virturlCombineKeys() const { return madeSlots().combineKeys; }
  const Slots& virturlSticks() const { return madeSlots().sticks; }
  const std::shared_ptr<VMVirturlElement>& virturMouse() const { return madeSlots().mouse; }
  const Slots& virturlMouseWheels() const { return madeSlots().wheels; }
  const std::shared_ptr<VMVirturlElement>& virturlTouchpad() const { return madeSlots().touchpad; }
  bool needWait() const { return needWait_; }
  std::int64_t combineFunKey() const { return combineFunKey_; }
  void setCombineFunKey(std::int64_t key) { combineFunKey_ = key; }
  bool combineFunKeyDown() const { return combineFunKeyDown_; }

 private:
  // Which slots heard presses of a key since its last release, as bits.
  static constexpr std::uint8_t kPressedKey = 1;
  static constexpr std::uint8_t kPressedCombineKey = 2;

  // The slots one event goes to: at most a key's two. Routing an event makes
  // no heap allocation.
  class SlotTargets {
   public:
    void add(VMVirturlElement* slot) { slots_[count_++] = slot; }
    VMVirturlElement* const* begin() const { return slots_.data(); }
    VMVirturlElement* const* end() const { return slots_.data() + count_; }

   private:
    std::array<VMVirturlElement*, 2> slots_{};
    std::size_t count_ = 0;
  };
  // No press of the key is on record: its release goes by the priorities alone.
  static constexpr std::int64_t kNoPress = std::numeric_limits<std::int64_t>::max();
  template <std::size_t N>
  static constexpr std::array<std::int64_t, N> noPresses() {
    std::array<std::int64_t, N> levels{};
    levels.fill(kNoPress);
    return levels;
  }
  // The actions of a slot that hear its event: its distinct actions of the
  // highest `permissions`, in slot order. A key's release also goes to those
  // down to the level its press went to (`pressLevel`): an action that rose
  // above the one holding the press's finger (the mouse's pointer mode over a
  // plain key of its click key) must not keep that finger from its release.
  // So does a stick's return to rest, down to the level its movement went
  // to: a free-look key that steers with the view control's stick outranks
  // it while held, and the view must not go on turning once given back.
  // A slot rarely holds more than a few.
  class Receivers {
   public:
    explicit Receivers(const VMVirturlElement& slot, std::int64_t pressLevel = kNoPress);
    const std::shared_ptr<VMAction>* begin() const { return spilled_.empty() ? few_.data() : spilled_.data(); }
    const std::shared_ptr<VMAction>* end() const { return begin() + (spilled_.empty() ? count_ : spilled_.size()); }
    // The lowest `permissions` that heard the event.
    std::int64_t level() const { return level_; }

   private:
    void add(const std::shared_ptr<VMAction>& action);

    std::int64_t level_ = kLowestPermissions;

    // More actions than this are told apart by a set, not one by one.
    static constexpr std::size_t kSearchedReceivers = 16;
    std::array<std::shared_ptr<VMAction>, 4> few_;
    std::size_t count_ = 0;
    std::vector<std::shared_ptr<VMAction>> spilled_;
  };

  // The slots with every slot made, for the accessors: their callers index
  // the lists themselves.
  const VMDeviceSlots& madeSlots() const;
  void switchEmulatedControllers(VMGameKind dataType);
  // The slots a key event goes to: none for the combination function key; a
  // press goes to one slot, a release to every slot that heard a press of it.
  SlotTargets keySlotsFor(std::int64_t key, bool pressed);

  // Never changed in place: shared with the root object, and read by
  // `refreshData` without a copy.
  std::shared_ptr<const plat::Json> currentData_;
  VMGameKind currentDataType_ = VMGameKind::Touches;
  // Mutable only so that the accessors can make the slots no layout bound.
  mutable VMDeviceSlots slots_;
  bool needWait_ = false;
  std::int64_t combineFunKey_ = -1;
  bool combineFunKeyDown_ = false;

  // Where each held key's presses went, so its release follows them.
  std::array<std::uint8_t, kKeySlots> pressedSlots_{};
  // The level of the actions each held key's press went to, in a slot of
  // several (kNoPress elsewhere).
  std::array<std::int64_t, kKeySlots> pressLevels_ = noPresses<kKeySlots>();
  // The lowest level of the actions each stick's movement since its last
  // rest went to, in a slot of several (kNoPress at rest).
  std::array<std::int64_t, kStickSlots> stickLevels_ = noPresses<kStickSlots>();
  // Counts layout changes: only the wait of the latest one ends it.
  std::uint64_t layoutGeneration_ = 0;
};
