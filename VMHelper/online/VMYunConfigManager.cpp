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

std::optional<std::string> VMYunConfigManager::arrayToData(const plat::Json& records) const {
  plat::Json object = plat::Json::object();
  object["data"] = plat::Json{{VMTouchDataDownloader::screenSizeKey(), records}};
  object["info"] = plat::Json{{"bundleId", VMTouchManager::sharedManager()->bundleID()}};
  try {
    return object.dump(2);
  } catch (const plat::Json::exception&) {
    return std::nullopt;  // a text that is no UTF-8
  }
}

std::int64_t VMYunConfigManager::noteUserDatasChange() {
  std::lock_guard lock(changesMutex_);
  ++changes_;
  if (!VMHelperUtils::sharedUtils()->isInternational() && isConfigured()) {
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

void VMYunConfigManager::noteListJoined() {
  std::lock_guard lock(changesMutex_);
  if (joined_) return;
  joined_ = true;
  joinedFrom_ = ++changes_;
  removeEarlierHolds();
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
  return !joined_;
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
    held = !joined_;
    stale = change && *change < joinedFrom_;
  }
  if (held) {
    plat::logLine(
        "VMYunConfigManager: the backup's layouts are not joined to the user layouts yet; not uploaded, as it would "
        "take them out of the backup");
    auto defaults = plat::UserDefaults::standard();
    defaults->setObject(kLastPushKey, "1");
    defaults->synchronize();
    return {false, VMLocalizedString("云端备份尚未取回，暂不上传")};
  }
  // Taken before the join: it lacks the backup's layouts, and a push of the
  // join follows it.
  if (stale) return {false, VMLocalizedString("云端备份尚未取回，暂不上传")};
  if (change && *change < uploadedChange_) return {true, VMLocalizedString("上传成功")};
  PushOutcome outcome{false, VMLocalizedString("没有可上传的配置")};
  if (const auto records = getLocalDatas(userDatas)) {
    const auto bytes = arrayToData(*records);
    if (!bytes) {
      plat::logLine("VMYunConfigManager: the user layouts do not serialise; nothing is uploaded");
      return {false, plat::format(VMLocalizedString("上传失败:%@"), {"the user layouts do not serialise"})};
    }
    // No pull would read it back: over a backup that reads, it would leave
    // none, and the list would never be joined with the backup again.
    if (bytes->size() > plat::limits::kMaxJsonBytes ||
        plat::holdsMoreValuesThan(*records, plat::limits::kMaxJsonValues - kObjectValuesAroundRecords)) {
      plat::logLine("VMYunConfigManager: the user layouts are larger than a pull of the backup reads; not uploaded");
      return {false, plat::format(VMLocalizedString("上传失败:%@"), {"the user layouts are too large for the backup"})};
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

void VMYunConfigManager::pullToYun(bool mustJoin) {
  std::lock_guard lock(transferMutex_);
  lastPullAnswered_ = false;
  if (!isConfigured()) return;
  // A list that has met the backup holds every layout of it the player kept:
  // after a failed upload the backup is the older copy, and a pull would only
  // bring back what the player deleted since.
  if (!mustJoin && plat::UserDefaults::standard()->stringForKey(kLastPushKey) == std::optional<std::string>("1")) {
    lastPullCode_ = 3;
    lastPullMessage_ = VMLocalizedString("放弃拉取");
    return;
  }
  pullToOSSYun();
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
      lastPullAnswered_ = t.error()->code == 404;
      return;
    }
    auto records = recordsOfBackup(t.data());
    lastPullAnswered_ = records.has_value();
    yunDatas_ = records ? std::move(*records) : plat::Json::array();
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
  // Only records of this screen size, and only a list made wholly of
  // records: anything else leaves the layout store with its own file.
  plat::JsonReading reading = plat::readJson(object, "the cloud backup");
  if (!reading.value) {
    plat::logLine("VMYunConfigManager: the cloud backup does not read: " + reading.error->summary());
    return std::nullopt;
  }
  plat::Json& root = *reading.value;
  const auto data = root.is_object() ? root.find("data") : root.end();
  plat::Json records = plat::Json::array();
  if (data == root.end() || !data->is_object()) return records;
  const std::string screen = VMTouchDataDownloader::screenSizeKey();
  // This screen's first: the order the player had them in, where they play
  // as laid out.
  std::vector<plat::Json*> lists;
  if (const auto own = data->find(screen); own != data->end()) lists.push_back(&*own);
  for (auto it = data->begin(); it != data->end(); ++it)
    if (it.key() != screen) lists.push_back(&*it);
  for (plat::Json* list : lists) {
    if (list->is_null()) continue;
    if (!list->is_array() ||
        !std::all_of(list->begin(), list->end(), [](const plat::Json& r) { return r.is_object(); })) {
      plat::logLine("VMYunConfigManager: the cloud backup holds no list of layouts");
      return std::nullopt;
    }
    for (auto& record : *list) records.push_back(std::move(record));
  }
  return records;
}
