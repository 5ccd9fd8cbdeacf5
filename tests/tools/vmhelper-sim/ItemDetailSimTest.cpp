// The item detail screen through the simulator, with only the player's
// fingers and the controller's keys: a learned key's button tapped, another
// kind picked on its detail screen, back and close; the stored layout holds
// the new kind at the same key and point, and the key plays as that kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonReader.h"
#include "platform/ui/render/Picture.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kItemDetailExample = std::filesystem::path(VM_SOURCE_DIR) / "examples/item-detail.session";

struct ItemDetailRun {
  int status = 0;
  std::vector<std::string> touches;  // "t x,y phase"
  std::string err;
};

ItemDetailRun runItemDetail(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  args.push_back("--quiet");
  args.push_back("--strict");
  ItemDetailRun run;
  run.status = simtool::runVMHelperSim(args, out, err);
  run.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const plat::Json event = plat::Json::parse(line);
    for (const auto& touch : event["touches"])
      run.touches.push_back(event["t"].dump() + " " + touch["x"].dump() + "," + touch["y"].dump() + " " +
                            touch["phase"].get<std::string>());
  }
  return run;
}

// The user layouts the run left in the sandbox's caches: their texts.
std::string userLayoutsText(const std::string& sandbox) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox))
    if (entry.is_regular_file() && entry.path().filename().string().rfind("VM_userDatas", 0) == 0) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      all += text.str();
    }
  return all;
}

}  // namespace

TEST(ItemDetailSimTest, TheExamplePicksThePressClickForBAndBThenTapsTheMomentItGoesDown) {
  Inputs in;
  const std::string sandbox = in.path("sandbox");
  const ItemDetailRun run =
      runItemDetail({"--controller", "Vex", "--sandbox", sandbox, "--script", kItemDetailExample.string(), "--png",
                     in.path("detail.png"), "--png-at", "9800", "--png-at", "10300"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A plain click would hold its finger until the key's release at 13 s; the
  // press click lifts it at once.
  ASSERT_EQ(run.touches.size(), 2u) << run.err;
  EXPECT_EQ(run.touches[0].substr(run.touches[0].find(' ')), " 150.0,100.0 began");
  EXPECT_EQ(run.touches[1].substr(run.touches[1].find(' ')), " 150.0,100.0 ended");
  const double began = std::stod(run.touches[0]);
  const double ended = std::stod(run.touches[1]);
  EXPECT_GE(began, 12500);
  EXPECT_LT(ended, 13000) << "lifted before the key is let go";

  const std::string stored = userLayoutsText(sandbox);
  EXPECT_NE(stored.find("pressClick"), std::string::npos) << "the stored layout holds B as a press click";

  // At 3 pixels per point, beside the title of the list's second row (the
  // press click): a plain white row while B is a plain click, the current
  // item's grey once picked.
  const auto open = plat::Picture::readPNG(in.path("detail-9800.png"));
  const auto picked = plat::Picture::readPNG(in.path("detail-10300.png"));
  ASSERT_TRUE(open && picked);
  EXPECT_EQ(open->pixel(3 * 200, 3 * 140), (plat::Rgba{255, 255, 255, 255}));
  EXPECT_EQ(picked->pixel(3 * 200, 3 * 140), (plat::Rgba{240, 243, 244, 255}));
}

TEST(ItemDetailSimTest, WithoutTheKindChangeBStillHoldsItsFingerUntilItsRelease) {
  Inputs in;
  std::ifstream example(kItemDetailExample);
  std::stringstream text;
  text << example.rdbuf();
  std::string script = text.str();
  const std::string pick = "10000 finger 1 135 140 began\n10050 finger 1 135 140 ended\n";
  const auto at = script.find(pick);
  ASSERT_NE(at, std::string::npos);
  script.erase(at, pick.size());
  const ItemDetailRun run = runItemDetail({"--controller", "Vex", "--script", in.file("no-pick.session", script)});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.touches.size(), 2u);
  EXPECT_GE(std::stod(run.touches[1]), 13000) << "the plain click lifts with the key";
}
