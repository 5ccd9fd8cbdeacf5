#include "VMHelper/layouts/VMTouchUserDataManager.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"
#include "platform/services/Crypto.h"

namespace {
void registerUserStore(plat::Process& process) { process.runtime().registerClass("VMTouchUserDataManager"); }
const plat::ProcessStartHook kRegisterUserStore(registerUserStore);

constexpr int kFileVersion = 7;

plat::Json userRecord(const std::string& name, const std::string& kind, plat::Json data) {
  return plat::Json{{"info", {{"name", name}, {"type", "1"}, {"kind", kind}}}, {"data", std::move(data)}};
}

plat::Json dataOf(const plat::Json& record) {
  if (record.is_object()) {
    const auto it = record.find("data");
    if (it != record.end()) return *it;
  }
  return plat::Json::object();
}

std::string kindOf(const plat::Json& record) { return plat::stringFor(plat::valueFor(record, "info"), "kind"); }
std::string nameOf(const plat::Json& record) { return plat::stringFor(plat::valueRefFor(record, "info"), "name"); }

// The records of a list by the hash of their value, so that one of the same
// value is found without comparing every pair: a list may hold many
// thousands of records.
class RecordsByValue {
 public:
  explicit RecordsByValue(const plat::Json& list) : list_(list) {
    if (list.is_array())
      for (std::size_t i = 0; i < list.size(); ++i) byHash_.emplace(std::hash<plat::Json>{}(list[i]), i);
  }
  // The place of a record of the same value, if the list holds one.
  std::optional<std::size_t> find(const plat::Json& record) const {
    const auto [first, last] = byHash_.equal_range(std::hash<plat::Json>{}(record));
    for (auto it = first; it != last; ++it)
      if (plat::sameValue(list_[it->second], record)) return it->second;
    return std::nullopt;
  }

 private:
  const plat::Json& list_;
  std::unordered_multimap<std::size_t, std::size_t> byHash_;
};

// The list in the file (empty when there is none); nothing, with the reason
// in `why`, when the file does not read as one. `digest`, when given, hears
// the digest of the bytes read (empty when there is no file).
std::optional<plat::Json> listInFile(const std::filesystem::path& path, std::string& why,
                                     std::string* digest = nullptr) {
  const auto size = plat::files::size(path);
  if (!size) return plat::Json::array();
  if (*size > plat::limits::kMaxJsonBytes) {
    why = "larger than the JSON reader takes";
    return std::nullopt;
  }
  const auto text = plat::files::read(path);
  if (!text) {
    why = "its bytes could not be read";
    return std::nullopt;
  }
  if (digest) *digest = plat::crypto::sha256Hex(*text);
  plat::JsonReading reading = plat::readJson(*text, "the user-layout file");
  if (!reading.value) {
    why = reading.error->summary();
    return std::nullopt;
  }
  if (!reading.value->is_array()) {
    why = "not a list of layouts";
    return std::nullopt;
  }
  for (const auto& record : *reading.value)
    if (!record.is_object()) {
      why = "a layout that is not a record";
      return std::nullopt;
    }
  return std::move(reading.value);
}

}  // namespace

void VMTouchUserDataManager::keepAside(const std::string& why, const std::string& then) const {
  const auto& path = userDatasFilePath_;
  const auto aside = plat::files::keepAside(path);
  if (!aside) fileStuck_ = true;
  plat::logLine("VMTouchUserDataManager: " + path.filename().string() + ": " + why + "; " +
                (aside ? "kept aside as " + aside->filename().string()
                       : std::string("it could not be kept aside and is not written over")) +
                ", " + then);
}

VMTouchUserDataManager::VMTouchUserDataManager()
    : plat::Object("VMTouchUserDataManager"),
      userDatasFilePath_(plat::paths::caches() / ("VM_userDatas" + std::to_string(kFileVersion) + "_" +
                                                  VMTouchManager::sharedManager()->bundleID())),
      joinedFilePath_(VMYunConfigManager::listMarkPath()) {}

std::shared_ptr<VMTouchUserDataManager> VMTouchUserDataManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchUserDataManager>();
}

VMTouchUserDataManager::Reading VMTouchUserDataManager::readUserDatas() const {
  Reading reading;
  std::string why;
  if (auto own = listInFile(userDatasFilePath_, why, &reading.ownDigest)) {
    reading.own = std::move(*own);
    if (!reading.ownDigest.empty()) {
      auto mark = VMYunConfigManager::readListMark();
      if (mark && std::find(mark->files.begin(), mark->files.end(), reading.ownDigest) != mark->files.end())
        reading.ownMark = std::move(mark);
    }
  } else {
    keepAside(why);
  }
  if (!VMHelperUtils::sharedUtils()->isInternational()) {
    auto cloud = VMYunConfigManager::sharedManager();
    cloud->pullToYun(reading.ownMark ? std::optional(reading.ownMark->objects) : std::nullopt);
    if (cloud->lastPullAnswered()) {
      using Answer = VMYunConfigManager::PullAnswer;
      reading.backup = cloud->lastPullAnswer() == Answer::NoBackup ? plat::Json::array() : cloud->yunDatas();
      reading.backupMet = cloud->lastPullAnswer() == Answer::Met;
      reading.backupDigest = cloud->lastPullDigest();
      reading.backupObjectMet = cloud->lastPullObjectMet();
    }
  }
  return reading;
}

