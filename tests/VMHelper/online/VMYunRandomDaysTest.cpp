// The player's layouts over random days of starts, edits and faults, held to
// one rule: no layout the player saved and did not delete is lost while a
// copy of it is left (LayoutDays.h says how the days are played and checked).
//
// The random days run as many independent runs of a few dozen days each, so
// that a run that fails early hides none of the others. They run as ctest
// entries of their own (tests/CMakeLists.txt), each a share of the runs
// (VM_LAYOUT_DAYS_SHARE=K/N plays the runs whose number is K modulo N), beside
// the other suites. To play one run alone, with every day's story:
//   VM_LAYOUT_DAYS_SEED=N tests/library_tests --gtest_filter='VMYunRandomDaysTest.*'
// (VM_LAYOUT_DAYS_COUNT=M plays M days instead of the run's number).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LayoutDays.h"
#include "sim/servers/MakerServers.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using layout_days::Action;
using layout_days::Answer;
using layout_days::BackupFault;
using layout_days::Day;
using layout_days::FileFault;
using layout_days::Step;

namespace {

// Runs of random days per CI run, and days per run: 2,048 days, together
// about 140 s on one core of the test build (ASan and UBSan), where a day
// takes some 70 ms (a start, its pull and up to six steps, each upload two
// requests to the servers).
constexpr std::uint64_t kFirstSeed = 1;
constexpr int kRuns = 64;
constexpr int kDaysPerRun = 32;
// Failing runs told in full; the others by their seed alone.
constexpr int kRunsToldInFull = 3;

std::optional<std::uint64_t> seedToReplay() {
  const char* text = std::getenv("VM_LAYOUT_DAYS_SEED");
  if (!text || !*text) return std::nullopt;
  return std::strtoull(text, nullptr, 10);
}

// The share of the runs this process plays: K of N, or all of them.
bool inShare(std::uint64_t seed) {
  const char* text = std::getenv("VM_LAYOUT_DAYS_SHARE");
  unsigned share = 0;
  unsigned shares = 0;
  if (!text || std::sscanf(text, "%u/%u", &share, &shares) != 2 || shares == 0) return true;
  return seed % shares == share % shares;
}

int daysPerRun() {
  const char* text = std::getenv("VM_LAYOUT_DAYS_COUNT");
  const int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : kDaysPerRun;
}

Step daySaving(const std::string& name) { return Step{Action::SaveNew, name, 0, std::nullopt}; }
Step playerEdit() { return Step{Action::Edit, "", 0, std::nullopt}; }
// The layout `pick` of the list (modulo its size) written over, or deleted.
Step cover(std::uint32_t pick) { return Step{Action::Cover, "", pick, std::nullopt}; }
Step deletion(std::uint32_t pick) { return Step{Action::Delete, "", pick, std::nullopt}; }

Day quietDay(std::vector<Step> steps) {
  Day day;
  day.steps = std::move(steps);
  return day;
}

}  // namespace

class VMYunRandomDaysTest : public WorldTest {
 protected:
  // Plays the seeds' runs; fails with the story of each failing run.
  void playSeeds(const std::vector<std::uint64_t>& seeds, int days, bool tellEveryRun) {
    const auto began = std::chrono::steady_clock::now();
    int played = 0;
    std::vector<std::uint64_t> failed;
    for (const std::uint64_t seed : seeds) {
      const std::string title = "seed " + std::to_string(seed);
      const auto outcome = layout_days::playRun(servers, layout_days::deviceIdentifier(seed), title,
                                                layout_days::randomDays(seed, days));
      played += outcome.daysPlayed;
      if (tellEveryRun && !outcome.failure) std::cout << title << " kept every layout:\n" << outcome.story;
      if (!outcome.failure) continue;
      failed.push_back(seed);
      if (tellEveryRun || static_cast<int>(failed.size()) <= kRunsToldInFull)
        ADD_FAILURE() << *outcome.failure << "  replay: VM_LAYOUT_DAYS_SEED=" << seed
                      << " tests/library_tests --gtest_filter='VMYunRandomDaysTest.*'";
    }
    // What a day costs, to choose the number of runs by.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << played << " days in " << seconds << " s, " << (played ? 1000 * seconds / played : 0) << " ms a day\n";
    std::string list;
    for (const auto seed : failed) list += " " + std::to_string(seed);
    EXPECT_TRUE(failed.empty()) << failed.size() << " of " << seeds.size() << " runs lost layouts, seeds:" << list;
  }
  // Plays written-out days as one run; fails with its story.
  void playDays(const std::string& title, std::uint64_t device, const std::vector<Day>& days) {
    const auto outcome = layout_days::playRun(servers, layout_days::deviceIdentifier(device), title, days);
    if (outcome.failure) ADD_FAILURE() << *outcome.failure;
  }

