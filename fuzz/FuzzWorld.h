#pragma once
// One simulated world for every input of a target: making a world per input
// (sandbox folders, process, run loop) would cost more than the input itself.
// It is never destroyed, so that no input runs after its teardown.
#include "platform/foundation/World.h"

inline plat::World& fuzzWorld() {
  static plat::World* world = new plat::World();
  return *world;
}
