#include "sim/servers/MakerServers.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Values.h"
#include "platform/services/Crypto.h"
#include "sim/servers/FirstAnswer.h"

namespace sim {
namespace {

constexpr std::string_view kLayoutPrefix = "/touch/2018downloads/";
constexpr std::string_view kGameCheckQuery = "r=api/i/bundleid/check";
constexpr std::string_view kAnnouncementQuery = "r=api/i/igame/getversion";
constexpr std::string_view kAnnouncementPrefix = "/logFile/";
constexpr std::string_view kDeviceListPath = "/upgrade/new/igamepads.json";
constexpr std::string_view kFirmwareVersionPrefix = "/firewares/version/0x";
constexpr std::string_view kNoSuchKey =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>NoSuchKey</Code>"
    "<Message>The specified key does not exist.</Message></Error>";

// "0x<chip>-A-<checksum>": hex digits, then a decimal checksum.
bool isFirmwareKey(std::string_view key) {
  const auto dash = key.find("-A-");
  if (dash == 0 || dash == std::string_view::npos || dash + 3 == key.size()) return false;
  for (char c : key.substr(0, dash))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  for (char c : key.substr(dash + 3))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The fixture file a GET path names, if it stays inside the folder.
std::optional<std::filesystem::path> fixtureFile(const std::filesystem::path& root, std::string_view path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  const std::filesystem::path relative = std::filesystem::path(path.substr(1)).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return std::nullopt;
  return root / relative;
}

std::optional<std::string> readFixture(const std::filesystem::path& file) {
  const auto size = plat::files::size(file);
  if (!size || *size > plat::limits::kMaxJsonBytes) return std::nullopt;
  return plat::files::read(file);
}

// A fixture's text, sent as it is. Given as a body, the server compresses a
// text for a client that takes it, with brotli at its slowest setting first:
// 7 MB of default layouts took longer than the library's 10 s time-out, where
// copying them over loopback takes milliseconds. An answer of known length
// the server leaves as it is.
void sendUncompressed(httplib::Response& res, std::string body, const char* type) {
  // A provider of no bytes sends no length either, and the client waits for
  // a close that a kept-alive connection never makes: its whole time-out.
  if (body.empty()) {
    res.set_content(std::string(), type);
    return;
  }
  auto text = std::make_shared<const std::string>(std::move(body));
  res.set_content_provider(text->size(), type, [text](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    return sink.write(text->data() + offset, std::min(length, text->size() - offset));
  });
}

// Keys and credentials of the simulated servers: made afresh for each run.
std::string randomText(std::string_view alphabet, std::size_t length) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out.push_back(alphabet[pick(generator)]);
  return out;
}

// The JSON object of a route API request's body, "body={...}" (raw or
// percent-encoded); null when there is none.
plat::Json routeRequest(const std::string& requestBody) {
  const auto at = requestBody.find("body=");
  if (at == std::string::npos) return {};
  std::string text = requestBody.substr(at + 5);
  plat::JsonReading reading = plat::readJson(text, "a route API request");
  if (!reading.value) reading = plat::readJson(httplib::detail::decode_url(text, true), "a route API request");
  return reading.value ? *reading.value : plat::Json();
}

std::string requestedGame(const plat::Json& request) {
  return plat::stringFor(plat::valueFor(request, "data"), "bundleid");
}

// "<bundle id>/<version>": one folder and a decimal number.
bool isAnnouncementKey(std::string_view key) {
  const auto slash = key.find('/');
  if (slash == 0 || slash == std::string_view::npos || slash + 1 == key.size()) return false;
  if (key.substr(0, slash) == "." || key.substr(0, slash) == "..") return false;
  for (char c : key.substr(slash + 1))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A fixture object of the folder (games.json, announcements.json); nothing
// when it is missing or does not read.
std::optional<plat::Json> fixtureObject(const std::filesystem::path& file) {
  const auto text = readFixture(file);
  if (!text) return std::nullopt;
  plat::JsonReading reading = plat::readJson(*text, file.filename().string());
  if (!reading.value) return std::nullopt;
  return reading.value;
}

}  // namespace

MakerServers::MakerServers(std::filesystem::path fixtures)
    : fixtures_(std::move(fixtures)),
      server_(std::make_unique<httplib::Server>()),
      apiKey_(randomText("abcdefghijklmnopqrstuvwxyz", 7)),
      signKey_(randomText("abcdefghijklmnopqrstuvwxyz", 7) + randomText("0123456789", 4)),
      session_(randomText("0123456789abcdef", 8) + "-" + randomText("0123456789abcdef", 4) + "-" +
               randomText("0123456789abcdef", 4) + "-" + randomText("0123456789abcdef", 4) + "-" +
               randomText("0123456789abcdef", 12)) {
  auto answer = [this](const httplib::Request& req, httplib::Response& res) {
    const auto route = routeOf(req.method, req.method == "POST" ? req.target : req.path);
    if (!route) {
      res.status = 404;
      res.set_content("no such route", "text/plain");
      return;
    }
    Misbehaviour misbehaviour;
    {
      std::lock_guard lock(mutex_);
      ++counts_[*route];
      const auto it = faults_.find(*route);
      if (it != faults_.end()) misbehaviour = it->second;
    }
    switch (misbehaviour.fault) {
      case Fault::None:
        break;
      case Fault::Delay:
        // The route answers as it would, marked late: the library's session
        // holds it back on the virtual clock, and a run never waits for it.
        res.set_header(plat::URLSession::kLatencyHeader, fmt::format("{}", misbehaviour.delaySeconds));
        break;
      case Fault::Status500:
        res.status = 500;
        res.set_content("Internal Server Error", "text/plain");
        return;
      case Fault::HtmlPage:
        res.status = 200;
        res.set_content("<html><head><title>502 Bad Gateway</title></head><body>Bad Gateway</body></html>",
                        "text/html");
        return;
      case Fault::CloseMidBody: {
        auto body = bodyFor(*route, req.path, req.body);
        auto text = std::make_shared<std::string>(body && !body->empty() ? *body : std::string(64, 'x'));
        res.set_content_provider(text->size(), "text/plain",
                                 [text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset > 0) return false;  // the rest never comes
                                   sink.write(text->data(), text->size() / 2);
                                   return true;
                                 });
        return;
      }
      case Fault::Garbage:
        res.status = 200;
        res.set_content(std::string("\xff\xfe\x00garbage\x01\n\x80{", 14), "application/octet-stream");
        return;
      case Fault::EmptyBody:
        res.status = 200;
        sendUncompressed(res, std::string(), "text/plain; charset=utf-8");
        return;
    }
    if (isOnlineRoute(*route)) {
      answerOnline(*route, req, res);
      return;
    }
    auto body = bodyFor(*route, req.path, req.body);
    if (!body && *route == Route::FirmwareVersion) {
      res.status = 404;
      res.set_content(std::string(kNoSuchKey), "application/xml");
      return;
    }
    if (!body) {
      res.status = 404;
      res.set_content("no fixture", "text/plain");
      return;
    }
    res.status = 200;
    sendUncompressed(res, std::move(*body), "text/plain; charset=utf-8");
  };
  server_->Get(".*", answer);
  server_->Post(".*", answer);
  server_->Put(".*", answer);
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  awaitFirstAnswer(port_);
}

MakerServers::~MakerServers() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

plat::Json MakerServers::settings() const {
  const std::string base = "http://127.0.0.1:" + std::to_string(port_);
  return plat::Json{{"routeApiHost", "127.0.0.1"}, {"routeApiPort", port_},     {"layoutHost", "127.0.0.1"},
                    {"layoutPort", port_},         {"updateHost", "127.0.0.1"}, {"updatePort", port_},
                    {"firmwareBase", base},        {"contentBase", base},       {"staticBase", base},
                    {"interContentBase", base},    {"apiHost", "127.0.0.1"},    {"apiPort", port_},
                    {"apiKey", apiKey_},           {"signKey", signKey_},       {"routeSession", session_}};
}

void MakerServers::setFault(Route route, Fault fault, double delaySeconds) {
  std::lock_guard lock(mutex_);
  faults_[route] = Misbehaviour{fault, delaySeconds};
}

std::int64_t MakerServers::requests(Route route) const {
  std::lock_guard lock(mutex_);
  const auto it = counts_.find(route);
  return it == counts_.end() ? 0 : it->second;
}

std::optional<MakerServers::LayoutVersion> MakerServers::layoutVersionOf(const std::string& game) const {
  const std::string path = std::string(kLayoutPrefix) + game + "/ios.ver." + game;
  if (routeOf("GET", path) != Route::LayoutVersion) return std::nullopt;
  return layoutVersionAt(path);
}

std::optional<MakerServers::LayoutVersion> MakerServers::layoutVersionAt(const std::string& path) const {
  const auto file = fixtureFile(fixtures_, path);
  if (!file) return std::nullopt;
  if (auto version = readFixture(*file)) return LayoutVersion{std::move(*version), *file};
  // Without a version file, the version of the text itself.
  std::string datPath = path;
  datPath.replace(datPath.rfind("ios.ver."), 8, "ios.dat.");
  const auto dat = fixtureFile(fixtures_, datPath);
  const auto text = dat ? readFixture(*dat) : std::nullopt;
  if (!text) return std::nullopt;
  return LayoutVersion{text->substr(0, text->find('\n')) + "\n", *dat};
}

std::optional<MakerServers::Route> MakerServers::routeOf(const std::string& method, const std::string& path) {
  if (auto online = onlineRouteOf(method, path)) return online;
  const std::string_view p(path);
  if (method == "POST" && p.starts_with("/?") && p.substr(2) == kGameCheckQuery) return Route::GameCheck;
  if (method == "POST" && p.starts_with("/?") && p.substr(2) == kAnnouncementQuery) return Route::AnnouncementVersion;
  if (method != "GET") return std::nullopt;
  if (p.starts_with(kAnnouncementPrefix) && isAnnouncementKey(p.substr(kAnnouncementPrefix.size())))
    return Route::AnnouncementText;
  if (p == kDeviceListPath) return Route::DeviceList;
  if (p.starts_with(kFirmwareVersionPrefix) && isFirmwareKey(p.substr(kFirmwareVersionPrefix.size())))
    return Route::FirmwareVersion;
  if (!p.starts_with(kLayoutPrefix)) return std::nullopt;
  const std::string_view rest = p.substr(kLayoutPrefix.size());
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos || slash == 0) return std::nullopt;
  const std::string_view game = rest.substr(0, slash);
  const std::string_view file = rest.substr(slash + 1);
  if (file == "ios.ver." + std::string(game)) return Route::LayoutVersion;
  if (file == "ios.dat." + std::string(game)) return Route::LayoutData;
  return std::nullopt;
}

