#include "tools/vmhelper-sim/LayoutReference.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/World.h"
#include "sim/SimController.h"
#include "tools/vmhelper-sim/LayoutParameters.h"
#include "tools/vmhelper-sim/LayoutProbe.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimNumbers.h"

namespace simtool {

namespace {

using F = VMLayoutFormat;
using As = plat::ValueReads::As;

// The key a probe's "keysConfig" entry stands under: A, which every pad has.
constexpr const char* kProbeKey = "4";

bool isTopLevel(std::string_view name) { return name.find_first_of(".[") == std::string_view::npos; }

bool holds(const std::vector<const char*>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

std::string join(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Numbers as decimal text, as most stored layouts hold them: the readers then
// tell how they read each one.
plat::Json asTexts(const plat::Json& value) {
  if (value.is_number()) return value.dump();
  if (!value.is_structured()) return value;
  plat::Json copy = value;
  for (auto& member : copy) member = asTexts(member);
  return copy;
}

const KindParameters* mouseItself() {
  const auto& kinds = layoutKindParameters();
  const auto it =
      std::find_if(kinds.begin(), kinds.end(), [](const auto& k) { return k.place == EntryPlace::MouseXY; });
  return it == kinds.end() ? nullptr : &*it;
}

// The stick a probe's "joySticksConfig" entry stands under: the right one
// for a view control, as players have it.
std::string keyedMember(const KindParameters& kind) {
  if (kind.section != std::string_view(F::kJoySticksConfig)) return kProbeKey;
  return kind.kind == std::string_view(F::kFps) ? "1" : "0";
}

}  // namespace

// The kind's parameters as their writers write them.
plat::Json writtenParametersOf(const KindParameters& kind) {
  if (kind.memberWrittenAs) return plat::Json::parse(kind.memberWrittenAs);
  plat::Json parameters = plat::Json::object();
  for (const char* name : kind.names)
    if (const auto* meaning = meaningOf(kind, name); meaning && meaning->writtenAs && isTopLevel(name))
      parameters[name] = plat::Json::parse(meaning->writtenAs);
  return parameters;
}

// A layout dictionary of one entry of the kind, with `parameters`.
plat::Json layoutOfOneEntry(const KindParameters& kind, const plat::Json& parameters) {
  plat::Json layout = plat::Json::object();
  const plat::Json entry = [&] {
    const auto* section = F::sectionNamed(kind.section);
    const char* selector = kind.place == EntryPlace::Wheel ? F::kKeyType : section ? section->selector : nullptr;
    return plat::Json{{selector ? selector : "", kind.kind}, {kind.kind, parameters}};
  }();
  switch (kind.place) {
    case EntryPlace::InSection:
      switch (F::sectionNamed(kind.section)->shape) {
        case F::Shape::KeyedEntries:
          layout[kind.section] = plat::Json{{keyedMember(kind), entry}};
          break;
        case F::Shape::EntryList:
          layout[kind.section] = plat::Json::array({entry});
          break;
        case F::Shape::SingleEntry:
        case F::Shape::Members:
          layout[kind.section] = entry;
          break;
      }
      break;
    case EntryPlace::MouseXY:
      layout[F::kMouseConfig][F::kMouseXY] = parameters;
      break;
    case EntryPlace::SpecialMouse: {
      plat::Json mouse = mouseItself() ? asTexts(writtenParametersOf(*mouseItself())) : plat::Json::object();
      mouse[F::kSpecialMouse] = plat::Json{{F::kSpecialMode, kind.kind}, {kind.kind, parameters}};
      layout[F::kMouseConfig][F::kMouseXY] = mouse;
      break;
    }
    case EntryPlace::Wheel:
      layout[F::kMouseConfig][F::kScrollUp] = entry;
      break;
    case EntryPlace::Global:
      layout[F::kGlobalConfig][kind.kind] = parameters;
      break;
  }
  return layout;
}

namespace {

const plat::Json* memberOf(const plat::Json* object, std::string_view name) {
  if (!object || !object->is_object()) return nullptr;
  const auto it = object->find(name);
  return it == object->end() ? nullptr : &*it;
}

// The kind's parameters where `layoutWith` put them, in a layout as a reader
// left or wrote it; null when they are not there.
const plat::Json* parametersIn(const KindParameters& kind, const plat::Json& layout) {
  const auto ofKind = [&](const plat::Json* entry, const char* selector) -> const plat::Json* {
    const plat::Json* named = memberOf(entry, selector);
    return named && *named == kind.kind ? memberOf(entry, kind.kind) : nullptr;
  };
  const plat::Json* section = memberOf(&layout, kind.section);
  switch (kind.place) {
    case EntryPlace::InSection: {
      const auto& shape = *F::sectionNamed(kind.section);
      if (shape.shape == F::Shape::KeyedEntries) return ofKind(memberOf(section, keyedMember(kind)), shape.selector);
      if (shape.shape == F::Shape::EntryList && section && section->is_array()) {
        for (const auto& entry : *section)
          if (const auto* found = ofKind(&entry, shape.selector)) return found;
        return nullptr;
      }
      return ofKind(section, shape.selector);
    }
    case EntryPlace::MouseXY:
      return memberOf(section, F::kMouseXY);
    case EntryPlace::SpecialMouse:
      return ofKind(memberOf(memberOf(section, F::kMouseXY), F::kSpecialMouse), F::kSpecialMode);
    case EntryPlace::Wheel:
      return ofKind(memberOf(section, F::kScrollUp), F::kKeyType);
    case EntryPlace::Global:
      return memberOf(section, kind.kind);
  }
  return nullptr;
}

// What the readers did with one parameter.
struct Seen {
  bool lookedUp = false;  // by the library's compile
  bool written = false;   // by the editor
  std::optional<As> as;   // read as a number by the compile
};

// The mouse's kinds are told apart from the mouse's own members.
bool walksInto(const KindParameters& kind, const std::string& path) {
  return !(kind.place == EntryPlace::MouseXY && path == F::kSpecialMouse);
}

void walkRead(const LayoutProbe& probe, const KindParameters& kind, const plat::Json& node, const std::string& path,
              std::map<std::string, Seen>& seen) {
  if (node.is_object()) {
    if (const auto* names = probe.namesOf(node))
      for (const auto& name : *names) seen[join(path, name)].lookedUp = true;
    for (const auto& [name, member] : node.items())
      if (walksInto(kind, join(path, name))) walkRead(probe, kind, member, join(path, name), seen);
  } else if (node.is_array()) {
    for (const auto& element : node) walkRead(probe, kind, element, path + "[]", seen);
  } else if (const auto as = probe.numberAs(node); as && !seen[path].as) {
    seen[path].as = as;
  }
}

void walkWritten(const KindParameters& kind, const plat::Json& node, const std::string& path,
                 std::map<std::string, Seen>& seen) {
  if (node.is_object()) {
    for (const auto& [name, member] : node.items()) {
      seen[join(path, name)].written = true;
      if (walksInto(kind, join(path, name))) walkWritten(kind, member, join(path, name), seen);
    }
  } else if (node.is_array()) {
    for (const auto& element : node) walkWritten(kind, element, path + "[]", seen);
  }
}

// The value at a parameter's path in the written parameters (the first
// element of each list on the way).
const plat::Json* valueAt(const plat::Json& parameters, std::string_view path) {
  const plat::Json* node = &parameters;
  while (!path.empty() && node) {
    if (path.starts_with("[]")) {
      node = node->is_array() && !node->empty() ? &node->front() : nullptr;
      path.remove_prefix(2);
    } else {
      if (path.front() == '.') path.remove_prefix(1);
      const auto end = path.find_first_of(".[");
      node = memberOf(node, path.substr(0, end));
      path.remove_prefix(end == std::string_view::npos ? path.size() : end);
    }
  }
  return node;
}

std::string numberText(As as) {
  switch (as) {
    case As::Integer:
      return "whole number";
    case As::Real:
      return "number";
    case As::Switch:
      return "switch";
  }
  return "number";
}

std::string readAsText(const Seen* seen, const plat::Json* written, const ParameterMeaning* meaning) {
  if (!seen || !seen->lookedUp) return seen && seen->written ? "— (editor only)" : "— (nobody)";
  // A switch read by the non-zero rule reads its text as a whole number.
  if (seen->as && meaning && meaning->range.type == ValueRange::Type::Switch) return numberText(As::Switch);
  if (seen->as) return numberText(*seen->as);
  if (!written) return "as it stands";
  if (written->is_string()) return "text";
  if (written->is_array()) return "list";
  if (written->is_object()) return "object";
  return "as it stands";
}

std::string code(const std::string& text) { return "`" + text + "`"; }

// A description as a sentence of its own: its first letter capitalised.
std::string sentence(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out + ".";
}

std::string quotedName(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string listed(std::span<const char* const> names) {
  std::string text;
  for (const char* n : names) text += (text.empty() ? "" : ", ") + code(quotedName(n));
  return text;
}

// What the reference says of one kind, and where the table and the readers
// disagree about it.
class KindWriter {
 public:
  KindWriter(const KindParameters& kind, std::vector<std::string>& disagreements)
      : kind_(kind), disagreements_(disagreements), written_(writtenParametersOf(kind)) {}

  std::string write() {
    const auto record = std::make_shared<const plat::Json>(
        plat::Json{{F::kInfo, {{F::kInfoName, "probe"}, {F::kInfoType, F::kUserLayoutType}, {F::kInfoKind, "0"}}},
                   {F::kData, layoutOfOneEntry(kind_, asTexts(written_))}});
    const LayoutProbe probe(record);
    if (const plat::Json* read = parametersIn(kind_, (*record)[F::kData])) walkRead(probe, kind_, *read, "", seen_);
    if (const plat::Json* written = parametersIn(kind_, probe.written())) walkWritten(kind_, *written, "", seen_);
    check();

    std::string text = "### " + code(quotedName(kind_.kind)) + "\n\n" + sentence(kind_.what) + "\n\n";
    if (kind_.memberWrittenAs) {
      const auto it = seen_.find("[]");
      const bool read = it != seen_.end() && it->second.as;
      const auto* element = meaningOf(kind_, "[]");
      text += "Written as " + code(kind_.memberWrittenAs) + ", " + kind_.memberWhat + "; each " +
              (element ? element->described() + ", " : std::string()) +
              (read ? "read as " + numberText(*it->second.as) : std::string("read by nobody")) + ".\n\n";
      return text;
    }
    text += "| parameter | written as | read as | unit, range, meaning |\n|---|---|---|---|\n";
    for (const char* name : kind_.names) {
      const auto* meaning = meaningOf(kind_, name);
      const plat::Json* value = valueAt(written_, name);
      const auto it = seen_.find(name);
      std::string form = value && !value->is_structured() ? value->dump()
                         : value                          ? (value->is_array() ? "list" : "object")
                                                          : "";
      if (meaning && meaning->writtenAs && value && value->is_structured()) form = value->dump();
      text += "| " + code(name) + " | " + (form.empty() ? "" : code(form)) + " | " +
              readAsText(it == seen_.end() ? nullptr : &it->second, value, meaning) + " | " +
              (meaning ? meaning->described() : "") + " |\n";
    }
    return text + "\n";
  }

 private:
  std::string who() const { return std::string(kind_.section) + " " + quotedName(kind_.kind); }

  void disagree(const std::string& what) { disagreements_.push_back(who() + ": " + what); }

  void check() {
    for (const char* name : kind_.names) {
      if (!meaningOf(kind_, name)) disagree(quotedName(name) + " has no meaning in the table");
      const auto it = seen_.find(name);
      const bool reached = it != seen_.end() && (it->second.lookedUp || it->second.written);
      const bool unread = holds(kind_.unread, name);
      if (unread && reached)
        disagree(quotedName(name) + " is listed as read by nobody, yet the " +
                 (it->second.lookedUp ? "library reads it" : "editor writes it"));
      if (!unread && !reached)
        disagree(quotedName(name) + " is neither looked up by the library's compile nor written by the editor");
    }
    for (const auto& [path, seen] : seen_)
      if ((seen.lookedUp || seen.written) && !holds(kind_.names, path))
        disagree(std::string(seen.lookedUp ? "the library looks up " : "the editor writes ") + quotedName(path) +
                 ", which the table does not describe");
    for (const auto& own : kind_.own)
      if (!holds(kind_.names, own.name) && !(kind_.memberWrittenAs && own.name == std::string_view("[]")))
        disagree("the meaning of " + quotedName(own.name) + " belongs to no parameter");
    // A type says what the readers take, and the check tells a value of
    // another: it must be the type the writers write and the compile reads.
    for (const char* name : kind_.names) {
      const auto* meaning = meaningOf(kind_, name);
      const plat::Json* value = valueAt(written_, name);
      if (!meaning || !value) continue;
      const auto it = seen_.find(name);
      const std::optional<As> as = it == seen_.end() ? std::nullopt : it->second.as;
      const ValueRange::Type type = meaning->range.type;
      using Type = ValueRange::Type;
      const bool fits =
          as ? (type == Type::Number || type == Type::Switch) && (*as != As::Switch || type == Type::Switch)
             : meaning->range.takesTypeOf(*value) &&
                   (!value->is_string() || realText(value->get_ref<const std::string&>()) || type == Type::Text);
      if (!fits)
        disagree(quotedName(name) + " takes " + meaning->range.typeText() + " in the table, but is " +
                 (as ? "read as a " + numberText(*as) : "written as " + value->dump()));
    }
    // A range says how the value is read, whole or not, and the check reads
    // it so: the compile must read it the same way.
    for (const auto& [path, seen] : seen_) {
      const auto* meaning = meaningOf(kind_, path);
      if (!meaning || !seen.as || *seen.as == As::Switch) continue;
      const bool whole = *seen.as == As::Integer;
      if (meaning->range.whole != whole)
        disagree(quotedName(path) + " is read as " + (whole ? "a whole number" : "a number") +
                 ", but its range in the table is of " + (whole ? "numbers" : "whole numbers"));
    }
  }

  const KindParameters& kind_;
  std::vector<std::string>& disagreements_;
  plat::Json written_;
  std::map<std::string, Seen> seen_;
};

// Every kind the format holds has its parameters in the table, and nothing else.
void checkKinds(const std::vector<KindParameters>& kinds, std::vector<std::string>& disagreements) {
  std::set<std::pair<std::string, std::string>> format, table;
  for (const auto& section : F::sections())
    for (const char* kind : section.kinds) format.emplace(section.name, kind);
  for (const char* kind : F::wheelKinds()) format.emplace(std::string(F::kMouseConfig) + " wheel", kind);
  format.emplace(F::kMouseConfig, F::kMouseXY);
  format.emplace(F::kGlobalConfig, F::kWzryLines);
  for (const auto& kind : kinds)
    table.emplace(std::string(kind.section) + (kind.place == EntryPlace::Wheel ? " wheel" : ""), kind.kind);
  for (const auto& [section, kind] : format)
    if (!table.contains({section, kind}))
      disagreements.push_back(section + " " + quotedName(kind) + ": a kind of the format without its parameters");
  for (const auto& [section, kind] : table)
    if (!format.contains({section, kind}))
      disagreements.push_back(section + " " + quotedName(kind) + ": not a kind of the format");
  for (const auto& common : commonParameterMeanings()) {
    if (std::none_of(kinds.begin(), kinds.end(), [&](const KindParameters& k) {
          return holds(k.names, common.name) && std::none_of(k.own.begin(), k.own.end(), [&](const auto& o) {
                   return o.name == std::string_view(common.name);
                 });
        }))
      disagreements.push_back("the common meaning of " + quotedName(common.name) + " is the meaning of no parameter");
  }
  // A range is its row's, which the layout check holds values to: one
  // written into a meaning's text would go unchecked.
  const auto rangeByHand = [&](const ParameterMeaning& meaning, const std::string& whose) {
    const std::string_view what = meaning.what;
    for (auto dots = what.find(".."); dots != std::string_view::npos; dots = what.find("..", dots + 2))
      if (dots > 0 && dots + 2 < what.size() && std::isdigit(static_cast<unsigned char>(what[dots - 1])) &&
          std::isdigit(static_cast<unsigned char>(what[dots + 2]))) {
        disagreements.push_back(whose + "the meaning of " + quotedName(meaning.name) +
                                " writes a range into its text; give it as the row's range");
        return;
      }
  };
  for (const auto& common : commonParameterMeanings()) rangeByHand(common, "the common parameters: ");
  for (const auto& member : layoutInfoMembers()) rangeByHand(member, "\"info\": ");
  for (const auto& kind : kinds)
    for (const auto& own : kind.own) rangeByHand(own, std::string(kind.section) + " " + quotedName(kind.kind) + ": ");
  // What the layout check judges values by names parameters there are.
  const auto lastStep = [](std::string_view path) {
    const auto cut = path.find_last_of(".]");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
  };
  for (const auto& m : measuredParameters())
    for (const char* name : {m.name, m.y})
      if (name && std::none_of(kinds.begin(), kinds.end(), [&](const KindParameters& k) {
            return std::any_of(k.names.begin(), k.names.end(), [&](const char* n) { return lastStep(n) == name; });
          }))
        disagreements.push_back("the layout check measures " + quotedName(name) + ", which is no kind's parameter");
}

constexpr const char* kIntroduction = R"md(# The layout format

<!-- Written by vmhelper-sim --layout-reference: do not edit by hand. -->

The layouts the library reads: a `--layout` file of the simulator, the user layouts the editor stores,
the default layouts of the maker's servers and of the resource bundle. This file is written by

```
build/run/tools/vmhelper-sim/vmhelper-sim --layout-reference > /tmp/layout-format.md &&
  mv /tmp/layout-format.md docs/layout-format.md
```

from what the simulator checks layouts and scripts with: the format's sections and kinds, the
parameters the library's compile looks up and the editor writes back (watched as they read a layout
of each kind, as the layout check learns them), the meaning of each, the key-name table and the keys of
each simulated controller. A test fails when this file differs from what the simulator writes now,
and the simulator refuses to write it when a parameter is read or written that has no meaning here,
or one has a meaning that nobody reads or writes.

## Records and values

A layout file holds a layout record, `{"info": {...}, "data": {...}}`, or a bare layout dictionary
(the `"data"` alone). `"info"` holds:

| member | written as | range, meaning |
|---|---|---|
)md";

constexpr const char* kValues = R"md(
- A number may be written as a JSON number or as decimal text (`300` or `"300"`): the readers read
  both alike. "Written as" shows the form the editor (or for native entries the native-mode
  assignment) writes, with an example value.
- A parameter that is absent reads as 0 (off, for a switch), and so does one of `null`, but where its
  row says otherwise (the touch pad's slow and run keys read as none). A key id that is absent reads as
  key 0, so writers write `"-1"` for no key. Key ids are 0 to 176 (the key-name table below). The
  editor writes every parameter; the layout check warns of each the library reads and a layout leaves
  out, with what it reads as.
- Points are screen points of the landscape screen as the editor shows it, from its top left corner
  (812 x 375 on the simulator's default screen).
- "Read as" is how the library reads it: "whole number" the integer value (a fraction is cut off),
  "number" a real number kept as a 32-bit float, "switch" on when its whole number is not 0 (`true`
  and `false` too; 0.5 and `"0.9"` are off, 1.5 is on),
  "text", "list" and "object" as they stand; "— (editor only)": the editor writes it, the library
  does not read it; "— (nobody)": neither of them (other writers write it). A text read as a number is
  read up to the first character that is no part of one (`"3OO"` reads as 3), a text read as a whole
  number up to the first that is no digit (`"3e2"` reads as 3), and a real where a whole number is
  read loses its fraction; the layout check warns of each.
- Each row takes the type its written form shows: a number (or a text of one), a switch, a text, a
  list or an object. A value of another type is read all the same: `true` as 1, `false`, `null`, a
  list or an object as 0 where a number is read, and anything but a list where a list is read (or an
  object where an object is) as an empty one; the layout check warns of it, with what the library
  reads it as. A number past the 32-bit floats (`"1e39"`) where the library reads a real number
  makes it skip the entry.
- The layout check also warns of values the library plays, but not as meant, judged against the
  run's `--screen` and `--controller`: a value outside the range its row gives below (with what to
  write instead), a point off the screen, or with one coordinate and not the other (the missing one
  reads as 0), a point whose fraction its kind cuts off (`"divideClick"` touches whole numbers), an
  `"interval"` between 0 and 1 (seconds where whole milliseconds are read), a swipe `"length"` of 0 or
  less, a key the controller cannot press (the keys of each model are at the end); and bindings that
  never play: a key that opens the editor on its own (F12, 77, and the GW8's function key, 169), the
  player's combination function key's own entry in `"keysConfig"` (the layout store drops it from every
  touch layout; the key is the controller's device kind's, select, 15, on most pads), a chord whose key
  opens the editor with the function key (start, 14, with select), a stick, mouse, wheel or touch pad
  the controller lacks (a view control of the mouse or the touch pad holds its touch all the same), and
  the skill line outside the MOBA game.
- Then the layout check plays the layout, in a world of its own, with the run's `--controller` (or
  where the device SDK delivers events) and in its `--mode`: it presses once each input the layout
  binds (a key held until what it binds has acted, a chord with the function key, a stick pushed to
  its edge, the mouse moved, each wheel notch turned, the touch pad touched) and warns of each entry a
  press of its own input puts nothing of out, with the input and why where it can tell (the function
  key, which the device keeps for its chords; an emulated controller's kind in an output mode that
  does not play it; another entry that outranks it), and of each input one press of which plays two
  entries or more. Whatever the number of entries, it presses each input once.
- An entry of a kind a reader does not know, or without its kind, is skipped by that reader; the
  layout check names it with the kinds there are.

## Sections

An entry names its kind with the section's selector and keeps its parameters under a member named
after the kind: `{"keyType": "twoPoint", "twoPoint": {...}}`. The sections, in the order the library
compiles them:

| section | holds | the kind's selector | kinds |
|---|---|---|---|
)md";

std::string sectionRow(const F::Section& section) {
  std::string holds;
  switch (section.shape) {
    case F::Shape::KeyedEntries:
      holds = section.name == std::string_view(F::kJoySticksConfig)
                  ? "an object of entries by stick id (`\"0\"` left, `\"1\"` right)"
                  : "an object of entries by key id (`\"4\"`)";
      break;
    case F::Shape::EntryList:
      holds = "a list of entries, in order";
      break;
    case F::Shape::SingleEntry:
      holds = "one entry, or an empty object";
      break;
    case F::Shape::Members:
      holds = section.name == std::string_view(F::kMouseConfig)
                  ? "`\"mouseXY\"` (the mouse), `\"scrollUp\"` and `\"scrollDown\"` (the wheel's entries)"
                  : "named members: `\"wzryLines\"`";
      break;
  }
  std::string selector = section.selector ? code(quotedName(section.selector)) : "—";
  std::string kinds = section.kinds.empty() ? "—" : listed(section.kinds);
  if (section.name == std::string_view(F::kMouseConfig)) {
    selector += " in `\"mouseXY\"` `\"specialMouse\"`; " + code(quotedName(F::kKeyType)) + " in the wheel's entries";
    kinds += "; the wheel's: " + listed(F::wheelKinds());
  }
  return "| " + code(quotedName(section.name)) + " | " + holds + " | " + selector + " | " + kinds + " |\n";
}

std::string sectionIntroduction(std::string_view section) {
  if (section == F::kKeysConfig) return "Member name: the key id that triggers the entry.\n\n";
  if (section == F::kJoySticksConfig) return "Member name: the stick id.\n\n";
  if (section == F::kDpadsConfig) return "A list; each entry's four direction keys are its own parameters.\n\n";
  if (section == F::kMouseConfig)
    return "`\"mouseXY\"` holds the mouse's own members and, under `\"specialMouse\"`, the kind of its other mode "
           "with its parameters; `\"scrollUp\"` and `\"scrollDown\"` are one entry each, a kind of the wheel.\n\n";
  if (section == F::kTouchpadConfig) return "One entry; its selector is `\"mode\"`.\n\n";
  if (section == F::kCombinedKeysConfig)
    return "A list. Before the compile the layout store rewrites it for the player's combination function key, "
           "the one set for the device kind on the editor's settings page (until set: select for kinds `\"0\"`, "
           "`\"4\"` and `\"5\"`, 左Win for `\"1\"` and `\"2\"`, d-pad up for `\"3\"`): a `\"setting\"` entry "
           "naming it comes first, the first `\"15\"` in each entry's `keys` becomes it, an entry whose second key "
           "is it is dropped, and so is its own entry in `\"keysConfig\"`. A layout's own `\"setting\"` entries "
           "are passed on by neither the store nor the editor, which writes none; a `--layout` file takes the same "
           "road.\n\n";
  return "";
}

std::string keysText() {
  std::string text =
      "## Keys\n\nKey ids as the key-name table names them; a session script's key steps take either (`key 4 "
      "down`, `key A down`).\n\n| id | name |\n|---|---|\n";
  const auto names = vmKeyNames();
  for (std::size_t id = 0; id < names.size(); ++id)
    text += "| " + std::to_string(id) + " | " + code(std::string(names[id].name)) + " |\n";
  text +=
      "\n## The simulated controllers\n\nWhat each model of `--controller` has: the keys it presses (those its "
      "reports carry, which key steps press, then the direction keys the library makes of its sticks' movement, "
      "which stick steps press), its sticks, and whether it has a mouse, a wheel or a touch pad.\n\n";
  for (const auto& model : sim::simControllerModels()) {
    std::string sticks;
    for (std::int64_t id = 0; id < kVMStickIdCount; ++id)
      if (model.hasStick(id)) sticks += (sticks.empty() ? "" : ", ") + std::to_string(id);
    std::string others;
    for (const auto& [has, what] :
         {std::pair{model.mouse, "a mouse"}, std::pair{model.wheel, "a wheel"},
          std::pair{model.touchPad, "a touch pad"}, std::pair{model.touchSurface, "a touch surface (pad point steps)"}})
      if (has) others += std::string(others.empty() ? "" : ", ") + what;
    text += "### " + model.name + "\n\n" + sentence(model.what) + "\n\n- keys: " + modelKeysText(model) +
            "\n- sticks: " + (sticks.empty() ? "none" : sticks) + "\n" + (others.empty() ? "" : "- " + others + "\n") +
            "\n";
  }
  return text;
}

}  // namespace

LayoutReference writeLayoutReference(const std::vector<KindParameters>& kinds) {
  LayoutReference reference;
  // A process of its own for the probes.
  plat::World world;
  std::string text = kIntroduction;
  for (const auto& member : layoutInfoMembers())
    text += "| " + code(quotedName(member.name)) + " | " + code(member.writtenAs) + " | " + member.described() + " |\n";
  text += kValues;
  for (const auto& section : F::sections()) text += sectionRow(section);
  text += "\n";
  checkKinds(kinds, reference.disagreements);
  for (const auto& section : F::sections()) {
    text += "## " + code(quotedName(section.name)) + "\n\n" + sectionIntroduction(section.name);
    bool wheelTold = false;
    for (const auto& kind : kinds)
      if (kind.section == std::string_view(section.name)) {
        if (kind.place == EntryPlace::Wheel && !wheelTold) {
          text += "The wheel's entries (`\"scrollUp\"`, `\"scrollDown\"`):\n\n";
          wheelTold = true;
        }
        text += KindWriter(kind, reference.disagreements).write();
      }
  }
  reference.text = text + keysText();
  return reference;
}

}  // namespace simtool
