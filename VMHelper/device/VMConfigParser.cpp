#include "VMHelper/device/VMConfigParser.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/device/VMActionKinds.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "VMHelper/layouts/VMLayoutEntry.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

using F = VMLayoutFormat;
using Place = VMActionKinds::Place;

void registerCompiler(plat::Process& process) { process.runtime().registerClass("VMConfigParser"); }
const plat::ProcessStartHook kRegister(registerCompiler);

void clear(const std::shared_ptr<VMVirturlElement>& slot) {
  if (slot) slot->clearAllAction();
}

void skipped(std::string_view format, std::initializer_list<plat::FormatArg> args) {
  plat::log(std::string("VMConfigParser: ") + std::string(format), args);
}

// The row of an entry's kind when the kind makes an action. A kind without a
// row binds nothing by design ("fire", kinds outside the format); a kind
// whose action comes later says so, so that a layout that seems to do
// nothing says why.
const VMActionKinds::Kind* kindToMake(Place place, const std::string& where, const std::string& kind) {
  const VMActionKinds::Kind* row = VMActionKinds::find(place, kind);
  if (row && !row->isBuilt()) {
    skipped("%@: kind \"%@\" is not built yet; skipped", {where, kind});
    return nullptr;
  }
  return row;
}

// The entry's parameters, read in place: absent ones read as zero;
// parameters of another shape are no entry (null).
const plat::Json* readableParameters(const std::string& where, const plat::Json& entry, const std::string& kind) {
  const plat::Json& parameters = plat::valueRefFor(entry, kind);
  if (!parameters.is_null() && !parameters.is_object()) {
    skipped("%@: the parameters of \"%@\" are no dictionary; skipped", {where, kind});
    return nullptr;
  }
  return &parameters;
}

// The kind's action, made active; null, with the kind's reason in the log,
// when the kind refuses the entry.
std::shared_ptr<VMAction> made(const VMActionKinds::Kind& row, const std::string& where, VMLayoutEntry entry) {
  auto action = VMActionKinds::makeAction(row, entry);
  if (!action) {
    skipped("%@: %@; skipped", {where, entry.refusal()});
    return action;
  }
  for (const auto& remark : entry.notes()) skipped("%@: %@; skipped", {where, remark});
  return action;
}

}  // namespace

VMConfigParser::VMConfigParser() : plat::Object("VMConfigParser") {}

void VMConfigParser::configWithData(const plat::Json& record, GetFunkey getfunkey) {
  getfunkey_ = std::move(getfunkey);
  clearSlots();

  // Each section is copied once, straight from the record.
  const plat::Json& data = plat::valueRefFor(record, F::kData);
  keysConfig_ = plat::valueRefFor(data, F::kKeysConfig);
  joySticksConfig_ = plat::valueRefFor(data, F::kJoySticksConfig);
  dpadsConfig_ = plat::valueRefFor(data, F::kDpadsConfig);
  mouseConfig_ = plat::valueRefFor(data, F::kMouseConfig);
  touchpadConfig_ = plat::valueRefFor(data, F::kTouchpadConfig);
  combinedKeysConfig_ = plat::valueRefFor(data, F::kCombinedKeysConfig);
  globalConfig_ = plat::valueRefFor(data, F::kGlobalConfig);

  parserKeys();
  parserSticks();
  parserDpads();
  parserMouse();
  parserTouchpad();
  parserCombinedkeys();
  parserOtherConfig();

  collectActions();
  plat::log("VMConfigParser: the layout binds %d actions", {slots_.allAction ? slots_.allAction->size() : 0});
  getfunkey_ = nullptr;
}

void VMConfigParser::clearSlots() {
  // An action that sat in several places hears `releseSelf` once for each.
  for (const auto& slot : slots_.keys) clear(slot);
  for (const auto& slot : slots_.sticks) clear(slot);
  clear(slots_.mouse);
  for (const auto& slot : slots_.wheels) clear(slot);
  clear(slots_.touchpad);
  for (const auto& slot : slots_.combineKeys) clear(slot);
  if (slots_.allAction) slots_.allAction->clear();
}

void VMConfigParser::collectActions() {
  if (!slots_.allAction) return;
  // Filled in place: the list object is the virtual device's own.
  *slots_.allAction = slots_.distinctActions();
}

std::shared_ptr<VMVirturlElement> VMConfigParser::slotAt(const Slots& slots, std::int64_t index) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= slots.size()) return nullptr;
  return slots[static_cast<std::size_t>(index)];
}

