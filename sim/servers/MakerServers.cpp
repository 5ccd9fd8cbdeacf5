#include "sim/servers/MakerServers.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <string_view>
#include <utility>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Values.h"

namespace sim {
namespace {

constexpr std::string_view kLayoutPrefix = "/touch/2018downloads/";
constexpr std::string_view kGameCheckQuery = "r=api/i/bundleid/check";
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

// The bundle id of a supported-game check's body, "body={...}".
std::string checkedGame(const std::string& requestBody) {
  const auto at = requestBody.find("body=");
  if (at == std::string::npos) return {};
  std::string text = requestBody.substr(at + 5);
  plat::JsonReading reading = plat::readJson(text, "a supported-game check");
  if (!reading.value) reading = plat::readJson(httplib::detail::decode_url(text, true), "a supported-game check");
  if (!reading.value) return {};
  return plat::stringFor(plat::valueFor(*reading.value, "data"), "bundleid");
}

}  // namespace

MakerServers::MakerServers(std::filesystem::path fixtures)
    : fixtures_(std::move(fixtures)), server_(std::make_unique<httplib::Server>()) {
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
        std::this_thread::sleep_for(std::chrono::duration<double>(misbehaviour.delaySeconds));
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
        auto text = std::make_shared<std::string>(body ? *body : std::string(64, 'x'));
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
    }
    const auto body = bodyFor(*route, req.path, req.body);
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
    res.set_content(*body, "text/plain; charset=utf-8");
  };
  server_->Get(".*", answer);
  server_->Post(".*", answer);
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Answering starts with the accept loop; wait for it (bounded) so that a
  // request made at once is not refused.
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
                    {"interContentBase", base}};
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

std::optional<MakerServers::Route> MakerServers::routeOf(const std::string& method, const std::string& path) {
  const std::string_view p(path);
  if (method == "POST" && p.starts_with("/?") && p.substr(2) == kGameCheckQuery) return Route::GameCheck;
  if (method != "GET") return std::nullopt;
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

std::optional<std::string> MakerServers::bodyFor(Route route, const std::string& path,
                                                 const std::string& requestBody) const {
  switch (route) {
    case Route::GameCheck: {
      const auto text = readFixture(fixtures_ / "games.json");
      if (!text) return std::nullopt;
      const plat::JsonReading games = plat::readJson(*text, "games.json");
      if (!games.value) return std::nullopt;
      const std::int64_t type = plat::integerFor(*games.value, checkedGame(requestBody));
      return plat::Json{{"error", type}, {"msg", "ok"}}.dump();
    }
    case Route::LayoutVersion: {
      const auto file = fixtureFile(fixtures_, path);
      if (!file) return std::nullopt;
      if (auto version = readFixture(*file)) return version;
      // Without a version file, the version of the text itself.
      std::string datPath = path;
      datPath.replace(datPath.rfind("ios.ver."), 8, "ios.dat.");
      const auto dat = fixtureFile(fixtures_, datPath);
      const auto text = dat ? readFixture(*dat) : std::nullopt;
      if (!text) return std::nullopt;
      return text->substr(0, text->find('\n')) + "\n";
    }
    case Route::LayoutData:
    case Route::DeviceList:
    case Route::FirmwareVersion: {
      const auto file = fixtureFile(fixtures_, path);
      return file ? readFixture(*file) : std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace sim
