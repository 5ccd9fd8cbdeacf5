// The layout check is complete when what it passes plays as written. Every
// value of every example and test layout is replaced by each type it is not
// and, where the library reads both, by its other form (a decimal text for a
// number, a number for one), and removed where it is a parameter; each such
// layout is checked as the run checks a --layout file and played in a
// session that presses, moves and touches every input the layout binds. A
// change the check is silent about must play exactly as the layout did; one
// that plays otherwise must be told on the line of its place; a value's other
// form is the same value and passes untold.
//
// "Plays" is what the game receives (the session's trace) and what the
// compile made of the layout (each slot's actions with their properties). CI
// takes a fixed sample of the changes, the same each run, and plays in a
// session those whose play it judges: the ones the check passes untold, and
// the other forms (a session costs as much as the check's own presses of
// every input); the whole runs every change, and plays each, by hand
// (README, "Checking more"):
//
//   cd build/test && VM_LAYOUT_PLAY_ALL=1 tests/tool_tests --gtest_filter='LayoutCheckPlayTest.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Values.h"
#include "platform/foundation/World.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/JsonLines.h"
#include "tools/vmhelper-sim/LayoutCheck.h"
#include "tools/vmhelper-sim/LayoutParameters.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimNumbers.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/SimSession.h"

namespace {

namespace fs = std::filesystem;
using F = VMLayoutFormat;
using Steps = std::vector<std::string>;

const fs::path kPlaySource = VM_SOURCE_DIR;

// The changes CI plays: a sample of each layout's, drawn with a fixed seed,
// so that a run fails or passes as the one before did.
constexpr std::size_t kSampledPerLayout = 30;
constexpr std::uint32_t kSeed = 20250611;

struct Source {
  std::string name;
  plat::Json value;
};

// The example and test layouts, and the fuzz corpus's, each content once.
std::vector<Source> layoutSources() {
  std::vector<fs::path> files;
  const auto collect = [&](const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename().string().ends_with(".layout.json"))
        files.push_back(entry.path());
  };
  collect(kPlaySource / "examples");
  collect(kPlaySource / "tests");
  collect(kPlaySource / "fuzz" / "corpus");
  std::sort(files.begin(), files.end());
  std::vector<Source> sources;
  std::set<std::string> contents;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!contents.insert(text).second) continue;
    auto read = plat::readJson(text, file.string());
    if (!read.value || !read.value->is_object()) continue;
    sources.push_back({fs::relative(file, kPlaySource).string(), std::move(*read.value)});
  }
  return sources;
}

std::string pointerOf(const Steps& steps) {
  std::string pointer;
  for (const auto& step : steps) pointer += "/" + simtool::JsonLines::step(step);
  return pointer;
}

// What a session plays a layout with: the output mode that binds most of it,
// a game that reads that mode, the MOBA game for a skill line.
struct Play {
  VMGameKind mode = VMGameKind::Touches;
  std::optional<std::int64_t> gameType;
  std::string game = simtool::SimOptions::kDefaultGame;
};

// What the library's compile made of a layout, as a session plays it: each
// slot's actions with their properties, and the inputs that reach them.
struct Compiled {
  std::vector<std::string> slots;
  std::vector<std::int64_t> keys;
  std::vector<std::int64_t> chordKeys;  // pressed with the function key
  std::int64_t functionKey = -1;
  std::vector<std::int64_t> sticks;
  bool mouse = false;
  bool wheel = false;
  bool pad = false;
  // The moving inputs whose actions also hear a key (a stick's slow key, the
  // mouse's switch key, a view control's fire key), by the key.
  struct Moving {
    std::vector<std::int64_t> sticks;
    bool mouse = false;
    bool pad = false;
  };
  std::map<std::int64_t, Moving> movedWith;
};

