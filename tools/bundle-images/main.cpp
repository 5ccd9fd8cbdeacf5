// Draws the resource bundle's pictures that the project makes itself with the
// platform's renderer, so that each can be made again here:
//
//   cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build/run --target bundle-images
//   build/run/tools/bundle-images/bundle-images resources/touchSettingBundle.bundle [--sheet SHEET.png]
//
// (In the sanitized test build, run it with LSAN_OPTIONS=suppressions=lsan.supp:
// the font library keeps its caches to the end.)
//
// rewrites, at 3 pixels per point (the main screen's scale, by which
// VMBundle::imageNamed's image files are sized in points):
// - the tip illustrations vmcf1.png (the game's crosshair sensitivity set to
//   60) and vmcf2.png (the game's controller setting: "手柄连接" pressed until it
//   reads "断开连接"), 260 x 130 points;
// - the touch editor's item faces (kItemFaces): a translucent round face with
//   a rim coloured by the kind's family, its sign above the middle, where the
//   drag button writes the key's name; controls without a name (sticks,
//   d-pads, mouse, touchpad) carry their sign over the whole face. Each is
//   laid out on a 40-point face and written at the size of its kind's button
//   at the item's default radius (twice the radius, at least 40 points: 120
//   for the sticks, d-pads and touchpads), so that the button never blows it
//   up;
// - the faces of a learned item waiting to be placed (kPendingFaces): the
//   same face with a dashed rim, lit, at its kind's size;
// - the tool bar handle's faces by device kind and its "bardelete" drop
//   target (kHandleFaces), at the handle's 60 points;
// - the tool bar's buttons (kBarButtons), light signs for its dark strip, and
//   the menu rows' icons (kMenuIcons), mid-tone tiles readable in the light and
//   the dark menu, 24 x 24 points;
// - the screens' navigation buttons (kNavigationButtons), dark signs for the
//   light navigation bar and the native-mode page's white top bar, laid out
//   on 30 points and written at 44: the page's buttons take the bar's height
//   and shrink their image by their edge insets to 29 points, the navigation
//   bar's 30-point button draws it over its bounds;
// - the MOBA game's arena seen through its tilted camera (kArenas), under the
//   skill aid line's length preview: one per screen shape, 200 points high
//   (the preview scales it to the screen, keeping its shape);
// - the announcement dialog's close button "messageclose", a grey cross for
//   its white card, 30 x 30 points (the button's 60 points less its inset);
// - the web page column's buttons (kWebButtons), a light sign on a rounded
//   tile for the popup's dark ground, 60 x 35 points;
// - the load screen's cloud buttons (kCloudButtons), a white cloud on a
//   green (backup working) or grey (off) tile, 30 x 30 points;
// - the gesture panel's gap buttons "plus100" and "minus100" (kGapButtons),
//   a dark sign in a ring, 30 x 30 points;
// - the grounds of the settings panels' key buttons (kKeyButtonGrounds): a
//   white rounded tile with a grey rim while a button waits for nothing, the
//   editor's dark grey while it waits for a key, 60 x 30 points.
// An image name new in an item class fails tests/VMHelper/core/ShippedImagesTest
// until a row here draws it.
// The optional sheet shows every picture as written, at its size, over a
// game-like dark and over a white ground, with a key name over the faces that
// carry one, for looking at them; it is not part of the bundle.
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/foundation/ImageFile.h"
#include "platform/foundation/World.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/render/Renderer.h"
#include "tools/bundle-images/Glyphs.h"

namespace {

// Pixels per point of every picture: the renderer and the platform's image
// views take an image's size in points as its pixels divided by the main
// screen's scale, which is 3.
constexpr double kScale = 3;

// The tip illustrations.
constexpr double kWidth = 260;
constexpr double kHeight = 130;

const plat::Color kPanel = plat::Color::rgb(33, 37, 46);
const plat::Color kRow = plat::Color::rgb(48, 54, 66);
const plat::Color kText = plat::Color::rgb(226, 230, 238);
const plat::Color kDim = plat::Color::rgb(140, 148, 162);
const plat::Color kAccent = plat::Color::rgb(255, 176, 46);
const plat::Color kBlue = plat::Color::rgb(58, 118, 240);

// A view that draws what it is given.
class Canvas : public plat::View {
 public:
  using Draw = std::function<void(plat::GraphicsContext&)>;
  Canvas(plat::Rect frame, Draw draw) : plat::View(frame), draw_(std::move(draw)) {}
  void drawRect(plat::GraphicsContext& context, plat::Rect) override { draw_(context); }

