#pragma once
// Every test gets a fresh simulated world: its own sandbox, clock and process.
#include <gtest/gtest.h>

#include "platform/foundation/World.h"

class WorldTest : public ::testing::Test {
 protected:
  plat::World world;
};
