#include "tools/vmhelper-sim/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Values.h"
#include "sim/SimController.h"
#include "tools/vmhelper-sim/JsonLines.h"
#include "tools/vmhelper-sim/LayoutParameters.h"
#include "tools/vmhelper-sim/LayoutProbe.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimNumbers.h"

namespace simtool {

namespace {

using F = VMLayoutFormat;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The known name a mistyped one most likely meant: the same but for case, or
// one or two letters away.
std::optional<std::string> closest(std::string_view name, const std::vector<std::string>& known) {
  for (const auto& k : known)
    if (lower(k) == lower(name)) return k;
  std::optional<std::string> best;
  std::size_t bestDistance = 3;
  for (const auto& k : known)
    if (const std::size_t d = editDistance(lower(name), lower(k)); d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  return best;
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

std::vector<std::string> namesOf(std::span<const char* const> kinds) { return {kinds.begin(), kinds.end()}; }

std::string inQuotes(std::string_view text) { return "\"" + excerpt(text) + "\""; }

bool isIndex(std::string_view step) {
  return !step.empty() &&
         std::all_of(step.begin(), step.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// The device kinds layouts are kept for, one per controller family.
constexpr std::string_view kDeviceKinds[] = {"0", "1", "2", "3", "4", "5"};

// A number as a message writes it: 5000, -20, 0.1.
std::string shownNumber(double value) { return plat::describe(plat::Json(value)); }

// The members of the layout's objects by name, for the walks that go by
// name. An object of the JSON values finds a name by going through its
// members in order: looking up each member of a section of many thousand
// entries so would take the square of their number. An object is indexed the
// first time a name is looked up in it, a small one is searched as it stands.
class MemberIndex {
 public:
  const plat::Json* member(const plat::Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    if (object.size() <= kSearched) {
      for (const auto& [key, value] : object.items())
        if (key == name) return &value;
      return nullptr;
    }
    auto [index, fresh] = byObject_.try_emplace(&object);
    if (fresh)
      for (const auto& [key, value] : object.items()) index->second.try_emplace(key, &value);
    const auto found = index->second.find(name);
    return found == index->second.end() ? nullptr : found->second;
  }

 private:
  static constexpr std::size_t kSearched = 16;
  // By the objects' places: the values looked into stay as they are while
  // the check runs. Sorted, not hashed: names chosen to share a hash would
  // make a hash table's chains as long as the object.
  std::map<const plat::Json*, std::map<std::string_view, const plat::Json*, std::less<>>> byObject_;
};

class Checker {
 public:
  Checker(std::string_view text, const plat::Json& value, const LayoutCheckRun& run)
      : text_(text), bare_(!F::isRecord(value)), run_(run) {}

  LayoutCheck run(const plat::Json& value);

 private:
  // A place in the layout as the library's log names it: members quoted,
  // elements of lists by their index (`keysConfig "5" "multiClick"`,
  // `dpadsConfig 0 "normal"`).
  std::string place(const std::vector<std::string>& steps) {
    std::string text;
    const plat::Json* node = record_.get();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const bool listed = node && node->is_array();
      if (i > 0) text += (i > 1 ? " " : "") + (listed || i == 1 ? steps[i] : inQuotes(steps[i]));
      node = childOf(node, steps[i]);
    }
    return text;
  }

  // The member or element `step` of `node`; null where there is none.
  const plat::Json* childOf(const plat::Json* node, const std::string& step) {
    if (!node) return nullptr;
    if (node->is_array())
      return isIndex(step) && step.size() < 10 && std::stoul(step) < node->size() ? &(*node)[std::stoul(step)]
                                                                                  : nullptr;
    return members_.member(*node, step);
  }

  struct Pending {
    std::string pointer;  // in the file
    std::string what;
  };

  // The record's pointer as the file has it: a bare layout is the record's "data".
  std::string filePointer(const std::vector<std::string>& steps) const {
    std::string pointer;
    for (std::size_t i = bare_ ? 1 : 0; i < steps.size(); ++i) pointer += "/" + JsonLines::step(steps[i]);
    return pointer;
  }
  void find(const std::vector<std::string>& steps, std::string what) {
    found_.push_back({filePointer(steps), std::move(what)});
  }

  void probe(const std::shared_ptr<const plat::Json>& record);
  void checkRecord(const plat::Json& record);
  bool checkSections(const plat::Json& layout);
  void checkKinds(const plat::Json& layout);
  void checkKind(const plat::Json& entry, std::string_view selector, std::span<const char* const> kinds,
                 std::vector<std::string> steps, const std::string& kindsOf);
  void checkReads(const plat::Json& node, std::vector<std::string>& steps, bool entriesByPlace);
  std::set<std::string> known(const plat::Json& node, const std::vector<std::string>& steps);
  void checkNumber(const plat::Json& value, const std::vector<std::string>& steps);
  void checkMeasures(const plat::Json& node, const std::set<std::string>& names, const std::vector<std::string>& steps);
  void checkKey(const plat::Json& value, std::vector<std::string> steps, const std::string& what);

  std::string_view text_;
  bool bare_;
  const LayoutCheckRun& run_;
  std::shared_ptr<const plat::Json> record_;
  // Set once the layout has a section the library reads; it also holds the
  // layout the editor writes from the items it read: what the editor knows
  // of each place.
  std::optional<LayoutProbe> probe_;
  std::vector<std::string> skipLines_;
  // Entries reported already (an unknown kind): not looked into further.
  std::set<const plat::Json*> reported_;
  std::vector<Pending> found_;
  MemberIndex members_;
};

void Checker::probe(const std::shared_ptr<const plat::Json>& record) {
  probe_.emplace(record);
  // The compile's skipped entries (three modes compiled, each told once).
  for (const auto& line : probe_->log())
    if (line.starts_with("VMConfigParser: ") && line.ends_with("skipped")) skipLines_.push_back(line);
}

void Checker::checkRecord(const plat::Json& record) {
  if (bare_) return;
  const std::vector<std::string> members = {F::kInfo, F::kData};
  for (const auto& [name, member] : record.items()) {
    if (name == F::kInfo || name == F::kData) continue;
    const auto guess = closest(name, members);
    find({name}, "unknown member " + inQuotes(name) + " of a layout record" +
                     (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") +
                     "; a record has \"info\" and \"data\"");
  }
  const plat::Json& info = plat::valueRefFor(record, F::kInfo);
  if (info.is_object()) {
    const std::vector<std::string> fields = {F::kInfoName, F::kInfoType, F::kInfoKind};
    for (const auto& [name, member] : info.items())
      if (std::find(fields.begin(), fields.end(), name) == fields.end()) {
        const auto guess = closest(name, fields);
        find({F::kInfo, name}, "unknown member " + inQuotes(name) + " of \"info\"" +
                                   (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") + "; expected " +
                                   listed(fields));
      }
    // The store keeps a layout under its device kind and finds it there; a
    // kind no controller has is a layout no controller ever finds.
    if (info.contains(F::kInfoKind)) {
      const std::string kind = F::infoOf(record).kind;
      if (std::find(std::begin(kDeviceKinds), std::end(kDeviceKinds), kind) == std::end(kDeviceKinds))
        find({F::kInfo, F::kInfoKind},
             "\"info\" \"kind\" is " + inQuotes(kind) +
                 ", which is no device kind: the layout store keeps layouts per controller family, \"0\" to \"5\", "
                 "so no controller would find this one (the run plays it all the same, as --layout hands it over); "
                 "write the kind of the controller it is for");
    }
  }
}

// Answers whether the layout has a section the library reads.
bool Checker::checkSections(const plat::Json& layout) {
  std::vector<std::string> sections;
  for (const auto& s : F::sections()) sections.emplace_back(s.name);
  bool any = false;
  for (const auto& [name, section] : layout.items()) {
    if (F::sectionNamed(name)) {
      any = true;
      continue;
    }
    const auto guess = closest(name, sections);
    find({F::kData, name}, "unknown section " + inQuotes(name) +
                               (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") + "; the sections are " +
                               listed(sections));
  }
  if (!any)
    find({F::kData}, "no section the library reads, so the layout binds nothing; the sections are " + listed(sections));
  return any;
}

void Checker::checkKind(const plat::Json& entry, std::string_view selector, std::span<const char* const> kinds,
                        std::vector<std::string> steps, const std::string& kindsOf) {
  if (!entry.is_object()) return;
  const plat::Json& kind = plat::valueRefFor(entry, selector);
  // A missing or non-text kind is the compile's to tell.
  if (!kind.is_string()) return;
  const std::string& name = kind.get_ref<const std::string&>();
  if (F::holdsKind(kinds, name)) {
    // A kind reads its parameters under its own name only: under another
    // kind's they are read by nobody, and the kind plays with none (0 for
    // every point).
    if (entry.contains(name)) return;
    for (const auto& [member, parameters] : entry.items()) {
      if (member == selector || !F::holdsKind(kinds, member)) continue;
      reported_.insert(&parameters);
      auto at = steps;
      at.push_back(member);
      find(at, place(steps) + ": " + inQuotes(selector) + " " + inQuotes(name) + " reads its parameters under " +
                   inQuotes(name) + "; these are under " + inQuotes(member) + ", which only the kind " +
                   inQuotes(member) + " reads (rename them " + inQuotes(name) + ", or make the kind " +
                   inQuotes(member) + ")");
    }
    return;
  }
  reported_.insert(&entry);
  const auto guess = closest(name, namesOf(kinds));
  steps.emplace_back(selector);
  find(steps, place(steps) + ": unknown kind " + inQuotes(name) +
                  (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") + "; the kinds of " + kindsOf + " are " +
                  listed(namesOf(kinds)));
}

void Checker::checkKinds(const plat::Json& layout) {
  for (const auto& section : F::sections()) {
    const plat::Json& value = plat::valueRefFor(layout, section.name);
    const std::vector<std::string> at = {F::kData, section.name};
    switch (section.shape) {
      case F::Shape::KeyedEntries:
        if (value.is_object())
          for (const auto& [member, entry] : value.items()) {
            auto steps = at;
            steps.push_back(member);
            // The library takes the leading number of a member name.
            if (!integerText(member))
              find(steps, place(steps) + " is not a whole number: the library takes it as " +
                              plat::describe(plat::Json(plat::integerValueText(member))));
            else if (section.name == std::string_view(F::kKeysConfig))
              checkKey(plat::Json(member), steps, place(steps) + " is");
            checkKind(entry, section.selector, section.kinds, steps, section.name);
          }
        break;
      case F::Shape::EntryList:
        if (value.is_array())
          for (std::size_t i = 0; i < value.size(); ++i) {
            auto steps = at;
            steps.push_back(std::to_string(i));
            checkKind(value[i], section.selector, section.kinds, steps, section.name);
          }
        break;
      case F::Shape::SingleEntry:
        if (value.is_object() && !value.empty()) checkKind(value, section.selector, section.kinds, at, section.name);
        break;
      case F::Shape::Members:
        if (section.name == std::string_view(F::kMouseConfig)) {
          const plat::Json& special = plat::valueRefFor(plat::valueRefFor(value, F::kMouseXY), F::kSpecialMouse);
          checkKind(special, section.selector, section.kinds, {F::kData, section.name, F::kMouseXY, F::kSpecialMouse},
                    "\"specialMouse\"");
          for (const char* wheel : {F::kScrollUp, F::kScrollDown})
            checkKind(plat::valueRefFor(value, wheel), F::kKeyType, F::wheelKinds(), {F::kData, section.name, wheel},
                      "the wheel entries");
        }
        break;
    }
  }
}

// What the readers know at a place: the names the compile looked up there,
// and the members the editor writes at the same place.
std::set<std::string> Checker::known(const plat::Json& node, const std::vector<std::string>& steps) {
  std::set<std::string> names;
  if (const auto* looked = probe_ ? probe_->namesOf(node) : nullptr) names = *looked;
  const plat::Json* written = probe_ ? &probe_->written() : nullptr;
  for (std::size_t i = 1; i < steps.size() && written; ++i) written = childOf(written, steps[i]);
  if (written && written->is_object())
    for (const auto& [name, member] : written->items()) names.insert(name);
  return names;
}

void Checker::checkNumber(const plat::Json& value, const std::vector<std::string>& steps) {
  const auto as = probe_ ? probe_->numberAs(value) : std::nullopt;
  if (!as || *as == plat::ValueReads::As::Switch) return;
  const std::string& text = value.get_ref<const std::string&>();
  if (realText(text)) return;
  const std::string readAs = *as == plat::ValueReads::As::Integer ? plat::describe(plat::integerValue(value))
                                                                  : plat::describe(plat::Json(plat::floatValue(value)));
  find(steps, place(steps) + " is " + inQuotes(text) + ", not a number as a whole: the library reads " + readAs +
                  " (expected a decimal number, such as \"300\" or \"0.5\")");
}

// A key a layout binds that the run's controller cannot press: the binding
// plays, but nothing in the session ever reaches it.
void Checker::checkKey(const plat::Json& value, std::vector<std::string> steps, const std::string& what) {
  const sim::SimControllerModel* model = run_.controller;
  const auto id = F::keyId(value);
  if (!model || !id || model->hasKey(*id)) return;
  find(steps, what + " key " + std::to_string(*id) + " (" +
                  std::string(vmKeyNames()[static_cast<std::size_t>(*id)].name) + "), which controller " + model->name +
                  " does not have, so nothing presses it in this run; bind a key the " + model->name +
                  " has (--layout-reference lists each model's keys)");
}

// The values of an object's parameters that play, but not as meant, judged
// by what their names measure (LayoutParameters) and only where a reader
// reads them.
void Checker::checkMeasures(const plat::Json& node, const std::set<std::string>& names,
                            const std::vector<std::string>& steps) {
  const auto read = [&](const char* name) -> const plat::Json* {
    if (!name || !names.contains(name)) return nullptr;
    const plat::Json& value = plat::valueRefFor(node, name);
    return value.is_number() || value.is_string() ? &value : nullptr;
  };
  const auto at = [&](const char* name) {
    auto where = steps;
    where.emplace_back(name);
    return where;
  };
  const auto quotedAt = [&](const char* name) { return place(steps) + " " + inQuotes(name); };
  for (const auto& m : measuredParameters()) {
    const plat::Json* value = read(m.name);
    switch (m.measure) {
      case Measure::Point: {
        const plat::Json* y = read(m.y);
        if (!value && !y) break;
        const double px = value ? plat::doubleValue(*value) : 0;
        const double py = y ? plat::doubleValue(*y) : 0;
        const plat::Size screen = run_.screen;
        if (px >= 0 && px <= screen.width && py >= 0 && py <= screen.height) break;
        find(at(value ? m.name : m.y),
             place(steps) + ": the point (" + shownNumber(px) + ", " + shownNumber(py) + ") of " + inQuotes(m.name) +
                 " and " + inQuotes(m.y) + " lies off this run's " + shownNumber(screen.width) + "x" +
                 shownNumber(screen.height) +
                 " screen (--screen), where the game has nothing to touch; points run from 0 to " +
                 shownNumber(screen.width) + " across and 0 to " + shownNumber(screen.height) + " down");
        break;
      }
      case Measure::WholeMilliseconds:
        if (value) {
          const double ms = plat::doubleValue(*value);
          if (ms > 0 && ms < 1)
            find(at(m.name), quotedAt(m.name) + " is " + shownNumber(ms) +
                                 ": the library reads whole milliseconds, so 0, which taps once per press instead "
                                 "of again and again; write milliseconds (100 for a tenth of a second)");
        }
        break;
      case Measure::Length:
        if (value) {
          const double length = plat::doubleValue(*value);
          if (length <= 0)
            find(at(m.name), quotedAt(m.name) + " is " + shownNumber(length) +
                                 ": a swipe of no length only taps its start point; write how far it goes, 1 or "
                                 "more, and turn it with \"angle\" (180 turns it round)");
        }
        break;
      case Measure::KeyId:
        if (value) checkKey(*value, at(m.name), quotedAt(m.name) + " is");
        break;
      case Measure::KeyPair: {
        // The first is the function key, which the store puts in; the
        // second is the key pressed with it.
        if (!names.contains(m.name)) break;
        const plat::Json& keys = plat::valueRefFor(node, m.name);
        if (keys.is_array() && keys.size() == 2) {
          auto second = at(m.name);
          second.emplace_back("1");
          checkKey(keys[1], second, place(second) + " is");
        }
        break;
      }
    }
  }
}

// Every member of an object that no reader looked up or wrote is unknown; an
// object none of whose members anyone looked up is not read at all. The
// entries of keyed and listed sections are walked, not looked up.
void Checker::checkReads(const plat::Json& node, std::vector<std::string>& steps, bool entriesByPlace) {
  if (reported_.contains(&node)) return;
  if (node.is_string()) {
    checkNumber(node, steps);
    return;
  }
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) {
      steps.push_back(std::to_string(i));
      checkReads(node[i], steps, false);
      steps.pop_back();
    }
    return;
  }
  if (!node.is_object()) return;
  // What the readers know here, where they look members up by name.
  std::optional<std::set<std::string>> names;
  if (!entriesByPlace) {
    names = known(node, steps);
    if (names->empty() && !node.empty()) {
      find(steps, place(steps) + " is read by neither the library nor the editor");
      return;
    }
    const std::vector<std::string> expected(names->begin(), names->end());
    checkMeasures(node, *names, steps);
    for (const auto& [name, member] : node.items()) {
      if (names->contains(name) || reported_.contains(&member)) continue;
      auto at = steps;
      at.push_back(name);
      const auto guess = closest(name, expected);
      find(at, place(steps) + ": unknown parameter " + inQuotes(name) +
                   (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") + "; read here: " + listed(expected));
    }
  }
  for (const auto& [name, member] : node.items()) {
    if (names && !names->contains(name)) continue;
    steps.push_back(name);
    checkReads(member, steps, false);
    steps.pop_back();
  }
}

LayoutCheck Checker::run(const plat::Json& value) {
  record_ = std::make_shared<const plat::Json>(F::asRecord(value));
  checkRecord(*record_);
  const plat::Json& layout = plat::valueRefFor(*record_, F::kData);
  if (layout.is_object() && checkSections(layout)) {
    probe(record_);
    checkKinds(layout);
    for (const auto& section : F::sections()) {
      const plat::Json& entries = plat::valueRefFor(layout, section.name);
      if (entries.is_null()) continue;
      std::vector<std::string> steps = {F::kData, section.name};
      checkReads(entries, steps, section.shape == F::Shape::KeyedEntries || section.shape == F::Shape::EntryList);
    }
  }

  // The compile's own reasons, where the check has not told of the entry.
  std::vector<std::pair<std::string, std::string>> skips;  // line, pointer
  for (const auto& line : skipLines_) {
    // "VMConfigParser: keysConfig \"5\": ..." or "... combinedKeysConfig 3: ..."
    std::string_view rest = std::string_view(line).substr(std::string_view("VMConfigParser: ").size());
    std::vector<std::string> steps = {F::kData};
    const auto space = rest.find_first_of(" :");
    steps.emplace_back(rest.substr(0, space));
    rest.remove_prefix(std::min(space, rest.size()));
    if (rest.starts_with(" \"")) {
      const auto close = rest.find('"', 2);
      if (close != std::string_view::npos) steps.emplace_back(rest.substr(2, close - 2));
    } else if (rest.size() > 1 && std::isdigit(static_cast<unsigned char>(rest[1]))) {
      steps.emplace_back(rest.substr(1, rest.find_first_not_of("0123456789", 1) - 1));
    }
    skips.emplace_back(line, filePointer(steps));
  }

  std::set<std::string> wanted;
  for (const auto& f : found_) wanted.insert(f.pointer);
  for (const auto& [line, pointer] : skips) wanted.insert(pointer);
  const JsonLines::Scan scan = JsonLines::scan(text_, wanted);

  LayoutCheck check;
  if (probe_) check.controls = probe_->controls();
  for (const auto& f : found_) check.findings.push_back({JsonLines::lineOf(scan, f.pointer), f.what});
  for (const auto& d : scan.duplicates)
    check.findings.push_back({d.line, inQuotes(d.pointer.substr(d.pointer.rfind('/') + 1)) +
                                          " is named twice in one object (first on line " +
                                          std::to_string(d.firstLine) + "); the later one counts"});
  for (const auto& [line, pointer] : skips) {
    const std::size_t at = JsonLines::lineOf(scan, pointer);
    check.skips.emplace_back(line, at);
    // An unknown kind is told above with the kinds there are.
    if (line.find(" is no kind of ") == std::string::npos)
      check.findings.push_back({at, "the library skips it: " + line.substr(std::string("VMConfigParser: ").size())});
  }
  std::stable_sort(check.findings.begin(), check.findings.end(),
                   [](const LayoutFinding& a, const LayoutFinding& b) { return a.line < b.line; });
  return check;
}

}  // namespace

LayoutCheck checkLayout(std::string_view text, const plat::Json& value, const LayoutCheckRun& run) {
  Checker checker(text, value, run);
  return checker.run(value);
}

}  // namespace simtool
