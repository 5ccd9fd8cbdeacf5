#include "VMHelper/layouts/VMTouchDataManager.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "VMHelper/views/VMAlertView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Screen.h"

namespace {
void registerStore(plat::Process& process) { process.runtime().registerClass("VMTouchDataManager"); }
const plat::ProcessStartHook kRegisterStore(registerStore);

// The diagonal of a 667 x 375 point screen, on which the skill line's radius is 345.
constexpr double kSkillLineBaseDiagonal = 765.1888655750291;
constexpr double kSkillLineBaseRadius = 345.0;
constexpr double kSkillLineSize = 15.0;
constexpr const char* kSkillLineSecondKey = "4";
constexpr std::int64_t kStoredFunctionKey = 15;

std::string infoText(const plat::Json& record, std::string_view key) {
  return plat::stringFor(plat::valueFor(record, "info"), key);
}

using RecordTest = std::function<bool(const plat::Json&)>;

// The default layouts of a downloaded answer may be tens of thousands of
// records, several hundred MB as values: lookups go through the lists where
// they lie and copy only the records they answer.
void appendRecordsWhere(plat::Json& out, const plat::Json& list, const RecordTest& match) {
  if (list.is_array())
    for (const auto& record : list)
      if (match(record)) out.push_back(record);
}

plat::Json recordsWhere(std::initializer_list<const plat::Json*> lists, const RecordTest& match) {
  plat::Json out = plat::Json::array();
  for (const plat::Json* list : lists) appendRecordsWhere(out, *list, match);
  return out.empty() ? plat::Json() : out;
}

RecordTest kindIs(const std::string& kind) {
  return [&kind](const plat::Json& r) { return infoText(r, "kind") == kind; };
}

// The first (or last) record of `list` that `match` takes, where it lies; null when none.
const plat::Json* firstRecordWhere(const plat::Json& list, const RecordTest& match) {
  if (list.is_array())
    for (const auto& record : list)
      if (match(record)) return &record;
  return nullptr;
}
const plat::Json* lastRecordWhere(const plat::Json& list, const RecordTest& match) {
  if (list.is_array())
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (match(*it)) return &*it;
  return nullptr;
}

// The skill line a new skill-line item has, in the MOBA game.
plat::Json defaultSkillLine() {
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  const double diagonal = std::sqrt(s.width * s.width + s.height * s.height);
  return plat::Json{{"enable", 1},
                    {"keys", {std::to_string(VMTouchManager::sharedManager()->getCombKey()), kSkillLineSecondKey}},
                    {"style", 0},
                    {"r", kSkillLineBaseRadius * diagonal / kSkillLineBaseDiagonal},
                    {"size", kSkillLineSize}};
}
}  // namespace

VMTouchDataManager::VMTouchDataManager()
    : plat::Object("VMTouchDataManager"),
      usageFilePath_(plat::paths::caches() / ("VM_usage2_" + VMTouchManager::sharedManager()->bundleID())) {}

std::shared_ptr<VMTouchDataManager> VMTouchDataManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchDataManager>([] {
    auto store = std::make_shared<VMTouchDataManager>();
    store->loadDataRecord();
    store->initTouchData();
    return store;
  });
}

const plat::Json& VMTouchDataManager::usrDatas() const { return VMTouchUserDataManager::sharedManager()->userDatas(); }

void VMTouchDataManager::initTouchData() {
  touchDataDownloadST_ = 1;
  std::weak_ptr<VMTouchDataManager> weak = weak_from_this();
  plat::globalQueue().async([weak] {
    if (!weak.lock()) return;
    plat::Json defaults = VMTouchDataDownloader::sharedManager()->loadDefaultDatas();
    VMTouchUserDataManager::Reading users = VMTouchUserDataManager::sharedManager()->readUserDatas();
    // The lists change only on the main queue, where every reader is.
    plat::mainQueue().async([weak, defaults = std::move(defaults), users = std::move(users)]() mutable {
      const auto self = weak.lock();
      if (!self) return;
      self->defDatas_ = std::move(defaults);
      const auto adoption = VMTouchUserDataManager::sharedManager()->adoptUserDatas(std::move(users));
      self->followRenamedLayouts(adoption.renamed);
      self->touchDataDownloadST_ = 2;
      // The list holds layouts the backup lacks (saved while uploads were
      // held, or the cloud was off): the backup holds them once this push
      // has gone up.
      if (adoption.pushDue) self->pushUserDatas();
    });
  });
}

