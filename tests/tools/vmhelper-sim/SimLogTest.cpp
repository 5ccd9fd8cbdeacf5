// The library's log as the simulator shows it: each line once, at the
// virtual time it was written, in English (the system's own Chinese messages
// kept, followed by their English), with the controllers' comings and goings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/Inputs.h"
#include "tools/vmhelper-sim/LogGloss.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kLogSource = VM_SOURCE_DIR;

std::vector<std::string> logLinesOf(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  simtool::runVMHelperSim(args, out, err);
  std::vector<std::string> lines;
  std::istringstream in(err.str());
  for (std::string line; std::getline(in, line);)
    if (line.rfind("# ", 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(SimLogTest, EachLineHasItsTimeAndIsSaidOnceAndControllersComingAndGoingAreLogged) {
  const auto lines = logLinesOf({"--controller", "W5", "--layout", (kLogSource / "examples/tap.layout.json").string(),
                                 "--script", (kLogSource / "examples/pad.session").string()});
  ASSERT_GT(lines.size(), 10u);
  const std::regex timed(R"(# \d+\.\d+ \S.*)");
  std::set<std::string> seen;
  for (const auto& line : lines) {
    EXPECT_TRUE(std::regex_match(line, timed)) << line;
    EXPECT_TRUE(seen.insert(line).second) << "said twice at one moment: " << line;
  }
  auto has = [&](const std::string& line) { return seen.contains(line); };
  EXPECT_TRUE(has("# 0.0 VMConfigParser: the layout binds 4 actions"));
  EXPECT_TRUE(has("# 2045.0 vmhelper-sim: the library hears controller \"Velmora W5LE\" connect"));
  EXPECT_TRUE(has("# 7215.0 vmhelper-sim: the library hears controller \"Velmora W5LE\" disconnect"));
  EXPECT_TRUE(has("# 7560.0 vmhelper-sim: the library hears controller \"Velmora W5LE\" connect"));
  EXPECT_TRUE(has("# 6000.0 不处理方向 (the system's own words; in English: orientation not handled)"));
}

TEST(SimLogTest, OneActionIsOneAction) {
  Inputs in;
  const auto lines = logLinesOf(
      {"--layout",
       in.file("l.json", R"({"keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"x": "1", "y": "2"}]}}}})"),
       "--until", "10"});
  EXPECT_NE(std::find(lines.begin(), lines.end(), "# 0.0 VMConfigParser: the layout binds 1 action"), lines.end());
}

// Every Chinese text the library logs has its English in the simulator's
// table: the source is read for them, so a new one cannot slip by.
TEST(SimLogTest, EveryChineseTextTheLibraryLogsHasItsEnglish) {
  const std::regex logCall(R"(plat::log(?:Line)?\(\s*\"([^\"]*)\")");
  std::size_t chinese = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(kLogSource / "VMHelper")) {
    if (file.path().extension() != ".cpp") continue;
    std::ifstream in(file.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), logCall), end; it != end; ++it) {
      const std::string said = (*it)[1];
      const auto english = simtool::logGloss(said);
      if (!english) continue;
      ++chinese;
      EXPECT_NE(*english, "(not in the table)") << file.path() << ": " << said;
      EXPECT_EQ(simtool::logGloss(*english), std::nullopt) << said << " -> " << *english;
    }
  }
  EXPECT_GE(chinese, 4u);
  EXPECT_EQ(simtool::logGloss("VMConfigParser: the layout binds 1 action"), std::nullopt);
  EXPECT_EQ(simtool::logGloss("VMScriptFix: 错误信息：bad patch"), "VMScriptFix: error: bad patch");
}
