// vmhelper-bench: the library's hot roads timed in a simulated host game, one
// JSON line per run.
//
//   vmhelper-bench key-events N   N press/release pairs of the tap key "4" of
//                                 bench.layout.json, from the SDK's delegate to
//                                 the touches event the game's window receives
//   vmhelper-bench report-events N  N press/release pairs of the same key as
//                                 a connected simulated pad's report bytes,
//                                 from the radio's notification to the
//                                 touches event the game's window receives
//   vmhelper-bench compile N      N hand-overs of bench.layout.json (40 keys of
//                                 every kind the compiler builds), each making
//                                 a device and compiling the layout
//   vmhelper-bench compile-edited N  the same, every hand-over with one point
//                                 moved from the one before, as after an edit:
//                                 the root object keeps a copy of each
//   vmhelper-bench answer-memory N  a cached default-layouts answer whose one
//                                 layout for the screen holds a tap key and N
//                                 empty texts, read at start-up, made current
//                                 for the connected pad and handed over: the
//                                 heap's peak above what it held before
//   vmhelper-bench read-json-object N  one JSON object of N members read by the
//                                 JSON reader
//   vmhelper-bench read-plist-dict N  one XML property-list dictionary of N keys
//                                 read by the property-list reader
//   vmhelper-bench answer-records N  as answer-memory, the layout beside N
//                                 records that hold nothing ("{}")
//   vmhelper-bench write-defaults N  the user defaults written with N keys
//                                 that all fall in one chain of libplist's
//                                 dictionary hash table
//   vmhelper-bench write-binary-defaults N  the same from a binary file: the
//                                 start that reads it, and the write
//
// Wall time comes from the steady clock; the library runs on the virtual
// clock, which stands still while the measured work runs.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMHelper/core/VMHelper.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "bench/CountingNew.h"
#include "platform/ble/Radio.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/World.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "sim/HostGame.h"
#include "sim/devices/GamepadReports.h"
#include "sim/devices/GattTables.h"
#include "sim/devices/SimGamepad.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kLayoutFile = "bench.layout.json";
// A game of the shipped game list that no action tunes itself for.
constexpr const char* kGame = "com.netease.mc";
// The plain tap key of the layout: one finger down on the press, up on the release.
constexpr std::int64_t kTapKey = 4;
// Events per timed batch: long enough that the clock's own cost vanishes.
constexpr std::size_t kBatch = 1000;
constexpr std::size_t kWarmUpPairs = 1000;
// The TI generation's key report.
constexpr std::uint8_t kTiKeyReport = 0x81;
// The policy finds a pad connected to the system at the central's search
// (every 2 s) and connects it well within this.
constexpr double kConnectWithin = 5.0;

const char* kUsage =
    "usage: vmhelper-bench key-events N | report-events N | compile N | compile-edited N | answer-memory N\n"
    "                      | read-json-object N | read-plist-dict N | answer-records N | write-defaults N\n"
    "                      | write-binary-defaults N\n"
    "  key-events N        N press/release pairs of a tap key, SDK delegate to the game's window\n"
    "  report-events N     the same as a connected pad's reports, radio notification to the game's window\n"
    "  compile N           N hand-overs and compiles of the 40-key bench layout\n"
    "  compile-edited N    the same, each layout with one point moved from the one before\n"
    "  answer-memory N     the heap's peak while a cached default layout of N empty texts goes to the device\n"
    "  read-json-object N  the time to read a JSON object of N members\n"
    "  read-plist-dict N   the time to read an XML property-list dictionary of N keys\n"
    "  answer-records N    the heap's peak while a cached answer of one layout and N empty records is read\n"
    "  write-defaults N    the time to write the user defaults with N keys of one hash chain\n"
    "  write-binary-defaults N  the same from a binary file: the time to start on it and to write it\n";

double nanosSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::nano>(SteadyClock::now() - start).count();
}

