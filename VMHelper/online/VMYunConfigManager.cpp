#include "VMHelper/online/VMYunConfigManager.h"

#include <algorithm>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "VMHelper/online/VMADID.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SystemInfo.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"
#include "platform/services/Crypto.h"
#include "platform/ui/Device.h"

namespace {
void registerCloud(plat::Process& process) { process.runtime().registerClass("VMYunConfigManager"); }
const plat::ProcessStartHook kRegisterCloud(registerCloud);

// Records the backup leaves out: they are made again by the editor anyway.
const char* const kExcludedNames[] = {"空白数据", "鼠标-自动存档", "手柄-自动存档"};
// The values a backup object holds besides its records: itself, "data", the
// list, "info" and the game's identifier.
constexpr std::size_t kObjectValuesAroundRecords = 5;

// As the player's language names them.
std::vector<std::string> excludedNames() {
  std::vector<std::string> names;
  for (const char* name : kExcludedNames) names.push_back(VMLocalizedString(name));
  return names;
}

std::string text(const plat::Json& object, const char* key) { return plat::stringFor(object, key); }
}  // namespace

std::shared_ptr<VMYunConfigManager> VMYunConfigManager::sharedManager() {
  return plat::Process::current().singleton<VMYunConfigManager>();
}

// --- Request signing ---

std::vector<std::string> VMYunConfigManager::mustParamArray() const {
  const plat::Json languages = plat::UserDefaults::standard()->objectForKey("AppleLanguages");
  const plat::Json language = languages.is_array() && !languages.empty() ? languages[0] : plat::Json();
  const auto adid = VMADID::sharedManager()->getADID();
  // Integer division truncates toward zero: +5:30 gives 5 and -3:30 gives -3.
  const long hours = plat::SystemInfo::current()->secondsFromGMT() / 3600;
  const std::string apiKey = plat::Settings::shared()->text(plat::setting::kApiKey);
  return {
      plat::format("sysver=%@", {plat::Device::currentDevice()->systemVersion()}),
      plat::format("appver=%@", {VMHelperUtils::kVersion}),
      plat::format("lang=%@", {language}),
      plat::format("apikey=%@", {apiKey}),
      plat::format("model=%@", {VMHelperUtils::deviceOrgModeName()}),
      plat::format("appchan=%@", {kAppChannel}),
      plat::format("udid=%@", {adid ? plat::FormatArg(*adid) : plat::FormatArg(plat::Json())}),
      plat::format("screen=%@", {VMTouchDataDownloader::screenSizeKey()}),
      plat::format("timeZone=%ld", {hours}),
  };
}

std::string VMYunConfigManager::publicParam(const std::string& sign) const {
  std::string query;
  for (const auto& param : mustParamArray()) query += param + "&";
  return query + "sign=" + sign;
}

std::string VMYunConfigManager::sign(const std::string& method, const std::string& urlPath,
                                     const std::string& body) const {
  std::vector<std::string> params = mustParamArray();
  std::sort(params.begin(), params.end());
  std::string joined;
  for (const auto& param : params) joined += param;
  std::string host = serverDomain();
  if (host.starts_with("http://")) host.erase(0, 7);
  const std::string text = method + host + urlPath + joined + "body=" + md5(body) + signKey();
  return md5(urlEncodeString(text));
}

std::string VMYunConfigManager::md5(const std::string& text) { return plat::crypto::md5Hex(text); }

std::string VMYunConfigManager::urlEncodeString(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (keep) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xf]);
    }
  }
  return out;
}

std::string VMYunConfigManager::serverDomain() const {
  const auto settings = plat::Settings::shared();
  if (!settings->has(plat::setting::kApiHost)) return {};
  const auto base = settings->httpBase(plat::setting::kApiHost, plat::setting::kApiPort, 80);
  if (!base) return {};
  // The server signs with the host as it is named: no ":80" of its own.
  return base->ends_with(":80") && !settings->has(plat::setting::kApiPort) ? base->substr(0, base->size() - 3) : *base;
}

std::string VMYunConfigManager::signKey() const { return plat::Settings::shared()->text(plat::setting::kSignKey); }

// --- The backup ---

