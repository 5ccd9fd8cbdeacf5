#include "platform/ui/Nib.h"

#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace plat {

std::string NibError::message() const { return nib + ": " + entry + ": " + detail; }

// ---- values -----------------------------------------------------------------

std::optional<double> NibValue::number() const {
  if (!json_.is_number()) return std::nullopt;
  return json_.get<double>();
}

std::optional<long> NibValue::integer() const {
  if (json_.is_number_integer()) {
    // Unsigned values beyond long's range are no tag or index anyone writes.
    if (json_.is_number_unsigned() &&
        json_.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long>::max()))
      return std::nullopt;
    return json_.get<long>();
  }
  return std::nullopt;
}

std::optional<bool> NibValue::boolean() const {
  if (!json_.is_boolean()) return std::nullopt;
  return json_.get<bool>();
}

std::optional<std::string> NibValue::text() const {
  if (!json_.is_string()) return std::nullopt;
  return json_.get<std::string>();
}

namespace {
// Exactly `n` numbers, or nothing.
std::optional<std::vector<double>> numbers(const Json& json, std::size_t n) {
  if (!json.is_array() || json.size() != n) return std::nullopt;
  std::vector<double> out;
  for (const auto& v : json) {
    if (!v.is_number()) return std::nullopt;
    out.push_back(v.get<double>());
  }
  return out;
}
}  // namespace

