// The all-kinds example through the simulator: a layout that binds every
// kind of every section still answers each key where it should, the
// combination keys by the function key, and compiling it again on a
// controller's connection lets go of every touch once.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/CondensedTrace.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kAllKindsSource = VM_SOURCE_DIR;
const std::string kAllKindsLayout = (kAllKindsSource / "examples/all-kinds.layout.json").string();

struct AllKindsRun {
  int status = 0;
  std::string out;
  std::string err;
};

AllKindsRun playAllKinds(const std::string& script) {
  std::ostringstream out;
  std::ostringstream err;
  AllKindsRun run;
  run.status = simtool::runVMHelperSim({"--layout", kAllKindsLayout, "--script", script}, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(AllKindsExampleTest, TheSessionTapsEachKeyWhereTheFunctionKeySendsItAndLetsGoOfEveryTouchOnRecompile) {
  const AllKindsRun run = playAllKinds((kAllKindsSource / "examples/all-kinds.session").string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("skipped"), std::string::npos) << "every entry binds: " << run.err;
  const std::vector<std::string> trace = simtest::condensedTrace(run.out);
  EXPECT_EQ(trace, (std::vector<std::string>{
                       // the view fingers of the mouse, the touchpad and the right stick
                       "0 1 began 500,200", "0 2 began 500,200", "16 3 began 600,180",
                       // key 4 alone taps its own point, with the function key its combination point
                       "300 4 began 100,100", "350 4 ended 100,100", "410 5 began 150,120",
                       // released after the function key: still the combination key's release
                       "450 5 ended 150,120",
                       // pressed alone, released with the function key held: its own release
                       "500 6 began 100,100", "550 6 ended 100,100",
                       // the press click and the divided click's two points
                       "600 7 began 300,100", "600 8 began 600,100", "600 9 began 620,100", "630 7 ended 300,100",
                       // the connection compiles again: every held touch cancelled, the view fingers put back
                       "650 8 cancelled 600,100", "650 9 cancelled 620,100", "650 1 cancelled 500,200",
                       "650 3 cancelled 600,180", "650 2 cancelled 500,200", "650 10 began 500,200",
                       "650 11 began 500,200", "666 12 began 600,180",
                       // the new compile's combination key
                       "910 13 began 150,120", "920 13 ended 150,120"}));
}

}  // namespace
