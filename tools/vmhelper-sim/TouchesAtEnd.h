#pragma once
// The touches still down when a run ends, told apart by what holds them. A
// view control (by stick, mouse or touch pad) keeps its view touch on the
// game's camera area for as long as its layout plays: that touch is down at
// every end, by design. Any other touch still down was left there (a key or
// stick the script never let go of, or a fault), and only those fail a
// --strict run.
#include <string>
#include <vector>

#include "sim/HostGame.h"

namespace simtool {

struct TouchAtEnd {
  sim::HeldTouch touch;
  // What holds it by design ("the view control of the right stick"); empty
  // for a touch left down.
  std::string heldBy;
};

// The game's touches down now, in the order it first saw them; the library's
// current layout says which are held by design.
std::vector<TouchAtEnd> touchesAtEnd(const sim::HostGame& game);

}  // namespace simtool