void VMTouchDataManager::followRenamedLayouts(const std::vector<VMTouchUserDataManager::Adoption::Renamed>& renamed) {
  bool changed = false;
  for (const auto& r : renamed) {
    const auto follow = [&r](plat::Json& info) {
      if (!info.is_object() || plat::stringFor(info, "name") != r.from || plat::stringFor(info, "type") != "1")
        return false;
      info["name"] = r.to;
      return true;
    };
    if (dataRecord_.is_object() && dataRecord_.contains(r.kind)) changed |= follow(dataRecord_[r.kind]);
    if (currentDataDict_.is_object() && infoText(currentDataDict_, "kind") == r.kind &&
        currentDataDict_.contains("info"))
      follow(currentDataDict_["info"]);
  }
  if (changed) saveDataRecord();
}

void VMTouchDataManager::loadDataRecord() {
  const auto size = plat::files::size(usageFilePath_);
  if (!size) return;
  const auto text = *size <= plat::limits::kMaxJsonBytes ? plat::files::read(usageFilePath_) : std::nullopt;
  plat::JsonReading reading =
      text ? plat::readJson(*text, "the usage record") : plat::JsonReading{std::nullopt, plat::JsonReadError{}};
  if (reading.value && reading.value->is_object()) {
    dataRecord_ = std::move(*reading.value);
    return;
  }
  const auto aside = plat::files::keepAside(usageFilePath_);
  // Written over, the record would be lost for good: it stays as it is.
  if (!aside) usageFileStuck_ = true;
  plat::logLine("VMTouchDataManager: the usage record does not read; " +
                (aside ? "kept aside as " + aside->filename().string()
                       : std::string("it could not be kept aside and is not written over")));
}

void VMTouchDataManager::saveDataRecord() const {
  if (!dataRecord_.is_object() || usageFileStuck_) return;
  if (!plat::files::writeAtomically(usageFilePath_, dataRecord_.dump(2)))
    plat::logLine("VMTouchDataManager: the usage record could not be written");
}

std::int64_t VMTouchDataManager::noteUserDatasChange() {
  return VMYunConfigManager::sharedManager()->noteUserDatasChange();
}

void VMTouchDataManager::pushUserDatas(std::optional<std::int64_t> noted) const {
  // The snapshot is taken here, on the main queue: edits made while the push
  // runs do not reach it.
  plat::Json snapshot = usrDatas();
  const std::int64_t change = noted ? *noted : noteUserDatasChange();
  plat::globalQueue().async(
      [snapshot = std::move(snapshot), change] { VMYunConfigManager::sharedManager()->pushToYun(snapshot, change); });
}

void VMTouchDataManager::uploadUserData(UploadProgress progress, UploadCompleted completed) {
  plat::Json snapshot = usrDatas();
  const std::int64_t change = VMYunConfigManager::sharedManager()->userDatasChanges();
  if (progress) plat::mainQueue().async([progress] { progress(0); });
  plat::globalQueue().async(
      [snapshot = std::move(snapshot), change, progress = std::move(progress), completed = std::move(completed)] {
        const auto outcome = VMYunConfigManager::sharedManager()->pushToYun(snapshot, change);
        plat::mainQueue().async([progress, completed, outcome] {
          if (progress) progress(1);
          if (completed) completed(outcome.uploaded, outcome.message);
        });
      });
}

plat::Json VMTouchDataManager::userDatasAt(const std::string& kind) const {
  return recordsWhere({&usrDatas()}, kindIs(kind));
}

plat::Json VMTouchDataManager::defaultDatasAt(const std::string& kind) const {
  return recordsWhere({&defDatas_}, kindIs(kind));
}

plat::Json VMTouchDataManager::allDatas() const {
  plat::Json all = plat::Json::array();
  appendRecordsWhere(all, defDatas_, [](const plat::Json&) { return true; });
  appendRecordsWhere(all, usrDatas(), [](const plat::Json&) { return true; });
  return all;
}

plat::Json VMTouchDataManager::findDataAtName(const std::string& name, const std::string& type,
                                              const std::string& kind) const {
  const RecordTest named = [&](const plat::Json& r) {
    return infoText(r, "name") == name && infoText(r, "type") == type && infoText(r, "kind") == kind;
  };
  const plat::Json* found = firstRecordWhere(defDatas_, named);
  if (!found) found = firstRecordWhere(usrDatas(), named);
  return found ? *found : plat::Json();
}