 private:
  Draw draw_;
};

std::shared_ptr<plat::Label> label(plat::Rect frame, const std::string& text, double size, plat::Color color,
                                   plat::TextAlignment alignment = plat::TextAlignment::Left, bool bold = false) {
  auto l = std::make_shared<plat::Label>(frame);
  l->setText(text);
  l->setFont(bold ? plat::Font::boldSystemFontOfSize(size) : plat::Font::systemFontOfSize(size));
  l->setTextColor(color);
  l->setTextAlignment(alignment);
  return l;
}

// The game's settings row for the crosshair sensitivity, its slider at 60.
std::shared_ptr<plat::View> crosshairSensitivity() {
  auto root = std::make_shared<Canvas>(plat::Rect::make(0, 0, kWidth, kHeight), [](plat::GraphicsContext& c) {
    c.fillRect(plat::Rect::make(0, 0, kWidth, kHeight), kPanel, 10);
    c.fillRect(plat::Rect::make(10, 44, kWidth - 20, 62), kRow, 6);
    // A crosshair: a ring with four ticks and a dot.
    const plat::Point centre{34, 75};
    c.strokeArc(centre, 11, 0, 2 * M_PI, kAccent, 2);
    for (const auto& [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}})
      c.strokeLine({centre.x + dx * 6, centre.y + dy * 6}, {centre.x + dx * 16, centre.y + dy * 16}, kAccent, 2);
    c.fillEllipse(plat::Rect::make(centre.x - 2, centre.y - 2, 4, 4), kAccent);
    // The slider: its track, the part up to 60 of 100, and its thumb.
    const double left = 62, right = 196, y = 90;
    const double at = left + (right - left) * 0.6;
    c.fillRect(plat::Rect::make(left, y - 2, right - left, 4), kDim, 2);
    c.fillRect(plat::Rect::make(left, y - 2, at - left, 4), kAccent, 2);
    c.fillEllipse(plat::Rect::make(at - 7, y - 7, 14, 14), kText);
    c.strokeArc({at, y}, 7, 0, 2 * M_PI, kAccent, 1.5);
    // The value box.
    c.fillRect(plat::Rect::make(206, 76, 40, 26), kPanel, 4);
    c.strokeRect(plat::Rect::make(206, 76, 40, 26), kAccent, 1.5, 4);
  });
  root->addSubview(label(plat::Rect::make(14, 10, 232, 26), "设置 › 灵敏度设置", 14, kDim));
  root->addSubview(label(plat::Rect::make(62, 52, 140, 24), "准星灵敏度", 15, kText, plat::TextAlignment::Left, true));
  root->addSubview(label(plat::Rect::make(206, 76, 40, 26), "60", 16, kAccent, plat::TextAlignment::Center, true));
  return root;
}

// The game's controller setting: the button that reads "手柄连接" is pressed
// until it reads "断开连接".
std::shared_ptr<plat::View> controllerSetting() {
  auto root = std::make_shared<Canvas>(plat::Rect::make(0, 0, kWidth, kHeight), [](plat::GraphicsContext& c) {
    c.fillRect(plat::Rect::make(0, 0, kWidth, kHeight), kPanel, 10);
    c.fillRect(plat::Rect::make(10, 44, kWidth - 20, 76), kRow, 6);
    // Before: the connect button, outlined; after: the disconnect button, filled.
    c.strokeRect(plat::Rect::make(22, 78, 84, 30), kBlue, 2, 15);
    c.fillRect(plat::Rect::make(154, 78, 84, 30), kBlue, 15);
    // A finger's tap on the first, and the arrow to the second.
    c.strokeArc({92, 104}, 8, 0, 2 * M_PI, kAccent, 2);
    c.strokeLine({114, 93}, {144, 93}, kAccent, 2.5);
    c.strokeLine({144, 93}, {136, 87}, kAccent, 2.5);
    c.strokeLine({144, 93}, {136, 99}, kAccent, 2.5);
  });
  root->addSubview(label(plat::Rect::make(14, 10, 232, 26), "设置 › 系统设置 › 手柄设置", 14, kDim));
  root->addSubview(label(plat::Rect::make(22, 50, 216, 22), "手柄设置", 15, kText, plat::TextAlignment::Left, true));
  root->addSubview(label(plat::Rect::make(22, 78, 84, 30), "手柄连接", 13, kBlue, plat::TextAlignment::Center, true));
  root->addSubview(label(plat::Rect::make(154, 78, 84, 30), "断开连接", 13, kText, plat::TextAlignment::Center, true));
  return root;
}

