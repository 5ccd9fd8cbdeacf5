// What a run does to the layouts the library hands over, which its trace
// shows only by what is missing, is told once on the log stream with what to
// do about it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/CondensedTrace.h"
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

// The same lines without their time stamps ("# 0.0 ").
NoteLines untimed(const NoteLines& lines) {
  NoteLines texts;
  for (const auto& line : lines) {
    const auto text = line.find("vmhelper-sim:");
    texts.push_back(text == std::string::npos ? line : line.substr(text));
  }
  return texts;
}

// Where each finger of the trace went down, in order.
NoteLines fingersDown(const NoteLines& trace) {
  std::string out;
  for (const auto& line : trace) out += line + "\n";
  NoteLines points;
  for (const auto& line : simtest::condensedTrace(out))
    if (line.find(" began ") != std::string::npos) points.push_back(line.substr(line.rfind(' ') + 1));
  return points;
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

// A --layout takes the layout store's road as every touch layout does: its
// chords wait for the player's combination function key of the device kind
// at the hand-over (select without a usage record, 左Win once a
// mouse-and-keyboard converter made its kind current), whatever "setting"
// entry the layout holds, and the log says so once per key. Key A taps
// (300, 200), L1 (100, 100), and A with the function key held (the stored
// "15") its chord point (500, 250).
TEST(HandOverNotesTest, TheGivenLayoutsChordsWaitForThePlayersFunctionKeyOfTheDeviceKindAndItsOwnIsIgnored) {
  const std::string keys = R"("keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": 300, "y": 200}]}},
      "8": {"keyType": "normal", "normal": {"down": [{"x": 100, "y": 100}]}}})";
  const std::string chord = R"({"type": "normal", "normal": {"x": 500, "y": 250, "keys": ["15", "4"]}})";
  const std::string ownL1 = R"({"type": "setting", "setting": {"funKey": 8}})";
  // select + A, then L1 + A, then 左Win + A, at `ms` on.
  const auto chords = [](int ms) {
    std::string script;
    for (const char* held : {"select", "8", "132"}) {
      script += std::to_string(ms) + " key " + held + " down\n" + std::to_string(ms + 10) + " key 4 down\n" +
                std::to_string(ms + 20) + " key 4 up\n" + std::to_string(ms + 30) + " key " + held + " up\n";
      ms += 100;
    }
    return script;
  };
  const std::string onPad =
      "vmhelper-sim: note: the chords of --layout wait for the player's combination function key, select (15), as "
      "in every touch layout the library hands over (the editor's settings page sets it per device kind)";
  const struct {
    const char* what;
    std::string combined;
    std::string script;
    NoteLines down;
    NoteLines notes;
  } cases[] = {
      {"its own entry names L1: select + A is the chord, L1 taps its own point",
       "[" + ownL1 + ", " + chord + "]",
       chords(300),
       {"500,250", "100,100", "300,200", "300,200"},
       {onPad + "; the layout's own \"setting\" entry (funKey 8) is ignored"}},
      {"no entry of its own: select + A is the chord all the same",
       "[" + chord + "]",
       chords(300),
       {"500,250", "100,100", "300,200", "300,200"},
       {onPad}},
      {"a mouse-and-keyboard converter connects and the layout is handed over again: its device kind's 左Win + A "
       "is the chord",
       "[" + ownL1 + ", " + chord + "]",
       "300 sdk-connect VM Brio\n2500 mode 0\n" + chords(3000),
       {"300,200", "100,100", "300,200", "500,250"},
       {onPad + "; the layout's own \"setting\" entry (funKey 8) is ignored",
        "vmhelper-sim: note: the chords of --layout wait for the player's combination function key, 左Win (132), as "
        "in every touch layout the library hands over (the editor's settings page sets it per device kind); the "
        "layout's own \"setting\" entry (funKey 8) is ignored"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const NotedRun r =
        runNoted({"--layout", in.file("l.json", "{" + keys + R"(, "combinedKeysConfig": )" + c.combined + "}"),
                  "--script", in.file("s", c.script)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fingersDown(r.trace), c.down);
    EXPECT_EQ(untimed(notesLinesWith(r.err, "vmhelper-sim: note: the chords")), c.notes) << r.err;
  }
}

// The skill line plays in the MOBA game alone, a --layout's too; elsewhere the
// log says once that it is dropped.
TEST(HandOverNotesTest, TheGivenLayoutsSkillLineIsToldDroppedOnceOutsideTheMobaGame) {
  Inputs in;
  const std::string layout =
      in.file("l.json", R"({"globalConfig": {"wzryLines": {"enable": 1, "keys": ["15", "23"], "style": 1, "r": 195,
                                                           "size": 20}}})");
  const std::string script = in.file("s", "300 sdk-connect Pad\n3000 mode 0\n");
  const std::string note = "vmhelper-sim: note: the skill line of --layout";
  const NotedRun elsewhere = runNoted({"--layout", layout, "--script", script});
  ASSERT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(untimed(notesLinesWith(elsewhere.err, note)),
            NoteLines{note + std::string(" (\"globalConfig\" \"wzryLines\") is dropped, as the library drops it in "
                                         "every touch layout of a game other than the MOBA game; to play it, run "
                                         "with --game com.tencent.smoba")})
      << elsewhere.err;
  const NotedRun moba = runNoted({"--game", "com.tencent.smoba", "--layout", layout, "--script", script});
  ASSERT_EQ(moba.status, 0) << moba.err;
  EXPECT_EQ(notesLinesWith(moba.err, note), NoteLines{}) << moba.err;
}
