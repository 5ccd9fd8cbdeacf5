#include <array>
#include <atomic>
#include <filesystem>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "support/Inputs.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {
struct Counter {
  int value = 0;
};

// Types no test has asked for yet, so that the threads below make them.
std::atomic<int> threadMadeSingletons{0};
template <int N>
struct ThreadMadeSingleton {
  ThreadMadeSingleton() { ++threadMadeSingletons; }
};
constexpr int kThreadMadeTypes = 12;

template <int... N>
std::array<const void*, kThreadMadeTypes> askForThreadMadeSingletons(std::integer_sequence<int, N...>) {
  return {Process::current().singleton<ThreadMadeSingleton<N>>().get()...};
}
}  // namespace

class WorldRestartTest : public WorldTest {};

TEST_F(WorldRestartTest, FilesAndDefaultsSurviveARestartButSingletonsDoNot) {
  auto counter = world.process().singleton<Counter>();
  counter->value = 7;
  auto defaults = UserDefaults::standard();
  defaults->setObject("VMGameKind", "1");
  defaults->setObject("unsynchronised", 3);
  ASSERT_TRUE(defaults->synchronize());
  defaults->setObject("after-sync", true);
  ASSERT_TRUE(files::writeAtomically(paths::caches() / "VM_GameBundleID.plist", "data"));

  world.restartProcess();

  EXPECT_EQ(world.process().generation(), 2);
  EXPECT_EQ(world.process().singleton<Counter>()->value, 0);
  auto fresh = UserDefaults::standard();
  EXPECT_NE(fresh.get(), defaults.get());
  EXPECT_EQ(fresh->objectForKey("VMGameKind"), "1");
  EXPECT_EQ(fresh->integerForKey("unsynchronised"), 3);
  EXPECT_TRUE(fresh->objectForKey("after-sync").is_null()) << "only synchronised values reach the file";
  EXPECT_EQ(files::read(paths::caches() / "VM_GameBundleID.plist"), "data");
}

TEST_F(WorldRestartTest, PendingWorkOfTheOldProcessNeverRunsInTheNewOne) {
  bool ran = false;
  mainQueue().after(0.5, [&] { ran = true; });
  world.restartProcess();
  world.advance(1.0);
  EXPECT_FALSE(ran);
}

TEST_F(WorldRestartTest, TheWorldsOwnTimelineGoesOnAcrossARestart) {
  std::vector<std::string> ran;
  const auto note = [&](std::string what) {
    return [&ran, what, this] { ran.push_back(what + " " + std::to_string(world.process().generation())); };
  };
  // Posted for later and for now alike.
  mainQueue().after(0.5, note("app"));
  mainQueue().async(note("app now"));
  globalQueue().after(0.5, note("global"));
  globalQueue().async(note("global now"));
  worldQueue().after(0.5, note("world"));
  worldQueue().async(note("world now"));
  world.restartProcess();
  world.advance(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"world now 2", "world 2"}));
}

TEST_F(WorldRestartTest, SingletonMadeInsideAnotherSingletonsFactoryIsSharedOnce) {
  struct Outer {
    std::shared_ptr<Counter> inner;
  };
  auto outer = world.process().singleton<Outer>([this] {
    auto o = std::make_shared<Outer>();
    o->inner = world.process().singleton<Counter>();
    return o;
  });
  EXPECT_EQ(outer->inner, world.process().singleton<Counter>());
  EXPECT_EQ(world.process().existing<Outer>(), outer);
}

TEST_F(WorldRestartTest, SingletonsFirstAskedForOnSeveralThreadsAtOnceAreMadeOnceAndSharedByAll) {
  // As pushes of the cloud backup on global queues do: the first use of a
  // singleton may come from any thread, while others look theirs up.
  constexpr int kThreads = 4;
  std::latch start(kThreads);
  std::vector<std::array<const void*, kThreadMadeTypes>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      seen[t] = askForThreadMadeSingletons(std::make_integer_sequence<int, kThreadMadeTypes>());
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(threadMadeSingletons.load(), kThreadMadeTypes);
  const auto mine = askForThreadMadeSingletons(std::make_integer_sequence<int, kThreadMadeTypes>());
  for (const auto& theirs : seen) EXPECT_EQ(theirs, mine);
}