// Both pick ranks with nth_element rather than sorting: the instruction
// figure is read from a run under callgrind, where sorting every single
// timing added about fifty instructions to each event's share.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const std::size_t mid = values.size() / 2;
  const auto upper = values.begin() + static_cast<std::ptrdiff_t>(mid);
  std::nth_element(values.begin(), upper, values.end());
  if (values.size() % 2) return *upper;
  return (*std::max_element(values.begin(), upper) + *upper) / 2;
}

// A figure as it is printed: three significant digits, or its whole part
// where that has more (42.7 µs, 1235 ns, 0.0123 allocations). A timing on a
// shared machine holds no more, and the halves of a median or an average
// would otherwise print as 42.661500000000004.
double figure(double value) {
  if (value == 0 || !std::isfinite(value)) return value;
  const int whole = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
  const double scale = std::pow(10.0, std::max(0, 3 - whole));
  return std::round(value * scale) / scale;
}

double percentile99(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto rank = static_cast<std::size_t>(static_cast<double>(values.size()) * 0.99 + 0.999999);
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, values.size()) - 1);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

plat::Json readLayout() {
  const char* dir = std::getenv("VM_BENCH_DIR");
  const std::filesystem::path path = std::filesystem::path(dir && *dir ? dir : VM_BENCH_DIR) / kLayoutFile;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return plat::Json::parse(text.str());
}

// The library loaded into a launched host game that has taken the bench
// layout and waited out the pause after it.
class Stage {
 public:
  // `inRange`: a simulated device put in range before the library loads.
  using InRange = std::function<std::shared_ptr<sim::SimGamepad>(plat::World&)>;

  explicit Stage(const InRange& inRange = nullptr) : world_(options()), game_(world_) {
    plat::Settings::shared()->write(plat::Json{{"companionPort", 0}});
    if (inRange) device_ = inRange(world_);
    if (!game_.loadLibrary()) throw std::runtime_error("the VMHelper library is not linked into this program");
    game_.launch();
    world_.runUntilIdle();
    if (!VMGameControllerManager::sharedManager()->delegate())
      throw std::runtime_error("the library does not serve the bench's game");
  }

  void handOver(plat::Json record) {
    VMDataManager::sharedManager()->updateConfigData()(std::move(record), VMGameKind::Touches);
  }
  // Drops the device as the editor does before it hands over another layout.
  void release() {
    VMHelper::sharedStore()->releaseTouch(nullptr);
    world_.runUntilIdle();
  }
  void settle() { world_.advance(VMVirturlDevice::kWaitAfterLayout * 2); }

  plat::World& world() { return world_; }
  sim::HostGame& game() { return game_; }
  sim::SimGamepad& device() { return *device_; }

 private:
  static plat::WorldOptions options() {
    plat::WorldOptions options;
    options.bundleIdentifier = kGame;
    return options;
  }

  plat::World world_;
  sim::HostGame game_;
  std::shared_ptr<sim::SimGamepad> device_;
};

