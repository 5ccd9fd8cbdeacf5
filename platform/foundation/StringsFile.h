#pragma once
// The platform's strings-table files ("Name.strings"): entries
//   "key" = "value";
// with /* */ and // comments, backslash escapes (\n \t \r \" \\ \' \a \b \f \v,
// octal \ooo and \Uxxxx including surrogate pairs), unquoted keys made of
// letters, digits and _$+/:.-, and the short form "key"; meaning key = key.
// Text is UTF-8 (an optional byte-order mark is skipped) or UTF-16 with a
// byte-order mark. Later entries replace earlier ones of the same key.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace plat::strings {

using Table = std::map<std::string, std::string, std::less<>>;

// Nothing when the text is not a well-formed table: a table that is half read
// would answer some keys and not others, which is harder to notice than none.
std::optional<Table> parse(std::string_view data);
// A file beyond plat::limits::kMaxStringsTableBytes is refused (with a log
// line) before it is read.
std::optional<Table> read(const std::filesystem::path& path);

}  // namespace plat::strings
