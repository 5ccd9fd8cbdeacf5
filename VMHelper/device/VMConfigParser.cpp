#include "VMHelper/device/VMConfigParser.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/actions/VMAction.h"
#include "VMHelper/actions/skillline/VMSmobaSkillLineAction.h"
#include "VMHelper/actions/view/VMKeyFpsViewTouchAction.h"
#include "VMHelper/actions/view/VMMouseFPSAction.h"
#include "VMHelper/device/VMActionKinds.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

using F = VMLayoutFormat;
using Place = VMActionKinds::Place;

void registerCompiler(plat::Process& process) { process.runtime().registerClass("VMConfigParser"); }
const plat::ProcessStartHook kRegisterCompiler(registerCompiler);

void clear(const std::shared_ptr<VMVirturlElement>& slot) {
  if (slot) slot->clearAllAction();
}

// What the compile running on this thread skipped. A layout of ten thousand
// broken entries would otherwise write ten thousand lines: the first few are
// logged with their reasons, the rest only counted, and the compile sums them
// up at its end. A probe (VMConfigParser::bindsAction) logs nothing and
// activates nothing.
struct Skips {
  std::size_t count = 0;
  bool probing = false;
};
thread_local Skips* currentSkips = nullptr;

void skipped(std::string_view format, std::initializer_list<plat::FormatArg> args) {
  if (currentSkips && (currentSkips->probing || ++currentSkips->count > VMConfigParser::kSkipsLogged)) return;
  plat::log(std::string("VMConfigParser: ") + std::string(format), args);
}

// The tally of one compile, for its duration; compiles never nest, but a
// nested one would keep its own.
class SkipTally {
 public:
  explicit SkipTally(bool probing) : outer_(currentSkips) {
    skips_.probing = probing;
    currentSkips = &skips_;
  }
  ~SkipTally() { currentSkips = outer_; }
  SkipTally(const SkipTally&) = delete;
  SkipTally& operator=(const SkipTally&) = delete;
  const Skips& skips() const { return skips_; }

 private:
  Skips skips_;
  Skips* outer_;
};

// Where an entry stands, as the log names it: `keysConfig "12"`,
// `combinedKeysConfig 3`. Written out only for a line that is logged: most
// entries of a layout bind without one, and the texts were a good share of a
// compile.
struct Where {
  const char* section;
  std::string_view member;  // the member name of a keyed entry
  bool listed = false;      // an entry of a list, at `index`
  std::size_t index = 0;

  std::string text() const {
    std::string out = section;
    if (listed) return out.append(" ").append(std::to_string(index));
    // A section that is one entry (the touchpad's) is named alone.
    if (member.empty()) return out;
    return out.append(" \"").append(member).append("\"");
  }
};

// The entry's kind, read in place (see VMLayoutFormat::kindOf).
std::string_view kindOf(const plat::Json& entry, std::string_view selector) {
  const plat::Json& kind = plat::valueRefFor(entry, selector);
  return kind.is_string() ? std::string_view(kind.get_ref<const std::string&>()) : std::string_view();
}

// The row of an entry's kind. A kind without one is skipped with the reason
// in the log, so that a layout that seems to do nothing says why; only "fire"
// is silent, as it marks where a view control's fire key sits and is meant to
// make nothing.
const VMActionKinds::Kind* kindToMake(Place place, const Where& where, std::string_view kind) {
  if (const VMActionKinds::Kind* row = VMActionKinds::find(place, kind)) return row;
  if (place == Place::Keys && kind == F::kFire) return nullptr;
  const std::string_view selector = VMActionKinds::selectorOf(place);
  if (kind.empty())
    skipped("%@: \"%@\" is missing or no text; skipped", {where.text(), selector});
  else
    skipped("%@: \"%@\" \"%@\" is no kind of %@; skipped",
            {where.text(), selector, kind, std::string_view(VMActionKinds::sectionOf(place))});
  return nullptr;
}

// The row of an entry that names its kind itself; null, with the reason in
// the log, for an entry that is no dictionary or names no kind the place has.
const VMActionKinds::Kind* rowFor(Place place, const Where& where, const plat::Json& entry) {
  if (!entry.is_object()) {
    skipped("%@ is no dictionary; skipped", {where.text()});
    return nullptr;
  }
  return kindToMake(place, where, kindOf(entry, VMActionKinds::selectorOf(place)));
}