// The touch editor's pictures. Faces are laid out on a 40-point face and
// written at their button's size: a drag button is twice its item's radius
// wide and never smaller than 40 points, and draws its image over its whole
// bounds.
constexpr double kFaceSize = 40;
constexpr double kKeyFace = 40;       // keys: radius 20
constexpr double kControlFace = 120;  // sticks, d-pads, touchpads: radius 60
constexpr double kHandleFace = 60;    // the tool bar handle: radius 30
constexpr double kIconSize = 24;

// Families of item kinds, by the colour of their rim and sign.
const plat::Color kTapBlue = plat::Color::rgb(110, 190, 255);
const plat::Color kRepeatOrange = plat::Color::rgb(255, 160, 60);
const plat::Color kTwoPointGreen = plat::Color::rgb(100, 225, 130);
const plat::Color kDividedCyan = plat::Color::rgb(70, 215, 225);
const plat::Color kSwipeIndigo = plat::Color::rgb(150, 150, 255);
const plat::Color kGesturePink = plat::Color::rgb(255, 130, 190);
const plat::Color kResetLime = plat::Color::rgb(190, 230, 90);
const plat::Color kFireRed = plat::Color::rgb(255, 90, 80);
const plat::Color kSkillGold = plat::Color::rgb(245, 200, 70);
const plat::Color kMapTeal = plat::Color::rgb(60, 205, 170);
const plat::Color kViewWhite = plat::Color::rgb(240, 240, 240);
const plat::Color kChordViolet = plat::Color::rgb(215, 130, 255);
// Controls: moving is blue, turning the view coral.
const plat::Color kMoveBlue = plat::Color::rgb(120, 195, 255);
const plat::Color kViewCoral = plat::Color::rgb(255, 140, 110);
// A face waiting to be placed.
const plat::Color kWaiting = plat::Color::rgb(255, 205, 60);
// What the signs are cut out of a face with.
const plat::Color kFacePaper = plat::Color::rgb(24, 27, 33);
// The tool bar's strip and the handle's disc.
const plat::Color kStrip = plat::Color::rgb(37, 37, 37);
const plat::Color kDeleteRed = plat::Color::rgb(225, 65, 60);
// Menu tiles.
const plat::Color kDeviceBlue = plat::Color::rgb(45, 120, 215);
const plat::Color kAddTeal = plat::Color::rgb(0, 145, 135);
const plat::Color kSaveGreen = plat::Color::rgb(50, 150, 75);
const plat::Color kSettingSlate = plat::Color::rgb(95, 110, 130);
const plat::Color kChangePurple = plat::Color::rgb(125, 80, 200);
const plat::Color kResetOrange = plat::Color::rgb(225, 115, 30);

// Where a face's sign goes: above the key's name, round it, or over the
// whole face of a control that has no name.
enum class Place { AboveName, RoundName, Whole };

struct ItemFace {
  const char* name;
  glyphs::Glyph sign;
  plat::Color tint;
  Place place;
  double points = kKeyFace;
};

