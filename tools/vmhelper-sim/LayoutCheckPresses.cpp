#include "tools/vmhelper-sim/LayoutCheckPresses.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Values.h"
#include "platform/foundation/World.h"
#include "platform/ui/Screen.h"
#include "sim/HostGame.h"
#include "sim/HostGameControllers.h"
#include "sim/SimController.h"
#include "tools/vmhelper-sim/HandOverNotes.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/SimSession.h"

namespace simtool {

namespace {

using F = VMLayoutFormat;
using Input = LayoutInput::Kind;
using Output = VMActionWatcher::Output;

// How long a press holds its input at least, and a key at most while an
// entry it reaches has not acted yet (a serial click taps first once its
// interval has passed, a recorded gesture once its first finger's wait has),
// and how long it waits after it is let go; after the last, what it set going
// plays out.
constexpr double kHoldMs = 40;
constexpr double kLongestHoldMs = 5000;
constexpr double kHoldStepMs = 10;
constexpr double kRestMs = 40;
constexpr double kTailMs = 600;
// The longest the device drops events after a layout (the hand-over, or a
// touch reset that rebuilds it from the same layout), and the longest it
// waits for its touches to end before it is released.
constexpr double kLongestWaitMs = 1000;
constexpr double kLongestReleaseMs = 3000;

// What one entry's actions put out while one input was pressed.
struct Outputs {
  // One bit for each kind of output.
  unsigned tried = 0;
  unsigned delivered = 0;
  static unsigned bit(Output output) { return 1u << static_cast<unsigned>(output); }
  bool hasTried(Output output) const { return (tried & bit(output)) != 0; }
  bool hasDelivered(Output output) const { return (delivered & bit(output)) != 0; }
};

// Which entry put out what while each input was pressed, and what the game
// received meanwhile. An action's entry is its compile's, in the layout the
// library was handed (the layout store's rewrite of a touch layout), and is
// named here as the checked layout names it.
class PressRecorder : public VMActionWatcher {
 public:
  PressRecorder(const std::vector<LayoutBinding>& bindings, const plat::Json& record) : record_(record) {
    ids_.reserve(bindings.size());
    bindingEntries_.reserve(bindings.size());
    for (const auto& binding : bindings) {
      const auto [at, fresh] = ids_.try_emplace(keyOf(binding.entry), entries_.size());
      if (fresh) entries_.push_back(&binding.entry);
      bindingEntries_.push_back(at->second);
    }
  }

  // Before the hand-over of `given`, the layout the library is handed.
  void handingOver(const plat::Json& given) {
    madeSince_.assign(entries_.size(), false);
    mapChords(given);
  }
  // From now on what happens belongs to press `press`.
  void pressing(std::size_t press) {
    press_ = press;
    if (press >= gameTouches_.size()) {
      gameTouches_.resize(press + 1, false);
      gameControllers_.resize(press + 1, false);
    }
  }
  void gameGotTouches() {
    if (press_ < gameTouches_.size()) gameTouches_[press_] = true;
  }
  void gameGotControllerInput() {
    if (press_ < gameControllers_.size()) gameControllers_[press_] = true;
  }

  void made(const VMAction& action, const Entry& entry) override {
    const auto id = idOf(entry);
    if (!id) {
      actions_.erase(&action);
      return;
    }
    actions_[&action] = *id;
    if (*id < madeSince_.size()) madeSince_[*id] = true;
  }
  void putOut(const VMAction& action, Output output, bool delivered) override {
    if (press_ >= gameTouches_.size()) return;
    const auto it = actions_.find(&action);
    if (it == actions_.end()) return;
    auto& list = outputs_[it->second];
    if (list.empty() || list.back().first != press_) list.emplace_back(press_, Outputs{});
    Outputs& outputs = list.back().second;
    awaited_.erase(it->second);
    outputs.tried |= Outputs::bit(output);
    if (delivered) outputs.delivered |= Outputs::bit(output);
  }

