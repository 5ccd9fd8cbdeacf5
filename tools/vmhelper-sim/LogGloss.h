#pragma once
// The library's log is in English but for a few of the system's own messages,
// which it writes in Chinese as the system does (a developer comparing logs
// with the system's needs them unchanged). The simulator keeps them and adds
// their English after them; this is the one table of them.
#include <optional>
#include <string>
#include <string_view>

namespace simtool {

// The line in English when it holds Chinese of the system's own messages
// ("不处理方向": "orientation not handled"); nothing for an English line. A
// line with Chinese the table lacks answers "(not in the table)" so that the
// gap shows.
std::optional<std::string> logGloss(std::string_view line);

}  // namespace simtool
