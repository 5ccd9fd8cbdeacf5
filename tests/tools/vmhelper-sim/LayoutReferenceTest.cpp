// The layout format's reference in docs/ is what the simulator writes from
// the tables it checks layouts with; it cannot fall behind the readers
// without a test failing.
#include "tools/vmhelper-sim/LayoutReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kReferenceFile = std::filesystem::path(VM_SOURCE_DIR) / "docs/layout-format.md";

std::string committedReference() {
  std::ifstream in(kReferenceFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

simtool::KindParameters& kindNamed(std::vector<simtool::KindParameters>& kinds, std::string_view section,
                                   std::string_view kind) {
  return *std::find_if(kinds.begin(), kinds.end(),
                       [&](const auto& k) { return k.section == section && k.kind == kind; });
}

void drop(std::vector<const char*>& names, std::string_view name) {
  names.erase(std::find_if(names.begin(), names.end(), [&](const char* n) { return n == name; }));
}

}  // namespace

TEST(LayoutReferenceTest, TheCommittedReferenceIsWhatTheSimulatorWritesNow) {
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(simtool::runVMHelperSim({"--layout-reference"}, out, err), simtool::kExitDone) << err.str();
  EXPECT_EQ(err.str(), "");
  // Compared whole: a line that differs is the change to look at.
  EXPECT_EQ(committedReference(), out.str())
      << "docs/layout-format.md is not what the simulator writes now; write it again with\n"
         "  build/run/tools/vmhelper-sim/vmhelper-sim --layout-reference > /tmp/layout-format.md &&\n"
         "  mv /tmp/layout-format.md docs/layout-format.md";
}

TEST(LayoutReferenceTest, TheReferenceTellsEachSectionKindParameterAndModelKey) {
  const simtool::LayoutReference reference = simtool::writeLayoutReference();
  ASSERT_EQ(reference.disagreements, std::vector<std::string>{});
  const std::string& text = reference.text;
  for (const char* expected : {
           // a section with its selector and kinds
           "| `\"dpadsConfig\"` | a list of entries, in order | `\"dpadType\"` | `\"normal\"`, `\"mfi\"`, `\"gs\"` |",
           // parameters: as written, as read, with unit and range
           "| `interval` | `100` | whole number | 0 or more; milliseconds between two taps |",
           "| `runFactor` | `1.0` | number |",
           "| `enable` | `1` | switch | 0 or 1; the line shows |",
           "| `down[].x` | `300` | number | points |",
           // the divided multi-click's points as floats, the divided click's as whole numbers
           "| `points[].x` | `300` | number | points, touched as they lie (single precision: a half point stays one);",
           "| `points[].x` | `300` | whole number | points, touched at the whole number (a fraction is cut off",
           "| `detail` | `\"\"` | — (editor only) |",
           "| `stickId` | `\"0\"` | — (nobody) |",
           "| `slowModeKeyId` | `\"-1\"` | whole number | key id 0..176, or \"-1\" for none; the key held for slow "
           "mode |",
           // ranges, written from the rows the layout check holds values to
           "| `slowFactor` | `0.5` | number | 0..1; factor on the deflection in slow mode |",
           "| `backpackMode` | `0` | whole number | 0..3; the on-screen pointer:",
           "| `\"kind\"` | `\"0\"` | \"0\", \"1\", \"2\", \"3\", \"4\" or \"5\"; the device kind,",
           // a switch read by the non-zero rule, a list of at most as many fingers as the recorder keeps
           "| `mousePointerSwitch` | `0` | switch | 0 or 1; the on-screen pointer shows",
           "| list | at most 6; one list of steps per finger, in the order the fingers first touched |",
           // the key-name table and a model's keys: those of its reports, then those its sticks press
           "| 105 | `\\` |",
           "- keys: 0 上, 1 下, 2 左, 3 右, 4 A, 5 B, 6 X, 7 Y, 8 L1, 9 L2, 11 R1, 12 R2, 14 start, 15 select, 16 "
           "leftJoy_up",
           "### GV156\n\nA game controller the system knows (--game-type 1 or 3).\n\n- keys: 0 上, 1 下, 2 左, 3 右, 4 "
           "A, 5 B, 6 X, 7 Y, 8 L1, 9 L2, 11 R1, 12 R2; by its sticks (stick steps): 16 leftJoy_up, 17 leftJoy_down, "
           "18 leftJoy_left, 19 leftJoy_right, 20 rightJoy_up, 21 rightJoy_down, 22 rightJoy_left, 23 "
           "rightJoy_right\n",
           "### Fern\n\nOne-hand gamepad; connected to the system.\n\n- keys: 8 L1, 9 L2; by its sticks (stick steps): "
           "16 leftJoy_up, 17 leftJoy_down, 18 leftJoy_left, 19 leftJoy_right\n",
           "- keys: 0 上, 1 下, 2 左, 3 右, 4 A, 5 B, 6 X, 7 Y, 8 L1, 9 L2, 10 L3, 11 R1, 12 R2, 13 R3, 14 start, 15 "
           "select, 169 LENOVOGW8_FUN\n",
       })
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The table of meanings is held to the readers both ways.
TEST(LayoutReferenceTest, AParameterTheReadersUseWithoutAMeaningOrAMeaningNobodyReadsIsADisagreement) {
  struct Case {
    const char* what;
    void (*change)(std::vector<simtool::KindParameters>&);
    std::vector<std::string> disagreements;
  };
  const Case cases[] = {
      {"a parameter the compile looks up, left out",
       [](auto& kinds) { drop(kindNamed(kinds, "keysConfig", "multiClick").names, "interval"); },
       {"keysConfig \"multiClick\": the library looks up \"interval\", which the table does not describe"}},
      {"a parameter only the editor writes, left out",
       [](auto& kinds) { drop(kindNamed(kinds, "keysConfig", "fire").names, "showR"); },
       {"keysConfig \"fire\": the editor writes \"showR\", which the table does not describe"}},
      {"a parameter nobody reads or writes",
       [](auto& kinds) { kindNamed(kinds, "keysConfig", "pressClick").names.push_back("interval"); },
       {"keysConfig \"pressClick\": \"interval\" is neither looked up by the library's compile nor written by the "
        "editor"}},
      {"a parameter kept as nobody's that the library reads",
       [](auto& kinds) { kindNamed(kinds, "joySticksConfig", "mfi").unread.push_back("v"); },
       {"joySticksConfig \"mfi\": \"v\" is listed as read by nobody, yet the library reads it"}},
      {"a range the readers read otherwise: whole numbers where they read numbers",
       [](auto& kinds) {
         for (auto& own : kindNamed(kinds, "keysConfig", "divideMultiClick").own)
           if (own.name == std::string_view("points[].x")) own.range = simtool::wholeNumber();
       },
       {"keysConfig \"divideMultiClick\": \"points[].x\" is read as a number, but its range in the table is of whole "
        "numbers"}},
      {"a type the writers write otherwise: a number where they write a list",
       [](auto& kinds) {
         for (auto& own : kindNamed(kinds, "keysConfig", "normal").own)
           if (own.name == std::string_view("down")) own.range = simtool::wholeNumber();
       },
       {"keysConfig \"normal\": \"down\" takes a whole number in the table, but is written as "
        "[{\"touchType\":\"down\",\"x\":300,\"y\":200}]"}},
      {"a type the compile reads otherwise: a text where it reads a number",
       [](auto& kinds) {
         kindNamed(kinds, "keysConfig", "multiClick")
             .own.push_back({"interval", "100", "milliseconds", simtool::anyText()});
       },
       {"keysConfig \"multiClick\": \"interval\" takes a text in the table, but is read as a whole number",
        "keysConfig \"multiClick\": \"interval\" is read as a whole number, but its range in the table is of numbers"}},
      {"a range written into a meaning's text, where the check cannot hold values to it",
       [](auto& kinds) {
         kindNamed(kinds, "keysConfig", "moba").own.push_back({"r", "80", "points, 1..500"});
       },
       {"keysConfig \"moba\": the meaning of \"r\" writes a range into its text; give it as the row's range"}},
      {"a kind of the format without its parameters",
       [](auto& kinds) {
         kinds.erase(std::find_if(kinds.begin(), kinds.end(), [](const auto& k) {
           return k.section == std::string_view("combinedKeysConfig") && k.kind == std::string_view("setting");
         }));
       },
       {"combinedKeysConfig \"setting\": a kind of the format without its parameters"}},
  };
  for (const auto& c : cases) {
    std::vector<simtool::KindParameters> kinds = simtool::layoutKindParameters();
    c.change(kinds);
    EXPECT_EQ(simtool::writeLayoutReference(kinds).disagreements, c.disagreements) << c.what;
  }
}