// The entry's parameters, read in place: absent ones read as zero;
// parameters of another shape are no entry (null). The native key pair's are
// a list of its two keys.
const plat::Json* readableParameters(const Where& where, const plat::Json& entry, std::string_view kind) {
  const plat::Json& parameters = plat::valueRefFor(entry, kind);
  const bool list = kind == F::kGsCombineKey && parameters.is_array();
  if (!parameters.is_null() && !parameters.is_object() && !list) {
    skipped("%@: the parameters of \"%@\" are no dictionary; skipped", {where.text(), kind});
    return nullptr;
  }
  return &parameters;
}

// The kind's action, made active; null, with the kind's reason in the log,
// when the kind refuses the entry. The entry reads the layout in place.
std::shared_ptr<VMAction> made(const VMActionKinds::Kind& row, const Where& where, VMLayoutEntry entry) {
  auto action = VMActionKinds::makeAction(row, entry, !(currentSkips && currentSkips->probing));
  if (!action) {
    skipped("%@: %@; skipped", {where.text(), entry.refusal()});
    return action;
  }
  for (const auto& remark : entry.notes()) skipped("%@: %@; skipped", {where.text(), remark});
  if (VMActionWatcher* watcher = VMActionWatcher::watching())
    watcher->made(*action,
                  {where.section, where.member, where.listed ? std::optional<std::size_t>(where.index) : std::nullopt});
  return action;
}

// The key slots the kind names for its action (modifier and direction keys),
// in the kind's order; a key id outside the slots is left out with a log line
// and the rest still binds.
void bindKeys(VMDeviceSlots& slots, const VMActionKinds::Kind& row, const std::shared_ptr<VMAction>& action,
              const Where& where) {
  if (!row.keys) return;
  for (const auto& key : row.keys(*action)) {
    if (key.optional && key.keyId < 0) continue;
    VMVirturlElement* const slot = slots.keySlot(key.keyId);
    if (!slot) {
      skipped("%@: \"%@\" %d is no key id 0..176; that key is not bound", {where.text(), key.name, key.keyId});
      continue;
    }
    slot->addAction(action);
  }
}

// The slots of the controllers that steer the action (the aiming stick of a
// MOBA skill key), in the kind's order; a code past the touchpad binds
// nothing, by design ("4" and "5" name two-input forms that bind their
// controllers under their own kind).
// Returns how many of them want the touchpad's point reports.
std::size_t bindControllers(VMDeviceSlots& slots, const VMActionKinds::Kind& row,
                            const std::shared_ptr<VMAction>& action, const plat::Json& parameters, const Where& where) {
  std::size_t pointReports = 0;
  if (!row.controllers) return pointReports;
  for (const auto& controller : row.controllers(*action, parameters)) {
    VMVirturlElement* slot = nullptr;
    switch (controller.code) {
      case 0:
      case 1:
        slot = slots.stickSlot(controller.code);
        break;
      case 2:
        slot = slots.mouseSlot();
        break;
      case 3:
        slot = slots.touchpadSlot();
        break;
      default:
        if (controller.code < 0)
          skipped("%@: \"%@\" %d is no controller; only the key is bound",
                  {where.text(), controller.name, controller.code});
        continue;
    }
    slot->addAction(action);
    if (controller.pointReports) ++pointReports;
  }
  return pointReports;
}

// The free-look key also sits in the slot of the controller that drags its
// touch.
void bindFreeLookController(VMDeviceSlots& slots, const std::shared_ptr<VMKeyFpsViewTouchAction>& action,
                            const Where& where) {
  using C = VMKeyFpsViewTouchAction::Controller;
  VMVirturlElement* slot = nullptr;
  switch (static_cast<C>(action->controllerId())) {
    case C::LeftStick:
    case C::RightStick:
      slot = slots.stickSlot(action->controllerId());
      break;
    case C::Mouse:
      slot = slots.mouseSlot();
      break;
    case C::Touchpad:
      slot = slots.touchpadSlot();
      break;
  }
  if (!slot) {
    skipped("%@: \"controller\" %d is no stick, mouse or touchpad; only the key is bound",
            {where.text(), action->controllerId()});
    return;
  }
  slot->addAction(action);
}

}  // namespace

VMConfigParser::VMConfigParser() : plat::Object("VMConfigParser") {}