  // The entry of the binding `index` of those the recorder was made with.
  std::size_t entryOf(std::size_t binding) const { return bindingEntries_[binding]; }
  const std::vector<std::string>& entry(std::size_t id) const { return *entries_[id]; }
  bool madeSinceHandOver(std::size_t id) const { return id < madeSince_.size() && madeSince_[id]; }
  // What the entry put out while the input of press `press` was pressed,
  // held and let go: a press is held until the entries it reaches have
  // acted, so what a press plays comes out then. After it, the output of
  // another press, or of what that one set going (a touch reset puts the
  // view controls' touches down again), is no longer this press's.
  Outputs outputs(std::size_t id, std::size_t press) const {
    const Outputs* out = find(id, press);
    return out ? *out : Outputs{};
  }
  // Whether something of the entry reached the game then: a touch or the
  // input of the emulated controller of the output mode that the game
  // received, or an order the device took. In a game that reads no such
  // controller nothing of it is received, which the run tells of the whole
  // layout (its output mode is no entry's mistake): there the controller
  // taking it counts.
  bool played(std::size_t id, std::size_t press, VMGameKind mode, bool gameReadsMode) const {
    const Outputs* out = find(id, press);
    if (!out) return false;
    const auto delivered = [&](Output o) { return out->hasDelivered(o); };
    const Output controller = mode == VMGameKind::GSGamePad ? Output::GS : Output::MFI;
    return ((delivered(Output::TouchDown) || delivered(Output::Touch)) && gameTouches_[press]) ||
           (mode != VMGameKind::Touches && delivered(controller) && (gameControllers_[press] || !gameReadsMode)) ||
           delivered(Output::Order);
  }
  // The entries whose actions the press of `slot` reaches now: those of the
  // highest "permissions" there.
  void reaching(const VMVirturlElement* slot) {
    reached_.emplace_back();
    if (!slot || slot->actions().empty()) return;
    std::int64_t highest = VMVirturlDevice::kLowestPermissions;
    for (const auto& action : slot->actions()) highest = std::max(highest, action->permissions());
    for (const auto& action : slot->actions())
      if (const auto it = actions_.find(action.get()); it != actions_.end() && action->permissions() >= highest)
        reached_.back().insert(it->second);
  }
  bool reached(std::size_t press, std::size_t id) const {
    return press < reached_.size() && reached_[press].contains(id);
  }
  // Of `entries`, those the press reaches are awaited: each has acted once
  // it tried to put something out.
  void awaiting(const std::vector<std::size_t>& entries) {
    awaited_.clear();
    for (const std::size_t id : entries)
      if (reached(press_, id)) awaited_.insert(id);
  }
  bool allActed() const { return awaited_.empty(); }

 private:
  const Outputs* find(std::size_t id, std::size_t press) const {
    const auto it = outputs_.find(id);
    if (it == outputs_.end()) return nullptr;
    const auto& list = it->second;
    const auto at =
        std::lower_bound(list.begin(), list.end(), press, [](const auto& out, std::size_t p) { return out.first < p; });
    return at != list.end() && at->first == press ? &at->second : nullptr;
  }

 private:
  // An entry's place as one text: its section and member or index, apart.
  static std::string keyOf(std::string_view section, std::string_view member) {
    std::string key;
    key.reserve(section.size() + 1 + member.size());
    return key.append(section).append(1, '\0').append(member);
  }
  static std::string keyOf(const std::vector<std::string>& entry) {
    return keyOf(entry.front(), entry.size() > 1 ? std::string_view(entry[1]) : std::string_view());
  }
  std::optional<std::size_t> idOf(const Entry& entry) const {
    std::string index;
    if (entry.index) {
      std::size_t at = *entry.index;
      if (entry.section == F::kCombinedKeysConfig) {
        if (at >= chords_.size() || !chords_[at]) return std::nullopt;
        at = *chords_[at];
      }
      index = std::to_string(at);
    }
    const auto it = ids_.find(keyOf(entry.section, entry.index ? std::string_view(index) : entry.member));
    return it == ids_.end() ? std::nullopt : std::optional<std::size_t>(it->second);
  }

