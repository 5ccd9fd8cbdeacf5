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
  it->second.lastUse = ++uses_;
  return it->second.entry;
}

void URLCache::eraseLocked(std::map<std::string, Slot>::iterator it) {
  bytes_ -= it->second.entry.response.body.size();
  entries_.erase(it);
}

void URLCache::store(const std::string& url, const URLResponse& response, Nanos requestTime) {
  if (!response.isSuccess()) return;
  const CacheControl cc = parseCacheControl(response.header("cache-control"));
  std::lock_guard lock(mutex_);
  if (auto old = entries_.find(url); old != entries_.end()) eraseLocked(old);
  if (cc.noStore || response.body.size() > kMaxEntryBytes) return;
  Slot slot;
  slot.entry.response = response;
  slot.entry.response.fromCache = false;
  slot.entry.storedAt = requestTime;
  if (cc.maxAge && !cc.noCache) slot.entry.maxAge = fromSeconds(static_cast<double>(*cc.maxAge));
  slot.lastUse = ++uses_;
  bytes_ += response.body.size();
  entries_.emplace(url, std::move(slot));
  // A scan per eviction: there are never more than kMaxEntries + 1 to look at.
  while (entries_.size() > kMaxEntries || bytes_ > kMaxBytes) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    eraseLocked(oldest);
  }
}

void URLCache::refresh(const std::string& url, Nanos requestTime) {
  std::lock_guard lock(mutex_);
  if (auto it = entries_.find(url); it != entries_.end()) {
    it->second.entry.storedAt = requestTime;
    it->second.lastUse = ++uses_;
  }
}

void URLCache::removeAll() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  bytes_ = 0;
}

std::size_t URLCache::count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t URLCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace plat
