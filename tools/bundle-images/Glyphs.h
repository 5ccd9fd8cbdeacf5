#pragma once
// The small pictograms of the editor's pictures: each draws one shape in a
// box, in one ink colour, cutting details out in the colour of what lies
// under it (`paper`). The same glyph serves a round key face, the tool bar's
// handle and a menu row; only the box and the colours change.
#include <algorithm>

#include "platform/ui/GraphicsContext.h"

namespace glyphs {

// A box in which a glyph is laid out in fractions: (0, 0) its top left,
// (1, 1) its bottom right. Lengths are fractions of its shorter side, so a
// round part stays round in a wide box.
struct Frame {
  plat::Rect box;
  plat::Point at(double u, double v) const {
    return {box.origin.x + u * box.size.width, box.origin.y + v * box.size.height};
  }
  double len(double k) const { return k * std::min(box.size.width, box.size.height); }
  // The square of side len(2 * r) around at(u, v).
  plat::Rect around(double u, double v, double r) const {
    const plat::Point c = at(u, v);
    return plat::Rect::make(c.x - len(r), c.y - len(r), len(2 * r), len(2 * r));
  }
  plat::Rect rect(double u0, double v0, double u1, double v1) const {
    const plat::Point a = at(u0, v0), b = at(u1, v1);
    return plat::Rect::make(a.x, a.y, b.x - a.x, b.y - a.y);
  }
};

using Glyph = void (*)(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);

// Keys: drawn in a wide, low box above the key's name.
void tap(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void press(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void multiTap(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void pressPoint(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void releasePoint(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void dividedTaps(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void dividedMultiTaps(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void swipe(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void gesture(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void bullets(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void aimedSkill(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void map(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void chord(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
// Round: a circular arrow (a reset).
void reset(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
// Ticks at the four sides of a square box: a crosshair with an open middle.
void crosshair(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);

// Controls: drawn over the whole face, which carries no name.
void stickLeft(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void stickRight(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void viewStickLeft(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void viewStickRight(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void dpad(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void dpadKeys(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void mouse(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void touchpadPointer(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void touchpadStick(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);

// Devices and commands: square boxes.
void gamepad(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void keyboardAndMouse(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void keypad(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void touchGamepad(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void oneHandTall(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void oneHandRound(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void keycap(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void move(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void bin(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void plus(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void minus(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void swap(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void ellipsis(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void cross(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
// The cloud backup: a cloud with a tick (working), or struck through (off).
void cloudOn(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void cloudOff(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
// Arrows forward and back: a web page's next and previous page.
void arrowForward(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void arrowBack(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
// A chevron pointing left: back to the screen before.
void back(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void save(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void gear(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void toController(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);
void info(plat::GraphicsContext& c, const Frame& f, plat::Color ink, plat::Color paper);

}  // namespace glyphs