  // The layout store rewrites a touch layout's chords: its own "setting"
  // entries and the chords on the player's function key left out, one of its
  // own first, the others' keys rewritten for the function key. The chords it
  // keeps stay in their order: each is matched to the next of the checked
  // layout's that is the same but for its keys.
  void mapChords(const plat::Json& given) {
    chords_.clear();
    const plat::Json& played = plat::valueRefFor(F::layoutIn(given), F::kCombinedKeysConfig);
    const plat::Json& checked = plat::valueRefFor(F::layoutIn(record_), F::kCombinedKeysConfig);
    if (!played.is_array() || !checked.is_array()) return;
    // The next few of the checked chords are compared as they stand: the
    // store leaves out few. Past them the checked chords are looked up by
    // their text but for the keys, made once.
    constexpr std::size_t kNear = 8;
    std::unordered_map<std::string, std::vector<std::size_t>> byContent;
    std::size_t next = 0;
    for (const auto& chord : played) {
      std::optional<std::size_t> at;
      // The "setting" entry names the function key and makes no action.
      if (F::kindOf(chord, F::kCombinedType) == F::kSetting) {
        chords_.push_back(at);
        continue;
      }
      for (std::size_t i = next; i < checked.size() && i < next + kNear && !at; ++i)
        if (sameButKeys(chord, checked[i])) at = i;
      if (!at && next + kNear < checked.size()) {
        if (byContent.empty())
          for (std::size_t i = 0; i < checked.size(); ++i) byContent[withoutKeys(checked[i])].push_back(i);
        if (const auto same = byContent.find(withoutKeys(chord)); same != byContent.end())
          if (const auto it = std::lower_bound(same->second.begin(), same->second.end(), next);
              it != same->second.end())
            at = *it;
      }
      if (at) next = *at + 1;
      chords_.push_back(at);
    }
  }
  // Whether a chord the store wrote is one of the checked layout's: the same
  // but for the keys of its kind's parameters, which the store rewrites.
  static bool sameButKeys(const plat::Json& played, const plat::Json& checked) {
    if (!played.is_object() || !checked.is_object() || played.size() != checked.size()) return false;
    const plat::Json& kind = plat::valueRefFor(checked, F::kCombinedType);
    for (const auto& [name, value] : checked.items()) {
      const auto other = played.find(name);
      if (other == played.end()) return false;
      const bool parameters =
          kind.is_string() && name == kind.get_ref<const std::string&>() && value.is_object() && other->is_object();
      if (!parameters) {
        if (*other != value) return false;
        continue;
      }
      // The store adds the keys where there were none.
      const std::size_t keys = (value.contains(F::kKeys) ? 0 : 1);
      if (other->size() != value.size() + keys) return false;
      for (const auto& [parameter, setting] : value.items())
        if (parameter != F::kKeys && (!other->contains(parameter) || (*other)[parameter] != setting)) return false;
    }
    return true;
  }
  // A chord as its text reads but for the keys of its kind's parameters.
  static std::string withoutKeys(const plat::Json& chord) {
    if (!chord.is_object()) return chord.dump();
    plat::Json copy = chord;
    const plat::Json& kind = plat::valueRefFor(chord, F::kCombinedType);
    if (kind.is_string())
      if (const auto parameters = copy.find(kind.get_ref<const std::string&>());
          parameters != copy.end() && parameters->is_object())
        parameters->erase(F::kKeys);
    return copy.dump();
  }

  const plat::Json& record_;
  std::unordered_map<std::string, std::size_t> ids_;
  std::vector<std::size_t> bindingEntries_;
  std::vector<const std::vector<std::string>*> entries_;
  // The checked layout's index of each chord of the layout handed over.
  std::vector<std::optional<std::size_t>> chords_;
  std::unordered_map<const VMAction*, std::size_t> actions_;
  std::vector<bool> madeSince_;
  std::size_t press_ = std::numeric_limits<std::size_t>::max();
  // By entry, what it put out during each press, in the order of the presses.
  std::unordered_map<std::size_t, std::vector<std::pair<std::size_t, Outputs>>> outputs_;
  std::vector<bool> gameTouches_;
  std::vector<bool> gameControllers_;
  std::vector<std::set<std::size_t>> reached_;
  std::unordered_set<std::size_t> awaited_;
};

// The library's log in the presses' world goes nowhere.
class LogNowhere {
 public:
  LogNowhere() : previous_(plat::setLogSink([](const std::string&) {})) {}
  ~LogNowhere() { plat::setLogSink(previous_); }
  LogNowhere(const LogNowhere&) = delete;
  LogNowhere& operator=(const LogNowhere&) = delete;

