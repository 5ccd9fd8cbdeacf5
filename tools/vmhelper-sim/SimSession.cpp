#include "tools/vmhelper-sim/SimSession.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "SDK4iOS/VMGameController/Controllers/SuperController.h"
#include "SDK4iOS/VMGameController/Controllers/VMControllerManager.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/core/VMGameTypeCheck.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMMFIItemManager.h"
#include "platform/ble/Radio.h"
#include "platform/bluetooth/ClassicBluetooth.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/World.h"
#include "platform/gc/GCController.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "sim/HostGame.h"
#include "sim/HostGameControllers.h"
#include "sim/SimController.h"
#include "sim/servers/MakerServers.h"
#include "tools/vmhelper-sim/FingerPaths.h"
#include "tools/vmhelper-sim/HandOverNotes.h"
#include "tools/vmhelper-sim/LogGloss.h"
#include "tools/vmhelper-sim/ScriptBlocks.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/StepEffects.h"
#include "tools/vmhelper-sim/TouchesAtEnd.h"

namespace simtool {

namespace {

constexpr const char* kResourceBundle = "touchSettingBundle.bundle";
constexpr double kDefaultTailMs = 1000;
// A slow server answers after the library's request has given up, whatever
// its time-out: past the longest any request may wait. The delay is on the
// virtual clock, so its length costs the run nothing.
constexpr double kServerDelaySeconds = plat::URLSession::kMaxTimeout + 1;

// How the simulator's own lines in the library's log begin.
constexpr std::string_view kOwnLine = "vmhelper-sim: ";

// Milliseconds as the trace prints them: rounded to the microsecond, so that
// the few nanoseconds a timer picks up from a period kept in single precision
// (500.000001, 419.999986) never keep two traces from comparing equal.
double traceMs(double ms) { return std::round(ms * 1000) / 1000; }

// The library's log on the error stream while the run lasts, each line marked
// as a comment so that it never reads as part of the trace, with the virtual
// time it was written at, as the trace gives it. A line said again at the
// same moment tells nothing new and is left out; a line in the system's own
// Chinese is kept as it is and followed by its English (LogGloss).
class LogToStream {
 public:
  // `named`: lines that get the place they come from after them.
  LogToStream(std::ostream& err, bool quiet, std::function<double()> nowMs, std::map<std::string, std::string> named)
      : previous_(plat::setLogSink(
            [this, &err, quiet, nowMs = std::move(nowMs), named = std::move(named)](const std::string& line) {
              if (quiet) return;
              const double ms = traceMs(nowMs());
              if (ms != saidAt_) {
                saidAt_ = ms;
                said_.clear();
              }
              if (!said_.insert(line).second) return;
              err << "# " << plat::Json(ms).dump() << ' ' << line;
              if (const auto it = named.find(line); it != named.end()) err << " (" << it->second << ")";
              // The simulator's own lines are English already; Chinese in
              // them is a name (a layout's, a controller's).
              if (const auto english = line.starts_with(kOwnLine) ? std::nullopt : logGloss(line))
                err << " (the system's own words; in English: " << *english << ")";
              err << '\n';
            })) {}
  ~LogToStream() { plat::setLogSink(previous_); }
  LogToStream(const LogToStream&) = delete;
  LogToStream& operator=(const LogToStream&) = delete;

 private:
  double saidAt_ = -1;
  std::set<std::string> said_;
  plat::LogSink previous_;
};

// Writes the game's touches events as the game receives them, and with
// --orders the orders as the virtual device receives them: both in the order
// they happen, with nothing kept.
class TraceWriter {
 public:
  TraceWriter(plat::World& world, std::ostream& out) : world_(world), out_(out) {}

  void event(const sim::DeliveredEvent& event) {
    plat::Json line = event.toJsonValue();
    line["t"] = traceMs(event.t);
    out_ << line.dump() << '\n';
  }
  void controllerChange(const plat::Json& change) {
    plat::Json line = change;
    if (line.contains("t")) line["t"] = traceMs(line["t"].get<double>());
    out_ << line.dump() << '\n';
  }
  void order(const plat::Json& order) {
    const double t = traceMs(static_cast<double>(world_.clock().now()) / 1e6);
    out_ << plat::Json{{"t", t}, {"order", order}}.dump() << '\n';
  }