const char* MakerServers::routeName(Route route) {
  // No default: a route added to the enum without a name here does not build.
  switch (route) {
    case Route::GameCheck:
      return "game-check";
    case Route::LayoutVersion:
      return "layout-version";
    case Route::LayoutData:
      return "layout-data";
    case Route::DeviceList:
      return "device-list";
    case Route::Credentials:
      return "credentials";
    case Route::ObjectStore:
      return "object-store";
    case Route::PatchNumber:
      return "patch-number";
    case Route::FirmwareVersion:
      return "firmware-version";
    case Route::PatchPackage:
      return "patch-package";
    case Route::AnnouncementVersion:
      return "announcement-version";
    case Route::AnnouncementText:
      return "announcement-text";
  }
  return nullptr;
}

std::vector<std::string> MakerServers::routeNames() {
  // The routes are numbered from 0 without gaps; the first number without a
  // name is past the last route.
  std::vector<std::string> names;
  for (int n = 0; const char* name = routeName(static_cast<Route>(n)); ++n) names.emplace_back(name);
  return names;
}

std::optional<MakerServers::Route> MakerServers::routeNamed(std::string_view name) {
  const auto names = routeNames();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return std::nullopt;
  return static_cast<Route>(it - names.begin());
}

std::optional<std::string> MakerServers::bodyFor(Route route, const std::string& path,
                                                 const std::string& requestBody) const {
  switch (route) {
    case Route::GameCheck: {
      const auto games = fixtureObject(fixtures_ / "games.json");
      if (!games) return std::nullopt;
      const std::int64_t type = plat::integerFor(*games, requestedGame(routeRequest(requestBody)));
      return plat::Json{{"error", type}, {"msg", "ok"}}.dump();
    }
    case Route::AnnouncementVersion: {
      const plat::Json request = routeRequest(requestBody);
      if (plat::stringFor(request, "session") != session_)
        return plat::Json{{"error", 401}, {"msg", "session expired"}}.dump();
      const auto versions = fixtureObject(fixtures_ / "announcements.json");
      if (!versions) return std::nullopt;
      const std::int64_t version = plat::integerFor(*versions, requestedGame(request));
      return plat::Json{{"error", 0}, {"msg", "ok"}, {"data", {{"version", version}}}}.dump();
    }
    case Route::LayoutVersion: {
      auto version = layoutVersionAt(path);
      return version ? std::optional(std::move(version->text)) : std::nullopt;
    }
    case Route::LayoutData:
    case Route::DeviceList:
    case Route::PatchNumber:
    case Route::PatchPackage:
    case Route::AnnouncementText:
    case Route::FirmwareVersion: {
      const auto file = fixtureFile(fixtures_, path);
      return file ? readFixture(*file) : std::nullopt;
    }
    case Route::Credentials:
    case Route::ObjectStore:
      return std::nullopt;
  }
  return std::nullopt;
}

