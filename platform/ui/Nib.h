#pragma once
// Nibs: view trees described as JSON in a bundle, one "NAME.nib.json" per
// nib-loaded class, turned into live objects with their properties set and
// their outlets and actions connected by name:
//
//   {"objects": [{"id": "panel", "class": "VMToolBarView", "frame": [0, 0, 344, 40],
//                 "properties": {"backgroundColor": [37, 37, 37], "tag": 3},
//                 "subviews": [{"id": "teach", "class": "JXButton", "frame": [4, 4, 32, 32],
//                               "properties": {"image": "teach", "title": {"normal": "", "highlighted": ""}}}]}],
//    "outlets": [{"object": "panel", "name": "teachButton", "destination": "teach"},
//                {"object": "owner", "name": "view", "destination": "panel"}],
//    "actions": [{"control": "teach", "event": "touchUpInside", "target": "owner",
//                 "selector": "teachButtonClicked:"}]}
//
// An object has only "id" (what outlets and actions name it by; "owner" is
// the file's owner), "class" (a runtime class), "frame" (views only),
// "properties" and "subviews". Properties are set in the order written, so
// a slider's range comes before its value; NibValue says how each kind of
// value is written, controlEventNamed the events. An action's target is held
// weakly: a control that outlives it sends to nobody.
//
// The platform's tables (NibClasses.cpp) give views tag, backgroundColor,
// hidden, alpha, userInteractionEnabled, multipleTouchEnabled, exclusiveTouch,
// clipsToBounds, cornerRadius, borderWidth, borderColor, autoresizingMask (a
// list of "flexibleLeftMargin", "flexibleWidth", ...) and contentMode
// ("scaleToFill", "scaleAspectFit", "center", "top", ... "bottomRight");
// controls enabled and selected; buttons title, titleColor, image and
// backgroundImage per state, font, contentEdgeInsets, titleEdgeInsets,
// imageEdgeInsets, imageContentMode, adjustsFontSizeToFitWidth,
// minimumScaleFactor and lineBreakMode ("truncatingTail",
// "truncatingMiddle"); labels text, font, textColor,
// textAlignment ("left", "center", "right") and numberOfLines; image views
// image; switches on; sliders minimumValue, maximumValue, value and continuous;
// steppers the same range and value, stepValue (above 0) and wraps; segmented
// controls segments, selectedSegmentIndex and tintColor; scroll views
// scrollEnabled, delaysContentTouches and canCancelContentTouches; tables
// rowHeight, sectionHeaderHeight, allowsSelection and separatorStyle ("none",
// "singleLine"); table cells accessoryType ("none", "checkmark") and
// selectionStyle ("none", "default"); text fields and text views text, font,
// textColor and textAlignment, a field also placeholder, a text view also
// editable and selectable; a view controller its outlet "view".
//
// Every class a description may name registers, once, a small table: how to
// make one, the properties a description may set, its outlets and its action
// selectors. A runtime subclass inherits its superclasses' tables, so a
// library button gets everything a button has. Descriptions come from outside
// the code (the resource bundle), so each one goes through the JSON reader and
// any name the tables lack is an error naming the description and the entry,
// never a crash and never a half-connected owner.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

class Bundle;
class Control;
class ImageFile;
class Process;

struct NibError {
  enum class Kind {
    Missing,              // no such description in the bundle
    Unreadable,           // too large, too deep, or no JSON
    Malformed,            // JSON of the wrong shape
    TooManyObjects,       // beyond kMaxNibObjects
    UnknownClass,         // no runtime class, or one that no table can make
    UnknownProperty,      // the class's tables have no such property
    BadValue,             // a property value of the wrong kind
    UnknownObject,        // an id that names no object of the description
    DuplicateId,          // two objects with one id
    UnknownOutlet,        // the class's tables have no such outlet
    WrongClass,           // an outlet's object, or an action's control, of the wrong class
    UnknownAction,        // the target's tables have no such selector
    UnknownControlEvent,  // no control event of that name
    NoOwner,              // "owner" named while loading without one
  };
  Kind kind = Kind::Malformed;
  std::string nib;     // the description's file name, "VMToolBarView.nib.json"
  std::string entry;   // where in it: "objects[0].subviews[2].properties.title"
  std::string detail;  // what is wrong, in words
  // "<nib>: <entry>: <detail>".
  std::string message() const;
};

