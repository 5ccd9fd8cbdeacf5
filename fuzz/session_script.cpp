// Session scripts are written by hand and by other tools: any text must end in
// steps or in one clear error naming its line, never in a crash or a step the
// simulator cannot play.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimInputError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  simtool::SessionScript script(in, "fuzz.session", {812, 375});
  double last = 0;
  try {
    while (const auto step = script.next()) {
      // What the checks promise the player.
      if (!std::isfinite(step->ms) || step->ms < last || step->ms > simtool::SessionScript::kLongestMs) std::abort();
      if (!std::isfinite(step->x) || !std::isfinite(step->y)) std::abort();
      last = step->ms;
    }
  } catch (const simtool::SimInputError&) {
  }
  return 0;
}