// --- The online services ---

std::optional<MakerServers::Route> MakerServers::onlineRouteOf(const std::string& method, const std::string& path) {
  const std::string_view p(path);
  const std::string_view bare = p.substr(0, p.find('?'));
  if (method == "POST" && bare == "/user/get-oss-config-authorization") return Route::Credentials;
  if ((method == "GET" || method == "PUT") && p.starts_with("/oss/")) return Route::ObjectStore;
  if (method != "GET") return std::nullopt;
  if (p.starts_with("/ios/fixversion/") && p.find('/', 16) == std::string_view::npos && p.size() > 16)
    return Route::PatchNumber;
  if (p.starts_with("/vmhelper/") && p.ends_with(".zip")) {
    const std::string_view rest = p.substr(10);
    const auto slash = rest.find('/');
    if (slash != std::string_view::npos && slash > 0 && rest.find('/', slash + 1) == std::string_view::npos &&
        rest.substr(slash + 1).starts_with("v"))
      return Route::PatchPackage;
  }
  return std::nullopt;
}

bool MakerServers::isOnlineRoute(Route route) { return route == Route::Credentials || route == Route::ObjectStore; }

void MakerServers::answerOnline(Route route, const httplib::Request& req, httplib::Response& res) {
  if (route == Route::Credentials)
    answerCredentials(req, res);
  else
    answerObjectStore(req, res);
}

