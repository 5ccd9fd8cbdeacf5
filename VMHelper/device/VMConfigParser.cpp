#include "VMHelper/device/VMConfigParser.h"

#include <array>
#include <string_view>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/actions/combined/VMCombinedNormalTouchAction.h"
#include "VMHelper/actions/combined/VMCombinedSerialsClickTouchAction.h"
#include "VMHelper/actions/combined/VMCombinedTwoPointTouchAction.h"
#include "VMHelper/actions/keys/VMKeyMultiplePointContinuousTouchAction.h"
#include "VMHelper/actions/keys/VMKeyMultiplePointTouchAction.h"
#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"
#include "VMHelper/actions/keys/VMKeyPressClickAction.h"
#include "VMHelper/actions/keys/VMKeyResetTouchAction.h"
#include "VMHelper/actions/keys/VMKeySerialClickTouchAction.h"
#include "VMHelper/actions/keys/VMKeyTwoPointTouchAction.h"
#include "VMHelper/actions/mouse/VMWheelClickTouchAction.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {

using F = VMLayoutFormat;

void registerCompiler(plat::Process& process) { process.runtime().registerClass("VMConfigParser"); }
const plat::ProcessStartHook kRegister(registerCompiler);

void clear(const std::shared_ptr<VMVirturlElement>& slot) {
  if (slot) slot->clearAllAction();
}

// Kinds of the keys section whose actions are not built yet. "fire" is not
// among them: it only marks where the view control's fire key sits and never
// makes an action of its own.
constexpr std::array<const char*, 10> kKeyKindsToCome = {
    F::kMoba, F::kMoba2Controller, F::kSwipeMode,  F::kSmobaMap, F::kFpsView, F::kSmobaScan, F::kMfi,
    F::kGs,   F::kGsCombineKey,    F::kTouchRecord};

bool isKeyKindToCome(std::string_view kind) { return F::holdsKind(kKeyKindsToCome, kind); }

constexpr std::array<const char*, 7> kKeyKindsBuilt = {
    F::kNormal, F::kMultiClick, F::kTwoPoint, F::kTouchReset, F::kPressClick, F::kDivideClick, F::kDivideMultiClick};

bool isKeyKindBuilt(std::string_view kind) { return F::holdsKind(kKeyKindsBuilt, kind); }

void skipped(std::string_view format, std::initializer_list<plat::FormatArg> args) {
  plat::log(std::string("VMConfigParser: ") + std::string(format), args);
}

// Takes `action` through the rest of its creation: `makeActive` once all its
// properties are set.
template <class T>
std::shared_ptr<VMAction> activated(const std::shared_ptr<T>& action) {
  action->makeActive();
  return action;
}

// The point a "normal" key touches: the first of "down". A key without
// "down" touches (0, 0) like any key whose parameters are absent; a "down"
// that holds no point has no binding.
const plat::Json* firstDownPoint(const plat::Json& parameters, plat::Json& storage) {
  storage = F::object(parameters, F::kDown);
  if (storage.is_null()) {
    storage = plat::Json::object();
    return &storage;
  }
  if (!storage.is_array() || storage.empty() || !storage.front().is_object()) return nullptr;
  return &storage.front();
}

// The plain click key and its combination variant read the same parameters;
// only where the point stands differs.
void setNormalParameters(VMKeyNormalTouchAction& action, const plat::Json& point, const plat::Json& p) {
  action.setX(F::real(point, "x"));
  action.setY(F::real(point, "y"));
  action.setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
  action.setBackpackMode(F::integer(p, "backpackMode"));
}

// The two-point key and its combination variant read the same parameters.
void setTwoPointParameters(VMKeyTwoPointTouchAction& action, const plat::Json& p) {
  action.setDown_x(F::real(p, "down_x"));
  action.setDown_y(F::real(p, "down_y"));
  action.setUp_x(F::real(p, "up_x"));
  action.setUp_y(F::real(p, "up_y"));
  action.setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
  action.setMousePointerSwitch(F::isOn(p, "mousePointerSwitch"));
  action.setStickReset(F::isOn(p, "stickReset"));
}

}  // namespace

