#pragma once
// The simulator as a function, so that tests run it in-process: the command
// line without the program name, the trace stream and the error stream.
// Answers the exit status: 0 after a run, 1 for bad input, 2 for a bad
// command line, kTouchesLeftDownStatus after a --strict run that ends with a
// touch still down.
#include <ostream>
#include <string>
#include <vector>

namespace simtool {

inline constexpr int kTouchesLeftDownStatus = 3;

int runVMHelperSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace simtool
