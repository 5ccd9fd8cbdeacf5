#include "tools/vmhelper-sim/SimSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Json.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/ScriptBlocks.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace simtool {
void PrintTo(const SimSession::Held& held, std::ostream* os) {
  *os << "{steps " << held.steps << ", events " << held.events << ", touches " << held.touches << "}";
}
}  // namespace simtool

namespace {

using simtool::SimSession;

const std::filesystem::path kSimSource = VM_SOURCE_DIR;

// A trace nobody keeps: only its lines are counted, so that the test itself
// holds nothing that grows with the session.
class LineCounter : public std::streambuf {
 public:
  std::size_t lines = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c == '\n') ++lines;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    lines += static_cast<std::size_t>(std::count(s, s + n, '\n'));
    return n;
  }
};

// Ten steps every 500 ms for the example layout: a tap, a serial click, the
// player's finger with a two-point key pressed meanwhile, a wheel notch (or,
// for a gamepad without a wheel, a stick pushed).
std::string rounds(int count, int startMs = 300, bool wheel = true) {
  std::ostringstream script;
  for (int i = 0; i < count; ++i) {
    const int t = startMs + i * 500;
    script << t << " key 4 down\n"
           << t + 50 << " key 4 up\n"
           << t + 100 << " key 5 down\n"
           << t + 250 << " key 5 up\n"
           << t + 300 << " finger 1 100 300 began\n"
           << t + 320 << " finger 1 120 300 moved\n"
           << t + 340 << " key 6 down\n"
           << t + 360 << " finger 1 120 300 ended\n"
           << t + 400 << " key 6 up\n"
           << t + 450 << (wheel ? " wheel up\n" : " stick 0 0 0\n");
  }
  return script.str();
}

struct Played {
  SimSession::Held peaks;
  std::size_t traceLines;
};

Played play(const std::string& scriptPath, const std::vector<std::string>& more = {}) {
  std::vector<std::string> args = {"--layout", (kSimSource / "examples/tap.layout.json").string(), "--script",
                                   scriptPath, "--quiet"};
  args.insert(args.end(), more.begin(), more.end());
  const simtool::SimOptions options = simtool::SimOptions::parse(args);
  const plat::Json record = VMLayoutFormat::asRecord(plat::Json::parse(simtool::readInputFile(*options.layout)));
  SimSession session(options, record, simtool::checkScript(scriptPath, options.screen, options.controller));
  LineCounter counter;
  std::ostream out(&counter);
  std::ostringstream err;
  session.run(out, err);
  return {session.peaks(), counter.lines};
}

// A stream that calls `call` once as it is written to: before its first
// character, or, `afterFirstLine`, once its first line is complete.
class CallsOnceWritten : public std::streambuf {
 public:
  CallsOnceWritten(std::function<void()> call, bool afterFirstLine)
      : call_(std::move(call)), afterFirstLine_(afterFirstLine) {}
  std::string text;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) said(std::string(1, traits_type::to_char_type(c)));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    said(std::string(s, static_cast<std::size_t>(n)));
    return n;
  }

 private:
  void said(const std::string& more) {
    if (!afterFirstLine_ && call_) std::exchange(call_, nullptr)();
    text += more;
    if (afterFirstLine_ && call_ && text.find('\n') != std::string::npos) std::exchange(call_, nullptr)();
  }
  std::function<void()> call_;
  bool afterFirstLine_;
};

}  // namespace

TEST(SimSessionTest, WhatARunHoldsAtOnceDoesNotGrowWithTheSessionsLength) {
  Inputs in;
  const Played shorter = play(in.file("short", rounds(100)));
  const Played longer = play(in.file("long", rounds(1000)));

  EXPECT_EQ(longer.traceLines, 10 * shorter.traceLines) << "the longer session plays all of its steps";
  EXPECT_GT(shorter.traceLines, 1000u);
  // One step read ahead of the clock, no event kept, the player's finger and
  // the two-point key's touch down together.
  EXPECT_EQ(shorter.peaks, (SimSession::Held{1, 0, 2}));
  EXPECT_EQ(longer.peaks, shorter.peaks);
}

// The same with a simulated pad playing the controller steps as its own
// reports over the radio, once it has connected and answered the SDK.
TEST(SimSessionTest, WhatARunWithAControllerDeviceHoldsAtOnceDoesNotGrowWithTheSessionsLength) {
  Inputs in;
  const Played shorter = play(in.file("short", rounds(100, 6000, false)), {"--controller", "W5"});
  const Played longer = play(in.file("long", rounds(1000, 6000, false)), {"--controller", "W5"});

  EXPECT_EQ(longer.traceLines, 10 * shorter.traceLines) << "the longer session plays all of its steps";
  EXPECT_GT(shorter.traceLines, 1000u);
  EXPECT_EQ(shorter.peaks, (SimSession::Held{1, 0, 2}));
  EXPECT_EQ(longer.peaks, shorter.peaks);
}