void VMConfigParser::configWithData(const plat::Json& record, GetFunkey getfunkey) {
  const SkipTally tally(probing_);
  getfunkey_ = std::move(getfunkey);
  clearSlots();

  referSections(record);

  parserKeys();
  parserSticks();
  parserDpads();
  parserMouse();
  parserTouchpad();
  parserCombinedkeys();
  parserOtherConfig();

  collectActions();
  if (!probing_) {
    const std::size_t skips = tally.skips().count;
    if (skips > kSkipsLogged)
      plat::log("VMConfigParser: %d more entries were skipped (%d in all)", {skips - kSkipsLogged, skips});
    const std::size_t bound = slots_->allAction ? slots_->allAction->size() : 0;
    plat::log(bound == 1 ? "VMConfigParser: the layout binds %d action" : "VMConfigParser: the layout binds %d actions",
              {bound});
  }
  // The record is the caller's: no reference into it outlives the compile.
  clearSections();
  getfunkey_ = nullptr;
}

void VMConfigParser::referSections(const plat::Json& record) {
  const plat::Json& data = plat::valueRefFor(record, F::kData);
  keysConfig_.refer(plat::valueRefFor(data, F::kKeysConfig));
  joySticksConfig_.refer(plat::valueRefFor(data, F::kJoySticksConfig));
  dpadsConfig_.refer(plat::valueRefFor(data, F::kDpadsConfig));
  mouseConfig_.refer(plat::valueRefFor(data, F::kMouseConfig));
  touchpadConfig_.refer(plat::valueRefFor(data, F::kTouchpadConfig));
  combinedKeysConfig_.refer(plat::valueRefFor(data, F::kCombinedKeysConfig));
  globalConfig_.refer(plat::valueRefFor(data, F::kGlobalConfig));
}

void VMConfigParser::clearSections() {
  for (Section* section : {&keysConfig_, &joySticksConfig_, &dpadsConfig_, &mouseConfig_, &touchpadConfig_,
                           &combinedKeysConfig_, &globalConfig_})
    section->clear();
}

void VMConfigParser::clearSlots() {
  // An action that sat in several places hears `releseSelf` once for each.
  VMDeviceSlots& slots = *slots_;
  for (const auto& slot : slots.keys) clear(slot);
  for (const auto& slot : slots.sticks) clear(slot);
  clear(slots.mouse);
  for (const auto& slot : slots.wheels) clear(slot);
  clear(slots.touchpad);
  for (const auto& slot : slots.combineKeys) clear(slot);
  if (slots.allAction) slots.allAction->clear();
}

void VMConfigParser::collectActions() {
  if (!slots_->allAction) return;
  // Filled in place: the list object is the virtual device's own.
  *slots_->allAction = slots_->distinctActions();
}

VMDeviceSlots& VMConfigParser::own() {
  if (slots_ != &own_) {
    slots_->makeAll();
    own_ = *slots_;
    slots_ = &own_;
  }
  return own_;
}

void VMConfigParser::parserKeys() {
  const plat::Json& keysConfig = keysConfig_.get();
  if (!keysConfig.is_null() && !keysConfig.is_object()) {
    skipped("keysConfig is no dictionary; skipped", {});
    return;
  }
  if (!keysConfig.is_object()) return;
  for (const auto& item : keysConfig.items()) {
    const std::string& member = item.key();
    const auto keyId = F::keyIdOfMember(member);
    VMVirturlElement* const slot = keyId ? slots_->keySlot(*keyId) : nullptr;
    if (!slot) {
      skipped("keysConfig \"%@\" is no key id 0..176; skipped", {member});
      continue;
    }
    const Where where{F::kKeysConfig, member};
    const VMActionKinds::Kind* row = rowFor(Place::Keys, where, item.value());
    if (!row) continue;
    const auto parameters = readableParameters(where, item.value(), row->name);
    if (!parameters) continue;
    auto action = made(*row, where, VMLayoutEntry::inPlace(*parameters));
    if (!action) continue;
    slot->addAction(action);
    for (auto asks = bindControllers(*slots_, *row, action, *parameters, where); asks > 0; --asks)
      requestTouchpadPoints();
    if (const auto freeLook = std::dynamic_pointer_cast<VMKeyFpsViewTouchAction>(action))
      bindFreeLookController(*slots_, freeLook, where);
  }
}