std::optional<std::string> MakerServers::expectedSignature(const std::string& method, const std::string& path,
                                                           const std::string& query, const std::string& body) const {
  // The query is the nine parameters in their fixed order, then the signature.
  static constexpr std::array<std::string_view, 9> kNames = {"sysver",  "appver", "lang",   "apikey",  "model",
                                                             "appchan", "udid",   "screen", "timeZone"};
  std::vector<std::string> params;
  std::size_t start = 0;
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    params.push_back(query.substr(start, end - start));
    start = end + 1;
  }
  if (params.size() != kNames.size() + 1) return std::nullopt;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (!params[i].starts_with(std::string(kNames[i]) + "=")) return std::nullopt;
  if (params[3] != "apikey=" + apiKey_) return std::nullopt;
  params.pop_back();
  std::sort(params.begin(), params.end());
  std::string text = method + "127.0.0.1:" + std::to_string(port_) + path;
  for (const auto& param : params) text += param;
  text += "body=" + plat::crypto::md5Hex(body) + signKey_;
  std::string encoded;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded.push_back(c);
    } else {
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return plat::crypto::md5Hex(encoded);
}

void MakerServers::answerCredentials(const httplib::Request& req, httplib::Response& res) {
  const auto question = req.target.find('?');
  const std::string query = question == std::string::npos ? "" : req.target.substr(question + 1);
  const std::string sign = query.substr(std::min(query.size(), query.rfind("&sign=") + 6));
  const auto expected = expectedSignature(req.method, req.path, query, req.body);
  auto refuse = [&](const char* message) {
    res.status = 200;
    res.set_content(plat::Json{{"ret", 0}, {"message", message}}.dump(), "application/json");
  };
  if (!expected || query.rfind("&sign=") == std::string::npos || sign != *expected) return refuse("签名错误");
  if (!req.body.starts_with("deviceId=") || req.body.size() != 9 + 36) return refuse("设备标识无效");
  Issued issued{randomText("0123456789abcdef", 32), randomText("0123456789abcdef", 48), req.body.substr(9)};
  std::string keyId;
  {
    std::lock_guard lock(mutex_);
    keyId = "STS." + std::to_string(issued_.size() + 1);
    issued_[keyId] = issued;
  }
  const plat::Json reply{
      {"ret", 1},
      {"message", "ok"},
      {"data",
       {{"credentials", {{"accessKeyId", keyId}, {"accessKeySecret", issued.secret}, {"securityToken", issued.token}}},
        {"ossConfig",
         {{"bucket", kBucket},
          {"dirName", kDirName},
          {"domain", "http://127.0.0.1:" + std::to_string(port_) + "/oss"}}}}}};
  res.status = 200;
  // Asked before every transfer of the backup: compressed at the server's
  // brotli quality, each answer cost more than its request.
  sendUncompressed(res, reply.dump(), "application/json");
}

