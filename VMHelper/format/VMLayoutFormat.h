#pragma once
// The layout format: a layout record ({"info": {...}, "data": layout}) and
// its layout dictionary of up to seven sections. Every entry names its kind
// with the section's selector key and keeps its parameters in a member named
// after the kind: {"keyType": "twoPoint", "twoPoint": {...}}.
//
// Layouts come from the editor, from the maker's servers and from old user
// files, so readers are tolerant: a number may be a JSON number or decimal
// text, a missing parameter reads as 0 / 0.0 / no, a section or entry of the
// wrong shape reads as empty, and a kind a reader does not know is skipped.
// All of it goes through the platform's value conversions, so that the
// compiler, the editor and the store never disagree on one entry.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

class VMLayoutFormat {
 public:
  // --- Layout record -------------------------------------------------------
  static constexpr const char* kInfo = "info";
  static constexpr const char* kData = "data";
  static constexpr const char* kInfoName = "name";
  static constexpr const char* kInfoType = "type";
  static constexpr const char* kInfoKind = "kind";
  static constexpr const char* kDefaultLayoutType = "0";
  static constexpr const char* kUserLayoutType = "1";

  // --- Sections, in the order the compiler runs them -----------------------
  static constexpr const char* kKeysConfig = "keysConfig";
  static constexpr const char* kJoySticksConfig = "joySticksConfig";
  static constexpr const char* kDpadsConfig = "dpadsConfig";
  static constexpr const char* kMouseConfig = "mouseConfig";
  static constexpr const char* kTouchpadConfig = "touchpadConfig";
  static constexpr const char* kCombinedKeysConfig = "combinedKeysConfig";
  static constexpr const char* kGlobalConfig = "globalConfig";

  // --- Selector keys --------------------------------------------------------
  static constexpr const char* kKeyType = "keyType";            // keys, and the wheel entries
  static constexpr const char* kJoyStickType = "joyStickType";  // sticks
  static constexpr const char* kDpadType = "dpadType";          // d-pads
  static constexpr const char* kSpecialMode = "specialMode";    // inside "specialMouse"
  static constexpr const char* kTouchpadMode = "mode";          // the touchpad entry
  static constexpr const char* kCombinedType = "type";          // combination keys

  // --- Members of "mouseConfig" and "globalConfig" -------------------------
  static constexpr const char* kMouseXY = "mouseXY";
  static constexpr const char* kScrollUp = "scrollUp";
  static constexpr const char* kScrollDown = "scrollDown";
  static constexpr const char* kNormalMouse = "normalMouse";
  static constexpr const char* kSpecialMouse = "specialMouse";
  static constexpr const char* kSwitchModeKey = "switchModeKey";
  static constexpr const char* kSwitchMode2Key = "switchMode2Key";
  static constexpr const char* kWzryLines = "wzryLines";

  // --- Entry kinds (selector values) ---------------------------------------
  static constexpr const char* kNormal = "normal";  // keys, sticks, d-pads, touchpad, combination keys
  static constexpr const char* kMoba = "moba";
  static constexpr const char* kMoba2Controller = "moba2controller";
  static constexpr const char* kFire = "fire";
  static constexpr const char* kMultiClick = "multiClick";
  static constexpr const char* kTwoPoint = "twoPoint";
  static constexpr const char* kSmobaMap = "smobaMap";
  static constexpr const char* kFpsView = "fpsView";
  static constexpr const char* kTouchReset = "touchreset";
  static constexpr const char* kTouchRecord = "touchRecord";
  static constexpr const char* kPressClick = "pressClick";
  static constexpr const char* kSwipeMode = "swipeMode";
  static constexpr const char* kDivideMultiClick = "divideMultiClick";
  static constexpr const char* kDivideClick = "divideClick";
  static constexpr const char* kSmobaScan = "smobaScan";
  static constexpr const char* kMfi = "mfi";
  static constexpr const char* kGs = "gs";
  static constexpr const char* kGsCombineKey = "gsCombineKey";
  static constexpr const char* kFps = "fps";          // sticks, mouse, touchpad
  static constexpr const char* kClick = "click";      // wheel entries
  static constexpr const char* kSetting = "setting";  // combination keys: names the function key

  // --- Parameter keys the structure depends on -----------------------------
  static constexpr const char* kDown = "down";      // points of a plain click; the first one counts
  static constexpr const char* kPoints = "points";  // divided clicks
  static constexpr const char* kKeys = "keys";      // combination keys: function key, then the key
  static constexpr const char* kFunKey = "funKey";  // the "setting" entry
  static constexpr const char* kScrollMode = "scrollMode";