void VMConfigParser::parserSticks() {
  const plat::Json& section = joySticksConfig_.get();
  if (section.is_null()) return;
  if (!section.is_object()) {
    skipped("joySticksConfig is no dictionary; skipped", {});
    return;
  }
  for (const auto& item : section.items()) {
    const std::string& member = item.key();
    const auto stickId = F::keyIdOfMember(member);
    // The slot is the section key's, never the entry's own "stickId".
    VMVirturlElement* const slot = stickId ? slots_->stickSlot(*stickId) : nullptr;
    if (!slot) {
      skipped("joySticksConfig \"%@\" is no stick id 0..1; skipped", {member});
      continue;
    }
    const Where where{F::kJoySticksConfig, member};
    const VMActionKinds::Kind* row = rowFor(Place::Sticks, where, item.value());
    if (!row) continue;
    const auto parameters = readableParameters(where, item.value(), row->name);
    if (!parameters) continue;
    auto action = made(*row, where, VMLayoutEntry::inPlace(*parameters));
    if (!action) continue;
    bindKeys(*slots_, *row, action, where);
    slot->addAction(action);
  }
}

void VMConfigParser::parserDpads() {
  const plat::Json& section = dpadsConfig_.get();
  if (section.is_null()) return;
  if (!section.is_array()) {
    skipped("dpadsConfig is no array; skipped", {});
    return;
  }
  std::size_t index = 0;
  for (const auto& entry : section) {
    const Where where{F::kDpadsConfig, {}, true, index++};
    const VMActionKinds::Kind* row = rowFor(Place::Dpads, where, entry);
    if (!row) continue;
    const auto parameters = readableParameters(where, entry, row->name);
    if (!parameters) continue;
    // A d-pad has no slot of its own: it lives in its keys' slots.
    if (auto action = made(*row, where, VMLayoutEntry::inPlace(*parameters))) bindKeys(*slots_, *row, action, where);
  }
}

void VMConfigParser::parserMouse() {
  const plat::Json& mouseConfig = mouseConfig_.get();
  if (mouseConfig.is_null()) return;
  if (!mouseConfig.is_object()) {
    skipped("mouseConfig is no dictionary; skipped", {});
    return;
  }
  if (mouseConfig.contains(F::kMouseXY)) parserMouseXY(plat::valueRefFor(mouseConfig, F::kMouseXY));

  const std::array<std::pair<const char*, std::int64_t>, 2> wheels = {{{F::kScrollUp, 0}, {F::kScrollDown, 1}}};
  for (const auto& [name, direction] : wheels) {
    if (!mouseConfig.contains(name)) continue;
    const plat::Json& entry = plat::valueRefFor(mouseConfig, name);
    const Where where{F::kMouseConfig, name};
    const VMActionKinds::Kind* row = rowFor(Place::Wheels, where, entry);
    if (!row) continue;
    const auto parameters = readableParameters(where, entry, row->name);
    if (!parameters) continue;
    if (const auto action = made(*row, where, VMLayoutEntry::inPlace(*parameters)))
      slots_->wheelSlot(direction)->addAction(action);
  }
}

void VMConfigParser::parserMouseXY(const plat::Json& mouseXY) {
  const Where where{F::kMouseConfig, F::kMouseXY};
  if (!mouseXY.is_object()) {
    skipped("%@ is no dictionary; skipped", {where.text()});
    return;
  }
  // The kind is named one level down; the action reads the switch keys and
  // the pointer's parameters from "mouseXY" itself.
  const std::string_view kind = kindOf(plat::valueRefFor(mouseXY, "specialMouse"), F::kSpecialMode);
  const VMActionKinds::Kind* row = kindToMake(Place::Mouse, where, kind);
  if (!row) return;
  auto action = made(*row, where, VMLayoutEntry::inPlace(mouseXY));
  if (!action) return;
  if (const auto fps = std::dynamic_pointer_cast<VMMouseFPSAction>(action); fps && fps->scrolls()) {
    slots_->wheelSlot(0)->addAction(action);
    slots_->wheelSlot(1)->addAction(action);
  }
  slots_->mouseSlot()->addAction(action);
  bindKeys(*slots_, *row, action, where);
}