void MakerServers::answerObjectStore(const httplib::Request& req, httplib::Response& res) {
  auto refuse = [&](int status, const char* code) {
    res.status = status;
    res.set_content(code, "text/plain");
  };
  // "/oss/<bucket>/<key>", the path as decoded by the server.
  const std::string rest = req.path.substr(5);
  const auto slash = rest.find('/');
  if (slash == std::string::npos || rest.substr(0, slash) != kBucket) return refuse(404, "NoSuchBucket");
  const std::string key = rest.substr(slash + 1);
  const std::string authorization = req.get_header_value("authorization");
  if (!authorization.starts_with("VMOSS ")) return refuse(403, "AccessDenied");
  const auto colon = authorization.find(':');
  if (colon == std::string::npos) return refuse(403, "AccessDenied");
  const std::string keyId = authorization.substr(6, colon - 6);
  std::lock_guard lock(mutex_);
  const auto it = issued_.find(keyId);
  if (it == issued_.end() || req.get_header_value("x-vmoss-security-token") != it->second.token)
    return refuse(403, "InvalidAccessKeyId");
  const std::string expected = plat::crypto::md5Hex(it->second.secret + "\n" + req.method + "\n/" + kBucket + "/" +
                                                    key + "\n" + plat::crypto::md5Hex(req.body));
  if (authorization.substr(colon + 1) != expected) return refuse(403, "SignatureDoesNotMatch");
  // Credentials reach only the objects of the device they were issued to.
  if (!key.starts_with(std::string(kDirName) + "/") || !key.ends_with("/" + it->second.deviceId))
    return refuse(403, "AccessDenied");
  if (req.method == "PUT") {
    if (const auto refusal = takeObjectLocked(key, req.body)) return refuse(refusal->status, refusal->code);
    res.status = 200;
    // What the client takes as the store's word that it keeps these bytes.
    std::string digest = plat::crypto::md5Hex(req.body);
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    res.set_header("ETag", "\"" + digest + "\"");
    return;
  }
  const auto object = objects_.find(key);
  if (object == objects_.end()) return refuse(404, "NoSuchKey");
  res.status = 200;
  res.set_content(object->second, "application/octet-stream");
}