 private:
  plat::LogSink previous_;
};

SessionStep stepOf(SessionStep::Kind kind, std::int64_t id = 0) {
  SessionStep step;
  step.kind = kind;
  step.id = id;
  return step;
}

SessionStep keyStep(std::int64_t key, bool down) {
  SessionStep step = stepOf(SessionStep::Kind::Key, key);
  step.pressed = down;
  return step;
}

SessionStep movedStep(SessionStep::Kind kind, double x, double y, std::int64_t id = 0) {
  SessionStep step = stepOf(kind, id);
  step.x = x;
  step.y = y;
  return step;
}

SessionStep padStep(double x, double y, VMTouchpadPointState state) {
  SessionStep step = movedStep(SessionStep::Kind::PadPoint, x, y);
  step.padState = state;
  return step;
}

// The slot a press of `input` reaches: none for the function key, which the
// device keeps for its chords.
const VMVirturlElement* slotOf(const std::shared_ptr<VMVirturlDevice>& device, const LayoutInput& input,
                               std::optional<std::int64_t> functionKey) {
  if (!device) return nullptr;
  const VMDeviceSlots& slots = device->slots();
  const auto at = [](const VMDeviceSlots::Slots& list, std::int64_t id) -> const VMVirturlElement* {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[static_cast<std::size_t>(id)].get() : nullptr;
  };
  switch (input.kind) {
    case Input::Key:
      return input.id == functionKey ? nullptr : at(slots.keys, input.id);
    case Input::Chord:
      return at(slots.combineKeys, input.id);
    case Input::Stick:
      return at(slots.sticks, input.id);
    case Input::Mouse:
      return slots.mouse.get();
    case Input::Wheel:
      return at(slots.wheels, input.id);
    case Input::Pad:
      return slots.touchpad.get();
  }
  return nullptr;
}

bool opensEditor(std::initializer_list<std::int64_t> keys) {
  return VMHelper::holdsSettingWindowCombination(std::span<const std::int64_t>(keys.begin(), keys.size()));
}

// Why nothing of the entry reached the game while `input` was pressed, and
// for an emulated controller's input whether it was the GS gamepad's.
std::pair<LayoutPresses::Why, bool> whySilent(const PressRecorder& recorder, std::size_t press, std::size_t id,
                                              const LayoutInput& input, std::optional<std::int64_t> functionKey,
                                              VMGameKind mode) {
  using Why = LayoutPresses::Why;
  const Outputs out = recorder.outputs(id, press);
  // An emulated controller plays in its own output mode only: in another
  // the device has it disconnected, whether its input goes out or not.
  const bool mfiUnplayed = out.hasTried(Output::MFI) && (mode != VMGameKind::MFI || !out.hasDelivered(Output::MFI));
  const bool gsUnplayed = out.hasTried(Output::GS) && (mode != VMGameKind::GSGamePad || !out.hasDelivered(Output::GS));
  if (!recorder.madeSinceHandOver(id)) return {Why::Dropped, false};
  if (input.kind == Input::Key && input.id == functionKey) return {Why::FunctionKey, false};
  if (!recorder.reached(press, id)) return {Why::Outranked, false};
  if (mfiUnplayed || gsUnplayed) return {Why::ControllerUnplayed, !mfiUnplayed};
  if (out.hasTried(Output::TouchDown) && !out.hasDelivered(Output::TouchDown)) return {Why::Refused, false};
  if (out.hasTried(Output::Touch) && !out.hasDelivered(Output::Touch)) return {Why::NoTouchDown, false};
  return {Why::Nothing, false};
}

}  // namespace

bool pressesInput(const LayoutInput& input, const LayoutCheckRun& run, std::optional<std::int64_t> functionKey) {
  const sim::SimControllerModel* model = run.controller;
  switch (input.kind) {
    case Input::Key:
      return (!model || model->hasKey(input.id)) && !opensEditor({input.id});
    case Input::Chord:
      if (!functionKey || *functionKey == input.id) return false;
      if (model && !(model->hasKey(*functionKey) && model->hasKey(input.id))) return false;
      return !opensEditor({input.id}) && !opensEditor({*functionKey}) && !opensEditor({*functionKey, input.id});
    case Input::Stick:
      return !model || model->hasStick(input.id);
    case Input::Mouse:
      return !model || model->mouse;
    case Input::Wheel:
      return !model || model->wheel;
    case Input::Pad:
      return !model || model->touchPad;
  }
  return false;
}

namespace {

// `pressing`: presses the inputs of `bindings`, else only hands the layout over.
LayoutPresses play(const std::shared_ptr<const plat::Json>& record, const std::vector<LayoutBinding>& bindings,
                   const LayoutCheckRun& run, bool pressing) {
  LayoutPresses result;
  SimOptions options;
  options.game = plat::World::current().bundleIdentifier();
  options.gameType = run.gameType;
  options.screen = run.screen;
  options.mode = run.mode;
  options.controller = run.controller;
  // Gone after the world, whose end logs too.
  const LogNowhere quiet;
  plat::WorldOptions worldOptions;
  worldOptions.bundleIdentifier = options.game;
  plat::World world(worldOptions);
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(run.screen));
  // As a run without --servers sets the library up.
  prepareSandbox(options, plat::Json{{"companionPort", 0}});