plat::Json VMTouchUserDataManager::joinHeldLayouts(const plat::Json& own, const plat::Json& backup,
                                                   std::vector<Adoption::Renamed>* renamed) {
  plat::Json joined = plat::Json::array();
  const plat::Json none = plat::Json::array();
  const plat::Json& mine = own.is_array() ? own : none;
  const plat::Json& theirs = backup.is_array() ? backup : none;
  const RecordsByValue backupValues(theirs);
  // The backup's records the file holds already, or that the file's own
  // record of the store's replaces.
  std::vector<bool> inFile(theirs.size(), false);
  // (kind, name) of every record of both lists, and the backup's by them.
  std::set<std::pair<std::string, std::string>> taken;
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> backupNamed;
  for (std::size_t i = 0; i < theirs.size(); ++i) {
    std::pair<std::string, std::string> named{kindOf(theirs[i]), nameOf(theirs[i])};
    taken.insert(named);
    backupNamed[std::move(named)].push_back(i);
  }
  for (const auto& record : mine) taken.emplace(kindOf(record), nameOf(record));
  const std::string autoSave = VMLocalizedString(kAutoSaveName);
  const std::string blank = VMLocalizedString(kBlankName);
  const std::string mark = VMLocalizedString(kOwnMark);

  for (const auto& record : mine) {
    if (const auto same = backupValues.find(record)) {
      inFile[*same] = true;
      joined.push_back(record);
      continue;
    }
    const std::string kind = kindOf(record);
    const std::string name = nameOf(record);
    const auto clash = backupNamed.find({kind, name});
    if (clash == backupNamed.end() || !plat::valueRefFor(record, "info").is_object()) {
      joined.push_back(record);
      continue;
    }
    if (name == autoSave || name == blank) {
      // The store keeps one of each per kind, and makes them again anyway.
      for (const std::size_t i : clash->second) inFile[i] = true;
      joined.push_back(record);
      continue;
    }
    std::string to;
    for (int n = 1;; ++n) {
      to = name + "(" + mark + (n > 1 ? std::to_string(n) : std::string()) + ")";
      if (taken.emplace(kind, to).second) break;
    }
    plat::Json kept = record;
    kept["info"]["name"] = to;
    if (renamed) renamed->push_back({kind, name, to});
    joined.push_back(std::move(kept));
  }
  for (std::size_t i = 0; i < theirs.size(); ++i)
    if (!inFile[i]) joined.push_back(theirs[i]);
  return joined;
}

VMTouchUserDataManager::Adoption VMTouchUserDataManager::adoptUserDatas(Reading reading) {
  Adoption adoption;
  const auto cloud = VMYunConfigManager::sharedManager();
  // An edit made before the load read the file itself, and wrote its list.
  const bool edited = loaded_;
  if (!edited) userDatas_ = std::move(reading.own);
  loaded_ = true;
  if (reading.ownMark) cloud->noteListMet(std::move(*reading.ownMark), reading.ownDigest);
  if (!reading.backup || reading.backupMet) {
    if (reading.backup) cloud->noteBackupMet(false);
    // The edit's write, made before the list was told it had met the
    // backup, took the mark away.
    if (edited && reading.ownMark) saveUserDatas();
    // Compared as the push uploads them: the blank layout is never uploaded.
    adoption.pushDue = reading.backup && !plat::sameValue(VMYunConfigManager::recordsBackedUp(userDatas_),
                                                          VMYunConfigManager::recordsBackedUp(*reading.backup));
    return adoption;
  }
  plat::Json joined = joinHeldLayouts(userDatas_, *reading.backup, &adoption.renamed);
  adoption.pushDue = edited || !plat::sameValue(VMYunConfigManager::recordsBackedUp(joined),
                                                VMYunConfigManager::recordsBackedUp(*reading.backup));
  const bool changed = edited || !plat::sameValue(joined, userDatas_);
  userDatas_ = std::move(joined);
  // Met even when the file cannot take the join: the backup may then, and
  // it is the one copy that will.
  cloud->noteBackupMet(true, reading.backupDigest.empty() ? std::nullopt : std::optional(reading.backupDigest),
                       std::move(reading.backupObjectMet));
  // A file that holds the join already is only marked: rewritten, its
  // bytes would change for nothing.
  if (changed || reading.ownDigest.empty())
    saveUserDatas(true);
  else
    cloud->markList(reading.ownDigest);
  return adoption;
}

void VMTouchUserDataManager::ensureLoaded() {
  if (loaded_) return;
  userDatas_ = getUserDatas();
  loaded_ = true;
}

VMTouchUserDataManager::Adoption VMTouchUserDataManager::loadUserDatas() {
  Reading reading = readUserDatas();
  loaded_ = false;  // asked for: the file's list replaces the one in memory
  return adoptUserDatas(std::move(reading));
}