std::optional<std::string> MakerServers::storedObject(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = objects_.find(key);
  if (it == objects_.end()) return std::nullopt;
  return it->second;
}

void MakerServers::storeObject(const std::string& key, std::string bytes) {
  std::lock_guard lock(mutex_);
  takeObjectLocked(key, std::move(bytes));
}

void MakerServers::removeObject(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto it = objects_.find(key);
  if (it == objects_.end()) return;
  if (stateFolder_) {
    if (const auto file = keptFileOf(*stateFolder_, key)) plat::files::remove(*file);
    keptBytes_ -= it->second.size();
  }
  objects_.erase(it);
}

std::optional<MakerServers::Refusal> MakerServers::takeObjectLocked(const std::string& key, std::string bytes) {
  if (stateFolder_) {
    // Refused and recorded: the library hears of it only as a failed upload,
    // and the run tells what the folder could not keep and why.
    const auto refuse = [&](Refusal refusal, const std::string& why) {
      const std::filesystem::path file = keptFileOf(*stateFolder_, key).value_or(std::filesystem::path());
      const auto same = std::find_if(notKept_.begin(), notKept_.end(),
                                     [&](const NotKept& n) { return n.key == key && n.why == why; });
      if (same == notKept_.end())
        notKept_.push_back({key, file, why, refusal.status, 1});
      else
        ++same->puts;
      return refusal;
    };
    const auto old = objects_.find(key);
    const std::uintmax_t others = keptBytes_ - (old == objects_.end() ? 0 : old->second.size());
    const std::size_t count = objects_.size() + (old == objects_.end() ? 1 : 0);
    if (bytes.size() > kMostKeptBytes - others)
      return refuse({507, "InsufficientStorage"}, "the folder's objects would take more than " +
                                                      std::to_string(kMostKeptBytes >> 20) + " MiB together");
    if (count > kMostKeptObjects)
      return refuse({507, "InsufficientStorage"},
                    "the folder would hold more than " + std::to_string(kMostKeptObjects) + " objects");
    std::string why;
    if (!writeKeptObject(*stateFolder_, key, bytes, &why)) return refuse({500, "InternalError"}, why);
    keptBytes_ = others + bytes.size();
  }
  objects_[key] = std::move(bytes);
  return std::nullopt;
}

// --- Objects kept in a state folder ---

std::optional<std::filesystem::path> MakerServers::keptFileOf(const std::filesystem::path& folder,
                                                              const std::string& key) {
  // The object's own file is written through a temporary beside it, whose
  // name must fit as well.
  const std::size_t longestFolder = plat::files::kLongestFileName;
  const std::size_t longestFile = longestFolder - plat::files::longestTemporarySuffix();
  std::filesystem::path file = folder;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(key.find('/', start), key.size());
    const std::string_view part = std::string_view(key).substr(start, end - start);
    if (part.empty() || part == "." || part == ".." ||
        part.size() > (end == key.size() ? longestFile : longestFolder) || part.find('\0') != std::string_view::npos ||
        part.find(".tmp-") != std::string_view::npos || (start == 0 && end == key.size() && part == kLockFileName))
      return std::nullopt;
    file /= std::string(part);
    if (end == key.size()) return file;
    start = end + 1;
  }
}

