// Session scripts are written by hand and by other tools: any text must end in
// steps or in one clear error naming its line, never in a crash or a step the
// simulator cannot play. Each text is read as a script of SDK-level steps and
// as one played by a simulated controller (a model picked by the text's
// length), whose steps must also fit the device's reports. And as the file
// the run reads twice: the second reading gives back every byte the first
// took, and of a copy with one byte changed only the blocks before that
// byte's, and finds the change.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "sim/SimController.h"
#include "tools/vmhelper-sim/ScriptBlocks.h"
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

// Blocks far smaller than the run's, so that a text has many.
constexpr std::size_t kFuzzBlockBytes = 64;

std::string readThrough(std::streambuf& blocks) {
  std::istream in(&blocks);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void readTwice(const std::string& text) {
  std::istringstream first(text);
  simtool::ScriptBlocks checking(first, kFuzzBlockBytes);
  if (readThrough(checking) != text) std::abort();
  const std::vector<simtool::ScriptBlock>& checked = checking.blocks();
  const auto again = [&](const std::string& now, std::string& given) {
    std::istringstream file(now);
    simtool::ScriptBlocks blocks(file, checked);
    given = readThrough(blocks);
    return blocks.change("fuzz.session");
  };
  std::string given;
  if (again(text, given) || given != text) std::abort();
  if (text.empty()) return;
  std::string changed = text;
  const std::size_t at = text.size() / 2;
  changed[at] = static_cast<char>(changed[at] ^ 1);
  std::size_t before = 0;  // the bytes of the blocks wholly before the changed byte
  for (const auto& block : checked) {
    if (before + block.bytes > at) break;
    before += static_cast<std::size_t>(block.bytes);
  }
  if (!again(changed, given) || given != text.substr(0, before)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  readTwice(text);
  read(text, nullptr);
  const auto& models = sim::simControllerModels();
  read(text, &models[size % models.size()]);
  return 0;
}
