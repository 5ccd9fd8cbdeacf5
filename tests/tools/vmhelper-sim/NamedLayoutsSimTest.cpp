// Named layouts through the simulator, as examples/layouts.session plays
// them: a layout saved under a typed name, a name used twice refused, the
// game's default layout and the named one loaded in turn from the load
// screen, the named one deleted; then a second run over the same sandbox
// finds what the first one left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/render/Picture.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

struct NamedLayoutsRun {
  int status = 0;
  std::vector<std::string> taps;  // "x,y" of each touch that began
  std::string err;
};

NamedLayoutsRun runNamedLayouts(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  for (const char* arg : {"--game", "com.xd.Sausage", "--controller", "Vex", "--quiet", "--strict"})
    args.emplace_back(arg);
  NamedLayoutsRun run;
  run.status = simtool::runVMHelperSim(args, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const plat::Json event = plat::Json::parse(line);
    for (const auto& touch : event["touches"])
      if (touch["phase"] == "began") run.taps.push_back(touch["x"].dump() + "," + touch["y"].dump());
  }
  return run;
}

// The names of the user layouts the sandbox keeps, newest first.
std::vector<std::string> storedLayoutNames(const std::filesystem::path& sandbox) {
  std::ifstream in(sandbox / "Library/Caches/VM_userDatas7_com.xd.Sausage");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> names;
  for (const auto& record : plat::Json::parse(text.str())) names.push_back(record["info"]["name"]);
  return names;
}

const std::filesystem::path kExamples = std::filesystem::path(VM_SOURCE_DIR) / "examples";

}  // namespace

TEST(NamedLayoutsSimTest, ALayoutSavedUnderATypedNameIsLoadedAgainstTheDefaultAndDeletedAndTheNextRunFindsTheRest) {
  Inputs in;
  const std::string sandbox = in.path("sandbox");
  const std::string png = in.path("refused.png");
  const NamedLayoutsRun first = runNamedLayouts(
      {"--sandbox", sandbox, "--script", (kExamples / "layouts.session").string(), "--png", png, "--png-at", "15000"});
  ASSERT_EQ(first.status, 0) << first.err;
  // A at the default layout's point; B, which the default has not got, taps
  // nothing; then B at the point "我的布局" saved, not where it moved later.
  EXPECT_EQ(first.taps, (std::vector<std::string>{"200.0,250.0", "150.0,100.0"}));
  EXPECT_EQ(storedLayoutNames(sandbox), (std::vector<std::string>{"空白数据", "自动存档"}))
      << "我的布局 deleted, stored once and never twice";
  // The refusal's alert over the save-as screen: a white card in the middle
  // of a dimmed screen (taken at one time, the picture is the file itself).
  const auto refused = plat::Picture::readPNG(png);
  ASSERT_TRUE(refused);
  const auto card = refused->pixel(3 * 406, 3 * 160);
  EXPECT_EQ(card.r, 255) << "the alert's card";
  EXPECT_LT(refused->pixel(3 * 700, 3 * 330).r, 200) << "the screen dimmed around it";

  const NamedLayoutsRun second =
      runNamedLayouts({"--sandbox", sandbox, "--script", (kExamples / "layouts-again.session").string()});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.taps, (std::vector<std::string>{"300.0,300.0"})) << "the auto-saved layout, as it was left";
}

TEST(NamedLayoutsSimTest, TypeStepsAreCheckedAndATypeWithNoFieldToTakeItIsANote) {
  Inputs in;
  const struct {
    const char* script;
    const char* error;
  } bad[] = {
      {"100 type\n", "text to type"},
      {"100 type-return now\n", "type-return"},
      {"100 type \xff\xfe\n", "not UTF-8"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.script);
    const NamedLayoutsRun run = runNamedLayouts({"--script", in.file("bad.session", c.script)});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
  const NamedLayoutsRun nowhere =
      runNamedLayouts({"--script", in.file("nowhere.session", "7000 type 我的 布局  \n7100 type-return\n")});
  EXPECT_EQ(nowhere.status, 0) << nowhere.err;
  EXPECT_NE(nowhere.err.find("line 1: no text field has the keyboard"), std::string::npos) << nowhere.err;
  EXPECT_NE(nowhere.err.find("line 2: no text field has the keyboard"), std::string::npos) << nowhere.err;
}

TEST(NamedLayoutsSimTest, ATypeStepTypesTheRestOfItsLineWithTheBlanksInsideIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"100 type 我的布局\n", "我的布局"},
      {"100   type   我的 布局  \t\n", "我的 布局"},
      {"100 type a  b # the comment goes\n", "a  b"},
      {"100 type type\n", "type"},
  };
  for (const auto& [line, text] : cases) {
    SCOPED_TRACE(line);
    std::istringstream in(line);
    simtool::SessionScript script(in, "typed.session", {812, 375});
    const auto step = script.next();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->kind, simtool::SessionStep::Kind::Type);
    EXPECT_EQ(step->name, text);
  }
}
