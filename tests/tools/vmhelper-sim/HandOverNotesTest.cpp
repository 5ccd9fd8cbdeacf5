// What a run does to the layouts the library hands over, which its trace
// shows only by what is missing, is told once on the log stream with what to
// do about it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

using NoteLines = std::vector<std::string>;

const std::filesystem::path kNotesSource = VM_SOURCE_DIR;

struct NotedRun {
  int status = 0;
  NoteLines trace;
  std::string err;
};

NotedRun runNoted(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  NotedRun run;
  run.status = simtool::runVMHelperSim(args, out, err);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.trace.push_back(line);
  run.err = err.str();
  return run;
}

// The lines of the error stream that hold `text`.
NoteLines notesLinesWith(const std::string& err, const std::string& text) {
  NoteLines found;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

std::string notesTextOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The editor example places B at (150, 100) and closes the editor; under
// --layout the given layout takes the place of the one the editor hands
// over, so B plays the given layout's serial clicks at (500, 120).
TEST(HandOverNotesTest, EditsTheGivenLayoutReplacesAreToldOnceWithWhatToDo) {
  const NotedRun r = runNoted({"--controller", "Vex", "--layout", (kNotesSource / "examples/tap.layout.json").string(),
                               "--script", (kNotesSource / "examples/editor.session").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(r.trace.empty());
  for (const auto& line : r.trace) EXPECT_NE(line.find(R"("x":500.0,"y":120.0)"), std::string::npos) << line;
  EXPECT_EQ(notesLinesWith(r.err, "vmhelper-sim: note: --layout"),
            NoteLines{"# 10080.0 vmhelper-sim: note: --layout takes the place of the layout the editor hands over "
                      "(\"自动存档\"), as of every touch layout of this run: edits made in the editor do not reach "
                      "play. To play them, keep the sandbox (--sandbox DIR) and run again over it without "
                      "--layout; to edit a layout and play it in one run, serve it as the game's default layout "
                      "(--servers DIR)"})
      << r.err;

  // Without --layout the edits are played, and nothing is said.
  const NotedRun played =
      runNoted({"--controller", "Vex", "--script", (kNotesSource / "examples/editor.session").string()});
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(notesLinesWith(played.err, "vmhelper-sim: note:"), NoteLines{}) << played.err;
}

// The bundle's copy of com.xd.Sausage's default layouts is version 1 and taps
// (200, 250); the servers' taps (400, 250), but only when it is newer.
TEST(HandOverNotesTest, ADefaultLayoutServedNoNewerThanTheBundlesCopyIsToldOnceWithTheVersionToGiveIt) {
  const std::string served =
      notesTextOf(kNotesSource / "examples/servers/touch/2018downloads/com.xd.Sausage/ios.dat.com.xd.Sausage");
  ASSERT_TRUE(served.starts_with("2\n"));
  const std::string note = "vmhelper-sim: note: the servers' default layouts of com.xd.Sausage";
  const struct {
    const char* what;
    const char* version;  // the served text's first line
    bool cached;          // a sandbox whose cache holds the served text
    const char* x;        // where key 4 taps
    bool told;
  } cases[] = {
      {"the same version as the bundle's", "1", false, "200.0", true},
      {"an older version", "0", false, "200.0", true},
      {"a newer version: downloaded", "2", false, "400.0", false},
      {"the same version as the cache's: the cache at work", "1", true, "400.0", false},
  };
  for (const auto& c : cases) {
    Inputs in;
    const std::filesystem::path fixtures = in.path("servers");
    std::filesystem::create_directories(fixtures / "touch/2018downloads/com.xd.Sausage");
    std::ofstream(fixtures / "touch/2018downloads/com.xd.Sausage/ios.dat.com.xd.Sausage")
        << c.version << served.substr(1);
    std::filesystem::copy_file(kNotesSource / "examples/servers/games.json", fixtures / "games.json");
    const std::filesystem::path sandbox = in.path("sandbox");
    std::filesystem::create_directories(sandbox / "Library/Caches");
    // The servers' layout, taking (400, 250), kept from an earlier download.
    if (c.cached)
      std::ofstream(sandbox / "Library/Caches/VM_defaultDatas1_com.xd.Sausage") << c.version << served.substr(1);

    const NotedRun r = runNoted({"--game", "com.xd.Sausage", "--servers", fixtures.string(), "--sandbox",
                                 sandbox.string(), "--script", (kNotesSource / "examples/servers.session").string()});
    ASSERT_EQ(r.status, 0) << c.what << "\n" << r.err;
    ASSERT_EQ(r.trace.size(), 2u) << c.what;
    EXPECT_NE(r.trace[0].find(std::string(R"("x":)") + c.x + R"(,"y":250.0)"), std::string::npos)
        << c.what << ": " << r.trace[0];
    const NoteLines expected =
        c.told
            ? NoteLines{"# 100.0 " + note + " are version " + c.version +
                        ", not newer than the resource bundle's copy (version 1): the library only asked for the "
                        "version and hands over the bundle's layout. To have the servers' taken, give them a version "
                        "above 1 (the first line of " +
                        (fixtures / "touch/2018downloads/com.xd.Sausage/ios.dat.com.xd.Sausage").string() + ")"}
            : NoteLines{};
    EXPECT_EQ(notesLinesWith(r.err, note), expected) << c.what << "\n" << r.err;
  }
}