void VMConfigParser::parserTouchpad() {
  const plat::Json& entry = touchpadConfig_.get();
  // The editor writes an empty section for a layout without a touchpad.
  if (entry.is_null() || (entry.is_object() && entry.empty())) return;
  const Where where{F::kTouchpadConfig, {}};
  const VMActionKinds::Kind* row = rowFor(Place::Touchpad, where, entry);
  if (!row) return;
  const auto parameters = readableParameters(where, entry, row->name);
  if (!parameters) return;
  auto action = made(*row, where, VMLayoutEntry::inPlace(*parameters));
  if (!action) return;
  slots_->touchpadSlot()->addAction(action);
  bindKeys(*slots_, *row, action, where);
  // Both kinds follow the finger's place on the pad, whatever it reported
  // before.
  requestTouchpadPoints();
}

void VMConfigParser::parserCombinedkeys() {
  const plat::Json& combinedKeysConfig = combinedKeysConfig_.get();
  if (combinedKeysConfig.is_null()) return;
  if (!combinedKeysConfig.is_array()) {
    skipped("combinedKeysConfig is no array; skipped", {});
    return;
  }
  std::size_t index = 0;
  for (const auto& entry : combinedKeysConfig) {
    const std::size_t at = index++;
    const Where where{F::kCombinedKeysConfig, {}, true, at};
    // The "setting" entry makes no action: it names the function key.
    const bool setting = entry.is_object() && kindOf(entry, F::kCombinedType) == F::kSetting;
    const VMActionKinds::Kind* row = setting ? nullptr : rowFor(Place::CombinedKeys, where, entry);
    if (!setting && !row) continue;
    const auto parameters = readableParameters(where, entry, setting ? F::kSetting : row->name);
    if (!parameters) continue;
    if (setting) {
      if (getfunkey_) getfunkey_(F::integer(*parameters, F::kFunKey));
      continue;
    }

    // "keys" holds the function key, then the key pressed with it; only the
    // second one decides the slot (the function key is the device's).
    const plat::Json& keys = plat::valueRefFor(*parameters, F::kKeys);
    const auto keyId = keys.is_array() && keys.size() >= 2 ? F::keyId(keys[1]) : std::nullopt;
    VMVirturlElement* const slot = keyId ? slots_->combineKeySlot(*keyId) : nullptr;
    if (!slot) {
      skipped("combinedKeysConfig %d: \"keys\" names no key id 0..176 after the function key; skipped", {at});
      continue;
    }
    if (auto action = made(*row, where, VMLayoutEntry::inPlace(*parameters, *keyId))) slot->addAction(action);
  }
}

void VMConfigParser::parserOtherConfig() {
  const plat::Json& globalConfig = globalConfig_.get();
  if (globalConfig.is_null()) return;
  if (!globalConfig.is_object()) {
    skipped("globalConfig is no dictionary; skipped", {});
    return;
  }
  // Other global members are settings the editor keeps for itself.
  if (!globalConfig.contains(F::kWzryLines)) return;
  const Where where{F::kGlobalConfig, F::kWzryLines};
  const VMActionKinds::Kind* row = VMActionKinds::find(Place::Global, F::kWzryLines);
  const auto parameters = readableParameters(where, globalConfig, F::kWzryLines);
  if (!row || !parameters) return;
  const auto action = made(*row, where, VMLayoutEntry::inPlace(*parameters));
  const auto line = std::dynamic_pointer_cast<VMSmobaSkillLineAction>(action);
  if (!line) return;
  // Its key acts with the function key held; without one the overlay still
  // follows the right stick and the touchpad.
  if (VMVirturlElement* const slot = slots_->combineKeySlot(line->key()))
    slot->addAction(action);
  else
    skipped("%@: \"keys\" names no key id 0..176 after the function key; the key is not bound", {where.text()});
  slots_->touchpadSlot()->addAction(action);
  slots_->stickSlot(1)->addAction(action);
  if (line->enable()) requestTouchpadPoints();
}

void VMConfigParser::requestTouchpadPoints() {
  // The touchpad gamepads report offsets unless asked for points.
  if (!probing_) VMGameControllerManager::sharedManager()->setTouchpadMode(0);
}

bool VMConfigParser::bindsAction(const plat::Json& record, VMDeviceSlots slots) {
  auto parser = std::make_shared<VMConfigParser>();
  parser->probing_ = true;
  parser->setSlots(slots);
  parser->configWithData(record, [](std::int64_t) {});
  return slots.allAction && !slots.allAction->empty();
}
