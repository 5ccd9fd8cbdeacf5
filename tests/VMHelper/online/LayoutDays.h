#pragma once
// Days in the life of a player's layouts, for the test of random days: each
// day is a start of the game (the layout store's load, which pulls the cloud
// backup) and a few of the player's steps (save-as, edits that auto-save,
// deletions, loads), with faults between days (the user-layout file broken or
// gone, the caches purged, the user defaults broken or full) and during them
// (the object store failing, its object gone, the cloud off, another screen
// size).
//
// The rule the days hold: no layout the player saved and did not delete is
// lost while a copy of it is left. The oracle knows what the player saved and
// deleted, and which copies each fault destroyed: the list's (the file's
// faults, the purge) or the backup's (its object gone). After every day:
// - every layout it expects is in the player's list and in the file, or, while
//   its list copy is destroyed and no pull has answered since, in the backup
//   (any screen size's list of the object);
// - after a day whose pull and uploads all answered, every layout it expects
//   that uploads carry is in the backup.
// A layout is given up only when every copy of it was destroyed: at each
// fault the oracle reads what the other copy holds (the file, the store's
// object). A layout renamed "NAME(本机)", "NAME(本机2)", ... with its kind and
// data counts as NAME's; layouts it does not expect (deleted ones come back
// from the backup, renamed ones, auto-saves) are never a fault.
//
// It works the library only as the player and the world do: the store's
// public edit and load functions, the user-layout file and the servers'
// objects; nothing of how the library keeps its own state.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/World.h"
#include "platform/ui/Geometry.h"
#include "sim/servers/MakerServers.h"

namespace layout_days {

// What becomes of the user-layout file, or of the whole caches folder, before a start.
enum class FileFault { None, Truncated, Garbled, Emptied, Removed, CachesRemoved };
// What becomes of the host game's user defaults before a start: garbled, or
// filled by the game to the limit a start reads (for that day only).
enum class DefaultsFault { None, Garbled, Full };
// How the object store answers the day's pull (its load) or its uploads (its steps).
enum class Answer { Normal, Status500, CloseMidBody, Junk };
// What becomes of the backup object before the start: removed (the pull
// answers 404); put aside for `awayDays` days, which run against a new and
// empty store, and put back as it was at the end of the last (a run of the
// simulator without its kept store, which forgets what it was given); or
// written over by an object whose values are no layout records, in part or
// in whole (a hand edit, another client).
enum class BackupFault { None, Gone, OtherStore, Unreadable };

enum class Action {
  SaveNew,         // save-as under a new name
  SaveBackupName,  // save-as under a name the backup has and the list lacks (else as SaveNew)
  SaveTakenName,   // save-as under a name the list has: refused
  Edit,            // the editor moves a key: the auto-save of the device kind
  Delete,          // a layout of the list
  Load,            // a layout of the list made current
  Cover,           // a layout of the list written over by the current one, a key moved
};

struct Step {
  Action action = Action::SaveNew;
  // The name a save-as takes (the one a SaveBackupName falls back on).
  std::string name;
  // Which of the candidates (records of the list, names of the backup), modulo their number.
  std::uint32_t pick = 0;
  // The process ends (killed in the background) before the step's write of
  // this number (0: its first), or right after the step when it makes fewer
  // writes: the rest of the day is not played, nor any push it queued.
  std::optional<int> endBeforeWrite;
};

struct Day {
  FileFault file = FileFault::None;
  DefaultsFault defaults = DefaultsFault::None;
  BackupFault backup = BackupFault::None;
  // OtherStore: for how many days, this one included.
  int awayDays = 1;
  // Unreadable: which object takes the backup's place.
  std::uint32_t unreadable = 0;
  Answer pull = Answer::Normal;
  Answer uploads = Answer::Normal;
  bool cloudOff = false;
  plat::Size screen{812, 375};
  // The device kind made current at the start.
  std::string kind = "0";
  std::vector<Step> steps;
};

// One line: the day's screen, kind, faults and planned steps.
std::string describe(const Day& day);

// `count` days drawn from `seed`: most without a fault or with one, now and
// then two; 0 to 6 steps each. The first days of a seed are the same for any
// `count`. One run in sixteen has a day with the user defaults full.
// `Draw::First` draws the days as the first version of the days did, which
// the runs kept as fixed cases replay; `Draw::All` adds, from a stream of its
// own, the ways found since: a store away for several days, objects that do
// not read as layouts, covers, and processes ended between the writes of a
// step.
enum class Draw { First, All };
std::vector<Day> randomDays(std::uint64_t seed, int count, Draw draw = Draw::All);

// A device of its own for each run: the servers keep one object per device.
std::string deviceIdentifier(std::uint64_t number);

// Plays days in a world of its own, on one device, and checks the player's
// layouts after each.
class LayoutDays {
 public:
  LayoutDays(sim::MakerServers& servers, std::string identifier);
  ~LayoutDays();
  LayoutDays(const LayoutDays&) = delete;
  LayoutDays& operator=(const LayoutDays&) = delete;

