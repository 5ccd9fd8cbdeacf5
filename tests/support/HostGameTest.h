#pragma once
// A fresh world with the simulated host game launched in it, and shorthands
// for the events the game records.
#include <string>
#include <vector>

#include "sim/HostGame.h"
#include "support/WorldTest.h"

class HostGameTest : public WorldTest {
 protected:
  void SetUp() override { game.launch(); }

  sim::HostGame game{world};
};

// The same under a bundle identifier of the test's: a game the library tunes
// itself to.
class NamedHostGameTest : public ::testing::Test {
 protected:
  explicit NamedHostGameTest(const std::string& bundleIdentifier) : world(optionsFor(bundleIdentifier)) {}
  void SetUp() override { game.launch(); }
  static plat::WorldOptions optionsFor(const std::string& bundleIdentifier) {
    plat::WorldOptions options;
    options.bundleIdentifier = bundleIdentifier;
    return options;
  }

  plat::World world;
  sim::HostGame game{world};
};

namespace hostgame {
using sim::DeliveredEvent;
using sim::DeliveredTouch;
using sim::Origin;
inline constexpr auto began = plat::TouchPhase::Began;
inline constexpr auto moved = plat::TouchPhase::Moved;
inline constexpr auto stationary = plat::TouchPhase::Stationary;
inline constexpr auto ended = plat::TouchPhase::Ended;
inline constexpr auto cancelled = plat::TouchPhase::Cancelled;
inline constexpr auto syn = Origin::Synth;
inline constexpr auto sys = Origin::System;
using Events = std::vector<DeliveredEvent>;
}  // namespace hostgame
