#include "tools/vmhelper-sim/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "VMFakeTouch/VMTouchCenter.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Values.h"
#include "sim/SimController.h"
#include "tools/vmhelper-sim/JsonLines.h"
#include "tools/vmhelper-sim/LayoutCheckPresses.h"
#include "tools/vmhelper-sim/LayoutParameters.h"
#include "tools/vmhelper-sim/LayoutProbe.h"
#include "tools/vmhelper-sim/LayoutReference.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimNumbers.h"

namespace simtool {

namespace {

using F = VMLayoutFormat;

// The known name a mistyped one most likely meant: the same but for case, the
// shortest that begins with it ("fps" for "fpsView"), or one or two letters
// away.
std::optional<std::string> closest(std::string_view name, const std::vector<std::string>& known) {
  if (auto same = likelyMeant(name, known, 0)) return same;
  std::optional<std::string> begun;
  if (name.size() >= 3)
    for (const auto& k : known)
      if (asciiLower(k).starts_with(asciiLower(name)) && (!begun || k.size() < begun->size())) begun = k;
  if (begun) return begun;
  return likelyMeant(name, known);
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

// The key ids the key-name table gives `text` as their name: exactly, else
// but for case. Several keys share a name (the pads' A and the keyboard's).
// Asked for every member that is no key id, so the table is indexed once.
std::vector<std::int64_t> keyIdsNamed(std::string_view text) {
  using Index = std::unordered_map<std::string, std::vector<std::int64_t>>;
  static const std::pair<Index, Index> indexes = [] {
    std::pair<Index, Index> made;
    for (std::size_t id = 0; id < vmKeyNames().size(); ++id) {
      const std::string_view name = vmKeyNames()[id].name;
      made.first[std::string(name)].push_back(static_cast<std::int64_t>(id));
      made.second[asciiLower(name)].push_back(static_cast<std::int64_t>(id));
    }
    return made;
  }();
  if (const auto it = indexes.first.find(std::string(text)); it != indexes.first.end()) return it->second;
  if (const auto it = indexes.second.find(asciiLower(text)); it != indexes.second.end()) return it->second;
  return {};
}

std::string keyNamed(std::int64_t id) {
  return std::to_string(id) + " (" + std::string(vmKeyNames()[static_cast<std::size_t>(id)].name) + ")";
}

// The function key's marker that the editor writes first in a chord's keys,
// and the layout store replaces with the player's function key.
constexpr std::int64_t kFunctionKeyMarker = 15;
const plat::Json kNoKeys = plat::Json::array();

// What to write in place of a value of a parameter: its range where it says
// more than its type, else its type, as its writers write it.
std::string whatToWrite(const ParameterMeaning& meaning) {
  const ValueRange& range = meaning.range;
  if (range.kind != ValueRange::Kind::Any && range.kind != ValueRange::Kind::Chord) return range.toWrite();
  return range.typeText() + (meaning.writtenAs ? ", such as " + std::string(meaning.writtenAs) : "");
}

// A text of a number that reads as another when read as a whole number,
// which stops at the first character that is no digit ("3e2" reads as 3).
bool misreadAsWhole(const plat::Json& value) {
  if (!value.is_string()) return false;
  const auto real = realText(value.get_ref<const std::string&>());
  return real && plat::integerValue(value) != plat::integerValue(plat::Json(*real));
}

// Numbers this far from 0 are not written out in digits in advice.
constexpr double kLongestDigits = 1e15;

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
      const auto found = object.find(name);
      return found == object.end() ? nullptr : &*found;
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
  Checker(std::string_view text, std::shared_ptr<const plat::Json> record, bool bare, const LayoutCheckRun& run)
      : text_(text), bare_(bare), run_(run), record_(std::move(record)) {}

  LayoutCheck run();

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

  // A recorded gesture's fingers (lists of steps), none of which has a step
  // that puts it down: its replay passes over every other step.
  bool noRecordedFingerGoesDown(const plat::Json* touches) {
    if (!touches || !touches->is_array()) return false;
    bool stepped = false;
    for (const auto& finger : *touches) {
      if (!finger.is_array()) continue;
      for (const auto& step : finger) {
        if (!step.is_object()) continue;
        stepped = true;
        if (F::integer(step, "type") == 0) return false;
      }
    }
    return stepped;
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
  // The pointer of the entry at `steps`' first three.
  std::string entryPointer(const std::vector<std::string>& steps) const {
    return filePointer({steps.begin(), steps.begin() + std::min<std::size_t>(steps.size(), 3)});
  }
  // A finding that says why the compile skips the entry at `steps`' first
  // three: the compile's own reason is then not told again.
  void findSkipped(const std::vector<std::string>& steps, std::string what) {
    toldEntries_.insert(entryPointer(steps));
    find(steps, std::move(what));
  }
  bool toldEntry(const std::string& pointer) const {
    if (toldEntries_.contains(pointer)) return true;
    const auto within = toldEntries_.lower_bound(pointer + "/");
    return within != toldEntries_.end() && within->starts_with(pointer + "/");
  }

  // The kind whose parameters hold a value, and the value's path among them
  // ("interval", "points[].x"); none outside an entry of a kind the table
  // describes.
  struct ParameterPlace {
    const KindParameters* kind;
    std::string path;
  };
  // What the walk of a section carries down to a value from the one that
  // holds it, instead of finding it again from the record's root.
  struct At {
    const F::Section* section;
    // The section's own entries, walked rather than looked up by name.
    bool entriesByPlace = false;
    std::optional<ParameterPlace> where;
    // What the editor writes at the same place; null where it writes nothing.
    const plat::Json* written = nullptr;
  };
  // The place of the value at `steps` in `holder`, held at `above`.
  std::optional<ParameterPlace> placeBelow(const At& above, const plat::Json& holder,
                                           const std::vector<std::string>& steps);
  const KindParameters* kindAt(const std::string& section, EntryPlace place, const std::string& kind) const;
  // The row of the table of the parameter at `where`, or at `name` below it;
  // null for a place that is no parameter of a kind the table describes.
  const ParameterMeaning* meaningAt(const ParameterPlace& where, std::string_view name = {});
  // What the readers know at a place: the names the compile looked up
  // there, and the members the editor writes at the same place (an object).
  struct Known {
    const LayoutProbe::Names* looked;
    const plat::Json* written;
  };
  bool knows(const Known& known, std::string_view name) {
    return (known.looked && known.looked->contains(name)) || (known.written && members_.member(*known.written, name));
  }
  // What a subject left empty stands for: the place at `steps`.
  std::string subjectAt(std::string_view subject, const std::vector<std::string>& steps) {
    return subject.empty() ? place(steps) : std::string(subject);
  }

  void probe(const std::shared_ptr<const plat::Json>& record);
  void checkRecord(const plat::Json& record);
  bool checkSections(const plat::Json& layout);
  void checkKinds(const plat::Json& layout);
  bool compileReadsParameters(const std::vector<std::string>& steps, const std::string& kind) const;
  void checkUnplayed(const plat::Json& layout);
  // A section or entry of an input the run's controller does not have.
  // `heldFromStart`: a view control of that input puts its touch down at the
  // hand-over (the mouse's, the touch pad's), not at its first movement.
  void findWithout(const std::vector<std::string>& steps, const std::string& input, const plat::Json& entry,
                   std::string_view selector, bool heldFromStart);
  void checkKind(const plat::Json& entry, std::string_view selector, std::span<const char* const> kinds,
                 std::vector<std::string> steps, const std::string& kindsOf);
  void checkReads(const plat::Json& node, std::vector<std::string>& steps, const At& at);
  std::vector<std::string> namesKnown(const Known& known) const;
  bool checkNumber(const plat::Json& value, const std::vector<std::string>& steps, const ParameterMeaning* meaning);
  // A value that is no text, as the readers read it where it is no number
  // they take as it stands (a real as a whole number, true, null, a list).
  void checkOther(const plat::Json& value, plat::ValueReads::As as, const std::vector<std::string>& steps,
                  const ParameterMeaning* meaning);
  // A real with a fraction where a whole number is read.
  void findCut(const plat::Json& value, double real, bool asSwitch, const std::vector<std::string>& steps,
               const ParameterMeaning* meaning);
  bool checkBeyondFloats(const plat::Json& value, const ParameterMeaning& meaning,
                         const std::vector<std::string>& steps);
  void checkMeasures(const plat::Json& node, const Known& known, const std::vector<std::string>& steps,
                     const std::optional<ParameterPlace>& where);
  void checkMissing(const plat::Json& node, const Known& known, const std::vector<std::string>& steps,
                    const ParameterPlace& where);
  // Whether the compile skips the entry that holds the value at `steps`.
  bool skippedAt(const std::vector<std::string>& steps) const;
  void checkPoint(const plat::Json& node, const MeasuredParameter& m, const Known& known,
                  const std::vector<std::string>& steps, const std::optional<ParameterPlace>& where);
  // `what` makes the finding's opening, only when there is one.
  template <class What>
  void checkKey(const plat::Json& value, const std::vector<std::string>& steps, const What& what);
  std::string keyNameAsMember(const std::string& member, const std::vector<std::string>& steps);
  // An empty `subject`: the value's place.
  bool checkType(const plat::Json& value, const ParameterMeaning& meaning, const std::vector<std::string>& steps,
                 std::string_view subject);
  // Answers whether it told of the value.
  bool checkValue(const plat::Json& value, const ParameterMeaning& meaning, const std::vector<std::string>& steps,
                  std::string_view subject);
  void checkKeys(const plat::Json* keys, const ValueRange& range, const std::vector<std::string>& steps);
  // What the presses of the layout's inputs played (LayoutCheckPresses).
  void checkPresses();
  std::string inputText(const LayoutInput& input, bool past) const;
  // An entry's place below the layout dictionary, as a binding names it.
  static std::vector<std::string> inLayout(const std::vector<std::string>& entry);

  std::string_view text_;
  bool bare_;
  const LayoutCheckRun& run_;
  std::shared_ptr<const plat::Json> record_;
  // The player's combination function key, as the layout store asks for it
  // when it rewrites a touch layout (none in native mode, where it does not):
  // of the device kind of the run's controller, as the presses learn it.
  std::optional<std::int64_t> functionKey_;
  LayoutPresses presses_;
  // Entries told already never to play, which the presses do not tell again.
  std::set<std::string> toldNeverPlays_;
  // Values told of already, which the readers' own readings then do not tell
  // again.
  std::set<const plat::Json*> toldValues_;
  // Set once the layout has a section the library reads; it also holds the
  // layout the editor writes from the items it read: what the editor knows
  // of each place.
  std::optional<LayoutProbe> probe_;
  // The compile's log lines of the entries it skipped, each with its
  // entry's pointer in the file.
  std::vector<std::pair<std::string, std::string>> skips_;
  // The same by entry: the reasons the compile gave.
  std::map<std::string, std::vector<std::string>, std::less<>> skipReasons_;
  // Entries reported already (an unknown kind): not looked into further.
  std::set<const plat::Json*> reported_;
  // The entries whose skip by the compile a finding explains.
  std::set<std::string> toldEntries_;
  std::vector<Pending> found_;
  MemberIndex members_;
  // The rows of the table by kind and path, as they are asked for.
  std::map<const KindParameters*, std::map<std::string, const ParameterMeaning*, std::less<>>> meanings_;
};

void Checker::probe(const std::shared_ptr<const plat::Json>& record) {
  probe_.emplace(record, run_.mode);
  // The compile's skipped entries (three modes compiled, each told once).
  for (const auto& line : probe_->log()) {
    if (!line.starts_with("VMConfigParser: ") || !line.ends_with("skipped")) continue;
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
    skips_.emplace_back(line, filePointer(steps));
    skipReasons_[skips_.back().second].push_back(line);
  }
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
  std::vector<std::string> fields;
  for (const auto& member : layoutInfoMembers()) fields.emplace_back(member.name);
  if (!info.is_object()) {
    // The store reads each member of it as "", as of a record without one.
    if (members_.member(record, F::kInfo)) {
      std::string example;
      for (const auto& member : layoutInfoMembers())
        example += (example.empty() ? "{" : ", ") + inQuotes(member.name) + ": " + member.writtenAs;
      find({F::kInfo}, "\"info\" is " + excerpt(info.dump()) + ", no object: the library reads its " + listed(fields) +
                           " as \"\"; write an object, such as " + example + "}");
    }
    return;
  }
  for (const auto& [name, member] : info.items())
    if (std::find(fields.begin(), fields.end(), name) == fields.end()) {
      const auto guess = closest(name, fields);
      find({F::kInfo, name}, "unknown member " + inQuotes(name) + " of \"info\"" +
                                 (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") + "; expected " +
                                 listed(fields));
    }
  for (const auto& member : layoutInfoMembers())
    if (const auto* value = members_.member(info, member.name)) {
      const std::vector<std::string> steps = {F::kInfo, member.name};
      const std::string subject = "\"info\" " + inQuotes(member.name);
      if (!checkType(*value, member, steps, subject)) checkValue(*value, member, steps, subject);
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

// Whether the compile reads any parameter of the kind of the entry at
// `steps`: learned by compiling an entry of the kind as its writers write
// it, once per kind and process (the kinds do not change).
bool Checker::compileReadsParameters(const std::vector<std::string>& steps, const std::string& kind) const {
  const EntryPlace place = steps.size() == 4 && steps[3] == F::kSpecialMouse ? EntryPlace::SpecialMouse
                           : steps.size() == 3 && (steps[2] == F::kScrollUp || steps[2] == F::kScrollDown)
                               ? EntryPlace::Wheel
                               : EntryPlace::InSection;
  const KindParameters* row = kindAt(steps[1], place, kind);
  // A kind whose parameters are a list reads them all.
  if (!row || row->memberWrittenAs) return true;
  static std::map<const KindParameters*, bool> reads;
  if (const auto known = reads.find(row); known != reads.end()) return known->second;
  plat::Json layout = layoutOfOneEntry(*row, writtenParametersOf(*row));
  const auto record = std::make_shared<const plat::Json>(plat::Json{{F::kData, std::move(layout)}});
  const LayoutProbe probe(record);
  bool any = false;
  const std::function<void(const plat::Json&)> walk = [&](const plat::Json& node) {
    if (const auto* names = probe.namesOf(node); names && node.contains(row->kind)) {
      const plat::Json& parameters = node[row->kind];
      const auto* read = probe.namesOf(parameters);
      any = any || (read && !read->empty());
    }
    if (node.is_structured())
      for (const auto& member : node) walk(member);
  };
  walk((*record)[F::kData]);
  return reads[row] = any;
}

void Checker::checkKind(const plat::Json& entry, std::string_view selector, std::span<const char* const> kinds,
                        std::vector<std::string> steps, const std::string& kindsOf) {
  if (!entry.is_object() || entry.empty()) return;
  const plat::Json* kind = members_.member(entry, selector);
  if (!kind) {
    // The parameters under a kind's name say which kind was meant.
    std::vector<std::string> under;
    for (const auto& [member, parameters] : entry.items())
      if (F::holdsKind(kinds, member)) under.push_back(member);
    reported_.insert(&entry);
    findSkipped(steps,
                place(steps) + " has no " + inQuotes(selector) + ", so the library skips it: an entry names its " +
                    "kind in " + inQuotes(selector) + " and keeps its parameters under the kind's name; write " +
                    inQuotes(selector) +
                    (under.size() == 1 ? ": " + inQuotes(under.front())
                                       : " with one of the kinds of " + kindsOf + ": " + listed(namesOf(kinds))));
    return;
  }
  // A kind that is no text is the compile's to tell.
  if (!kind->is_string()) return;
  const std::string& name = kind->get_ref<const std::string&>();
  if (F::holdsKind(kinds, name)) {
    // A kind reads its parameters under its own name only: under another
    // kind's they are read by nobody, and the kind plays with none (0 for
    // every point).
    if (entry.contains(name)) return;
    bool elsewhere = false;
    for (const auto& [member, parameters] : entry.items()) {
      if (member == selector || !F::holdsKind(kinds, member)) continue;
      elsewhere = true;
      reported_.insert(&parameters);
      auto at = steps;
      at.push_back(member);
      find(at, place(steps) + ": " + inQuotes(selector) + " " + inQuotes(name) + " reads its parameters under " +
                   inQuotes(name) + "; these are under " + inQuotes(member) + ", which only the kind " +
                   inQuotes(member) + " reads (rename them " + inQuotes(name) + ", or make the kind " +
                   inQuotes(member) + ")");
    }
    if (!elsewhere && compileReadsParameters(steps, name))
      find(steps, place(steps) + " has no " + inQuotes(name) + ", under which the kind " + inQuotes(name) +
                      " reads its parameters, so it reads every one as if it were absent (0, off, key 0); write "
                      "them under " +
                      inQuotes(name));
    return;
  }
  reported_.insert(&entry);
  // A kind of another place of the layout, written where it is none.
  std::vector<std::string> elsewhere;
  for (const auto& section : F::sections())
    if (section.kinds.data() != kinds.data() && F::holdsKind(section.kinds, name))
      elsewhere.emplace_back(section.name == std::string_view(F::kMouseConfig) ? "mouseConfig \"specialMouse\""
                                                                               : section.name);
  if (F::wheelKinds().data() != kinds.data() && F::holdsKind(F::wheelKinds(), name))
    elsewhere.emplace_back("the wheel entries of mouseConfig");
  const auto guess = closest(name, namesOf(kinds));
  steps.emplace_back(selector);
  find(steps, place(steps) + ": unknown kind " + inQuotes(name) +
                  (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") +
                  (elsewhere.empty() ? ""
                                     : "; " + inQuotes(name) + " is a kind of " + listed(elsewhere) + ", not of " +
                                           kindsOf + ": write it there") +
                  "; the kinds of " + kindsOf + " are " + listed(namesOf(kinds)));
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
              find(steps, section.name == std::string_view(F::kKeysConfig) && !keyIdsNamed(member).empty()
                              ? keyNameAsMember(member, steps)
                              : place(steps) + " is not a whole number: the library takes it as " +
                                    plat::describe(plat::Json(plat::integerValueText(member))));
            else if (section.name == std::string_view(F::kKeysConfig))
              checkKey(plat::Json(member), steps, [&] { return place(steps) + " is"; });
            if (section.name == std::string_view(F::kKeysConfig) && functionKey_ &&
                plat::integerValueText(member) == *functionKey_ && toldNeverPlays_.insert(entryPointer(steps)).second)
              find(steps, place(steps) + " is key " + keyNamed(*functionKey_) +
                              ", the player's combination function key: the layout store drops the function key's "
                              "own entry from every touch layout it hands over, so this one never plays; bind it to "
                              "another key, or set another function key on the editor's settings page");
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

// What the run never plays of a layout the library takes: the skill line
// outside the MOBA game, whose touch layouts the layout store drops it from,
// and the inputs the run's controller does not have.
void Checker::checkUnplayed(const plat::Json& layout) {
  const plat::Json* global = members_.member(layout, F::kGlobalConfig);
  if (run_.mode == VMGameKind::Touches && !VMTouchManager::sharedManager()->isWZRY() && global &&
      members_.member(*global, F::kWzryLines)) {
    const std::vector<std::string> steps = {F::kData, F::kGlobalConfig, F::kWzryLines};
    find(steps, place(steps) +
                    ": the skill line plays in the MOBA game alone: the layout store drops it from every "
                    "touch layout of another game, so it never shows in this run; to play it, run with "
                    "--game com.tencent.smoba");
  }
  const sim::SimControllerModel* model = run_.controller;
  if (!model) return;
  if (const plat::Json* sticks = members_.member(layout, F::kJoySticksConfig); sticks && sticks->is_object())
    for (const auto& [member, entry] : sticks->items()) {
      // The compile takes the leading number of the member's name, as of a key's.
      const std::int64_t stick = plat::integerValueText(member);
      if (!model->hasStick(stick))
        findWithout({F::kData, F::kJoySticksConfig, member}, "stick " + std::to_string(stick), entry, F::kJoyStickType,
                    false);
    }
  if (const plat::Json* mouse = members_.member(layout, F::kMouseConfig); mouse && mouse->is_object()) {
    if (const plat::Json* pointer = members_.member(*mouse, F::kMouseXY); pointer && !model->mouse)
      findWithout({F::kData, F::kMouseConfig, F::kMouseXY}, "mouse",
                  pointer->is_object() ? plat::valueRefFor(*pointer, F::kSpecialMouse) : *pointer, F::kSpecialMode,
                  true);
    for (const char* wheel : {F::kScrollUp, F::kScrollDown})
      if (const plat::Json* entry = members_.member(*mouse, wheel); entry && !model->wheel)
        findWithout({F::kData, F::kMouseConfig, wheel}, "mouse wheel", *entry, F::kKeyType, false);
  }
  if (const plat::Json* pad = members_.member(layout, F::kTouchpadConfig);
      pad && pad->is_object() && !pad->empty() && !model->touchPad)
    findWithout({F::kData, F::kTouchpadConfig}, "touch pad", *pad, F::kTouchpadMode, true);
}

void Checker::findWithout(const std::vector<std::string>& steps, const std::string& input, const plat::Json& entry,
                          std::string_view selector, bool heldFromStart) {
  const sim::SimControllerModel& model = *run_.controller;
  std::string what = place(steps) + ": controller " + model.name + " has no " + input + ", so ";
  // A view control puts its touch down at the hand-over and holds it there
  // while its layout plays, whether anything moves it or not.
  const bool holds = heldFromStart && F::kindOf(entry, selector) == F::kFps;
  if (holds) {
    const plat::Json& view = plat::valueRefFor(entry, F::kFps);
    const plat::Json point = {plat::floatValue(plat::valueRefFor(view, "x")),
                              plat::floatValue(plat::valueRefFor(view, "y"))};
    what += "nothing moves this view control, which holds its touch at (" + shownNumber(point[0].get<double>()) + ", " +
            shownNumber(point[1].get<double>()) + ") all the same, from the hand-over to the end of the run";
  } else {
    what += "this never plays";
  }
  find(steps, what + "; remove it, or run with a controller that has one (--help lists what each model has)");
}

// The names the readers know at a place, in order, each once.
std::vector<std::string> Checker::namesKnown(const Known& known) const {
  std::set<std::string, std::less<>> names;
  if (known.looked) names.insert(known.looked->begin(), known.looked->end());
  if (known.written)
    for (const auto& [name, member] : known.written->items()) names.insert(name);
  return {names.begin(), names.end()};
}

// A number past the 32-bit floats the library reads numbers as: where the
// compile skips the entry for it, told once, in place of the compile's
// reason and of what the value would be if it played. Answers whether it told.
bool Checker::checkBeyondFloats(const plat::Json& value, const ParameterMeaning& meaning,
                                const std::vector<std::string>& steps) {
  if (!(value.is_number() || value.is_string()) || std::isfinite(plat::floatValue(value))) return false;
  const auto reasons = skipReasons_.find(entryPointer(steps));
  if (reasons == skipReasons_.end() ||
      std::none_of(reasons->second.begin(), reasons->second.end(), [&](const std::string& line) {
        return line.find(inQuotes(steps.back()) + " is no finite number") != std::string::npos;
      }))
    return false;
  findSkipped(steps, place(steps) + " is " + excerpt(value.dump()) +
                         ", beyond the 32-bit floats the library reads numbers as (about 3.4e38 at most), so it "
                         "skips the entry; write " +
                         whatToWrite(meaning));
  return true;
}

// Whether a value of `range` reads inside it: `read` as the library reads it.
bool fits(const ValueRange& range, double read) {
  using Kind = ValueRange::Kind;
  switch (range.kind) {
    case Kind::Numbers:
      return (range.aboveLow ? read > range.low : read >= range.low) && read <= range.high;
    case Kind::Key:
      return (range.none && read == -1) || (read >= range.low && read <= range.high);
    case Kind::Choices:
      return !(range.whole || range.cut) || std::any_of(range.choices.begin(), range.choices.end(), [&](const char* c) {
        return read == plat::doubleValueText(c);
      });
    case Kind::Any:
    case Kind::Chord:
    case Kind::Count:
      break;
  }
  return true;
}

// Whether the value at `steps` is a point's coordinate, which the point's
// own check tells whole (checkPoint).
bool isCoordinate(const std::vector<std::string>& steps) {
  if (steps.empty()) return false;
  for (const auto& m : measuredParameters())
    if (m.measure == Measure::Point && (steps.back() == m.name || (m.y && steps.back() == m.y))) return true;
  return false;
}

// Answers whether it told of the value.
bool Checker::checkNumber(const plat::Json& value, const std::vector<std::string>& steps,
                          const ParameterMeaning* meaning) {
  const auto as = probe_ ? probe_->numberAs(value) : std::nullopt;
  if (!as || *as == plat::ValueReads::As::Switch) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (const auto real = realText(text)) {
    if (*as != plat::ValueReads::As::Integer) return false;
    // A whole number is read up to the first character that is no digit: a
    // number written with an exponent ("3e2") reads as its first digits.
    if (misreadAsWhole(value)) {
      // What to write plays as the text says, and fits the parameter's range.
      const bool inside = !meaning || fits(meaning->range, std::trunc(*real));
      find(steps,
           place(steps) + " is " + inQuotes(text) +
               ", which the library reads as a whole number, up to the first character that is no digit: " +
               std::to_string(plat::integerValue(value)) + "; write " +
               (!inside                            ? meaning->range.toWrite()
                : std::abs(*real) < kLongestDigits ? inQuotes(std::to_string(plat::integerValue(plat::Json(*real))))
                                                   : std::string("the number in digits, without an exponent")));
      return true;
    }
    if (*real != std::trunc(*real) && std::isfinite(*real) && !isCoordinate(steps)) {
      findCut(value, *real, meaning && meaning->range.type == ValueRange::Type::Switch, steps, meaning);
      return true;
    }
    return false;
  }
  const std::string readAs = *as == plat::ValueReads::As::Integer ? plat::describe(plat::integerValue(value))
                                                                  : plat::describe(plat::Json(plat::floatValue(value)));
  find(steps, place(steps) + " is " + inQuotes(text) + ", not a number as a whole: the library reads " + readAs +
                  " (expected a decimal number, such as \"300\" or \"0.5\")");
  return true;
}

void Checker::findCut(const plat::Json& value, double real, bool asSwitch, const std::vector<std::string>& steps,
                      const ParameterMeaning* meaning) {
  toldValues_.insert(&value);
  const std::int64_t whole = plat::integerValue(plat::Json(real));
  std::string what = place(steps) + " is " + excerpt(value.dump()) +
                     ", which the library reads as a whole number, cutting the fraction off: " + std::to_string(whole);
  if (asSwitch) what += whole != 0 ? ", on" : ", off (a switch is on when its whole number is not 0)";
  find(steps, what + "; write " +
                  (meaning && meaning->range.kind != ValueRange::Kind::Any ? meaning->range.toWrite()
                                                                           : std::string("a whole number")));
}

void Checker::checkOther(const plat::Json& value, plat::ValueReads::As as, const std::vector<std::string>& steps,
                         const ParameterMeaning* meaning) {
  using As = plat::ValueReads::As;
  if (value.is_number()) {
    const double real = plat::doubleValue(value);
    // A real read as a real is no other value: only one read as a whole
    // number or a switch comes here.
    if (std::isfinite(real) && real != std::trunc(real) && !isCoordinate(steps))
      findCut(value, real, as == As::Switch || (meaning && meaning->range.type == ValueRange::Type::Switch), steps,
              meaning);
    return;
  }
  // True and false are a switch's own.
  if (value.is_boolean() && (as == As::Switch || (meaning && meaning->range.type == ValueRange::Type::Switch))) return;
  toldValues_.insert(&value);
  const double read = as == As::Real ? plat::doubleValue(value) : static_cast<double>(plat::integerValue(value));
  find(steps, place(steps) + " is " + excerpt(value.dump()) + ", no number: the library reads it as " +
                  (as == As::Switch ? std::string(read != 0 ? "on" : "off") : shownNumber(read)) + "; write " +
                  (meaning ? whatToWrite(*meaning) : std::string("a number")));
}

// A key a layout binds that the run's controller cannot press: the binding
// plays, but nothing in the session ever reaches it.
template <class What>
void Checker::checkKey(const plat::Json& value, const std::vector<std::string>& steps, const What& what) {
  const auto id = F::keyId(value);
  if (!id) return;
  if (const std::int64_t alone[] = {*id}; VMHelper::holdsSettingWindowCombination(alone)) {
    find(steps, what() + " key " + keyNamed(*id) +
                    ", which opens the editor on its own: the library takes its press for that before any layout "
                    "hears it, so this never plays; bind another key");
    return;
  }
  const sim::SimControllerModel* model = run_.controller;
  if (!model || model->presses(*id)) return;
  find(steps, what() + " key " + keyNamed(*id) + ", which controller " + model->name +
                  " does not have, so nothing presses it in this run; bind a key the " + model->name +
                  " has (--layout-reference lists each model's keys)");
}

// A "keysConfig" member named as the key-name table names a key: the member
// is the key's id, which the name is not.
std::string Checker::keyNameAsMember(const std::string& member, const std::vector<std::string>& steps) {
  const std::vector<std::int64_t> ids = keyIdsNamed(member);
  const std::int64_t taken = plat::integerValueText(member);
  std::string text = place(steps) + " is a key's name, not its id: the library takes it as key " +
                     (isVMKeyId(taken) ? keyNamed(taken) : std::to_string(taken)) +
                     "; a member of keysConfig is the id of the key that triggers its entry: write ";
  const sim::SimControllerModel* model = run_.controller;
  const auto had = std::find_if(ids.begin(), ids.end(), [&](std::int64_t id) { return model && model->presses(id); });
  if (had != ids.end())
    return text + inQuotes(std::to_string(*had)) + ", controller " + model->name + "'s " +
           std::string(vmKeyNames()[static_cast<std::size_t>(*had)].name);
  for (std::size_t i = 0; i < ids.size(); ++i)
    text += (i == 0 ? "" : i + 1 == ids.size() ? " or " : ", ") + inQuotes(std::to_string(ids[i]));
  if (ids.size() > 1)
    text += " (the key-name table names each of them " + inQuotes(member) +
            "; --layout-reference lists the keys of each controller)";
  if (model) text += "; controller " + model->name + " has none of them";
  return text;
}

// The rows of measuredParameters() a member's name may stand in, as bits of
// their indexes (rows past the 64th always looked at), by the name.
const std::unordered_map<std::string_view, std::uint64_t>& measuredRowsNaming() {
  static const auto rows = [] {
    std::unordered_map<std::string_view, std::uint64_t> byName;
    const auto& measured = measuredParameters();
    for (std::size_t i = 0; i < measured.size() && i < 64; ++i)
      for (const char* name : {measured[i].name, measured[i].y})
        if (name) byName[name] |= std::uint64_t{1} << i;
    return byName;
  }();
  return rows;
}

// The member names whose parameter a table's row may read as two key ids:
// each such row's path and what follows each "." in it, in order.
const std::vector<std::string>& namesOfKeyPairs() {
  static const auto names = [] {
    std::set<std::string> found;
    const auto add = [&](const ParameterMeaning& m) {
      if (m.range.kind != ValueRange::Kind::Chord) return;
      const std::string_view path = m.name;
      found.emplace(path);
      for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', dot + 1))
        found.emplace(path.substr(dot + 1));
    };
    for (const auto& kind : layoutKindParameters())
      for (const auto& m : kind.own) add(m);
    for (const auto& m : commonParameterMeanings()) add(m);
    return std::vector<std::string>(found.begin(), found.end());
  }();
  return names;
}

// The values of an object's parameters that play, but not as meant, judged
// by what their names measure (LayoutParameters) and only where a reader
// reads them.
void Checker::checkMeasures(const plat::Json& node, const Known& known, const std::vector<std::string>& steps,
                            const std::optional<ParameterPlace>& where) {
  const auto read = [&](const char* name) -> const plat::Json* {
    if (!name || !knows(known, name)) return nullptr;
    const plat::Json& value = plat::valueRefFor(node, name);
    return value.is_number() || value.is_string() ? &value : nullptr;
  };
  const auto at = [&](const char* name) {
    auto member = steps;
    member.emplace_back(name);
    return member;
  };
  const auto quotedAt = [&](const char* name) { return place(steps) + " " + inQuotes(name); };
  // An object has few of the measured names: only the rows its members'
  // names stand in are looked at.
  std::uint64_t rows = 0;
  for (const auto& [name, member] : node.items())
    if (const auto it = measuredRowsNaming().find(name); it != measuredRowsNaming().end()) rows |= it->second;
  const auto has = [&](const char* name) { return name && members_.member(node, name); };
  const auto& measured = measuredParameters();
  for (std::size_t i = 0; i < measured.size() && rows != 0; ++i) {
    const MeasuredParameter& m = measured[i];
    if (i < 64 && (rows >> i & 1) == 0) continue;
    if (!has(m.name) && !(m.measure == Measure::Point && has(m.y))) continue;
    const plat::Json* value = read(m.name);
    switch (m.measure) {
      case Measure::Point:
        checkPoint(node, m, known, steps, where);
        break;
      case Measure::WholeMilliseconds:
        if (value) {
          const double ms = plat::doubleValue(*value);
          if (ms > 0 && ms < 1 && toldValues_.insert(value).second)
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
        if (value) checkKey(*value, at(m.name), [&] { return quotedAt(m.name) + " is"; });
        break;
    }
  }
  // A point neither of whose coordinates is written, where the compile looks
  // both up: it touches the screen's corner.
  if (known.looked && !skippedAt(steps))
    for (const auto& m : measured)
      if (m.measure == Measure::Point && m.y && known.looked->contains(m.name) && known.looked->contains(m.y) &&
          !has(m.name) && !has(m.y) && !(where && meaningAt(*where, m.name) && meaningAt(*where, m.name)->absent))
        find(steps, place(steps) + " has neither " + inQuotes(m.name) + " nor " + inQuotes(m.y) +
                        ", which the library reads as 0: the point is (0, 0), the screen's top left corner; write "
                        "both");
  // Two key ids the readers look up and do not find: the entry binds nothing.
  if (where)
    for (const std::string& name : namesOfKeyPairs()) {
      if (!knows(known, name)) continue;
      const auto* meaning = meaningAt(*where, name);
      if (meaning && meaning->range.kind == ValueRange::Kind::Chord && !members_.member(node, name))
        checkKeys(nullptr, meaning->range, at(name.c_str()));
    }
}

bool Checker::skippedAt(const std::vector<std::string>& steps) const {
  const std::string pointer = filePointer(steps);
  return std::any_of(skips_.begin(), skips_.end(), [&](const auto& skip) {
    const std::string& entry = skip.second;
    return pointer == entry || pointer.starts_with(entry + "/");
  });
}

// What an absent parameter reads as: what 0 reads as for its type, but
// where its kind reads absence otherwise.
std::string absentReading(const ParameterMeaning* meaning) {
  if (!meaning) return "0";
  if (meaning->absent) return meaning->absent;
  switch (meaning->range.type) {
    case ValueRange::Type::Number:
      return meaning->range.kind == ValueRange::Kind::Key ? "key " + keyNamed(0) : "0";
    case ValueRange::Type::Switch:
      return "off";
    case ValueRange::Type::Text:
      return "\"\"";
    case ValueRange::Type::List:
      return "an empty list";
    case ValueRange::Type::Object:
      return "an empty object";
  }
  return "0";
}

// "a", "a and b", "a, b and c".
std::string enumerated(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

// Whether a parameter left out plays as the reference says a layout may
// leave it: as 0, off or "" where that is a value of its range, so the
// kind's own default (no backpack, no re-touch, a touch pad's slow key
// none). Not a key read as key 0 (which binds the d-pad's up), nor a 0
// outside the range, nor a list or object.
bool leftOutAsDefault(const ParameterMeaning* meaning) {
  if (!meaning) return false;
  // The touch pad's keys: none, as "-1" says.
  if (meaning->absent) return std::string_view(meaning->absent) == "none";
  const ValueRange& r = meaning->range;
  switch (r.type) {
    case ValueRange::Type::Switch:
      return true;
    case ValueRange::Type::List:
    case ValueRange::Type::Object:
      return false;
    case ValueRange::Type::Text:
      return r.kind == ValueRange::Kind::Any;
    case ValueRange::Type::Number:
      break;
  }
  switch (r.kind) {
    case ValueRange::Kind::Any:
      return true;
    case ValueRange::Kind::Numbers:
      return (r.low < 0 || (r.low == 0 && !r.aboveLow)) && r.high >= 0;
    case ValueRange::Kind::Choices:
      return std::any_of(r.choices.begin(), r.choices.end(), [](const char* c) { return std::string_view(c) == "0"; });
    case ValueRange::Kind::Key:
    case ValueRange::Kind::Chord:
    case ValueRange::Kind::Count:
      return false;
  }
  return false;
}

// The parameters the compile looks up in an object of a kind's parameters
// that the object does not have: each plays as if written 0 (off, key 0,
// nothing), but where its kind reads an absent one otherwise. One left out
// to play as its kind's default is the layout's own choice; one that then
// plays as no writer means is told: a stick without its slow-lock key locks
// on the d-pad's up.
void Checker::checkMissing(const plat::Json& node, const Known& known, const std::vector<std::string>& steps,
                           const ParameterPlace& where) {
  // The mouse's other mode is an entry of its own (checkKind); an entry
  // the compile skips is told as skipped.
  if (!known.looked || where.path == F::kSpecialMouse || skippedAt(steps)) return;
  // An empty object that stands for none of it ("scrollMode": {}).
  if (const ParameterMeaning* itself = meaningAt(where); node.empty() && itself && itself->absent) return;
  std::vector<std::string> missing, readings, examples;
  // A name an unknown member misspells is told with it ("intervall").
  std::set<std::string> misspelt;
  std::optional<std::vector<std::string>> names;  // made at the first unknown member
  for (const auto& [member, value] : node.items()) {
    if (knows(known, member)) continue;
    if (!names) names = namesKnown(known);
    if (const auto guess = closest(member, *names)) misspelt.insert(*guess);
  }
  for (const std::string_view name : *known.looked) {
    if (members_.member(node, name) || misspelt.contains(std::string(name))) continue;
    const std::string n(name);
    // Told by the point's own check and by the chord's.
    if (isCoordinate({n}) ||
        std::find(namesOfKeyPairs().begin(), namesOfKeyPairs().end(), n) != namesOfKeyPairs().end())
      continue;
    const ParameterMeaning* meaning = meaningAt(where, n);
    if (leftOutAsDefault(meaning)) continue;
    missing.push_back(inQuotes(n));
    readings.push_back(absentReading(meaning));
    if (meaning && meaning->writtenAs) examples.push_back(inQuotes(n) + ": " + meaning->writtenAs);
  }
  if (missing.empty()) return;
  const bool one = missing.size() == 1;
  find(steps, place(steps) + " has no " + enumerated(missing) + ", which the library reads as " + enumerated(readings) +
                  (one ? "; write it" : "; write them") +
                  (examples.empty() ? std::string() : ", such as " + listed(examples)));
}

// A point of the screen, as its kind reads it: a divided click touches the
// whole numbers of its points, where the others keep the fraction.
void Checker::checkPoint(const plat::Json& node, const MeasuredParameter& m, const Known& known,
                         const std::vector<std::string>& steps, const std::optional<ParameterPlace>& where) {
  const auto read = [&](const char* name) -> const plat::Json* {
    if (!knows(known, name)) return nullptr;
    const plat::Json* value = members_.member(node, name);
    return value && (value->is_number() || value->is_string()) ? value : nullptr;
  };
  const plat::Json* x = read(m.name);
  const plat::Json* y = read(m.y);
  if (!x && !y) return;
  const double wx = x ? plat::doubleValue(*x) : 0;
  const double wy = y ? plat::doubleValue(*y) : 0;
  const plat::Size screen = run_.screen;
  auto at = steps;
  at.emplace_back(x ? m.name : m.y);
  // One coordinate without the other, which reads as 0.
  if (const char* missing = x ? m.y : m.name; (!x || !y) && knows(known, missing) && !members_.member(node, missing)) {
    find(at, place(steps) + " has " + inQuotes(x ? m.name : m.y) + " but no " + inQuotes(missing) +
                 ", which the library reads as 0, so the point is (" + shownNumber(wx) + ", " + shownNumber(wy) +
                 "), on the screen's " + (x ? "top" : "left") + " edge; write " + inQuotes(missing) + " as well");
    return;
  }
  const auto whole = [&](const char* name) {
    const auto* meaning = where ? meaningAt(*where, name) : nullptr;
    return meaning && meaning->range.whole;
  };
  // A coordinate past the floats, or a text a whole number reads otherwise
  // than it says ("3e2"), is told on its own, with what to write.
  const auto toldAlone = [&](const plat::Json* value, const char* name) {
    return value && (!std::isfinite(plat::floatValue(*value)) || (whole(name) && misreadAsWhole(*value)));
  };
  if (toldAlone(x, m.name) || toldAlone(y, m.y)) return;
  const double px = x && whole(m.name) ? static_cast<double>(plat::integerValue(*x)) : wx;
  const double py = y && whole(m.y) ? static_cast<double>(plat::integerValue(*y)) : wy;
  const std::string written = "(" + shownNumber(wx) + ", " + shownNumber(wy) + ")";
  const std::string played = "(" + shownNumber(px) + ", " + shownNumber(py) + ")";
  const bool cut = px != wx || py != wy;
  if (px < 0 || px > screen.width || py < 0 || py > screen.height) {
    find(at, place(steps) + ": the point " + written + " of " + inQuotes(m.name) + " and " + inQuotes(m.y) +
                 (cut ? ", touched at " + played + "," : "") + " lies off this run's " + shownNumber(screen.width) +
                 "x" + shownNumber(screen.height) +
                 " screen (--screen), where the game has nothing to touch; points run from 0 to " +
                 shownNumber(screen.width) + " across and 0 to " + shownNumber(screen.height) + " down");
    return;
  }
  if (cut)
    find(at, place(steps) + ": the point " + written + " of " + inQuotes(m.name) + " and " + inQuotes(m.y) +
                 " is touched at " + played + ": " + inQuotes(where->kind->kind) +
                 " touches the whole numbers of its points, cutting a fraction off; write whole numbers, such as " +
                 played);
}

// The place of a value among its kind's parameters follows from the place
// of the value that holds it, but where an entry's kind names its
// parameters: there the selector's value is the kind.
std::optional<Checker::ParameterPlace> Checker::placeBelow(const At& above, const plat::Json& holder,
                                                           const std::vector<std::string>& steps) {
  const F::Section* section = above.section;
  if (!section || steps.size() < 3 || steps[0] != F::kData) return std::nullopt;
  const std::size_t depth = steps.size();
  const std::string& step = steps.back();
  const bool members = section->shape == F::Shape::Members && steps[1] != F::kGlobalConfig;
  // "specialMouse" itself is a member of the mouse's own; its kinds are
  // the mouse's kinds.
  const bool mouseKinds = members && depth == 5 && steps[2] == F::kMouseXY && steps[3] == F::kSpecialMouse;
  if (above.where && !mouseKinds) {
    ParameterPlace at{above.where->kind, above.where->path};
    if (holder.is_array())
      at.path += "[]";
    else
      at.path += (at.path.empty() ? "" : ".") + step;
    return at;
  }
  // `holder` names the kind `step` with `selector`.
  const auto names = [&](const char* selector) {
    const plat::Json* named = members_.member(holder, selector);
    return named && named->is_string() && named->get_ref<const std::string&>() == step;
  };
  const KindParameters* kind = nullptr;
  switch (section->shape) {
    case F::Shape::KeyedEntries:
    case F::Shape::EntryList:
      if (depth == 4 && names(section->selector)) kind = kindAt(steps[1], EntryPlace::InSection, step);
      break;
    case F::Shape::SingleEntry:
      if (depth == 3 && names(section->selector)) kind = kindAt(steps[1], EntryPlace::InSection, step);
      break;
    case F::Shape::Members:
      if (!members) {
        if (depth == 3) kind = kindAt(steps[1], EntryPlace::Global, step);
      } else if (mouseKinds) {
        if (names(F::kSpecialMode)) kind = kindAt(steps[1], EntryPlace::SpecialMouse, step);
      } else if (steps[2] == F::kMouseXY) {
        if (depth == 3) kind = kindAt(steps[1], EntryPlace::MouseXY, F::kMouseXY);
      } else if (steps[2] == F::kScrollUp || steps[2] == F::kScrollDown) {
        if (depth == 4 && names(F::kKeyType)) kind = kindAt(steps[1], EntryPlace::Wheel, step);
      }
      break;
  }
  if (!kind) return std::nullopt;
  return ParameterPlace{kind, ""};
}

const KindParameters* Checker::kindAt(const std::string& section, EntryPlace place, const std::string& kind) const {
  const auto& kinds = layoutKindParameters();
  const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const KindParameters& k) {
    return k.place == place && k.kind == kind && k.section == section;
  });
  return it == kinds.end() ? nullptr : &*it;
}

const ParameterMeaning* Checker::meaningAt(const ParameterPlace& where, std::string_view name) {
  std::string path = where.path;
  if (!name.empty()) path += (path.empty() ? "" : ".") + std::string(name);
  auto& ofKind = meanings_[where.kind];
  if (const auto known = ofKind.find(path); known != ofKind.end()) return known->second;
  const ParameterMeaning* meaning = meaningOf(*where.kind, path);
  ofKind.emplace(std::move(path), meaning);
  return meaning;
}

// A value of another type than its row's readers take. The readers take it
// all the same, through the platform's conversions: told with what they
// make of it. Answers whether it told of the value.
bool Checker::checkType(const plat::Json& value, const ParameterMeaning& meaning, const std::vector<std::string>& steps,
                        std::string_view subject) {
  using Type = ValueRange::Type;
  const ValueRange& range = meaning.range;
  if (range.takesTypeOf(value)) return false;
  std::string readAs;
  switch (range.type) {
    case Type::Number: {
      if (range.kind == ValueRange::Kind::Key) {
        const std::int64_t id = plat::integerValue(value);
        readAs = isVMKeyId(id) ? "key " + keyNamed(id) : "no key";
        break;
      }
      const double read = range.whole ? static_cast<double>(plat::integerValue(value))
                          : range.cut ? std::trunc(plat::floatValue(value))
                                      : plat::floatValue(value);
      readAs = shownNumber(read);
      break;
    }
    case Type::Switch:
      readAs = plat::boolValue(value) ? "on" : "off";
      break;
    case Type::Text:
      readAs = inQuotes(value.is_null() ? std::string() : plat::describe(value));
      break;
    case Type::List:
      readAs = "an empty list";
      break;
    case Type::Object:
      readAs = "an empty object";
      break;
  }
  // Null is no value at all to the readers: where its kind reads an absent
  // one otherwise, that is what plays.
  if (value.is_null() && meaning.absent) readAs = std::string("if it were absent: ") + meaning.absent;
  std::string what = subjectAt(subject, steps) + " is " + excerpt(value.dump()) + ", " + range.typeMissed() +
                     ": the library reads it as " + readAs + "; write " + whatToWrite(meaning);
  // A list or an object read as empty may make the compile skip the entry,
  // for the reason told here.
  if (range.type == Type::List || range.type == Type::Object)
    findSkipped(steps, std::move(what));
  else
    find(steps, std::move(what));
  return true;
}

bool Checker::checkValue(const plat::Json& value, const ParameterMeaning& meaning,
                         const std::vector<std::string>& steps, std::string_view subject) {
  using Kind = ValueRange::Kind;
  const ValueRange& range = meaning.range;
  if (range.kind == Kind::Any) return false;
  if (range.kind == Kind::Chord) {
    checkKeys(&value, range, steps);
    return false;
  }
  // Of another type, the value is told as such (checkType).
  if (!range.takesTypeOf(value)) return false;
  bool inside = false;
  std::string shown;
  if (range.kind == Kind::Count) {
    inside = static_cast<double>(value.size()) <= range.high;
    shown = "a list of " + std::to_string(value.size());
  } else if (range.kind == Kind::Choices && !range.whole && !range.cut) {
    const std::string text = value.is_string() ? value.get<std::string>() : plat::describe(value);
    inside = std::any_of(range.choices.begin(), range.choices.end(), [&](const char* c) { return text == c; });
    shown = inQuotes(text);
  } else {
    // As the library reads it: the integer value of a whole number, a 32-bit
    // float otherwise.
    const double read = range.whole ? static_cast<double>(plat::integerValue(value))
                        : range.cut ? std::trunc(plat::floatValue(value))
                                    : plat::floatValue(value);
    if (!std::isfinite(read)) return false;  // beyond the float range: the compile refuses the entry, and says so
    shown = shownNumber(plat::doubleValue(value));
    inside = fits(range, read);
  }
  if (inside) return false;
  find(steps, subjectAt(subject, steps) + " is " + shown + ", " +
                  (range.outside ? std::string(range.outside)
                                 : "not in its range, " + range.text() + " (" + meaning.what + ")") +
                  "; write " + range.toWrite());
  return true;
}

// Two key ids of which the compile reads the second: a chord's, the first
// the marker the layout store replaces with the player's function key, or
// the skill line's. `keys` null: there are none.
void Checker::checkKeys(const plat::Json* given, const ValueRange& range, const std::vector<std::string>& steps) {
  const plat::Json& keys = given ? *given : kNoKeys;
  const std::string form = range.marker
                               ? "a chord is two key ids, the function key's marker \"15\" first (the layout store "
                                 "puts the player's function key there), then the key pressed with it"
                               : "the skill line takes two key ids, the second that of the key that shows it";
  // Of another type, the value is told as such (checkType).
  if (!keys.is_array()) return;
  if (keys.size() != 2) {
    // The key of one given, or A.
    std::string pressed = "4";
    if (keys.size() == 1)
      if (const auto id = F::keyId(keys[0]); id && *id != kFunctionKeyMarker) pressed = std::to_string(*id);
    const std::string held = !given             ? " has no " + inQuotes(steps.back())
                             : keys.empty()     ? " holds no key id"
                             : keys.size() == 1 ? " holds one key id"
                                                : " holds " + std::to_string(keys.size()) + " key ids";
    const std::string what = (given ? place(steps) : place({steps.begin(), steps.end() - 1})) + held + ": " + form +
                             "; write [\"15\", \"" + pressed + "\"]";
    if (keys.size() > 2)
      find(steps, what);
    else
      findSkipped(steps, what);
    return;
  }
  auto first = steps;
  first.emplace_back("0");
  auto second = steps;
  second.emplace_back("1");
  // A key id is a number or its text: any other value reads as key 0, true
  // as key 1.
  const auto noKeyId = [&](const plat::Json& key, const std::vector<std::string>& at, const std::string& write) {
    if (key.is_number() || key.is_string()) return false;
    toldValues_.insert(&key);
    find(at, place(at) + " is " + excerpt(key.dump()) + ", no key id: the library reads it as key " +
                 keyNamed(plat::integerValue(key)) + "; write " + write);
    return true;
  };
  if (range.marker && !noKeyId(keys[0], first, "\"15\", the function key's marker") &&
      plat::integerValue(keys[0]) != kFunctionKeyMarker)
    find(first, place(first) + " is " + inQuotes(plat::describe(keys[0])) +
                    ": the first id of a chord is the function key's marker, \"15\", where the layout store puts "
                    "the player's function key; write \"15\"");
  if (noKeyId(keys[1], second,
              range.marker ? "the id of the key pressed with the function key, such as \"4\""
                           : "the id of the key that shows the line, such as \"4\""))
    return;
  const auto pressed = F::keyId(keys[1]);
  // The key the layout store drops a chord on: the player's function key in
  // a touch layout, the marker elsewhere.
  const std::int64_t functionKey = functionKey_.value_or(kFunctionKeyMarker);
  const std::int64_t held[] = {functionKey, pressed.value_or(-1)};
  if (!pressed)
    findSkipped(second, place(second) + " is " + inQuotes(plat::describe(keys[1])) +
                            ", no key id, so the library skips the entry; write the id of the key " +
                            (range.marker ? "pressed with the function key" : "that shows the line") +
                            ", from 0 to 176");
  else if (range.marker && *pressed == functionKey)
    find(second, place(second) + " is " + inQuotes(plat::describe(keys[1])) +
                     ", the function key's own marker: the layout store drops a chord whose second key is the "
                     "player's function key, which is select (15) on gamepads until the settings page sets another; "
                     "write the id of the key pressed with the function key, such as \"4\"");
  else if (range.marker && functionKey_ && !VMHelper::holdsSettingWindowCombination(std::span(held, 1)) &&
           VMHelper::holdsSettingWindowCombination(held))
    find(second, place(second) + " is key " + keyNamed(*pressed) + ": held with the function key " +
                     keyNamed(functionKey) +
                     ", it opens the editor instead (the two together open it), so this chord never plays; write "
                     "another key");
  else
    checkKey(keys[1], second, [&] { return place(second) + " is"; });
}

// Every member of an object that no reader looked up or wrote is unknown; an
// object none of whose members anyone looked up is not read at all. The
// entries of keyed and listed sections are walked, not looked up.
void Checker::checkReads(const plat::Json& node, std::vector<std::string>& steps, const At& at) {
  if (reported_.contains(&node)) return;
  // A kind's parameters themselves: an object (the native key pair's a
  // list). Null reads as none, each parameter as if it were absent; the
  // compile skips the entry for any other.
  if (!at.entriesByPlace && at.where && at.where->path.empty() && !node.is_object() &&
      !(at.where->kind->memberWrittenAs && node.is_array())) {
    findSkipped(steps, place(steps) + " is " + excerpt(node.dump()) + ", no " +
                           (at.where->kind->memberWrittenAs ? "list" : "object") + ": the kind " +
                           inQuotes(at.where->kind->kind) +
                           " reads its parameters there, so it reads none of them (each as if it were absent: 0, "
                           "off, key 0); write " +
                           (at.where->kind->memberWrittenAs ? std::string(at.where->kind->memberWrittenAs)
                                                            : std::string("an object of its parameters")));
    return;
  }
  // A value of the wrong type is told as such, and not looked into.
  const ParameterMeaning* meaning = !at.entriesByPlace && at.where ? meaningAt(*at.where) : nullptr;
  if (meaning && (checkType(node, *meaning, steps, {}) || checkBeyondFloats(node, *meaning, steps))) return;
  // A text that is no number as a whole is told as such, not as out of range.
  const bool toldAlready = toldValues_.contains(&node);
  const bool toldText = !toldAlready && node.is_string() && checkNumber(node, steps, meaning);
  const bool toldValue =
      !toldAlready && !toldText && meaning && !node.is_object() && checkValue(node, *meaning, steps, {});
  // What the readers made of a value that is no text, wherever they read it:
  // the table's rows need not know the place.
  if (probe_ && !toldText && !toldValue && !node.is_string() && !toldValues_.contains(&node))
    if (const auto as = probe_->otherAs(node)) checkOther(node, *as, steps, meaning);
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) {
      steps.push_back(std::to_string(i));
      checkReads(node[i], steps, {at.section, false, placeBelow(at, node, steps), childOf(at.written, steps.back())});
      steps.pop_back();
    }
    return;
  }
  if (!node.is_object()) return;
  // What the readers know here, where they look members up by name.
  const Known known{probe_ ? probe_->namesOf(node) : nullptr,
                    at.written && at.written->is_object() ? at.written : nullptr};
  if (!at.entriesByPlace) {
    if ((!known.looked || known.looked->empty()) && (!known.written || known.written->empty()) && !node.empty()) {
      find(steps, place(steps) + " is read by neither the library nor the editor");
      return;
    }
    checkMeasures(node, known, steps, at.where);
    if (at.where) checkMissing(node, known, steps, *at.where);
    std::optional<std::vector<std::string>> expected;
    for (const auto& [name, member] : node.items()) {
      if (knows(known, name) || reported_.contains(&member)) continue;
      if (!expected) expected = namesKnown(known);
      auto unknown = steps;
      unknown.push_back(name);
      const auto guess = closest(name, *expected);
      find(unknown, place(steps) + ": unknown parameter " + inQuotes(name) +
                        (guess ? " (did you mean " + inQuotes(*guess) + "?)" : "") +
                        "; read here: " + listed(*expected));
    }
  }
  for (const auto& [name, member] : node.items()) {
    const plat::Json* written = known.written ? members_.member(*known.written, name) : childOf(at.written, name);
    if (!at.entriesByPlace && !written && !(known.looked && known.looked->contains(name))) continue;
    steps.push_back(name);
    checkReads(member, steps, {at.section, false, placeBelow(at, node, steps), written});
    steps.pop_back();
  }
}

std::vector<std::string> Checker::inLayout(const std::vector<std::string>& entry) {
  std::vector<std::string> steps = {F::kData};
  steps.insert(steps.end(), entry.begin(), entry.end());
  return steps;
}

// A press of the input, as the check made it: `past` "pressed key 4 (A)",
// else "pressing key 4 (A)".
std::string Checker::inputText(const LayoutInput& input, bool past) const {
  const auto verb = [&](const char* pastForm, const char* present) { return std::string(past ? pastForm : present); };
  switch (input.kind) {
    case LayoutInput::Kind::Key:
      return verb("pressed", "pressing") + " key " + keyNamed(input.id);
    case LayoutInput::Kind::Chord:
      return verb("pressed", "pressing") + " key " + keyNamed(input.id) + " with the function key" +
             (functionKey_ ? " " + keyNamed(*functionKey_) : std::string());
    case LayoutInput::Kind::Stick:
      return verb("pushed", "pushing") + " stick " + std::to_string(input.id) + " to its edge";
    case LayoutInput::Kind::Mouse:
      return verb("moved", "moving") + " the mouse";
    case LayoutInput::Kind::Wheel:
      return verb("turned", "turning") + " the mouse wheel " + (input.id == 0 ? "up" : "down");
    case LayoutInput::Kind::Pad:
      return verb("touched", "touching") + " the touch pad";
  }
  return {};
}

// Each entry a press of its own input played nothing of, and each input one
// press of which played several entries, as the presses found them: told
// on the entry's line with the input, and why where the presses tell.
void Checker::checkPresses() {
  using Why = LayoutPresses::Why;
  const std::string mode = "--mode " + std::to_string(plat::codeOf(run_.mode));
  for (const auto& silent : presses_.silent) {
    const std::vector<std::string> steps = inLayout(silent.entry);
    if (toldNeverPlays_.contains(entryPointer(steps))) continue;
    // "pressed key 4 (A)"; a d-pad's "pressed its "up", key 0 (上), its "down", key 1 (下) ... each".
    std::string pressed;
    for (std::size_t i = 0; i < silent.pressed.size(); ++i) {
      const LayoutBinding& binding = silent.pressed[i];
      std::string text = inputText(binding.input, true);
      if (!binding.parameter.empty()) text.insert(text.find(' ') + 1, "its " + inQuotes(binding.parameter) + ", ");
      if (i > 0) text = text.substr(text.find(' ') + 1);
      pressed += (i == 0 ? "" : i + 1 == silent.pressed.size() ? " and " : ", ") + text;
    }
    pressed += silent.pressed.size() > 1                  ? ", each once"
               : silent.pressed.front().parameter.empty() ? " once"
                                                          : ", once";
    if (silent.why == Why::NoFunctionKey) {
      find(steps, place(steps) + ": in " + mode +
                      " the device waits for no function key, so this chord never plays: in that output mode the "
                      "layout names the function key itself, in a \"setting\" entry of combinedKeysConfig (the "
                      "layout store puts the player's in touch layouts alone); write one, such as {\"type\": "
                      "\"setting\", \"setting\": {\"funKey\": \"15\"}}");
      continue;
    }
    std::string why;
    const std::string controller = silent.gsGamePad ? "GS gamepad" : "MFi controller";
    switch (silent.why) {
      case Why::Dropped:
        why =
            "the library was handed the layout without it (the layout store's rewrite of a touch layout left it "
            "out)";
        break;
      case Why::FunctionKey:
        why = "key " + keyNamed(silent.pressed.front().input.id) +
              " is the player's combination function key: the device keeps it for the chords, so it reaches no "
              "entry of its own; bind another key, or set another function key on the editor's settings page";
        break;
      case Why::Outranked:
        why =
            "the input's other actions outrank it (their \"permissions\"), and the device gives a press to "
            "those of the highest alone";
        break;
      case Why::ControllerUnplayed:
        why = "it plays an emulated " + controller + ", which " + mode + " does not play: run with " +
              (silent.gsGamePad ? "--mode 2 (in a game that reads it, --game-type 4)"
                                : "--mode 1 (in a game that reads it, --game-type 1 or 3)");
        break;
      case Why::NoTouchDown:
        why = "it moved or lifted a touch it never put down";
        break;
      case Why::Refused:
        why = "its touch was refused, as " + std::to_string(VMTouchCenter::kMaxTouchesDown) +
              " touches were down, the most the library puts down at once";
        break;
      case Why::Nothing:
      case Why::NoFunctionKey: {
        const plat::Json* entry = record_.get();
        for (const auto& step : steps) entry = childOf(entry, step);
        const F::Section* section = F::sectionNamed(silent.entry.front());
        const std::string kind = entry && section ? F::kindOf(*entry, section->selector) : std::string();
        why = "the press reached its action" + (kind.empty() ? std::string() : " (" + inQuotes(kind) + ")") +
              ", which put nothing out";
        if (kind == F::kTouchRecord && noRecordedFingerGoesDown(childOf(childOf(entry, kind), "touches")))
          why +=
              ": no recorded finger has a step of \"type\" 0, which puts it down, and the library passes over "
              "the moves (1) and lifts (2) of a finger that is not down; begin each finger with a step of "
              "\"type\" 0";
        break;
      }
    }
    find(steps, place(steps) + ": the check " + pressed + ", and nothing of this entry reached the game: " + why);
  }
  for (const auto& shared : presses_.shared) {
    const std::vector<std::string> second = inLayout(shared.entries[1]);
    std::string named = place(inLayout(shared.entries[0])) + " and " + place(second);
    if (shared.entries.size() == 3) {
      named = place(inLayout(shared.entries[0])) + ", " + place(second) + " and " + place(inLayout(shared.entries[2]));
    } else if (shared.entries.size() > 3) {
      named = place(inLayout(shared.entries[0])) + ", " + place(second) + " and " +
              std::to_string(shared.entries.size() - 2) + " more";
    }
    find(second, place(second) + ": " + inputText(shared.input, false) + " once plays " +
                     std::to_string(shared.entries.size()) + " entries at once, " + named +
                     (shared.refused == 0 ? std::string()
                                          : " (and " + std::to_string(shared.refused) +
                                                " more bound to it, whose touches the library refused with " +
                                                std::to_string(VMTouchCenter::kMaxTouchesDown) + " down)") +
                     "; bind each to an input of its own");
  }
}

LayoutCheck Checker::run() {
  checkRecord(*record_);
  const plat::Json& layout = plat::valueRefFor(*record_, F::kData);
  if (layout.is_object() && checkSections(layout)) {
    probe(record_);
    presses_ = pressLayout(record_, probe_->bindings(), run_);
    // The layout store rewrites a touch layout for the player's function key
    // of the device kind, which it asks the settings for as it rewrites: as
    // the presses' hand-over asked it, else as it is asked here.
    if (run_.mode == VMGameKind::Touches)
      functionKey_ = presses_.functionKey ? *presses_.functionKey : VMTouchManager::sharedManager()->getCombKey();
    checkKinds(layout);
    checkUnplayed(layout);
    for (const auto& section : F::sections()) {
      const plat::Json& entries = plat::valueRefFor(layout, section.name);
      std::vector<std::string> steps = {F::kData, section.name};
      if (entries.is_null()) {
        // Read as no section at all: nothing of it plays.
        if (members_.member(layout, section.name))
          find(steps,
               place(steps) + " is null: the library reads it as no section, so nothing of it plays; write " +
                   (section.shape == F::Shape::EntryList ? "a list of its entries" : "an object of its entries") +
                   ", or leave it out");
        continue;
      }
      checkReads(entries, steps,
                 {&section, section.shape == F::Shape::KeyedEntries || section.shape == F::Shape::EntryList,
                  std::nullopt, childOf(&probe_->written(), section.name)});
    }
    checkPresses();
  }

  // The compile's own reasons, where the check has not told of the entry.
  std::set<std::string> wanted;
  for (const auto& f : found_) wanted.insert(f.pointer);
  for (const auto& [line, pointer] : skips_) wanted.insert(pointer);
  // A finding about a member the layout leaves out stands on the line of the
  // object that should hold it.
  for (const auto& f : found_)
    for (auto slash = f.pointer.rfind('/'); slash != std::string::npos && slash > 0;
         slash = f.pointer.rfind('/', slash - 1))
      wanted.insert(f.pointer.substr(0, slash));
  const JsonLines::Scan scan = JsonLines::scan(text_, wanted);

  LayoutCheck check;
  if (probe_) check.controls = probe_->controls();
  for (const auto& f : found_) check.findings.push_back({JsonLines::lineOf(scan, f.pointer), f.what});
  for (const auto& d : scan.duplicates)
    check.findings.push_back({d.line, inQuotes(d.pointer.substr(d.pointer.rfind('/') + 1)) +
                                          " is named twice in one object (first on line " +
                                          std::to_string(d.firstLine) + "); the later one counts"});
  for (const auto& [line, pointer] : skips_) {
    const std::size_t at = JsonLines::lineOf(scan, pointer);
    check.skips.emplace_back(line, at);
    // An unknown kind is told above with the kinds there are, and so is the
    // reason of each skip a finding explains.
    if (line.find(" is no kind of ") == std::string::npos && !toldEntry(pointer))
      check.findings.push_back({at, "the library skips it: " + line.substr(std::string("VMConfigParser: ").size())});
  }
  std::stable_sort(check.findings.begin(), check.findings.end(),
                   [](const LayoutFinding& a, const LayoutFinding& b) { return a.line < b.line; });
  return check;
}

}  // namespace

LayoutCheck checkLayout(std::string_view text, const plat::Json& value, const LayoutCheckRun& run) {
  return checkLayout(text, std::make_shared<const plat::Json>(F::asRecord(value)), !F::isRecord(value), run);
}

LayoutCheck checkLayout(std::string_view text, std::shared_ptr<const plat::Json> record, bool bare,
                        const LayoutCheckRun& run) {
  Checker checker(text, std::move(record), bare, run);
  return checker.run();
}

}  // namespace simtool