Compiled compiled(const plat::Json& record, VMGameKind mode) {
  plat::LogCapture log;
  // A touch layout goes through the layout store's rewrite for the player's
  // function key first, as the run hands every one over.
  const plat::Json played =
      mode == VMGameKind::Touches ? VMTouchDataManager::sharedManager()->changeComKey(record) : record;
  auto device = std::make_shared<VMVirturlDevice>();
  device->updateAction(played, mode);
  Compiled made;
  made.functionKey = device->combineFunKey();
  const VMDeviceSlots& slots = device->slots();
  const auto holds = [](const std::shared_ptr<VMVirturlElement>& slot) { return slot && !slot->actions().empty(); };
  const auto describe = [&](const std::string& name, const std::shared_ptr<VMVirturlElement>& slot) {
    if (!holds(slot)) return false;
    std::string text = name + ":";
    for (const auto& action : slot->actions()) text += " [" + action->description() + "]";
    // A list is described as the layout writes it, the texts of its numbers
    // as texts: they are compared as the numbers the action reads.
    static const std::regex kQuotedNumber(R"re("(-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)")re");
    made.slots.push_back(std::regex_replace(text, kQuotedNumber, "$1"));
    return true;
  };
  for (std::size_t i = 0; i < slots.keys.size(); ++i)
    if (describe("key " + std::to_string(i), slots.keys[i])) made.keys.push_back(static_cast<std::int64_t>(i));
  for (std::size_t i = 0; i < slots.combineKeys.size(); ++i)
    if (describe("chord " + std::to_string(i), slots.combineKeys[i]))
      made.chordKeys.push_back(static_cast<std::int64_t>(i));
  for (std::size_t i = 0; i < slots.sticks.size(); ++i)
    if (describe("stick " + std::to_string(i), slots.sticks[i])) made.sticks.push_back(static_cast<std::int64_t>(i));
  made.mouse = describe("mouse", slots.mouse);
  for (std::size_t i = 0; i < slots.wheels.size(); ++i)
    made.wheel = describe("wheel " + std::to_string(i), slots.wheels[i]) || made.wheel;
  made.pad = describe("touchpad", slots.touchpad);
  const auto shares = [](const std::shared_ptr<VMVirturlElement>& a, const std::shared_ptr<VMVirturlElement>& b) {
    if (!a || !b) return false;
    for (const auto& action : a->actions())
      if (std::find(b->actions().begin(), b->actions().end(), action) != b->actions().end()) return true;
    return false;
  };
  for (const std::int64_t key : made.keys) {
    const auto& slot = slots.keys[static_cast<std::size_t>(key)];
    Compiled::Moving moving;
    for (const std::int64_t stick : made.sticks)
      if (shares(slot, slots.sticks[static_cast<std::size_t>(stick)])) moving.sticks.push_back(stick);
    moving.mouse = shares(slot, slots.mouse);
    moving.pad = shares(slot, slots.touchpad);
    if (!moving.sticks.empty() || moving.mouse || moving.pad) made.movedWith[key] = moving;
  }
  device->releaseAllAction();
  plat::World::current().runUntilIdle();
  return made;
}

Play playOf(const plat::Json& record) {
  Play play;
  const plat::Json& global = plat::valueRefFor(F::layoutIn(record), F::kGlobalConfig);
  if (global.is_object() && global.contains(F::kWzryLines)) play.game = "com.tencent.smoba";
  // The compile binds every kind in every mode: the kinds' actions say which
  // controller the layout is for.
  plat::WorldOptions options;
  options.bundleIdentifier = play.game;
  plat::World world(options);
  std::size_t mfi = 0, gs = 0, touches = 0;
  for (const auto& slot : compiled(record, VMGameKind::Touches).slots) {
    for (std::size_t at = slot.find('['); at != std::string::npos; at = slot.find('[', at + 1)) {
      const std::string action = slot.substr(at + 1, slot.find_first_of(" ]", at) - at - 1);
      if (action.find("MFI") != std::string::npos || action.find("Mfi") != std::string::npos)
        ++mfi;
      else if (action.find("GS") != std::string::npos)
        ++gs;
      else
        ++touches;
    }
  }
  if (mfi > touches && mfi >= gs) {
    play.mode = VMGameKind::MFI;
    play.gameType = 3;
  } else if (gs > touches && gs > mfi) {
    play.mode = VMGameKind::GSGamePad;
    play.gameType = 4;
  }
  return play;
}