 private:
  plat::World& world_;
  std::ostream& out_;
};

// Orders reach the virtual device through its runtime method: wrap it to see
// each order before the device carries it out.
void watchOrders(TraceWriter& trace) {
  using Entry = plat::Id(plat::Object*, const plat::Json&);
  plat::Runtime& runtime = plat::runtime();
  const plat::Imp original = runtime.getMethod("VMVirturlDevice", VMVirturlDevice::kOnActionNotificationSelector);
  runtime.setImplementation("VMVirturlDevice", VMVirturlDevice::kOnActionNotificationSelector,
                            plat::Imp::of<Entry>([original, &trace](plat::Object* self, const plat::Json& message) {
                              const plat::Json orders = plat::valueFor(message, "orders");
                              if (orders.is_array())
                                for (const auto& order : orders) trace.order(order);
                              const auto* call = original.as<Entry>();
                              return call ? (*call)(self, message) : plat::Id{};
                            }));
}

// Stands between the device SDK and the library's root object and passes
// every call on unchanged, so that the run sees each controller event reach
// the library and whether the library could take it at that moment.
class LibraryEntry : public VMGameControllerManagerDelegate {
 public:
  using Arrival = std::function<void(const VMEvent&, std::optional<StepEffects::Cause>)>;
  // The event the library is handling, null once it is done.
  using Handling = std::function<void(const VMEvent*)>;

  // `handOver`: told when a controller comes or goes, which has the library
  // compile its layout again.
  LibraryEntry(std::weak_ptr<VMGameControllerManagerDelegate> library, Arrival arrival, Handling handling,
               std::function<void()> handOver)
      : library_(std::move(library)),
        arrival_(std::move(arrival)),
        handling_(std::move(handling)),
        handOver_(std::move(handOver)) {}

  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    if (event) arrival_(*event, dropCause());
    handling_(event.get());
    if (auto l = library_.lock()) l->onVMEvent(event);
    handling_(nullptr);
  }
  void onVMDeviceInfoWithdeviceId(const std::string& deviceId) override {
    if (auto l = library_.lock()) l->onVMDeviceInfoWithdeviceId(deviceId);
  }
  // Told in the log, with the time: the trace shows only what the game gets,
  // and a controller's coming and going explains much of it.
  void didControllerConnected(const plat::Json& info) override {
    plat::logLine("vmhelper-sim: the library hears controller " + describe(info) + " connect");
    handOver_();
    if (auto l = library_.lock()) l->didControllerConnected(info);
  }
  void didControllerDisconnected(const plat::Json& info) override {
    plat::logLine("vmhelper-sim: the library hears controller " + describe(info) + " disconnect");
    handOver_();
    if (auto l = library_.lock()) l->didControllerDisconnected(info);
  }
  void updateProgress(float progress, const std::string& deviceId, std::int64_t state) override {
    if (auto l = library_.lock()) l->updateProgress(progress, deviceId, state);
  }
  void updateSuccesse(const std::string& deviceId) override {
    if (auto l = library_.lock()) l->updateSuccesse(deviceId);
  }
  void updateFail(std::int32_t code, const std::shared_ptr<VMController>& controller) override {
    if (auto l = library_.lock()) l->updateFail(code, controller);
  }
  void onCJZCKeymap(const plat::ble::Data& keymap) override {
    if (auto l = library_.lock()) l->onCJZCKeymap(keymap);
  }
  void onCJZCkeymapSetSuccess() override {
    if (auto l = library_.lock()) l->onCJZCkeymapSetSuccess();
  }

 private:
  // "Velmora W5LE": its device id is a new radio identifier in every run.
  static std::string describe(const plat::Json& info) { return "\"" + plat::stringFor(info, "controllerName") + "\""; }