  std::filesystem::path fixtures = fixture::makeFolder(world.sandbox() / "tmp/servers", {});
  sim::MakerServers servers{fixtures};
};

// Runs that lost layouts on the library as it was, each up to the day it
// did: the ways a layout went missing, one run each.
TEST_F(VMYunRandomDaysTest, TheRunsThatOnceLostALayoutKeepEveryLayoutUpToTheDayTheyLostIt) {
  struct Found {
    std::uint64_t seed;
    int days;
    const char* what;
  };
  const Found runs[] = {
      {28, 2, "a pull answering 404 ended with the layouts of the list in no backup"},
      {3, 2, "a push with nothing to carry made the next start refuse its pull: its layouts reached no backup"},
      {59, 5, "after a failed upload and a purge the backup's list was not taken"},
      {23, 4, "after a purge and a failed pull the first upload replaced the backup"},
      {25, 2, "a backup kept under another screen size was not joined after a purge"},
      {4, 6, "a backup kept under this screen size was not joined on another one"},
      {14, 12, "layouts saved with the cloud off went at the next pull"},
      {52, 5, "a layout saved under a name of the backup's went at the next pull"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const auto outcome =
        layout_days::playRun(servers, layout_days::deviceIdentifier(run.seed), "seed " + std::to_string(run.seed),
                             layout_days::randomDays(run.seed, run.days, layout_days::Draw::First));
    if (outcome.failure) ADD_FAILURE() << *outcome.failure;
  }
}

TEST_F(VMYunRandomDaysTest, RandomDaysLoseNoLayoutWhileACopyOfItIsLeft) {
  if (const auto seed = seedToReplay()) {
    playSeeds({*seed}, daysPerRun(), true);
    return;
  }
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = kFirstSeed; seed < kFirstSeed + kRuns; ++seed)
    if (inShare(seed)) seeds.push_back(seed);
  playSeeds(seeds, daysPerRun(), false);
}

// A layout uploaded to a new, empty store is in the player's list alone once
// the older store is back: the pull of the older backup must join it, not
// take the list's place.
TEST_F(VMYunRandomDaysTest, ALayoutSavedAgainstANewStoreStaysWhenTheOlderStoreComesBack) {
  Day otherStore = quietDay({daySaving("第一")});
  otherStore.backup = BackupFault::OtherStore;
  Day otherStoreAgain = quietDay({daySaving("第三")});
  otherStoreAgain.backup = BackupFault::OtherStore;
  playDays("the older store back", 0x10001,
           {quietDay({daySaving("云端")}), otherStore, quietDay({}), otherStoreAgain, quietDay({})});
}

// After a failed upload and a purge of the caches, the backup holds the one
// copy of A: the first save after the start must not upload a list without it.
TEST_F(VMYunRandomDaysTest, ALayoutOnlyTheBackupHoldsAfterAPurgeIsJoinedBeforeTheNextUpload) {
  Day failedUpload = quietDay({daySaving("B")});
  failedUpload.uploads = Answer::Status500;
  Day purged = quietDay({playerEdit(), daySaving("H1")});
  purged.file = FileFault::CachesRemoved;
  playDays("a purge after a failed upload", 0x10002, {quietDay({daySaving("A")}), failedUpload, purged});
}

