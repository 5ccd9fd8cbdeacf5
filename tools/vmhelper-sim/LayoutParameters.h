#pragma once
// What each parameter of each layout kind means: its unit, its range, the
// form writers give it. The readers keep no such table (they look the names
// up as they go, and the layout check learns them by watching); this one
// says what the names mean for the format's reference, and the reference's
// generator holds it to the readers: a parameter the readers look up or the
// editor writes that is not here, or one here that nobody reads or writes, is
// a disagreement (LayoutReference), so the two cannot drift apart unseen.
#include <string>
#include <vector>

namespace simtool {

// A parameter's name is its path inside the kind's parameters: "x",
// "down[].x" (a member of the elements of the list "down"),
// "scrollMode.speed" (a member of the object "scrollMode").
struct ParameterMeaning {
  const char* name;
  // How writers write it, as JSON ("300", "\"-1\"", "[{...}]"); null for a
  // member of a list or object, which the list's or object's own shows.
  const char* writtenAs;
  // Unit and range, and what it does.
  const char* what;
};

// Where a kind's entry stands in the layout dictionary.
enum class EntryPlace {
  InSection,     // in its section, by the section's shape
  MouseXY,       // "mouseConfig" "mouseXY" itself: the mouse's own members
  SpecialMouse,  // "mouseConfig" "mouseXY" "specialMouse": the mouse's kinds
  Wheel,         // "mouseConfig" "scrollUp" and "scrollDown"
  Global,        // a member of "globalConfig", without a selector
};

struct KindParameters {
  const char* section;
  EntryPlace place;
  const char* kind;  // the selector's value; for MouseXY and Global the member's name
  const char* what;  // what an entry of the kind does
  // Its parameters in the reference's order.
  std::vector<const char*> names = {};
  // Meanings of this kind where they differ from the common ones.
  std::vector<ParameterMeaning> own = {};
  // Parameters no reader of the library reads and the editor does not
  // write, kept as their own writers write them.
  std::vector<const char*> unread = {};
  // A kind whose member is no object of parameters: the member as written,
  // and what it holds.
  const char* memberWrittenAs = nullptr;
  const char* memberWhat = nullptr;
};

// Every kind of every section, in the sections' compile order.
const std::vector<KindParameters>& layoutKindParameters();
// Meanings shared by the kinds that have the parameter.
const std::vector<ParameterMeaning>& commonParameterMeanings();

// What the layout check judges a parameter's value by. The format gives each
// of these names one meaning wherever a kind has it (an "x" is always a
// point across the screen), so the names alone say it; the reference's
// generator holds every name here to a parameter of the table above.
enum class Measure {
  Point,              // with `y`: a point of the screen
  WholeMilliseconds,  // a time the readers take as whole milliseconds
  Length,             // points a swipe goes
  KeyId,              // a key the player presses; "-1" none
  KeyPair,            // two key ids: the function key, which the store puts in, and the key pressed with it
};
struct MeasuredParameter {
  Measure measure;
  const char* name;         // a parameter, or the last step of its path ("x" of "points[].x")
  const char* y = nullptr;  // Point: the parameter of its other coordinate
};
const std::vector<MeasuredParameter>& measuredParameters();

}  // namespace simtool