  // Why the root object drops an event now, as its own entry decides: the
  // editor takes events while it is open; otherwise the device built from
  // the last layout does, unless it waits after that layout's hand-over.
  static std::optional<StepEffects::Cause> dropCause() {
    if (VMTouchManager::sharedManager()->touchViewLoadST() == VMEditorLoadState::Loaded) return std::nullopt;
    const auto& device = VMHelper::sharedStore()->device();
    if (!device) return StepEffects::Cause::NoLayout;
    if (device->needWait()) return StepEffects::Cause::AfterHandOver;
    return std::nullopt;
  }

  std::weak_ptr<VMGameControllerManagerDelegate> library_;
  Arrival arrival_;
  Handling handling_;
  std::function<void()> handOver_;
};

std::shared_ptr<VMEvent> eventFor(const SessionStep& step) {
  using Kind = SessionStep::Kind;
  switch (step.kind) {
    case Kind::Key: {
      auto event = std::make_shared<VMKeyEvent>();
      event->setKeyType(step.id);
      event->setPressed(step.pressed);
      return event;
    }
    case Kind::Stick: {
      auto event = std::make_shared<VMStickEvent>();
      event->setStickType(step.id);
      event->setX(static_cast<float>(step.x));
      event->setY(static_cast<float>(step.y));
      event->setIsCenter(step.x == 0 && step.y == 0);
      return event;
    }
    case Kind::Mouse: {
      auto event = std::make_shared<VMMouseEvent>();
      event->setX(static_cast<float>(step.x));
      event->setY(static_cast<float>(step.y));
      return event;
    }
    case Kind::Wheel: {
      auto event = std::make_shared<VMMouseWheelEvent>();
      event->setScrolldirection(step.direction);
      return event;
    }
    case Kind::PadPoint: {
      auto event = std::make_shared<VMTouchpadPointEvent>();
      event->setX(static_cast<float>(step.x));
      event->setY(static_cast<float>(step.y));
      event->setState(step.padState);
      return event;
    }
    case Kind::PadOffset: {
      auto event = std::make_shared<VMTouchpadOffsetEvent>();
      event->setX(static_cast<float>(step.x));
      event->setY(static_cast<float>(step.y));
      return event;
    }
    default:
      break;
  }
  return nullptr;
}

// A controller step as the device plays it: its own report over the radio.
void playOnDevice(sim::SimController& device, const SessionStep& step) {
  using Kind = SessionStep::Kind;
  using Contact = sim::SimController::Contact;
  const auto x = static_cast<float>(step.x);
  const auto y = static_cast<float>(step.y);
  switch (step.kind) {
    case Kind::Key:
      device.key(step.id, step.pressed);
      break;
    case Kind::Stick:
      device.stick(step.id, x, y);
      break;
    case Kind::Mouse:
      // Whole counts within a report's range: checked with the script.
      device.mouse(static_cast<std::int16_t>(step.x), static_cast<std::int16_t>(step.y));
      break;
    case Kind::Wheel:
      device.wheel(step.direction == VMScrollDirection::Up ? 1 : -1);
      break;
    case Kind::PadPoint:
      device.padPoint(x, y,
                      step.padState == VMTouchpadPointState::Down    ? Contact::Begin
                      : step.padState == VMTouchpadPointState::Moved ? Contact::Move
                                                                     : Contact::End);
      break;
    case Kind::PadOffset:
      device.padOffset(x, y);
      break;
    default:
      break;
  }
}

// The phone's Bluetooth: the BLE radio and the classic side go off and on
// together, as the system's switch does.
void switchBluetooth(plat::World& world, bool on) {
  plat::ble::Radio::shared().setState(on ? plat::ble::ManagerState::PoweredOn : plat::ble::ManagerState::PoweredOff);
  plat::bluetooth::ClassicBluetooth::setPowered(world, on);
}

// What the device SDK tells of a controller of that name once it is connected.
plat::Json controllerInfo(const std::string& name) { return {{"controllerName", name}, {"deviceId", "sim:" + name}}; }

plat::Json heldJson(const sim::HeldTouch& touch) {
  return {{"id", touch.id},
          {"origin", touch.origin == sim::Origin::System ? "system" : "synth"},
          {"x", sim::singlePrecision(touch.point.x)},
          {"y", sim::singlePrecision(touch.point.y)}};
}

plat::Nanos nanosOf(double ms) { return static_cast<plat::Nanos>(std::llround(ms * 1e6)); }

// The script is read a second time as it plays, each block of its lines
// compared with the one checked before any of its steps is given out: a
// block that differs ends the run there, before its steps play.
SessionStep nextStep(SessionScript& script, const ScriptBlocks& blocks, const std::filesystem::path& path) {
  const char* changed = " (the script changed after it was checked)";
  std::optional<SessionStep> step;
  try {
    step = script.next();
  } catch (const SimInputError& e) {
    throw SimInputError(blocks.change(path.string()).value_or(e.what() + std::string(changed)));
  }
  if (const auto change = blocks.change(path.string())) throw SimInputError(*change);
  // Only a reading of other bytes than the checked ones ends differently.
  if (!step) throw SimInputError(path.string() + ": the script ends early" + changed);
  return *step;
}

// A screen too large for a picture at its scale is drawn with fewer pixels
// per point (FingerPaths::kMostPixels): said once, before the run.
void notePictureScale(std::ostream& err) {
  const plat::Screen& screen = *plat::Screen::mainScreen();
  const plat::Size size = screen.bounds().size;
  const double scale = FingerPaths::pictureScale(size, screen.scale());
  if (scale == screen.scale()) return;
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(FingerPaths::kMostPixels)));
  err << fmt::format(
      "vmhelper-sim: --png: the {}x{} screen is drawn at {:.2f} pixels per point, not {}: a picture holds at most "
      "{} pixels ({}x{}), the strip under it included\n",
      size.width, size.height, scale, screen.scale(), FingerPaths::kMostPixels, side, side);
}

