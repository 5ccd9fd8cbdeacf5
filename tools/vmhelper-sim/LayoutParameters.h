#pragma once
// What each parameter of each layout kind means: its unit, its range, the
// form writers give it. The readers keep no such table (they look the names
// up as they go, and the layout check learns them by watching); this one
// says what the names mean for the format's reference, and the reference's
// generator holds it to the readers: a parameter the readers look up or the
// editor writes that is not here, or one here that nobody reads or writes, is
// a disagreement (LayoutReference), so the two cannot drift apart unseen.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"

namespace simtool {

// The values a parameter takes, as the reference gives them: the reference
// writes each range from here, and the layout check holds every value to it
// (with the value's line and what to write instead), so that no range is
// written without being checked. Its type too: a value of another type reads
// as something else (the platform's conversions read true as 1, and null, a
// list or an object as 0), which the check tells with what it reads as.
struct ValueRange {
  enum class Kind {
    Any,      // no range: every value plays as it says
    Numbers,  // from `low` to `high` (infinite: no end on that side)
    Choices,  // one of `choices`
    Key,      // a key id `low`..`high` (0..176), and "-1" for none where `none`
    Chord,    // two key ids, the second pressed with the first (`marker`: the function key's "15" first)
    Count,    // a list of at most `high` elements
  };
  // The type of value the parameter's readers take.
  enum class Type {
    Number,  // a number, or a text of one (decimal text, as stored layouts hold numbers)
    Switch,  // a number, a text of one, or true or false: on when not 0
    Text,    // a text; a number reads as its text
    List,
    Object,
  };
  Kind kind = Kind::Any;
  Type type = Type::Number;
  // Read as a whole number (a fraction cut off); the reference's generator
  // holds it to how the library's compile reads the parameter.
  bool whole = false;
  // Read as a number, then cut to a whole one ("stickId" 1.9 drives stick 1).
  bool cut = false;
  double low = 0;
  double high = 0;
  bool aboveLow = false;  // Numbers: `low` itself is outside
  bool none = false;      // Key: "-1" for no key
  bool marker = false;    // Chord
  // Choices: numbers where `whole`, texts compared as written otherwise.
  std::vector<const char*> choices = {};
  // What a value outside does, where the range alone does not say, in place
  // of "not in its range, ..."; and what to write, in place of the range.
  const char* outside = nullptr;
  const char* write = nullptr;

  // The range as the reference writes it ("0..3", "0 or 1", "above 0",
  // "key id 0..176, or \"-1\" for none"); "" for none.
  std::string text() const;
  // What to write instead ("a whole number from 0 to 3").
  std::string toWrite() const;
  ValueRange saying(const char* whatOutsideDoes, const char* whatToWrite) const;
  // The same range of a parameter read as a number and then cut to a whole one.
  ValueRange cutFromNumber() const;
  // The same range of a switch, which also takes true and false.
  ValueRange switched() const;
  // Whether the parameter's readers take `value`'s type.
  bool takesTypeOf(const plat::Json& value) const;
  // "a number", "a text", ...: the type the readers take.
  std::string typeText() const;
  // "no number", "no text", ...: what a value of another type is not.
  std::string typeMissed() const;
};
// The ranges of the table below.
ValueRange wholeNumber();  // a whole number, no range
ValueRange wholeFrom(double low, double high);
ValueRange wholeFromOn(double low);  // `low` or more
ValueRange realFrom(double low, double high);
ValueRange realFromOn(double low);
ValueRange realAbove(double low);
ValueRange wholeChoices(std::vector<const char*> choices);
ValueRange textChoices(std::vector<const char*> choices);
ValueRange keyId();  // 0..176
ValueRange keyIdOrNone();
ValueRange keyPair();  // two key ids; the second counts
ValueRange chord();    // the function key's marker, then the key pressed with it
ValueRange anyText();
ValueRange anyList();
ValueRange anyObject();
ValueRange listOfAtMost(std::size_t elements);

// A parameter's name is its path inside the kind's parameters: "x",
// "down[].x" (a member of the elements of the list "down"),
// "scrollMode.speed" (a member of the object "scrollMode").
struct ParameterMeaning {
  const char* name;
  // How writers write it, as JSON ("300", "\"-1\"", "[{...}]"); null for a
  // member of a list or object, which the list's or object's own shows.
  const char* writtenAs;
  // Unit and what it does; its range is `range`'s.
  const char* what;
  ValueRange range = {};
  // What its kind does where it is absent, where that is not what 0 (off,
  // key 0, nothing) does: the layout check says it of an absent one.
  const char* absent = nullptr;

  // The reference's "unit, range, meaning": the range; then `what`.
  std::string described() const;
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
  // and what it holds; its elements' meaning is the one of "[]" in `own`.
  const char* memberWrittenAs = nullptr;
  const char* memberWhat = nullptr;
};

// Every kind of every section, in the sections' compile order.
const std::vector<KindParameters>& layoutKindParameters();
// Meanings shared by the kinds that have the parameter.
const std::vector<ParameterMeaning>& commonParameterMeanings();
// The meaning of the parameter at `path` of the kind: its own, else the
// common one ("[]": an element of a kind whose member is a list). Null for a
// parameter the table does not describe.
const ParameterMeaning* meaningOf(const KindParameters& kind, std::string_view path);
// The members of a layout record's "info".
const std::vector<ParameterMeaning>& layoutInfoMembers();

// What the layout check judges a parameter's value by. The format gives each
// of these names one meaning wherever a kind has it (an "x" is always a
// point across the screen), so the names alone say it; the reference's
// generator holds every name here to a parameter of the table above.
enum class Measure {
  Point,              // with `y`: a point of the screen
  WholeMilliseconds,  // a time the readers take as whole milliseconds
  Length,             // points a swipe goes
  KeyId,              // a key the player presses; "-1" none
};
struct MeasuredParameter {
  Measure measure;
  const char* name;         // a parameter, or the last step of its path ("x" of "points[].x")
  const char* y = nullptr;  // Point: the parameter of its other coordinate
};
const std::vector<MeasuredParameter>& measuredParameters();

}  // namespace simtool
