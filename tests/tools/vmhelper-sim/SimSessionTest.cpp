#include "tools/vmhelper-sim/SimSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "VMHelper/format/VMLayoutFormat.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimOptions.h"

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

TEST(SimSessionTest, AScriptThatChangedAfterItWasCheckedStopsTheRunWithItsLine) {
  Inputs in;
  const std::string path = in.file("s", "300 key 4 down\n350 key 4 up\n400 key 4 down\n");
  const simtool::SimOptions options = simtool::SimOptions::parse({"--script", path, "--quiet"});
  const simtool::ScriptSummary checked = simtool::checkScript(path, options.screen);

  struct Case {
    const char* what;
    std::string now;
    std::string message;
  };
  for (const Case& c : {Case{"shortened", "300 key 4 down\n", path + ": the script ends early"},
                        Case{"broken", "300 key 4 down\n350 key 4 sideways\n", path + ":2: key state \"sideways\""}}) {
    in.file("s", c.now);
    SimSession session(options, std::nullopt, checked);
    std::ostringstream out;
    std::ostringstream err;
    try {
      session.run(out, err);
      ADD_FAILURE() << c.what << ": the run went on";
    } catch (const simtool::SimInputError& e) {
      EXPECT_EQ(std::string(e.what()).find(c.message), 0u) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("(the script changed after it was checked)"), std::string::npos) << e.what();
    }
  }
}