// The screen as it is now, with the paths over it and the key under it,
// written to `path`.
void writePicture(const std::filesystem::path& path, const FingerPaths& paths, double ms) {
  const plat::Picture picture = paths.picture(plat::Screen::mainScreen()->scale(), ms);
  errno = 0;
  if (!picture.writePNG(path)) {
    const int error = errno;
    throw SimInputError("cannot write the picture " + path.string() + ": " +
                        (error ? std::strerror(error) : "the PNG could not be encoded"));
  }
}

// The editor's road for a layout that must take effect: every touch and the
// device released first, then the hand-over on the main queue.
void handOverReleasingFirst(const plat::Json& record, VMGameKind mode) {
  const auto& handOver = VMDataManager::sharedManager()->updateConfigData();
  VMHelper::sharedStore()->releaseTouch(
      [handOver, record, mode] { plat::mainQueue().async([=] { handOver(record, mode); }); });
}

void handOverAgain(VMGameKind mode, std::ostream& err) {
  const plat::Json record = VMHelper::sharedStore()->configData();
  if (!VMDataManager::sharedManager()->updateConfigData() || record.is_null()) {
    err << "vmhelper-sim: note: no layout to hand over again\n";
    return;
  }
  handOverReleasingFirst(record, mode);
}

// What the native-mode screen does when the player picks a row and presses a
// key, then closes the editor: the assignment is saved and handed over anew.
void assignNativeKey(const SessionStep& step, std::ostream& err) {
  auto assignment = VMMFIItemManager::sharedManager();
  const auto& rows = assignment->dataArray();
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->actionid() == step.id; });
  if (row == rows.end()) {
    err << "vmhelper-sim: note: line " << step.line << ": no native-mode row has action id " << step.id
        << " (rows come with a connected controller in output mode 1 or 2)\n";
    return;
  }
  assignment->setSelectedIndex(static_cast<std::int32_t>(row - rows.begin()));
  assignment->setSelected(true);
  assignment->changeCurrentItemKeyValue(static_cast<std::int32_t>(step.key));
  assignment->setSelected(false);
  VMHelper::sharedStore()->releaseTouch(
      [] { plat::mainQueue().async([] { VMDataManager::sharedManager()->sendTouchLoop(); }); });
}