void VMConfigParser::parserKeys() {
  if (!keysConfig_.is_null() && !keysConfig_.is_object()) {
    skipped("keysConfig is no dictionary; skipped", {});
    return;
  }
  if (!keysConfig_.is_object()) return;
  for (const auto& item : keysConfig_.items()) {
    const std::string& member = item.key();
    const plat::Json& entry = item.value();
    const auto keyId = F::keyIdOfMember(member);
    const auto slot = keyId ? slotAt(slots_.keys, *keyId) : nullptr;
    if (!slot) {
      skipped("keysConfig \"%@\" is no key id 0..176; skipped", {member});
      continue;
    }
    if (!entry.is_object()) {
      skipped("keysConfig \"%@\" is no dictionary; skipped", {member});
      continue;
    }
    const std::string kind = F::kindOf(entry, F::kKeyType);
    const std::string where = std::string(F::kKeysConfig) + " \"" + member + "\"";
    const VMActionKinds::Kind* row = kindToMake(Place::Keys, where, kind);
    if (!row) continue;
    const auto parameters = readableParameters(where, entry, kind);
    if (!parameters) continue;
    if (auto action = made(*row, where, VMLayoutEntry(*parameters))) slot->addAction(action);
  }
}

void VMConfigParser::parserSticks() {
  const auto entries = F::keyedEntries(joySticksConfig_);
  if (!entries.empty()) skipped("joySticksConfig is not compiled yet; its %d entries are skipped", {entries.size()});
}

void VMConfigParser::parserDpads() {
  const auto entries = F::listedEntries(dpadsConfig_);
  if (!entries.empty()) skipped("dpadsConfig is not compiled yet; its %d entries are skipped", {entries.size()});
}

void VMConfigParser::parserMouse() {
  if (!mouseConfig_.is_object()) return;
  if (mouseConfig_.contains(F::kMouseXY))
    skipped("mouseConfig \"mouseXY\" (pointer and view control) is not compiled yet; skipped", {});

  const std::array<std::pair<const char*, std::int64_t>, 2> wheels = {{{F::kScrollUp, 0}, {F::kScrollDown, 1}}};
  for (const auto& [name, direction] : wheels) {
    if (!mouseConfig_.contains(name)) continue;
    const plat::Json& entry = plat::valueRefFor(mouseConfig_, name);
    const std::string kind = F::kindOf(entry, F::kKeyType);
    const std::string where = std::string(F::kMouseConfig) + " \"" + name + "\"";
    const VMActionKinds::Kind* row = kindToMake(Place::Wheels, where, kind);
    if (!row) continue;
    const auto parameters = readableParameters(where, entry, kind);
    if (!parameters) continue;
    const auto action = made(*row, where, VMLayoutEntry(*parameters));
    if (const auto slot = slotAt(slots_.wheels, direction); action && slot) slot->addAction(action);
  }
}

void VMConfigParser::parserTouchpad() {
  const std::string kind = F::kindOf(touchpadConfig_, F::kTouchpadMode);
  // A touchpad of a kind without a row binds nothing and asks no pad for
  // point reports; the kinds of the registry come with the touchpad actions.
  const VMActionKinds::Kind* row = VMActionKinds::find(Place::Touchpad, kind);
  if (row && !row->isBuilt()) skipped("touchpadConfig (mode \"%@\") is not compiled yet; skipped", {kind});
}

void VMConfigParser::parserCombinedkeys() {
  if (combinedKeysConfig_.is_null()) return;
  if (!combinedKeysConfig_.is_array()) {
    skipped("combinedKeysConfig is no array; skipped", {});
    return;
  }
  std::size_t index = 0;
  for (const auto& entry : combinedKeysConfig_) {
    const std::size_t at = index++;
    const std::string kind = F::kindOf(entry, F::kCombinedType);
    const std::string where = std::string(F::kCombinedKeysConfig) + " " + std::to_string(at);
    // The "setting" entry makes no action: it names the function key.
    const bool setting = kind == F::kSetting;
    const VMActionKinds::Kind* row = setting ? nullptr : kindToMake(Place::CombinedKeys, where, kind);
    if (!setting && !row) continue;
    const auto parameters = readableParameters(where, entry, kind);
    if (!parameters) continue;
    if (setting) {
      if (getfunkey_) getfunkey_(F::integer(*parameters, F::kFunKey));
      continue;
    }

    // "keys" holds the function key, then the key pressed with it; only the
    // second one decides the slot (the function key is the device's).
    const plat::Json& keys = plat::valueRefFor(*parameters, F::kKeys);
    const auto keyId = keys.is_array() && keys.size() >= 2 ? F::keyId(keys[1]) : std::nullopt;
    const auto slot = keyId ? slotAt(slots_.combineKeys, *keyId) : nullptr;
    if (!slot) {
      skipped("combinedKeysConfig %d: \"keys\" names no key id 0..176 after the function key; skipped", {at});
      continue;
    }
    if (auto action = made(*row, where, VMLayoutEntry(*parameters, *keyId))) slot->addAction(action);
  }
}

void VMConfigParser::parserOtherConfig() {
  if (globalConfig_.is_object() && globalConfig_.contains(F::kWzryLines))
    skipped("globalConfig \"wzryLines\" (the skill line) is not compiled yet; skipped", {});
}