// Every image an item of the layout can show (VMHelper/items).
const ItemFace kItemFaces[] = {
    {"keynormal", glyphs::tap, kTapBlue, Place::AboveName},
    {"keypressclick", glyphs::press, kTapBlue, Place::AboveName},
    {"keymulticlick", glyphs::multiTap, kRepeatOrange, Place::AboveName},
    {"keytwopointpress", glyphs::pressPoint, kTwoPointGreen, Place::AboveName},
    {"keytwopoint", glyphs::releasePoint, kTwoPointGreen, Place::AboveName},
    {"keydivideclick", glyphs::dividedTaps, kDividedCyan, Place::AboveName},
    {"keydividemulticlick", glyphs::dividedMultiTaps, kRepeatOrange, Place::AboveName},
    {"keyswipe", glyphs::swipe, kSwipeIndigo, Place::AboveName},
    {"keytouchrecord", glyphs::gesture, kGesturePink, Place::AboveName},
    {"keytouchreset", glyphs::reset, kResetLime, Place::AboveName},
    {"keyfire", glyphs::bullets, kFireRed, Place::AboveName},
    {"keymoba", glyphs::aimedSkill, kSkillGold, Place::AboveName},
    {"keysmoba", glyphs::map, kMapTeal, Place::AboveName},
    {"keysfpsview", glyphs::crosshair, kViewWhite, Place::RoundName},
    {"keycom", glyphs::chord, kChordViolet, Place::AboveName},
    {"comkeymulticlick", glyphs::multiTap, kChordViolet, Place::AboveName},
    {"comkeytwopointpress", glyphs::pressPoint, kChordViolet, Place::AboveName},
    {"comkeytwopoint", glyphs::releasePoint, kChordViolet, Place::AboveName},
    {"joystickleft", glyphs::stickLeft, kMoveBlue, Place::Whole, kControlFace},
    {"joystickright", glyphs::stickRight, kMoveBlue, Place::Whole, kControlFace},
    {"joystickfpsleft", glyphs::viewStickLeft, kViewCoral, Place::Whole, kControlFace},
    {"joystickfpsright", glyphs::viewStickRight, kViewCoral, Place::Whole, kControlFace},
    {"btndpad", glyphs::dpad, kMoveBlue, Place::Whole, kControlFace},
    {"btndpadmouse", glyphs::dpadKeys, kMoveBlue, Place::Whole, kControlFace},
    {"btnmouse", glyphs::mouse, kViewCoral, Place::Whole},
    {"btntpadmouse", glyphs::touchpadPointer, kViewCoral, Place::Whole, kControlFace},
    {"btntpadstick", glyphs::touchpadStick, kMoveBlue, Place::Whole, kControlFace},
};

// A learned item waiting for its place shows its kind's face, lit; the
// drag button picks the name by the item's class.
struct PendingFace {
  const char* name;
  const char* face;
};
const PendingFace kPendingFaces[] = {
    {"keypending", "keynormal"},        {"btnmouse_p", "btnmouse"},
    {"joystickleft_p", "joystickleft"}, {"joystickfpsright_p", "joystickfpsright"},
    {"btndpad_p1", "btndpad"},          {"keycom_p", "keycom"},
    {"btntpadstick_p", "btntpadstick"},
};

// A sign on a ground: the handle's disc, the bar's strip, a menu's tile.
struct Emblem {
  const char* name;
  glyphs::Glyph sign;
  plat::Color ground;
};

// The tool bar handle by device kind (VMToolBarItem), before the kind is
// known, and while a button is dragged over it to be deleted.
const Emblem kHandleFaces[] = {
    {"barhandle", glyphs::move, kStrip},
    {"toolbarhandle", glyphs::gamepad, kStrip},
    {"toolbarbrio", glyphs::keyboardAndMouse, kStrip},
    {"toolbarlark1", glyphs::keypad, kStrip},
    {"toolbarnewhandle", glyphs::touchGamepad, kStrip},
    {"toolbarfern", glyphs::oneHandTall, kStrip},
    {"toolbarwisp", glyphs::oneHandRound, kStrip},
    {"bardelete", glyphs::bin, kDeleteRed},
};

// The tool bar's buttons: add a key, switch device, more, close.
const Emblem kBarButtons[] = {
    {"baradd", glyphs::plus, kStrip},
    {"barchange2", glyphs::swap, kStrip},
    {"barmore", glyphs::ellipsis, kStrip},
    {"barclose", glyphs::cross, kStrip},
};

// The menus' rows: the add menu, the device menus (one per device kind, as
// the layout rows show them too), the more menus of the touch editor and of
// the native-mode screen.
const Emblem kMenuIcons[] = {
    {"btndpad100", glyphs::dpad, kAddTeal},
    {"keynormal100", glyphs::keycap, kAddTeal},
    {"pophandle", glyphs::gamepad, kDeviceBlue},
    {"popbrio", glyphs::keyboardAndMouse, kDeviceBlue},
    {"poplark1", glyphs::keypad, kDeviceBlue},
    {"pophandle2", glyphs::touchGamepad, kDeviceBlue},
    {"pophandle3", glyphs::oneHandTall, kDeviceBlue},
    {"pophandle4", glyphs::oneHandRound, kDeviceBlue},
    {"popsave", glyphs::save, kSaveGreen},
    {"popsetting", glyphs::gear, kSettingSlate},
    {"popchange", glyphs::toController, kChangePurple},
    {"popreset", glyphs::reset, kResetOrange},
    {"popinfo", glyphs::info, kDeviceBlue},
};

