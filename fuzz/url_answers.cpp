// What servers send back besides bodies: response header lines and redirect
// targets. Header lines of any bytes become lower-case names with trimmed
// values; a redirect is followed only to http or https, never from https to
// http, and the request's own headers go only back to its own origin.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/URLRedirect.h"
#include "platform/foundation/URLRequest.h"

namespace {

// "https://host" or "https://host/path" of plain characters: a URL the
// session could have fetched, which the judge reads for sure.
bool isPlainHttpsUrl(const std::string& url) {
  const std::string scheme = "https://";
  if (url.compare(0, scheme.size(), scheme) != 0) return false;
  std::size_t i = scheme.size();
  const std::size_t hostStart = i;
  while (i < url.size() && (std::islower(static_cast<unsigned char>(url[i])) ||
                            std::isdigit(static_cast<unsigned char>(url[i])) || url[i] == '.' || url[i] == '-'))
    ++i;
  if (i == hostStart) return false;
  if (i == url.size()) return true;
  if (url[i] != '/') return false;
  for (; i < url.size(); ++i)
    if (!std::isgraph(static_cast<unsigned char>(url[i]))) return false;
  return true;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  plat::URLResponse response;
  const int lines = input.ConsumeIntegralInRange<int>(0, 16);
  for (int i = 0; i < lines; ++i) response.takeHeaderLine(input.ConsumeRandomLengthString(256));
  for (const auto& [name, value] : response.headers) {
    for (char c : name)
      if (std::isupper(static_cast<unsigned char>(c))) std::abort();
    if (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == '\n')) std::abort();
  }

  const std::string original = input.ConsumeRandomLengthString(128);
  const std::string from = input.ConsumeRandomLengthString(128);
  const std::string target = input.ConsumeRemainingBytesAsString();
  const plat::URLRedirect verdict = plat::judgeRedirect(original, from, target);
  const bool followed =
      verdict == plat::URLRedirect::FollowWithHeaders || verdict == plat::URLRedirect::FollowWithoutHeaders;
  // The URL as libcurl reads it: up to a NUL. One without a scheme is taken
  // as http, "https:/host" as "https://host": only a target whose scheme, if
  // it names one, is http or https may be followed.
  const std::string to = target.substr(0, target.find('\0'));
  const auto colon = to.find(':');
  const std::string scheme = colon == std::string::npos ? "" : to.substr(0, colon);
  const bool namesScheme = !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                           std::all_of(scheme.begin(), scheme.end(), [](char c) {
                             return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '.' || c == '-';
                           });
  std::string lowerScheme = scheme;
  for (char& c : lowerScheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (followed && namesScheme && to.compare(colon + 1, 1, "/") == 0 && lowerScheme != "http" && lowerScheme != "https")
    std::abort();
  if (followed && isPlainHttpsUrl(from) && startsWithNoCase(to, "http:")) std::abort();
  if (verdict == plat::URLRedirect::FollowWithHeaders && plat::judgeRedirect(original, original, target) != verdict)
    std::abort();
  return 0;
}
