#pragma once
// Bad input to the simulator: a command line, a file or a line of one that
// cannot be run. The message names the file and line where there is one; the
// simulator prints it and ends with a non-zero status before anything runs.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace simtool {

class SimInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command line that cannot be run (exit status 2, as is usual).
class SimUsageError : public SimInputError {
 public:
  using SimInputError::SimInputError;
};

// "FILE:LINE: what", the form compilers use, so editors can jump to it.
std::string at(const std::string& file, std::size_t line, const std::string& what);

// The most of an input text a message quotes: enough to recognise it, while
// a line of megabytes would bury the message.
inline constexpr std::size_t kLongestExcerpt = 80;
// `text` as a message quotes it: whole up to kLongestExcerpt characters, else
// that many followed by "…". Never cuts a UTF-8 character in two.
std::string excerpt(std::string_view text);

// `text` in lower case (ASCII letters only).
std::string asciiLower(std::string_view text);
// The known word a mistyped one most likely meant: the same but for case, or
// up to `mostApart` letters away (added, dropped or changed); none when
// nothing is that close.
std::optional<std::string> likelyMeant(std::string_view word, const std::vector<std::string>& known,
                                       std::size_t mostApart = 2);

}  // namespace simtool