  // Plays the next day; answers what is missing where, empty when every
  // expectation holds.
  std::vector<std::string> play(const Day& day);
  // The days played so far with what their steps came to, the layouts given
  // up with every copy, and the three copies as they stand.
  std::string story() const;

 private:
  struct Expected {
    plat::Json record;  // as the store saved it
    std::string name;
    std::string kind;
    int day = 0;
    // The list holds it; NO while its list copy is destroyed and no pull has answered since.
    bool inList = true;
    // Its place among the saves, and whether it was saved while the list had
    // not met the kept store's backup (its name may be marked by a join).
    int order = 0;
    bool mayBeRenamed = false;
  };

  void writeSettings(bool cloudOn);
  void startTheGame(const Day& day);
  // NO when the process ended in it.
  bool playStep(const Step& step);
  void playChange(const Step& step);
  void endTheDay(const Day& day);
  std::vector<std::string> check(const Day& day) const;

  // The list's copy is destroyed: what a backup holds now is kept, the rest is lost.
  void listCopyDestroyed(const std::string& how);
  // A backup's copy is destroyed: what the file or the other backup holds now
  // is kept, the rest is lost.
  void backupCopyDestroyed(const std::string& how);
  void forget(std::size_t index, const std::string& why);
  // The record's layouts are gone from the player's (deleted or covered): the
  // expected layouts it counts as are expected no more.
  void dropExpectedAs(const plat::Json& record);

  plat::Json listRecords() const;
  plat::Json fileRecords() const;
  plat::Json backupRecords() const;
  // The records of the current store's backup and of the kept store's while
  // another answers.
  plat::Json allBackupRecords() const;
  std::string objectKey() const;
  void note(std::string line);

  sim::MakerServers& servers_;
  std::string identifier_;
  plat::World world_;
  std::filesystem::path userFile_;
  std::filesystem::path defaultsFile_;
  std::filesystem::path bundle_;
  // While another store answers: the days it has left, and what the kept
  // store holds (nothing: no object).
  int awayLeft_ = 0;
  std::optional<std::string> keptObject_;
  // What the settings file says now; unknown before the first write.
  std::optional<bool> cloudOn_;
  int day_ = 0;
  int editCount_ = 0;
  // The list began anew (its file or the caches went) and no pull of the
  // kept store has answered since: a layout saved meanwhile may meet one of
  // its name in a backup the list has not met, and the join cannot tell
  // which is newer (it keeps both, one under a marked name).
  bool keptStoreUnmet_ = false;
  // The day's process ended in a step.
  bool ended_ = false;
  // Expected layouts in the order they were saved.
  int saves_ = 0;
  std::vector<Expected> expected_;
  // What the day's steps did that they must not: a new name refused, a taken one saved.
  std::vector<std::string> stepProblems_;
  std::vector<std::string> story_;
  std::vector<std::string> lost_;
};

// Plays `days` as one run, up to its first failing day. `title` names the
// run in the story ("seed 12").
struct RunOutcome {
  int daysPlayed = 0;
  // The days played, with what their steps came to and the layouts given up.
  std::string story;
  // The story of the run up to the failing day and what that day found
  // missing; nothing when no day failed.
  std::optional<std::string> failure;
};
RunOutcome playRun(sim::MakerServers& servers, const std::string& identifier, const std::string& title,
                   const std::vector<Day>& days);

}  // namespace layout_days