bool MakerServers::writeKeptObject(const std::filesystem::path& folder, const std::string& key, std::string_view bytes,
                                   std::string* why) {
  const auto file = keptFileOf(folder, key);
  if (!file) {
    if (why)
      *why = "its key names no file of the folder (a part empty, \".\" or \"..\", longer than " +
             std::to_string(plat::files::kLongestFileName) + " bytes, or the last one longer than " +
             std::to_string(plat::files::kLongestFileName - plat::files::longestTemporarySuffix()) +
             ", holding \".tmp-\", or the lock file's name)";
    return false;
  }
  std::error_code error;
  if (plat::files::writeAtomically(*file, bytes, error)) return true;
  if (why) *why = error.message();
  return false;
}

std::optional<std::map<std::string, std::string>> MakerServers::readKeptObjects(const std::filesystem::path& folder,
                                                                                std::string& error) {
  std::map<std::string, std::string> objects;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return objects;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) {
    error = folder.string() + " is not a folder";
    return std::nullopt;
  }
  plat::files::removeLeftoverTemporaries(folder, plat::files::Reach::Tree);
  std::uintmax_t bytes = 0;
  // Links are not followed: nothing outside the folder is read.
  std::filesystem::recursive_directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    const auto status = it->symlink_status(ec);
    if (ec) break;
    if (std::filesystem::is_directory(status)) continue;
    // The lock a run holds on the folder, beside the objects.
    if (it.depth() == 0 && path.filename() == kLockFileName && std::filesystem::is_regular_file(status)) continue;
    if (!std::filesystem::is_regular_file(status)) {
      error = path.string() + " is not a file or folder (a state folder holds objects as files)";
      return std::nullopt;
    }
    const std::string key = path.lexically_relative(folder).generic_string();
    if (!keptFileOf(folder, key)) {
      error = path.string() +
              " is no object the store keeps (a part of its name holds \".tmp-\", or its name leaves no room for a "
              "write's temporary)";
      return std::nullopt;
    }
    if (objects.size() == kMostKeptObjects) {
      error = "more than " + std::to_string(kMostKeptObjects) + " objects";
      return std::nullopt;
    }
    const auto size = plat::files::size(path);
    auto text =
        size && *size <= kMostKeptBytes - bytes ? plat::files::read(path, kMostKeptBytes - bytes) : std::nullopt;
    if (!text) {
      error = size ? path.string() + ": its objects take more than " + std::to_string(kMostKeptBytes >> 20) +
                         " MiB together"
                   : path.string() + ": it could not be read";
      return std::nullopt;
    }
    bytes += text->size();
    objects.emplace(key, std::move(*text));
  }
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  return objects;
}

void MakerServers::keepObjectsIn(std::filesystem::path folder, std::map<std::string, std::string> objects) {
  std::lock_guard lock(mutex_);
  stateFolder_ = std::move(folder);
  for (auto& [key, bytes] : objects) objects_[key] = std::move(bytes);
  keptBytes_ = 0;
  for (const auto& [key, bytes] : objects_) keptBytes_ += bytes.size();
}

std::vector<MakerServers::NotKept> MakerServers::objectsNotKept() const {
  std::lock_guard lock(mutex_);
  return notKept_;
}

StateFolderLock::StateFolderLock(const std::filesystem::path& folder) : file_(folder / MakerServers::kLockFileName) {
  // Never through a link: the lock file is the folder's own.
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    error_ = std::error_code(errno, std::generic_category()).message();
    return;
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK)
      outcome_ = Outcome::HeldByAnother;
    else
      error_ = std::error_code(errno, std::generic_category()).message();
    ::close(fd_);
    fd_ = -1;
    return;
  }
  outcome_ = Outcome::Held;
}

StateFolderLock::~StateFolderLock() {
  // Closing the last descriptor of the file lets the lock go.
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t MakerServers::issuedCredentials() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::int64_t>(issued_.size());
}

}  // namespace sim