struct NibLoading {
  std::vector<std::shared_ptr<Object>> topLevelObjects;
  std::optional<NibError> error;

  // The first top-level object as a T; null when there is none or it is no T.
  template <class T>
  std::shared_ptr<T> first() const {
    return topLevelObjects.empty() ? nullptr : std::dynamic_pointer_cast<T>(topLevelObjects.front());
  }
};

// More objects than any screen has; a description beyond it is refused
// before anything is made, so a hostile file cannot make millions of views.
inline constexpr std::size_t kMaxNibObjects = 10000;

// One property value of a description, read by a property's setter. Each
// reader answers nothing when the value is of another kind, and the setter
// then answers NO: the loader turns that into a BadValue error.
class NibValue {
 public:
  NibValue(const Json& json, const Bundle* bundle) : json_(json), bundle_(bundle) {}
  const Json& json() const { return json_; }

  std::optional<double> number() const;
  std::optional<long> integer() const;  // a whole number
  std::optional<bool> boolean() const;
  std::optional<std::string> text() const;
  // [x, y, width, height].
  std::optional<Rect> rect() const;
  // [top, left, bottom, right].
  std::optional<EdgeInsets> insets() const;
  // [red, green, blue] or [red, green, blue, alpha]: 0..255 as the editor's
  // look is written, alpha 0..1; or "clear", "black", "white".
  std::optional<Color> color() const;
  // {"size": 15, "bold": true, "name": "..."}; size alone is the system font.
  std::optional<Font> font() const;
  // The name of a png of the bundle the description came from.
  std::optional<std::shared_ptr<ImageFile>> image() const;
  // The list of texts ["a", "b"].
  std::optional<std::vector<std::string>> texts() const;

  // Values per control state: a plain value is the normal state's, an object
  // names states ("normal", "highlighted", "disabled", "selected").
  // Each value is read with `read`; nothing when any state or value is bad.
  template <class V, class Read>
  std::optional<std::vector<std::pair<unsigned, V>>> perState(Read read) const;

 private:
  std::optional<unsigned> stateNamed(std::string_view name) const;
  const Json& json_;
  const Bundle* bundle_;
};

// The control event of a name as descriptions write it ("touchUpInside",
// "valueChanged", ...), or nothing.
std::optional<unsigned> controlEventNamed(std::string_view name);

// How the library loads a class's description: a view "with no owner,
// answering its first top-level object", or a view controller that is the
// description's owner (`initWithNibName:bundle:`).
enum class NibRole { None, FirstObject, Owner };

namespace nib {

// The type-erased table of one class. Use NibClass<T> to fill one.
struct ClassTable {
  struct Outlet {
    std::function<bool(const std::shared_ptr<Object>& value)> fits;
    std::function<void(Object& self, const std::shared_ptr<Object>& value)> set;
  };
  std::string name;
  std::string superclass;
  std::function<std::shared_ptr<Object>()> make;
  std::vector<std::pair<std::string, std::function<bool(Object&, const NibValue&)>>> properties;
  std::vector<std::pair<std::string, Outlet>> outlets;
  std::vector<std::pair<std::string, std::function<void(Object& target, Control& sender)>>> actions;
  NibRole role = NibRole::None;
};

// A new table, kept for the life of the program; its runtime class is
// registered in every new process (after the platform's own classes).
ClassTable& addClassTable(std::string name, std::string superclass);
// The table a class registered itself, or null.
const ClassTable* classTable(std::string_view name);
// Every registered table, in registration order.
std::vector<const ClassTable*> classTables();
// Registers the runtime classes of the tables that the process lacks.
void registerRuntimeClasses(Process& process);

}  // namespace nib

