// The simulator checks every --layout file before a run: any text that reads
// as JSON goes through the check (the line scanner, the library's compile and
// the editor's reading under watch, its values judged against a screen and a
// controller). Nothing may crash, every finding must
// name a line of the text, and the scanner must find the lines of the text's
// own members.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "platform/foundation/JsonReader.h"
#include "sim/SimController.h"
#include "tools/vmhelper-sim/LayoutCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto reading = plat::readJson(text, "fuzz layout");
  if (!reading.value || !reading.value->is_object()) return 0;
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  // Played with a model picked by the text's length, whose keys the check
  // holds the layout's to.
  const auto& models = sim::simControllerModels();
  const simtool::LayoutCheck check =
      simtool::checkLayout(text, *reading.value, {{812, 375}, &models[size % models.size()]});
  for (const auto& finding : check.findings)
    if (finding.line < 1 || finding.line > lines || finding.what.empty()) std::abort();
  for (const auto& [line, at] : check.skips)
    if (at < 1 || at > lines) std::abort();
  quietFuzzWorld().runUntilIdle();
  return 0;
}
