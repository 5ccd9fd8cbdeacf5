#include "VMHelper/layouts/VMMFIItemManager.h"

#include <algorithm>
#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Values.h"

namespace {
void registerAssignment(plat::Process& process) { process.runtime().registerClass("VMMFIItemManager"); }
const plat::ProcessStartHook kRegisterAssignment(registerAssignment);

// Slow and slow-lock rows: their keys go to the stick or d-pad, not to "keysConfig".
constexpr std::int32_t kMfiSlowAction = 13;
constexpr std::int32_t kMfiSlowLockAction = 14;
constexpr std::int32_t kGsSlowAction = 19;
constexpr std::int32_t kGsSlowLockAction = 20;
constexpr double kSlowFactor = 0.01;
// The d-pad keys of the brand's mouse keypad and of keyboards: W, S, A, D.
constexpr std::int64_t kKeypadDpad[] = {51, 52, 53, 54};
constexpr std::int64_t kKeyboardDpad[] = {94, 108, 107, 109};
constexpr std::int64_t kMouseClickKey = 25;
constexpr std::int64_t kMouseSwitchKey = 27;

std::optional<plat::Json> bundleList(const std::string& name) {
  const auto bundle = VMBundle::pUhAYaMzREMyUfcE();
  if (!bundle) return std::nullopt;
  const auto path = bundle->pathForResource(name, "plist");
  if (!path) return std::nullopt;
  return plat::plist::read(*path);
}

// The family and the name of the first connected controller: whom the rows
// are for. Nothing when none is connected.
struct RowsOwner {
  std::string family;
  std::string controllerName;
};
std::optional<RowsOwner> firstController() {
  const plat::Json connected = VMTouchBluetoothManager::sharedManager()->connectedController();
  if (connected.empty()) return std::nullopt;
  // The family as `currentDeviceID2` names it, of the same controller.
  return RowsOwner{VMTouchBluetoothManager::controllerKind2(connected.front()),
                   plat::stringFor(connected.front(), "controllerName")};
}

std::string defaultsName(const std::string& chip, bool mfi) {
  std::string name;
  if (chip == "0") name = "default_actionid_keyid_nvex";
  if (chip == "1") name = "default_actionid_keyid_q1";
  if (chip == "2") name = "default_actionid_keyid_brio";
  if (name.empty()) return name;
  return mfi ? name + "_mfi" : name;
}

bool isDecimal(const std::string& text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  if (i == text.size()) return false;
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The assignment's key for an action. An action the assignment lacks, or whose
// entry is no key id, has no key: reading it as 0 would bind the d-pad's up.
std::int32_t assignedKey(const plat::Json& assignment, const std::string& action) {
  if (!assignment.is_object()) return VMMFIItem::kNoKey;
  const auto it = assignment.find(action);
  if (it == assignment.end()) return VMMFIItem::kNoKey;
  const plat::Json& value = *it;
  std::int64_t key = VMMFIItem::kNoKey;
  if (value.is_number_integer()) key = value.get<std::int64_t>();
  if (value.is_string() && isDecimal(value.get<std::string>())) key = plat::integerValue(value);
  return isVMKeyId(key) ? static_cast<std::int32_t>(key) : VMMFIItem::kNoKey;
}

std::string keyNameIn(const std::optional<plat::Json>& names, std::int32_t keyid) {
  if (names && names->is_object()) {
    const auto it = names->find(plat::formatD(keyid));
    if (it != names->end() && it->is_string()) return it->get<std::string>();
  }
  return VMMFIItemManager::kNoKeyName;
}

float speedOf(const plat::Json& assignment, const char* key) {
  const float speed = plat::floatFor(assignment, key);
  return std::isfinite(speed) ? speed : 0.0f;
}
}  // namespace

VMMFIItemManager::VMMFIItemManager() : plat::Object("VMMFIItemManager") {}

std::shared_ptr<VMMFIItemManager> VMMFIItemManager::sharedManager() {
  return plat::Process::current().singleton<VMMFIItemManager>();
}

void VMMFIItemManager::loadData() {
  auto first = firstController();
  if (!first) return;
  chip_ = std::move(first->family);
  chipControllerName_ = std::move(first->controllerName);
  loadRowsOfMode();
}

bool VMMFIItemManager::holdsTheFirstController() const {
  const auto first = firstController();
  return !first || (first->family == chip_ && first->controllerName == chipControllerName_);
}

void VMMFIItemManager::loadRowsOfMode() {
  const VMGameKind mode = VMTouchManager::sharedManager()->gameKind();
  if (mode == VMGameKind::MFI) loadRows(true);
  if (mode == VMGameKind::GSGamePad) loadRows(false);
}

void VMMFIItemManager::resetData() {
  reset_ = true;
  loadData();
  // No controller (the pad went while the page's menu was open): the rows
  // held, of the family connected last, take its defaults now. Left to the
  // next load, the restore would be shown but never saved, and would land on
  // whichever family connects next.
  if (reset_ && !dataArray_.empty()) loadRowsOfMode();
  saveData();
}

plat::Json VMMFIItemManager::assignment(bool mfi) {
  const std::string defaults = defaultsName(chip_, mfi);
  const auto defaultList = [&] {
    const auto list = defaults.empty() ? std::nullopt : bundleList(defaults);
    return list && list->is_object() ? *list : plat::Json::object();
  };
  if (reset_) {
    reset_ = false;
    return defaultList();
  }
  const auto path = savePath();
  const bool existed = plat::files::exists(path);
  if (auto saved = plat::plist::readDictionarySettingBadAside(path)) return *saved;
  if (existed)
    plat::logLine("VMMFIItemManager: the saved assignment of family " + chip_ +
                  " could not be read; the defaults are used");
  return defaultList();
}

void VMMFIItemManager::loadRows(bool mfi) {
  const plat::Json assigned = assignment(mfi);
  const auto listed = bundleList(mfi ? "actionidShowList_mfi" : "actionidShowList");
  const auto keyNames = bundleList("keyid_name");
  const auto actionNames = bundleList(mfi ? "actionid_name_mfi" : "actionid_name");
  dataArray_.clear();
  if (listed && listed->is_array()) {
    for (const auto& entry : *listed) {
      const std::string action = plat::describe(entry);
      auto row = std::make_shared<VMMFIItem>();
      row->setName(actionNames ? plat::stringFor(*actionNames, action) : std::string());
      row->setActionid(plat::intValue(entry));
      row->setKeyid(assignedKey(assigned, action));
      row->setKeyName(keyNameIn(keyNames, row->keyid()));
      dataArray_.push_back(std::move(row));
    }
  }
  pointSpeed_->setSpeed(speedOf(assigned, kPointSpeedKey));
  turnSpeed_->setSpeed(speedOf(assigned, kTurnSpeedKey));
  pointSpeed_->setIsChange(false);
  turnSpeed_->setIsChange(false);
}

void VMMFIItemManager::changeCurrentItemKeyValue(std::int32_t keyid) {
  if (dataArray_.empty() || selectedIndex_ < 0 || static_cast<std::size_t>(selectedIndex_) >= dataArray_.size()) return;
  // Only keys a controller can press; -1 would clear rows it does not hold.
  if (!isVMKeyId(keyid)) return;
  const auto& chosen = dataArray_[static_cast<std::size_t>(selectedIndex_)];
  // One key drives one action.
  for (const auto& row : dataArray_) {
    if (row == chosen || row->keyid() != keyid) continue;
    row->setIsChange(true);
    row->setKeyid(VMMFIItem::kNoKey);
    row->setKeyName(kNoKeyName);
  }
  chosen->setIsChange(true);
  chosen->setKeyid(chosen->keyid() == keyid ? VMMFIItem::kNoKey : keyid);
  chosen->setKeyName(titleAtIndex(chosen->keyid()));
  saveData();
}

void VMMFIItemManager::saveData() {
  // Without rows nothing was loaded: writing would replace the player's file
  // with one that assigns nothing.
  if (dataArray_.empty()) return;
  plat::Json file = plat::Json::object();
  for (const auto& row : dataArray_) file[plat::formatD(row->actionid())] = plat::formatD(row->keyid());
  file[kPointSpeedKey] = plat::formatF(pointSpeed_->speed());
  file[kTurnSpeedKey] = plat::formatF(turnSpeed_->speed());
  if (!plat::plist::write(savePath(), file))
    plat::logLine("VMMFIItemManager: the assignment could not be saved; the previous file stays");
}

std::string VMMFIItemManager::titleAtIndex(std::int32_t keyid) const {
  return keyNameIn(bundleList("keyid_name"), keyid);
}

std::filesystem::path VMMFIItemManager::savePath() const {
  std::string name = "VM_MFIData_" + chip_ + "_" + VMTouchManager::sharedManager()->bundleID() + ".plist";
  // The name stays a name in Documents, whatever the identifier holds.
  std::replace(name.begin(), name.end(), '/', '_');
  return plat::paths::documents() / name;
}

std::optional<plat::Json> VMMFIItemManager::getSendData() const {
  const VMGameKind mode = VMTouchManager::sharedManager()->gameKind();
  if (mode != VMGameKind::MFI && mode != VMGameKind::GSGamePad) return std::nullopt;
  if (dataArray_.empty()) return plat::Json::object();
  const bool mfi = mode == VMGameKind::MFI;
  const std::string type = mfi ? "mfi" : "gs";
  const std::string param = mfi ? "mfikey" : "gskey";
  const std::int32_t slowAction = mfi ? kMfiSlowAction : kGsSlowAction;
  const std::int32_t slowLockAction = mfi ? kMfiSlowLockAction : kGsSlowLockAction;

  plat::Json keys = plat::Json::object();
  plat::Json sticks = plat::Json::object();
  plat::Json mouse = plat::Json::object();
  plat::Json dpads = plat::Json::array();
  // A list without the slow rows leaves the slow keys unassigned.
  std::string slow = plat::formatD(VMMFIItem::kNoKey);
  std::string slowLock = slow;
  for (const auto& row : dataArray_) {
    const std::string key = plat::formatD(row->keyid());
    if (row->actionid() == slowAction) {
      slow = key;
    } else if (row->actionid() == slowLockAction) {
      slowLock = key;
    } else {
      keys[key] = {{"keyType", type}, {type, {{param, plat::formatD(row->actionid())}}}};
    }
  }
  const double turn = turnSpeed_->speed();
  const double point = pointSpeed_->speed();
  if (chip_ == "0") {
    for (const char* stick : {"0", "1"})
      sticks[stick] = {{"joyStickType", type},
                       {type,
                        {{"stickId", stick},
                         {"slowModeKeyId", slow},
                         {"lockSlowModeKeyId", slowLock},
                         {"slowFactor", kSlowFactor},
                         {"v", turn}}}};
  } else {
    const auto& wasd = chip_ == "1" ? kKeypadDpad : kKeyboardDpad;
    dpads.push_back({{"dpadType", type},
                     {type,
                      {{"stickId", "0"},
                       {"up", wasd[0]},
                       {"down", wasd[1]},
                       {"left", wasd[2]},
                       {"right", wasd[3]},
                       {"slowModeKeyId", slow},
                       {"lockSlowModeKeyId", slowLock},
                       {"slowFactor", kSlowFactor}}}});
    mouse["mouseXY"] = {{"normalMouse", {{"v", point}, {"clickKeyId", kMouseClickKey}}},
                        {"specialMouse", {{"specialMode", type}, {type, {{"v", turn}, {"stickId", "1"}}}}},
                        {"switchModeKey", kMouseSwitchKey}};
  }
  keys.erase(plat::formatD(VMMFIItem::kNoKey));
  return plat::Json{{"keysConfig", std::move(keys)},
                    {"joySticksConfig", std::move(sticks)},
                    {"mouseConfig", std::move(mouse)},
                    {"dpadsConfig", std::move(dpads)}};
}
