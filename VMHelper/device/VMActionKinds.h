#pragma once
// The registry of action kinds: one row per kind a layout can name, saying
// where the compiler finds it, which action class it makes and how. The
// layout compiler has no kind list of its own: it looks every entry's kind up
// here, so adding a kind means writing its action class and adding one row.
//
// A kind without a row binds nothing: by design ("fire" only marks where a
// view control's fire key sits; the combination "setting" entry names the
// function key and is the compiler's own), or because the layout format does
// not hold it, and then the compiler says so.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"

class VMAction;
class VMLayoutEntry;

class VMActionKinds {
 public:
  // Where in a layout a kind is compiled from.
  enum class Place {
    Keys,          // "keysConfig", selector "keyType"
    Sticks,        // "joySticksConfig", "joyStickType"
    Dpads,         // "dpadsConfig", "dpadType"
    Mouse,         // "mouseConfig" "mouseXY" "specialMouse", "specialMode"
    Wheels,        // "mouseConfig" "scrollUp" and "scrollDown", "keyType"
    Touchpad,      // "touchpadConfig", "mode"
    CombinedKeys,  // "combinedKeysConfig", "type"
    Global,        // "globalConfig": the member name is the kind
  };
  // The section a place lies in and the key that names an entry's kind
  // there; null for the global section, whose member names are the kinds.
  static const char* sectionOf(Place place);
  static const char* selectorOf(Place place);

  // A new action with the properties the entry gives it, or null when the
  // entry is refused (`VMLayoutEntry::refusal` says why).
  using Factory = std::shared_ptr<VMAction> (*)(VMLayoutEntry& entry);

  // A key slot an action sits in besides the slot of its place (the
  // modifier keys of a stick, the direction keys of a d-pad). An optional one
  // is bound only when the layout names a key (0 or more).
  struct KeyBinding {
    const char* name;  // the parameter, for the log
    std::int64_t keyId;
    bool optional;
  };
  // The key slots of a made action, in binding order.
  using KeyBindings = std::vector<KeyBinding> (*)(const VMAction& action);

  // A controller an action is steered by besides its key (the aiming stick
  // of a MOBA skill key), by its controller code: 0 and 1 the stick slots, 2
  // the mouse slot, 3 the touchpad slot; larger codes bind no slot.
  // `pointReports`: the touchpad must report points for it.
  struct ControllerBinding {
    const char* name;  // the parameter, for the log
    std::int64_t code;
    bool pointReports;
  };
  // The controller slots of a made action, in binding order, after its key
  // slot; from the action, or from the entry's parameters for a code the
  // action does not keep.
  using ControllerBindings = std::vector<ControllerBinding> (*)(const VMAction& action, const plat::Json& parameters);

  struct Kind {
    Place place;
    const char* name;       // the selector value (for Global, the member name)
    const char* className;  // runtime class of the action it makes
    Factory make;
    KeyBindings keys = nullptr;                // null: the place's slot only
    ControllerBindings controllers = nullptr;  // null: no controller slot
  };

  static std::span<const Kind> all();
  // The row of a kind at a place; null when it has none.
  static const Kind* find(Place place, std::string_view name);
  // The kind's action made from the entry, properties set and made active
  // (unless `activate` is NO: a probe's actions never run); null when the
  // entry is refused.
  static std::shared_ptr<VMAction> makeAction(const Kind& kind, VMLayoutEntry& entry, bool activate = true);
};
