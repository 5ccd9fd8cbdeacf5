#include "platform/foundation/URLCache.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/foundation/Values.h"

namespace plat {

namespace {

struct CacheControl {
  bool noStore = false;
  bool noCache = false;
  std::optional<std::int64_t> maxAge;
};

CacheControl parseCacheControl(const std::optional<std::string>& header) {
  CacheControl cc;
  if (!header) return cc;
  std::string text = *header;
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    part.erase(0, part.find_first_not_of(" \t"));
    part.erase(part.find_last_not_of(" \t") + 1);
    if (part == "no-store") cc.noStore = true;
    if (part == "no-cache") cc.noCache = true;
    if (part.rfind("max-age=", 0) == 0) cc.maxAge = std::max<std::int64_t>(0, integerValueText(part.substr(8)));
    start = end + 1;
  }
  return cc;
}

}  // namespace

std::optional<URLCache::Entry> URLCache::lookup(const std::string& url) const {
  std::lock_guard lock(mutex_);
  auto it = entries_.find(url);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void URLCache::store(const std::string& url, const URLResponse& response, Nanos requestTime) {
  if (!response.isSuccess()) return;
  const CacheControl cc = parseCacheControl(response.header("cache-control"));
  std::lock_guard lock(mutex_);
  if (cc.noStore) {
    entries_.erase(url);
    return;
  }
  Entry entry;
  entry.response = response;
  entry.response.fromCache = false;
  entry.storedAt = requestTime;
  if (cc.maxAge && !cc.noCache) entry.maxAge = fromSeconds(static_cast<double>(*cc.maxAge));
  entries_.insert_or_assign(url, std::move(entry));
}

void URLCache::refresh(const std::string& url, Nanos requestTime) {
  std::lock_guard lock(mutex_);
  if (auto it = entries_.find(url); it != entries_.end()) it->second.storedAt = requestTime;
}

void URLCache::removeAll() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace plat
