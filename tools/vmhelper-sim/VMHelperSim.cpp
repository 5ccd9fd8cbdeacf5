#include "tools/vmhelper-sim/VMHelperSim.h"

#include <algorithm>
#include <optional>

#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/layouts/VMLayoutFormat.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/SimSession.h"

namespace simtool {

namespace {

// The line of a byte position (1-based, as the JSON reader counts it).
std::size_t lineOf(const std::string& text, std::size_t byte) {
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byte > 0 ? byte - 1 : 0, text.size()));
  return 1 + static_cast<std::size_t>(std::count(text.begin(), end, '\n'));
}

// The reader's own words without its prefix and position, which the message
// gives as file and line.
std::string readerMessage(const std::string& what) {
  const auto column = what.find("column ");
  const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The layout file as the record the library is handed: a record as it is, a
// bare layout dictionary wrapped as {"data": ...}.
plat::Json readLayout(const std::filesystem::path& path) {
  const std::string file = path.string();
  const std::string text = readInputFile(path);
  plat::Json value;
  try {
    value = plat::Json::parse(text);
  } catch (const plat::Json::parse_error& e) {
    throw SimInputError(at(file, lineOf(text, e.byte), "malformed JSON: " + readerMessage(e.what())));
  }
  if (!value.is_object())
    throw SimInputError(at(file, 1, "a layout is a JSON object, a record or a layout dictionary"));
  if (VMLayoutFormat::isRecord(value) && !plat::valueFor(value, VMLayoutFormat::kData).is_object())
    throw SimInputError(at(file, 1, "the layout record holds no layout dictionary under \"data\""));
  return VMLayoutFormat::asRecord(value);
}

}  // namespace

int runVMHelperSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    const SimOptions options = SimOptions::parse(args);
    if (options.help) {
      out << SimOptions::helpText();
      return kExitDone;
    }
    std::optional<plat::Json> record;
    if (options.layout) record = readLayout(*options.layout);
    const ScriptSummary script = options.script ? checkScript(*options.script, options.screen) : ScriptSummary();
    if (options.untilMs && *options.untilMs < script.lastMs)
      throw SimUsageError("--until " + plat::describe(plat::Json(*options.untilMs)) +
                          " ends the run before the last step of the script (see --help)");

    if (record) {
      const double waitMs = VMVirturlDevice::kWaitAfterLayout * 1000;
      // Steps run in time order: the first controller step is the earliest.
      const auto& early = script.firstControllerStep;
      if (early && early->ms < waitMs)
        err << "vmhelper-sim: " << at(options.script->string(), early->line, "note: ")
            << "the library drops controller events for " << waitMs << " ms after the layout is handed over at 0 ms\n";
    }

    SimSession session(options, std::move(record), script);
    const auto down = session.run(out, err);
    out.flush();
    return options.strict && !down.empty() ? kTouchesLeftDownStatus : kExitDone;
  } catch (const SimUsageError& e) {
    err << "vmhelper-sim: " << e.what() << '\n';
    return kExitBadCommandLine;
  } catch (const SimInputError& e) {
    err << "vmhelper-sim: " << e.what() << '\n';
    return kExitBadInput;
  }
}

}  // namespace simtool