VMConfigParser::VMConfigParser() : plat::Object("VMConfigParser") {}

void VMConfigParser::configWithData(const plat::Json& record, GetFunkey getfunkey) {
  getfunkey_ = std::move(getfunkey);
  clearSlots();

  const plat::Json data = plat::valueFor(record, F::kData);
  keysConfig_ = plat::valueFor(data, F::kKeysConfig);
  joySticksConfig_ = plat::valueFor(data, F::kJoySticksConfig);
  dpadsConfig_ = plat::valueFor(data, F::kDpadsConfig);
  mouseConfig_ = plat::valueFor(data, F::kMouseConfig);
  touchpadConfig_ = plat::valueFor(data, F::kTouchpadConfig);
  combinedKeysConfig_ = plat::valueFor(data, F::kCombinedKeysConfig);
  globalConfig_ = plat::valueFor(data, F::kGlobalConfig);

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
  for (const auto& [member, entry] : F::keyedEntries(keysConfig_)) {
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
    if (!isKeyKindBuilt(kind)) {
      // Any other kind, "fire" included, binds nothing by design.
      if (isKeyKindToCome(kind)) skipped("keysConfig \"%@\": kind \"%@\" is not built yet; skipped", {member, kind});
      continue;
    }
    const plat::Json parameters = F::parametersOf(entry, kind);
    // Absent parameters read as zero; parameters of another shape are no entry.
    if (!parameters.is_null() && !parameters.is_object()) {
      skipped("keysConfig \"%@\": the parameters of \"%@\" are no dictionary; skipped", {member, kind});
      continue;
    }
    if (auto action = makeKeyAction(member, kind, parameters)) slot->addAction(action);
  }
}

std::shared_ptr<VMAction> VMConfigParser::makeKeyAction(const std::string& member, const std::string& kind,
                                                        const plat::Json& p) const {
  if (kind == F::kNormal) {
    plat::Json down;
    const plat::Json* point = firstDownPoint(p, down);
    if (!point) {
      skipped("keysConfig \"%@\": \"down\" holds no point; skipped", {member});
      return nullptr;
    }
    auto action = std::make_shared<VMKeyNormalTouchAction>();
    setNormalParameters(*action, *point, p);
    return activated(action);
  }
  if (kind == F::kMultiClick) {
    auto action = std::make_shared<VMKeySerialClickTouchAction>();
    action->setX(F::real(p, "x"));
    action->setY(F::real(p, "y"));
    action->setInterval(F::integer(p, "interval"));
    action->setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
    return activated(action);
  }
  if (kind == F::kTwoPoint) {
    auto action = std::make_shared<VMKeyTwoPointTouchAction>();
    setTwoPointParameters(*action, p);
    return activated(action);
  }
  if (kind == F::kTouchReset) return activated(std::make_shared<VMKeyResetTouchAction>());
  if (kind == F::kPressClick) {
    auto action = std::make_shared<VMKeyPressClickAction>();
    action->setX(F::real(p, "x"));
    action->setY(F::real(p, "y"));
    return activated(action);
  }
  if (kind == F::kDivideClick) {
    auto action = std::make_shared<VMKeyMultiplePointTouchAction>();
    action->setPoints(F::object(p, F::kPoints));
    action->setBackpackMode(F::integer(p, "backpackMode"));
    action->setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
    return activated(action);
  }
  if (kind == F::kDivideMultiClick) {
    auto action = std::make_shared<VMKeyMultiplePointContinuousTouchAction>();
    action->setInterval(F::integer(p, "interval"));
    action->setPoints(F::object(p, F::kPoints));
    return activated(action);
  }
  return nullptr;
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
    const plat::Json entry = plat::valueFor(mouseConfig_, name);
    const std::string kind = F::kindOf(entry, F::kKeyType);
    if (kind == F::kSwipeMode) {
      skipped("mouseConfig \"%@\": kind \"%@\" is not built yet; skipped", {name, kind});
      continue;
    }
    if (kind != F::kClick) continue;
    const plat::Json p = F::parametersOf(entry, kind);
    if (!p.is_null() && !p.is_object()) {
      skipped("mouseConfig \"%@\": the parameters of \"%@\" are no dictionary; skipped", {name, kind});
      continue;
    }
    auto action = std::make_shared<VMWheelClickTouchAction>();
    action->setX(F::real(p, "x"));
    action->setY(F::real(p, "y"));
    activated(action);
    if (const auto slot = slotAt(slots_.wheels, direction)) slot->addAction(action);
  }
}