TEST_F(WorldRestartTest, SingletonsGoLastMadeFirstAndOneMadeWhileTheyGoGoesToo) {
  static std::vector<std::string> gone;
  gone.clear();
  struct Late {
    ~Late() { gone.push_back("late"); }
  };
  struct First {
    ~First() { gone.push_back("first"); }
  };
  struct Second {
    // Reaches for a singleton that is already gone: it is made again and goes too.
    ~Second() {
      gone.push_back("second");
      Process::current().singleton<Late>();
    }
  };
  world.process().singleton<Second>();
  world.process().singleton<Late>();
  world.process().singleton<First>();

  world.restartProcess();

  EXPECT_EQ(gone, (std::vector<std::string>{"first", "late", "second", "late"}));
  EXPECT_EQ(world.process().existing<First>(), nullptr);
}

TEST(WorldSandboxTest, SandboxHasTheAppFoldersAndIsRemovedWithTheWorld) {
  std::filesystem::path sandbox;
  {
    World world;
    sandbox = world.sandbox();
    for (const auto& p : {paths::documents(), paths::caches(), paths::library(), paths::temporary()})
      EXPECT_TRUE(std::filesystem::is_directory(p)) << p;
  }
  EXPECT_FALSE(std::filesystem::exists(sandbox));
}

TEST(WorldSandboxTest, AGivenSandboxIsMadeOnlyInsideAnExistingFolderAndNeverOverAFile) {
  const Inputs in;
  const std::filesystem::path folder = in.path("");
  in.file("file", "x");

  for (const auto& refused : {folder / "file", folder / "missing" / "box"}) {
    EXPECT_THROW(World({.sandbox = refused}), std::invalid_argument) << refused;
    EXPECT_FALSE(std::filesystem::is_directory(refused)) << refused;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
  {
    World world({.sandbox = folder / "box"});
    EXPECT_TRUE(std::filesystem::is_directory(paths::documents()));
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "box" / "Documents")) << "a given sandbox is kept";
}

TEST_F(WorldRestartTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  auto path = paths::documents() / "a" / "b.json";
  ASSERT_TRUE(files::writeAtomically(path, "first, longer content"));
  ASSERT_TRUE(files::writeAtomically(path, "second"));
  EXPECT_EQ(files::read(path), "second");
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(path.parent_path()), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(files::read(paths::documents() / "missing"), std::nullopt);
}

TEST(WorldLifetimeTest, WorldsEndedOutOfOrderLeaveTheNewestLiveOneCurrent) {
  auto outer = std::make_unique<World>();
  auto inner = std::make_unique<World>();
  EXPECT_EQ(World::currentOrNull(), inner.get());
  struct Farewell {
    ~Farewell() { *out = World::currentOrNull(); }
    World** out = nullptr;
  };
  World* seenAtEnd = nullptr;
  World* const outerWorld = outer.get();
  outer->process().singleton<Farewell>()->out = &seenAtEnd;
  outer.reset();
  EXPECT_EQ(seenAtEnd, outerWorld) << "a world ending is current while its process goes";
  EXPECT_EQ(World::currentOrNull(), inner.get());
  inner.reset();
  EXPECT_EQ(World::currentOrNull(), nullptr);
}

TEST(WorldLifetimeTest, TheCurrentProcessIsTheNewestWorldsThroughRestartsAndEnds) {
  auto outer = std::make_unique<World>();
  EXPECT_EQ(&Process::current(), &outer->process());
  auto inner = std::make_unique<World>();
  EXPECT_EQ(&Process::current(), &inner->process());
  outer->restartProcess();
  EXPECT_EQ(&Process::current(), &inner->process()) << "an older world's restart leaves the newest current";
  inner->restartProcess();
  EXPECT_EQ(&Process::current(), &inner->process());
  EXPECT_EQ(Process::current().generation(), 2);

  struct SeenProcess {
    ~SeenProcess() { *out = &Process::current(); }
    Process** out = nullptr;
  };
  Process* seenAtEnd = nullptr;
  Process* const innerProcess = &inner->process();
  inner->process().singleton<SeenProcess>()->out = &seenAtEnd;
  inner.reset();
  EXPECT_EQ(seenAtEnd, innerProcess) << "a process is current while its singletons go";
  EXPECT_EQ(&Process::current(), &outer->process());
  EXPECT_EQ(Process::current().generation(), 2);
}

TEST_F(WorldRestartTest, AtomicWriteIntoAFolderThatCannotBeMadeFailsAndLeavesNothing) {
  ASSERT_TRUE(files::writeAtomically(paths::documents() / "plain", "x"));
  // A file stands where the folder would have to be.
  EXPECT_FALSE(files::writeAtomically(paths::documents() / "plain" / "inner.json", "data"));
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(paths::documents()), std::filesystem::directory_iterator()), 1);
}
