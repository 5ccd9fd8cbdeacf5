// Session scripts are written by hand and by other tools: any text must end in
// steps or in one clear error naming its line, never in a crash or a step the
// simulator cannot play. Each text is read as a script of SDK-level steps and
// as one played by a simulated controller (a model picked by the text's
// length), whose steps must also fit the device's reports.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sim/SimController.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimInputError.h"

namespace {

void read(const std::string& text, const sim::SimControllerModel* controller) {
  std::istringstream in(text);
  simtool::SessionScript script(in, "fuzz.session", {812, 375}, controller);
  double last = 0;
  try {
    while (const auto step = script.next()) {
      // What the checks promise the player.
      if (!std::isfinite(step->ms) || step->ms < last || step->ms > simtool::SessionScript::kLongestMs) std::abort();
      if (!std::isfinite(step->x) || !std::isfinite(step->y)) std::abort();
      if (step->kind == simtool::SessionStep::Kind::Finger &&
          (step->id < 1 || step->id > simtool::SessionScript::kLastFinger))
        std::abort();
      last = step->ms;
      if (!controller) continue;
      // And what the device's reports can carry.
      using Kind = simtool::SessionStep::Kind;
      if (step->kind == Kind::Key && !controller->hasKey(step->id)) std::abort();
      if (step->kind == Kind::Stick && !controller->hasStick(step->id)) std::abort();
      const auto counts = [&](double limit) {
        return std::trunc(step->x) == step->x && std::trunc(step->y) == step->y && std::fabs(step->x) <= limit &&
               std::fabs(step->y) <= limit;
      };
      if (step->kind == Kind::Mouse && !counts(32767)) std::abort();
      if (step->kind == Kind::PadOffset && !counts(127)) std::abort();
      if (step->kind == Kind::PadPoint && (std::fabs(step->x) > 1 || std::fabs(step->y) > 1)) std::abort();
    }
  } catch (const simtool::SimInputError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  read(text, nullptr);
  const auto& models = sim::simControllerModels();
  read(text, &models[size % models.size()]);
  return 0;
}
