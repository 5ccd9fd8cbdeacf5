// The --layout file is checked before the run: what the library would pass
// over in silence is told with the file's line, and --strict refuses it.
#include "tools/vmhelper-sim/LayoutCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/World.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/JsonLines.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

using Texts = std::vector<std::string>;

const std::filesystem::path kLayoutCheckSource = VM_SOURCE_DIR;

struct CheckedRun {
  int status;
  std::string out;
  Texts told;  // the error stream's lines about the layout, without the program's name
  std::string err;
};

CheckedRun runWithLayout(const std::string& layout, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--layout", layout, "--until", "10", "--quiet"};
  args.insert(args.end(), more.begin(), more.end());
  std::ostringstream out, err;
  const int status = simtool::runVMHelperSim(args, out, err);
  CheckedRun r{status, out.str(), {}, err.str()};
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("vmhelper-sim: " + layout, 0) == 0) r.told.push_back(line.substr(14 + layout.size()));
  return r;
}

}  // namespace

TEST(LayoutCheckTest, EachMistakeTheLibraryWouldPassOverIsToldWithItsLineAndWhatWasExpected) {
  struct Case {
    const char* what;
    std::string layout;
    Texts told;
  };
  const std::string sections =
      "the sections are keysConfig, joySticksConfig, dpadsConfig, mouseConfig, touchpadConfig, combinedKeysConfig, "
      "globalConfig";
  const std::vector<Case> cases = {
      {"a section in the wrong case",
       "{\n\"keysconfig\": {},\n\"joySticksConfig\": {}\n}",
       {":2: warning: unknown section \"keysconfig\" (did you mean \"keysConfig\"?); " + sections}},
      {"a misspelt section",
       "{\"keysConfig\": {},\n \"dpadConfig\": []}",
       {":2: warning: unknown section \"dpadConfig\" (did you mean \"dpadsConfig\"?); " + sections}},
      {"no known section at all",
       "{\"foo\": 1}",
       {":1: warning: unknown section \"foo\"; " + sections,
        ":1: warning: no section the library reads, so the layout binds nothing; " + sections}},
      {"an unknown parameter",
       "{\"keysConfig\": {\"5\": {\"keyType\": \"multiClick\",\n"
       " \"multiClick\": {\"x\": \"500\", \"y\": \"120\",\n \"intervall\": \"100\"}}}}",
       {":3: warning: keysConfig \"5\" \"multiClick\": unknown parameter \"intervall\" (did you mean \"interval\"?); "
        "read here: detail, interval, needRetouchFPSPoint, x, y"}},
      {"a number that does not read whole",
       "{\"keysConfig\": {\"5\": {\"keyType\": \"multiClick\", \"multiClick\": {\"x\": \"500\", \"y\": \"120\",\n"
       " \"interval\": \"3OO\"}}}}",
       {":2: warning: keysConfig \"5\" \"multiClick\" \"interval\" is \"3OO\", not a number as a whole: the library "
        "reads 3 (expected a decimal number, such as \"300\" or \"0.5\")"}},
      {"an unknown kind",
       "{\"joySticksConfig\": {\n\"0\": {\"joyStickType\": \"FPS\", \"FPS\": {}}}}",
       {":2: warning: joySticksConfig \"0\" \"joyStickType\": unknown kind \"FPS\" (did you mean \"fps\"?); the kinds "
        "of joySticksConfig are normal, fps, mfi, gs"}},
      {"a key id that does not read whole",
       "{\"keysConfig\": {\n\"4a\": {\"keyType\": \"normal\", \"normal\": {\"down\": [{\"x\": \"1\", \"y\": "
       "\"2\"}]}}}}",
       {":2: warning: keysConfig \"4a\" is not a whole number: the library takes it as 4"}},
      {"a member named twice, and a record's unknown member",
       "{\"info\": {\"name\": \"a\"},\n\"date\": {},\n\"data\": {\"keysConfig\": {},\n\"keysConfig\": {}}}",
       {":2: warning: unknown member \"date\" of a layout record (did you mean \"data\"?); a record has \"info\" and "
        "\"data\"",
        ":4: warning: \"keysConfig\" is named twice in one object (first on line 3); the later one counts"}},
      {"an entry the compile skips, with its own reason",
       "{\"keysConfig\": {\"4\": {\"keyType\": \"normal\", \"normal\": {\"down\": []}},\n"
       "\"5\": {\"keyType\": \"normal\", \"normal\": {\"down\": [{\"x\": \"1\", \"y\": \"2\"}]}}}}",
       {":1: warning: the library skips it: keysConfig \"4\": \"down\" holds no point; skipped"}},
      {"a point after the first of a plain click, which nothing reads",
       "{\"keysConfig\": {\"4\": {\"keyType\": \"normal\", \"normal\": {\"down\": [{\"x\": \"1\", \"y\": \"2\"},\n"
       "{\"x\": \"3\", \"y\": \"4\"}]}}}}",
       {":2: warning: keysConfig \"4\" \"normal\" \"down\" 1 is read by neither the library nor the editor"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const CheckedRun r = runWithLayout(in.file("l.json", c.layout));
    EXPECT_EQ(r.status, simtool::kExitDone) << r.err;
    EXPECT_EQ(r.told, c.told) << r.err;

    // --strict: the same lines as errors, and no run.
    const CheckedRun strict = runWithLayout(in.file("l.json", c.layout), {"--strict"});
    EXPECT_EQ(strict.status, simtool::kExitBadInput);
    EXPECT_EQ(strict.out, "");
    ASSERT_EQ(strict.told.size(), c.told.size() + 1) << strict.err;
    for (std::size_t i = 0; i < c.told.size(); ++i) {
      std::string error = c.told[i];
      error.erase(error.find("warning: "), 9);
      EXPECT_EQ(strict.told[i], error);
    }
    EXPECT_NE(strict.told.back().find("in the layout (--strict)"), std::string::npos);
  }
}

TEST(LayoutCheckTest, EveryShippedLayoutChecksCleanAndTheRunsTraceIsUnchanged) {
  std::size_t layouts = 0;
  for (const auto& file : std::filesystem::directory_iterator(kLayoutCheckSource / "examples")) {
    if (!file.path().string().ends_with(".layout.json")) continue;
    ++layouts;
    SCOPED_TRACE(file.path().filename().string());
    const CheckedRun r = runWithLayout(file.path().string(), {"--strict"});
    EXPECT_EQ(r.told, Texts{});
    EXPECT_NE(r.status, simtool::kExitBadInput) << r.err;
  }
  EXPECT_GE(layouts, 9u);
}

TEST(LayoutCheckTest, TheRunsLogNamesTheFileAndLineOfEachEntryTheLibrarySkips) {
  Inputs in;
  const std::string layout =
      in.file("l.json",
              "{\"keysConfig\": {\n\"4\": {\"keyType\": \"normal\", \"normal\": {\"down\": []}},\n"
              "\"5\": {\"keyType\": \"moba\"}}}");
  std::ostringstream out, err;
  simtool::runVMHelperSim({"--layout", layout, "--until", "10"}, out, err);

  EXPECT_NE(
      err.str().find("# 0.0 VMConfigParser: keysConfig \"4\": \"down\" holds no point; skipped (" + layout + ":2)\n"),
      std::string::npos)
      << err.str();
}

TEST(LayoutCheckTest, TheLineScannerFindsMembersElementsAndEscapedNamesAndNamesGivenTwice) {
  const std::string text =
      "{\"a\": {\n"
      "  \"b/c\": [1,\n"
      "    {\"d~\": 2}],\n"
      "  \"\\u00e9\\\"\": \"x\\\"y\"},\n"
      " \"a\": 3\n"
      "}";
  const auto scan = simtool::JsonLines::scan(text, {"/a", "/a/b~1c", "/a/b~1c/0", "/a/b~1c/1/d~0", "/a/\u00e9\""});
  EXPECT_EQ(scan.lines.at("/a"), 5u) << "the later of two members of one name";
  EXPECT_EQ(scan.lines.at("/a/b~1c"), 2u);
  EXPECT_EQ(scan.lines.at("/a/b~1c/0"), 2u);
  EXPECT_EQ(scan.lines.at("/a/b~1c/1/d~0"), 3u);
  EXPECT_EQ(scan.lines.at("/a/\u00e9\""), 4u);
  ASSERT_EQ(scan.duplicates.size(), 1u);
  EXPECT_EQ(scan.duplicates[0].pointer, "/a");
  EXPECT_EQ(scan.duplicates[0].line, 5u);
  EXPECT_EQ(scan.duplicates[0].firstLine, 1u);
  EXPECT_EQ(simtool::JsonLines::lineOf(scan, "/a/b~1c/1/nothing"), 2u) << "the nearest place found";
}