// A session that reaches every input the layout binds: the moving inputs on
// their own, then again while each key is held (a key may change how they
// play: slow, run, aim, the mouse's modes), then each chord. Keys that open
// the editor are left out: the session would go on in the editor.
std::string sessionFor(const Compiled& bound) {
  std::ostringstream script;
  // The library drops events for 200 ms after the hand-over at 0 ms.
  double t = 300;
  const auto step = [&](double at, const std::string& what) { script << at << ' ' << what << '\n'; };
  const auto move = [&](double& at, const Compiled::Moving& moving, bool wheel) {
    for (const std::int64_t stick : moving.sticks) {
      const std::string s = "stick " + std::to_string(stick);
      step(at, s + " 0.8 -0.4");
      step(at + 40, s + " -0.3 0.9");
      step(at + 80, s + " 0 0");
      at += 120;
    }
    if (moving.mouse) {
      step(at, "mouse 12 -7");
      step(at + 40, "mouse -20 15");
      at += 80;
    }
    if (wheel) {
      step(at, "wheel up");
      step(at + 40, "wheel down");
      at += 80;
    }
    if (moving.pad) {
      step(at, "pad point 0.2 -0.3 begin");
      step(at + 40, "pad point 0.5 0.1 move");
      step(at + 80, "pad point 0.5 0.1 end");
      step(at + 120, "pad offset 6 -4");
      at += 160;
    }
  };
  move(t, {bound.sticks, bound.mouse, bound.pad}, bound.wheel);
  for (const std::int64_t key : bound.keys) {
    const std::int64_t alone[] = {key};
    if (VMHelper::holdsSettingWindowCombination(alone)) continue;
    t += 50;
    step(t, "key " + std::to_string(key) + " down");
    double at = t + 30;
    if (const auto it = bound.movedWith.find(key); it != bound.movedWith.end()) move(at, it->second, false);
    t = std::max(at, t + 150);
    step(t, "key " + std::to_string(key) + " up");
    t += 60;
  }
  for (const std::int64_t key : bound.chordKeys) {
    const std::int64_t held[] = {bound.functionKey, key};
    if (bound.functionKey < 0 || key == bound.functionKey || VMHelper::holdsSettingWindowCombination(held)) continue;
    step(t, "key " + std::to_string(bound.functionKey) + " down");
    step(t + 20, "key " + std::to_string(key) + " down");
    step(t + 170, "key " + std::to_string(key) + " up");
    step(t + 190, "key " + std::to_string(bound.functionKey) + " up");
    t += 300;
  }
  return script.str();
}

// One layout as the check tells of it and as a session plays it.
struct Outcome {
  std::vector<simtool::LayoutFinding> findings;
  std::string trace;
  std::vector<std::string> slots;
};

class Player {
 public:
  Player(const Source& source, const Inputs& inputs) {
    play_ = playOf(F::asRecord(source.value));
    plat::WorldOptions options;
    options.bundleIdentifier = play_.game;
    {
      plat::World world(options);
      bound_ = compiled(F::asRecord(source.value), play_.mode);
    }
    const std::string name = fs::path(source.name).filename().string();
    script_ = inputs.file(name + ".session", sessionFor(bound_));
    options_.game = play_.game;
    options_.gameType = play_.gameType;
    options_.mode = play_.mode;
    options_.script = script_;
    options_.quiet = true;
    summary_ = simtool::checkScript(script_, options_.screen, nullptr);
    original_ = outcomeOf(source.value);
  }

  // Without `play`, only as the check tells of it and the compile makes it:
  // a session is as costly as the check's own presses.
  Outcome outcomeOf(const plat::Json& value, bool play = true) const {
    Outcome outcome;
    const std::string text = value.dump(1);
    const auto record = std::make_shared<const plat::Json>(F::asRecord(value));
    {
      // The check's process is of the run's game, as the run makes it.
      plat::WorldOptions options;
      options.bundleIdentifier = play_.game;
      plat::World world(options);
      outcome.findings = simtool::checkLayout(text, record, !F::isRecord(value),
                                              {options_.screen, nullptr, play_.mode, play_.gameType})
                             .findings;
      outcome.slots = compiled(*record, play_.mode).slots;
    }
    if (play) outcome.trace = traceOf(record);
    return outcome;
  }

  std::string traceOf(const plat::Json& value) const {
    return traceOf(std::make_shared<const plat::Json>(F::asRecord(value)));
  }

