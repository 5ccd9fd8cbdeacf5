#pragma once
// The simulator as a function, so that tests run it in-process: the command
// line without the program name, the trace stream and the error stream.
// Answers the exit status (below).
#include <ostream>
#include <string>
#include <vector>

namespace simtool {

// Exit statuses, as scripts calling the simulator test them.
inline constexpr int kExitDone = 0;                  // a run (or the help text)
inline constexpr int kExitBadInput = 1;              // a layout or script that cannot be used
inline constexpr int kExitBadCommandLine = 2;        // an option that cannot be used, or none at all
inline constexpr int kTouchesLeftDownStatus = 3;     // a --strict run that ends with a touch still down
inline constexpr int kStepsWithoutEffectStatus = 4;  // a --strict run with a step that could not take effect
inline constexpr int kObjectNotKeptStatus = 5;       // the --servers-state folder could not keep an object
inline constexpr int kStateFolderHeldStatus = 6;     // another run holds the --servers-state folder

int runVMHelperSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace simtool