bool VMYunConfigManager::isConfigured() {
  const auto settings = plat::Settings::shared();
  std::string missing;
  if (serverDomain().empty()) missing += " apiHost";
  if (settings->text(plat::setting::kApiKey).empty()) missing += " apiKey";
  if (settings->text(plat::setting::kSignKey).empty()) missing += " signKey";
  if (missing.empty()) return true;
  if (!loggedOff_.exchange(true)) plat::logLine("VMYunConfigManager: the cloud backup is off; not set:" + missing);
  return false;
}

std::string VMYunConfigManager::objectKey(const std::string& identifier) const {
  return plat::format("%@/%@/%@", {dirName_, VMTouchManager::sharedManager()->bundleID(), identifier});
}

bool VMYunConfigManager::isBackedUpName(const std::string& name) {
  const auto excluded = excludedNames();
  return std::find(excluded.begin(), excluded.end(), name) == excluded.end();
}

plat::Json VMYunConfigManager::recordsBackedUp(const plat::Json& userDatas) {
  plat::Json kept = plat::Json::array();
  if (!userDatas.is_array()) return kept;
  const auto excluded = excludedNames();
  for (const auto& record : userDatas) {
    const std::string name = text(plat::valueFor(record, "info"), "name");
    if (std::find(excluded.begin(), excluded.end(), name) == excluded.end()) kept.push_back(record);
  }
  return kept;
}

std::optional<plat::Json> VMYunConfigManager::getLocalDatas(const plat::Json& userDatas) const {
  plat::Json kept = recordsBackedUp(userDatas);
  if (kept.empty()) return std::nullopt;
  return kept;
}

std::optional<std::string> VMYunConfigManager::arrayToData(const plat::Json& records,
                                                           const std::vector<std::string>& met) const {
  plat::Json object = plat::Json::object();
  object["data"] = plat::Json{{VMTouchDataDownloader::screenSizeKey(), records}};
  object["info"] = plat::Json{{"bundleId", VMTouchManager::sharedManager()->bundleID()}};
  if (!met.empty()) object["info"]["met"] = met;
  try {
    return object.dump(2);
  } catch (const plat::Json::exception&) {
    return std::nullopt;  // a text that is no UTF-8
  }
}

std::int64_t VMYunConfigManager::noteUserDatasChange() {
  std::lock_guard lock(changesMutex_);
  ++changes_;
  // Owed whether or not the backup is on now: the start that finds it on
  // uploads what the list holds and the backup lacks.
  if (!VMHelperUtils::sharedUtils()->isInternational()) {
    auto defaults = plat::UserDefaults::standard();
    defaults->setObject(kLastPushKey, "1");
    defaults->synchronize();
  }
  return changes_;
}

std::int64_t VMYunConfigManager::userDatasChanges() const {
  std::lock_guard lock(changesMutex_);
  return changes_;
}

std::filesystem::path VMYunConfigManager::holdFilePath() {
  return plat::paths::caches() / (kHoldFilePrefix + VMTouchManager::sharedManager()->bundleID());
}

std::filesystem::path VMYunConfigManager::listMarkPath() {
  return plat::paths::caches() / (kListMarkPrefix + VMTouchManager::sharedManager()->bundleID());
}

