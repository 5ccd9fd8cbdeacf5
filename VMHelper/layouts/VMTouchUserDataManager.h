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
//
// While pushes are held so, the file began empty: every layout in it was
// saved under the hold and is in no backup. The pull that ends the hold
// therefore joins the file's list and the backup's instead of replacing the
// one by the other, and the joined list is pushed: no layout the player
// saved meanwhile is lost to the layouts it was held for.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
  // What taking a list came to, for the layout store.
  struct Adoption {
    // The list taken differs from the backup's (the player's layouts saved
    // while pushes were held were joined to it): the caller pushes it.
    bool pushDue = false;
    // The player's layouts renamed beside a backup's layout of the same name
    // and kind, so that a usage record naming one follows it.
    struct Renamed {
      std::string kind;
      std::string from;
      std::string to;
    };
    std::vector<Renamed> renamed;
  };
  // Takes a list read by `readUserDatas` (on the main queue). A list that
  // came from the cloud is written to the file at once:
  // - while pushes are held (`VMYunConfigManager::pushesHeld`) and the file
  //   reads, joined to the file's list (`joinHeldLayouts`), which keeps every
  //   layout of both; the join is then pushed (`pushDue`);
  // - otherwise in place of the file's list.
  // The file as it was is kept beside it as "<file>.prev" (one generation;
  // nothing reads it) when the new list lacks one of its layouts (the blank
  // ones aside): when that copy cannot be made, the cloud list is not taken
  // and the file's stays. A join lacks none of the file's layouts; the file
  // goes to ".prev" all the same when it holds layouts the backup lacks
  // (until the push of the join has gone up, the file alone holds them) and
  // every layout ".prev" holds is in the join, so that ".prev" gives up
  // nothing; a ".prev" that does not read stays as it is.
  // Only a file that reads becomes ".prev"; one that does not is kept aside
  // as on the file's own road, and the cloud list is taken (in memory only
  // when the file could not be moved, which is then never written over). A
  // list the file holds already, apart from the records the backup leaves
  // out (the blank layouts), is not copied or written: the file's list is
  // taken as it is.
  // Once the file holds the cloud list, the backup is told. A list from the
  // file is not taken once an edit has run: that edit read the file first,
  // and its result is newer.
  [[nodiscard]] Adoption adoptUserDatas(plat::Json list, bool fromCloud);
  // Both at once, on the main queue.
  Adoption loadUserDatas();
  // The list a pull that ends a hold leaves: the file's records first, as
  // they stand (newest first), then the backup's records the file does not
  // hold; a record of the same value in both is one. A record of the same
  // name and kind as one of the backup's, with other data, is the player's
  // and keeps its layout under its name and the mark "(本机)", "(本机2)",
  // ... (the first such name that no record of its kind has); the store's
  // own records (auto-save, blank layout) keep their names, one per kind,
  // the file's. `renamed` hears each record renamed.
  static constexpr const char* kOwnMark = "本机";
  static plat::Json joinHeldLayouts(const plat::Json& own, const plat::Json& backup,
                                    std::vector<Adoption::Renamed>* renamed = nullptr);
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
  // YES when ".prev" holds no layout (but blank ones) that `list` lacks, or
  // is not there; NO when it does not read.
  bool previousHoldsNothingBeyond(const plat::Json& list) const;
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