// The library's log is not what is measured, but writing it would be.
class QuietLog {
 public:
  QuietLog() : previous_(plat::setLogSink([](const std::string&) {})) {}
  ~QuietLog() { plat::setLogSink(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  plat::LogSink previous_;
};

// Sends `total` events through `send` (event i, alternating press and
// release) after the warm-up, and prints the figures. Batches alternate: one
// timed whole (the median), the next timed event by event (the tail); the
// allocations of all of them are counted. Each send ends with its touches
// event delivered: `delivered` and `touches` count what the game's window got.
template <class Send>
int timeEvents(const char* name, Stage& stage, std::size_t total, const Send& send, std::size_t& delivered,
               std::size_t& touches) {
  delivered = 0;
  touches = 0;
  const std::size_t batch = std::max<std::size_t>(2, std::min(kBatch, total / 2) / 2 * 2);
  std::vector<double> batchNanos;
  std::vector<double> singleNanos;
  batchNanos.reserve(total / batch + 1);
  singleNanos.reserve(total / 2 + batch);
  std::uint64_t allocations = 0;
  bool timeWhole = true;
  for (std::size_t sent = 0; sent < total; timeWhole = !timeWhole) {
    const std::size_t count = std::min(batch, total - sent);
    const std::uint64_t allocationsBefore = bench::allocations();
    if (timeWhole) {
      const auto start = SteadyClock::now();
      for (std::size_t i = 0; i < count; ++i) send(i);
      batchNanos.push_back(nanosSince(start) / static_cast<double>(count));
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        const auto start = SteadyClock::now();
        send(i);
        singleNanos.push_back(nanosSince(start));
      }
    }
    allocations += bench::allocations() - allocationsBefore;
    sent += count;
    stage.world().runUntilIdle();
  }

  if (delivered != total || touches != total) {
    std::cerr << "vmhelper-bench: " << delivered << " touches events with " << touches << " touches for " << total
              << " " << name << "\n";
    return 1;
  }
  std::cout << plat::Json{{"bench", name},
                          {"events", total},
                          {"ns_per_event", figure(median(batchNanos.empty() ? singleNanos : batchNanos))},
                          {"ns_per_event_p99", figure(percentile99(singleNanos.empty() ? batchNanos : singleNanos))},
                          {"allocs_per_event", figure(static_cast<double>(allocations) / static_cast<double>(total))}}
                   .dump()
            << '\n';
  return 0;
}

// Key events. A controller model makes a new event object for every change;
// here the two events are made once and sent again and again, so that what is
// counted is the library's road alone: from `onVMEvent` to the touches event
// in the game's window. The host game's recording is replaced by a counter,
// so no delivered event is kept either.
int keyEvents(std::size_t pairs) {
  QuietLog quiet;
  Stage stage;
  stage.handOver(readLayout());
  stage.settle();

  std::size_t delivered = 0;
  std::size_t touches = 0;
  stage.game().mainWindow()->setEventHandler([&](const std::shared_ptr<plat::Event>& event) {
    ++delivered;
    touches += event->allTouches().size();
  });

  auto press = std::make_shared<VMKeyEvent>();
  press->setKeyType(kTapKey);
  press->setPressed(true);
  auto release = std::make_shared<VMKeyEvent>();
  release->setKeyType(kTapKey);
  release->setPressed(false);
  const std::shared_ptr<VMEvent> events[2] = {press, release};
  const auto delegate = VMGameControllerManager::sharedManager()->delegate();

  for (std::size_t i = 0; i < 2 * std::min(pairs, kWarmUpPairs); ++i) delegate->onVMEvent(events[i % 2]);
  stage.world().runUntilIdle();

  return timeEvents(
      "key-events", stage, 2 * pairs, [&](std::size_t i) { delegate->onVMEvent(events[i % 2]); }, delivered, touches);
}

// Report events: a TI-generation pad (connected to the system, so the
// policy takes it at the central's first search) is connected the whole way
// and the layout's tap key is pressed and released on it. Its two key reports
// are made once, as the frames the pad notifies, and notified again and
// again; what is counted is the road from the radio's notification through
// the central, the frame engine, the model's elements and events, the
// facade, the runtime and the actions to the touches event in the game's
// window. The radio's latency is set to none, so that each notification is
// handled at once when the world runs.
int reportEvents(std::size_t pairs) {
  QuietLog quiet;
  Stage stage([](plat::World&) {
    auto pad = sim::SimGamepad::make(sim::GamepadModel::NVex2);
    pad->switchOn();
    return pad;
  });
  stage.handOver(readLayout());
  stage.world().advance(kConnectWithin);
  if (VMGameControllerManager::sharedManager()->connectedControllerInfo().empty())
    throw std::runtime_error("the simulated pad did not connect");
  stage.settle();
  plat::ble::Radio::shared().setLatency(0);

  std::size_t delivered = 0;
  std::size_t touches = 0;
  stage.game().mainWindow()->setEventHandler([&](const std::shared_ptr<plat::Event>& event) {
    ++delivered;
    touches += event->allTouches().size();
  });

  sim::GamepadState state;
  const auto frameOf = [&](bool down) {
    state.keys[static_cast<std::size_t>(kTapKey)] = down;
    return DeviceFrame::make(kTiKeyReport, sim::reports::tiKeys(state, sim::layouts::kNVex2Keys));
  };
  const plat::ble::Data reports[2] = {frameOf(true), frameOf(false)};
  for (const auto& frame : reports)
    if (frame.size() > sim::SimFramedDevice::kDefaultNotificationSize)
      throw std::runtime_error("a key report does not fit one notification");
  auto& pad = stage.device();
  auto send = [&](std::size_t i) {
    pad.notify(sim::gatt::kFramedReceive, reports[i % 2]);
    stage.world().runUntilIdle();
  };

  for (std::size_t i = 0; i < 2 * std::min(pairs, kWarmUpPairs); ++i) send(i);
  return timeEvents("report-events", stage, 2 * pairs, send, delivered, touches);
}

// Hand-overs: each makes a device of the layout and compiles it. The release
// that lets the next hand-over in is not counted. The root object keeps a
// layout handed over again unchanged; `edited` moves the last key's point
// every time, deep in the record, so that each hand-over is a new layout.
int compiles(std::size_t count, bool edited) {
  QuietLog quiet;
  Stage stage;
  const plat::Json record = readLayout();
  plat::Json moved = record;
  moved["data"]["keysConfig"]["36"]["twoPoint"]["up_y"] = "125";
  stage.handOver(record);
  stage.release();

  std::vector<double> micros;
  micros.reserve(count);
  std::uint64_t allocations = 0;
  std::size_t bound = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The store makes the record it hands over, and the root takes it as it
    // is: the bench's copy is made before the clock starts.
    plat::Json handed = edited && i % 2 == 0 ? moved : record;
    const std::uint64_t allocationsBefore = bench::allocations();
    const auto start = SteadyClock::now();
    stage.handOver(std::move(handed));
    micros.push_back(nanosSince(start) / 1000);
    allocations += bench::allocations() - allocationsBefore;
    const auto& device = VMHelper::sharedStore()->device();
    bound = device ? device->allAction()->size() : 0;
    stage.release();
  }
  std::cout << plat::Json{{"bench", edited ? "compile-edited" : "compile"},
                          {"compiles", count},
                          {"actions", bound},
                          {"us_per_compile", figure(median(micros))},
                          {"us_per_compile_p99", figure(percentile99(micros))},
                          {"allocs_per_compile",
                           figure(count ? static_cast<double>(allocations) / static_cast<double>(count) : 0.0)}}
                   .dump()
            << '\n';
  return 0;
}

