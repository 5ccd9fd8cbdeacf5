#include "platform/foundation/URLRedirect.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace plat {

namespace {

struct Origin {
  std::string scheme;
  std::string host;
  std::string port;
  bool operator==(const Origin&) const = default;
};

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Scheme, host and port (the scheme's default when none is given), as libcurl
// reads the URL; nothing when it cannot.
std::optional<Origin> originOf(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  auto part = [&](CURLUPart which, unsigned flags) -> std::string {
    char* text = nullptr;
    if (curl_url_get(parsed.get(), which, &text, flags) != CURLUE_OK || !text) return {};
    std::string value = lowerCase(text);
    curl_free(text);
    return value;
  };
  return Origin{part(CURLUPART_SCHEME, 0), part(CURLUPART_HOST, 0), part(CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

}  // namespace

URLRedirect judgeRedirect(const std::string& original, const std::string& from, const std::string& to) {
  const auto target = originOf(to);
  if (!target || (target->scheme != "http" && target->scheme != "https") || target->host.empty())
    return URLRedirect::RefuseScheme;
  const auto source = originOf(from);
  if (source && source->scheme == "https" && target->scheme == "http") return URLRedirect::RefuseDowngrade;
  const auto home = originOf(original);
  return home && *home == *target ? URLRedirect::FollowWithHeaders : URLRedirect::FollowWithoutHeaders;
}

}  // namespace plat
