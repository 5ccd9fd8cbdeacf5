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
  // The user layouts changed and a push of them follows. Until an upload of
  // this change or a later one has succeeded, kLastPushKey says "1": a
  // process that ends first (killed in the background with the push still
  // under way, or two pushes queued and one done) must not have the next
  // start take the older backup over the file that holds the change. On the
  // main queue, with the edit; answers the change's number for `pushToYun`.
  std::int64_t noteUserDatasChange();
  // The number of the last change noted (0 before any).
  std::int64_t userDatasChanges() const;
  // The backup object is this device's own: every layout it holds was
  // uploaded from the player's list here. An upload replaces it whole, so a
  // list that has not met the backup since it began (its file did not read
  // and went aside, or was gone with the caches folder) would take out of it
  // every layout the player had before. Uploads therefore wait until the
  // layout store has joined the backup's layouts to the list (or learnt from
  // a pull that there are none), and tells so here. In each process the list
  // starts not joined; the store tells it joined at its load when its file is
  // the one it wrote after a join. Ends the holds of earlier versions.
  void noteListJoined();
  // YES until then.
  bool pushesHeld() const;
  // The last pull told what the backup holds: an object that read (its
  // layouts are `yunDatas`), or none at all. Not a failed or refused pull,
  // nor an object that does not read, which may be a broken answer over a
  // good backup.
  bool lastPullAnswered() const { return lastPullAnswered_; }
  // Uploads `userDatas` (a snapshot the caller took on the main queue, as it
  // stood after change number `change`; the newest when not given) less the
  // blank and auto-save records, then writes kLastPushKey: "2" only when
  // this push uploaded them and no later change has been noted since. A
  // snapshot older than one already uploaded is not: the backup holds a
  // newer list, and the outcome says it is backed up. While pushes are held
  // nothing is uploaded, nor is a snapshot taken before the list was
  // joined (a change numbered before it). Every upload that fails is logged.
  PushOutcome pushToYun(const plat::Json& userDatas, std::optional<std::int64_t> change = std::nullopt);
  // Downloads the backup: `lastPullCode` 1 with `yunDatas` (its records;
  // empty when the object holds none or does not read), 2 without an
  // identifier, 3 refused after a failed push or failed. `mustJoin`: the
  // list has not been joined with the backup, and the pull is not refused
  // whatever kLastPushKey says: until it answers nothing goes up, and a
  // pull only ever adds layouts to the list.
  void pullToYun(bool mustJoin = false);

  // The records of a user-layout list that a push uploads, in their order:
  // all but the blank and auto-save records the editor makes again anyway.
  static plat::Json recordsBackedUp(const plat::Json& userDatas);
  // NO for the names of the records it leaves out.
  static bool isBackedUpName(const std::string& name);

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
  // The layout records of a backup object: those of this screen size, then
  // those of any other (the object holds the list of the screen that
  // uploaded last, and is this device's all the same); an empty list when it
  // holds none; nothing when it does not read or holds anything but records
  // under a screen size (the log says which).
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
  // The list is joined with the backup (under `changesMutex_`), and the
  // number of the first change made on the joined list: a snapshot numbered
  // before it was taken before the join.
  bool joined_ = false;
  std::int64_t joinedFrom_ = 0;
  // Both are touched before the lock is taken, by pushes on several threads.
  std::atomic<bool> loggedOff_{false};
  std::int32_t lastCode_ = 0;
  std::string lastMessage_;
  std::int32_t lastPushCode_ = 0;
  std::string lastPushMessage_;
  std::int32_t lastPullCode_ = 0;
  std::string lastPullMessage_;
  bool lastPullAnswered_ = false;
  plat::Json yunDatas_ = plat::Json::array();
  std::string bucket_;
  std::string dirName_;
  std::string endPoint_;
  std::atomic<std::int64_t> pushCount_{0};

  // Takes away the holds an earlier version kept. Under `changesMutex_`.
  void removeEarlierHolds();
};
