#include "platform/foundation/URLRedirect.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(URLRedirectTest, EachHopIsJudgedByItsSchemeAndOrigin) {
  using R = URLRedirect;
  struct Case {
    const char* original;
    const char* from;
    const char* to;
    URLRedirect verdict;
  };
  const std::vector<Case> cases = {
      {"http://api.example/a", "http://api.example/a", "http://api.example/b", R::FollowWithHeaders},
      {"http://api.example:80/a", "http://api.example:80/a", "http://API.example/b", R::FollowWithHeaders},
      {"https://api.example/a", "https://api.example/a", "https://api.example:443/b?x=1", R::FollowWithHeaders},
      {"http://api.example/a", "http://api.example/a", "http://cdn.example/b", R::FollowWithoutHeaders},
      {"http://127.0.0.1:8088/a", "http://127.0.0.1:8088/a", "http://127.0.0.1:9080/a", R::FollowWithoutHeaders},
      {"http://api.example/a", "http://api.example/a", "https://api.example/a", R::FollowWithoutHeaders},
      // Back home after a detour: the origin is the request's, not the last hop's.
      {"http://api.example/a", "http://cdn.example/b", "http://api.example/c", R::FollowWithHeaders},
      {"https://api.example/a", "https://api.example/a", "http://api.example/a", R::RefuseDowngrade},
      {"https://api.example/a", "https://cdn.example/b", "http://cdn.example/c", R::RefuseDowngrade},
      {"http://api.example/a", "https://cdn.example/b", "http://api.example/c", R::RefuseDowngrade},
      {"http://api.example/a", "http://api.example/a", "file:///etc/passwd", R::RefuseScheme},
      {"http://api.example/a", "http://api.example/a", "ftp://api.example/a", R::RefuseScheme},
      {"http://api.example/a", "http://api.example/a", "not a url", R::RefuseScheme},
  };
  for (const auto& c : cases)
    EXPECT_EQ(judgeRedirect(c.original, c.from, c.to), c.verdict) << c.original << " " << c.from << " -> " << c.to;
}
