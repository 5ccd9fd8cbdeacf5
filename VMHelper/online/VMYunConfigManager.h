#pragma once
// Cloud backup of the user layouts, keyed by game and advertising identifier,
// and the request signing of the maker's API server that it uses.
//
// Before each transfer a signed POST to the API server
// ("/user/get-oss-config-authorization", body "deviceId=<identifier>") answers
// temporary object-storage credentials; the object "<dirName>/<game>/<identifier>"
// then holds {"data": {"<long>*<short>": [records]}, "info": {"bundleId": game}}.
//
// Settings (never logged): `apiHost` (and `apiPort` when not 80), `apiKey` and
// `signKey`. Without all three the backup is off: pushes upload nothing, pulls
// leave `lastPullCode` 0, and the log says which setting is missing.
//
// Pushes and pulls block their thread until the network work is done, so
// callers run them on a global queue; they take turns, each to its end.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"
#include "platform/services/ObjectStorage.h"

class VMYunConfigManager : public plat::Object {
 public:
  static constexpr const char* kCredentialPath = "/user/get-oss-config-authorization";
  static constexpr const char* kAppChannel = "ios_xxx";
  // "2" when the last upload that reached the storage in this process
  // succeeded, "1" otherwise; "1" refuses pulls from the next start on.
  static constexpr const char* kLastPushKey = "VMYunLastPushST";
  // Where uploads were held by an earlier version of the library (a file in
  // Caches, "VM_yunHold_<game>", and this user default). A list that has not
  // been joined with the backup is held now whatever they say, so they are
  // only taken away once the list is joined.
  static constexpr const char* kLocalSetAsideKey = "VMYunLocalSetAside";
  static constexpr const char* kHoldFilePrefix = "VM_yunHold_";

  VMYunConfigManager() : plat::Object("VMYunConfigManager") {}
  static std::shared_ptr<VMYunConfigManager> sharedManager();
  // Caches + "VM_yunHold_" + the game's bundle identifier.
  static std::filesystem::path holdFilePath();

  // --- Request signing: no state, every value read afresh.
  // The nine common parameters, "name=value", in the order the query keeps.
  std::vector<std::string> mustParamArray() const;
  // The query: the nine parameters, then "sign=<signature>", joined with "&".
  std::string publicParam(const std::string& sign) const;
  // MD5 of the percent-encoded text: method, host, path, the sorted
  // parameters, "body=" and the MD5 of the body, the signing key.
  std::string sign(const std::string& method, const std::string& urlPath, const std::string& body) const;
  static std::string md5(const std::string& text);
  // Every byte but A-Z a-z 0-9 - . _ ~ as "%XX" (upper-case hexadecimal).
  static std::string urlEncodeString(const std::string& text);
  // "http://<apiHost>[:<apiPort>]", "" when unset.
  std::string serverDomain() const;
  std::string signKey() const;

  // --- The backup.
  // What one upload came to: whether the backup now holds the layouts, and
  // a text for the player saying so or why not.
  struct PushOutcome {
    bool uploaded = false;
    std::string message;
  };
  // The user layouts are about to change, and a push of them follows. Until
  // an upload of this change or a later one has succeeded, kLastPushKey says
  // "1", also while the backup is off (its settings missing): the change is
  // owed to the backup from before the file that holds it is written. On the
  // main queue, with the edit; answers the change's number for `pushToYun`.
  std::int64_t noteUserDatasChange();
  // The number of the last change noted (0 before any).
  std::int64_t userDatasChanges() const;

  // --- What the list has met of the backup.
  // The backup object is this device's own, and an upload replaces it whole:
  // a list may replace it only after it has met it, that is, once it holds
  // every layout of it (joined, or met before and kept since, save what the
  // player deleted or covered). Which objects a list has met is kept in a
  // mark beside the user-layout file ("VM_yunJoined_<game>" in Caches), with
  // the bytes of the file it speaks for: other bytes, or no mark, are a list
  // begun anew, which has met nothing. An object is known by the digest of
  // its bytes; a list that meets one it has met before joins nothing of it
  // (it would bring back what the player deleted since, and rename what the
  // player covered), one it has not met it joins. Notes about the backup
  // (the upload state, a store that answered 404 once) decide nothing.
  struct ListMark {
    // SHA-256 of the user-layout file's bytes it speaks for: the file's, and
    // while a write is under way the bytes being written too.
    std::vector<std::string> files;
    // SHA-256 of the objects the list has met, oldest first.
    std::vector<std::string> objects;
  };
  static constexpr const char* kListMarkPrefix = "VM_yunJoined_";
  // The most objects a mark keeps: a store that comes back after more
  // uploads than these elsewhere is joined again.
  static constexpr std::size_t kMostMetObjects = 64;
  // Caches + "VM_yunJoined_" + the game's bundle identifier.
  static std::filesystem::path listMarkPath();
  // The mark as it is on the disk; nothing when there is none or it does
  // not read (then no list is taken for one that met the backup).
  static std::optional<ListMark> readListMark();
  static std::optional<ListMark> readListMarkText(std::string_view text);
  static std::string listMarkText(const ListMark& mark);

