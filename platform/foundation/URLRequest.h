#pragma once
// One HTTP request as the URL loading system takes it, and the answer it gives.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// How a request may use responses stored by its session (URLCache):
// - UseProtocolCachePolicy: a stored GET response that is still fresh by its
//   "Cache-Control: max-age" answers without asking; a stale one that carries
//   an ETag or Last-Modified is revalidated; otherwise the server is asked.
// - ReloadIgnoringLocalCacheData: always asks the server, plainly.
// - ReloadRevalidatingCacheData: always asks the server, conditionally when a
//   stored response has a validator; "304 Not Modified" answers the stored one.
enum class URLRequestCachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData, ReloadRevalidatingCacheData };

struct URLRequest {
  URLRequest() = default;
  explicit URLRequest(std::string url_,
                      URLRequestCachePolicy cachePolicy_ = URLRequestCachePolicy::UseProtocolCachePolicy,
                      double timeoutInterval_ = kDefaultTimeout)
      : url(std::move(url_)), cachePolicy(cachePolicy_), timeoutInterval(timeoutInterval_) {}

  static constexpr double kDefaultTimeout = 60.0;

  // Plain http and https only; anything else fails with URLError::kUnsupportedURL.
  std::string url;
  // Any HTTP token, case-insensitive; "" is GET. A method with other
  // characters (blanks, CR, LF) fails with URLError::kBadURL, unsent.
  std::string httpMethod = "GET";
  // Sent for any method but GET and HEAD; a POST without a Content-Type header
  // goes as "application/x-www-form-urlencoded", as the platform sends it.
  std::string httpBody;
  std::vector<std::pair<std::string, std::string>> headers;
  URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;
  // Seconds for the whole exchange, redirects included; 0 or less means the
  // default, and the session waits at most URLSession::kMaxTimeout.
  double timeoutInterval = kDefaultTimeout;

  void setValue(std::string value, std::string header) { headers.emplace_back(std::move(header), std::move(value)); }
};

// Why a request got no HTTP answer. Codes are those of the platform's URL error domain.
struct URLError {
  static constexpr long kCancelled = -999;
  static constexpr long kUnknown = -1;
  static constexpr long kBadURL = -1000;
  static constexpr long kTimedOut = -1001;
  static constexpr long kUnsupportedURL = -1002;
  static constexpr long kCannotFindHost = -1003;
  static constexpr long kCannotConnectToHost = -1004;
  static constexpr long kNetworkConnectionLost = -1005;
  static constexpr long kHTTPTooManyRedirects = -1007;
  // An answer that came but is not what the peer answers.
  static constexpr long kBadServerResponse = -1011;
  // A redirect from https to http, refused.
  static constexpr long kAppTransportSecurityRequiresSecureConnection = -1022;
  static constexpr long kDataLengthExceedsMaximum = -1103;
  static constexpr long kSecureConnectionFailed = -1200;

  long code = kUnknown;
  std::string description;
};

struct URLResponse {
  // 0 when there was no HTTP answer (then `error` says why).
  long statusCode = 0;
  // Header names in lower case; the last of repeated headers wins.
  std::map<std::string, std::string> headers;
  std::string body;
  std::optional<URLError> error;
  // YES when the answer came from the session's cache without a request.
  bool fromCache = false;

  // An HTTP answer with a 2xx status. Any other status is an answer too, not an error.
  bool isSuccess() const { return !error && statusCode >= 200 && statusCode < 300; }
  // One header line as the transport hands it over ("Name: value\r\n"): a
  // status line starts the headers of a new response; a line without a
  // colon is ignored.
  void takeHeaderLine(std::string_view line);
  std::optional<std::string> header(const std::string& lowerCaseName) const {
    auto it = headers.find(lowerCaseName);
    if (it == headers.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace plat
