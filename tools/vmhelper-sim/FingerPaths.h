#pragma once
// The path of every touch the game received, kept for the picture of the
// screen: the points where the game saw it, in order, from its began to its
// end, how it ended, and for the library's touches the controller input that
// made it. Only a run asked for a picture keeps them; a touch resting in place
// adds nothing, so a path grows with movement, not with time.
//
// The picture labels each place where touches began with their ids (as the
// trace numbers them), the inputs that made them and, where several began
// there, how many; marks how each ended (a ring), was cancelled (a cross) or
// is still down (a square); and gives the time and a key to the marks on a
// strip of their own under the screen, so that they hide nothing the screen
// shows at its lower edge (a toast, a list's last row).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/InputLimits.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/render/Picture.h"
#include "sim/HostGame.h"
#include "tools/vmhelper-sim/LayoutCheck.h"

namespace plat {
class GraphicsContext;
}

class VMEvent;

namespace simtool {

class FingerPaths {
 public:
  enum class End { Down, Ended, Cancelled };
  struct Path {
    sim::Origin origin = sim::Origin::Synth;  // of the event that first carried the touch
    std::vector<plat::Point> points;
    End end = End::Down;
    std::string input;  // "A", "left stick": what made a library touch; empty when nothing tells
  };

  // Line width and the sizes of the start dot, the end ring, the cross and
  // the square, in points.
  static constexpr double kLineWidth = 3;
  static constexpr double kDotRadius = 5;
  static constexpr double kRingRadius = 7;
  static constexpr double kCrossHalf = 7;
  static constexpr double kSquareHalf = 9;
  // The height of the strip under the screen that holds the time and the
  // key to the marks, in points.
  static constexpr double kKeyStripHeight = 30;
  // The most pixels a picture holds, the strip's included: as many as the
  // pictures reader takes back (4096 x 4096, 64 MiB), far more than any
  // device's screen needs at its scale (1366 x 1024 points at 3 is 13 million).
  // A picture's memory and time go by its pixels, and it is held about three
  // times over while drawn: a 10000 x 10000 screen at 3 pixels per point
  // would be 900 million, 3.6 GB each time.
  static constexpr std::uint64_t kMostPixels = plat::limits::kMaxImagePixels;
  // The game's plain screen under the paths, and one colour per origin.
  static plat::Color gameScreenColor() { return plat::Color::rgb(112, 128, 144); }
  static plat::Color colorOf(sim::Origin origin) {
    return origin == sim::Origin::Synth ? plat::Color::rgb(255, 140, 0) : plat::Color::rgb(30, 144, 255);
  }

  // A controller event reaching the library at `ms`: a touch the library
  // begins at that moment, or later while the input is still held (a key
  // down, a stick off centre, a pad contact: a repeating tap, a stick's
  // walk), is its doing; else one begun while a key is held is put to the
  // key pressed last.
  void inputArrived(const VMEvent& event, double ms);
  // The layout was handed over again: the actions that held inputs are gone,
  // so what is held makes no later touch.
  void handedOver() {
    lastInputHeld_ = false;
    heldKeys_.clear();
  }
  // Every touch of a numbered event (HostGameOptions::numberTouches).
  void add(const sim::DeliveredEvent& event);
  // Each path in the order its touch began, over whatever is drawn already,
  // with the labels.
  void draw(plat::GraphicsContext& context, plat::Size screen) const;
  // The pixels per point of the picture of a `screen` (and the strip under
  // it) drawn at `scale`: that scale, or the largest below it at which the
  // picture holds no more than kMostPixels.
  static double pictureScale(plat::Size screen, double scale);
  // The main screen at pictureScale(its size, `scale`) with the paths over
  // it, and under it the strip with the time `ms` and the key to the marks.
  plat::Picture picture(double scale, double ms) const;
  // The layout's controls, drawn under the paths (--layout-overlay).
  void setControls(std::vector<LayoutControl> controls) { controls_ = std::move(controls); }

  const std::map<std::int64_t, Path>& paths() const { return paths_; }
  // One label per place where touches began: "#2-4 B ×3" (their ids, the
  // inputs that made them, how many began there when more than one).
  std::vector<std::pair<plat::Point, std::string>> labels() const;

 private:
  // By touch id, which grows in the order the game first saw the touches.
  std::map<std::int64_t, Path> paths_;
  std::string lastInput_;
  double lastInputMs_ = -1;
  bool lastInputHeld_ = false;
  // Keys held as the library heard them, the last pressed last.
  std::vector<std::int64_t> heldKeys_;
  std::vector<LayoutControl> controls_;
};

}  // namespace simtool
