#include "platform/services/Analytics.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace plat {

std::shared_ptr<Analytics> Analytics::shared() { return Process::current().singleton<Analytics>(); }

bool Analytics::isAppKey(const std::string& key) {
  return key.size() == kAppKeyLength &&
         std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool Analytics::configure(const std::string& appKey, const std::string& channel) {
  if (configured_) return false;
  if (!isAppKey(appKey)) {
    logLine("Analytics: the application key is not 24 lower-case hexadecimal digits; the client stays off");
    return false;
  }
  appKey_ = appKey;
  channel_ = channel;
  configured_ = true;
  return true;
}

bool Analytics::start() {
  if (!configured_) return false;
  started_ = true;
  return true;
}

}  // namespace plat
