#include "platform/runtime/Runtime.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/WorldTest.h"

using namespace plat;

namespace {
using Greet = std::function<std::string(Object*, const std::string&)>;

Imp greeting(std::string prefix) {
  return Imp::make(Greet([prefix](Object*, const std::string& who) { return prefix + who; }));
}
}  // namespace

class RuntimeTest : public WorldTest {
 protected:
  Runtime& rt = world.process().runtime();
  void SetUp() override {
    ASSERT_TRUE(rt.registerClass("PlainWindow"));
    ASSERT_TRUE(rt.registerClass("GameWindow", "PlainWindow"));
    ASSERT_TRUE(rt.addMethod("PlainWindow", "greet:", greeting("hello ")));
    ASSERT_TRUE(rt.addMethod("PlainWindow", "wave:", greeting("wave ")));
  }
  std::string greet(Object& o, const char* sel = "greet:") {
    return rt.send<std::string(const std::string&)>(&o, sel, std::string("you"));
  }
};

TEST_F(RuntimeTest, ClassesKnowTheirAncestorsAndObjectsTheirExactClass) {
  Object w("GameWindow");
  EXPECT_EQ(w.className(), "GameWindow");
  EXPECT_TRUE(w.isKindOfClass("PlainWindow"));
  EXPECT_FALSE(w.isMemberOfClass("PlainWindow"));
  EXPECT_FALSE(rt.registerClass("GameWindow", "PlainWindow")) << "names are unique";
  EXPECT_FALSE(rt.registerClass("Orphan", "NoSuchClass"));
  EXPECT_EQ(rt.superclassOf("GameWindow"), "PlainWindow");
}

TEST_F(RuntimeTest, AddingAnExistingSelectorFailsAndChangesNothing) {
  EXPECT_FALSE(rt.addMethod("PlainWindow", "greet:", greeting("bye ")));
  Object w("PlainWindow");
  EXPECT_EQ(greet(w), "hello you");
  // A subclass may add its own override of an inherited selector.
  EXPECT_TRUE(rt.addMethod("GameWindow", "greet:", greeting("game ")));
  Object g("GameWindow");
  EXPECT_EQ(greet(g), "game you");
  EXPECT_EQ(greet(w), "hello you");
}

TEST_F(RuntimeTest, ExchangingTwiceRestoresTheOriginals) {
  Object w("GameWindow");  // found through the superclass
  ASSERT_TRUE(rt.exchange("GameWindow", "greet:", "wave:"));
  EXPECT_EQ(greet(w), "wave you");
  EXPECT_EQ(greet(w, "wave:"), "hello you");
  ASSERT_TRUE(rt.exchange("GameWindow", "greet:", "wave:"));
  EXPECT_EQ(greet(w), "hello you");
  EXPECT_FALSE(rt.exchange("GameWindow", "greet:", "missing:"));
  EXPECT_EQ(greet(w), "hello you");
}

TEST_F(RuntimeTest, SetImplementationAnswersThePreviousOneForChaining) {
  Imp original = rt.getMethod("PlainWindow", "greet:");
  Imp previous =
      rt.setImplementation("PlainWindow", "greet:", Imp::make(Greet([original](Object* self, const std::string& who) {
                             return "[" + (*original.as<std::string(Object*, const std::string&)>())(self, who) + "]";
                           })));
  EXPECT_TRUE(previous == original);
  Object w("PlainWindow");
  EXPECT_EQ(greet(w), "[hello you]");
}

TEST_F(RuntimeTest, ClassSideMethodsAreSeparateFromInstanceMethods) {
  using Count = std::function<int(Object*)>;
  ASSERT_TRUE(
      rt.addMethod("PlainWindow", "count", Imp::make(Count([](Object* self) { return self ? -1 : 3; })), Side::Class));
  EXPECT_EQ(rt.sendClass<int()>("GameWindow", "count"), 3);
  EXPECT_FALSE(rt.respondsTo("PlainWindow", "count", Side::Instance));
}

TEST_F(RuntimeTest, SetClassChangesDispatchOfALiveObject) {
  ASSERT_TRUE(rt.addMethod("GameWindow", "greet:", greeting("game ")));
  Object w("PlainWindow");
  w.setClass("GameWindow");
  EXPECT_EQ(greet(w), "game you");
}

TEST_F(RuntimeTest, AssociatedObjectsLiveAndDieWithTheirObject) {
  static const char kKey = 0;
  auto payload = std::make_shared<int>(5);
  std::weak_ptr<int> watch = payload;
  {
    Object w("PlainWindow");
    w.setAssociatedObject(&kKey, payload);
    payload.reset();
    ASSERT_NE(w.associatedObject(&kKey), nullptr);
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(*w.associatedObject(&kKey)), 5);
    w.setAssociatedObject(&kKey, std::any());
    EXPECT_EQ(w.associatedObject(&kKey), nullptr);
    w.setAssociatedObject(&kKey, watch.lock());
  }
  EXPECT_TRUE(watch.expired());
}