  PressRecorder recorder(bindings, *record);
  const VMWatchActions watch(recorder);
  sim::HostGame game(world, {.keepEvents = false, .onTouchesEvent = [&](const sim::DeliveredEvent& event) {
                               if (event.origin == sim::Origin::Synth) recorder.gameGotTouches();
                             }});
  const sim::ControllerReading reading = sim::controllerReadingOf(run.gameType.value_or(0));
  const bool readsMode = (run.mode == VMGameKind::MFI && reading == sim::ControllerReading::GameController) ||
                         (run.mode == VMGameKind::GSGamePad && reading == sim::ControllerReading::GSGamePad);
  sim::HostGameControllers controllers(world, reading, [&](const plat::Json&) { recorder.gameGotControllerInput(); });
  controllers.link();
  if (!game.loadLibrary()) return result;
  game.launch();
  controllers.start();
  world.runUntilIdle();
  const auto nanos = [](double ms) { return static_cast<plat::Nanos>(std::llround(ms * 1e6)); };
  const auto advance = [&](double ms) {
    world.dispatcher().advance(nanos(ms));
    world.runUntilIdle();
  };
  const auto library = VMHelper::sharedStore();
  // Until the device takes events again after a layout.
  const auto waitOutTheLayout = [&] {
    world.dispatcher().runUntil([&] { return !library->device() || !library->device()->needWait(); },
                                nanos(kLongestWaitMs));
  };
  // The controller connects and is ready, and the library has handed over
  // its own layout for it: the layout store knows its device kind.
  const std::unique_ptr<sim::SimController> device = switchOn(world, run.controller);
  if (run.controller) advance(run.controller->readyMs);

  // Handed over as the library hands a touch layout over, rewritten for the
  // player's function key of that kind, once the device in place is released.
  const auto& handOver = VMDataManager::sharedManager()->updateConfigData();
  if (!handOver) return result;
  if (library->device()) {
    bool released = false;
    library->releaseTouch([&] { released = true; });
    world.dispatcher().runUntil([&] { return released; }, nanos(kLongestReleaseMs));
  }
  HandOverNotes notes(record, nullptr, false);
  plat::Json given = notes.given(run.mode);
  recorder.handingOver(given);
  handOver(std::move(given), run.mode);
  world.runUntilIdle();
  if (!library->device()) return result;
  if (const std::int64_t key = library->device()->combineFunKey(); key >= 0) result.functionKey = key;
  if (!pressing) return result;
  waitOutTheLayout();

