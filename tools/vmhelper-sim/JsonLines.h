#pragma once
// Where the members and elements of a JSON text stand, for messages that name
// a file's line: the JSON reader keeps values, not places. One pass over a
// text that has read as JSON already; what it keeps is the lines asked for
// and the names of the objects open at the moment.
//
// Places are JSON pointers ("/keysConfig/5/multiClick/interval", "~1" for
// "/" and "~0" for "~" in a name), the empty pointer the whole text.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace simtool {

class JsonLines {
 public:
  // A member named twice in one object: the reader keeps the later value.
  struct Duplicate {
    std::string pointer;
    std::size_t line = 0;
    std::size_t firstLine = 0;
  };
  struct Scan {
    // The line where each wanted member's name, or element's value, starts.
    std::map<std::string, std::size_t> lines;
    std::vector<Duplicate> duplicates;
  };

  static Scan scan(std::string_view text, const std::set<std::string>& wanted);
  // A member name as one step of a pointer.
  static std::string step(std::string_view name);
  // The line of `pointer`, or of its nearest ancestor that has one; 1 at worst.
  static std::size_t lineOf(const Scan& scan, std::string pointer);
};

}  // namespace simtool