// Default-layout answers as a hostile server could send them within the
// size limit: one record for this screen, a tap key and N empty texts in a
// section the compiler does not read, cached by an earlier start (no layout
// server is set). A simulated pad is in range, so the store makes the record
// current for its kind and hands it over. What is measured is the heap: its
// peak while the library loads, reads the answer, chooses and hands the
// layout over, and what it keeps after, both above what the program held
// before. Only operator new is counted: the C libraries' own buffers are not.
//
// With `emptyRecords`, the N are records that hold nothing ("{}") beside the
// layout, in the screen's list.
int answerMemory(std::size_t texts, bool emptyRecords = false) {
  QuietLog quiet;
  std::size_t textBytes = 0;
  std::uint64_t before = 0;
  Stage stage([&](plat::World&) {
    {
      const plat::Json tap = {{"4", {{"keyType", "normal"}, {"normal", {{"x", "400"}, {"y", "250"}}}}}};
      std::string layout = R"({"info":{"name":"hostile"},"data":{"keysConfig":)" + tap.dump();
      layout.reserve(layout.size() + texts * 3 + 8);
      if (emptyRecords) {
        layout += "}}";
        for (std::size_t i = 0; i < texts; ++i) layout += ",{}";
      } else {
        layout += R"(,"notes":[)";
        for (std::size_t i = 0; i < texts; ++i) layout += i ? ",\"\"" : "\"\"";
        layout += "]}}";
      }
      const std::string text =
          "1\nanswer-memory\n{\"data\":{\"" + VMTouchDataDownloader::screenSizeKey() + "\":[" + layout + "]}}\n";
      textBytes = text.size();
      if (!plat::files::writeAtomically(plat::paths::caches() / (std::string("VM_defaultDatas1_") + kGame), text))
        throw std::runtime_error("cannot write the cached default layouts");
    }
    auto pad = sim::SimGamepad::make(sim::GamepadModel::NVex2);
    pad->switchOn();
    bench::resetPeakBytes();
    before = bench::liveBytes();
    return pad;
  });
  // The pad connects, the store's waits (once a second) find it and the
  // lists, and the layout goes over.
  stage.world().advance(kConnectWithin * 2);
  stage.settle();
  const auto& device = VMHelper::sharedStore()->device();
  const std::size_t bound = device ? device->allAction()->size() : 0;
  const auto above = [before](std::uint64_t bytes) {
    return static_cast<std::int64_t>(bytes) - static_cast<std::int64_t>(before);
  };
  std::cout << plat::Json{{"bench", emptyRecords ? "answer-records" : "answer-memory"},
                          {emptyRecords ? "records" : "texts", texts},
                          {"text_bytes", textBytes},
                          {"actions", bound},
                          {"peak_heap_bytes", above(bench::peakBytes())},
                          {"kept_heap_bytes", above(bench::liveBytes())}}
                   .dump()
            << '\n';
  return 0;
}