// The script is read again as it plays, each block of its lines compared
// with the one checked before any of its steps plays: every change made to
// the file since it was checked is found, one that keeps every line's
// length and form too, and none of the changed lines plays.
TEST(SimSessionTest, AScriptThatChangedAfterItWasCheckedStopsTheRunBeforeAnyChangedLinePlays) {
  Inputs in;
  const std::string checkedText = "300 key 4 down\n350 key 4 up\n400 key 4 down\n";
  const std::string path = in.file("s", checkedText);
  const simtool::SimOptions options = simtool::SimOptions::parse(
      {"--layout", (kSimSource / "examples/tap.layout.json").string(), "--script", path, "--quiet"});
  const plat::Json record = VMLayoutFormat::asRecord(plat::Json::parse(simtool::readInputFile(*options.layout)));
  const simtool::ScriptSummary checked = simtool::checkScript(path, options.screen);

  const std::string changed =
      " (the script changed after it was checked); the run stops before any step of theirs plays";
  struct Case {
    const char* what;
    std::string now;
    std::string message;  // after the path
  };
  const std::vector<Case> cases = {
      {"a key changed in place, as long as before", "300 key 4 down\n350 key 4 up\n400 key 6 down\n",
       ":1: lines 1 to 3 are not the lines that were checked" + changed},
      {"a time changed in place", "300 key 4 down\n360 key 4 up\n400 key 4 down\n",
       ":1: lines 1 to 3 are not the lines that were checked" + changed},
      {"a comment added", "300 key 4 down\n350 key 4 up\n400 key 4 down # again\n",
       ":1: lines 1 to 3 are not the lines that were checked" + changed},
      {"shortened", "300 key 4 down\n", ":1: lines 1 to 3 are not the lines that were checked" + changed},
      {"broken", "300 key 4 down\n350 key 4 sideways\n",
       ":1: lines 1 to 3 are not the lines that were checked" + changed},
      {"grown", checkedText + "500 key 4 up\n",
       ":3: the file goes on after line 3, where the script ended when it was checked (the script changed after it "
       "was checked); the run stops before any step of lines 1 to 3 plays"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    in.file("s", c.now);
    SimSession session(options, record, checked);
    std::ostringstream out;
    std::ostringstream err;
    try {
      session.run(out, err);
      ADD_FAILURE() << "the run went on";
    } catch (const simtool::SimInputError& e) {
      EXPECT_EQ(e.what(), path + c.message);
    }
    EXPECT_EQ(out.str(), "") << "no step played";
  }
  // Unchanged, it plays.
  in.file("s", checkedText);
  SimSession session(options, record, checked);
  std::ostringstream out;
  std::ostringstream err;
  session.run(out, err);
  const std::string trace = out.str();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 3) << trace;
}

// A long script is compared a block at a time: the blocks before a changed
// one play as checked, and none of the changed block's steps.
TEST(SimSessionTest, TheBlocksBeforeAChangedOnePlayAndNoStepOfIt) {
  Inputs in;
  const std::string text = rounds(400);
  const std::string path = in.file("long", text);
  const simtool::ScriptSummary checked = simtool::checkScript(path, simtool::SimOptions::kDefaultScreen);
  ASSERT_GE(checked.blocks.size(), 2u) << "a script of more than one block";
  const auto firstBytes = static_cast<std::size_t>(checked.blocks[0].bytes);
  const std::size_t firstLines = checked.blocks[0].lines;
  ASSERT_EQ(text[firstBytes - 1], '\n') << "a block ends at a line's end";
  ASSERT_EQ(
      static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(firstBytes), '\n')),
      firstLines);

  // The first block alone, played whole: its steps' effects before its last step.
  const std::string first = in.file("first", text.substr(0, firstBytes));
  const double lastMs = simtool::checkScript(first, simtool::SimOptions::kDefaultScreen).lastMs;
  const auto before = [&](const std::string& trace) {
    std::string kept;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);)
      if (plat::Json::parse(line)["t"].get<double>() < lastMs) kept += line + "\n";
    return kept;
  };
  const auto traceOf = [](const std::string& script, const simtool::ScriptSummary& summary) {
    const simtool::SimOptions options = simtool::SimOptions::parse(
        {"--layout", (kSimSource / "examples/tap.layout.json").string(), "--script", script, "--quiet"});
    const plat::Json record = VMLayoutFormat::asRecord(plat::Json::parse(simtool::readInputFile(*options.layout)));
    SimSession session(options, record, summary);
    std::ostringstream out;
    std::ostringstream err;
    std::string error;
    try {
      session.run(out, err);
    } catch (const simtool::SimInputError& e) {
      error = e.what();
    }
    return std::pair{out.str(), error};
  };
  const std::string firstTrace = traceOf(first, simtool::checkScript(first, simtool::SimOptions::kDefaultScreen)).first;

  // The second block's first key 4 pressed becomes key 6, as long as before.
  std::string now = text;
  const std::size_t at = now.find("key 4 down", firstBytes);
  ASSERT_NE(at, std::string::npos);
  now[at + 4] = '6';
  in.file("long", now);
  const auto [trace, error] = traceOf(path, checked);
  EXPECT_EQ(
      error.find(path + ":" + std::to_string(firstLines + 1) + ": lines " + std::to_string(firstLines + 1) + " to " +
                 std::to_string(firstLines + checked.blocks[1].lines) + " are not the lines that were checked"),
      0u)
      << error;
  EXPECT_EQ(before(trace), before(firstTrace));
  EXPECT_GT(before(trace).size(), 1000u) << "the first block played";
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(plat::Json::parse(line)["t"].get<double>(), lastMs) << "no step of the changed block played: " << line;
}