  // The list the store starts with is the one `mark` speaks for (its file's
  // digest among `mark.files`): it has met the backup before, and its writes
  // keep the mark. Uploads still wait for a pull of this process.
  void noteListMet(ListMark mark, const std::string& fileDigest);
  // A pull of this process answered and the list holds what the backup
  // holds: uploads go from now on. `joined`: the list was joined with the
  // backup it met (`object`, its digest; nothing when there is none), and is
  // written or marked next (`listWriting` with `joinWrite`, or `markList`);
  // it has met what that object's list had met (`objectMet`) too. Ends the
  // holds of earlier versions.
  void noteBackupMet(bool joined, std::optional<std::string> object = std::nullopt,
                     std::vector<std::string> objectMet = {});
  // Both at once, for a list begun anew that met no backup: what tests and
  // callers without a store use.
  void noteListJoined() { noteBackupMet(true); }
  // YES until `noteBackupMet`.
  bool pushesHeld() const;
  // The store writes the list's bytes (SHA-256 `digest`) now: a list that
  // has met the backup is marked for them (and, unless the write is the
  // join's, for the bytes still in the file), before the write, so that a
  // process ended at any point leaves a file that the mark speaks for or one
  // that is joined again; the mark of a list begun anew goes.
  void listWriting(const std::string& digest, bool joinWrite = false);
  // The write of `listWriting` ended; `written`: the file holds the bytes.
  void listWritten(const std::string& digest, bool written);
  // The file already holds the join (bytes of `digest`): marked as it is.
  void markList(const std::string& digest);

  // What the last pull told of the backup.
  enum class PullAnswer {
    None,      // no answer: failed, refused, off, or an object that does not read
    NoBackup,  // the store holds no object (404)
    Met,       // an object the list has met: nothing of it is joined
    New,       // an object the list has not met: it is joined
  };
  PullAnswer lastPullAnswer() const { return lastPullAnswer_; }
  // It told what the backup holds.
  bool lastPullAnswered() const { return lastPullAnswer_ != PullAnswer::None; }
  // The digest of the object it read ("" for none), and what the list that
  // uploaded it had met.
  const std::string& lastPullDigest() const { return lastPullDigest_; }
  const std::vector<std::string>& lastPullObjectMet() const { return lastPullObjectMet_; }
  // Uploads `userDatas` (a snapshot the caller took on the main queue, as it
  // stood after change number `change`; the newest when not given) less the
  // blank and auto-save records, then writes kLastPushKey: "2" only when
  // this push uploaded them and no later change has been noted since. A
  // snapshot older than one already uploaded is not: the backup holds a
  // newer list, and the outcome says it is backed up. While pushes are held
  // nothing is uploaded, nor is a snapshot taken before the list met the
  // backup (a change numbered before it). The object uploaded counts as met
  // from before the upload: it may reach the store though the answer does
  // not come back. Every upload that fails is logged.
  PushOutcome pushToYun(const plat::Json& userDatas, std::optional<std::int64_t> change = std::nullopt);
  // Downloads the backup: `lastPullCode` 1 with `yunDatas` (its records;
  // empty when the object holds none), 2 without an identifier, 3 failed,
  // or an object the list has met while a change is owed to the backup
  // (kLastPushKey "1"): it is what this device left behind, and nothing of it
  // is taken (`yunDatas` still holds its records). `met`: the objects the
  // list has met (nothing: a list begun anew, which has met none). A pull
  // is never refused: only what the backup is decides.
  void pullToYun(const std::optional<std::vector<std::string>>& met = std::nullopt);

  // The records of a user-layout list that a push uploads, in their order:
  // all but the blank and auto-save records the editor makes again anyway.
  static plat::Json recordsBackedUp(const plat::Json& userDatas);
  // NO for the names of the records it leaves out.
  static bool isBackedUpName(const std::string& name);