std::optional<Rect> NibValue::rect() const {
  auto v = numbers(json_, 4);
  if (!v) return std::nullopt;
  return Rect::make((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

std::optional<EdgeInsets> NibValue::insets() const {
  auto v = numbers(json_, 4);
  if (!v) return std::nullopt;
  return EdgeInsets{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::optional<Color> NibValue::color() const {
  if (json_.is_string()) {
    const auto& name = json_.get_ref<const std::string&>();
    if (name == "clear") return Color::clear();
    if (name == "black") return Color::black();
    if (name == "white") return Color::whiteColor();
    return std::nullopt;
  }
  auto v = numbers(json_, json_.is_array() && json_.size() == 4 ? 4 : 3);
  if (!v) return std::nullopt;
  for (std::size_t i = 0; i < 3; ++i)
    if ((*v)[i] < 0 || (*v)[i] > 255) return std::nullopt;
  const double alpha = v->size() == 4 ? (*v)[3] : 1.0;
  if (alpha < 0 || alpha > 1) return std::nullopt;
  return Color{(*v)[0] / 255.0, (*v)[1] / 255.0, (*v)[2] / 255.0, alpha};
}

std::optional<Font> NibValue::font() const {
  if (!json_.is_object()) return std::nullopt;
  Font font = Font::systemFontOfSize(17);
  for (const auto& [key, value] : json_.items()) {
    if (key == "size" && value.is_number() && value.get<double>() > 0)
      font.pointSize = value.get<double>();
    else if (key == "bold" && value.is_boolean())
      font.bold = value.get<bool>();
    else if (key == "name" && value.is_string())
      font.name = value.get<std::string>();
    else
      return std::nullopt;
  }
  return font;
}

std::optional<std::shared_ptr<ImageFile>> NibValue::image() const {
  if (json_.is_null()) return std::shared_ptr<ImageFile>();
  if (!json_.is_string() || !bundle_) return std::nullopt;
  const auto& name = json_.get_ref<const std::string&>();
  // Pictures are kept at twice the point size, as the editor's are.
  for (const std::string& file : {name, name + "@2x"})
    if (auto path = bundle_->pathForResource(file, "png"))
      if (auto image = ImageFile::imageWithContentsOfFile(*path)) return image;
  return std::nullopt;
}

std::optional<std::vector<std::string>> NibValue::texts() const {
  if (!json_.is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& v : json_) {
    if (!v.is_string()) return std::nullopt;
    out.push_back(v.get<std::string>());
  }
  return out;
}

std::optional<unsigned> NibValue::stateNamed(std::string_view name) const {
  static const std::pair<std::string_view, unsigned> kStates[] = {{"normal", ControlStateNormal},
                                                                  {"highlighted", ControlStateHighlighted},
                                                                  {"disabled", ControlStateDisabled},
                                                                  {"selected", ControlStateSelected}};
  for (const auto& [n, state] : kStates)
    if (n == name) return state;
  return std::nullopt;
}

std::optional<unsigned> controlEventNamed(std::string_view name) {
  static const std::pair<std::string_view, unsigned> kEvents[] = {
      {"touchDown", ControlEventTouchDown},
      {"touchDownRepeat", ControlEventTouchDownRepeat},
      {"touchDragInside", ControlEventTouchDragInside},
      {"touchDragOutside", ControlEventTouchDragOutside},
      {"touchDragEnter", ControlEventTouchDragEnter},
      {"touchDragExit", ControlEventTouchDragExit},
      {"touchUpInside", ControlEventTouchUpInside},
      {"touchUpOutside", ControlEventTouchUpOutside},
      {"touchCancel", ControlEventTouchCancel},
      {"valueChanged", ControlEventValueChanged},
      {"allEvents", ControlEventAllEvents},
  };
  for (const auto& [n, event] : kEvents)
    if (n == name) return event;
  return std::nullopt;
}

// ---- class tables -----------------------------------------------------------

namespace nib {
namespace {
// A deque: tables are handed out by reference while more are added.
std::deque<ClassTable>& tables() {
  static std::deque<ClassTable> all;
  return all;
}
}  // namespace

ClassTable& addClassTable(std::string name, std::string superclass) {
  auto& t = tables().emplace_back();
  t.name = std::move(name);
  t.superclass = std::move(superclass);
  return t;
}

const ClassTable* classTable(std::string_view name) {
  // The latest registration of a name wins, so a test may stand in for a class.
  const auto& all = tables();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::vector<const ClassTable*> classTables() {
  std::vector<const ClassTable*> out;
  for (const auto& t : tables()) out.push_back(&t);
  return out;
}

void registerRuntimeClasses(Process& process) {
  Runtime& rt = process.runtime();
  // A table may be registered before its superclass's: go round until no
  // class can be added any more.
  for (bool added = true; added;) {
    added = false;
    for (const auto& t : tables())
      if (!rt.hasClass(t.name) && rt.hasClass(t.superclass)) added |= rt.registerClass(t.name, t.superclass);
  }
}

}  // namespace nib

namespace {

// The member of a class's tables (its own first, then its superclasses'),
// found along the runtime's class chain.
template <class Member>
const Member* findMember(std::string_view cls, std::vector<std::pair<std::string, Member>> nib::ClassTable::*list,
                         std::string_view name) {
  const Runtime& rt = runtime();
  if (!rt.hasClass(cls)) return nullptr;
  for (std::optional<std::string> c{std::string(cls)}; c && !c->empty(); c = rt.superclassOf(*c)) {
    if (const auto* table = nib::classTable(*c))
      for (const auto& [n, member] : table->*list)
        if (n == name) return &member;
  }
  return nullptr;
}

std::string inQuotes(std::string_view text) {
  // Names from the description are quoted in errors; a long one is cut so a
  // log line stays a line.
  constexpr std::size_t kMaxQuoted = 80;
  std::string out = "\"";
  out += text.substr(0, kMaxQuoted);
  if (text.size() > kMaxQuoted) out += "...";
  return out + "\"";
}

class Loader {
 public:
  Loader(std::string nibName, std::shared_ptr<Bundle> bundle, std::shared_ptr<Object> owner)
      : nib_(std::move(nibName)), bundle_(std::move(bundle)), owner_(std::move(owner)) {}

  NibLoading load(std::string_view text) {
    NibLoading out;
    auto reading = readJson(text, nib_);
    if (!reading.value) {
      fail(NibError::Kind::Unreadable, "(text)", reading.error->message());
    } else {
      run(*reading.value);
    }
    if (error_) {
      out.error = std::move(error_);
      return out;
    }
    for (auto& connect : connections_) connect();
    // Awoken only once everything is connected, so that an object may use
    // its outlets, and the owner's, in awakeFromNib.
    for (const auto& object : made_)
      if (auto* r = dynamic_cast<Responder*>(object.get())) r->awakeFromNib();
    out.topLevelObjects = std::move(topLevel_);
    return out;
  }

 private:
  bool fail(NibError::Kind kind, std::string entry, std::string detail) {
    if (!error_) error_ = NibError{kind, nib_, std::move(entry), std::move(detail)};
    return false;
  }

  // Every key of the entry is one of `allowed`.
  bool keysAmong(const Json& entry, const std::string& where, std::initializer_list<std::string_view> allowed) {
    if (!entry.is_object()) return fail(NibError::Kind::Malformed, where, "not an object");
    for (const auto& [key, value] : entry.items()) {
      bool known = false;
      for (auto a : allowed) known |= a == key;
      if (!known) return fail(NibError::Kind::Malformed, where, "unknown key " + inQuotes(key));
    }
    return true;
  }

  const std::string* textAt(const Json& entry, const std::string& where, const char* key, bool required = true) {
    auto it = entry.find(key);
    if (it == entry.end()) {
      if (required) fail(NibError::Kind::Malformed, where, std::string("no \"") + key + "\"");
      return nullptr;
    }
    if (!it->is_string()) {
      fail(NibError::Kind::Malformed, where + "." + key, "not a text");
      return nullptr;
    }
    return &it->get_ref<const std::string&>();
  }

  // `where` names the entry holding the list; "" the description itself.
  const Json* listAt(const Json& entry, const std::string& where, const char* key, bool required) {
    auto it = entry.find(key);
    if (it == entry.end()) {
      if (required)
        fail(NibError::Kind::Malformed, where.empty() ? "(top)" : where, std::string("no \"") + key + "\" list");
      return nullptr;
    }
    if (!it->is_array()) {
      fail(NibError::Kind::Malformed, where.empty() ? key : where + "." + key, "not a list");
      return nullptr;
    }
    return &*it;
  }

  void run(const Json& doc) {
    if (!keysAmong(doc, "(top)", {"objects", "outlets", "actions"})) return;
    const Json* objects = listAt(doc, "", "objects", true);
    if (!objects) return;
    for (std::size_t i = 0; i < objects->size() && !error_; ++i) {
      auto object = make((*objects)[i], "objects[" + std::to_string(i) + "]", nullptr);
      if (object) topLevel_.push_back(object);
    }
    if (error_) return;
    if (const Json* outlets = listAt(doc, "", "outlets", false))
      for (std::size_t i = 0; i < outlets->size() && !error_; ++i)
        outlet((*outlets)[i], "outlets[" + std::to_string(i) + "]");
    if (error_) return;
    if (const Json* actions = listAt(doc, "", "actions", false))
      for (std::size_t i = 0; i < actions->size() && !error_; ++i)
        action((*actions)[i], "actions[" + std::to_string(i) + "]");
  }

  std::shared_ptr<Object> make(const Json& entry, const std::string& where, View* superview) {
    if (!keysAmong(entry, where, {"id", "class", "frame", "properties", "subviews"})) return nullptr;
    if (made_.size() >= kMaxNibObjects) {
      fail(NibError::Kind::TooManyObjects, where, "more than " + std::to_string(kMaxNibObjects) + " objects");
      return nullptr;
    }
    const std::string* cls = textAt(entry, where, "class");
    if (!cls) return nullptr;
    const std::string* id = textAt(entry, where, "id", false);
    if (error_) return nullptr;
    if (!runtime().hasClass(*cls)) {
      fail(NibError::Kind::UnknownClass, where, "no class " + inQuotes(*cls));
      return nullptr;
    }
    auto object = Nib::instantiate(*cls);
    if (!object) {
      fail(NibError::Kind::UnknownClass, where, "class " + inQuotes(*cls) + " is not made from nibs");
      return nullptr;
    }
    if (object->className() != *cls) {
      // A table whose maker builds another class would connect the wrong members.
      fail(NibError::Kind::UnknownClass, where,
           "class " + inQuotes(*cls) + " made an object of " + object->className());
      return nullptr;
    }
    made_.push_back(object);
    if (id) {
      if (*id == "owner" || ids_.count(*id)) {
        fail(NibError::Kind::DuplicateId, where + ".id", "the id " + inQuotes(*id) + " is taken");
        return nullptr;
      }
      ids_.emplace(*id, object);
    }
    auto* view = dynamic_cast<View*>(object.get());
    if (superview && !view) {
      fail(NibError::Kind::WrongClass, where, inQuotes(*cls) + " is no view, so it is no subview");
      return nullptr;
    }
    if (auto it = entry.find("frame"); it != entry.end()) {
      auto frame = NibValue(*it, bundle_.get()).rect();
      if (!view || !frame) {
        fail(NibError::Kind::BadValue, where + ".frame", view ? "not [x, y, width, height]" : "only views have frames");
        return nullptr;
      }
      view->setFrame(*frame);
    }
    if (auto it = entry.find("properties"); it != entry.end()) {
      if (!it->is_object()) {
        fail(NibError::Kind::Malformed, where + ".properties", "not an object");
        return nullptr;
      }
      // In the order written: a slider's range before its value.
      for (const auto& [name, value] : it->items()) {
        const std::string at = where + ".properties." + name;
        const auto* set = findMember(*cls, &nib::ClassTable::properties, name);
        if (!set) {
          fail(NibError::Kind::UnknownProperty, at, "no property " + inQuotes(name) + " of " + *cls);
          return nullptr;
        }
        if (!(*set)(*object, NibValue(value, bundle_.get()))) {
          fail(NibError::Kind::BadValue, at, "a value " + *cls + " cannot take as " + inQuotes(name));
          return nullptr;
        }
      }
    }
    if (superview) superview->addSubview(std::dynamic_pointer_cast<View>(object));
    if (const Json* subviews = listAt(entry, where, "subviews", false)) {
      if (!view) {
        fail(NibError::Kind::WrongClass, where + ".subviews", inQuotes(*cls) + " is no view, so it has no subviews");
        return nullptr;
      }
      for (std::size_t i = 0; i < subviews->size() && !error_; ++i)
        make((*subviews)[i], where + ".subviews[" + std::to_string(i) + "]", view);
    }
    return error_ ? nullptr : object;
  }

  // "owner" or an object's id.
  std::shared_ptr<Object> objectNamed(const std::string& name, const std::string& where) {
    if (name == "owner") {
      if (!owner_) fail(NibError::Kind::NoOwner, where, "names the owner, but the nib is loaded without one");
      return owner_;
    }
    auto it = ids_.find(name);
    if (it == ids_.end()) {
      fail(NibError::Kind::UnknownObject, where, "no object with the id " + inQuotes(name));
      return nullptr;
    }
    return it->second;
  }

  void outlet(const Json& entry, const std::string& where) {
    if (!keysAmong(entry, where, {"object", "name", "destination"})) return;
    const std::string* of = textAt(entry, where, "object");
    const std::string* name = textAt(entry, where, "name");
    const std::string* to = textAt(entry, where, "destination");
    if (error_) return;
    auto object = objectNamed(*of, where + ".object");
    auto destination = objectNamed(*to, where + ".destination");
    if (error_) return;
    const auto* o = findMember(object->className(), &nib::ClassTable::outlets, *name);
    if (!o)
      return (void)fail(NibError::Kind::UnknownOutlet, where,
                        "no outlet " + inQuotes(*name) + " of " + object->className());
    if (!o->fits(destination))
      return (void)fail(
          NibError::Kind::WrongClass, where,
          "the outlet " + inQuotes(*name) + " of " + object->className() + " takes no " + destination->className());
    connections_.push_back([set = o->set, object, destination] { set(*object, destination); });
  }

  void action(const Json& entry, const std::string& where) {
    if (!keysAmong(entry, where, {"control", "event", "target", "selector"})) return;
    const std::string* controlName = textAt(entry, where, "control");
    const std::string* eventName = textAt(entry, where, "event");
    const std::string* targetName = textAt(entry, where, "target");
    const std::string* selector = textAt(entry, where, "selector");
    if (error_) return;
    auto object = objectNamed(*controlName, where + ".control");
    auto target = objectNamed(*targetName, where + ".target");
    if (error_) return;
    auto control = std::dynamic_pointer_cast<Control>(object);
    if (!control)
      return (void)fail(NibError::Kind::WrongClass, where + ".control", object->className() + " is no control");
    auto events = controlEventNamed(*eventName);
    if (!events)
      return (void)fail(NibError::Kind::UnknownControlEvent, where + ".event",
                        "no control event " + inQuotes(*eventName));
    const auto* act = findMember(target->className(), &nib::ClassTable::actions, *selector);
    if (!act)
      return (void)fail(NibError::Kind::UnknownAction, where + ".selector",
                        "no action " + inQuotes(*selector) + " of " + target->className());
    // The target is held weakly, as the platform does not retain it: a
    // control that outlives its owner sends to nobody instead of to freed memory.
    std::weak_ptr<Object> weakTarget = target;
    connections_.push_back([control, events = *events, act = *act, weakTarget, key = target.get()] {
      control->addTarget(
          key,
          [act, weakTarget](Control& sender) {
            if (auto t = weakTarget.lock()) act(*t, sender);
          },
          events);
    });
  }

  std::string nib_;
  std::shared_ptr<Bundle> bundle_;
  std::shared_ptr<Object> owner_;
  std::optional<NibError> error_;
  std::map<std::string, std::shared_ptr<Object>, std::less<>> ids_;
  std::vector<std::shared_ptr<Object>> made_;
  std::vector<std::shared_ptr<Object>> topLevel_;
  std::vector<std::function<void()>> connections_;
};

std::string fileNameOf(std::string_view name) { return std::string(name) + "." + Nib::kExtension; }

}  // namespace

NibLoading Nib::loadText(std::string_view text, std::string_view nibName, const std::shared_ptr<Bundle>& bundle,
                         const std::shared_ptr<Object>& owner) {
  return Loader(std::string(nibName), bundle, owner).load(text);
}

NibLoading Nib::loadNibNamed(const std::shared_ptr<Bundle>& bundle, std::string_view name,
                             const std::shared_ptr<Object>& owner) {
  const std::string file = fileNameOf(name);
  NibLoading out;
  auto path = bundle ? bundle->pathForResource(name, kExtension) : std::nullopt;
  if (!path) {
    out.error = NibError{NibError::Kind::Missing, file, "(file)", "not in the bundle"};
    return out;
  }
  // Asked first, so that a huge file is never read into memory.
  if (auto bytes = files::size(*path); bytes && *bytes > limits::kMaxJsonBytes) {
    out.error = NibError{NibError::Kind::Unreadable, file, "(file)", "larger than the JSON reader takes"};
    return out;
  }
  auto text = files::read(*path);
  if (!text) {
    out.error = NibError{NibError::Kind::Missing, file, "(file)", "cannot be read"};
    return out;
  }
  return loadText(*text, file, bundle, owner);
}

std::shared_ptr<Object> Nib::instantiate(std::string_view className) {
  const auto* table = nib::classTable(className);
  if (!table || !table->make || !runtime().hasClass(className)) return nullptr;
  return table->make();
}

std::shared_ptr<Object> Nib::firstObjectNamed(const std::shared_ptr<Bundle>& bundle, std::string_view name) {
  auto loading = loadNibNamed(bundle, name, nullptr);
  if (loading.error) {
    logLine("nib not loaded: " + loading.error->message());
    return nullptr;
  }
  return loading.topLevelObjects.empty() ? nullptr : loading.topLevelObjects.front();
}

std::vector<NibError> Nib::checkBundle(const std::shared_ptr<Bundle>& bundle) {
  std::vector<NibError> errors;
  std::set<std::string> described;
  const std::string suffix = std::string(".") + kExtension;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(bundle->bundlePath(), ec)) {
    const std::string file = item.path().filename().string();
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    described.insert(file.substr(0, file.size() - suffix.size()));
  }
  for (const auto& name : described) {
    const std::string file = fileNameOf(name);
    const auto* table = nib::classTable(name);
    if (!table || table->role == NibRole::None) {
      errors.push_back(
          {NibError::Kind::UnknownClass, file, "(file)", "names no class registered as loaded from a nib"});
      continue;
    }
    std::shared_ptr<Object> owner;
    if (table->role == NibRole::Owner) {
      owner = instantiate(name);
      if (!owner) {
        errors.push_back({NibError::Kind::UnknownClass, file, "(file)", "its owner class cannot be made"});
        continue;
      }
    }
    auto loading = loadNibNamed(bundle, name, owner);
    if (loading.error) {
      errors.push_back(*loading.error);
      continue;
    }
    if (table->role == NibRole::FirstObject) {
      auto first = loading.first<Object>();
      if (!first || !first->isKindOfClass(name))
        errors.push_back({NibError::Kind::WrongClass, file, "objects[0]",
                          "the first top-level object is no " + name + ", which the class loads it as"});
    } else if (auto controller = std::dynamic_pointer_cast<ViewController>(owner);
               controller && !controller->isViewLoaded()) {
      errors.push_back({NibError::Kind::UnknownOutlet, file, "outlets", "the owner's \"view\" is not connected"});
    }
  }
  for (const auto* table : nib::classTables())
    if (table->role != NibRole::None && !described.count(table->name) && nib::classTable(table->name) == table)
      errors.push_back({NibError::Kind::Missing, fileNameOf(table->name), "(file)",
                        "the class " + table->name + " is loaded from it, but the bundle has none"});
  return errors;
}

}  // namespace plat
