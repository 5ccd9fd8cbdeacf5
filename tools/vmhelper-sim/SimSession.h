#pragma once
// One run of the simulator: a world with the host game, the library loaded
// into it before the launch, a layout handed over at 0 ms, the session's
// steps at their times on the virtual clock, and the trace of what the game
// receives written as it happens. Its input is checked already: a run does
// not fail on content, it only notes on the error stream what the library did
// not take (a game it does not serve, a layout it cannot take).
#include <optional>
#include <ostream>

#include "platform/foundation/Json.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimOptions.h"

namespace simtool {

class SimSession {
 public:
  // The layout record to hand over, if any, and the script to play.
  SimSession(const SimOptions& options, std::optional<plat::Json> record, SessionScript script);

  // Throws SimInputError when the resource bundle cannot be found.
  void run(std::ostream& out, std::ostream& err);

 private:
  const SimOptions& options_;
  std::optional<plat::Json> record_;
  SessionScript script_;
};

}  // namespace simtool
