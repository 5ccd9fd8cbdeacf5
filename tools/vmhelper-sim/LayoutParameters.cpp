#include "tools/vmhelper-sim/LayoutParameters.h"

#include <cmath>
#include <limits>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMHelper/views/VMTouchDrawView.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"

namespace simtool {

namespace {

constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// A bound as the reference writes it: 0, 176, 0.5.
std::string bound(double value) { return plat::describe(plat::Json(value)); }

// "0 or 1", "0, 1 or 3", "\"v\" or \"h\"".
std::string alternatives(const std::vector<const char*>& choices, bool quoted) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += quoted ? "\"" + std::string(choices[i]) + "\"" : std::string(choices[i]);
  }
  return text;
}

ValueRange numbers(bool whole, double low, double high, bool aboveLow) {
  ValueRange range;
  range.kind = ValueRange::Kind::Numbers;
  range.whole = whole;
  range.low = low;
  range.high = high;
  range.aboveLow = aboveLow;
  return range;
}

ValueRange keys(double low, double high, bool none) {
  ValueRange range = numbers(true, low, high, false);
  range.kind = ValueRange::Kind::Key;
  range.none = none;
  return range;
}

ValueRange choicesOf(std::vector<const char*> choices, bool whole) {
  ValueRange range;
  range.kind = ValueRange::Kind::Choices;
  range.type = whole ? ValueRange::Type::Number : ValueRange::Type::Text;
  range.whole = whole;
  range.choices = std::move(choices);
  return range;
}

ValueRange pairOfKeys(bool marker) {
  ValueRange range;
  range.kind = ValueRange::Kind::Chord;
  range.type = ValueRange::Type::List;
  range.whole = true;
  range.marker = marker;
  return range;
}

ValueRange ofType(ValueRange::Type type) {
  ValueRange range;
  range.type = type;
  return range;
}

}  // namespace

ValueRange wholeNumber() {
  ValueRange range;
  range.whole = true;
  return range;
}
ValueRange wholeFrom(double low, double high) { return numbers(true, low, high, false); }
ValueRange wholeFromOn(double low) { return numbers(true, low, kNoEnd, false); }
ValueRange realFrom(double low, double high) { return numbers(false, low, high, false); }
ValueRange realFromOn(double low) { return numbers(false, low, kNoEnd, false); }
ValueRange realAbove(double low) { return numbers(false, low, kNoEnd, true); }
ValueRange wholeChoices(std::vector<const char*> choices) { return choicesOf(std::move(choices), true); }
ValueRange textChoices(std::vector<const char*> choices) { return choicesOf(std::move(choices), false); }
ValueRange keyId() { return keys(0, kVMKeyIdCount - 1, false); }
ValueRange keyIdOrNone() { return keys(0, kVMKeyIdCount - 1, true); }
ValueRange keyPair() { return pairOfKeys(false); }
ValueRange chord() { return pairOfKeys(true); }
ValueRange anyText() { return ofType(ValueRange::Type::Text); }
ValueRange anyList() { return ofType(ValueRange::Type::List); }
ValueRange anyObject() { return ofType(ValueRange::Type::Object); }
ValueRange listOfAtMost(std::size_t elements) {
  ValueRange range = anyList();
  range.kind = ValueRange::Kind::Count;
  range.high = static_cast<double>(elements);
  return range;
}

ValueRange ValueRange::saying(const char* whatOutsideDoes, const char* whatToWrite) const {
  ValueRange range = *this;
  range.outside = whatOutsideDoes;
  range.write = whatToWrite;
  return range;
}

ValueRange ValueRange::cutFromNumber() const {
  ValueRange range = *this;
  range.whole = false;
  range.cut = true;
  return range;
}

ValueRange ValueRange::switched() const {
  ValueRange range = *this;
  range.type = Type::Switch;
  return range;
}

bool ValueRange::takesTypeOf(const plat::Json& value) const {
  switch (type) {
    case Type::Number:
      return value.is_number() || value.is_string();
    case Type::Switch:
      return value.is_number() || value.is_string() || value.is_boolean();
    case Type::Text:
      return value.is_string() || value.is_number();
    case Type::List:
      return value.is_array();
    case Type::Object:
      return value.is_object();
  }
  return false;
}