// The player's keys on the on-screen keyboard, into whatever has it.
void typeOnKeyboard(const SessionStep& step, std::ostream& err) {
  const auto keyboard = plat::Keyboard::existing();
  if (!keyboard || !keyboard->firstResponder()) {
    err << "vmhelper-sim: note: line " << step.line
        << ": no text field has the keyboard; nothing is typed (a finger tap on a field gives it the keyboard)\n";
    return;
  }
  if (step.kind == SessionStep::Kind::Type)
    keyboard->typeText(step.name);
  else
    keyboard->typeReturn();
}

// The servers' object store takes what the folder holds and keeps every
// change there; a folder that holds anything else stops the run before the
// library is loaded. The run made the folder when it took its lock.
void keepServersState(sim::MakerServers& servers, const std::filesystem::path& folder) {
  std::string error;
  auto objects = sim::MakerServers::readKeptObjects(folder, error);
  if (!objects) throw SimInputError("--servers-state " + folder.string() + ": " + error);
  servers.keepObjectsIn(folder, std::move(*objects));
}

}  // namespace

void prepareSandbox(const SimOptions& options, const plat::Json& settings) {
  plat::Settings::shared()->write(settings);
  const std::filesystem::path resources = plat::Settings::shared()->resourcesFolder();
  if (!std::filesystem::is_directory(resources / kResourceBundle))
    throw SimInputError("the resource bundle " + std::string(kResourceBundle) + " is not in " + resources.string() +
                        " (set " + plat::Settings::kResourcesEnvironment + " to the folder holding it)");
  if (options.gameType) {
    // What the maker's server would have answered earlier, kept in the cache.
    const VMGameType type = plat::fromCode<VMGameType>(*options.gameType);
    const VMGameType cached = isServedGameType(type) ? type : VMGameType::NotSupported;
    VMGameTypeCheck::writeCache(plat::paths::caches() / (std::string(VMGameTypeCheck::kListName) + ".plist"),
                                options.game, cached);
  }
}

std::unique_ptr<sim::SimController> switchOn(plat::World& world, const sim::SimControllerModel* model) {
  if (!model) return nullptr;
  auto device = model->make(world);
  device->switchOn();
  world.runUntilIdle();
  return device;
}

void playControllerStep(sim::SimController* device, const SessionStep& step) {
  if (device) {
    playOnDevice(*device, step);
    return;
  }
  const auto sdk = VMGameControllerManager::sharedManager();
  const auto delegate = sdk->delegate();
  if (!delegate) return;
  // From the controller connected last, as that controller's own events
  // would be: the editor learns a key only from a controller of the kind it
  // shows.
  const auto event = eventFor(step);
  const auto& connected = sdk->controllerManager()->connectedNGHidControllers();
  if (!connected.empty()) event->setDeviceId(connected.back()->uuid());
  delegate->onVMEvent(event);
}

double endOfRunMs(const SimOptions& options, const ScriptSummary& script) {
  return options.untilMs.value_or(script.lastMs + kDefaultTailMs);
}

SimSession::SimSession(const SimOptions& options, std::shared_ptr<const plat::Json> record, ScriptSummary script,
                       LayoutCheck layout)
    : options_(options), record_(std::move(record)), script_(std::move(script)), layout_(std::move(layout)) {}

SimSession::SimSession(const SimOptions& options, const plat::Json& record, ScriptSummary script, LayoutCheck layout)
    : SimSession(options, std::make_shared<const plat::Json>(record), std::move(script), std::move(layout)) {}

void SimSession::measure(const sim::HostGame& game, std::size_t stepsHeld) {
  peaks_.steps = std::max(peaks_.steps, stepsHeld);
  peaks_.events = std::max(peaks_.events, game.events().size());
  peaks_.touches = std::max(peaks_.touches, game.touchesDownCount());
}