TEST_F(RuntimeTest, EveryChangeToTheTablesReachesTheVeryNextSend) {
  struct Case {
    const char* what;
    std::function<void(Runtime&)> change;
    std::string answer;  // of a "GameWindow" after the change
  };
  const std::vector<Case> cases = {
      {"an override added to the subclass", [](Runtime& r) { r.addMethod("GameWindow", "greet:", greeting("game ")); },
       "game you"},
      {"the superclass's implementation replaced",
       [](Runtime& r) { r.setImplementation("PlainWindow", "greet:", greeting("hi ")); }, "hi you"},
      {"two selectors exchanged", [](Runtime& r) { r.exchange("PlainWindow", "greet:", "wave:"); }, "wave you"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.restartProcess();
    Runtime& fresh = world.process().runtime();
    ASSERT_TRUE(fresh.registerClass("PlainWindow"));
    ASSERT_TRUE(fresh.registerClass("GameWindow", "PlainWindow"));
    ASSERT_TRUE(fresh.addMethod("PlainWindow", "greet:", greeting("hello ")));
    ASSERT_TRUE(fresh.addMethod("PlainWindow", "wave:", greeting("wave ")));
    Object w("GameWindow");
    auto send = [&] { return fresh.send<std::string(const std::string&)>(&w, "greet:", std::string("you")); };
    ASSERT_EQ(send(), "hello you");
    c.change(fresh);
    EXPECT_EQ(send(), c.answer);
  }
}

TEST_F(RuntimeTest, AMethodThatReplacesItselfWhileRunningFinishesAsItself) {
  // What the replaced implementation holds must outlive its run, also past
  // other sends it makes after the replacement (the address sanitizer tells).
  Object w("PlainWindow");
  ASSERT_TRUE(rt.addMethod("PlainWindow", "other:", greeting("other ")));
  ASSERT_TRUE(rt.addMethod(
      "PlainWindow",
      "once:", Imp::make(Greet([this, first = std::string("first ")](Object* self, const std::string& who) {
        rt.setImplementation("PlainWindow", "once:", greeting("again "));
        const std::string inner = rt.send<std::string(const std::string&)>(self, "other:", std::string("me"));
        return first + who + " " + inner;
      }))));
  EXPECT_EQ(greet(w, "once:"), "first you other me");
  EXPECT_EQ(greet(w, "once:"), "again you");
}

TEST_F(RuntimeTest, SendsThatLookAlikeEachReachTheirOwnImplementation) {
  // Class names of one length and last letter, and one selector buffer
  // rewritten in place: the runtime's memory of recent sends must tell them
  // apart by their whole texts.
  ASSERT_TRUE(rt.registerClass("AlphaWindow"));
  ASSERT_TRUE(rt.registerClass("OmegaWindow"));
  ASSERT_TRUE(rt.addMethod("AlphaWindow", "greet:", greeting("alpha ")));
  ASSERT_TRUE(rt.addMethod("OmegaWindow", "greet:", greeting("omega ")));
  ASSERT_TRUE(rt.addMethod("AlphaWindow", "howdy:", greeting("howdy ")));
  Object alpha("AlphaWindow");
  Object omega("OmegaWindow");
  char selector[] = "greet:";

  std::vector<std::string> answers;
  for (int round = 0; round < 2; ++round) {
    answers.push_back(greet(alpha, selector));
    answers.push_back(greet(omega, selector));
  }
  std::memcpy(selector, "howdy:", sizeof selector);
  answers.push_back(greet(alpha, selector));
  alpha.setClass("OmegaWindow");
  std::memcpy(selector, "greet:", sizeof selector);
  answers.push_back(greet(alpha, selector));

  EXPECT_EQ(answers,
            (std::vector<std::string>{"alpha you", "omega you", "alpha you", "omega you", "howdy you", "omega you"}));
}

TEST_F(RuntimeTest, SendsFromOtherThreadsRunBesideTheProcessThreadsSendsAndChanges) {
  // Backup threads ask for localized texts while the process thread plays and
  // installs methods: every send reaches its implementation, and the thread
  // sanitizer (make test-thread) sees no race on what sends remember.
  constexpr int kThreads = 3, kSends = 400;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([this, &wrong] {
      Object plain("PlainWindow");
      Object game("GameWindow");
      for (int i = 0; i < kSends; ++i) {
        // Alternating senders and selectors, so that each send misses what
        // the previous one remembered.
        if (greet(i % 2 ? plain : game, "greet:") != "hello you") ++wrong;
        if (greet(i % 2 ? game : plain, "wave:") != "wave you") ++wrong;
        if (!rt.respondsTo("GameWindow", "wave:")) ++wrong;
      }
    });
  Object own("GameWindow");
  for (int i = 0; i < kSends; ++i) {
    ASSERT_TRUE(rt.addMethod("PlainWindow", "extra" + std::to_string(i) + ":", greeting("extra ")));
    EXPECT_EQ(greet(own, ("extra" + std::to_string(i) + ":").c_str()), "extra you");
    EXPECT_EQ(greet(own), "hello you");
  }
  for (auto& sender : senders) sender.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(RuntimeTest, RestartedProcessStartsWithTheOriginalTables) {
  world.restartProcess();
  EXPECT_FALSE(world.process().runtime().hasClass("GameWindow"));
  EXPECT_TRUE(world.process().runtime().hasClass("NSNotificationCenter"));
}