  // Each input once: the moving ones first, as a key may switch how they
  // play (the mouse's modes), then the keys, then the chords.
  std::map<LayoutInput, std::vector<const LayoutBinding*>> byInput;
  for (const auto& binding : bindings) byInput[binding.input].push_back(&binding);
  const auto entryOf = [&](const LayoutBinding& binding) {
    return recorder.entryOf(static_cast<std::size_t>(&binding - bindings.data()));
  };
  const auto order = [](const LayoutInput& input) {
    switch (input.kind) {
      case Input::Stick:
      case Input::Mouse:
      case Input::Wheel:
      case Input::Pad:
        return 0;
      case Input::Key:
        return 1;
      case Input::Chord:
        return 2;
    }
    return 3;
  };
  std::vector<LayoutInput> inputs;
  for (const auto& [input, bound] : byInput) inputs.push_back(input);
  std::stable_sort(inputs.begin(), inputs.end(),
                   [&](const LayoutInput& a, const LayoutInput& b) { return order(a) < order(b); });

  const auto play = [&](const SessionStep& step) {
    playControllerStep(device.get(), step);
    world.runUntilIdle();
  };
  using Kind = SessionStep::Kind;
  // A stick pushed to its edge and let go, the mouse moved, the touch pad
  // touched.
  const auto move = [&](const LayoutInput& input) {
    switch (input.kind) {
      case Input::Stick:
        play(movedStep(Kind::Stick, 1, 0, input.id));
        advance(kHoldMs);
        play(movedStep(Kind::Stick, 0, 0, input.id));
        break;
      case Input::Mouse:
        play(movedStep(Kind::Mouse, 20, -10));
        advance(40);
        play(movedStep(Kind::Mouse, -20, 10));
        break;
      case Input::Pad:
        play(padStep(0.2, -0.3, VMTouchpadPointState::Down));
        advance(40);
        play(padStep(0.5, 0.1, VMTouchpadPointState::Moved));
        advance(40);
        play(padStep(0.5, 0.1, VMTouchpadPointState::Up));
        if (!run.controller || !run.controller->touchSurface) {
          advance(40);
          play(movedStep(Kind::PadOffset, 6, -4));
        }
        break;
      default:
        break;
    }
  };
  // What steers the entries a key plays while it is held (the stick that
  // aims a skill key, the controller that drags a free look): moved while
  // the key is held, as a player plays them.
  std::map<std::size_t, std::set<LayoutInput>> steersOf;
  for (const auto& binding : bindings)
    if (!binding.own &&
        (binding.input.kind == Input::Stick || binding.input.kind == Input::Mouse ||
         binding.input.kind == Input::Pad) &&
        pressesInput(binding.input, run, result.functionKey))
      steersOf[entryOf(binding)].insert(binding.input);
  const auto steering = [&](const LayoutInput& key) {
    std::set<LayoutInput> steers;
    for (const LayoutBinding* binding : byInput[key])
      if (const auto it = steersOf.find(entryOf(*binding)); binding->own && it != steersOf.end())
        steers.insert(it->second.begin(), it->second.end());
    return steers;
  };
  // The keys a moving input's entries always bind (a pointer's click key, a
  // touch pad's mode switch): each pressed in turn while it moves, as the
  // pointer touches with its click key alone and a switch turns it into what
  // moves a touch.
  std::map<std::size_t, std::set<std::int64_t>> keysOf;
  for (const auto& binding : bindings)
    if (!binding.own && binding.always && binding.input.kind == Input::Key &&
        pressesInput(binding.input, run, result.functionKey))
      keysOf[entryOf(binding)].insert(binding.input.id);
  const auto keysWith = [&](const LayoutInput& moving) {
    std::set<std::int64_t> keys;
    for (const LayoutBinding* binding : byInput[moving])
      if (const auto it = keysOf.find(entryOf(*binding)); binding->own && it != keysOf.end())
        keys.insert(it->second.begin(), it->second.end());
    return keys;
  };
  // A key held as long as the entries it reaches need to act.
  const auto hold = [&] {
    for (double held = 0; held < kHoldMs || (!recorder.allActed() && held < kLongestHoldMs); held += kHoldStepMs)
      advance(kHoldStepMs);
  };
  std::vector<std::pair<LayoutInput, std::size_t>> pressed;
  for (const LayoutInput& input : inputs) {
    if (!pressesInput(input, run, result.functionKey)) continue;
    const std::size_t press = pressed.size();
    pressed.emplace_back(input, press);
    recorder.pressing(press);
    recorder.reaching(slotOf(library->device(), input, result.functionKey));
    std::vector<std::size_t> own;
    for (const LayoutBinding* binding : byInput[input])
      if (binding->own) own.push_back(entryOf(*binding));
    recorder.awaiting(own);
    switch (input.kind) {
      case Input::Key:
        play(keyStep(input.id, true));
        advance(30);
        for (const LayoutInput& steer : steering(input)) move(steer);
        hold();
        play(keyStep(input.id, false));
        break;
      case Input::Chord:
        play(keyStep(*result.functionKey, true));
        advance(20);
        play(keyStep(input.id, true));
        hold();
        play(keyStep(input.id, false));
        advance(20);
        play(keyStep(*result.functionKey, false));
        break;
      case Input::Wheel: {
        SessionStep notch = stepOf(Kind::Wheel);
        notch.direction = input.id == 0 ? VMScrollDirection::Up : VMScrollDirection::Down;
        play(notch);
        break;
      }
      case Input::Stick:
      case Input::Mouse:
      case Input::Pad:
        move(input);
        for (const std::int64_t key : keysWith(input)) {
          play(keyStep(key, true));
          advance(60);
          play(keyStep(key, false));
          advance(40);
          move(input);
        }
        break;
    }
    advance(kRestMs);
    // A press that rebuilt the device (a touch reset) has it drop events for
    // a while: the next press waits it out.
    waitOutTheLayout();
  }
  advance(kTailMs);
  result.inputsPressed = pressed.size();

