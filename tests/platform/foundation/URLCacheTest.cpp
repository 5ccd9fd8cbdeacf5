#include "platform/foundation/URLCache.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {
URLResponse answer(std::string body) {
  URLResponse r;
  r.statusCode = 200;
  r.body = std::move(body);
  return r;
}
std::string url(std::size_t i) { return "http://127.0.0.1/" + std::to_string(i); }
}  // namespace

TEST(URLCacheTest, AtMostTheEntryLimitIsKeptAndTheLeastRecentlyUsedGoesFirst) {
  URLCache cache;
  for (std::size_t i = 0; i < URLCache::kMaxEntries; ++i) cache.store(url(i), answer("a"), 0);
  ASSERT_EQ(cache.count(), URLCache::kMaxEntries);
  ASSERT_TRUE(cache.lookup(url(0)));  // used: now the most recent
  cache.refresh(url(1), 5);           // revalidated: used as well

  cache.store(url(1000), answer("b"), 0);
  cache.store(url(1001), answer("c"), 0);
  EXPECT_EQ(cache.count(), URLCache::kMaxEntries);
  for (std::size_t kept : {0, 1, 1000, 1001, 4}) EXPECT_TRUE(cache.lookup(url(kept))) << kept;
  for (std::size_t gone : {2, 3}) EXPECT_FALSE(cache.lookup(url(gone))) << gone;
}

TEST(URLCacheTest, TheBodiesKeptStayWithinTheByteLimit) {
  URLCache cache;
  const URLResponse largest = answer(std::string(URLCache::kMaxEntryBytes, 'x'));
  constexpr std::size_t kFit = URLCache::kMaxBytes / URLCache::kMaxEntryBytes;
  cache.store(url(0), answer("small"), 0);
  for (std::size_t i = 1; i < kFit; ++i) cache.store(url(i), largest, 0);
  ASSERT_EQ(cache.count(), kFit) << "the small one and the largest that fit beside it";
  ASSERT_TRUE(cache.lookup(url(0)));
  cache.store(url(kFit), largest, 0);
  EXPECT_EQ(cache.count(), kFit);
  EXPECT_FALSE(cache.lookup(url(1))) << "the oldest went; the small one was used since";
  EXPECT_TRUE(cache.lookup(url(0)));
  EXPECT_EQ(cache.bytes(), (kFit - 1) * largest.body.size() + 5);

  // A larger answer is not kept, and the one it replaces goes.
  cache.store(url(2), answer(std::string(URLCache::kMaxEntryBytes + 1, 'y')), 0);
  EXPECT_FALSE(cache.lookup(url(2)));
  EXPECT_EQ(cache.count(), kFit - 1);
}