  // Writers put "-1" where there is no key; the ids themselves are 0..176.
  static constexpr const char* kNoKey = "-1";

  // How a section holds its entries.
  enum class Shape {
    KeyedEntries,  // object; member name = key id or stick id as decimal text
    EntryList,     // array, in order
    Members,       // object of named members ("mouseConfig", "globalConfig")
    SingleEntry,   // one entry object, or an empty object ("touchpadConfig")
  };
  struct Section {
    const char* name;
    Shape shape;
    const char* selector;                // null where the entries carry none
    std::span<const char* const> kinds;  // the kinds the format holds there
  };
  // The seven sections in compile order. "mouseConfig" lists the kinds of
  // "specialMode" here; the wheel entries have `wheelKinds`.
  static std::span<const Section> sections();
  static const Section* sectionNamed(std::string_view name);
  static std::span<const char* const> wheelKinds();
  static bool holdsKind(std::span<const char* const> kinds, std::string_view kind);

  // --- Records ---------------------------------------------------------------
  // A record has "data" or "info"; any other object is taken as a bare layout
  // dictionary (no section is named either way).
  static bool isRecord(const plat::Json& value);
  // The layout dictionary of a record or of a bare dictionary; an empty
  // object for a record without usable "data" or for a value that is no object.
  static plat::Json layoutOf(const plat::Json& recordOrLayout);
  // The same where it lies, for readers that read in place rather than copy
  // a layout of many entries; it lives as long as the record.
  static const plat::Json& layoutIn(const plat::Json& recordOrLayout);
  // A record as the compiler takes it: records as they are, a bare layout
  // dictionary wrapped as {"data": layout}. The second takes a value given up
  // by its owner without copying it.
  static plat::Json asRecord(const plat::Json& recordOrLayout);
  static plat::Json asRecord(plat::Json&& recordOrLayout);

  struct Info {
    std::string name;
    std::string type;  // kDefaultLayoutType or kUserLayoutType
    std::string kind;  // device kind "0".."5"
    bool operator==(const Info&) const = default;
  };
  // Texts as written; numbers written by older files read as their text.
  static Info infoOf(const plat::Json& record);

  // What the editor writes for a layout without items, sections in its order.
  static plat::Json emptyLayout();

  // --- Sections and entries ---------------------------------------------------
  // The section's value, or null when it is missing.
  static plat::Json sectionOf(const plat::Json& layout, std::string_view name);
  // The members of an object section in enumeration order; none when the
  // section is missing or no object.
  static std::vector<std::pair<std::string, plat::Json>> keyedEntries(const plat::Json& section);
  // The elements of an array section in order; none when it is no array.
  static std::vector<plat::Json> listedEntries(const plat::Json& section);
  // The entry's kind: the text under the selector key; "" when it is missing
  // or no text, which no reader knows.
  static std::string kindOf(const plat::Json& entry, std::string_view selector);
  // The entry's parameters (P): the member named after its kind; null when absent.
  static plat::Json parametersOf(const plat::Json& entry, std::string_view kind);

  // --- Parameters --------------------------------------------------------------
  // A parameter that is absent reads as 0, 0.0 or no. Floats read while a
  // kind reads its entry are checked there (VMLayoutEntry::Reading).
  static float real(const plat::Json& parameters, std::string_view key);
  static std::int64_t integer(const plat::Json& parameters, std::string_view key);
  // Switches: on when the integer value is not 0.
  static bool isOn(const plat::Json& parameters, std::string_view key);
  // The real value truncated toward zero ("150.9" is 150).
  static std::int64_t truncatedReal(const plat::Json& parameters, std::string_view key);
  // The value itself; null when absent.
  static plat::Json object(const plat::Json& parameters, std::string_view key);

  // A key id that can index a slot: the integer value when it lies in 0..176.
  // "-1" (no key) and anything out of range answer nothing; an absent key
  // reads as 0, key id 0, as every absent parameter does.
  static std::optional<std::int64_t> keyId(const plat::Json& value);
  static std::optional<std::int64_t> keyIdFor(const plat::Json& parameters, std::string_view key);
  // The key id of a "keysConfig" member name ("12" is key 12).
  static std::optional<std::int64_t> keyIdOfMember(std::string_view memberName);
};
