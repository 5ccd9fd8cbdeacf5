#pragma once
// One simulated world for every input of a target: making a world per input
// (sandbox folders, process, run loop) would cost more than the input itself.
// It is never destroyed, so that no input runs after its teardown.
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/World.h"

inline plat::World& fuzzWorld() {
  static plat::World* world = new plat::World();
  return *world;
}

// The same world with the log silenced: readers that log every refusal would
// spend most of a run writing lines nobody reads.
inline plat::World& quietFuzzWorld() {
  static const bool silenced = [] {
    plat::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)silenced;
  return fuzzWorld();
}
