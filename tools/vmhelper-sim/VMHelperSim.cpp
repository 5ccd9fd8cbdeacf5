#include "tools/vmhelper-sim/VMHelperSim.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Values.h"
#include "platform/foundation/World.h"
#include "sim/HostGameControllers.h"
#include "sim/servers/MakerServers.h"
#include "tools/vmhelper-sim/LayoutCheck.h"
#include "tools/vmhelper-sim/LayoutReference.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimNumbers.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/SimSession.h"

namespace simtool {

namespace {

struct LayoutFile {
  std::string text;
  plat::Json value;  // an object: a record or a bare layout dictionary
};

// The line of a session script's first step, "T STEP ...", where a text that
// is no JSON starts as a script does (after blank and comment lines, which
// no JSON text has either); none for any other text.
std::optional<std::size_t> scriptStepLine(std::string_view text) {
  // Some editors put a byte-order mark before the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t line = 1;
  for (std::size_t start = 0; start < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::istringstream words(std::string(text.substr(start, end - start)));
    start = end + 1;
    std::string time, step;
    if (!(words >> time) || time.starts_with('#')) continue;
    return realText(time) && words >> step ? std::optional<std::size_t>(line) : std::nullopt;
  }
  return std::nullopt;
}

// The layout file, read and checked to be one.
LayoutFile readLayout(const std::filesystem::path& path) {
  const std::string file = path.string();
  // Refused before it is read: a layout is a few KiB.
  if (const auto bytes = plat::files::size(path); bytes && *bytes > plat::limits::kMaxJsonBytes)
    throw SimInputError(file + ": larger than " + std::to_string(plat::limits::kMaxJsonBytes) +
                        " bytes, the most a layout file may have");
  std::string text = readInputFile(path);
  plat::JsonReading read = plat::readJson(text, file);
  if (!read.value) {
    if (const auto step = scriptStepLine(text))
      throw SimInputError(at(file, *step,
                             "this looks like a session script, not a JSON layout: give a script with --script FILE "
                             "(a layout is a JSON object, a record {\"info\": ..., \"data\": ...} or a layout "
                             "dictionary; see --layout-reference)"));
    const plat::JsonReadError& e = *read.error;
    if (e.kind == plat::JsonReadError::Kind::Malformed)
      throw SimInputError(at(file, e.line, "malformed JSON: " + e.detail));
    throw SimInputError(e.line > 0 ? at(file, e.line, e.detail) : e.message());
  }
  const plat::Json& value = *read.value;
  if (!value.is_object())
    throw SimInputError(at(file, 1, "a layout is a JSON object, a record or a layout dictionary"));
  if (VMLayoutFormat::isRecord(value) && !plat::valueRefFor(value, VMLayoutFormat::kData).is_object())
    throw SimInputError(at(file, 1, "the layout record holds no layout dictionary under \"data\""));
  // Moved, not copied: a layout of many entries costs its copies more than
  // its reading.
  return {std::move(text), std::move(*read.value)};
}

// What the library would pass over in silence, told with the lines; with
// --strict each is an error and the run does not start.
LayoutCheck checkLayoutFile(const std::filesystem::path& path, std::string_view text,
                            const std::shared_ptr<const plat::Json>& record, bool bare, const SimOptions& options,
                            std::ostream& err) {
  const bool strict = options.strict;
  LayoutCheck check;
  {
    // A process of its own to compile in, of the run's game, gone before the
    // run's starts.
    plat::WorldOptions game;
    game.bundleIdentifier = options.game;
    plat::World world(game);
    check = checkLayout(text, record, bare, {options.screen, options.controller, options.mode, options.gameType});
  }
  for (const auto& finding : check.findings)
    err << "vmhelper-sim: " << at(path.string(), finding.line, (strict ? "" : "warning: ") + finding.what) << '\n';
  if (strict && !check.findings.empty())
    throw SimInputError(path.string() + ": " + std::to_string(check.findings.size()) +
                        (check.findings.size() == 1 ? " mistake" : " mistakes") + " in the layout (--strict)");
  return check;
}

// An output mode the game does not read: the layout is handed over as an
// emulated controller that no handler of the game hears, so the trace stays
// empty of it. Told, not refused: a run may show just that.
void noteModeTheGameDoesNotRead(const SimOptions& options, std::ostream& err) {
  const sim::ControllerReading reading = sim::controllerReadingOf(options.gameType.value_or(0));
  const std::string gameType =
      options.gameType ? "--game-type " + std::to_string(*options.gameType) : std::string("no --game-type");
  if (options.mode == VMGameKind::MFI && reading != sim::ControllerReading::GameController)
    err << "vmhelper-sim: warning: --mode 1 plays the layout as an emulated MFi controller, which only a game of "
           "type 1 or 3 hears (it links the game-controller framework, and the library hooks its controller in "
           "for those types only); with "
        << gameType << " the trace shows none of its input: add --game-type 3 (or 1)\n";
  if (options.mode == VMGameKind::GSGamePad && reading != sim::ControllerReading::GSGamePad)
    err << "vmhelper-sim: warning: --mode 2 plays the layout as an emulated GS gamepad, which only a game of "
           "type 4 hears (it reads the shared gamepad, which the library hooks for that type only); with "
        << gameType << " the trace shows none of its input: add --game-type 4\n";
}

// The sandbox (and the servers' state) is a folder, or one to be made inside
// an existing folder: anything else is a mistyped path, refused before a
// world exists.
void checkFolderToMake(const std::string& option, const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
    throw SimUsageError(option + " " + folder.string() + " is a file, not a folder (see --help)");
  std::filesystem::path full = std::filesystem::absolute(folder, error);
  if (!full.has_filename()) full = full.parent_path();  // written with a trailing "/"
  if (!std::filesystem::exists(folder, error) && !std::filesystem::is_directory(full.parent_path(), error))
    throw SimUsageError(option + " " + folder.string() + ": no folder " + full.parent_path().string() +
                        " to make it in (see --help)");
}

// The state folder is the store's own: the fixtures folder, one inside it
// (objects written among the fixtures) or one holding it (the fixtures read
// back as objects, and a crashed write's leftovers cleaned out of them) is
// refused. Compared as the file system resolves them, links and "..".
void checkStateApartFromFixtures(const std::filesystem::path& fixtures, const std::filesystem::path& state) {
  const auto resolved = [](const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (auto real = std::filesystem::weakly_canonical(full, error); !error) full = real;
    full = full.lexically_normal();
    if (!full.has_filename() && full.has_relative_path()) full = full.parent_path();  // a trailing "/"
    return full;
  };
  const auto within = [](const std::filesystem::path& inner, const std::filesystem::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
  };
  const std::filesystem::path fixturesFolder = resolved(fixtures);
  const std::filesystem::path stateFolder = resolved(state);
  const std::string option = "--servers-state " + state.string();
  const std::string servers = "the servers' fixtures (--servers " + fixtures.string() + ")";
  const std::string apart = "; give a folder apart from them";
  if (stateFolder == fixturesFolder)
    throw SimUsageError(option + " is the folder of " + servers + ": the store would write its objects among them" +
                        apart);
  if (within(stateFolder, fixturesFolder))
    throw SimUsageError(option + " is inside " + servers + ": the store would write its objects among them" + apart);
  if (within(fixturesFolder, stateFolder))
    throw SimUsageError(option + " holds " + servers + ": its reading would take them for the store's objects" + apart);
}

}  // namespace

int runVMHelperSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // An empty session is never what a bare call means: it asks how the tool
  // is used, and a script that lost its arguments fails loudly.
  if (args.empty()) {
    err << SimOptions::helpText();
    return kExitBadCommandLine;
  }
  try {
    const SimOptions options = SimOptions::parse(args);
    if (options.help) {
      out << SimOptions::helpText(options.screen);
      return kExitDone;
    }
    if (options.layoutReference) {
      const LayoutReference reference = writeLayoutReference();
      for (const auto& disagreement : reference.disagreements)
        err << "vmhelper-sim: layout reference: " << disagreement << '\n';
      if (!reference.disagreements.empty()) return kExitBadInput;
      out << reference.text;
      return kExitDone;
    }
    std::optional<LayoutFile> layout;
    if (options.layout) layout = readLayout(*options.layout);
    const ScriptSummary script =
        options.script ? checkScript(*options.script, options.screen, options.controller) : ScriptSummary();
    if (options.untilMs && *options.untilMs < script.lastMs)
      throw SimUsageError("--until " + plat::describe(plat::Json(*options.untilMs)) +
                          " ends the run before the last step of the script (see --help)");
    if (!options.pngAtMs.empty() && options.pngAtMs.back() > endOfRunMs(options, script))
      throw SimUsageError("--png-at " + plat::describe(plat::Json(options.pngAtMs.back())) +
                          " is after the run ends at " + plat::describe(plat::Json(endOfRunMs(options, script))) +
                          " ms (see --help)");
    if (options.servers && !std::filesystem::is_directory(*options.servers))
      throw SimInputError("the servers' fixtures " + options.servers->string() + " are not a folder");
    // Checked before anything runs, so that a long session is not played
    // for a picture that has nowhere to go.
    if (options.png) {
      std::error_code error;
      const auto folder = std::filesystem::absolute(*options.png, error).parent_path();
      if (!std::filesystem::is_directory(folder, error))
        throw SimInputError("cannot write the picture " + options.png->string() + ": no folder " + folder.string());
      if (std::filesystem::is_directory(*options.png, error))
        throw SimInputError("cannot write the picture " + options.png->string() + ": it is a folder");
    }
    if (options.sandbox) checkFolderToMake("--sandbox", *options.sandbox);
    // Held from here to the end of the run: a second run over the folder
    // meanwhile is refused before anything of it runs.
    std::optional<sim::StateFolderLock> stateLock;
    if (options.serversState) {
      const std::filesystem::path& state = *options.serversState;
      checkFolderToMake("--servers-state", state);
      checkStateApartFromFixtures(*options.servers, state);
      std::error_code made;
      std::filesystem::create_directories(state, made);
      if (made) throw SimInputError("--servers-state " + state.string() + " could not be made: " + made.message());
      stateLock.emplace(state);
      if (stateLock->outcome() == sim::StateFolderLock::Outcome::HeldByAnother) {
        err << "vmhelper-sim: --servers-state " << state.string() << " is held by another run (it holds the lock of "
            << stateLock->file().string()
            << "): two runs over one state folder would write their objects over each other's; wait for it to end, "
               "or give another folder\n";
        return kStateFolderHeldStatus;
      }
      if (stateLock->outcome() == sim::StateFolderLock::Outcome::Failed)
        throw SimInputError("--servers-state " + state.string() + ": its lock file " + stateLock->file().string() +
                            " cannot be made or locked: " + stateLock->error());
    }
    noteModeTheGameDoesNotRead(options, err);
    // Without a script nothing is played, which a new user does not expect
    // of a run that exits with 0.
    if (!options.script)
      err << "vmhelper-sim: note: no --script: no step is played; the library "
          << (layout ? "takes the layout and " : "") << "runs until "
          << plat::describe(plat::Json(endOfRunMs(options, script)))
          << " ms (the player's steps go in a session script, given with --script FILE; see --help)\n";

    // One record, checked and then handed over: the check reads it where it
    // lies, as the run does.
    std::shared_ptr<const plat::Json> record;
    LayoutCheck layoutCheck;
    if (layout) {
      const bool bare = !VMLayoutFormat::isRecord(layout->value);
      record = std::make_shared<const plat::Json>(VMLayoutFormat::asRecord(std::move(layout->value)));
      layoutCheck = checkLayoutFile(*options.layout, layout->text, record, bare, options, err);
    }

    SimSession session(options, std::move(record), script, std::move(layoutCheck));
    const SimSession::Outcome outcome = session.run(out, err);
    out.flush();
    // An upload lost to the next run outweighs what --strict judges.
    if (!outcome.notKept.empty()) return kObjectNotKeptStatus;
    if (!options.strict) return kExitDone;
    if (!outcome.down.empty()) return kTouchesLeftDownStatus;
    return outcome.stepsWithoutEffect > 0 ? kStepsWithoutEffectStatus : kExitDone;
  } catch (const SimUsageError& e) {
    err << "vmhelper-sim: " << e.what() << '\n';
    return kExitBadCommandLine;
  } catch (const SimInputError& e) {
    err << "vmhelper-sim: " << e.what() << '\n';
    return kExitBadInput;
  }
}

}  // namespace simtool
