#pragma once
// A served game (type 2 from its cache file) with the library loaded before
// its launch, as in a game: the editor shell is made at launch. The companion
// app's port is one on which nothing listens.
#include <utility>

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "sim/HostGame.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

class ServedGameTest : public WorldTest {
 protected:
  // By default the world's own host game; a fixture may name another.
  explicit ServedGameTest(plat::WorldOptions options = {}) : WorldTest(std::move(options)) {}
  void SetUp() override {
    ASSERT_TRUE(plat::plist::write(world.sandbox() / "Library/Caches/VM_GameBundleID.plist",
                                   plat::Json{{world.bundleIdentifier(), 2}}));
    ASSERT_TRUE(plat::Settings::shared()->write(plat::Json{{"companionPort", LoopbackServer::closedPort()}}));
  }
  void start() {
    ASSERT_TRUE(game.loadLibrary());
    game.launch();
    world.runUntilIdle();
  }

  sim::HostGame game{world};
};

// The options of a world whose host game is that one.
inline plat::WorldOptions worldOfGame(const char* bundleIdentifier) {
  plat::WorldOptions options;
  options.bundleIdentifier = bundleIdentifier;
  return options;
}