std::string ValueRange::typeMissed() const {
  switch (type) {
    case Type::Number:
      return "no number";
    case Type::Switch:
      return "neither a number nor false or true";
    case Type::Text:
      return "no text";
    case Type::List:
      return "no list";
    case Type::Object:
      return "no object";
  }
  return "";
}

std::string ValueRange::typeText() const {
  switch (type) {
    case Type::Number:
      return whole || cut ? "a whole number" : "a number";
    case Type::Switch:
      return "a number, or false or true";
    case Type::Text:
      return "a text";
    case Type::List:
      return "a list";
    case Type::Object:
      return "an object";
  }
  return "";
}

std::string ValueRange::text() const {
  switch (kind) {
    case Kind::Any:
      return "";
    case Kind::Numbers:
      if (std::isinf(high)) return aboveLow ? "above " + bound(low) : bound(low) + " or more";
      if ((whole || cut) && high - low == 1) return bound(low) + " or " + bound(high);
      return bound(low) + ".." + bound(high);
    case Kind::Choices:
      return alternatives(choices, !whole && !cut);
    case Kind::Key:
      return "key id " + bound(low) + ".." + bound(high) + (none ? ", or \"-1\" for none" : "");
    case Kind::Chord:
      return "two key ids";
    case Kind::Count:
      return "at most " + bound(high);
  }
  return "";
}

std::string ValueRange::toWrite() const {
  if (write) return write;
  switch (kind) {
    case Kind::Numbers: {
      const std::string number = whole || cut ? "a whole number " : "a number ";
      if (std::isinf(high)) return number + (aboveLow ? "above " + bound(low) : bound(low) + " or more");
      return number + "from " + bound(low) + " to " + bound(high);
    }
    case Kind::Choices:
      return alternatives(choices, !whole && !cut);
    case Kind::Key:
      return "a key id from " + bound(low) + " to " + bound(high) + (none ? ", or \"-1\" for none" : "");
    case Kind::Count:
      return "a list of at most " + bound(high);
    case Kind::Any:
    case Kind::Chord:
      break;
  }
  return text();
}

std::string ParameterMeaning::described() const {
  const std::string values = range.text();
  return (values.empty() ? std::string(what) : values + "; " + what) +
         (absent ? "; absent: " + std::string(absent) : std::string());
}