// The registration of a class: a static instance per class, in its own file.
//
//   const plat::NibClass<VMToolBarView> kNib = plat::NibClass<VMToolBarView>("VMToolBarView", "UIView")
//       .outlet<plat::Button>("teachButton", &VMToolBarView::setTeachButton)
//       .action("teachButtonClicked:", &VMToolBarView::teachButtonClicked)
//       .loadedFromNib(plat::NibRole::FirstObject);
template <class T>
class NibClass {
 public:
  NibClass(std::string name, std::string superclass)
      : table_(&nib::addClassTable(std::move(name), std::move(superclass))) {
    if constexpr (std::is_default_constructible_v<T>)
      table_->make = [] { return std::shared_ptr<Object>(std::make_shared<T>()); };
  }
  // How a description makes one; the default is T's default constructor.
  NibClass& make(std::function<std::shared_ptr<T>()> make) {
    table_->make = [make = std::move(make)]() -> std::shared_ptr<Object> { return make(); };
    return *this;
  }
  // A class that descriptions only name as an owner or a superclass.
  NibClass& notMade() {
    table_->make = nullptr;
    return *this;
  }
  // `set` answers NO for a value it cannot take.
  NibClass& property(std::string name, std::function<bool(T&, const NibValue&)> set) {
    table_->properties.emplace_back(std::move(name), [set = std::move(set)](Object& self, const NibValue& value) {
      auto* t = dynamic_cast<T*>(&self);
      return t && set(*t, value);
    });
    return *this;
  }
  // An outlet that takes objects of class V (and null).
  template <class V = Object, class Set>
  NibClass& outlet(std::string name, Set set) {
    std::function<void(T&, std::shared_ptr<V>)> setter(std::move(set));
    nib::ClassTable::Outlet o;
    o.fits = [](const std::shared_ptr<Object>& value) { return !value || std::dynamic_pointer_cast<V>(value); };
    o.set = [setter](Object& self, const std::shared_ptr<Object>& value) {
      if (auto* t = dynamic_cast<T*>(&self)) setter(*t, std::dynamic_pointer_cast<V>(value));
    };
    table_->outlets.emplace_back(std::move(name), std::move(o));
    return *this;
  }
  // An action selector ("backButtonClicked:"); it receives the control.
  template <class Act>
  NibClass& action(std::string selector, Act act) {
    std::function<void(T&, Control&)> fn(std::move(act));
    table_->actions.emplace_back(std::move(selector), [fn](Object& target, Control& sender) {
      if (auto* t = dynamic_cast<T*>(&target)) fn(*t, sender);
    });
    return *this;
  }
  // The class has a description "NAME.nib.json" in the resource bundle,
  // loaded in this role; the shipped-descriptions test holds them to it.
  NibClass& loadedFromNib(NibRole role) {
    table_->role = role;
    return *this;
  }

 private:
  nib::ClassTable* table_;
};

class Nib {
 public:
  static constexpr const char* kExtension = "nib.json";

  // Loads "NAME.nib.json" of the bundle. The owner (may be null) is what
  // "owner" names in outlets and actions. Nothing of the owner changes
  // unless the whole description loads; then every object made gets
  // `awakeFromNib`, in the order the description lists them, a view
  // before its subviews.
  static NibLoading loadNibNamed(const std::shared_ptr<Bundle>& bundle, std::string_view name,
                                 const std::shared_ptr<Object>& owner);
  // The same from a text; `nibName` names it in errors, `bundle` (may be
  // null) is where images are found.
  static NibLoading loadText(std::string_view text, std::string_view nibName, const std::shared_ptr<Bundle>& bundle,
                             const std::shared_ptr<Object>& owner);

  // A new object of the class as a description would make it (no
  // properties, no awakeFromNib): what a table's cell factory uses.
  static std::shared_ptr<Object> instantiate(std::string_view className);
  // The first top-level object of NAME loaded with no owner, as tables and
  // collections make cells from a registered nib; a description that fails
  // to load is logged and gives null.
  static std::shared_ptr<Object> firstObjectNamed(const std::shared_ptr<Bundle>& bundle, std::string_view name);

  // Checks a bundle against the registered tables: every description loads
  // (a class loaded as owner with an instance of it as owner, and a view
  // controller's description must connect its "view"), its first top-level
  // object is of its class when that is how the class loads, every
  // description is named after a class registered as nib-loaded, and every
  // such class has its description. Answers one error per fault.
  static std::vector<NibError> checkBundle(const std::shared_ptr<Bundle>& bundle);
};

template <class V, class Read>
std::optional<std::vector<std::pair<unsigned, V>>> NibValue::perState(Read read) const {
  std::vector<std::pair<unsigned, V>> out;
  if (!json_.is_object()) {
    auto v = read(*this);
    if (!v) return std::nullopt;
    out.emplace_back(0u, std::move(*v));
    return out;
  }
  for (const auto& [key, value] : json_.items()) {
    auto state = stateNamed(key);
    auto v = read(NibValue(value, bundle_));
    if (!state || !v) return std::nullopt;
    out.emplace_back(*state, std::move(*v));
  }
  return out;
}

}  // namespace plat
