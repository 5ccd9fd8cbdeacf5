#pragma once
// The layout compiler: turns one layout record into actions and binds them to
// the slots of a virtual device. A compiler lives for one compile: the device
// makes a fresh one, hands it its slots and its list of all actions in one
// value (`setSlots`), calls `configWithData` once and drops it.
//
// A compile empties every slot first (each action hears `releseSelf` once per
// place it held) and the all-actions list, takes the seven sections of the
// record's "data", runs the section compilers in the fixed order keys,
// sticks, d-pads, mouse, touchpad, combination keys, global settings, and
// finally lists every bound action once in the all-actions list (key slots,
// stick slots, combination-key slots, wheel slots, touchpad slot, mouse slot).
// It tells the device its combination function key through `getfunkey`.
//
// Numbers are read with the layout format's readers only (numbers and decimal
// texts alike, an absent parameter as zero). An entry of the wrong shape, or a
// key id that cannot index a slot, is skipped with a log line and the compile
// goes on with the next one.
//
// A watcher of the actions (VMActionWatcher) hears of each action made, with
// its entry as the log names it.
//
// Each entry's kind is looked up in the registry of action kinds
// (VMActionKinds), which makes its action; the compiler itself knows no kind
// but the "setting" entry that names the function key, and decides the
// slots: each action also sits in the key slots its kind names (modifier,
// direction, switch, click, fire and aim keys) and in the slots of the
// controllers that steer it. An entry whose kind the section does not hold
// is skipped with a log line naming the section, the key and the kind; only
// the "fire" marker of a view control's key is silent.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/device/VMDeviceSlots.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMAction;
class VMVirturlElement;

class VMConfigParser : public plat::Object {
 public:
  using ActionList = VMDeviceSlots::ActionList;
  using Slots = VMDeviceSlots::Slots;
  using GetFunkey = std::function<void(std::int64_t key)>;

  VMConfigParser();

  // Skipped entries logged one by one in a compile; the rest are counted in
  // one line at its end.
  static constexpr std::size_t kSkipsLogged = 10;

  // Compiles the record ({"data": layout dictionary}; other keys ignored).
  void configWithData(const plat::Json& record, GetFunkey getfunkey);
  // YES when compiling the record into `slots` (empty slots of a device's
  // shape, dropped afterwards) binds at least one action. Nothing is
  // activated and nothing logged: a probe of outside layouts before they are
  // kept.
  static bool bindsAction(const plat::Json& record, VMDeviceSlots slots);

  void parserKeys();
  void parserSticks();
  void parserDpads();
  void parserMouse();
  void parserTouchpad();
  void parserCombinedkeys();
  void parserOtherConfig();

  // The device's own objects: the compile empties and refills them, and
  // makes the slots it binds to (a slot no layout used is null until then,
  // see VMDeviceSlots). The device hands them over together, by reference;
  // the single setters give the compiler lists of its own instead, sharing
  // the slot objects of the lists they do not replace.
  const VMDeviceSlots& slots() const { return *slots_; }
  void setSlots(VMDeviceSlots& slots) { slots_ = &slots; }
  const std::shared_ptr<ActionList>& allAction() const { return slots_->allAction; }
  void setAllAction(std::shared_ptr<ActionList> list) { own().allAction = std::move(list); }
  const Slots& virturlKeys() const { return slots_->keys; }
  void setVirturlKeys(Slots slots) { own().keys = std::move(slots); }
  const Slots& virturlCombineKeys() const { return slots_->combineKeys; }
  void setVirturlCombineKeys(Slots slots) { own().combineKeys = std::move(slots); }
  const Slots& virturlSticks() const { return slots_->sticks; }
  void setVirturlSticks(Slots slots) { own().sticks = std::move(slots); }
  const std::shared_ptr<VMVirturlElement>& virturMouse() const { return slots_->mouse; }
  void setVirturMouse(std::shared_ptr<VMVirturlElement> slot) { own().mouse = std::move(slot); }
  const Slots& virturlMouseWheels() const { return slots_->wheels; }
  void setVirturlMouseWheels(Slots slots) { own().wheels = std::move(slots); }
  const std::shared_ptr<VMVirturlElement>& virturlTouchpad() const { return slots_->touchpad; }
  void setVirturlTouchpad(std::shared_ptr<VMVirturlElement> slot) { own().touchpad = std::move(slot); }

  // The sections of the layout being compiled; empty when absent. The
  // compile refers to the record's own sections for its duration; a setter
  // gives the compiler its own copy.
  const plat::Json& keysConfig() const { return keysConfig_.get(); }
  void setKeysConfig(plat::Json section) { keysConfig_.set(std::move(section)); }
  const plat::Json& joySticksConfig() const { return joySticksConfig_.get(); }
  void setJoySticksConfig(plat::Json section) { joySticksConfig_.set(std::move(section)); }
  const plat::Json& dpadsConfig() const { return dpadsConfig_.get(); }
  void setDpadsConfig(plat::Json section) { dpadsConfig_.set(std::move(section)); }
  const plat::Json& mouseConfig() const { return mouseConfig_.get(); }
  void setMouseConfig(plat::Json section) { mouseConfig_.set(std::move(section)); }
  const plat::Json& touchpadConfig() const { return touchpadConfig_.get(); }
  void setTouchpadConfig(plat::Json section) { touchpadConfig_.set(std::move(section)); }
  const plat::Json& combinedKeysConfig() const { return combinedKeysConfig_.get(); }
  void setCombinedKeysConfig(plat::Json section) { combinedKeysConfig_.set(std::move(section)); }
  const plat::Json& globalConfig() const { return globalConfig_.get(); }
  void setGlobalConfig(plat::Json section) { globalConfig_.set(std::move(section)); }

  // Kept for the duration of one compile.
  const GetFunkey& getfunkey() const { return getfunkey_; }
  void setGetfunkey(GetFunkey block) { getfunkey_ = std::move(block); }

 private:
  void clearSlots();
  void collectActions();
  // Asks the touchpad gamepads for point reports: once for a touchpad
  // section, once for each MOBA key aimed by the touchpad and once for a
  // skill line that is switched on.
  void requestTouchpadPoints();
  // The compiler's own lists, for a single setter: a copy of the device's
  // (every slot made first, so that both keep sharing the slot objects) when
  // it was handed the device's.
  VMDeviceSlots& own();

  // One section: a reference into the record being compiled, or the
  // compiler's own value. A layout is compiled on every hand-over and every
  // controller change, and copying its sections cost more than the rest of
  // the compile together.
  class Section {
   public:
    Section() = default;
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    const plat::Json& get() const { return *section_; }
    void set(plat::Json section) {
      own_ = std::move(section);
      section_ = &own_;
    }
    // Valid while the record is: the compile lets go before it returns.
    void refer(const plat::Json& section) { section_ = &section; }
    void clear() { set(plat::Json()); }

   private:
    plat::Json own_;
    const plat::Json* section_ = &own_;
  };
  void referSections(const plat::Json& record);
  // The mouse entry: its kind lies under "specialMouse".
  void parserMouseXY(const plat::Json& mouseXY);
  void clearSections();

  VMDeviceSlots own_;
  VMDeviceSlots* slots_ = &own_;
  Section keysConfig_;
  Section joySticksConfig_;
  Section dpadsConfig_;
  Section mouseConfig_;
  Section touchpadConfig_;
  Section combinedKeysConfig_;
  Section globalConfig_;
  GetFunkey getfunkey_;
  bool probing_ = false;  // see bindsAction
};