// Saved while the file was set aside and the pull failed, a layout is in no
// backup: a pull that answers that there is none ends the wait, and the list
// goes up, before the file can break again.
TEST_F(VMYunRandomDaysTest, ALayoutSavedWhileTheFileWasSetAsideIsUploadedOnceAPullAnswers404) {
  Day setAside = quietDay({daySaving("第二")});
  setAside.file = FileFault::Garbled;
  setAside.pull = Answer::Status500;
  Day noBackup = quietDay({});
  noBackup.backup = BackupFault::Gone;
  Day brokenAgain = quietDay({});
  brokenAgain.file = FileFault::Garbled;
  playDays("a file set aside twice", 0x10003, {quietDay({daySaving("云端")}), setAside, noBackup, brokenAgain});
}

// A store that forgot answers 404 at the one start after a purge; the kept
// store back holds 云端, which the list has not met since it began anew: it
// is joined before 第三 goes up over it.
TEST_F(VMYunRandomDaysTest, AKeptStoreBackAfterAStoreThatForgotIsJoinedBeforeTheNextUpload) {
  Day failedUpload = quietDay({daySaving("第一")});
  failedUpload.uploads = Answer::Status500;
  Day forgot = quietDay({});
  forgot.file = FileFault::CachesRemoved;
  forgot.backup = BackupFault::OtherStore;
  playDays("a store that forgot", 0x10004,
           {quietDay({daySaving("云端")}), failedUpload, forgot, quietDay({daySaving("第三")}), quietDay({})});
}

// A layout covered on a day with the backup off is the newest version of its
// name: the days after keep it under that name, however many such days come.
TEST_F(VMYunRandomDaysTest, ALayoutCoveredWithTheBackupOffKeepsItsName) {
  Day off = quietDay({cover(0)});
  off.cloudOff = true;
  playDays("covers with the backup off", 0x10005,
           {quietDay({daySaving("云端")}), off, quietDay({}), off, quietDay({})});
}

// The process ends between any two writes of a deletion or a cover, or after
// them before the push: the next start keeps what the file holds, brings
// back nothing the file lost by the change, and keeps the cover's name.
TEST_F(VMYunRandomDaysTest, AProcessEndedBetweenTheWritesOfAChangeLosesNothingAndBringsNothingBack) {
  for (const auto& change : {deletion(0), cover(1)}) {
    for (int write = 0; write <= 6; ++write) {
      Step ended = change;
      ended.endBeforeWrite = write;
      playDays((change.action == Action::Delete ? "a deletion" : "a cover") + std::string(" ended before write ") +
                   std::to_string(write),
               0x10010 + static_cast<std::uint64_t>(write) + (change.action == Action::Delete ? 0 : 0x100),
               {quietDay({daySaving("甲"), daySaving("乙")}), quietDay({ended}), quietDay({}), quietDay({})});
    }
  }
}

// An object the store answers whole, though none of it reads as layouts,
// ends the wait of a list whose file was set aside: the layout saved that
// day is in the backup at its end, not in the file alone.
TEST_F(VMYunRandomDaysTest, AnObjectThatDoesNotReadAsLayoutsIsReplacedByTheDaysUpload) {
  for (std::uint32_t shape = 0; shape < 4; ++shape) {
    Day overwritten = quietDay({daySaving("第一")});
    overwritten.file = FileFault::Garbled;
    overwritten.backup = BackupFault::Unreadable;
    overwritten.unreadable = shape;
    Day brokenAgain = quietDay({});
    brokenAgain.file = FileFault::Garbled;
    playDays("an object written over, shape " + std::to_string(shape), 0x10020 + shape,
             {quietDay({daySaving("云端")}), overwritten, quietDay({}), brokenAgain});
  }
}
