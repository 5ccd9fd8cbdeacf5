// --game names the host game, and the library names the game's files and
// its cloud backup after it: a game it could not name them after ("." or
// "..", an empty part, a name too long for its files, nothing left once a
// re-signed first part is dropped) was taken, and every save failed. Such a
// game is refused before anything runs; the longest one taken saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "VMHelper/core/VMTouchManager.h"
#include "platform/foundation/World.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

using simtool::SimOptions;

namespace {

const std::filesystem::path kGameSource = VM_SOURCE_DIR;

// A game of `length` characters: "com." and parts of letters.
std::string gameOf(std::size_t length) {
  std::string game = "com.";
  while (game.size() < length) game += game.size() % 40 == 39 ? '.' : 'g';
  game.back() = 'g';
  return game;
}

}  // namespace

TEST(GameOptionTest, AGameTheLibraryCannotNameItsFilesAfterIsRefusedBeforeAnythingRuns) {
  const std::string identifier =
      "--game takes a bundle identifier: parts of letters, digits, '-' and '_' between "
      "single dots (the library names the game's files after it), not \"";
  const std::string resigned = "--game takes a bundle identifier with the game's own after a re-signed first part";
  struct Case {
    std::string game;
    std::string message;
  };
  const Case cases[] = {
      {".", identifier + ".\""},
      {"..", identifier + "..\""},
      {".com.a", identifier + ".com.a\""},
      {"com.a.", identifier + "com.a.\""},
      {"com..a", identifier + "com..a\""},
      {"a/../b", identifier + "a/../b\""},
      {"com.a b", identifier + "com.a b\""},
      {std::string("com.a\0b", 7), identifier},
      {"com.游戏", identifier},
      {"", identifier + "\""},
      {"velmora85", resigned},
      {"velmora85.velmora", resigned},
      {gameOf(SimOptions::longestGame() + 1),
       "--game takes a bundle identifier of at most " + std::to_string(SimOptions::longestGame()) +
           " characters (the library's files named after it, with their prefix and the suffix of a write, must fit in "
           "a file name of 255), not one of " +
           std::to_string(SimOptions::longestGame() + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.game);
    std::ostringstream out, err;
    EXPECT_EQ(simtool::runVMHelperSim({"--game", c.game}, out, err), simtool::kExitBadCommandLine);
    EXPECT_EQ(err.str().find("vmhelper-sim: " + c.message), 0u) << err.str();
    EXPECT_EQ(out.str(), "");
  }
  // Room for the longest prefix (20) and a write's temporary (".tmp-" and a
  // process id and a count at their most digits).
  EXPECT_EQ(SimOptions::longestGame(), 255u - 20 - (5 + 10 + 1 + 20));
  for (const std::string& game : {gameOf(SimOptions::longestGame()), std::string("velmora85.com.a"),
                                  std::string("com.velmora"), std::string("a-b_c.D9")})
    EXPECT_EQ(SimOptions::parse({"--game", game}).game, game);
}

// The options judge the identifier the library names files after as the
// library makes it, a re-signed first part dropped: what they judge is what
// the library uses.
TEST(GameOptionTest, TheGameTheOptionsJudgeIsTheOneTheLibraryNamesItsFilesAfter) {
  for (const char* game : {"com.a.b", "velmora85.com.a.b", "velmora1.velmora2.com.a", "velmora85", "velmora.velmora",
                           "com.velmora.b", "avelmorab.c", "velmora1.velmora2.velmora3.d"}) {
    SCOPED_TRACE(game);
    plat::WorldOptions options;
    options.bundleIdentifier = game;
    plat::World world(options);
    EXPECT_EQ(SimOptions::libraryGameId(game), VMTouchManager::sharedManager()->bundleID());
  }
}

// The longest game taken names every file of the library, and its cloud
// backup, as any other: the editor's layout is saved, its use recorded and
// the backup kept in the servers' state.
TEST(GameOptionTest, TheLongestGameTakenHasItsLayoutsSavedAndBackedUp) {
  Inputs in;
  const std::string game = gameOf(SimOptions::longestGame());
  const std::filesystem::path sandbox = in.path("sandbox");
  const std::filesystem::path state = in.path("state");
  std::ostringstream out, err;
  ASSERT_EQ(simtool::runVMHelperSim(
                {"--game", game, "--game-type", "2", "--controller", "Vex", "--quiet", "--servers",
                 (kGameSource / "examples/servers").string(), "--servers-state", state.string(), "--sandbox",
                 sandbox.string(), "--script", (kGameSource / "examples/editor.session").string()},
                out, err),
            0)
      << err.str();
  for (const std::filesystem::path& file :
       {sandbox / "Library/Caches" / ("VM_userDatas7_" + game), sandbox / "Library/Caches" / ("VM_usage2_" + game),
        sandbox / "Library/Preferences" / (game + ".plist"),
        state / "layouts" / game / "5C2F8D1E-7A4B-4E3C-9B61-2D7E0A9F4C18"})
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file.string() << "\n" << err.str();
}
