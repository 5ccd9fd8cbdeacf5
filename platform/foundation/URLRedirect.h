#pragma once
// What a URL session does with a redirect. Redirects are followed by the
// session itself, one exchange at a time, so that each hop is judged:
// - only to http and https;
// - never from https to http: the rest of the exchange, the request's body
//   among it, would travel in clear text;
// - the request's own headers (signatures, keys, validators) go only to the
//   origin the request was made for, the same scheme, host and port; another
//   port or scheme may well be another server.
#include <string>

namespace plat {

enum class URLRedirect {
  FollowWithHeaders,     // back to the request's own origin
  FollowWithoutHeaders,  // elsewhere: the request's headers stay behind
  RefuseScheme,          // not http or https
  RefuseDowngrade,       // from https to http
};

// `original` is the request's URL, `from` the URL that answered with the
// redirect, `to` the absolute URL it points at.
URLRedirect judgeRedirect(const std::string& original, const std::string& from, const std::string& to);

}  // namespace plat
