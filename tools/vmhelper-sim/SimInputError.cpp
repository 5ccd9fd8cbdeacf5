#include "tools/vmhelper-sim/SimInputError.h"

namespace simtool {

std::string at(const std::string& file, std::size_t line, const std::string& what) {
  return file + ":" + std::to_string(line) + ": " + what;
}

}  // namespace simtool
