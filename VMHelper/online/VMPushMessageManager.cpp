#include "VMHelper/online/VMPushMessageManager.h"

#include <algorithm>
#include <cctype>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMGameTypeCheck.h"
#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/views/VMCAlertView.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf8Text.h"
#include "platform/foundation/Values.h"

namespace {

void registerAnnouncements(plat::Process& process) { process.runtime().registerClass("VMPushMessageManager"); }
const plat::ProcessStartHook kRegisterAnnouncements(registerAnnouncements);

// A proxy or a CDN in trouble answers with an HTML page, often with status
// 200: that is never an announcement, which is plain text.
bool isHtmlPage(const plat::URLResponse& response) {
  std::string type = response.header("content-type").value_or("");
  type = type.substr(0, type.find(';'));
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
  return type == "text/html" || type == "application/xhtml+xml";
}

}  // namespace

VMPushMessageManager::VMPushMessageManager()
    : plat::Object("VMPushMessageManager"), session_(plat::Settings::shared()->text(plat::setting::kRouteSession)) {}

std::shared_ptr<VMPushMessageManager> VMPushMessageManager::sharedManager() {
  return plat::Process::current().singleton<VMPushMessageManager>();
}

void VMPushMessageManager::newMessage() {
  std::weak_ptr<VMPushMessageManager> weak = sharedManager();
  plat::globalQueue().async([weak] {
    if (auto self = weak.lock()) self->check();
  });
}

void VMPushMessageManager::check() {
  // Without the server set the feature is off: not even the first check's
  // acknowledgement is stored.
  if (!versionURL()) {
    plat::logLine("VMPushMessageManager: routeApiHost is not set; no announcement is asked for");
    return;
  }
  const std::int64_t server = getMaxVersion();
  const std::int64_t acknowledged = getMaxLocVersion();
  // A first check acknowledges what is there now; it still compares with the
  // absent value, so nothing shows this time.
  if (acknowledged == kNoLocVersion) setMaxLocVersion(server);
  if (server <= acknowledged) return;
  auto text = messageText(server);
  if (!text) return;
  plat::mainQueue().async([server, text = std::move(*text)] {
    plat::log("VMPushMessageManager: announcement %ld shown", {server});
    VMCAlertView::initWithTitle(VMLocalizedString(kTitle), text, {VMLocalizedString(kButton)}, nullptr)
        ->show([server](std::int64_t) {
          VMPushMessageManager::sharedManager()->setMaxLocVersion(server);
          plat::log("VMPushMessageManager: announcement %ld acknowledged", {server});
        });
  });
}

std::optional<std::string> VMPushMessageManager::versionURL() const {
  const auto utils = VMHelperUtils::sharedUtils();
  if (utils->isInternational()) {
    const std::string base = utils->interAPI();
    if (base.empty()) return std::nullopt;
    return plat::format(kInterVersionFormat, {base});
  }
  const auto base = plat::Settings::shared()->httpBase(plat::setting::kRouteApiHost, plat::setting::kRouteApiPort,
                                                       VMGameTypeCheck::kRouteApiPort);
  if (!base) return std::nullopt;
  return *base + kVersionPath;
}

std::optional<std::string> VMPushMessageManager::textURL(std::int64_t version) const {
  const std::string base = plat::Settings::shared()->text(
      VMHelperUtils::sharedUtils()->isInternational() ? plat::setting::kInterContentBase : plat::setting::kContentBase);
  if (base.empty()) return std::nullopt;
  return base + plat::format(kTextPathFormat, {VMBundle::getOrigBundleID(), version});
}

std::int64_t VMPushMessageManager::getMaxVersion() const {
  const auto url = versionURL();
  if (!url) return 0;
  plat::URLRequest request(*url, plat::URLRequestCachePolicy::UseProtocolCachePolicy, kVersionTimeout);
  request.httpMethod = "POST";
  request.httpBody = VMGameTypeCheck::requestBody(VMBundle::getOrigBundleID(), session_);
  const plat::URLResponse response = plat::URLSession::sharedSession()->sendSynchronousRequest(request);
  // An error page is no version, whatever it holds.
  if (!response.isSuccess()) return 0;
  if (response.body.empty()) {
    plat::logLine("VMPushMessageManager: the announcement version's answer is empty; taken as version 0");
    return 0;
  }
  return versionOfReply(response.body);
}

std::int64_t VMPushMessageManager::versionOfReply(std::string_view body) {
  const plat::JsonReading reply = plat::readJson(body, "the announcement version's answer");
  if (!reply.value) {
    plat::logLine("VMPushMessageManager: " + reply.error->message() + "; taken as version 0");
    return 0;
  }
  if (!reply.value->is_object()) {
    plat::log("VMPushMessageManager: the announcement version's answer is a JSON %@, not an object; taken as version 0",
              {reply.value->type_name()});
    return 0;
  }
  const plat::Json& error = plat::valueRefFor(*reply.value, "error");
  if (!(error.is_number() || error.is_string()) || plat::integerValue(error) != 0) return 0;
  return plat::integerFor(plat::valueRefFor(*reply.value, "data"), "version");
}

std::optional<std::string> VMPushMessageManager::messageText(std::int64_t version) const {
  const auto url = textURL(version);
  if (!url) {
    plat::logLine("VMPushMessageManager: contentBase is not set; no announcement is downloaded");
    return std::nullopt;
  }
  const plat::URLResponse response = plat::URLSession::sharedSession()->sendSynchronousRequest(plat::URLRequest(*url));
  if (response.isSuccess() && response.body.empty()) {
    plat::log("VMPushMessageManager: the text of announcement %ld is empty; nothing is shown", {version});
    return std::nullopt;
  }
  if (!response.isSuccess() || isHtmlPage(response) || !plat::utf8::isValid(response.body)) return std::nullopt;
  if (response.body.size() > kMaxTextBytes) {
    plat::log("VMPushMessageManager: the announcement text is %ld bytes, more than an alert shows; nothing is shown",
              {response.body.size()});
    return std::nullopt;
  }
  return response.body;
}

std::int64_t VMPushMessageManager::getMaxLocVersion() const {
  const plat::Json stored = plat::UserDefaults::standard()->objectForKey(kVersionKey);
  if (stored.is_null()) return kNoLocVersion;
  return plat::integerValue(stored);
}

void VMPushMessageManager::setMaxLocVersion(std::int64_t version) const {
  auto defaults = plat::UserDefaults::standard();
  defaults->setInteger(kVersionKey, version);
  defaults->synchronize();
}
