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
  // The hold on uploads: from the moment the user-layout file did not read
  // (and the store started with no list) until the backup's list is safe in
  // the file again, the backup is the copy to trust, and nothing is pushed
  // over it. Kept across restarts, since the file written after the loss reads
  // well at the next start. It ends when a pulled backup read and the store
  // wrote its list into the file (`noteBackupTaken`), or held none of this
  // screen size, or when the store answers that there is no backup object:
  // then there is nothing to protect, for the rest of the process too. A
  // backup that does not read, or whose list the store could not take or
  // write, keeps it. The hold must not cost the layouts the player saved
  // under it, which are in no backup: the store joins them to the backup's
  // list rather than replacing them by it, and pushes the join once the hold
  // has ended (`VMTouchUserDataManager::adoptUserDatas`).
  //
  // It is kept twice, and holds while either says so: as a file beside the
  // user layouts in Caches (`holdFilePath`), which outlives user defaults set
  // aside as unreadable, and as "1" under this user default, where it was
  // kept alone before (an installation held so is carried into the file at
  // its next pull), and which outlives the caches being purged.
  static constexpr const char* kLocalSetAsideKey = "VMYunLocalSetAside";
  static constexpr const char* kHoldFilePrefix = "VM_yunHold_";

  VMYunConfigManager() : plat::Object("VMYunConfigManager") {}
  static std::shared_ptr<VMYunConfigManager> sharedManager();
  // Caches + "VM_yunHold_" + the game's bundle identifier: there while
  // uploads are held.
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
  // The user layouts changed and a push of them follows. Until an upload of
  // this change or a later one has succeeded, kLastPushKey says "1": a
  // process that ends first (killed in the background with the push still
  // under way, or two pushes queued and one done) must not have the next
  // start take the older backup over the file that holds the change. On the
  // main queue, with the edit; answers the change's number for `pushToYun`.
  std::int64_t noteUserDatasChange();
  // The number of the last change noted (0 before any).
  std::int64_t userDatasChanges() const;
  // The user-layout file did not read: no push until the backup is safe;
  // none held at all once the store has said in this process that there is
  // no backup object and nothing has been uploaded since.
  void noteLocalDatasSetAside();
  // YES while pushes wait for it.
  bool pushesHeld() const;
  // The layout store wrote the list of the last pull into its file (with the
  // layouts saved under the hold joined to it): pushes held since the file
  // did not read may go on.
  void noteBackupTaken();
  // Uploads `userDatas` (a snapshot the caller took on the main queue, as it
  // stood after change number `change`; the newest when not given) less the
  // blank and auto-save records, then writes kLastPushKey: "2" only when
  // this push uploaded them and no later change has been noted since. A
  // snapshot older than one already uploaded is not: the backup holds a
  // newer list, and the outcome says it is backed up. While pushes are held
  // nothing is uploaded and kLastPushKey stays as it is.
  PushOutcome pushToYun(const plat::Json& userDatas, std::optional<std::int64_t> change = std::nullopt);
  // Downloads the backup: `lastPullCode` 1 with `yunDatas` (records of this
  // screen size; empty when the object holds none or does not read), 2 without
  // an identifier, 3 refused after a failed push or failed. Not refused while
  // pushes are held: the "1" then speaks of a file that did not read, or of
  // changes made since on the empty list, and the backup is the copy to
  // trust; refused, the hold would never end.
  void pullToYun();

  // The records of a user-layout list that a push uploads, in their order:
  // all but the blank and auto-save records the editor makes again anyway.
  static plat::Json recordsBackedUp(const plat::Json& userDatas);

  // Inner steps, in calling order.
  // `recordsBackedUp`; nothing when none remains.
  std::optional<plat::Json> getLocalDatas(const plat::Json& userDatas) const;
  std::optional<std::string> arrayToData(const plat::Json& records) const;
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
  // The layout records of this screen size in a backup object (an empty list
  // when it holds none); nothing when it does not read or holds anything but
  // records there (the log says which).
  static std::optional<plat::Json> recordsOfBackup(std::string_view object);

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
  // The store answered that there is no backup object, and nothing has been
  // uploaded since (under `changesMutex_`): a hold has nothing to spare.
  bool noBackup_ = false;
  // Both are touched before the lock is taken, by pushes on several threads.
  std::atomic<bool> loggedOff_{false};
  std::int32_t lastCode_ = 0;
  std::string lastMessage_;
  std::int32_t lastPushCode_ = 0;
  std::string lastPushMessage_;
  std::int32_t lastPullCode_ = 0;
  std::string lastPullMessage_;
  plat::Json yunDatas_ = plat::Json::array();
  std::string bucket_;
  std::string dirName_;
  std::string endPoint_;
  std::atomic<std::int64_t> pushCount_{0};

  // Ends the hold of `kLocalSetAsideKey`; `why` for the log. The second
  // under `changesMutex_`.
  void endHold(const char* why);
  void endHoldLocked(const char* why);
  // Whether the hold stands. Under `changesMutex_`.
  bool heldLocked() const;
  // The store answered that there is no backup object.
  void noteNoBackup();
  // A hold kept only in the user defaults is written beside the user layouts too.
  void carryHoldIntoFile();
};
