#pragma once
// Every test gets a fresh simulated world: its own sandbox, clock and process.
#include <gtest/gtest.h>

#include <utility>

#include "platform/foundation/World.h"

class WorldTest : public ::testing::Test {
 protected:
  // A fixture may give the world its options (another host game, say).
  explicit WorldTest(plat::WorldOptions options = {}) : world(std::move(options)) {}
  plat::World world;
};
