#pragma once
// A served game (touches only, unless told another type, from its cache
// file) with the library loaded before its launch, as in a game: the editor
// shell is made at launch. The companion app's port is one on which nothing
// listens.
#include <utility>

#include "VMHelper/core/VMGameType.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "sim/HostGame.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

class ServedGameTest : public WorldTest {
 protected:
  // By default the world's own host game; a fixture may name another, and
  // give the game options of its own (its main window's class).
  explicit ServedGameTest(plat::WorldOptions options = {}, VMGameType type = VMGameType::TouchesOnly,
                          sim::HostGameOptions gameOptions = {})
      : WorldTest(std::move(options)), game(world, std::move(gameOptions)), gameType_(type) {}
  void SetUp() override {
    ASSERT_TRUE(plat::plist::write(world.sandbox() / "Library/Caches/VM_GameBundleID.plist",
                                   plat::Json{{world.bundleIdentifier(), plat::codeOf(gameType_)}}));
    ASSERT_TRUE(plat::Settings::shared()->write(plat::Json{{"companionPort", LoopbackServer::closedPort()}}));
  }
  void start() {
    ASSERT_TRUE(game.loadLibrary());
    game.launch();
    world.runUntilIdle();
  }

  sim::HostGame game;

 private:
  VMGameType gameType_;
};

// The options of a world whose host game is that one.
inline plat::WorldOptions worldOfGame(const char* bundleIdentifier) {
  plat::WorldOptions options;
  options.bundleIdentifier = bundleIdentifier;
  return options;
}