  std::string traceOf(const std::shared_ptr<const plat::Json>& record) const {
    std::ostringstream trace, err;
    simtool::SimSession session(options_, record, summary_);
    session.run(trace, err);
    return trace.str();
  }

  const Outcome& original() const { return original_; }
  const Compiled& bound() const { return bound_; }
  const Play& play() const { return play_; }

 private:
  Play play_;
  Compiled bound_;
  std::string script_;
  simtool::SimOptions options_;
  simtool::ScriptSummary summary_;
  Outcome original_;
};

// One change of one value.
struct Change {
  std::size_t source = 0;
  Steps at;  // the value's place in the file's value
  enum class Form { OtherType, OtherForm, Removed } form = Form::OtherType;
  plat::Json value;

  std::string what() const {
    const std::string place = pointerOf(at);
    switch (form) {
      case Form::Removed:
        return place + " removed";
      case Form::OtherForm:
        return place + " written " + value.dump() + " (its other form)";
      case Form::OtherType:
        break;
    }
    return place + " = " + value.dump();
  }
};

const plat::Json& valueAt(const plat::Json& root, const Steps& at) {
  const plat::Json* node = &root;
  for (const auto& step : at) node = node->is_array() ? &(*node)[std::stoul(step)] : &(*node)[step];
  return *node;
}

plat::Json changed(const plat::Json& original, const Change& change) {
  plat::Json copy = original;
  plat::Json* holder = &copy;
  for (std::size_t i = 0; i + 1 < change.at.size(); ++i)
    holder = holder->is_array() ? &(*holder)[std::stoul(change.at[i])] : &(*holder)[change.at[i]];
  const std::string& last = change.at.back();
  if (change.form == Change::Form::Removed)
    holder->erase(last);
  else if (holder->is_array())
    (*holder)[std::stoul(last)] = change.value;
  else
    (*holder)[last] = change.value;
  return copy;
}

// Whether a member at `steps` (of the layout dictionary) is a parameter of
// an entry, which a layout may leave out only to have it read as nothing:
// not a section, nor an entry of one, which a layout may well not have.
bool isParameter(const Steps& steps) {
  if (steps.size() < 2) return false;
  const auto* section = F::sectionNamed(steps[0]);
  if (!section) return false;
  switch (section->shape) {
    case F::Shape::KeyedEntries:
    case F::Shape::EntryList:
    case F::Shape::Members:
      return steps.size() >= 3;
    case F::Shape::SingleEntry:
      return true;
  }
  return false;
}

// A switch takes true and false as its own (on and off): for it they are
// another form, not another type.
bool isSwitch(const Steps& at) {
  if (at.empty()) return false;
  const auto named = [&](const simtool::ParameterMeaning& m) {
    return at.back() == m.name && m.range.type == simtool::ValueRange::Type::Switch;
  };
  const auto& common = simtool::commonParameterMeanings();
  if (std::any_of(common.begin(), common.end(), named)) return true;
  for (const auto& kind : simtool::layoutKindParameters())
    if (std::any_of(kind.own.begin(), kind.own.end(), named)) return true;
  return false;
}

// The changes of one value: each type it is not (a list or an object holding
// it), its other form where it has one, and, for a parameter, none.
void changesOf(const plat::Json& value, const Steps& at, bool member, bool bare, std::size_t source,
               std::vector<Change>& out) {
  const auto add = [&](Change::Form form, plat::Json to) { out.push_back({source, at, form, std::move(to)}); };
  const bool switched = isSwitch(at) && !value.is_structured();
  if (switched && !value.is_boolean()) add(Change::Form::OtherForm, plat::boolValueNonZero(value));
  if (!value.is_boolean() && !switched) add(Change::Form::OtherType, true);
  if (!value.is_null()) add(Change::Form::OtherType, nullptr);
  if (!value.is_array()) add(Change::Form::OtherType, plat::Json::array({value}));
  if (!value.is_object()) add(Change::Form::OtherType, plat::Json{{"a", value}});
  if (value.is_structured()) {
    add(Change::Form::OtherType, 5);
    add(Change::Form::OtherType, "x");
  } else if (value.is_string() && !simtool::realText(value.get_ref<const std::string&>())) {
    add(Change::Form::OtherType, 4);
  }
  if (value.is_number()) add(Change::Form::OtherForm, plat::describe(value));
  if (value.is_string())
    if (const auto number = simtool::realText(value.get_ref<const std::string&>())) {
      const auto whole = simtool::integerText(value.get_ref<const std::string&>());
      add(Change::Form::OtherForm, whole ? plat::Json(*whole) : plat::Json(*number));
    }
  if (value.is_boolean()) add(Change::Form::OtherForm, value.get<bool>() ? 1 : 0);
  const Steps inLayout(at.begin() + (bare ? 0 : 1), at.end());
  const bool infoMember = !bare && at.size() == 2 && at[0] == F::kInfo;
  if (member &&
      (infoMember || (!bare && at[0] == F::kData && isParameter(inLayout)) || (bare && isParameter(inLayout))))
    add(Change::Form::Removed, nullptr);
}