// Reading one object of `members` members, as JSON or as an XML property
// list. The time is the process's processor time: the reader runs on this
// thread alone, and other work on the machine does not count in it.
int readObject(std::size_t members, bool plist) {
  std::string text;
  text.reserve(members * 32 + 128);
  if (plist) {
    text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (std::size_t i = 0; i < members; ++i)
      text += "\t<key>key" + std::to_string(i) + "</key>\n\t<integer>" + std::to_string(i) + "</integer>\n";
    text += "</dict>\n</plist>\n";
  } else {
    text = "{";
    for (std::size_t i = 0; i < members; ++i)
      text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
  }
  const std::clock_t start = std::clock();
  const std::optional<plat::Json> value =
      plist ? plat::plist::parse(text) : plat::readJson(text, "the bench object").value;
  const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  if (!value || !value->is_object() || value->size() != members) {
    std::cerr << "vmhelper-bench: the object was not read whole\n";
    return 1;
  }
  std::cout << plat::Json{{"bench", plist ? "read-plist-dict" : "read-json-object"},
                          {"members", members},
                          {"text_bytes", text.size()},
                          {"cpu_ms", figure(ms)},
                          {"ns_per_member", figure(ms * 1e6 / static_cast<double>(members))}}
                   .dump()
            << '\n';
  return 0;
}

// libplist files a dictionary's keys in 4096 chains by the low twelve bits
// of their djb2 hash (hash * 33 + byte, from 5381). Keys "k<n>" and three more
// letters, the last chosen to close the hash on chain 0.
std::vector<std::string> keysOfOneChain(std::size_t count) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::array<int, 4096> letterOf{};
  letterOf.fill(-1);
  for (std::size_t i = 0; i < kLetters.size(); ++i)
    letterOf[static_cast<unsigned char>(kLetters[i])] = static_cast<int>(i);
  std::vector<std::string> keys;
  keys.reserve(count);
  for (std::size_t n = 0; keys.size() < count; ++n) {
    const std::string stem = "k" + std::to_string(n);
    std::uint32_t hash = 5381;
    for (const char c : stem) hash = hash * 33 + static_cast<unsigned char>(c);
    for (const char a : kLetters) {
      for (const char b : kLetters) {
        const std::uint32_t partial =
            ((hash * 33 + static_cast<unsigned char>(a)) * 33 + static_cast<unsigned char>(b)) * 33;
        const std::uint32_t last = (4096 - (partial & 0xFFF)) & 0xFFF;
        if (letterOf[last] < 0 || keys.size() == count) continue;
        keys.push_back(stem + a + b + static_cast<char>(last));
      }
    }
  }
  return keys;
}