// From the command line: the script changed in place as the run starts (at
// its first line on the error stream), one step into another of the same
// length. The run stops with status 1 and names the lines, none of which
// played.
TEST(SimSessionTest, AScriptChangedInPlaceAsTheRunStartsEndsItWithStatusOne) {
  Inputs in;
  const std::string path = in.file("s", "300 key 4 down\n350 key 4 up\n");
  // An error stream that has the script changed at its first line.
  CallsOnceWritten errText([&] { in.file("s", "300 key 6 down\n350 key 4 up\n"); }, false);
  std::ostream err(&errText);
  std::ostringstream out;
  const int status = simtool::runVMHelperSim(
      {"--layout", (kSimSource / "examples/tap.layout.json").string(), "--script", path}, out, err);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(errText.text.find("\nvmhelper-sim: " + path +
                              ":1: lines 1 to 2 are not the lines that were checked (the script changed after it was "
                              "checked); the run stops before any step of theirs plays\n"),
            std::string::npos)
      << errText.text;
}

// An editor's save renames a new file over the script while the run plays:
// the run read on in the file it had opened and played the old text, and
// exited 0. It follows the path: the new file's blocks are compared as any
// changed script's, and the run stops before the changed lines play.
TEST(SimSessionTest, AScriptReplacedByARenameWhileTheRunPlaysIsComparedAsAChangedOne) {
  Inputs in;
  // Two blocks: the first finger's steps and a long comment, then the second finger's.
  const std::string comment = "# " + std::string(98, '-') + "\n";
  std::string firstBlock = "300 finger 1 100 100 began\n400 finger 1 100 100 ended\n";
  while (firstBlock.size() < simtool::ScriptBlocks::kBlockBytes) firstBlock += comment;
  const std::string checkedText = firstBlock + "900 finger 2 200 200 began\n1000 finger 2 200 200 ended\n";
  const std::string path = in.file("s", checkedText);
  const std::size_t secondLine = static_cast<std::size_t>(std::count(firstBlock.begin(), firstBlock.end(), '\n')) + 1;
  struct Case {
    const char* what;
    std::string now;
    int status;
    std::ptrdiff_t lines;  // of the trace
  };
  const Case cases[] = {
      {"the second finger moved", firstBlock + "900 finger 2 250 200 began\n1000 finger 2 250 200 ended\n", 1, 2},
      {"the same text", checkedText, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    in.file("s", checkedText);
    // The trace, with the script replaced as the game receives the first finger.
    CallsOnceWritten trace([&] { std::filesystem::rename(in.file("s.new", c.now), path); }, true);
    std::ostream out(&trace);
    std::ostringstream err;
    const int status = simtool::runVMHelperSim({"--script", path, "--quiet"}, out, err);
    EXPECT_EQ(status, c.status) << err.str();
    EXPECT_EQ(std::count(trace.text.begin(), trace.text.end(), '\n'), c.lines) << trace.text;
    if (c.status != 0) {
      EXPECT_NE(err.str().find("vmhelper-sim: " + path + ":" + std::to_string(secondLine) + ": lines " +
                               std::to_string(secondLine) + " to " + std::to_string(secondLine + 1) +
                               " are not the lines that were checked (the script changed after it was checked: "
                               "another file was put in its place); the run stops before any step of theirs plays\n"),
                std::string::npos)
          << err.str();
    }
  }
}