plat::Json VMTouchDataManager::findDataAtType(const std::string& type, const std::string& kind) const {
  return recordsWhere({&defDatas_, &usrDatas()},
                      [&](const plat::Json& r) { return infoText(r, "type") == type && infoText(r, "kind") == kind; });
}

plat::Json VMTouchDataManager::getLastDataAtKind(const std::string& kind) const {
  const plat::Json entry = plat::valueFor(dataRecord_, kind);
  if (!entry.is_object()) return nullptr;
  return findDataAtName(plat::stringFor(entry, "name"), plat::stringFor(entry, "type"), kind);
}

void VMTouchDataManager::loadCurrentData(Block completed) {
  std::weak_ptr<VMTouchDataManager> weak = weak_from_this();
  plat::globalQueue().async([weak, completed = std::move(completed)]() mutable {
    if (const auto self = weak.lock()) self->waitForController(std::move(completed));
  });
}

void VMTouchDataManager::waitForController(Block completed) {
  std::weak_ptr<VMTouchDataManager> weak = weak_from_this();
  const auto bridge = VMTouchBluetoothManager::sharedManager();
  if (!bridge->isConnectedController()) {
    plat::globalQueue().after(kPollInterval, [weak, completed = std::move(completed)]() mutable {
      if (const auto self = weak.lock()) self->waitForController(std::move(completed));
    });
    return;
  }
  const plat::Json controllers = bridge->connectedController();
  std::string kind = VMTouchBluetoothManager::controllerKind(controllers.front());
  if (const auto chosen = VMTouchManager::sharedManager()->getUserSelectedKind()) {
    for (const auto& info : controllers)
      if (VMTouchBluetoothManager::controllerKind(info) == *chosen) {
        kind = *chosen;
        break;
      }
  }
  plat::mainQueue().async([weak, kind, completed = std::move(completed)]() mutable {
    const auto self = weak.lock();
    if (!self) return;
    self->loadCurrentDataAtKind(kind, [kind, completed = std::move(completed)] {
      VMTouchManager::sharedManager()->setUserSelectedKind(kind);
      if (completed) completed();
    });
  });
}

void VMTouchDataManager::loadCurrentDataAtKind(const std::string& kind, Block completed) {
  touchDataLoadST_ = 1;
  std::weak_ptr<VMTouchDataManager> weak = weak_from_this();
  plat::globalQueue().async([weak, kind, completed = std::move(completed)]() mutable {
    if (const auto self = weak.lock()) self->waitForLists(kind, std::move(completed));
  });
}

void VMTouchDataManager::waitForLists(const std::string& kind, Block completed) {
  std::weak_ptr<VMTouchDataManager> weak = weak_from_this();
  if (touchDataDownloadST_ != 2) {
    plat::globalQueue().after(kPollInterval, [weak, kind, completed = std::move(completed)]() mutable {
      if (const auto self = weak.lock()) self->waitForLists(kind, std::move(completed));
    });
    return;
  }
  plat::mainQueue().async([weak, kind, completed = std::move(completed)] {
    const auto self = weak.lock();
    if (!self) return;
    self->chooseCurrentAtKind(kind);
    self->touchDataLoadST_ = 2;
    if (completed) completed();
  });
}

void VMTouchDataManager::chooseCurrentAtKind(const std::string& kind) {
  plat::Json record = getLastDataAtKind(kind);
  if (record.is_null())
    if (const plat::Json* user = firstRecordWhere(usrDatas(), kindIs(kind))) record = *user;
  if (record.is_null())
    if (const plat::Json* byDefault = firstRecordWhere(defDatas_, kindIs(kind))) record = *byDefault;
  if (record.is_null()) {
    VMTouchUserDataManager::sharedManager()->createEmptyDataAtKind(kind);
    if (const plat::Json* made = lastRecordWhere(usrDatas(), kindIs(kind))) record = *made;
  }
  updateCurrentData(std::move(record));
}

void VMTouchDataManager::changeCurrentData(Block completed) {
  const std::string last = plat::stringFor(dataRecord_, "lastKind");
  if (last.empty()) return;
  const std::int64_t n = plat::integerValueText(last);
  const std::string next = n >= 0 && n <= 2 ? std::to_string(n + 1) : "0";
  loadCurrentDataAtKind(next, std::move(completed));
}