// The user defaults of `count` keys of one chain (as a file from outside may
// hold, and every start writes back), in the form given: the start that reads
// and measures the file, and the write the library makes after each change.
// The times are the process's processor time.
int writeDefaults(std::size_t count, plat::plist::Format format) {
  QuietLog quiet;
  plat::World world{plat::WorldOptions()};
  const auto keys = keysOfOneChain(count);
  const auto path = plat::UserDefaults::standard()->path();
  bool stored = false;
  if (format == plat::plist::Format::Xml) {
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& key : keys) file += "\t<key>" + key + "</key>\n\t<string>1</string>\n";
    file += "</dict>\n</plist>\n";
    stored = plat::files::writeAtomically(path, file);
  } else {
    // Made whole at the end: an object set key by key looks each new key up
    // among all before it.
    std::vector<std::pair<std::string, plat::Json>> members;
    members.reserve(keys.size());
    for (const auto& key : keys) members.emplace_back(key, "1");
    stored = plat::plist::write(path, plat::jsonObjectOf(std::move(members)), format);
  }
  if (!stored) throw std::runtime_error("cannot write the user defaults");
  const std::size_t bytesRead = plat::files::size(path).value_or(0);
  world.restartProcess();
  const std::clock_t started = std::clock();
  const auto defaults = plat::UserDefaults::standard();
  const double startMs = 1000.0 * static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
  if (!defaults->objectForKey(keys[0]).is_string()) throw std::runtime_error("the file did not read");
  const std::clock_t start = std::clock();
  const bool written = defaults->synchronize();
  const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  if (!written) {
    std::cerr << "vmhelper-bench: the user defaults were not written\n";
    return 1;
  }
  const bool binary = plat::files::read(path).value_or("").starts_with("bplist00");
  std::cout << plat::Json{{"bench", format == plat::plist::Format::Xml ? "write-defaults" : "write-binary-defaults"},
                          {"keys", count},
                          {"file_bytes_read", bytesRead},
                          {"file_bytes", plat::files::size(path).value_or(0)},
                          {"written_as", binary ? "binary" : "XML"},
                          {"start_cpu_ms", figure(startMs)},
                          {"cpu_ms", figure(ms)}}
                   .dump()
            << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Up to 9 digits: the counts stay far from any overflow.
  if (args.size() != 2 || args[1].empty() || args[1].size() > 9 ||
      args[1].find_first_not_of("0123456789") != std::string::npos || std::stoull(args[1]) == 0) {
    std::cerr << kUsage;
    return 2;
  }
  const std::size_t n = std::stoull(args[1]);
  try {
    if (args[0] == "key-events") return keyEvents(n);
    if (args[0] == "report-events") return reportEvents(n);
    if (args[0] == "compile") return compiles(n, false);
    if (args[0] == "compile-edited") return compiles(n, true);
    if (args[0] == "answer-memory") return answerMemory(n);
    if (args[0] == "read-json-object") return readObject(n, false);
    if (args[0] == "read-plist-dict") return readObject(n, true);
    if (args[0] == "answer-records") return answerMemory(n, true);
    if (args[0] == "write-defaults") return writeDefaults(n, plat::plist::Format::Xml);
    if (args[0] == "write-binary-defaults") return writeDefaults(n, plat::plist::Format::Binary);
  } catch (const std::exception& e) {
    std::cerr << "vmhelper-bench: " << e.what() << '\n';
    return 1;
  }
  std::cerr << kUsage;
  return 2;
}
