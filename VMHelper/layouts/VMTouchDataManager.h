#pragma once
// The layout store: the game's default layouts for this screen size and the
// player's user layouts, the choice of the current layout for the connected
// device kind, the usage record of the layout used last per kind
// ("VM_usage2_<bundleID>" in Caches), the user-layout edits (each followed by
// a cloud push of a snapshot of the list, as is a pulled backup joined to a
// list that holds layouts the backup lacks), and the rewrite of a
// layout for the combination function key and the skill line before it goes
// to the runtime.
//
// The waits (for a controller, for the lists) are steps on a global queue
// that poll once a second; what they find is applied on the main queue, and
// the lists change only there.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMTouchDataManager : public plat::Object, public std::enable_shared_from_this<VMTouchDataManager> {
 public:
  using Block = std::function<void()>;
  static constexpr double kPollInterval = 1.0;
  static constexpr const char* kUsedSkillLineKey = "VMUsedWzryLins";

  VMTouchDataManager();
  // Made on first use; making it starts loading the lists and reads the usage
  // record.
  static std::shared_ptr<VMTouchDataManager> sharedManager();

  // Default records (type "0"), null when the game has none here.
  const plat::Json& defDatas() const { return defDatas_; }
  // The user-layout store's list itself.
  const plat::Json& usrDatas() const;
  const plat::Json& allUserDatas() const { return usrDatas(); }
  // Records of that kind; null when there are none.
  plat::Json userDatasAt(const std::string& kind) const;
  plat::Json defaultDatasAt(const std::string& kind) const;
  // Defaults first, then user layouts; null when none matches.
  plat::Json findDataAtName(const std::string& name, const std::string& type, const std::string& kind) const;
  plat::Json findDataAtType(const std::string& type, const std::string& kind) const;
  plat::Json allDatas() const;
  // The record the usage record names for that kind; null when gone.
  plat::Json getLastDataAtKind(const std::string& kind) const;

  // Waits for a controller and the lists, makes the current layout of the
  // chosen device kind current and calls `completed` on the main queue.
  void loadCurrentData(Block completed);
  void loadCurrentDataAtKind(const std::string& kind, Block completed);
  // The next device kind in "0", "1", "2", "3"; nothing without a "lastKind".
  void changeCurrentData(Block completed);
  // Makes the record current, taking it as it is given (moved in, it is not copied).
  void updateCurrentData(plat::Json record);

  // Refused (NameTaken) when a user layout of the current kind has that
  // name; NotWritten, and nothing changed, when the user-layout file could
  // not be written.
  enum class SaveAsResult { Saved, NameTaken, NotWritten };
  SaveAsResult saveAs(const std::string& name);
  // NO, and nothing changed, outside the user-layout list or when the file
  // could not be written.
  bool coverUserDataAtIndex(std::int64_t index);
  void createEmptyData();
  // Outside the user-layout list: nothing, and YES. NO, and nothing changed
  // or pushed, when the file could not be written.
  bool removeUserDataAtIndex(std::int64_t index);
  // Stores the editor items, converted into a layout, as the auto-save of the
  // last device kind and makes it current. Nothing while the editor has read
  // no layout into its items.
  void autoSaveData();
  bool isEqualCurrentInfo(const plat::Json& info) const;
  // The player's own upload of the user layouts to the cloud backup, as they
  // are now: `progress` hears 0 as it starts and 1 once the transfer is over,
  // then `completed` whether the backup holds them and a text saying so or
  // why not; both on the main queue, either may be empty.
  using UploadProgress = std::function<void(double)>;
  using UploadCompleted = std::function<void(bool, const std::string&)>;
  void uploadUserData(UploadProgress progress, UploadCompleted completed);
  // A copy of `record` for the runtime, each of its values copied once;
  // `record` is not changed. Rewritten for the player's combination function
  // key (getCombKey): a "setting" entry naming it first and none of the
  // layout's own, the chords' "15" turned into it, its plain mapping and the
  // chords whose second key it is dropped; and for the MOBA game's skill line.
  plat::Json changeComKey(const plat::Json& record) const;

  const std::filesystem::path& usageFilePath() const { return usageFilePath_; }
  // The usage record: "lastKind" and, per device kind, {"name", "type"}.
  // Null until a first layout is made current.
  const plat::Json& dataRecord() const { return dataRecord_; }
  void setDataRecord(plat::Json record) { dataRecord_ = std::move(record); }
  const plat::Json& currentDataDict() const { return currentDataDict_; }
  std::int32_t touchDataDownloadST() const { return touchDataDownloadST_; }
  std::int32_t touchDataLoadST() const { return touchDataLoadST_; }

 private:
  void initTouchData();
  void loadDataRecord();
  void saveDataRecord() const;
  // A change of the user layouts is owed to the backup (noted before the
  // write that holds it, so that a process ended after the write still owes
  // it); answers its number for `pushUserDatas`.
  static std::int64_t noteUserDatasChange();
  // Pushes the list as it stands, after change number `change` (a new one
  // when not given).
  void pushUserDatas(std::optional<std::int64_t> change = std::nullopt) const;
  // The usage record, and the current layout, name a layout of the player's
  // by its new name once a pull renamed it beside the backup's of its name.
  void followRenamedLayouts(const std::vector<VMTouchUserDataManager::Adoption::Renamed>& renamed);
  void waitForController(Block completed);
  void waitForLists(const std::string& kind, Block completed);
  void chooseCurrentAtKind(const std::string& kind);

  plat::Json defDatas_ = plat::Json::array();
  std::filesystem::path usageFilePath_;
  std::int32_t touchDataDownloadST_ = 0;
  std::int32_t touchDataLoadST_ = 0;
  plat::Json dataRecord_;
  // The usage file did not read and could not be moved aside: never written over.
  bool usageFileStuck_ = false;
  plat::Json currentDataDict_;
};