void VMTouchDataManager::updateCurrentData(plat::Json record) {
  currentDataDict_ = std::move(record);
  const plat::Json& info = plat::valueRefFor(currentDataDict_, "info");
  if (!info.is_object()) return;
  if (!dataRecord_.is_object()) dataRecord_ = plat::Json::object();
  const std::string kind = plat::stringFor(info, "kind");
  const std::string name = plat::stringFor(info, "name");
  dataRecord_["lastKind"] = kind;
  dataRecord_[kind] = plat::Json{{"name", name.empty() ? VMLocalizedString("未知配置") : name},
                                 {"type", plat::stringFor(info, "type")}};
  saveDataRecord();
}

VMTouchDataManager::SaveAsResult VMTouchDataManager::saveAs(const std::string& name) {
  // The store makes these two itself and replaces any record of their name:
  // a layout saved under one would be lost at the next load screen or
  // auto-save of its kind. Their names are taken.
  using Store = VMTouchUserDataManager;
  if (name == VMLocalizedString(Store::kBlankName) || name == VMLocalizedString(Store::kAutoSaveName))
    return SaveAsResult::NameTaken;
  // Never uploaded: a layout saved under one would be in the file alone, and
  // go with it.
  if (!VMYunConfigManager::isBackedUpName(name)) return SaveAsResult::NameTaken;
  const std::string kind = infoText(currentDataDict_, "kind");
  for (const auto& record : usrDatas())
    if (infoText(record, "name") == name && infoText(record, "kind") == kind) return SaveAsResult::NameTaken;
  const std::int64_t change = noteUserDatasChange();
  plat::Json saved = VMTouchUserDataManager::sharedManager()->saveData(currentDataDict_, name);
  if (saved.is_null()) return SaveAsResult::NotWritten;
  updateCurrentData(std::move(saved));
  if (name.find(VMLocalizedString("自定义")) != std::string::npos) VMTouchManager::sharedManager()->customNameAddOne();
  pushUserDatas(change);
  return SaveAsResult::Saved;
}

bool VMTouchDataManager::coverUserDataAtIndex(std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(usrDatas().size())) return false;
  const std::int64_t change = noteUserDatasChange();
  plat::Json covered = VMTouchUserDataManager::sharedManager()->coverData(currentDataDict_, index);
  if (covered.is_null()) return false;
  updateCurrentData(std::move(covered));
  pushUserDatas(change);
  return true;
}

void VMTouchDataManager::createEmptyData() {
  if (!dataRecord_.is_object()) return;
  VMTouchUserDataManager::sharedManager()->createEmptyDataAtKind(plat::stringFor(dataRecord_, "lastKind"));
}

bool VMTouchDataManager::removeUserDataAtIndex(std::int64_t index) {
  const auto store = VMTouchUserDataManager::sharedManager();
  const std::size_t before = store->userDatas().size();
  if (index < 0 || index >= static_cast<std::int64_t>(before)) return store->removeUserDataAtIndex(index);
  const std::int64_t change = noteUserDatasChange();
  if (!store->removeUserDataAtIndex(index)) return false;
  if (store->userDatas().size() != before) pushUserDatas(change);
  return true;
}

void VMTouchDataManager::autoSaveData() {
  const auto registry = VMTouchItemManager::sharedManager();
  // Every layout the editor has read leaves at least its skill line here, so
  // an empty registry means no layout was read: converting it would store an
  // empty layout over the auto-save the player had.
  if (registry->allTouchItem().empty()) {
    plat::log("layout store: no editor layout to auto-save");
    return;
  }
  const std::int64_t change = noteUserDatasChange();
  updateCurrentData(VMTouchUserDataManager::sharedManager()->autoSaveDataAtKind(
      plat::stringFor(dataRecord_, "lastKind"), registry->touchItemChangeToData()));
  pushUserDatas(change);
}

bool VMTouchDataManager::isEqualCurrentInfo(const plat::Json& info) const {
  const std::string last = plat::stringFor(dataRecord_, "lastKind");
  const plat::Json entry = plat::valueFor(dataRecord_, last);
  return entry.is_object() && plat::stringFor(info, "kind") == last &&
         plat::stringFor(info, "name") == plat::stringFor(entry, "name") &&
         plat::stringFor(info, "type") == plat::stringFor(entry, "type");
}

