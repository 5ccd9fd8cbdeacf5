#pragma once
// A fresh world with the simulated host game launched in it, and shorthands
// for the events the game records.
#include <vector>

#include "sim/HostGame.h"
#include "support/WorldTest.h"

class HostGameTest : public WorldTest {
 protected:
  void SetUp() override { game.launch(); }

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
