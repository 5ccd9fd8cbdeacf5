#include "VMHelper/core/VMTouchManager.h"

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMGameTypeCheck.h"

#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"

namespace {

constexpr const char* kUserSelectedKind = "vmuserselectedkind";
constexpr const char* kGameKind = "VMGameKind";
constexpr const char* kCustomDataName = "VMCustomDataName";
constexpr const char* kAppDidLaunched = "VMAppDidLaunched";
constexpr const char* kLaunchedMark = "launch";
constexpr const char* kKeyDisplayViewHide = "VMKeyDisyplayViewHide";

// The combination function key is kept per device kind, because each family
// of controllers has a different spare key to hold.
struct CombKeySetting {
  std::string_view kind;
  const char* key;
  std::int64_t defaultKey;
};
constexpr CombKeySetting kCombKeys[] = {
    {"0", "combKeyVex", 15},    // select
    {"1", "combKeyBrio", 132},  // 左Win: the mice and converters have no select
    {"2", "combKeyY4", 132},    // 左Win
    {"3", "combKeyDusk", 0},    // d-pad up
    {"4", "combKeyFern", 15},   // select
    {"5", "combKeyWisp", 15},   // select
};

// Any kind outside "0".."5", and no usage record yet, uses the first row.
const CombKeySetting& combKeyFor(const std::optional<std::string>& kind) {
  if (kind)
    for (const auto& row : kCombKeys)
      if (row.kind == *kind) return row;
  return kCombKeys[0];
}

// The device kind of the layout made current last, from the layout store's
// usage record.
std::optional<std::string> currentDeviceKind() {
  plat::Json kind = plat::valueFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind");
  if (!kind.is_string()) return std::nullopt;
  return kind.get<std::string>();
}

std::string localizedText(std::string_view key) { return VMLocalizedString(std::string(key)); }

std::string shownKeyName(const VMKeyName& row) {
  return row.localized ? localizedText(row.name) : std::string(row.name);
}

std::vector<std::string> shownKeyNames() {
  std::vector<std::string> names;
  names.reserve(vmKeyNames().size());
  for (const VMKeyName& row : vmKeyNames()) names.push_back(shownKeyName(row));
  return names;
}

bool equalsAny(const std::string& id, std::initializer_list<std::string_view> names) {
  for (auto name : names)
    if (id == name) return true;
  return false;
}

bool containsAny(const std::string& id, std::initializer_list<std::string_view> parts) {
  for (auto part : parts)
    if (id.find(part) != std::string::npos) return true;
  return false;
}

// A setting changes only when the file keeps it: a value the defaults refuse
// (the file would grow past what the next start reads) leaves the file as it
// was, and one the file could not be written with is taken back, so that what
// plays is what the next start reads. NO for either, so that a caller that
// tells the player can tell the truth; the defaults log each failure once.
bool store(const std::string& key, plat::Json value) {
  return plat::UserDefaults::standard()->setObjectAndSynchronize(key, std::move(value));
}

}  // namespace

VMTouchManager::VMTouchManager() : plat::Object("VMTouchManager"), startTime_(plat::wallClockNow()) {}

std::shared_ptr<VMTouchManager> VMTouchManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchManager>();
}

VMTouchManager& VMTouchManager::instance() { return plat::Process::current().instance<VMTouchManager>(); }

std::string VMTouchManager::origBundleID() { return VMBundle::getOrigBundleID(); }

// The supported-game check's game type for the host game.
VMGameType VMTouchManager::hostGameType() const {
  return gameTypeSource_ ? gameTypeSource_() : VMGameTypeCheck::shareInstance()->getGameType();
}

const std::string& VMTouchManager::bundleID() const {
  std::call_once(bundleIDOnce_, [this] { bundleID_ = VMBundle::withoutResignPrefix(origBundleID()); });
  return bundleID_;
}

std::optional<std::string> VMTouchManager::getUserSelectedKind() const {
  return plat::UserDefaults::standard()->stringForKey(kUserSelectedKind);
}

bool VMTouchManager::setUserSelectedKind(const std::string& kind) { return store(kUserSelectedKind, kind); }

std::string VMTouchManager::lastDataKind() const {
  return plat::stringFor(VMTouchDataManager::sharedManager()->dataRecord(), "lastKind");
}

std::int64_t VMTouchManager::getCombKey() const {
  const CombKeySetting& setting = combKeyFor(currentDeviceKind());
  plat::Json stored = plat::UserDefaults::standard()->objectForKey(setting.key);
  return stored.is_null() ? setting.defaultKey : plat::integerValue(stored);
}

// Writes where getCombKey reads, also before any layout was made current, so
// that a key set on the settings page is the key the device then uses.
bool VMTouchManager::setCombKey(std::int64_t key) {
  return store(combKeyFor(currentDeviceKind()).key, plat::formatD(key));
}

VMGameKind VMTouchManager::gameRealKind() const {
  switch (hostGameType()) {
    case VMGameType::GameControllerA:
    case VMGameType::GameControllerB:
      return VMGameKind::MFI;
    case VMGameType::GSGamePad:
      return VMGameKind::GSGamePad;
    default:
      return VMGameKind::Touches;
  }
}

