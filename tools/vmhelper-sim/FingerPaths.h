#pragma once
// The path of every touch the game received, kept for the picture of the
// screen: the points where the game saw it, in order, from its began to its
// end. Only a run asked for a picture keeps them; a touch resting in place
// adds nothing, so a path grows with movement, not with time.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "sim/HostGame.h"

namespace plat {
class GraphicsContext;
}

namespace simtool {

class FingerPaths {
 public:
  struct Path {
    sim::Origin origin = sim::Origin::Synth;  // of the event that first carried the touch
    std::vector<plat::Point> points;
    bool ended = false;  // ended or cancelled
  };

  // Line width and the sizes of the start dot and end ring, in points.
  static constexpr double kLineWidth = 3;
  static constexpr double kDotRadius = 5;
  static constexpr double kRingRadius = 7;
  // The game's plain screen under the paths, and one colour per origin.
  static plat::Color gameScreenColor() { return plat::Color::rgb(112, 128, 144); }
  static plat::Color colorOf(sim::Origin origin) {
    return origin == sim::Origin::Synth ? plat::Color::rgb(255, 140, 0) : plat::Color::rgb(30, 144, 255);
  }

  // Every touch of a numbered event (HostGameOptions::numberTouches).
  void add(const sim::DeliveredEvent& event);
  // Each path in the order its touch began, over whatever is drawn already.
  void draw(plat::GraphicsContext& context) const;

  const std::map<std::int64_t, Path>& paths() const { return paths_; }

 private:
  // By touch id, which grows in the order the game first saw the touches.
  std::map<std::int64_t, Path> paths_;
};

}  // namespace simtool
