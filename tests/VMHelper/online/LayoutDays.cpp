#include "LayoutDays.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string_view>
#include <utility>

#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "VMHelper/layouts/VMTouchUserDataManager.h"
#include "VMHelper/online/VMYunConfigManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"
#include "platform/services/AdvertisingIdentifier.h"
#include "platform/ui/Screen.h"
#include "support/BundleFixture.h"
#include "support/DefaultsAtLimit.h"

namespace layout_days {

using plat::Json;
using Route = sim::MakerServers::Route;
using Fault = sim::MakerServers::Fault;
using SaveAs = VMTouchDataManager::SaveAsResult;

namespace {

// Records no upload carries: the store makes them again anyway.
constexpr std::string_view kNotUploaded[] = {"空白数据", "鼠标-自动存档", "手柄-自动存档"};
// What a pull's join adds to the name of the player's layout it keeps beside the backup's.
constexpr std::string_view kOwnMarkOpen = "(本机";

std::string nameOf(const Json& record) { return plat::stringFor(plat::valueRefFor(record, "info"), "name"); }
std::string kindOf(const Json& record) { return plat::stringFor(plat::valueRefFor(record, "info"), "kind"); }

// `name` is `saved`, or `saved` marked by one or more joins: "X(本机)", "X(本机2)(本机)".
bool isNameOrMarkedName(std::string_view name, std::string_view saved) {
  if (!name.starts_with(saved)) return false;
  std::string_view rest = name.substr(saved.size());
  while (!rest.empty()) {
    if (!rest.starts_with(kOwnMarkOpen)) return false;
    rest.remove_prefix(kOwnMarkOpen.size());
    while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    if (!rest.starts_with(")")) return false;
    rest.remove_prefix(1);
  }
  return true;
}

// The same layout data as a reader sees it: numbers by their value (a list
// read back from a file holds 7 where the one in memory held 7 made signed),
// members in any order.
bool sameData(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return a == b;
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a.items()) {
      const auto other = b.find(key);
      if (other == b.end() || !sameData(value, *other)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!sameData(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

bool isCopyOf(const Json& record, const std::string& name, const std::string& kind, const Json& saved) {
  return kindOf(record) == kind && isNameOrMarkedName(nameOf(record), name) &&
         sameData(plat::valueRefFor(record, "data"), plat::valueRefFor(saved, "data"));
}

// Whether one of `records` is a copy of the expected layout `e`.
template <class E>
bool anyHolds(const Json& records, const E& e) {
  return std::any_of(records.begin(), records.end(),
                     [&](const Json& record) { return isCopyOf(record, e.name, e.kind, e.record); });
}

std::string namesIn(const Json& records) {
  std::string out = "[";
  for (const auto& record : records) {
    if (out.size() > 1) out += ", ";
    out += nameOf(record) + "/" + kindOf(record);
  }
  return out + "]";
}

Fault faultOf(Answer answer) {
  switch (answer) {
    case Answer::Normal:
      return Fault::None;
    case Answer::Status500:
      return Fault::Status500;
    case Answer::CloseMidBody:
      return Fault::CloseMidBody;
    case Answer::Junk:
      return Fault::Garbage;
  }
  return Fault::None;
}

const char* answerName(Answer answer) {
  switch (answer) {
    case Answer::Normal:
      return "answers";
    case Answer::Status500:
      return "500";
    case Answer::CloseMidBody:
      return "closed mid-body";
    case Answer::Junk:
      return "junk";
  }
  return "?";
}

const char* fileFaultName(FileFault fault) {
  switch (fault) {
    case FileFault::None:
      return "";
    case FileFault::Truncated:
      return "user-layout file truncated";
    case FileFault::Garbled:
      return "user-layout file garbled";
    case FileFault::Emptied:
      return "user-layout file emptied";
    case FileFault::Removed:
      return "user-layout file removed";
    case FileFault::CachesRemoved:
      return "caches folder removed";
  }
  return "?";
}

std::string actionText(const Step& step) {
  switch (step.action) {
    case Action::SaveNew:
      return "save-as " + step.name;
    case Action::SaveBackupName:
      return "save-as a name of the backup's (else " + step.name + ")";
    case Action::SaveTakenName:
      return "save-as a name of the list's";
    case Action::Edit:
      return "edit";
    case Action::Delete:
      return "delete (pick " + std::to_string(step.pick) + ")";
    case Action::Load:
      return "load (pick " + std::to_string(step.pick) + ")";
    case Action::Cover:
      return "cover (pick " + std::to_string(step.pick) + ")";
  }
  return "?";
}

std::string stepText(const Step& step) {
  std::string text = actionText(step);
  if (step.endBeforeWrite) text += " [the process ends before its write " + std::to_string(*step.endBeforeWrite) + "]";
  return text;
}

// The bytes of a file that no longer reads as JSON, in each way a file is
// seen broken: cut short (a pretty-printed list ends with its bracket), a
// stretch overwritten with bytes that are no UTF-8, nothing at all.
void breakFile(const std::filesystem::path& path, FileFault fault) {
  if (fault == FileFault::Removed) {
    plat::files::remove(path);
    return;
  }
  std::string bytes = plat::files::read(path).value_or(std::string());
  if (fault == FileFault::Truncated) bytes.resize(bytes.size() / 2);
  if (fault == FileFault::Garbled) {
    if (bytes.empty()) bytes = "[";
    const std::size_t from = bytes.size() / 3;
    const std::size_t length = std::max<std::size_t>(1, bytes.size() / 3);
    for (std::size_t i = from; i < std::min(bytes.size(), from + length); ++i) bytes[i] = '\xff';
  }
  if (fault == FileFault::Emptied) bytes.clear();
  plat::files::writeAtomically(path, bytes);
}

// The objects that take the backup's place on a day whose backup fault is
// Unreadable: what another client or a hand edit leaves, which the store
// answers whole. `records` are those the object held.
std::string unreadableObject(std::uint32_t which, const Json& records) {
  switch (which % 4) {
    case 0:
      return Json{{"data", {{"812*375", "garbage"}}}}.dump();
    case 1:
      return Json{{"data", "garbage"}, {"info", {{"bundleId", "com.velmora.demo"}}}}.dump();
    case 2: {
      // The records kept, a value that is none beside them.
      Json list = records;
      list.push_back(5);
      return Json{{"data", {{"812*375", list}, {"667*375", "x"}}}}.dump(2);
    }
    default:
      return Json{{"info", {{"bundleId", "com.velmora.demo"}}}}.dump();
  }
}

std::string unreadableText(const Day& day) {
  const char* const texts[] = {"a text for this screen's list", "a text for the lists",
                               "the records with values that are none", "no data"};
  return texts[day.unreadable % 4];
}

}  // namespace

std::string describe(const Day& day) {
  std::ostringstream out;
  out << "kind " << day.kind << " on " << day.screen.width << "x" << day.screen.height << "; faults:";
  std::vector<std::string> faults;
  if (day.file != FileFault::None) faults.emplace_back(fileFaultName(day.file));
  if (day.defaults == DefaultsFault::Garbled) faults.emplace_back("user defaults garbled");
  if (day.defaults == DefaultsFault::Full) faults.emplace_back("user defaults full");
  if (day.backup == BackupFault::Gone) faults.emplace_back("backup object removed (404)");
  if (day.backup == BackupFault::OtherStore)
    faults.emplace_back("a new empty store for " + std::to_string(day.awayDays) +
                        (day.awayDays == 1 ? " day" : " days") + ", the kept one back after");
  if (day.backup == BackupFault::Unreadable) faults.emplace_back("backup object written over: " + unreadableText(day));
  if (day.cloudOff) faults.emplace_back("cloud off");
  if (day.pull != Answer::Normal) faults.emplace_back(std::string("pull ") + answerName(day.pull));
  if (day.uploads != Answer::Normal) faults.emplace_back(std::string("uploads ") + answerName(day.uploads));
  if (faults.empty()) faults.emplace_back("none");
  for (std::size_t i = 0; i < faults.size(); ++i) out << (i ? ", " : " ") << faults[i];
  out << "; steps:";
  if (day.steps.empty()) out << " none";
  for (std::size_t i = 0; i < day.steps.size(); ++i) out << (i ? ", " : " ") << stepText(day.steps[i]);
  return out.str();
}

namespace {
// One way a day goes wrong, with its weight among the others.
struct DayFault {
  double weight;
  void (*apply)(Day&, std::mt19937_64&);
};
const DayFault kDayFaults[] = {
    {3, [](Day& d, std::mt19937_64&) { d.file = FileFault::Truncated; }},
    {3, [](Day& d, std::mt19937_64&) { d.file = FileFault::Garbled; }},
    {3, [](Day& d, std::mt19937_64&) { d.file = FileFault::Emptied; }},
    {3, [](Day& d, std::mt19937_64&) { d.file = FileFault::Removed; }},
    {4, [](Day& d, std::mt19937_64&) { d.file = FileFault::CachesRemoved; }},
    {3, [](Day& d, std::mt19937_64&) { d.defaults = DefaultsFault::Garbled; }},
    {3, [](Day& d, std::mt19937_64&) { d.pull = Answer::Status500; }},
    {3, [](Day& d, std::mt19937_64&) { d.pull = Answer::CloseMidBody; }},
    {3, [](Day& d, std::mt19937_64&) { d.pull = Answer::Junk; }},
    {4, [](Day& d, std::mt19937_64&) { d.backup = BackupFault::Gone; }},
    {1, [](Day& d, std::mt19937_64&) { d.backup = BackupFault::OtherStore; }},
    {3, [](Day& d, std::mt19937_64&) { d.uploads = Answer::Status500; }},
    {3, [](Day& d, std::mt19937_64&) { d.uploads = Answer::CloseMidBody; }},
    {3, [](Day& d, std::mt19937_64&) { d.uploads = Answer::Junk; }},
    {4, [](Day& d, std::mt19937_64&) { d.cloudOff = true; }},
    {4,
     [](Day& d, std::mt19937_64& random) {
       d.screen = std::bernoulli_distribution(0.5)(random) ? plat::Size{568, 320} : plat::Size{667, 375};
     }},
};

// A day with the user defaults full costs some 3 s under the sanitizers
// (each write of them, at the fill and at every change the library notes,
// is 32 MiB), some 40 other days: one run in sixteen has one, on a day its
// seed tells, with at most two steps.
constexpr std::uint64_t kRunsPerFullDefaults = 16;
constexpr int kMostStepsWithFullDefaults = 2;
}  // namespace

namespace {
// What the days drawn for all dimensions add to those of the first draw, each
// from the run's second stream: a day in this many has a store away for one
// to three days, one an object that does not read, a step in this many is a
// cover, and one a step whose process ends between its writes.
constexpr int kDaysPerAwayStore = 24;
constexpr int kDaysPerUnreadableObject = 24;
constexpr int kStepsPerCover = 6;
constexpr int kStepsPerEnd = 12;
// The most writes a step makes: the change noted, the file, its mark before
// and after, the usage record.
constexpr int kMostStepWrites = 6;

void addLaterDimensions(std::uint64_t seed, std::vector<Day>& days) {
  std::mt19937_64 random(seed ^ 0x9e3779b97f4a7c15ULL);
  std::uniform_int_distribution<int> oneIn(0, 1 << 20);
  for (Day& day : days) {
    if (day.backup == BackupFault::None && oneIn(random) % kDaysPerAwayStore == 0) {
      day.backup = BackupFault::OtherStore;
      day.awayDays = 1 + oneIn(random) % 3;
    } else if (day.backup == BackupFault::OtherStore) {
      day.awayDays = 1 + oneIn(random) % 3;
    } else if (day.backup == BackupFault::None && oneIn(random) % kDaysPerUnreadableObject == 0) {
      day.backup = BackupFault::Unreadable;
      day.unreadable = static_cast<std::uint32_t>(oneIn(random));
    }
    for (Step& step : day.steps) {
      if (oneIn(random) % kStepsPerCover == 0) {
        step.action = Action::Cover;
        step.name.clear();
      }
      if (oneIn(random) % kStepsPerEnd == 0) step.endBeforeWrite = oneIn(random) % (kMostStepWrites + 1);
    }
  }
}
}  // namespace

std::vector<Day> randomDays(std::uint64_t seed, int count, Draw draw) {
  std::mt19937_64 random(seed);
  int names = 0;
  // How many faults a day has: most none or one.
  std::discrete_distribution<int> faultCount({50, 38, 12});
  std::vector<double> weights;
  for (const auto& fault : kDayFaults) weights.push_back(fault.weight);
  std::discrete_distribution<std::size_t> faultKind(weights.begin(), weights.end());
  std::discrete_distribution<int> action({24, 10, 8, 26, 16, 16});
  std::uniform_int_distribution<int> stepCount(0, 6);
  std::bernoulli_distribution mouseKind(0.3);
  const int fullDefaultsDay =
      seed % kRunsPerFullDefaults == 0 ? 1 + static_cast<int>((seed / kRunsPerFullDefaults) % 30) : -1;
  std::vector<Day> days;
  for (int d = 0; d < count; ++d) {
    Day day;
    for (int f = faultCount(random); f > 0; --f) kDayFaults[faultKind(random)].apply(day, random);
    if (d == fullDefaultsDay) day.defaults = DefaultsFault::Full;
    day.kind = mouseKind(random) ? "1" : "0";
    int steps = stepCount(random);
    if (day.defaults == DefaultsFault::Full) steps = std::min(steps, kMostStepsWithFullDefaults);
    for (int s = steps; s > 0; --s) {
      Step step;
      step.action = static_cast<Action>(action(random));
      if (step.action == Action::SaveNew || step.action == Action::SaveBackupName)
        step.name = "布局" + std::to_string(++names);
      step.pick = static_cast<std::uint32_t>(random());
      day.steps.push_back(std::move(step));
    }
    days.push_back(std::move(day));
  }
  if (draw == Draw::All) addLaterDimensions(seed, days);
  return days;
}

std::string deviceIdentifier(std::uint64_t number) {
  std::ostringstream out;
  out << "1E2D3C4B-5A69-4788-9766-" << std::uppercase << std::hex << std::setw(12) << std::setfill('0')
      << (number & 0xffffffffffffULL);
  return out.str();
}

LayoutDays::LayoutDays(sim::MakerServers& servers, std::string identifier)
    : servers_(servers), identifier_(std::move(identifier)) {
  plat::AdvertisingIdentifierManager::sharedManager()->setAdvertisingIdentifier(identifier_);
  // The game's default layouts: none, so that every layout current is the player's or a blank one.
  bundle_ = fixture::makeFolder(world_.sandbox() / "tmp/injected/touchSettingBundle.bundle",
                                {{"com.velmora.demo/ios.dat.com.velmora.demo", ""}})
                .parent_path();
  writeSettings(true);
  userFile_ = VMTouchUserDataManager::sharedManager()->userDatasFilePath();
  defaultsFile_ = plat::UserDefaults::standard()->path();
}

LayoutDays::~LayoutDays() {
  servers_.setFault(Route::ObjectStore, Fault::None);
  world_.runUntilIdle();
}

std::string LayoutDays::objectKey() const { return "layouts/com.velmora.demo/" + identifier_; }

void LayoutDays::writeSettings(bool cloudOn) {
  // The file outlives the process: written again only to change.
  if (cloudOn == cloudOn_) return;
  cloudOn_ = cloudOn;
  // Only the backup's servers: the other services would only add requests.
  Json settings = Json::object();
  if (cloudOn) {
    const Json all = servers_.settings();
    for (const std::string_view name :
         {plat::setting::kApiHost, plat::setting::kApiPort, plat::setting::kApiKey, plat::setting::kSignKey})
      settings[std::string(name)] = all.at(std::string(name));
  }
  settings[std::string(plat::setting::kResourcesPath)] = bundle_.string();
  plat::Settings::shared()->write(settings);
}

Json LayoutDays::listRecords() const { return VMTouchUserDataManager::sharedManager()->userDatas(); }

Json LayoutDays::fileRecords() const {
  const auto text = plat::files::read(userFile_);
  auto reading = text ? plat::readJson(*text, "the user-layout file") : plat::JsonReading{};
  return reading.value && reading.value->is_array() ? std::move(*reading.value) : Json::array();
}

// Every list of the object, whatever screen size it is kept under: each is this device's.
Json LayoutDays::backupRecords() const {
  Json records = Json::array();
  const auto object = servers_.storedObject(objectKey());
  auto reading = object ? plat::readJson(*object, "the backup") : plat::JsonReading{};
  if (!reading.value || !reading.value->is_object()) return records;
  const Json& data = plat::valueRefFor(*reading.value, "data");
  if (!data.is_object()) return records;
  for (const auto& [size, list] : data.items())
    if (list.is_array())
      for (const auto& record : list)
        if (record.is_object()) records.push_back(record);
  return records;
}

Json LayoutDays::allBackupRecords() const {
  Json records = backupRecords();
  if (awayLeft_ > 0 && keptObject_) {
    auto reading = plat::readJson(*keptObject_, "the kept backup");
    if (reading.value && reading.value->is_object()) {
      const Json& data = plat::valueRefFor(*reading.value, "data");
      if (data.is_object())
        for (const auto& [size, list] : data.items())
          if (list.is_array())
            for (const auto& record : list)
              if (record.is_object()) records.push_back(record);
    }
  }
  return records;
}

void LayoutDays::note(std::string line) { story_.push_back("    " + std::move(line)); }

void LayoutDays::dropExpectedAs(const Json& record) {
  std::erase_if(expected_, [&](const Expected& e) { return isCopyOf(record, e.name, e.kind, e.record); });
}

void LayoutDays::forget(std::size_t index, const std::string& why) {
  const Expected& e = expected_[index];
  lost_.push_back("day " + std::to_string(day_) + ": " + e.name + "/" + e.kind + " (saved on day " +
                  std::to_string(e.day) + ") " + why);
  expected_.erase(expected_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LayoutDays::listCopyDestroyed(const std::string& how) {
  const Json backup = allBackupRecords();
  for (std::size_t i = expected_.size(); i-- > 0;) {
    if (!expected_[i].inList) continue;
    if (anyHolds(backup, expected_[i]))
      expected_[i].inList = false;
    else
      forget(i, "is on no copy: " + how + " took the list's, and no backup held it");
  }
}

void LayoutDays::backupCopyDestroyed(const std::string& how) {
  const Json file = fileRecords();
  const Json backup = allBackupRecords();
  for (std::size_t i = expected_.size(); i-- > 0;) {
    if (anyHolds(file, expected_[i]))
      expected_[i].inList = true;
    else if (!anyHolds(backup, expected_[i]))
      forget(i, "is on no copy: " + how + " took the backup's, and the file lacked it");
  }
}

void LayoutDays::startTheGame(const Day& day) {
  // The process of the day before is idle: nothing of it writes any more.
  if (day.file == FileFault::CachesRemoved) {
    std::filesystem::remove_all(userFile_.parent_path());
  } else if (day.file != FileFault::None) {
    breakFile(userFile_, day.file);
  }
  if (day.file != FileFault::None) {
    listCopyDestroyed(fileFaultName(day.file));
    keptStoreUnmet_ = true;
  }
  if (day.defaults == DefaultsFault::Garbled) plat::files::writeAtomically(defaultsFile_, "\xff\xfe<plist>garbled");
  if (day.backup == BackupFault::Gone) {
    servers_.removeObject(objectKey());
    backupCopyDestroyed("the backup object removed");
  } else if (day.backup == BackupFault::OtherStore && awayLeft_ == 0) {
    // The kept store is not gone: it answers again once the other is.
    keptObject_ = servers_.storedObject(objectKey());
    servers_.removeObject(objectKey());
    awayLeft_ = day.awayDays;
  } else if (day.backup == BackupFault::Unreadable) {
    servers_.storeObject(objectKey(), unreadableObject(day.unreadable, backupRecords()));
    backupCopyDestroyed("the backup object written over");
  }

  world_.restartProcess();
  plat::Screen::setMainScreen(world_, std::make_shared<plat::Screen>(day.screen));
  writeSettings(!day.cloudOff);
  // The host game fills its defaults as it starts, before the library runs.
  if (day.defaults == DefaultsFault::Full) fillDefaultsLeaving(0);
  servers_.setFault(Route::ObjectStore, faultOf(day.pull));
  VMTouchDataManager::sharedManager();
  world_.runUntilIdle();
  // The kept store told what it holds: the list has met it.
  if (!day.cloudOff && day.pull == Answer::Normal && awayLeft_ == 0) keptStoreUnmet_ = false;
  servers_.setFault(Route::ObjectStore, Fault::None);
  VMTouchDataManager::sharedManager()->loadCurrentDataAtKind(day.kind, {});
  world_.runUntilIdle();
  servers_.setFault(Route::ObjectStore, faultOf(day.uploads));
}

bool LayoutDays::playStep(const Step& step) {
  if (!step.endBeforeWrite) {
    playChange(step);
    world_.runUntilIdle();
    return true;
  }
  const Json before = listRecords();
  const std::vector<Expected> expectedBefore = expected_;
  plat::files::endTheProcessBeforeWrite(static_cast<std::size_t>(*step.endBeforeWrite));
  bool ended = false;
  try {
    playChange(step);
  } catch (const plat::files::ProcessEnded&) {
    ended = true;
  }
  plat::files::endTheProcessBeforeWrite(std::nullopt);
  note(ended ? "  the process ended before the step's write " + std::to_string(*step.endBeforeWrite)
             : "  the process ended after the step, before its push");
  // The file holds the list from before the step or the one after it: the
  // step's change is made as far as the file holds it, whatever the process
  // had done in memory.
  expected_ = expectedBefore;
  const Json file = fileRecords();
  const auto holds = [](const Json& list, const Json& record) {
    return std::any_of(list.begin(), list.end(), [&](const Json& r) { return plat::sameValue(r, record); });
  };
  for (const auto& record : before)
    if (!holds(file, record)) {
      note("  not in the file any more: " + nameOf(record) + "/" + kindOf(record));
      dropExpectedAs(record);
    }
  for (const auto& record : file)
    if (!holds(before, record)) {
      note("  in the file: " + nameOf(record) + "/" + kindOf(record));
      expected_.push_back({record, nameOf(record), kindOf(record), day_, true, ++saves_, keptStoreUnmet_});
    }
  world_.restartProcess();
  ended_ = true;
  return false;
}

void LayoutDays::playChange(const Step& step) {
  const auto store = VMTouchDataManager::sharedManager();
  const std::string kind = kindOf(store->currentDataDict());
  const Json list = listRecords();
  const auto expect = [&](const Json& record, const std::string& name, const std::string& itsKind) {
    expected_.push_back({record, name, itsKind, day_, true, ++saves_, keptStoreUnmet_});
  };
  const auto saveAs = [&](const std::string& name, SaveAs wanted, const std::string& what) {
    const SaveAs result = store->saveAs(name);
    const char* said = result == SaveAs::Saved       ? "saved"
                       : result == SaveAs::NameTaken ? "refused, the name taken"
                                                     : "not written";
    note(what + " " + name + "/" + kind + ": " + said);
    if (result != wanted)
      stepProblems_.push_back(what + " " + name + "/" + kind + " was " + said + ", not " +
                              (wanted == SaveAs::Saved ? "saved" : "refused"));
    if (result == SaveAs::Saved) expect(store->currentDataDict(), name, kind);
  };
  // The editor reads the current layout and the player moves key 4 (placing
  // it where there was none) to a point no earlier edit of the run used.
  const auto moveAKey = [&] {
    Json edited = store->currentDataDict();
    if (!edited.is_object()) edited = Json::object();
    Json& data = edited["data"];
    if (!data.is_object()) data = Json::object();
    Json& keys = data["keysConfig"];
    if (!keys.is_object()) keys = Json::object();
    const int x = 100 + ++editCount_;
    keys["4"] = Json{{"keyType", "pressClick"}, {"pressClick", {{"x", x}, {"y", 7}}}};
    return std::pair{edited, x};
  };

  switch (step.action) {
    case Action::SaveNew:
      saveAs(step.name, SaveAs::Saved, "save-as");
      break;
    case Action::SaveBackupName: {
      std::vector<std::string> names;
      for (const auto& record : backupRecords()) {
        const std::string name = nameOf(record);
        const bool listHasIt = std::any_of(list.begin(), list.end(),
                                           [&](const Json& r) { return nameOf(r) == name && kindOf(r) == kind; });
        if (kindOf(record) == kind && !listHasIt && name != VMTouchUserDataManager::kAutoSaveName &&
            name != VMTouchUserDataManager::kBlankName && std::find(names.begin(), names.end(), name) == names.end())
          names.push_back(name);
      }
      if (names.empty())
        saveAs(step.name, SaveAs::Saved, "save-as (the backup has no name the list lacks)");
      else
        saveAs(names[step.pick % names.size()], SaveAs::Saved, "save-as the backup's name");
      break;
    }
    case Action::SaveTakenName: {
      std::vector<std::string> names;
      for (const auto& record : list)
        if (kindOf(record) == kind) names.push_back(nameOf(record));
      if (names.empty()) {
        note("save-as a name of the list's: none of kind " + kind);
        break;
      }
      saveAs(names[step.pick % names.size()], SaveAs::NameTaken, "save-as the list's name");
      break;
    }
    case Action::Edit: {
      const auto [edited, x] = moveAKey();
      VMTouchItemManager::sharedManager()->dataChangeToTouchItem(edited);
      store->autoSaveData();
      const Json saved = store->currentDataDict();
      const std::string name = nameOf(saved);
      const std::string savedKind = kindOf(saved);
      if (name != VMTouchUserDataManager::kAutoSaveName) {
        note("edit (x " + std::to_string(x) + "): no auto-save");
        break;
      }
      // Replaced by the newer one of its kind, the older auto-save is as deleted.
      std::erase_if(expected_, [&](const Expected& e) { return e.name == name && e.kind == savedKind; });
      expect(saved, name, savedKind);
      note("edit (x " + std::to_string(x) + "): " + name + "/" + savedKind);
      break;
    }
    case Action::Delete: {
      if (list.empty()) {
        note("delete: the list is empty");
        break;
      }
      const std::size_t index = step.pick % list.size();
      const Json removed = list[index];
      const bool done = store->removeUserDataAtIndex(static_cast<std::int64_t>(index));
      const bool gone = done && listRecords().size() < list.size();
      note("delete #" + std::to_string(index) + " " + nameOf(removed) + "/" + kindOf(removed) + ": " +
           (gone ? "deleted" : "not deleted"));
      if (!gone) break;
      dropExpectedAs(removed);
      break;
    }
    case Action::Load: {
      if (list.empty()) {
        note("load: the list is empty");
        break;
      }
      const std::size_t index = step.pick % list.size();
      store->updateCurrentData(list[index]);
      note("load #" + std::to_string(index) + " " + nameOf(list[index]) + "/" + kindOf(list[index]));
      break;
    }
    case Action::Cover: {
      if (list.empty()) {
        note("cover: the list is empty");
        break;
      }
      const std::size_t index = step.pick % list.size();
      const Json old = list[index];
      const auto [edited, x] = moveAKey();
      store->updateCurrentData(edited);
      const bool covered = store->coverUserDataAtIndex(static_cast<std::int64_t>(index));
      note("cover #" + std::to_string(index) + " " + nameOf(old) + "/" + kindOf(old) + " (x " + std::to_string(x) +
           "): " + (covered ? "covered" : "not covered"));
      if (!covered) break;
      // The older version is as deleted; the new one keeps its name.
      dropExpectedAs(old);
      const Json saved = store->currentDataDict();
      expect(saved, nameOf(saved), kindOf(saved));
      break;
    }
  }
}

std::vector<std::string> LayoutDays::check(const Day& day) const {
  std::vector<std::string> missing = stepProblems_;
  const Json list = listRecords();
  const Json file = fileRecords();
  const Json backup = backupRecords();
  const Json backups = allBackupRecords();
  // A day whose pull and uploads answered leaves the backup holding the list.
  const bool cleanDay = !ended_ && !day.cloudOff && day.pull == Answer::Normal && day.uploads == Answer::Normal;
  for (const auto& e : expected_) {
    const std::string what = e.name + "/" + e.kind + " (saved on day " + std::to_string(e.day) + ")";
    if (e.inList) {
      // The list of a process that ended is gone: the file is the next one's.
      if (!ended_ && !anyHolds(list, e)) missing.push_back(what + " is not in the player's list");
      if (!anyHolds(file, e)) missing.push_back(what + " is not in the user-layout file");
    } else if (!anyHolds(backups, e)) {
      missing.push_back(what + " is not in a backup, its one copy since the list's was destroyed");
    }
    const bool uploaded = std::find(std::begin(kNotUploaded), std::end(kNotUploaded), e.name) == std::end(kNotUploaded);
    // (One the kept store holds alone, while another answers, is not in the list to go up.)
    if (cleanDay && uploaded && e.inList && !anyHolds(backup, e))
      missing.push_back(what + " is not in the backup after a day whose pull and uploads answered");
    // The newest version of a name keeps it, unless a join may have met an
    // older one it cannot tell from it.
    const bool newest = std::none_of(expected_.begin(), expected_.end(), [&](const Expected& other) {
      return other.name == e.name && other.kind == e.kind && other.order > e.order;
    });
    const Json& names = ended_ ? file : list;
    if (e.inList && newest && !e.mayBeRenamed && std::none_of(names.begin(), names.end(), [&](const Json& r) {
          return nameOf(r) == e.name && kindOf(r) == e.kind &&
                 sameData(plat::valueRefFor(r, "data"), plat::valueRefFor(e.record, "data"));
        }))
      missing.push_back(what + " is not in the list under its own name, the newest version of it");
  }
  if (!missing.empty()) {
    missing.push_back("the list: " + namesIn(list));
    missing.push_back("the file: " + namesIn(file));
    missing.push_back("the backup: " + namesIn(backup));
    if (awayLeft_ > 0) missing.push_back("the kept store, away: " + namesIn(backups));
  }
  return missing;
}

void LayoutDays::endTheDay(const Day& day) {
  servers_.setFault(Route::ObjectStore, Fault::None);
  world_.runUntilIdle();
  if (day.defaults == DefaultsFault::Full) {
    // The game gives the room back.
    plat::UserDefaults::standard()->removeObjectForKey("game");
    plat::UserDefaults::standard()->synchronize();
  }
  // A pull answered: what the backup held is back in the list.
  if (!day.cloudOff && day.pull == Answer::Normal) {
    const Json backup = backupRecords();
    for (auto& e : expected_)
      if (anyHolds(backup, e)) e.inList = true;
  }
}

std::vector<std::string> LayoutDays::play(const Day& day) {
  ++day_;
  stepProblems_.clear();
  ended_ = false;
  story_.push_back("  day " + std::to_string(day_) + ": " + describe(day));
  const std::size_t lostBefore = lost_.size();
  startTheGame(day);
  for (const auto& step : day.steps)
    if (!playStep(step)) break;
  endTheDay(day);
  auto missing = check(day);
  if (awayLeft_ > 0 && --awayLeft_ == 0) {
    // The kept store is back, as it was; what only the other one held is gone with it.
    if (keptObject_)
      servers_.storeObject(objectKey(), *keptObject_);
    else
      servers_.removeObject(objectKey());
    keptObject_.reset();
    backupCopyDestroyed("the other store gone");
  }
  for (std::size_t i = lostBefore; i < lost_.size(); ++i) note("given up: " + lost_[i]);
  return missing;
}

std::string LayoutDays::story() const {
  std::string out;
  for (const auto& line : story_) out += line + "\n";
  return out;
}

RunOutcome playRun(sim::MakerServers& servers, const std::string& identifier, const std::string& title,
                   const std::vector<Day>& days) {
  LayoutDays run(servers, identifier);
  RunOutcome outcome;
  for (const auto& day : days) {
    const auto missing = run.play(day);
    ++outcome.daysPlayed;
    if (missing.empty()) continue;
    const std::string number = std::to_string(outcome.daysPlayed);
    std::string out = title + ", day " + number + " of " + std::to_string(days.size()) + " lost layouts:\n" +
                      run.story() + "  missing after day " + number + ":\n";
    for (const auto& line : missing) out += "    " + line + "\n";
    outcome.failure = std::move(out);
    break;
  }
  outcome.story = run.story();
  return outcome;
}

}  // namespace layout_days