namespace {
// The mark's lines: "file <digest>" and "backup <digest>", each digest 64
// lower-case hexadecimal digits. An earlier version wrote the file's digest
// alone.
constexpr std::string_view kFileLine = "file ";
constexpr std::string_view kObjectLine = "backup ";
constexpr std::size_t kDigestLength = 64;
// Two files and the objects, with room to spare.
constexpr std::size_t kMostMarkBytes = 16 * 1024;

bool isDigest(std::string_view text) {
  return text.size() == kDigestLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void keepOnce(std::vector<std::string>& list, const std::string& digest) {
  if (std::find(list.begin(), list.end(), digest) == list.end()) list.push_back(digest);
}
}  // namespace

std::optional<VMYunConfigManager::ListMark> VMYunConfigManager::readListMarkText(std::string_view text) {
  if (text.size() > kMostMarkBytes) return std::nullopt;
  ListMark mark;
  while (!text.empty()) {
    const auto end = text.find('\n');
    // Every line ends with its newline: a mark cut short does not read.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line.starts_with(kFileLine) && isDigest(line.substr(kFileLine.size())))
      keepOnce(mark.files, std::string(line.substr(kFileLine.size())));
    else if (line.starts_with(kObjectLine) && isDigest(line.substr(kObjectLine.size())))
      keepOnce(mark.objects, std::string(line.substr(kObjectLine.size())));
    else if (isDigest(line))
      keepOnce(mark.files, std::string(line));
    else
      return std::nullopt;
  }
  if (mark.files.empty()) return std::nullopt;
  if (mark.objects.size() > kMostMetObjects)
    mark.objects.erase(mark.objects.begin(), mark.objects.end() - static_cast<std::ptrdiff_t>(kMostMetObjects));
  return mark;
}

std::string VMYunConfigManager::listMarkText(const ListMark& mark) {
  std::string text;
  for (const auto& file : mark.files) text.append(kFileLine).append(file).append("\n");
  for (const auto& object : mark.objects) text.append(kObjectLine).append(object).append("\n");
  return text;
}

std::optional<VMYunConfigManager::ListMark> VMYunConfigManager::readListMark() {
  const auto text = plat::files::read(listMarkPath(), kMostMarkBytes + 1);
  if (!text) return std::nullopt;
  auto mark = readListMarkText(*text);
  if (!mark) plat::logLine("VMYunConfigManager: the mark of what the user layouts met of the backup does not read");
  return mark;
}

void VMYunConfigManager::writeMark() {
  // No file it could speak for: the mark on the disk stays as it is (none,
  // or one for other bytes, which no list is taken for).
  if (!listMet_ || mark_.files.empty()) return;
  if (!plat::files::writeAtomically(listMarkPath(), listMarkText(mark_)))
    plat::logLine("VMYunConfigManager: the mark of what the user layouts met of the backup could not be written");
}

void VMYunConfigManager::noteObjectMet(const std::string& digest) {
  std::erase(mark_.objects, digest);
  mark_.objects.push_back(digest);
  if (mark_.objects.size() > kMostMetObjects) mark_.objects.erase(mark_.objects.begin());
}

void VMYunConfigManager::noteListMet(ListMark mark, const std::string& fileDigest) {
  std::lock_guard lock(changesMutex_);
  listMet_ = true;
  mark_.files = {fileDigest};
  mark_.objects = std::move(mark.objects);
}

void VMYunConfigManager::noteBackupMet(bool joined, std::optional<std::string> object,
                                       std::vector<std::string> objectMet) {
  std::lock_guard lock(changesMutex_);
  if (backupMet_) return;
  if (!listMet_) mark_ = {};  // a list begun anew has met nothing before
  listMet_ = true;
  backupMet_ = true;
  joinedFrom_ = ++changes_;
  if (joined) {
    joinedObject_ = std::move(object);
    joinedObjectMet_ = std::move(objectMet);
  }
  removeEarlierHolds();
}

void VMYunConfigManager::noteJoinedObjectMet() {
  for (const auto& met : joinedObjectMet_) noteObjectMet(met);
  if (joinedObject_) noteObjectMet(*joinedObject_);
  joinedObject_.reset();
  joinedObjectMet_.clear();
}

void VMYunConfigManager::listWriting(const std::string& digest, bool joinWrite) {
  std::lock_guard lock(changesMutex_);
  if (!listMet_) {
    mark_.files.clear();
    if (plat::files::exists(listMarkPath()) && !plat::files::remove(listMarkPath()))
      plat::logLine("VMYunConfigManager: the mark of what the user layouts met of the backup could not be removed");
    return;
  }
  // The bytes still in the file have not met the object a join brings.
  if (joinWrite) {
    mark_.files.clear();
    noteJoinedObjectMet();
  }
  keepOnce(mark_.files, digest);
  writeMark();
}

void VMYunConfigManager::listWritten(const std::string& digest, bool written) {
  std::lock_guard lock(changesMutex_);
  if (!listMet_) return;
  if (written)
    mark_.files = {digest};
  else
    std::erase(mark_.files, digest);
  writeMark();
}

void VMYunConfigManager::markList(const std::string& digest) {
  std::lock_guard lock(changesMutex_);
  if (!listMet_) return;
  noteJoinedObjectMet();
  mark_.files = {digest};
  writeMark();
}

void VMYunConfigManager::removeEarlierHolds() {
  auto defaults = plat::UserDefaults::standard();
  if (plat::files::exists(holdFilePath()) && !plat::files::remove(holdFilePath()))
    plat::logLine("VMYunConfigManager: an earlier hold on uploads beside the user layouts could not be removed");
  if (!defaults->objectForKey(kLocalSetAsideKey).is_null()) {
    defaults->removeObjectForKey(kLocalSetAsideKey);
    defaults->synchronize();
  }
}

bool VMYunConfigManager::pushesHeld() const {
  std::lock_guard lock(changesMutex_);
  return !backupMet_;
}

VMYunConfigManager::PushOutcome VMYunConfigManager::pushToYun(const plat::Json& userDatas,
                                                              std::optional<std::int64_t> change) {
  ++pushCount_;
  if (VMHelperUtils::sharedUtils()->isInternational() || !isConfigured())
    return {false, VMLocalizedString("云存储未开启")};
  std::lock_guard lock(transferMutex_);
  bool held = false, stale = false;
  {
    std::lock_guard changesLock(changesMutex_);
    held = !backupMet_;
    stale = change && *change < joinedFrom_;
  }
  if (held) {
    plat::logLine(
        "VMYunConfigManager: no pull of this start has told what the backup holds; not uploaded, as it could take "
        "layouts out of it that the user layouts lack");
    auto defaults = plat::UserDefaults::standard();
    defaults->setObject(kLastPushKey, "1");
    defaults->synchronize();
    return {false, VMLocalizedString("云端备份尚未取回，暂不上传")};
  }
  // Taken before the list met the backup: it may lack the backup's layouts,
  // and a push of the list that holds them follows it.
  if (stale) return {false, VMLocalizedString("云端备份尚未取回，暂不上传")};
  if (change && *change < uploadedChange_) return {true, VMLocalizedString("上传成功")};
  PushOutcome outcome{false, VMLocalizedString("没有可上传的配置")};
  if (const auto records = getLocalDatas(userDatas)) {
    std::vector<std::string> met;
    {
      std::lock_guard changesLock(changesMutex_);
      met = mark_.objects;
    }
    const auto bytes = arrayToData(*records, met);
    if (!bytes) {
      plat::logLine("VMYunConfigManager: the user layouts do not serialise; nothing is uploaded");
      return {false, plat::format(VMLocalizedString("上传失败:%@"), {"the user layouts do not serialise"})};
    }
    // No pull would read it back: over a backup that reads, it would leave
    // none, and the list would never meet the backup again.
    if (bytes->size() > plat::limits::kMaxJsonBytes ||
        plat::holdsMoreValuesThan(*records,
                                  plat::limits::kMaxJsonValues - kObjectValuesAroundRecords - 1 - met.size())) {
      plat::logLine("VMYunConfigManager: the user layouts are larger than a pull of the backup reads; not uploaded");
      return {false, plat::format(VMLocalizedString("上传失败:%@"), {"the user layouts are too large for the backup"})};
    }
    {
      // Met before it is sent: a store that keeps it though its answer is
      // lost holds what this list holds.
      std::lock_guard changesLock(changesMutex_);
      noteObjectMet(plat::crypto::sha256Hex(*bytes));
      writeMark();
    }
    outcome = pushToOSSYun(*bytes);
    if (outcome.uploaded && change) uploadedChange_ = std::max(uploadedChange_, *change);
    if (!outcome.uploaded) plat::logLine("VMYunConfigManager: the user layouts were not uploaded: " + outcome.message);
  }
  std::lock_guard changesLock(changesMutex_);
  // The backup holds this change only when this push uploaded it: not when a
  // later change overtook the snapshot, nor when nothing went up (no
  // identifier, credentials refused, every record blank) though an earlier
  // upload of this process succeeded.
  const bool newest = !change || *change >= changes_;
  auto defaults = plat::UserDefaults::standard();
  defaults->setObject(kLastPushKey, outcome.uploaded && newest ? "2" : "1");
  defaults->synchronize();
  return outcome;
}

VMYunConfigManager::PushOutcome VMYunConfigManager::pushToOSSYun(const std::string& bytes) {
  const auto adid = VMADID::sharedManager()->getADID();
  if (!adid) return {false, VMLocalizedString("获取广告标志符失败")};
  const auto credentials = requestSTS();
  // A refusal without a reason (an empty or unreadable reply) keeps no text,
  // as the code says; the player and the log are told what happened all the
  // same.
  if (!credentials)
    return {false, plat::format(VMLocalizedString("上传失败:%@"),
                                {lastMessage_.empty() ? "the credential request was refused" : lastMessage_})};
  plat::ObjectStorageClient client(endPoint_, *credentials);
  auto task = client.putObject(bucket_, objectKey(*adid), bytes);
  task->continueWith([this](const plat::ObjectStorageTask& t) {
    if (t.error()) {
      lastPushCode_ = 3;
      lastPushMessage_ = plat::format(VMLocalizedString("上传失败:%@"), {t.error()->description});
    } else {
      lastPushCode_ = 1;
      lastPushMessage_ = VMLocalizedString("上传成功");
    }
  });
  task->waitUntilFinished();
  // The lock is held: no other transfer has changed the code since.
  return {lastPushCode_ == 1, lastPushMessage_};
}

void VMYunConfigManager::pullToYun(const std::optional<std::vector<std::string>>& met) {
  std::lock_guard lock(transferMutex_);
  lastPullAnswer_ = PullAnswer::None;
  lastPullDigest_.clear();
  lastPullObjectMet_.clear();
  if (!isConfigured()) return;
  pullToOSSYun();
  if (lastPullAnswer_ != PullAnswer::New || !met) return;
  if (std::find(met->begin(), met->end(), lastPullDigest_) == met->end()) return;
  lastPullAnswer_ = PullAnswer::Met;
  // What this device left behind, with a change owed to it since: taking it
  // would only bring back what the player deleted or covered since.
  if (plat::UserDefaults::standard()->stringForKey(kLastPushKey) == std::optional<std::string>("1")) {
    lastPullCode_ = 3;
    lastPullMessage_ = VMLocalizedString("放弃拉取");
  }
}

void VMYunConfigManager::pullToOSSYun() {
  const auto adid = VMADID::sharedManager()->getADID();
  if (!adid) {
    lastPullCode_ = 2;
    lastPullMessage_ = VMLocalizedString("获取广告标志符失败");
    return;
  }
  const auto credentials = requestSTS();
  if (!credentials) return;
  plat::ObjectStorageClient client(endPoint_, *credentials);
  auto task = client.getObject(bucket_, objectKey(*adid));
  task->continueWith([this](const plat::ObjectStorageTask& t) {
    if (t.error()) {
      lastPullCode_ = 3;
      lastPullMessage_ = plat::format(VMLocalizedString("下载失败:%@"), {t.error()->description});
      // Never uploaded, or gone: there is nothing an upload could take out.
      if (t.error()->code == 404) lastPullAnswer_ = PullAnswer::NoBackup;
      return;
    }
    auto backup = readBackup(t.data());
    if (backup) {
      lastPullAnswer_ = PullAnswer::New;
      lastPullDigest_ = plat::crypto::sha256Hex(t.data());
      lastPullObjectMet_ = std::move(backup->met);
    }
    yunDatas_ = backup ? std::move(backup->records) : plat::Json::array();
    lastPullCode_ = 1;
    lastPullMessage_ = VMLocalizedString("下载成功");
  });
  task->waitUntilFinished();
}

std::optional<plat::ObjectStorageCredentials> VMYunConfigManager::requestSTS() {
  const auto adid = VMADID::sharedManager()->getADID();
  const std::string body = plat::format("deviceId=%@", {adid ? plat::FormatArg(*adid) : plat::FormatArg(plat::Json())});
  const std::string signature = sign("POST", kCredentialPath, body);
  plat::URLRequest request(plat::format("%@%@?%@", {serverDomain(), kCredentialPath, publicParam(signature)}));
  request.httpMethod = "POST";
  request.httpBody = body;
  const plat::URLResponse response = plat::URLSession::sharedSession()->sendSynchronousRequest(request);
  auto refuse = [this](std::string message) -> std::optional<plat::ObjectStorageCredentials> {
    lastCode_ = 3;
    lastMessage_ = std::move(message);
    return std::nullopt;
  };
  if (response.error) return refuse(response.error->description);
  if (!response.isSuccess()) return refuse("HTTP " + std::to_string(response.statusCode));

  std::string refusal;
  auto grant = readCredentialReply(response.body, refusal);
  if (!grant) return refuse(std::move(refusal));
  bucket_ = std::move(grant->bucket);
  dirName_ = std::move(grant->dirName);
  endPoint_ = std::move(grant->endPoint);
  lastCode_ = 1;
  lastMessage_ = VMLocalizedString("获取授权成功");
  return std::move(grant->credentials);
}

std::optional<VMYunConfigManager::StorageGrant> VMYunConfigManager::readCredentialReply(std::string_view body,
                                                                                        std::string& refusal) {
  // A reply that is not JSON, or lacks "ret", is a refusal.
  const plat::JsonReading reading = plat::readJson(body, "the credential reply");
  const plat::Json reply = reading.value && reading.value->is_object() ? *reading.value : plat::Json::object();
  if (plat::integerFor(reply, "ret") != 1) {
    refusal = text(reply, "message");
    return std::nullopt;
  }
  const plat::Json& data = plat::valueRefFor(reply, "data");
  const plat::Json& keys = plat::valueRefFor(data, "credentials");
  const plat::Json& config = plat::valueRefFor(data, "ossConfig");
  StorageGrant grant{{text(keys, "accessKeyId"), text(keys, "accessKeySecret"), text(keys, "securityToken")},
                     text(config, "bucket"),
                     text(config, "dirName"),
                     text(config, "domain")};
  if (grant.credentials.accessKeyId.empty() || grant.credentials.accessKeySecret.empty() || grant.bucket.empty() ||
      grant.endPoint.empty()) {
    refusal = "the credential reply lacks its credentials or storage";
    return std::nullopt;
  }
  return grant;
}

std::optional<plat::Json> VMYunConfigManager::recordsOfBackup(std::string_view object) {
  auto backup = readBackup(object);
  if (!backup) return std::nullopt;
  return std::move(backup->records);
}

std::optional<VMYunConfigManager::BackupObject> VMYunConfigManager::readBackup(std::string_view object) {
  // A cut body or a page that is not the store's does not read as JSON (nor
  // does one past the reader's limits): it may stand over a good backup, and
  // tells nothing of it.
  plat::JsonReading reading = plat::readJson(object, "the cloud backup");
  if (!reading.value) {
    plat::logLine("VMYunConfigManager: the cloud backup does not read: " + reading.error->summary());
    return std::nullopt;
  }
  plat::Json& root = *reading.value;
  BackupObject backup;
  if (!root.is_object()) {
    plat::logLine(
        "VMYunConfigManager: the cloud backup holds no layout records, nor anything else of a backup; the next upload "
        "replaces it");
    return backup;
  }
  const plat::Json& met = plat::valueRefFor(plat::valueRefFor(root, "info"), "met");
  if (met.is_array())
    for (const auto& digest : met)
      if (digest.is_string() && isDigest(digest.get_ref<const std::string&>()))
        keepOnce(backup.met, digest.get<std::string>());
  if (backup.met.size() > kMostMetObjects)
    backup.met.erase(backup.met.begin(), backup.met.end() - static_cast<std::ptrdiff_t>(kMostMetObjects));
  plat::Json& records = backup.records;
  std::size_t leftOut = 0;
  const auto data = root.find("data");
  if (data == root.end() || data->is_null()) return backup;
  if (!data->is_object()) {
    ++leftOut;
  } else {
    const std::string screen = VMTouchDataDownloader::screenSizeKey();
    // This screen's first: the order the player had them in, where they play
    // as laid out.
    std::vector<plat::Json*> lists;
    if (const auto own = data->find(screen); own != data->end()) lists.push_back(&*own);
    for (auto it = data->begin(); it != data->end(); ++it)
      if (it.key() != screen) lists.push_back(&*it);
    for (plat::Json* list : lists) {
      if (list->is_null()) continue;
      if (!list->is_array()) {
        ++leftOut;
        continue;
      }
      for (auto& record : *list)
        if (record.is_object())
          records.push_back(std::move(record));
        else
          ++leftOut;
    }
  }
  if (leftOut)
    plat::logLine(plat::format(
        "VMYunConfigManager: the cloud backup holds %ld values that are no layout records; they are left out, and "
        "the next upload replaces them",
        {static_cast<std::int64_t>(leftOut)}));
  return backup;
}