  // What each press played, entry by entry, in the order of their bindings.
  std::map<std::size_t, LayoutPresses::Silent> silent;
  for (const auto& [input, press] : pressed) {
    std::vector<std::size_t> played;
    std::vector<std::pair<std::size_t, const LayoutBinding*>> unplayed;
    std::unordered_set<std::size_t> seen;
    for (const LayoutBinding* binding : byInput[input]) {
      const std::size_t id = entryOf(*binding);
      if (!seen.insert(id).second) continue;
      if (recorder.played(id, press, run.mode, readsMode))
        played.push_back(id);
      else if (binding->own)
        unplayed.emplace_back(id, binding);
    }
    LayoutPresses::Shared shared{input, {}, 0};
    for (const auto& [id, binding] : unplayed) {
      const auto [why, gsGamePad] = whySilent(recorder, press, id, input, result.functionKey, run.mode);
      // Crowded out by the others the press played: told with them.
      if (why == LayoutPresses::Why::Refused && played.size() >= 2) {
        ++shared.refused;
        continue;
      }
      auto it = silent.find(id);
      if (it == silent.end())
        it = silent.emplace(id, LayoutPresses::Silent{recorder.entry(id), {}, why, gsGamePad}).first;
      it->second.pressed.push_back(*binding);
    }
    if (played.size() < 2) continue;
    for (const std::size_t id : played) shared.entries.push_back(recorder.entry(id));
    result.shared.push_back(std::move(shared));
  }
  // A chord where the device waits for no function key never plays.
  if (!result.functionKey)
    for (const auto& binding : bindings)
      if (binding.own && binding.input.kind == Input::Chord) {
        const std::size_t id = entryOf(binding);
        auto it = silent.find(id);
        if (it == silent.end())
          it = silent.emplace(id, LayoutPresses::Silent{binding.entry, {}, LayoutPresses::Why::NoFunctionKey, false})
                   .first;
        it->second.pressed.push_back(binding);
      }
  for (auto& [id, entry] : silent) result.silent.push_back(std::move(entry));
  return result;
}

}  // namespace

LayoutPresses pressLayout(const std::shared_ptr<const plat::Json>& record, const std::vector<LayoutBinding>& bindings,
                          const LayoutCheckRun& run) {
  if (bindings.empty()) return {};
  return play(record, bindings, run, true);
}

std::optional<std::int64_t> functionKeyOf(const LayoutCheckRun& run) {
  const auto empty = std::make_shared<const plat::Json>(plat::Json{{VMLayoutFormat::kData, plat::Json::object()}});
  return play(empty, {}, run, false).functionKey;
}

}  // namespace simtool