plat::Json VMTouchDataManager::changeComKey(const plat::Json& record) const {
  // Every value of the record is copied once, into the copy, and read where
  // it lies otherwise: a record may hold as many values as the reader takes.
  const auto settings = VMTouchManager::sharedManager();
  const std::int64_t funKey = settings->getCombKey();
  const plat::Json& data = plat::valueRefFor(record, "data");

  // The player's function key is the only one the device hears of: a
  // layout's own "setting" entry, compiled after it, would take its place
  // and leave the chords rewritten for a key the device does not wait for.
  plat::Json combined = plat::Json::array();
  combined.push_back(plat::Json{{"type", "setting"}, {"setting", {{"funKey", funKey}}}});
  const plat::Json& stored = plat::valueRefFor(data, "combinedKeysConfig");
  if (stored.is_array()) {
    for (const auto& entry : stored) {
      const std::string type = plat::stringFor(entry, "type");
      if (type == "setting") continue;
      const plat::Json& keys = plat::valueRefFor(plat::valueRefFor(entry, type), "keys");
      if (keys.is_array() && keys.size() == 2 && plat::integerValue(keys[1]) == funKey) continue;
      plat::Json out = entry.is_object() ? entry : plat::Json::object();
      plat::Json& params = out[type];
      if (!params.is_object()) params = plat::Json::object();
      plat::Json& newKeys = params["keys"];
      if (!newKeys.is_array()) newKeys = plat::Json::array();
      for (auto& key : newKeys)
        if (plat::integerValue(key) == kStoredFunctionKey) {
          key = std::to_string(funKey);
          break;
        }
      combined.push_back(std::move(out));
    }
  }

  const plat::Json& keysConfig = plat::valueRefFor(data, "keysConfig");
  plat::Json kept;
  if (keysConfig.is_object()) {
    std::vector<std::pair<std::string, plat::Json>> keys;
    for (const auto& [key, value] : keysConfig.items())
      if (plat::integerValueText(key) != funKey) keys.emplace_back(key, value);
    kept = plat::jsonObjectOf(std::move(keys));
  }

  plat::Json global = plat::Json::object();
  if (settings->isWZRY()) {
    const plat::Json& own = plat::valueRefFor(data, "globalConfig");
    const std::string last = plat::stringFor(dataRecord_, "lastKind");
    if (own.is_object() && own.contains("wzryLines"))
      global = own;
    else if (last == "0" || last == "3")
      global = plat::Json{{"wzryLines", defaultSkillLine()}};
  }
  const bool lineOn = plat::integerFor(plat::valueRefFor(global, "wzryLines"), "enable") == 1;

  // The three sections take their places in "data", or follow its other
  // members (the keys only where there were keys); "data" takes its place in
  // the record, or follows the rest.
  std::vector<std::pair<std::string, plat::Json>> sections;
  bool combinedPlaced = false, globalPlaced = false;
  if (data.is_object())
    for (const auto& [key, value] : data.items()) {
      if (key == "combinedKeysConfig") {
        sections.emplace_back(key, std::move(combined));
        combinedPlaced = true;
      } else if (key == "keysConfig" && keysConfig.is_object()) {
        sections.emplace_back(key, std::move(kept));
      } else if (key == "globalConfig") {
        sections.emplace_back(key, std::move(global));
        globalPlaced = true;
      } else {
        sections.emplace_back(key, value);
      }
    }
  if (!combinedPlaced) sections.emplace_back("combinedKeysConfig", std::move(combined));
  if (!globalPlaced) sections.emplace_back("globalConfig", std::move(global));
  plat::Json rewritten = plat::jsonObjectOf(std::move(sections));

  std::vector<std::pair<std::string, plat::Json>> members;
  bool dataPlaced = false;
  if (record.is_object())
    for (const auto& [key, value] : record.items()) {
      if (key == "data") {
        members.emplace_back(key, std::move(rewritten));
        dataPlaced = true;
      } else {
        members.emplace_back(key, value);
      }
    }
  if (!dataPlaced) members.emplace_back("data", std::move(rewritten));
  plat::Json copy = plat::jsonObjectOf(std::move(members));

  const auto defaults = plat::UserDefaults::standard();
  if (lineOn && !defaults->boolForKey(kUsedSkillLineKey)) {
    VMAlertView::sharedAlert()->showSuccessUnderNavigationBar(
        VMLocalizedString("Velmora: 已开启施法辅助线，可在设置中修改"), 3.0);
    defaults->setBool(kUsedSkillLineKey, true);
    defaults->synchronize();
  }
  return copy;
}
