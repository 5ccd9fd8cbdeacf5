#pragma once
// The player's user layouts (records of type "1", newest first), kept in one
// file of pretty-printed JSON in Caches, "VM_userDatas7_<bundleID>", rewritten
// whole and atomically after every edit. Every edit runs on the main queue.
//
// A file that cannot be read (its bytes, or as an array of layout records) is
// kept aside as "<file>.bad" (".bad-2", ... beside earlier ones) and the list
// starts empty, so no edit ever writes an empty list over layouts that are
// only unreadable. Where it cannot be moved aside, nothing is written over it
// for the life of the process.
//
// The list and the cloud backup meet by joining, never by one replacing the
// other: a pull adds the layouts of a backup the list has not met
// (`joinHeldLayouts`) and takes none out, and nothing is uploaded over the
// backup before a pull of the process has told what it holds and the list
// holds it. What the list has met outlives the process in the mark beside
// the file (`VMYunConfigManager::ListMark`): the digests of the file's bytes
// as the store wrote them and of the backup objects the list met. A file
// changed, replaced or gone since is a list begun anew, which has met none.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VMHelper/online/VMYunConfigManager.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMTouchUserDataManager : public plat::Object {
 public:
  VMTouchUserDataManager();
  static std::shared_ptr<VMTouchUserDataManager> sharedManager();

  const std::filesystem::path& userDatasFilePath() const { return userDatasFilePath_; }
  // The list; an array, never null.
  const plat::Json& userDatas() const { return userDatas_; }

  // What the store's load reads, off the main queue: the file's list, and
  // the backup's when a pull told what it holds.
  struct Reading {
    plat::Json own = plat::Json::array();
    // The digest of the file's bytes (empty without a file), and the mark
    // when it speaks for them: the list has met the backup before.
    std::string ownDigest;
    std::optional<VMYunConfigManager::ListMark> ownMark;
    // The backup's records (empty when there is no backup or it holds none),
    // when the pull answered, and whether the list has met them (nothing of
    // them is joined then), with the digest of the object ("" for none).
    std::optional<plat::Json> backup;
    bool backupMet = false;
    std::string backupDigest;
    // The objects the list that uploaded it had met.
    std::vector<std::string> backupObjectMet;
  };
  // The file and its mark, then, in the domestic edition, a pull. Changes no
  // list.
  Reading readUserDatas() const;
  // What taking a list came to, for the layout store.
  struct Adoption {
    // The list taken differs from the backup in what uploads carry: the
    // caller pushes it.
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
  // Takes what `readUserDatas` read (on the main queue): the file's list,
  // unless an edit has run since (it read the file first, and its list is
  // newer), joined with the backup's when the pull answered with one the
  // list has not met. The join is written to the file at once. Once the
  // pull answered, the backup service lets uploads go.
  [[nodiscard]] Adoption adoptUserDatas(Reading reading);
  // Both at once, on the main queue.
  Adoption loadUserDatas();
  // The list a pull leaves: the list's records first, as they stand (newest
  // first), then the backup's records the list does not hold; a record of
  // the same value in both is one. A record of the same name and kind as one
  // of the backup's, with other data, is the player's and keeps its layout
  // under its name and the mark "(本机)", "(本机2)", ... (the first such name
  // that no record of its kind has); the store's own records (auto-save,
  // blank layout) keep their names, one per kind, the list's. `renamed`
  // hears each record renamed.
  static constexpr const char* kOwnMark = "本机";
  static plat::Json joinHeldLayouts(const plat::Json& own, const plat::Json& backup,
                                    std::vector<Adoption::Renamed>* renamed = nullptr);
  // The list in the file; empty when there is none or it is unreadable (then
  // kept aside).
  plat::Json getUserDatas() const;
  // Writes the list, and the mark of what it has met of the backup; NO when
  // the file could not be written, or would be larger than its reader takes
  // (the file then keeps the list it had). `joinWrite`: the list is a join,
  // which the bytes in the file have not met.
  bool saveUserDatas(bool joinWrite = false) const;
  // Caches + "VM_yunJoined_" + the game's bundle identifier.
  const std::filesystem::path& joinedFilePath() const { return joinedFilePath_; }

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
  std::filesystem::path joinedFilePath_;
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
