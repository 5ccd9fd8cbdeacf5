#pragma once
// The responses a URL session keeps for later requests (GET, 2xx, not marked
// "no-store"), in memory, per session. Ages are measured on the virtual clock.
// Safe from any thread: data tasks store into it from their own threads.
//
// It holds at most kMaxEntries responses of at most kMaxBytes of bodies in
// all; beyond either, the least recently used go first. As the host
// platform's cache, it keeps no body larger than a twentieth of its bytes
// (kMaxEntryBytes): a large download is held once, by whoever asked for it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/URLRequest.h"

namespace plat {

class URLCache {
 public:
  // The library asks a few dozen distinct URLs in a session (its servers, the
  // per-game default layouts, announcement images); 256 keeps them all.
  static constexpr std::size_t kMaxEntries = 256;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
  static constexpr std::size_t kMaxEntryBytes = kMaxBytes / 20;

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

  std::size_t count() const;
  // Bytes of the bodies kept.
  std::size_t bytes() const;

 private:
  struct Slot {
    Entry entry;
    mutable std::uint64_t lastUse = 0;  // a lookup counts as a use
  };
  // Takes the slot out and keeps the byte count. Called with the lock held.
  void eraseLocked(std::map<std::string, Slot>::iterator it);

  mutable std::mutex mutex_;
  std::map<std::string, Slot> entries_;
  std::size_t bytes_ = 0;
  mutable std::uint64_t uses_ = 0;
};

}  // namespace plat