void walk(const plat::Json& node, Steps& at, bool inObject, bool bare, std::size_t source, std::vector<Change>& out,
          std::size_t& values) {
  // The root, and a record's layout dictionary, are what a layout file is.
  const bool whole = at.empty() || (!bare && at.size() == 1 && at[0] == F::kData);
  if (!whole) {
    ++values;
    changesOf(node, at, inObject, bare, source, out);
  }
  if (node.is_object()) {
    for (const auto& [name, member] : node.items()) {
      at.push_back(name);
      walk(member, at, true, bare, source, out, values);
      at.pop_back();
    }
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) {
      at.push_back(std::to_string(i));
      walk(node[i], at, false, bare, source, out, values);
      at.pop_back();
    }
  }
}

std::set<std::string> texts(const std::vector<simtool::LayoutFinding>& findings) {
  std::set<std::string> told;
  for (const auto& f : findings) told.insert(f.what);
  return told;
}

}  // namespace

TEST(LayoutCheckPlayTest, AValueTheCheckPassesPlaysAsWrittenAndOneThatPlaysOtherwiseIsToldOnItsLine) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<Source> sources = layoutSources();
  ASSERT_GE(sources.size(), 10u);

  std::vector<Change> changes;
  std::size_t values = 0;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    Steps at;
    walk(sources[i].value, at, false, !F::isRecord(sources[i].value), i, changes, values);
  }
  const bool all = std::getenv("VM_LAYOUT_PLAY_ALL") != nullptr;
  if (!all) {
    std::mt19937 random(kSeed);
    std::vector<Change> sample;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      std::vector<Change> ofLayout;
      for (const auto& change : changes)
        if (change.source == i) ofLayout.push_back(change);
      std::shuffle(ofLayout.begin(), ofLayout.end(), random);
      ofLayout.resize(std::min(ofLayout.size(), kSampledPerLayout));
      sample.insert(sample.end(), ofLayout.begin(), ofLayout.end());
    }
    changes = std::move(sample);
  }

  Inputs inputs;
  std::map<std::size_t, std::unique_ptr<Player>> players;
  std::size_t told = 0, plays = 0, asWritten = 0, toldAndAsWritten = 0, otherForms = 0, untold = 0, untoldOtherwise = 0;
  std::vector<std::string> failures;
  for (const Change& change : changes) {
    auto& player = players[change.source];
    const Source& source = sources[change.source];
    if (!player) {
      player = std::make_unique<Player>(source, inputs);
      EXPECT_NE(player->original().trace, "") << source.name << ": the session plays nothing";
    }
    const plat::Json value = changed(source.value, change);
    Outcome outcome = player->outcomeOf(value, false);

    // The findings the change brought, on the lines of its place and of
    // the values holding it; of a member left out, on a line of the object
    // that held it, naming the member.
    const std::set<std::string> before = texts(player->original().findings);
    const std::string text = value.dump(1);
    Steps place = change.at;
    if (change.form == Change::Form::Removed) place.pop_back();
    std::set<std::string> wanted;
    for (Steps up = place; !up.empty(); up.pop_back()) wanted.insert(pointerOf(up));
    const auto scan = simtool::JsonLines::scan(text, wanted);
    std::set<std::size_t> lines;
    for (const auto& pointer : wanted)
      if (const auto it = scan.lines.find(pointer); it != scan.lines.end()) lines.insert(it->second);
    std::size_t holderFirst = 0, holderLast = 0;
    if (change.form == Change::Form::Removed && !place.empty()) {
      const plat::Json* holder = &value;
      for (const auto& step : place) holder = holder->is_array() ? &(*holder)[std::stoul(step)] : &(*holder)[step];
      const std::string held = holder->dump(1);
      holderFirst = scan.lines.at(pointerOf(place));
      holderLast = holderFirst + static_cast<std::size_t>(std::count(held.begin(), held.end(), '\n'));
    }
    const std::string named = "\"" + change.at.back() + "\"";
    std::vector<std::string> brought, there;
    for (const auto& f : outcome.findings)
      if (!before.contains(f.what)) {
        brought.push_back(std::to_string(f.line) + ": " + f.what);
        if (lines.contains(f.line) ||
            (f.line >= holderFirst && f.line <= holderLast && f.what.find(named) != std::string::npos))
          there.push_back(f.what);
      }
    // What the check tells needs no play but where it passes the change (or
    // the change is the same value in its other form): the sample plays only
    // those, the whole run every change for its counts.
    const bool played = all || change.form == Change::Form::OtherForm || there.empty();
    if (played) outcome.trace = player->traceOf(value);
    bool same = played && outcome.trace == player->original().trace && outcome.slots == player->original().slots;
    // A parameter left out may play as its kind's default, which the
    // reference says it reads as (0, off, ""): as written, when it plays as
    // the layout that writes that default.
    if (played && !same && change.form == Change::Form::Removed) {
      const plat::Json& was = valueAt(source.value, change.at);
      if (was.is_primitive() && !was.is_null()) {
        Change written = change;
        written.form = Change::Form::OtherType;
        written.value =
            was.is_string() && !simtool::realText(was.get_ref<const std::string&>()) ? plat::Json("") : plat::Json(0);
        const Outcome byDefault = player->outcomeOf(changed(source.value, written));
        same = outcome.trace == byDefault.trace && outcome.slots == byDefault.slots;
      }
    }
    if (!there.empty()) ++told;
    if (played) ++plays;
    if (same) ++asWritten;
    if (same && !there.empty()) ++toldAndAsWritten;

    const std::string what = source.name + " " + change.what();
    if (change.form == Change::Form::OtherForm) {
      ++otherForms;
      if (!brought.empty()) failures.push_back(what + ": the same value in its other form is told: " + brought[0]);
      if (!same)
        failures.push_back(what + ": the same value in its other form plays otherwise (" +
                           (outcome.trace != player->original().trace ? "the trace" : "the compile") + " differs)");
      continue;
    }
    if (there.empty()) ++untold;
    if (!same && there.empty()) {
      ++untoldOtherwise;
      std::string why = outcome.trace != player->original().trace ? "the trace differs" : "the compile differs";
      if (outcome.slots != player->original().slots)
        for (std::size_t i = 0; i < std::max(outcome.slots.size(), player->original().slots.size()); ++i) {
          const std::string a = i < player->original().slots.size() ? player->original().slots[i] : "-";
          const std::string b = i < outcome.slots.size() ? outcome.slots[i] : "-";
          if (a != b) {
            why += " (" + a + " -> " + b + ")";
            break;
          }
        }
      failures.push_back(what + ": plays otherwise, " + why + ", and the check " +
                         (brought.empty() ? std::string("is silent") : "tells it elsewhere: " + brought[0]));
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "layout check against play: " << sources.size() << " layouts, " << values << " values, "
            << changes.size() << " changes tried" << (all ? "" : " (a sample)") << ", " << told << " told, " << plays
            << " played" << (all ? "" : " (the untold and the other forms)") << ", " << asWritten
            << " of them as written"
            << (all ? " (" + std::to_string(toldAndAsWritten) + " of those told)" : std::string()) << ", " << otherForms
            << " other forms (each must pass untold and play as written), " << untold
            << " others the check passed untold, of which " << untoldOtherwise << " played otherwise; "
            << failures.size() << " failures, " << seconds << " s\n";
  for (const auto& failure : failures) ADD_FAILURE() << failure;
}