// Buttons of the screens' navigation bars.
constexpr double kNavigationButtonSize = 30;
constexpr double kNavigationButtonWritten = 44;
const Emblem kNavigationButtons[] = {
    {"icons8-left_4", glyphs::back, plat::Color::clear()},
    {"ntmore", glyphs::ellipsis, plat::Color::clear()},
};

// The arena under the skill aid line's preview, by screen shape: an iPhone
// of 16:9, the iPhone X, an iPad.
struct Arena {
  const char* name;
  double width;
};
constexpr double kArenaHeight = 200;
const Arena kArenas[] = {
    {"wzryaql_iphone", 355.6},
    {"wzryaql_x", 433.1},
    {"wzryaql_ipad", 266.7},
};

// Grass, the lanes meeting in the middle, and the river across, all on the
// ground the camera sees tilted: far things narrower and higher up.
void drawArena(plat::GraphicsContext& c, double width) {
  const double h = kArenaHeight;
  c.fillRect(plat::Rect::make(0, 0, width, h), plat::Color::rgb(38, 62, 44));
  // The ground as a trapezoid: its far edge a little narrower.
  const auto ground = [&](double u, double v) {
    const double shrink = 0.12 * (1 - v);
    return plat::Point{width * (shrink + u * (1 - 2 * shrink)), h * v};
  };
  plat::Path field;
  field.moveTo(ground(0, 0));
  for (const auto& [u, v] : {std::pair{1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) field.lineTo(ground(u, v));
  field.close();
  c.fillPath(field, plat::Color::rgb(62, 96, 60));
  // The river from the far left to the near right.
  plat::Path river;
  river.moveTo(ground(0, 0.18));
  for (const auto& [u, v] : {std::pair{0.0, 0.32}, {1.0, 0.86}, {1.0, 0.7}}) river.lineTo(ground(u, v));
  river.close();
  c.fillPath(river, plat::Color::rgb(58, 104, 128));
  const plat::Color lane = plat::Color::rgb(168, 150, 108);
  const double laneWidth = 7;
  c.strokeLine(ground(0.06, 0.94), ground(0.94, 0.06), lane, laneWidth);
  c.strokeLine(ground(0.06, 0.94), ground(0.06, 0.06), lane, laneWidth);
  c.strokeLine(ground(0.06, 0.06), ground(0.94, 0.06), lane, laneWidth);
  c.strokeLine(ground(0.06, 0.94), ground(0.94, 0.94), lane, laneWidth);
  c.strokeLine(ground(0.94, 0.94), ground(0.94, 0.06), lane, laneWidth);
  // The two bases at the ends of the middle lane.
  for (const auto& [u, v, tint] : {std::tuple{0.06, 0.94, plat::Color::rgb(70, 130, 210)},
                                   std::tuple{0.94, 0.06, plat::Color::rgb(200, 70, 64)}}) {
    const plat::Point p = ground(u, v);
    c.fillEllipse(plat::Rect::make(p.x - 12, p.y - 8, 24, 16), tint);
  }
}

// The web pages' button column: close, forward, back, refresh.
constexpr double kWebButtonWidth = 60;
constexpr double kWebButtonHeight = 35;
const plat::Color kWebTile = plat::Color::rgb(70, 70, 74);
const Emblem kWebButtons[] = {
    {"webclose", glyphs::cross, kWebTile},
    {"webgo", glyphs::arrowForward, kWebTile},
    {"webback", glyphs::arrowBack, kWebTile},
    {"webre", glyphs::reset, kWebTile},
};
// The load screen's cloud button, on its white section header.
constexpr double kCloudButtonSize = 30;
const Emblem kCloudButtons[] = {
    {"cloudOK", glyphs::cloudOn, plat::Color::rgb(64, 170, 110)},
    {"cloudClose", glyphs::cloudOff, plat::Color::rgb(160, 166, 170)},
};
// The announcement dialog's close button, on its white card.
constexpr double kCardButtonSize = 30;
const Emblem kCardClose{"messageclose", glyphs::cross, plat::Color::whiteColor()};
const plat::Color kCardInk = plat::Color::rgb(110, 110, 116);
// The gesture panel's buttons that lengthen and shorten the gap between two
// tracks: a dark sign in a ring on the panel's light grey, 30 points.
constexpr double kGapButtonSize = 30;
const Emblem kGapButtons[] = {
    {"plus100", glyphs::plus, plat::Color::whiteColor()},
    {"minus100", glyphs::minus, plat::Color::whiteColor()},
};
const plat::Color kGapInk = plat::Color::rgb(37, 37, 37);

void drawGapButton(plat::GraphicsContext& c, const Emblem& e) {
  const double r = kGapButtonSize / 2 - 3;
  c.fillEllipse(plat::Rect::make(3, 3, 2 * r, 2 * r), e.ground);
  c.strokeArc({kGapButtonSize / 2, kGapButtonSize / 2}, r, 0, 2 * M_PI, kGapInk, 1.5);
  e.sign(c, {plat::Rect::make(9, 9, kGapButtonSize - 18, kGapButtonSize - 18)}, kGapInk, e.ground);
}

// The panels' key buttons: idle and waiting for a key.
constexpr double kKeyButtonWidth = 60;
constexpr double kKeyButtonHeight = 30;
struct KeyButtonGround {
  const char* name;
  plat::Color fill;
  plat::Color rim;
};
const KeyButtonGround kKeyButtonGrounds[] = {
    {"whitebg", plat::Color::whiteColor(), plat::Color::rgb(190, 190, 194)},
    {"blackbg", kStrip, kStrip},
};

// The round ground of a drag button's face; lit and with a dashed rim while
// its item waits to be placed.
void faceDisc(plat::GraphicsContext& c, plat::Color tint, bool waiting) {
  const plat::Point centre{kFaceSize / 2, kFaceSize / 2};
  const double r = kFaceSize / 2 - 1;
  c.fillEllipse(plat::Rect::make(1, 1, 2 * r, 2 * r), plat::Color::black().withAlpha(0.42));
  c.fillRadialGradient(centre, r, tint.withAlpha(0.04), tint.withAlpha(waiting ? 0.3 : 0.34));
  if (waiting) {
    c.fillRadialGradient(centre, r, kWaiting.withAlpha(0.12), kWaiting.withAlpha(0.4));
    c.strokeRect(plat::Rect::make(0.5, 0.5, kFaceSize - 1, kFaceSize - 1), kWaiting, 2.4, kFaceSize / 2, {4.2, 2.6});
  } else {
    c.strokeArc(centre, r - 0.9, 0, 2 * M_PI, tint, 1.8);
    c.strokeArc(centre, r - 3.2, 0, 2 * M_PI, plat::Color::whiteColor().withAlpha(0.2), 0.6);
  }
}

// The sign's box on a face: above the name (which the drag button centres
// in 11-point type), round it, or the middle of the face.
glyphs::Frame signFrame(Place place) {
  switch (place) {
    case Place::AboveName:
      return {plat::Rect::make(10, 4.2, 20, 9.6)};
    case Place::RoundName:
      return {plat::Rect::make(4, 4, 32, 32)};
    case Place::Whole:
      break;
  }
  return {plat::Rect::make(8, 8, 24, 24)};
}

void drawFace(plat::GraphicsContext& c, const ItemFace& face, bool waiting) {
  faceDisc(c, face.tint, waiting);
  const plat::Color ink = waiting ? kWaiting.withAlpha(0.95) : face.tint.withAlpha(0.95);
  face.sign(c, signFrame(face.place), ink, kFacePaper);
}

void drawHandle(plat::GraphicsContext& c, const Emblem& e) {
  const double r = kFaceSize / 2 - 1;
  c.fillEllipse(plat::Rect::make(1, 1, 2 * r, 2 * r), e.ground.withAlpha(0.94));
  c.strokeArc({kFaceSize / 2, kFaceSize / 2}, r - 0.75, 0, 2 * M_PI, plat::Color::whiteColor().withAlpha(0.6), 1.5);
  e.sign(c, {plat::Rect::make(9, 9, 22, 22)}, plat::Color::whiteColor(), e.ground);
}

void drawBarButton(plat::GraphicsContext& c, const Emblem& e) {
  e.sign(c, {plat::Rect::make(3.5, 3.5, 17, 17)}, plat::Color::rgb(236, 236, 236), e.ground);
}

void drawNavigationButton(plat::GraphicsContext& c, const Emblem& e) {
  e.sign(c, {plat::Rect::make(4, 4, 22, 22)}, kStrip, e.ground);
}

void drawMenuIcon(plat::GraphicsContext& c, const Emblem& e) {
  c.fillRect(plat::Rect::make(0, 0, kIconSize, kIconSize), e.ground, 6);
  e.sign(c, {plat::Rect::make(4, 4, 16, 16)}, plat::Color::whiteColor(), e.ground);
}

void drawCloudButton(plat::GraphicsContext& c, const Emblem& e) {
  c.fillRect(plat::Rect::make(1, 1, kCloudButtonSize - 2, kCloudButtonSize - 2), e.ground, 5);
  e.sign(c, {plat::Rect::make(3, 3, kCloudButtonSize - 6, kCloudButtonSize - 6)}, plat::Color::whiteColor(), e.ground);
}

void drawWebButton(plat::GraphicsContext& c, const Emblem& e) {
  c.fillRect(plat::Rect::make(2, 2, kWebButtonWidth - 4, kWebButtonHeight - 4), e.ground, 6);
  const double side = 19;
  e.sign(c, {plat::Rect::make((kWebButtonWidth - side) / 2, (kWebButtonHeight - side) / 2, side, side)},
         plat::Color::rgb(236, 236, 236), e.ground);
}

// One picture of the bundle: its file name without ".png", its view, for
// the sheet the key name a drag button writes over it (none for a control),
// and its width in points when written (none: the view's own).
struct Picture {
  std::string name;
  std::function<std::shared_ptr<plat::View>()> view;
  bool named = false;
  double points = 0;
};

// A square picture drawn on `size` points and written at `points`: the same
// drawing with more pixels, not a bigger layout.
Picture square(const std::string& name, double size, std::function<void(plat::GraphicsContext&)> draw,
               bool named = false, double points = 0) {
  return {name,
          [size, draw = std::move(draw)] { return std::make_shared<Canvas>(plat::Rect::make(0, 0, size, size), draw); },
          named, points};
}

const ItemFace& faceNamed(const std::string& name) {
  for (const ItemFace& face : kItemFaces)
    if (face.name == name) return face;
  throw std::logic_error("no item face " + name);
}

std::vector<Picture> allPictures() {
  std::vector<Picture> pictures{{"vmcf1", crosshairSensitivity}, {"vmcf2", controllerSetting}};
  for (const ItemFace& face : kItemFaces)
    pictures.push_back(square(
        face.name, kFaceSize, [&face](auto& c) { drawFace(c, face, false); }, face.place != Place::Whole, face.points));
  for (const PendingFace& pending : kPendingFaces) {
    const ItemFace& face = faceNamed(pending.face);
    pictures.push_back(square(
        pending.name, kFaceSize, [&face](auto& c) { drawFace(c, face, true); }, face.place != Place::Whole,
        face.points));
  }
  for (const Emblem& e : kHandleFaces)
    pictures.push_back(square(
        e.name, kFaceSize, [&e](auto& c) { drawHandle(c, e); }, false, kHandleFace));
  for (const Emblem& e : kBarButtons)
    pictures.push_back(square(e.name, kIconSize, [&e](auto& c) { drawBarButton(c, e); }));
  for (const Emblem& e : kMenuIcons)
    pictures.push_back(square(e.name, kIconSize, [&e](auto& c) { drawMenuIcon(c, e); }));
  for (const Emblem& e : kNavigationButtons)
    pictures.push_back(square(
        e.name, kNavigationButtonSize, [&e](auto& c) { drawNavigationButton(c, e); }, false, kNavigationButtonWritten));
  for (const Arena& arena : kArenas)
    pictures.push_back({arena.name, [&arena] {
                          return std::make_shared<Canvas>(plat::Rect::make(0, 0, arena.width, kArenaHeight),
                                                          [&arena](auto& c) { drawArena(c, arena.width); });
                        }});
  pictures.push_back(square(kCardClose.name, kCardButtonSize, [](auto& c) {
    kCardClose.sign(c, {plat::Rect::make(4, 4, kCardButtonSize - 8, kCardButtonSize - 8)}, kCardInk, kCardClose.ground);
  }));
  for (const Emblem& e : kGapButtons)
    pictures.push_back(square(e.name, kGapButtonSize, [&e](auto& c) { drawGapButton(c, e); }));
  for (const Emblem& e : kWebButtons)
    pictures.push_back({e.name, [&e] {
                          return std::make_shared<Canvas>(plat::Rect::make(0, 0, kWebButtonWidth, kWebButtonHeight),
                                                          [&e](auto& c) { drawWebButton(c, e); });
                        }});
  for (const Emblem& e : kCloudButtons)
    pictures.push_back(square(e.name, kCloudButtonSize, [&e](auto& c) { drawCloudButton(c, e); }));
  for (const KeyButtonGround& g : kKeyButtonGrounds)
    pictures.push_back(
        {g.name, [&g] {
           return std::make_shared<Canvas>(plat::Rect::make(0, 0, kKeyButtonWidth, kKeyButtonHeight), [&g](auto& c) {
             const plat::Rect tile = plat::Rect::make(1, 1, kKeyButtonWidth - 2, kKeyButtonHeight - 2);
             c.fillRect(tile, g.fill, 5);
             c.strokeRect(tile, g.rim, 1, 5);
           });
         }});
  return pictures;
}

// Every picture as written to `folder` (at its size in points), twice, over
// a game-like dark and over white, its name below.
std::shared_ptr<plat::View> sheet(const std::vector<Picture>& pictures, const std::filesystem::path& folder) {
  constexpr double kWidthLimit = 900, kGap = 8, kLabel = 14;
  const plat::Color kGame = plat::Color::rgb(58, 72, 62), kLight = plat::Color::whiteColor();
  auto root = std::make_shared<plat::View>(plat::Rect{});
  root->setBackgroundColor(plat::Color::rgb(200, 200, 204));
  double x = kGap, y = kGap, rowHeight = 0, width = 0;
  for (const Picture& picture : pictures) {
    const auto file = plat::ImageFile::imageWithContentsOfFile(folder / (picture.name + ".png"));
    auto dark = std::make_shared<plat::ImageView>(file), light = std::make_shared<plat::ImageView>(file);
    const plat::Size size = dark->frame().size;
    const double cellWidth = std::max(2 * size.width + 3 * kGap, 96.0), cellHeight = size.height + 2 * kGap + kLabel;
    if (x + cellWidth > kWidthLimit) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    auto cell = std::make_shared<plat::View>(plat::Rect::make(x, y, cellWidth, cellHeight));
    auto left = std::make_shared<plat::View>(plat::Rect::make(0, 0, cellWidth / 2, size.height + 2 * kGap));
    left->setBackgroundColor(kGame);
    auto right =
        std::make_shared<plat::View>(plat::Rect::make(cellWidth / 2, 0, cellWidth / 2, size.height + 2 * kGap));
    right->setBackgroundColor(kLight);
    dark->setFrame(plat::Rect::make((cellWidth / 2 - size.width) / 2, kGap, size.width, size.height));
    light->setFrame(dark->frame());
    left->addSubview(dark);
    right->addSubview(light);
    cell->addSubview(left);
    cell->addSubview(right);
    if (picture.named)
      for (const auto& ground : {left, right})
        ground->addSubview(label(dark->frame(), "Q", 11, plat::Color::whiteColor(), plat::TextAlignment::Center));
    cell->addSubview(label(plat::Rect::make(0, size.height + 2 * kGap, cellWidth, kLabel), picture.name, 9,
                           plat::Color::black(), plat::TextAlignment::Center));
    root->addSubview(cell);
    x += cellWidth + kGap;
    rowHeight = std::max(rowHeight, cellHeight);
    width = std::max(width, x);
  }
  root->setFrame(plat::Rect::make(0, 0, width, y + rowHeight + kGap));
  return root;
}

// The view at `points` wide (its own width when none), kScale pixels per point.
bool write(const std::shared_ptr<plat::View>& view, const std::filesystem::path& path, double points = 0) {
  const double width = view->frame().size.width;
  const double scale = points > 0 ? kScale * points / width : kScale;
  if (plat::Renderer::renderView(*view, scale).writePNG(path)) {
    std::cout << "wrote " << path.string() << '\n';
    return true;
  }
  std::cerr << "bundle-images: cannot write " << path.string() << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool withSheet = args.size() == 3 && args[1] == "--sheet";
  if (!(args.size() == 1 || withSheet) || !std::filesystem::is_directory(args[0])) {
    std::cerr << "usage: bundle-images BUNDLE_FOLDER [--sheet SHEET.png]\n";
    return 2;
  }
  plat::World world;
  const std::filesystem::path folder = args[0];
  const std::vector<Picture> pictures = allPictures();
  for (const Picture& picture : pictures)
    if (!write(picture.view(), folder / (picture.name + ".png"), picture.points)) return 1;
  if (withSheet && !write(sheet(pictures, folder), args[2])) return 1;
  return 0;
}