SimSession::Outcome SimSession::run(std::ostream& out, std::ostream& err) {
  // Read again by its path, which the reading follows: a file an editor
  // puts in its place is compared too.
  std::istringstream noScript;
  const std::unique_ptr<ScriptBlocks> scriptBlocks =
      options_.script ? std::make_unique<ScriptBlocks>(*options_.script, script_.blocks)
                      : std::make_unique<ScriptBlocks>(noScript, script_.blocks);
  std::istream scriptText(scriptBlocks.get());
  SessionScript script(scriptText, options_.script ? options_.script->string() : std::string(), options_.screen,
                       options_.controller);

  plat::WorldOptions worldOptions;
  worldOptions.bundleIdentifier = options_.game;
  if (options_.sandbox) worldOptions.sandbox = *options_.sandbox;
  plat::World world(worldOptions);
  plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(options_.screen));
  if (options_.png) notePictureScale(err);

  // A simulated device has no companion lobby app to tell anything.
  plat::Json settings{{"companionPort", 0}};
  std::optional<sim::MakerServers> servers;
  if (options_.servers) {
    servers.emplace(*options_.servers);
    for (const auto& [route, fault] : options_.serverFaults) servers->setFault(route, fault, kServerDelaySeconds);
    if (options_.serversState) keepServersState(*servers, *options_.serversState);
    const plat::Json hosts = servers->settings();
    for (const auto& [name, value] : hosts.items()) settings[name] = value;
  }
  prepareSandbox(options_, settings);

  // The layout's skipped entries name the file's line: the given layout
  // holds for the whole run, so each such line is about one of them.
  std::map<std::string, std::string> named;
  if (options_.layout)
    for (const auto& [line, at] : layout_.skips)
      named.emplace(line, options_.layout->string() + ":" + std::to_string(at));
  // Virtual time since the library was loaded; the clock stands still until then.
  plat::Nanos loadedAt = world.clock().now();
  auto msNow = [&] { return static_cast<double>(world.clock().now() - loadedAt) / 1e6; };
  LogToStream log(err, options_.quiet, msNow, std::move(named));
  TraceWriter trace(world, out);
  // Read from the script and not yet played.
  std::size_t stepsHeld = 0;
  const sim::HostGame* watched = nullptr;
  FingerPaths paths;
  if (options_.layoutOverlay) paths.setControls(layout_.controls);
  TouchesAtEnd atEnd(options_.script ? options_.script->string() : std::string());
  sim::HostGame game(
      world, {.keepEvents = false, .numberTouches = true, .onTouchesEvent = [&](const sim::DeliveredEvent& event) {
                trace.event(event);
                atEnd.add(event);
                if (options_.png) paths.add(event);
                if (watched) measure(*watched, stepsHeld);
              }});
  watched = &game;
  const sim::ControllerReading reading = sim::controllerReadingOf(options_.gameType.value_or(0));
  sim::HostGameControllers controllers(world, reading,
                                       [&trace](const plat::Json& change) { trace.controllerChange(change); });
  // The game's own code is there before the library is injected.
  controllers.link();
  loadedAt = world.clock().now();
  if (!game.loadLibrary()) throw SimInputError("the VMHelper library is not linked into this program");
  if (options_.orders) watchOrders(trace);
  game.launch();
  controllers.start();
  world.runUntilIdle();
  // In range at 0 ms, once the game runs with the library in it: the system
  // tells a running game of the game controllers it has, and the radio and
  // the classic side list what is in range whenever the library looks.
  std::unique_ptr<sim::SimController> device = switchOn(world, options_.controller);
  // The game draws nothing of its own here: its screen shows as one colour.
  game.mainWindow()->setBackgroundColor(FingerPaths::gameScreenColor());

  auto sdk = VMGameControllerManager::sharedManager();
  StepEffects effects(options_.script ? options_.script->string() : std::string(), options_.controller);
  std::shared_ptr<LibraryEntry> entry;
  if (const auto library = sdk->delegate()) {
    entry = std::make_shared<LibraryEntry>(
        library,
        [&](const VMEvent& event, std::optional<StepEffects::Cause> dropped) {
          effects.arrived(event, dropped, msNow());
          if (options_.png) paths.inputArrived(event, msNow());
        },
        [&](const VMEvent* event) { atEnd.handling(event); }, [&] { paths.handedOver(); });
    sdk->setDelegate(entry);
  } else {
    err << "vmhelper-sim: note: the library does not serve " << options_.game << " (game type "
        << plat::codeOf(VMGameTypeCheck::shareInstance()->getGameType())
        << "): it stays inactive, only the player's fingers reach the game\n";
  }
  const bool versionFaulted =
      std::any_of(options_.serverFaults.begin(), options_.serverFaults.end(),
                  [](const auto& fault) { return fault.first == sim::MakerServers::Route::LayoutVersion; });
  HandOverNotes notes(record_, servers ? &*servers : nullptr, versionFaulted);
  // The given layout takes the road of every layout: a touch layout is
  // rewritten by the layout store for the player's function key.
  if (record_) {
    const auto& handOver = VMDataManager::sharedManager()->updateConfigData();
    if (!handOver) {
      err << "vmhelper-sim: note: the library took no layout\n";
    } else if (VMHelper::sharedStore()->device()) {
      // A controller in range at 0 ms had the library hand over the game's
      // own layout already; a device in place takes no other until released.
      err << "vmhelper-sim: note: the library had handed over the game's own layout when the controller "
             "connected; --layout replaces it\n";
      handOverReleasingFirst(notes.given(options_.mode), options_.mode);
    } else {
      handOver(notes.given(options_.mode), options_.mode);
    }
    world.runUntilIdle();
  }
  // The given layout holds for the whole run: the library loads its store's
  // touch layout again whenever a controller connects, and the editor hands
  // its own over as it closes; the given one, rewritten for the function key
  // of the device kind then, takes the place of each. Native-mode
  // assignments pass as they are.
  if (auto library = VMDataManager::sharedManager()->updateConfigData()) {
    VMDataManager::sharedManager()->setUpdateConfigData([library, &notes](plat::Json record, VMGameKind dataType) {
      if (dataType == VMGameKind::Touches)
        if (auto given = notes.touchLayout(record)) record = std::move(*given);
      library(std::move(record), dataType);
    });
  }

  auto advanceTo = [&](double ms) {
    const plat::Nanos ahead = loadedAt + nanosOf(ms) - world.clock().now();
    if (ahead > 0) world.dispatcher().advance(ahead);
    world.runUntilIdle();
  };

  // The pictures at --png-at: each taken once the clock reaches it, before
  // any step later than it plays.
  std::size_t picturesTaken = 0;
  auto pictureBefore = [&](double ms) {
    while (picturesTaken < options_.pngAtMs.size() && ms > options_.pngAtMs[picturesTaken]) {
      const double at = options_.pngAtMs[picturesTaken++];
      advanceTo(at);
      writePicture(options_.pictureAt(at), paths, at);
    }
  };

  // The script's finger numbers to the game's own.
  std::map<std::int64_t, int> fingers;
  // The script's controllers as the system's game-controller framework has them.
  std::map<std::string, std::shared_ptr<plat::gc::GCController>> systemControllers;
  // Where the script has the device: a step while it is off, away or without
  // Bluetooth is the script's own doing, not a silent mistake.
  bool deviceReachable = true;
  bool bluetoothOn = true;
  for (std::size_t played = 0; played < script_.steps; ++played) {
    const SessionStep step = nextStep(script, *scriptBlocks, *options_.script);
    stepsHeld = script.stepsRead() - played;
    measure(game, stepsHeld);
    pictureBefore(step.ms);
    advanceTo(step.ms);
    effects.judge(msNow());
    if (step.isControllerEvent()) effects.played(step, deviceReachable && bluetoothOn);
    atEnd.played(step);
    if (step.kind == SessionStep::Kind::Finger) {
      const plat::Point at{step.x, step.y};
      atEnd.playingFinger(step.id);
      switch (step.phase) {
        case SessionStep::FingerPhase::Began:
          fingers[step.id] = game.fingerDown(at);
          break;
        case SessionStep::FingerPhase::Moved:
          game.fingerMove(fingers[step.id], at);
          break;
        case SessionStep::FingerPhase::Ended:
          game.fingerUp(fingers[step.id]);
          fingers.erase(step.id);
          break;
      }
      atEnd.playingFinger(std::nullopt);
    } else if (device && step.kind == SessionStep::Kind::Connect) {
      device->switchOn();
      deviceReachable = true;
    } else if (device && step.kind == SessionStep::Kind::Disconnect) {
      deviceReachable = false;
      effects.deviceLeft();
      if (step.away)
        device->goAway();
      else
        device->switchOff();
    } else if (step.kind == SessionStep::Kind::Connect || step.kind == SessionStep::Kind::SdkConnect) {
      if (reading == sim::ControllerReading::GameController) {
        auto controller = std::make_shared<plat::gc::GCController>(step.name);
        systemControllers[step.name] = controller;
        plat::gc::GCController::connect(controller);
      }
      sdk->controllerManager()->createNGHidController({{"name", step.name}, {"address", "sim:" + step.name}});
    } else if (step.kind == SessionStep::Kind::Disconnect || step.kind == SessionStep::Kind::SdkDisconnect) {
      if (const auto it = systemControllers.find(step.name); it != systemControllers.end()) {
        plat::gc::GCController::disconnect(it->second);
        systemControllers.erase(it);
      }
      sdk->controllerManager()->removeNGHidController({{"address", controllerInfo(step.name)["deviceId"]}});
    } else if (step.kind == SessionStep::Kind::Bluetooth) {
      bluetoothOn = step.on;
      if (!step.on) effects.deviceLeft();
      switchBluetooth(world, step.on);
      if (device) device->bluetoothSwitched(step.on);
    } else if (step.kind == SessionStep::Kind::Mode) {
      paths.handedOver();
      handOverAgain(plat::fromCode<VMGameKind>(step.id), err);
    } else if (step.kind == SessionStep::Kind::Assign) {
      paths.handedOver();
      assignNativeKey(step, err);
    } else if (step.kind == SessionStep::Kind::Type || step.kind == SessionStep::Kind::TypeReturn) {
      typeOnKeyboard(step, err);
    } else {
      playControllerStep(device.get(), step);
    }
    stepsHeld = script.stepsRead() - played - 1;
  }
  const double endMs = endOfRunMs(options_, script_);
  pictureBefore(std::numeric_limits<double>::infinity());
  advanceTo(endMs);
  measure(game, stepsHeld);
  effects.judge(msNow());
  effects.report(err);
  // An object the state folder could not keep is lost to the next run over
  // it, while the library only saw an upload fail: said with where and why.
  std::vector<sim::MakerServers::NotKept> notKept;
  if (servers && options_.serversState) notKept = servers->objectsNotKept();
  for (const auto& object : notKept) {
    err << "vmhelper-sim: --servers-state " << options_.serversState->string() << " could not keep the object "
        << object.key;
    if (!object.file.empty()) err << " in " << object.file.string();
    err << ": " << object.why << "; the store answered "
        << (object.puts == 1 ? std::string("its put") : "its " + std::to_string(object.puts) + " puts") << " with "
        << object.status << " and kept nothing of it (a next run over the folder does not find it)\n";
  }

  // A finger the game never saw lifted would stay down in a real game: say
  // so, since the trace alone shows it only by what is missing. A view
  // control's touch is down at every end, and said to be.
  std::vector<sim::HeldTouch> down;
  const double stoppedMs = traceMs(static_cast<double>(world.clock().now() - loadedAt) / 1e6);
  for (const auto& [touch, byDesign, heldBy] : atEnd.now(game)) {
    if (!byDesign.empty()) {
      err << "vmhelper-sim: touch down at the end by design (" << plat::Json(stoppedMs).dump()
          << " ms): " << heldJson(touch).dump() << ": held by " << byDesign << ", as it always is\n";
      continue;
    }
    err << "vmhelper-sim: touch still down at the end (" << plat::Json(stoppedMs).dump()
        << " ms): " << heldJson(touch).dump() << (heldBy.empty() ? "" : ": " + heldBy) << '\n';
    down.push_back(touch);
  }
  // Last, so that a picture that cannot be written leaves the rest of the
  // run's report whole.
  if (options_.png && options_.pngAtMs.empty()) writePicture(options_.pictureAt(std::nullopt), paths, stoppedMs);
  return {std::move(down), effects.total(), std::move(notKept)};
}

}  // namespace simtool