plat::Json VMTouchUserDataManager::getUserDatas() const {
  std::string why;
  auto list = listInFile(userDatasFilePath_, why);
  if (list) return std::move(*list);
  keepAside(why);
  return plat::Json::array();
}

bool VMTouchUserDataManager::saveUserDatas(bool joinWrite) const {
  if (fileStuck_) {
    plat::logLine("VMTouchUserDataManager: the unreadable user-layout file is still there; the list is not written");
    return false;
  }
  // A file the next start would refuse to read puts every layout aside: the
  // one it holds now is kept instead.
  if (plat::holdsMoreValuesThan(userDatas_, plat::limits::kMaxJsonValues)) {
    plat::logLine(
        "VMTouchUserDataManager: the list holds more values than the user-layout file may be read with; it is not "
        "written");
    return false;
  }
  const std::string text = userDatas_.dump(2);
  if (text.size() > plat::limits::kMaxJsonBytes) {
    plat::logLine(
        "VMTouchUserDataManager: the list is larger than the user-layout file may be read; it is not written");
    return false;
  }
  // The mark speaks for the new bytes before they are written, and for them
  // alone after: a process ended between any two steps leaves a file that
  // the mark speaks for, or one that is only joined again.
  const auto cloud = VMYunConfigManager::sharedManager();
  const std::string digest = plat::crypto::sha256Hex(text);
  cloud->listWriting(digest, joinWrite);
  const bool written = plat::files::writeAtomically(userDatasFilePath_, text);
  if (!written) plat::logLine("VMTouchUserDataManager: the user-layout file could not be written");
  cloud->listWritten(digest, written);
  return written;
}

bool VMTouchUserDataManager::addUserData(const plat::Json& record) {
  ensureLoaded();
  userDatas_.insert(userDatas_.begin(), record);
  return saveUserDatas();
}

bool VMTouchUserDataManager::removeUserDataAtIndex(std::int64_t index) {
  ensureLoaded();
  if (index < 0 || index >= static_cast<std::int64_t>(userDatas_.size())) return true;
  const auto at = userDatas_.begin() + index;
  plat::Json removed = std::move(*at);
  userDatas_.erase(at);
  if (!saveUserDatas()) {
    // The file still holds the layout, and it would come back at the next
    // start: the list keeps it too, so the player sees it was not deleted.
    userDatas_.insert(userDatas_.begin() + index, std::move(removed));
    return false;
  }
  return true;
}

bool VMTouchUserDataManager::eraseOneAtName(const std::string& name, const std::string& kind) {
  ensureLoaded();
  for (auto it = userDatas_.begin(); it != userDatas_.end(); ++it) {
    const plat::Json& info = plat::valueFor(*it, "info");
    if (plat::stringFor(info, "name") == name && plat::stringFor(info, "kind") == kind &&
        plat::stringFor(info, "type") == "1") {
      userDatas_.erase(it);
      return true;
    }
  }
  return false;
}

void VMTouchUserDataManager::removeOneUserDataAtName(const std::string& name, const std::string& kind) {
  if (eraseOneAtName(name, kind)) saveUserDatas();
}

void VMTouchUserDataManager::replaceOneAtName(const plat::Json& record) {
  const plat::Json& info = plat::valueFor(record, "info");
  // One write for both: written apart, a refused second write (a list too
  // large to read back) left the file without the old record and the new.
  eraseOneAtName(plat::stringFor(info, "name"), plat::stringFor(info, "kind"));
  addUserData(record);
}

plat::Json VMTouchUserDataManager::autoSaveDataAtKind(const std::string& kind, const plat::Json& data) {
  plat::Json record = userRecord(VMLocalizedString(kAutoSaveName), kind, data);
  replaceOneAtName(record);
  return record;
}

void VMTouchUserDataManager::createEmptyDataAtKind(const std::string& kind) {
  replaceOneAtName(userRecord(VMLocalizedString(kBlankName), kind, plat::Json::object()));
}

plat::Json VMTouchUserDataManager::saveData(const plat::Json& record, const std::string& name) {
  plat::Json saved = userRecord(name, kindOf(record), dataOf(record));
  if (!addUserData(saved)) {
    // Kept only in memory, the layout would be gone at the next start while
    // its name stayed taken for this one: the player may try again instead.
    userDatas_.erase(userDatas_.begin());
    return nullptr;
  }
  return saved;
}

plat::Json VMTouchUserDataManager::coverData(const plat::Json& record, std::int64_t index) {
  ensureLoaded();
  if (index < 0 || index >= static_cast<std::int64_t>(userDatas_.size())) return nullptr;
  const std::string name = plat::stringFor(plat::valueFor(userDatas_[index], "info"), "name");
  plat::Json covered = userRecord(name, kindOf(record), dataOf(record));
  plat::Json old = std::move(userDatas_[static_cast<std::size_t>(index)]);
  userDatas_.erase(userDatas_.begin() + index);
  userDatas_.insert(userDatas_.begin(), covered);
  if (!saveUserDatas()) {
    // The file still holds the old layout: so does the list.
    userDatas_.erase(userDatas_.begin());
    userDatas_.insert(userDatas_.begin() + index, std::move(old));
    return nullptr;
  }
  return covered;
}
