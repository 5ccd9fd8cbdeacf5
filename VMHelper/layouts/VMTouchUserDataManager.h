#pragma once
// The player's user layouts (records of type "1", newest first), kept in one
// file of pretty-printed JSON in Caches, "VM_userDatas7_<bundleID>", rewritten
// whole and atomically after every edit. Every edit runs on the main queue.
//
// A file that cannot be read (its bytes, or as an array of layout records) is
// kept aside as "<file>.bad" (".bad-2", ... beside earlier ones) and the list
// starts empty, so no edit ever writes an empty list over layouts that are
// only unreadable. Where it cannot be moved aside, nothing is written over it
// for the life of the process. Either way the cloud backup is told, and
// pushes nothing over its copy until its list is in the file again.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMTouchUserDataManager : public plat::Object {
 public:
  VMTouchUserDataManager();
  static std::shared_ptr<VMTouchUserDataManager> sharedManager();

  const std::filesystem::path& userDatasFilePath() const { return userDatasFilePath_; }
  // The list; an array, never null.
  const plat::Json& userDatas() const { return userDatas_; }

  // Reads what `loadUserDatas` would take: the cloud copy when the cloud
  // backup has one (then `fromCloud` is YES), else the file. Changes no list,
  // so it may run off the main queue.
  plat::Json readUserDatas(bool& fromCloud) const;
  // Takes a list read by `readUserDatas` (on the main queue); a list that came
  // from the cloud is written to the file at once, the file as it was kept
  // beside it as "<file>.prev" (one generation; nothing reads it): when that
  // copy cannot be made, the cloud list is not taken and the file's stays.
  // Only a file that reads becomes ".prev"; one that does not is kept aside
  // as on the file's own road, and the cloud list is taken (in memory only
  // when the file could not be moved, which is then never written over). A
  // cloud list the file holds already, apart from the records the backup
  // leaves out (the blank layouts), is not copied or written: the file's list
  // is taken as it is.
  // Once the file holds the cloud list, the backup is told. A list from the
  // file is not taken once an edit has run: that edit read the file first,
  // and its result is newer.
  void adoptUserDatas(plat::Json list, bool fromCloud);
  // Both at once, on the main queue.
  void loadUserDatas();
  // The list in the file; empty when there is none or it is unreadable (then
  // kept aside).
  plat::Json getUserDatas() const;
  // Writes the list; NO when the file could not be written, or would be
  // larger than its reader takes (the file then keeps the list it had).
  bool saveUserDatas() const;

  // In front of the list; NO when the file could not be written (the record
  // stays in the list).
  bool addUserData(const plat::Json& record);
  // Outside the list: nothing, and YES. NO, and the list as it was, when the
  // file could not be written.
  bool removeUserDataAtIndex(std::int64_t index);
  void removeOneUserDataAtName(const std::string& name, const std::string& kind);
  // The names (before localisation) of the two records the store makes
  // itself, one of each per kind, each replacing any record of its name.
  static constexpr const char* kAutoSaveName = "自动存档";
  static constexpr const char* kBlankName = "空白数据";
  plat::Json autoSaveDataAtKind(const std::string& kind, const plat::Json& data);
  void createEmptyDataAtKind(const std::string& kind);
  // The record under that name, in front of the list; a null answer, and
  // the list as it was, when the file could not be written.
  plat::Json saveData(const plat::Json& record, const std::string& name);
  // Outside the list: nothing, and a null answer; the same, with the list as
  // it was, when the file could not be written.
  plat::Json coverData(const plat::Json& record, std::int64_t index);

 private:
  std::filesystem::path userDatasFilePath_;
  // Every edit starts from the file's list: one made before the store's load
  // has finished must not write a list without the player's layouts.
  void ensureLoaded();

  // Marks the file unreadable: kept aside, or, when that failed, never
  // written over. Read off the main queue, written on it. `then` tells the
  // log what the store goes on with.
  void keepAside(const std::string& why, const std::string& then = "starting with no user layouts") const;
  // The first own record ("type" 1) of that name and kind out of the list,
  // the file left alone; NO when there is none.
  bool eraseOneAtName(const std::string& name, const std::string& kind);
  // A record the store makes itself (auto-save, blank layout) in place of the
  // one of its name and kind, in front of the list, in one write.
  void replaceOneAtName(const plat::Json& record);

  plat::Json userDatas_ = plat::Json::array();
  bool loaded_ = false;
  mutable std::atomic<bool> fileStuck_{false};
};