namespace {

using P = EntryPlace;

// A radius of 0 or less walks the touch nowhere, or the wrong way.
const ValueRange kWalkRadius =
    realAbove(0).saying("not above 0: 0 never moves the touch, and less walks it the wrong way",
                        "how far the touch goes, above 0, such as 60");
// The emulated controller's stick a native stick drives, read as a number
// and cut to a whole one.
const ParameterMeaning kNativeStickId = {"stickId", "\"1\"",
                                         "the emulated controller's stick it drives: \"0\" left, \"1\" right",
                                         wholeChoices({"0", "1"}).cutFromNumber()};
// The aiming inputs a skill key of two takes: a stick or the touch pad.
const ValueRange kAimingCodes = wholeChoices({"0", "1", "3"});

// A radius of 0 or less leaves the view touch no room in its square.
const ValueRange kViewRadius = realAbove(0).saying("not above 0: in mode \"0\" the view touch then has no room to move",
                                                   "a radius above 0, such as 100");

// The view controls (stick, mouse, touch pad) share these.
const std::vector<ParameterMeaning> kViewControl = {
    {"r", "100", "points: half the side of the square the view touch stays in (mode \"0\")", kViewRadius},
    {"v", "10", "view speed: points the view touch moves per step at full deflection"},
    {"mode", "\"0\"",
     "the view touch's area: \"0\" the square of side 2 r round (x, y), \"1\" no limit, \"2\" the whole screen",
     wholeFrom(0, 2)},
};

const std::vector<ParameterMeaning> kCommon = {
    {"x", "300", "points from the screen's left edge (the landscape screen as the editor shows it)"},
    {"y", "200", "points from the screen's top edge"},
    {"r", "60", "radius, points", realAbove(0)},
    {"detail", "\"\"", "free text describing the entry; the editor writes and reads it, the compile ignores it",
     anyText()},
    {"showR", "0", "the editor draws the dotted circle of the radius", wholeChoices({"0", "1"})},
    {"needRetouchFPSPoint", "0", "after the click, the view control's touch is put down again",
     wholeChoices({"0", "1"})},
    {"backpackMode", "0",
     "the on-screen pointer: 0 untouched, 1 shown on release, 2 hidden on release, 3 toggled on press",
     wholeFrom(0, 3)},
    {"interval", "100", "milliseconds between two taps", wholeFromOn(0)},
    {"controller", "\"1\"",
     "the input that aims it, a controller code: \"0\" left stick, \"1\" right stick, \"2\" mouse, \"3\" touch "
     "pad",
     wholeFrom(0, 3).saying("not in its range, 0..3: no input aims it", "a controller code from 0 to 3")},
    {"down_x", "300", "points: where the press taps"},
    {"down_y", "200", "points"},
    {"up_x", "400", "points: where the release taps"},
    {"up_y", "200", "points"},
    {"mousePointerSwitch", "0", "the on-screen pointer shows from the press to the release",
     wholeChoices({"0", "1"}).switched()},
    {"stickReset", "0", "the key's press and release also reach the virtual joystick",
     wholeChoices({"0", "1"}).switched()},
    {"start_x", "300", "points: where the swipe starts"},
    {"start_y", "200", "points"},
    {"angle", "90",
     "degrees, counter-clockwise from the screen's x axis (0 right, 90 up); the panel sets multiples of 45"},
    {"speed", "20", "points: each step of the swipe grows (5, 7, 11, ...) up to speed + 5 points per step"},
    {"length", "50", "points from the start to the end of the swipe"},
    {"points", "[{\"x\": 300, \"y\": 200}, {\"x\": 400, \"y\": 200}]", "the points tapped together, at most 64",
     anyList()},
    {"slowModeKeyId", "\"-1\"", "the key held for slow mode", keyIdOrNone()},
    {"lockSlowModeKeyId", "\"-1\"", "the key that turns slow mode on and off", keyIdOrNone()},
    {"slowFactor", "0.5", "factor on the deflection in slow mode", realFrom(0, 1)},
    {"runModeKeyId", "\"-1\"", "the key held to run", keyIdOrNone()},
    {"lockRunModeKeyId", "\"-1\"", "the key that turns running on and off", keyIdOrNone()},
    {"autoRunKeyId", "\"-1\"", "the key that runs on its own", keyIdOrNone()},
    {"runFactor", "1.0", "the run's distance factor less 1: running goes runFactor + 1 times as far"},
    {"fireKeyId", "\"-1\"", "the fire key, which moves the view touch to it", keyIdOrNone()},
    {"fire_x", "0", "points: the fire key's point (0 without one)", {}, "no fire key's point"},
    {"fire_y", "0", "points"},
    {"fire_r", "0", "points: the fire key's radius (0 without one)", realFromOn(0)},
    {"aimModeKey", "\"-1\"", "the key held to aim", keyIdOrNone()},
    {"aimModeV", "0.5", "factor on the view speed while aiming"},
    {"autoRetouchMode", "\"0\"", "the view touch is put down again 0.1 s after the last move",
     wholeChoices({"0", "1"})},
    {"retouchDelayTime", "30",
     "milliseconds between lifting the view touch at the area's edge and putting it down again at the centre",
     wholeFromOn(0)},
    {"stickId", "\"1\"", "the emulated controller's stick it drives: \"0\" left, \"1\" right",
     wholeChoices({"0", "1"})},
    {"modeSwitchKey", "14", "the key that switches between the pointer and the touch pad's own use (14, start)",
     keyId()},
    {"mouseClickKey", "12", "the key that touches at the pointer (12, R2)", keyId()},
    {"mouse_v", "1", "pointer speed: points per unit of the touch pad's movement"},
    {"keys", "[\"15\", \"4\"]",
     "the combination function key (the editor writes \"15\", the layout store puts the player's function key "
     "there) and the key pressed with it",
     chord()},
};

template <class T>
std::vector<T> with(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The joystick's slow and run keys, as the stick, the d-pad and the touch pad have them.
const std::vector<const char*> kSlowAndRun = {"slowModeKeyId",    "lockSlowModeKeyId", "slowFactor", "runModeKeyId",
                                              "lockRunModeKeyId", "autoRunKeyId",      "runFactor"};
// What every view control (stick, mouse, touch pad) has besides its place.
const std::vector<const char*> kViewControlNames = {"fireKeyId", "fire_x",     "fire_y",   "fire_r",
                                                    "mode",      "aimModeKey", "aimModeV", "autoRetouchMode"};

const std::vector<ParameterMeaning> kDirections = {
    {"up", "0", "the key of the up direction", keyId()},
    {"down", "1", "the key of the down direction", keyId()},
    {"left", "2", "the key of the left direction", keyId()},
    {"right", "3", "the key of the right direction", keyId()},
};

// The native d-pads of both emulated controllers.
const std::vector<const char*> kNativeDpadNames = {
    "stickId", "up", "down", "left", "right", "slowModeKeyId", "lockSlowModeKeyId", "slowFactor"};
const std::vector<ParameterMeaning> kNativeDpad =
    with({{"stickId", "\"0\"", "\"0\" (the d-pad drives the left stick)"}},
         with(kDirections, {{"slowFactor", "0.01", "factor on the deflection in slow mode"}}));

const std::vector<KindParameters> kKinds = {
    // ---- keysConfig: member name = the key id ----
    {"keysConfig",
     P::InSection,
     "normal",
     "a tap at one point while the key is held",
     {"down", "down[].touchType", "down[].x", "down[].y", "up", "up[].touchType", "up[].x", "up[].y", "backpackMode",
      "needRetouchFPSPoint", "detail"},
     {{"down", "[{\"touchType\": \"down\", \"x\": 300, \"y\": 200}]",
       "the press point: a list of one point (only the first counts)", anyList(),
       "the key taps (0, 0), the screen's top left corner, as a point without coordinates does"},
      {"down[].touchType", nullptr, "\"down\"", anyText()},
      {"down[].x", nullptr, "points"},
      {"down[].y", nullptr, "points"},
      {"up", "[{\"touchType\": \"up\", \"x\": 300, \"y\": 200}]", "the same point again", anyList()},
      {"up[].touchType", nullptr, "\"up\"", anyText()},
      {"up[].x", nullptr, "points"},
      {"up[].y", nullptr, "points"}}},
    {"keysConfig",
     P::InSection,
     "moba",
     "a skill key: pressed, a touch at the press point that the aiming input steers round the aiming centre",
     {"x_touchDown", "y_touchDown", "x_rotationCenter", "y_rotationCenter", "r", "controller", "showR", "detail"},
     {{"x_touchDown", "700", "points: the press point"},
      {"y_touchDown", "300", "points"},
      {"x_rotationCenter", "700", "points: the aiming centre (the editor writes the press point again)"},
      {"y_rotationCenter", "300", "points"},
      {"r", "80", "points: how far the aiming moves the touch from the centre", kWalkRadius}}},
    {"keysConfig",
     P::InSection,
     "moba2controller",
     "a skill key aimed by two inputs",
     {"x_touchDown", "y_touchDown", "x_rotationCenter", "y_rotationCenter", "r", "host_controller", "slave_controller",
      "showR", "detail"},
     {{"x_touchDown", "700", "points: the press point"},
      {"y_touchDown", "300", "points"},
      {"x_rotationCenter", "700", "points: the aiming centre"},
      {"y_rotationCenter", "300", "points"},
      {"r", "80", "points: how far the aiming moves the touch from the centre", kWalkRadius},
      {"host_controller", "\"0\"", "controller code of the first aiming input (\"0\", \"1\" sticks, \"3\" touch pad)",
       kAimingCodes},
      {"slave_controller", "\"1\"", "controller code of the second aiming input", kAimingCodes}}},
    {"keysConfig",
     P::InSection,
     "fire",
     "the fire key of a view control: no action of its own; the editor copies its key and place into the view "
     "control's \"fireKeyId\", \"fire_x\", \"fire_y\" and \"fire_r\"",
     {"x", "y", "r", "showR", "detail"},
     {{"r", "30", "points: the fire button's radius", realAbove(0)}}},
    {"keysConfig",
     P::InSection,
     "multiClick",
     "taps at one point again and again while the key is held",
     {"x", "y", "interval", "needRetouchFPSPoint", "detail"},
     {}},
    {"keysConfig",
     P::InSection,
     "twoPoint",
     "a tap at one point on the press and at another on the release",
     {"down_x", "down_y", "up_x", "up_y", "needRetouchFPSPoint", "mousePointerSwitch", "detail", "stickReset"},
     {}},
    {"keysConfig",
     P::InSection,
     "smobaMap",
     "the map key: a touch on the minimap that the aiming input moves",
     {"x", "y", "v", "controller", "detail"},
     {{"v", "5", "points the touch moves per step per unit of the input"}}},
    {"keysConfig",
     P::InSection,
     "fpsView",
     "the free-look key: while held, the aiming input drags a touch of its own",
     {"x", "y", "v", "controller", "mode", "r", "detail"},
     {{"v", "10", "points the touch moves per step at full deflection"},
      {"mode", "\"0\"", "\"1\" keeps the touch within the square of side 2 r round (x, y), \"0\" leaves it free",
       wholeChoices({"0", "1"})},
      {"r", "100", "points: half the square's side", realAbove(0)}}},
    {"keysConfig",
     P::InSection,
     "touchreset",
     "lifts every touch of the library and puts the held ones down again",
     {"x", "y", "detail"},
     {{"x", "300", "points: where the editor shows it; the compile reads nothing"}}},
    {"keysConfig",
     P::InSection,
     "touchRecord",
     "replays a gesture recorded with the player's fingers",
     {"x", "y", "detail", "touches", "touches[][].x", "touches[][].y", "touches[][].type", "touches[][].wait", "speed"},
     {{"touches",
       "[[{\"x\": 300, \"y\": 200, \"type\": 0, \"wait\": 0}, {\"x\": 350, \"y\": 200, \"type\": 2, \"wait\": 0.2}]]",
       "one list of steps per finger, in the order the fingers first touched",
       listOfAtMost(VMTouchDrawView::kMaxTracks)
           .saying("more fingers than the editor's gesture recorder keeps: the library plays every one, where the "
                   "recorder drops the fingers past its last",
                   nullptr)},
      {"touches[][].x", nullptr, "points"},
      {"touches[][].y", nullptr, "points"},
      {"touches[][].type", nullptr, "0 the finger goes down, 2 it lifts, any other value moves it", wholeNumber()},
      {"touches[][].wait", nullptr,
       "seconds since the finger's step before (the first step: since the first finger went down)"},
      {"speed", "1", "always 1"}}},
    {"keysConfig", P::InSection, "pressClick", "a tap on the press only", {"x", "y", "detail"}, {}},
    {"keysConfig",
     P::InSection,
     "swipeMode",
     "a swipe from the start point, in growing steps, on the press",
     {"start_x", "start_y", "angle", "speed", "length", "detail"},
     {}},
    {"keysConfig",
     P::InSection,
     "divideMultiClick",
     "taps every point in turn, again and again while the key is held",
     {"interval", "points", "points[].x", "points[].y", "detail"},
     {{"points[].x", nullptr,
       "points, touched as they lie (single precision: a half point stays one); beyond that range the entry is "
       "refused"},
      {"points[].y", nullptr, "points, as \"x\""}}},
    {"keysConfig",
     P::InSection,
     "divideClick",
     "taps several points at once",
     {"backpackMode", "needRetouchFPSPoint", "points", "points[].x", "points[].y", "detail"},
     {{"points[].x", nullptr,
       "points, touched at the whole number (a fraction is cut off: 406.5 is touched at 406, unlike "
       "\"divideMultiClick\"); beyond the float range the entry is refused",
       wholeNumber()},
      {"points[].y", nullptr, "points, as \"x\"", wholeNumber()}}},
    {"keysConfig",
     P::InSection,
     "smobaScan",
     "the scan key of MOBA games (only default layouts from servers carry it)",
     {"x", "y", "r", "controller"},
     {{"controller", "\"0\"", "controller code: \"0\" or \"1\" adds that stick; other codes add no input",
       wholeNumber()}}},
    {"keysConfig",
     P::InSection,
     "mfi",
     "native mode: the key presses an input of the emulated MFi controller",
     {"mfikey"},
     {{"mfikey", "\"0\"",
       "the input's action id: 0-3 A, B, X, Y; 4-7 d-pad up, down, left, right; 8 left shoulder; 9 left "
       "trigger; 10 right shoulder; 11 right trigger; 12 pause; 13 slow key; 14 slow-lock key",
       wholeFrom(0, 14)}}},
    {"keysConfig",
     P::InSection,
     "gs",
     "native mode: the key presses an input of the emulated GS gamepad",
     {"gskey"},
     {{"gskey", "\"0\"",
       "the input's action id: 0-3 A, B, X, Y; 4-7 d-pad up, down, left, right; 8 L1; 9 L2; 10 L3; 11 R1; "
       "12 R2; 13 R3; 14 Select; 15 Start; 16 Home; 17 d-pad up with L2; 18 d-pad up with A; 19 slow key; 20 "
       "slow-lock key",
       wholeFrom(0, 20)}}},
    {"keysConfig",
     P::InSection,
     "gsCombineKey",
     "native mode: the key presses two inputs of the emulated GS gamepad (only default layouts carry it)",
     {},
     {{"[]", nullptr, "an input's action id, as for \"gs\"", wholeFrom(0, 20)}},
     {},
     "[6, 9]",
     "no object: a list of the two inputs' action ids"},

    // ---- joySticksConfig: member name = the stick id, "0" left, "1" right ----
    {"joySticksConfig",
     P::InSection,
     "normal",
     "a virtual joystick: the stick walks a touch out from the centre",
     with(with({"x", "y", "r"}, kSlowAndRun), {"detail"}),
     {{"x", "150", "points: the joystick's centre"},
      {"y", "260", "points"},
      {"r", "60", "points: how far the touch goes at full deflection", kWalkRadius}}},
    {"joySticksConfig", P::InSection, "fps", "view control: the stick drags a touch over the game's camera area",
     with(with({"x", "y", "r", "v"}, kViewControlNames), {"detail", "retouchDelayTime"}),
     with({{"x", "600", "points: the view area's centre"}, {"y", "180", "points"}}, kViewControl)},
    {"joySticksConfig",
     P::InSection,
     "mfi",
     "native mode: the stick drives a stick of the emulated MFi controller",
     {"stickId", "slowModeKeyId", "lockSlowModeKeyId", "slowFactor", "v"},
     {kNativeStickId,
      {"slowFactor", "0.01", "factor on the deflection in slow mode"},
      {"v", "1", "factor on the deflection"}}},
    {"joySticksConfig",
     P::InSection,
     "gs",
     "native mode: the stick drives a stick of the emulated GS gamepad",
     {"stickId", "slowModeKeyId", "lockSlowModeKeyId", "slowFactor", "v"},
     {kNativeStickId,
      {"slowFactor", "0.01", "factor on the deflection in slow mode"},
      {"v", "1", "factor on the deflection (the left stick passes unscaled)"}}},

    // ---- dpadsConfig: a list ----
    {"dpadsConfig", P::InSection, "normal", "four direction keys drive a virtual joystick",
     with(with({"x", "y", "r", "up", "down", "left", "right"}, kSlowAndRun), {"detail"}),
     with({{"x", "150", "points: the joystick's centre"},
           {"y", "260", "points"},
           {"r", "60", "points: how far the touch goes for a direction", kWalkRadius}},
          kDirections)},
    {"dpadsConfig",
     P::InSection,
     "mfi",
     "native mode: four direction keys drive the emulated MFi controller's left stick",
     kNativeDpadNames,
     kNativeDpad,
     {"stickId"}},
    {"dpadsConfig",
     P::InSection,
     "gs",
     "native mode: four direction keys drive the emulated GS gamepad's left stick",
     kNativeDpadNames,
     kNativeDpad,
     {"stickId"}},

    // ---- mouseConfig ----
    {"mouseConfig",
     P::MouseXY,
     "mouseXY",
     "the mouse: its pointer, and under \"specialMouse\" the kind of its other mode",
     {"normalMouse", "normalMouse.v", "normalMouse.clickKeyId", "specialMouse", "switchModeKey", "switchMode2Key"},
     {{"normalMouse", "{\"v\": 1, \"clickKeyId\": 25}", "the pointer", anyObject()},
      {"normalMouse.v", nullptr, "pointer speed: factor on the mouse's movement"},
      {"normalMouse.clickKeyId", nullptr, "the key that touches at the pointer (the editor writes 25, the left button)",
       keyId()},
      {"specialMouse", "{\"specialMode\": \"fps\", \"fps\": {}}",
       "\"specialMode\" names the kind, its parameters stand under the kind's name (below)", anyObject()},
      {"switchModeKey", "\"27\"",
       "the key that switches between the pointer and the other mode (27, the middle button)", keyId()},
      {"switchMode2Key", "\"-1\"", "a second such key (native mode writes none)", keyIdOrNone()}}},
    {"mouseConfig",
     P::SpecialMouse,
     "fps",
     "view control: the mouse drags a touch over the game's camera area; the switch key turns it into a pointer",
     with(with({"x", "y", "r", "v"}, kViewControlNames),
          {"detail", "retouchDelayTime", "compensation", "compensationKeyId", "compensationInterval", "scrollMode",
           "scrollMode.direction", "scrollMode.speed"}),
     {{"x", "600", "points: the view area's centre"},
      {"y", "180", "points"},
      {"v", "1", "view speed: factor on the mouse's movement"},
      {"fireKeyId", "\"-1\"", "the fire key (the editor writes a mouse or keyboard key here, above 23)", keyIdOrNone()},
      {"mode", "\"0\"",
       "the view touch's area: \"0\" the square of side 2 r round (x, y), \"1\" no limit, \"2\" the whole "
       "screen",
       wholeFrom(0, 2)},
      {"compensation", "1", "always 1"},
      {"compensationKeyId", "-1", "always -1"},
      {"compensationInterval", "0.01", "always 0.01"},
      {"scrollMode", "{\"direction\": \"v\", \"speed\": 20}",
       "the wheel scrolls the view: both members, or an empty object when it does not", anyObject(),
       "the wheel does not scroll the view"},
      {"scrollMode.direction", nullptr, "\"v\" vertical, \"h\" horizontal", textChoices({"v", "h"})},
      {"scrollMode.speed", nullptr, "points per wheel notch", wholeNumber()},
      {"r", "100", "points: half the side of the square the view touch stays in (mode \"0\")", kViewRadius}}},
    {"mouseConfig",
     P::SpecialMouse,
     "mfi",
     "native mode: the mouse drives a stick of the emulated MFi controller",
     {"v", "stickId"},
     {{"v", "1", "factor on the mouse's movement"}}},
    {"mouseConfig",
     P::SpecialMouse,
     "gs",
     "native mode: the mouse drives a stick of the emulated GS gamepad",
     {"v", "stickId"},
     {{"v", "1", "factor on the mouse's movement"}}},
    {"mouseConfig", P::Wheel, "click", "a tap per wheel notch", {"x", "y", "detail"}, {}},
    {"mouseConfig",
     P::Wheel,
     "swipeMode",
     "a swipe per wheel notch",
     {"start_x", "start_y", "angle", "speed", "length", "detail"},
     {}},

    // ---- touchpadConfig: one entry ----
    {"touchpadConfig",
     P::InSection,
     "normal",
     "the touch pad as a virtual joystick",
     {"x", "y", "r", "modeSwitchKey", "mouseClickKey", "mouse_v", "slowModeKeyId", "lockSlowModeKeyId", "slowFactor",
      "runModeKeyId", "lockRunModeKeyId", "runFactor", "detail"},
     {{"x", "150", "points: the joystick's centre"},
      {"y", "260", "points"},
      {"r", "60", "points: how far the touch goes at the pad's edge", kWalkRadius},
      // Layouts from before the pad had its slow and run keys lack them.
      {"slowModeKeyId", "\"-1\"", "the key held for slow mode", keyIdOrNone(), "none"},
      {"lockSlowModeKeyId", "\"-1\"", "the key that turns slow mode on and off", keyIdOrNone(), "none"},
      {"slowFactor", "0.5", "factor on the distance in slow mode", realFrom(0, 1), "the panel's starting value"},
      {"runModeKeyId", "\"-1\"", "the key held to run", keyIdOrNone(), "none"},
      {"lockRunModeKeyId", "\"-1\"", "the key that turns running on and off", keyIdOrNone(), "none"},
      {"runFactor",
       "1.0",
       "the run's distance factor less 1: running goes runFactor + 1 times as far",
       {},
       "the panel's starting value"}}},
    {"touchpadConfig", P::InSection, "fps", "view control: the touch pad drags a touch over the game's camera area",
     with(with({"x", "y", "r", "v"}, kViewControlNames),
          {"modeSwitchKey", "mouseClickKey", "mouse_v", "detail", "retouchDelayTime"}),
     with({{"x", "600", "points: the view area's centre"},
           {"y", "180", "points"},
           {"fireKeyId", "\"-1\"", "the fire key (the editor writes a pad key here, 23 or below)", keyIdOrNone()}},
          kViewControl)},

    // ---- combinedKeysConfig: a list ----
    {"combinedKeysConfig",
     P::InSection,
     "normal",
     "a tap while the combination function key is held",
     {"x", "y", "keys", "backpackMode", "needRetouchFPSPoint", "detail"},
     {}},
    {"combinedKeysConfig",
     P::InSection,
     "twoPoint",
     "taps on the press and the release while the function key is held",
     {"down_x", "down_y", "up_x", "up_y", "keys", "needRetouchFPSPoint", "mousePointerSwitch", "detail", "stickReset"},
     {}},
    {"combinedKeysConfig",
     P::InSection,
     "multiClick",
     "taps again and again while both keys are held",
     {"x", "y", "interval", "keys", "needRetouchFPSPoint", "detail"},
     {{"interval", "100", "milliseconds between two taps, read as a number and then cut to whole milliseconds",
       realFromOn(0)}}},
    {"combinedKeysConfig",
     P::InSection,
     "swipeMode",
     "a swipe while the function key is held (only default layouts carry it)",
     {"start_x", "start_y", "speed", "angle", "length", "keys"},
     {}},
    {"combinedKeysConfig",
     P::InSection,
     "setting",
     "names the combination function key: the layout store writes it first, with the player's key, before the "
     "compile; one the layout holds itself is passed on by neither the store nor the editor",
     {"funKey"},
     {{"funKey", "15", "the combination function key", keyIdOrNone()}}},

    // ---- globalConfig ----
    {"globalConfig",
     P::Global,
     "wzryLines",
     "the skill-direction line of MOBA games",
     {"enable", "keys", "style", "r", "size"},
     {{"enable", "1", "the line shows", wholeChoices({"0", "1"}).switched()},
      {"keys", "[\"15\", \"4\"]", "the second shows the line while held", keyPair()},
      {"style", "0", "the line's style: the index of the settings page's choice", wholeNumber()},
      {"r", "150", "points: the line's radius"},
      {"size", "5", "points: the line's width"}}},
};

const std::vector<ParameterMeaning> kInfoMembers = {
    {"name", "\"mine\"", "the layout's name", anyText()},
    {"type", "\"1\"", "\"0\" a default layout, \"1\" a user layout", textChoices({"0", "1"})},
    // The store keeps a layout under its device kind and finds it there.
    {"kind", "\"0\"", "the device kind, the controller family the layout store keeps it for",
     textChoices({"0", "1", "2", "3", "4", "5"})
         .saying("which is no device kind: the layout store keeps layouts per controller family, \"0\" to "
                 "\"5\", so no controller would find this one (the run plays it all the same, as --layout "
                 "hands it over)",
                 "the kind of the controller it is for")},
};

const std::vector<MeasuredParameter> kMeasured = {
    {Measure::Point, "x", "y"},
    {Measure::Point, "down_x", "down_y"},
    {Measure::Point, "up_x", "up_y"},
    {Measure::Point, "start_x", "start_y"},
    {Measure::Point, "x_touchDown", "y_touchDown"},
    {Measure::Point, "x_rotationCenter", "y_rotationCenter"},
    {Measure::Point, "fire_x", "fire_y"},
    {Measure::WholeMilliseconds, "interval"},
    {Measure::Length, "length"},
    // Keys the player presses; the mouse's and the touch pad's own buttons
    // ("clickKeyId", "switchModeKey", "modeSwitchKey", ...) come with the
    // mouse and the pad themselves, which the editor writes whole.
    {Measure::KeyId, "slowModeKeyId"},
    {Measure::KeyId, "lockSlowModeKeyId"},
    {Measure::KeyId, "runModeKeyId"},
    {Measure::KeyId, "lockRunModeKeyId"},
    {Measure::KeyId, "autoRunKeyId"},
    {Measure::KeyId, "fireKeyId"},
    {Measure::KeyId, "aimModeKey"},
    // A d-pad's directions; a plain click's "down" and "up" are lists of
    // points, which no key id is.
    {Measure::KeyId, "up"},
    {Measure::KeyId, "down"},
    {Measure::KeyId, "left"},
    {Measure::KeyId, "right"},
};

}  // namespace

const std::vector<KindParameters>& layoutKindParameters() { return kKinds; }

const ParameterMeaning* meaningOf(const KindParameters& kind, std::string_view path) {
  for (const auto& m : kind.own)
    if (path == m.name) return &m;
  for (const auto& m : kCommon)
    if (path == m.name) return &m;
  return nullptr;
}

const std::vector<ParameterMeaning>& layoutInfoMembers() { return kInfoMembers; }

const std::vector<MeasuredParameter>& measuredParameters() { return kMeasured; }

const std::vector<ParameterMeaning>& commonParameterMeanings() { return kCommon; }

}  // namespace simtool
