#pragma once
// The responses a URL session keeps for later requests (GET, 2xx, not marked
// "no-store"), in memory, per session. Ages are measured on the virtual clock.
// Safe from any thread: data tasks store into it from their own threads.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/URLRequest.h"

namespace plat {

class URLCache {
 public:
  struct Entry {
    URLResponse response;
    Nanos storedAt = 0;
    // From "Cache-Control: max-age"; none when absent or "no-cache".
    std::optional<Nanos> maxAge;

    bool hasValidator() const { return response.header("etag") || response.header("last-modified"); }
    bool isFresh(Nanos now) const { return maxAge && now - storedAt <= *maxAge; }
  };

  std::optional<Entry> lookup(const std::string& url) const;
  // Keeps a response received for a request sent at `requestTime`, when it may be kept.
  void store(const std::string& url, const URLResponse& response, Nanos requestTime);
  // A "304 Not Modified" for the stored response: it counts as new from `requestTime`.
  void refresh(const std::string& url, Nanos requestTime);
  void removeAll();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace plat