void VMConfigParser::parserTouchpad() {
  const std::string kind = F::kindOf(touchpadConfig_, F::kTouchpadMode);
  // A touchpad of a kind outside the format binds nothing and asks no pad for
  // point reports; the known kinds come with the touchpad actions.
  if (F::holdsKind(F::sectionNamed(F::kTouchpadConfig)->kinds, kind))
    skipped("touchpadConfig (mode \"%@\") is not compiled yet; skipped", {kind});
}

void VMConfigParser::parserCombinedkeys() {
  if (combinedKeysConfig_.is_null()) return;
  if (!combinedKeysConfig_.is_array()) {
    skipped("combinedKeysConfig is no array; skipped", {});
    return;
  }
  std::size_t index = 0;
  for (const auto& entry : F::listedEntries(combinedKeysConfig_)) {
    const std::size_t at = index++;
    const std::string kind = F::kindOf(entry, F::kCombinedType);
    if (kind == F::kSwipeMode) {
      skipped("combinedKeysConfig %d: kind \"%@\" is not built yet; skipped", {at, kind});
      continue;
    }
    if (kind != F::kSetting && kind != F::kNormal && kind != F::kTwoPoint && kind != F::kMultiClick) continue;
    const plat::Json p = F::parametersOf(entry, kind);
    if (!p.is_null() && !p.is_object()) {
      skipped("combinedKeysConfig %d: the parameters of \"%@\" are no dictionary; skipped", {at, kind});
      continue;
    }
    if (kind == F::kSetting) {
      if (getfunkey_) getfunkey_(F::integer(p, F::kFunKey));
      continue;
    }

    // "keys" holds the function key, then the key pressed with it; only the
    // second one decides the slot (the function key is the device's).
    const plat::Json keys = F::object(p, F::kKeys);
    const auto keyId = keys.is_array() && keys.size() >= 2 ? F::keyId(keys[1]) : std::nullopt;
    const auto slot = keyId ? slotAt(slots_.combineKeys, *keyId) : nullptr;
    if (!slot) {
      skipped("combinedKeysConfig %d: \"keys\" names no key id 0..176 after the function key; skipped", {at});
      continue;
    }
    slot->addAction(makeCombinedAction(kind, p, *keyId));
  }
}

std::shared_ptr<VMAction> VMConfigParser::makeCombinedAction(const std::string& kind, const plat::Json& p,
                                                             std::int64_t keyId) const {
  if (kind == F::kNormal) {
    // The point stands in the parameters themselves, not in "down".
    auto action = std::make_shared<VMCombinedNormalTouchAction>();
    setNormalParameters(*action, p, p);
    action->setKeyId(keyId);
    return activated(action);
  }
  if (kind == F::kTwoPoint) {
    auto action = std::make_shared<VMCombinedTwoPointTouchAction>();
    setTwoPointParameters(*action, p);
    action->setKeyId(keyId);
    return activated(action);
  }
  auto action = std::make_shared<VMCombinedSerialsClickTouchAction>();
  action->setX(F::real(p, "x"));
  action->setY(F::real(p, "y"));
  // Written as a real by some editors: "150.9" is 150 ms.
  action->setInterval(F::truncatedReal(p, "interval"));
  action->setKeyId(keyId);
  action->setNeedRetouchFPSPoint(F::integer(p, "needRetouchFPSPoint"));
  return activated(action);
}

void VMConfigParser::parserOtherConfig() {
  if (globalConfig_.is_object() && globalConfig_.contains(F::kWzryLines))
    skipped("globalConfig \"wzryLines\" (the skill line) is not compiled yet; skipped", {});
}