VMGameKind VMTouchManager::gameKind() {
  plat::Json stored = plat::UserDefaults::standard()->objectForKey(kGameKind);
  if (!stored.is_null()) return plat::fromCode<VMGameKind>(plat::integerValue(stored));
  const VMGameKind kind = gameRealKind();
  setGameKind(kind);
  return kind;
}

bool VMTouchManager::setGameKind(VMGameKind kind) { return setGameKind(plat::codeOf(kind)); }
bool VMTouchManager::setGameKind(std::int64_t kind) { return store(kGameKind, plat::formatD(kind)); }

std::string VMTouchManager::getCustomDataName() {
  plat::Json counter = plat::UserDefaults::standard()->objectForKey(kCustomDataName);
  if (!counter.is_null()) return plat::format(localizedText("自定义%d"), {plat::intValue(counter)});
  customNameAddOne();
  return localizedText("自定义1");
}

bool VMTouchManager::customNameAddOne() {
  plat::Json counter = plat::UserDefaults::standard()->objectForKey(kCustomDataName);
  // Widened before adding, so a counter at the top of the range cannot overflow.
  const std::int64_t next = counter.is_null() ? 2 : std::int64_t{plat::intValue(counter)} + 1;
  return store(kCustomDataName, plat::formatD(next));
}

bool VMTouchManager::isFirstLaunch() const {
  return plat::UserDefaults::standard()->objectForKey(kAppDidLaunched).is_null();
}

bool VMTouchManager::setDidLaunched() { return store(kAppDidLaunched, kLaunchedMark); }

bool VMTouchManager::isCF() const {
  return equalsAny(bundleID(), {"com.tencent.tmgp.cf", "velmora85.com.tencent.tmgp.cf"});
}
bool VMTouchManager::isHYXD() const { return containsAny(bundleID(), {"com.netease.hyxd"}); }
bool VMTouchManager::isZJZ2() const { return containsAny(bundleID(), {"com.netease.zjzgfdts", "com.netease.chiji"}); }
bool VMTouchManager::isXMJZ() const { return containsAny(bundleID(), {"com.wali.xiaomiqiangzhan"}); }
bool VMTouchManager::isCJZC() const {
  return equalsAny(bundleID(),
                   {"com.tencent.tmgp.pubgmhd", "com.tencent.ig", "com.pubg.krmobile",
                    "velmora85.com.tencent.tmgp.pubgmhd", "velmora85.com.tencent.ig", "velmora85.com.pubg.krmobile"});
}
bool VMTouchManager::isQJCJ() const {
  return equalsAny(bundleID(), {"com.tencent.tmgp.pubgm", "velmora85.com.tencent.tmgp.pubgm"});
}
bool VMTouchManager::isGRSM() const { return containsAny(bundleID(), {"com.tencent.cldts"}); }
bool VMTouchManager::isWZRY() const {
  return equalsAny(bundleID(), {"com.tencent.smoba", "velmora85.com.tencent.smoba"});
}
bool VMTouchManager::isXCPD() const { return equalsAny(bundleID(), {"com.xd.Sausage", "velmora85.com.xd.Sausage"}); }
bool VMTouchManager::isWDSJ() const { return equalsAny(bundleID(), {"com.netease.mc", "velmora85.com.netease.mc"}); }

bool VMTouchManager::advanceEnableSet() const { return isCF() || isZJZ2() || isCJZC() || isXCPD(); }
bool VMTouchManager::canSetMouseMode() const { return !isXMJZ() && !isCJZC() && !isQJCJ(); }

bool VMTouchManager::alertNotPrompt(const std::string& key) const {
  return plat::UserDefaults::standard()->objectForKey(key) == plat::Json("1");
}

bool VMTouchManager::setAlert(const std::string& key, bool notPrompt) { return store(key, notPrompt ? "1" : "0"); }

bool VMTouchManager::setFloatingBallHide(bool hide) {
  // Shown is the flag's absence: taking it out frees room, so a ball can be
  // shown again even when the defaults are at their limit (false would take a
  // byte more than true there), and without the ball there is no tap into the
  // editor.
  return store(VMFloatingBallHide, hide ? plat::Json(true) : plat::Json());
}
void VMTouchManager::forgetFloatingBallHide() {
  plat::UserDefaults::standard()->removeObjectForKey(VMFloatingBallHide);
}

bool VMTouchManager::floatingBallIsHide() const {
  return plat::UserDefaults::standard()->boolForKey(VMFloatingBallHide);
}

// The key's name says "hide", but the value stored is the visibility as given;
// the key display reads it back the same way, so the two agree.
bool VMTouchManager::setKeyViewVisible(bool visible) { return store(kKeyDisplayViewHide, visible); }
bool VMTouchManager::keyViewIsVisble() const { return plat::UserDefaults::standard()->boolForKey(kKeyDisplayViewHide); }

std::vector<std::string> VMTouchManager::titles() { return shownKeyNames(); }

std::string VMTouchManager::title(std::size_t keyId) { return shownKeyName(vmKeyNames()[keyId]); }