  // Inner steps, in calling order.
  // `recordsBackedUp`; nothing when none remains.
  std::optional<plat::Json> getLocalDatas(const plat::Json& userDatas) const;
  std::optional<std::string> arrayToData(const plat::Json& records) const { return arrayToData(records, {}); }
  // With the digests of the objects the uploading list has met, under
  // "info" -> "met": a list that later joins the object has met them too.
  std::optional<std::string> arrayToData(const plat::Json& records, const std::vector<std::string>& met) const;
  PushOutcome pushToOSSYun(const std::string& bytes);
  void pullToOSSYun();
  std::optional<plat::ObjectStorageCredentials> requestSTS();

  // What a credential reply grants: the temporary keys and where the
  // object store is.
  struct StorageGrant {
    plat::ObjectStorageCredentials credentials;
    std::string bucket;
    std::string dirName;
    std::string endPoint;
  };
  // The grant of a reply; nothing, with the reason in `refusal` (the server's
  // message when it refused), when it grants none.
  static std::optional<StorageGrant> readCredentialReply(std::string_view body, std::string& refusal);
  // The layout records of a backup object: those of this screen size, then
  // those of any other (the object holds the list of the screen that
  // uploaded last, and is this device's all the same); an empty list when it
  // holds none. An object that reads as JSON is what the store holds, in
  // whatever shape another client or version left it: the values that are
  // no layout records (of a list under a screen size) are left out and
  // logged, and the next upload replaces them. Nothing when it does not read
  // as JSON: a cut body or a page that is not the store's.
  static std::optional<plat::Json> recordsOfBackup(std::string_view object);
  // The records of a backup object (as `recordsOfBackup`) and the objects the
  // list that uploaded it had met (the valid digests of "info" -> "met", at
  // most kMostMetObjects, the newest).
  struct BackupObject {
    plat::Json records = plat::Json::array();
    std::vector<std::string> met;
  };
  static std::optional<BackupObject> readBackup(std::string_view object);

  std::int32_t lastCode() const { return lastCode_; }
  const std::string& lastMessage() const { return lastMessage_; }
  std::int32_t lastPushCode() const { return lastPushCode_; }
  const std::string& lastPushMessage() const { return lastPushMessage_; }
  std::int32_t lastPullCode() const { return lastPullCode_; }
  const std::string& lastPullMessage() const { return lastPullMessage_; }
  const plat::Json& yunDatas() const { return yunDatas_; }
  const std::string& bucket() const { return bucket_; }
  const std::string& dirName() const { return dirName_; }
  const std::string& endPoint() const { return endPoint_; }
  // How many pushes were asked for, for whoever looks.
  std::int64_t pushCount() const { return pushCount_.load(); }

 private:
  // YES when the settings the backup needs are there; logs the missing ones once.
  bool isConfigured();
  std::string objectKey(const std::string& identifier) const;

  std::mutex transferMutex_;
  // The newest change an upload has put in the backup (under the transfer
  // lock): the pushes run on global queues, whose threads may take their
  // turns in either order, and an older snapshot uploaded after it would put
  // the backup back to a list without the later changes.
  std::int64_t uploadedChange_ = 0;
  // Orders the changes noted with the writes of kLastPushKey at the end of
  // pushes, so that a push that ends as a change is noted never writes "2"
  // over the change's "1".
  mutable std::mutex changesMutex_;
  std::int64_t changes_ = 0;
  // Under `changesMutex_`: the list has met the backup (`listMet_`), a pull
  // of this process told what the backup holds and the list holds it
  // (`backupMet_`), and the number of the first change made since: a
  // snapshot numbered before it was taken before the list met the backup.
  bool listMet_ = false;
  bool backupMet_ = false;
  std::int64_t joinedFrom_ = 0;
  // The mark as this process keeps it; an object met by a join counts once
  // the join's bytes are marked.
  ListMark mark_;
  std::optional<std::string> joinedObject_;
  std::vector<std::string> joinedObjectMet_;
  void noteJoinedObjectMet();
  void writeMark();
  void noteObjectMet(const std::string& digest);
  // Both are touched before the lock is taken, by pushes on several threads.
  std::atomic<bool> loggedOff_{false};
  std::int32_t lastCode_ = 0;
  std::string lastMessage_;
  std::int32_t lastPushCode_ = 0;
  std::string lastPushMessage_;
  std::int32_t lastPullCode_ = 0;
  std::string lastPullMessage_;
  PullAnswer lastPullAnswer_ = PullAnswer::None;
  std::string lastPullDigest_;
  std::vector<std::string> lastPullObjectMet_;
  plat::Json yunDatas_ = plat::Json::array();
  std::string bucket_;
  std::string dirName_;
  std::string endPoint_;
  std::atomic<std::int64_t> pushCount_{0};

  // Takes away the holds an earlier version kept. Under `changesMutex_`.
  void removeEarlierHolds();
};
