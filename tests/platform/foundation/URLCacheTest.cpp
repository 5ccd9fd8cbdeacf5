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
  const URLResponse half = answer(std::string(URLCache::kMaxBytes / 2 + 1, 'x'));
  cache.store(url(1), answer("small"), 0);
  cache.store(url(2), half, 0);
  ASSERT_TRUE(cache.lookup(url(1)));
  cache.store(url(3), half, 0);
  EXPECT_EQ(cache.count(), 2u) << "the older half went, the small one was used since";
  EXPECT_EQ(cache.bytes(), half.body.size() + 5);
  EXPECT_FALSE(cache.lookup(url(2)));

  // An answer larger than the whole cache is not kept, and the one it replaces goes.
  cache.store(url(3), answer(std::string(URLCache::kMaxBytes + 1, 'y')), 0);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(cache.bytes(), 5u);
}
