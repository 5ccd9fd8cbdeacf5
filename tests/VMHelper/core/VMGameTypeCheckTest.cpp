#include "VMHelper/core/VMGameTypeCheck.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "VMHelper/emulation/VMControllerHooks.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "support/BundleFixture.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {
struct Reply {
  int status;
  std::string body;
};
Reply answer(int gameType) { return {200, R"({"error":)" + std::to_string(gameType) + R"(,"msg":"ok"})"}; }
const Reply kErrorPage{502, "<html><body>Bad Gateway</body></html>"};
}  // namespace

// The host game is "com.velmora.demo" (the world's default); its game list is a
// fixture bundle, the route API server a loopback server.
class VMGameTypeCheckTest : public WorldTest {
 protected:
  static constexpr const char* kGame = "com.velmora.demo";
  LoopbackServer server;
  std::mutex repliesMutex;
  std::vector<Reply> replies{answer(2)};  // consumed in order; the last one repeats
  std::filesystem::path cache = world.sandbox() / "Library/Caches/VM_GameBundleID.plist";

  void SetUp() override {
    server.answerAll([this](const httplib::Request&, httplib::Response& res) {
      const Reply reply = nextReply();
      res.status = reply.status;
      res.set_content(reply.body, "text/html");
    });
    server.start();
    useGameList(Json::object());
  }

  Reply nextReply() {
    std::lock_guard lock(repliesMutex);
    Reply r = replies.front();
    if (replies.size() > 1) replies.erase(replies.begin());
    return r;
  }
  void reply(std::vector<Reply> r) {
    std::lock_guard lock(repliesMutex);
    replies = std::move(r);
  }

  void useGameList(const Json& list, bool withServer = true) {
    const auto folder = world.sandbox() / "tmp/injected";
    fixture::makeFolder(folder / "touchSettingBundle.bundle", {{"VM_GameBundleID.plist", plist::serialize(list)}});
    Json values = {{"resourcesPath", folder.string()}};
    if (withServer) {
      values["routeApiHost"] = "127.0.0.1";
      values["routeApiPort"] = server.port();
    }
    ASSERT_TRUE(Settings::shared()->write(values));
  }
  void cacheHolds(const Json& entries) { ASSERT_TRUE(plist::write(cache, entries)); }
  std::optional<Json> cached() const { return plist::read(cache); }

  // A new start of the game: fresh process, same sandbox.
  bool start() {
    world.restartProcess();
    return VMGameTypeCheck::shareInstance()->gameValid();
  }
  std::int64_t gameType() { return plat::codeOf(VMGameTypeCheck::shareInstance()->getGameType()); }
};

TEST_F(VMGameTypeCheckTest, ALocalAnswerIsReturnedAtOnceAndTheBackgroundRefreshRewritesTheCache) {
  useGameList({{kGame, 2}});
  reply({answer(4)});
  EXPECT_TRUE(start());
  EXPECT_EQ(gameType(), 2);
  EXPECT_EQ(server.requestCount(), 0u) << "nobody waited for the network";
  EXPECT_EQ(cached(), (Json{{kGame, 2}})) << "the bundle's entry is cached";

  world.runUntilIdle();
  ASSERT_EQ(server.requestCount(), 1u);
  const auto sent = server.requests()[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/?r=api/i/bundleid/check");
  EXPECT_EQ(sent.body, R"(body={"session":"","data":{"bundleid":"com.velmora.demo"}})");
  EXPECT_EQ(cached(), (Json{{kGame, 4}}));
  EXPECT_EQ(gameType(), 2) << "this start keeps its answer";
  EXPECT_TRUE(requestedControllerHooks().empty());

  // The next start goes by the refreshed cache: type 4 asks for the GS-gamepad hook.
  reply({answer(1)});
  EXPECT_TRUE(start());
  EXPECT_EQ(gameType(), 4);
  EXPECT_EQ(requestedControllerHooks(), std::vector<std::string>{"hookGSGamepad"});
  world.runUntilIdle();
  EXPECT_TRUE(start());
  EXPECT_EQ(gameType(), 1);
  EXPECT_EQ(requestedControllerHooks(), std::vector<std::string>{"hookGCController"});
}

TEST_F(VMGameTypeCheckTest, EachGameTypeAsksForItsOwnHooks) {
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"hookGCController"}}, {2, {}}, {3, {"hookGCController"}}, {4, {"hookGSGamepad"}}};
  for (const auto& [type, hooks] : cases) {
    cacheHolds({{kGame, type}});
    reply({answer(type)});
    EXPECT_TRUE(start()) << type;
    EXPECT_EQ(gameType(), type);
    EXPECT_EQ(requestedControllerHooks(), hooks) << type;
  }
}

TEST_F(VMGameTypeCheckTest, ACachedMinusOneForcesTheSynchronousCheck) {
  useGameList({{kGame, 2}});
  cacheHolds({{kGame, -1}});
  reply({answer(3)});
  EXPECT_TRUE(start());
  EXPECT_EQ(gameType(), 3);
  EXPECT_EQ(server.requestCount(), 1u) << "asked before answering";
  EXPECT_EQ(cached(), (Json{{kGame, 3}}));
  EXPECT_EQ(requestedControllerHooks(), std::vector<std::string>{"hookGCController"});
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u) << "no refresh after a server answer";
}

TEST_F(VMGameTypeCheckTest, AServerAnswerOutsideOneToFourIsCachedAsNotSupported) {
  struct Case {
    std::string body;
    std::int64_t type;
  };
  const std::vector<Case> cases = {
      {R"({"error":0})", -1},  {R"({"error":7})", -1},  {R"({"msg":"unknown game"})", -1},
      {R"({"error":"3"})", 3}, {R"({"error":4.0})", 4},
  };
  for (const auto& c : cases) {
    files::remove(cache);
    reply({{200, c.body}});
    EXPECT_EQ(start(), c.type != -1) << c.body;
    EXPECT_EQ(gameType(), c.type == -1 ? 0 : c.type) << c.body;
    EXPECT_EQ(cached(), (Json{{kGame, c.type}})) << c.body;
  }
}

TEST_F(VMGameTypeCheckTest, TwoFailedChecksGiveGameTypeZeroAndTheLibraryStaysInactive) {
  reply({{500, "Internal Server Error"}, answer(2)});
  EXPECT_TRUE(start());
  EXPECT_EQ(gameType(), 2) << "the retry answered";
  EXPECT_EQ(server.requestCount(), 2u);

  files::remove(cache);
  reply({{500, "Internal Server Error"}});
  EXPECT_FALSE(start());
  EXPECT_EQ(gameType(), 0);
  EXPECT_EQ(server.requestCount(), 4u) << "one request and one retry";
  EXPECT_FALSE(files::exists(cache));
  EXPECT_TRUE(requestedControllerHooks().empty());
  EXPECT_EQ(world.dispatcher().pendingCount(), 0u);

  // Nothing listening at all: the same, and the next start asks again.
  ASSERT_TRUE(Settings::shared()->write({{"resourcesPath", Settings::shared()->text(setting::kResourcesPath)},
                                         {"routeApiHost", "127.0.0.1"},
                                         {"routeApiPort", LoopbackServer::closedPort()}}));
  EXPECT_FALSE(start());
  EXPECT_EQ(gameType(), 0);
  EXPECT_FALSE(files::exists(cache));
}

TEST_F(VMGameTypeCheckTest, AnErrorPageChangesNothingInTheCache) {
  const std::vector<Reply> notAnswers = {
      kErrorPage,
      {200, "<html><body>Please log in to the hotel network</body></html>"},
      {200, ""},
      {200, "[4]"},
      {404, R"({"error":4})"},
  };
  for (const auto& page : notAnswers) {
    // First start without a local answer: no answer, nothing cached.
    files::remove(cache);
    reply({page});
    EXPECT_FALSE(start()) << page.body;
    EXPECT_FALSE(files::exists(cache)) << page.body;

    // A cached game whose refresh meets the page stays as it was.
    cacheHolds({{kGame, 2}});
    const auto before = files::read(cache);
    EXPECT_TRUE(start()) << page.body;
    world.runUntilIdle();
    EXPECT_EQ(files::read(cache), before) << page.body;
  }
}

TEST_F(VMGameTypeCheckTest, ABadCacheFileIsKeptAsideAndTheGameListAnswersAsOnAFirstStart) {
  const auto plist = [](const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
  };
  const std::string game = std::string("<key>") + kGame + "</key>";
  std::string nested;
  for (int i = 0; i < 50'000; ++i) nested += "<array>";
  for (int i = 0; i < 50'000; ++i) nested += "</array>";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"bad UTF-8", plist("<dict>" + game + "<integer>4</integer><key>x</key><string>\xC0\xC0</string></dict>")},
      {"a NUL", plist("<dict>" + game + "<integer>4</integer><key>x</key><string>a" + std::string(1, '\0') +
                      "b</string></dict>")},
      {"50,000 nested arrays", plist("<dict>" + game + nested + "</dict>")},
      {"no dictionary", plist("<array><integer>4</integer></array>")},
  };
  useGameList({{kGame, 2}});
  auto aside = cache;
  aside += ".bad";
  for (const auto& [name, file] : files) {
    files::remove(aside);
    ASSERT_TRUE(files::writeAtomically(cache, file));
    EXPECT_TRUE(start()) << name;
    EXPECT_EQ(gameType(), 2) << name << ": the game list's entry, not the bad file's 4";
    EXPECT_EQ(cached(), (Json{{kGame, 2}})) << name;
    EXPECT_EQ(files::read(aside), file) << name;
    world.runUntilIdle();
  }
}

TEST_F(VMGameTypeCheckTest, AnAnswerBeyondTheJsonReadersLimitsIsNoAnswerAndIsLogged) {
  const std::vector<Reply> answers = {
      {200, R"({"error":2,"x":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}"},
      {200, R"({"error":2,"x":1e400})"},
  };
  for (const auto& page : answers) {
    files::remove(cache);
    reply({page});
    LogCapture log;
    EXPECT_FALSE(start()) << page.body.substr(0, 30);
    EXPECT_FALSE(files::exists(cache)) << page.body.substr(0, 30);
    EXPECT_TRUE(log.contains("the supported-game check's answer")) << page.body.substr(0, 30);
  }
}

TEST_F(VMGameTypeCheckTest, AnAnswerThatReadsAsJsonButIsNoObjectIsNoAnswerAndIsLoggedAsWhatCame) {
  const std::pair<std::string, const char*> answers[] = {
      {"[4]", "a JSON array"},     {"[]", "a JSON array"},     {"4", "a JSON number"},  {"-1.5", "a JSON number"},
      {R"("4")", "a JSON string"}, {"true", "a JSON boolean"}, {"null", "a JSON null"},
  };
  for (const auto& [body, what] : answers) {
    SCOPED_TRACE(body);
    files::remove(cache);
    reply({{200, body}});
    const std::size_t asked = server.requestCount();
    LogCapture log;
    EXPECT_FALSE(start());
    EXPECT_EQ(gameType(), 0);
    EXPECT_EQ(server.requestCount() - asked, 2u) << "asked once more, as after any answer that is none";
    EXPECT_FALSE(files::exists(cache));
    const std::string said = std::string("VMGameTypeCheck: the supported-game check's answer is ") + what +
                             ", not an object; it is left out";
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), said), 2) << testing::PrintToString(log.lines());
  }
}

TEST_F(VMGameTypeCheckTest, AHangingServerIsLeftAfterTheCheckTimeOutAndAskedOnceMore) {
  std::atomic<int> calls{0};
  LoopbackServer slow;
  slow.answerAll([&](const httplib::Request&, httplib::Response& res) {
    if (calls++ == 0) slow.waitWhileHeld();
    res.set_content(answer(3).body, "application/json");
  });
  slow.start();
  slow.hold();
  ASSERT_TRUE(Settings::shared()->write({{"resourcesPath", Settings::shared()->text(setting::kResourcesPath)},
                                         {"routeApiHost", "127.0.0.1"},
                                         {"routeApiPort", slow.port()},
                                         {"gameCheckTimeout", 0.3}}));
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_TRUE(start());
  const auto took = std::chrono::steady_clock::now() - begun;
  slow.release();
  EXPECT_EQ(gameType(), 3);
  EXPECT_EQ(slow.requestCount(), 2u);
  EXPECT_GE(took, std::chrono::milliseconds(250)) << "the first request waited for its time-out";
  EXPECT_LT(took, LoopbackServer::kLongestHold) << "not for the server to let go";
}

TEST_F(VMGameTypeCheckTest, EachRequestOfTheCheckMayTakeThreeSecondsUnlessTheSettingsSayOtherwise) {
  const std::string resources = Settings::shared()->text(setting::kResourcesPath);
  const std::vector<std::pair<Json, double>> cases = {{nullptr, 3.0}, {0.3, 0.3}, {"10", 10.0}, {-2, 3.0}};
  for (const auto& [value, seconds] : cases) {
    ASSERT_TRUE(Settings::shared()->write({{"resourcesPath", resources}, {"gameCheckTimeout", value}}));
    EXPECT_EQ(VMGameTypeCheck::checkTimeout(), seconds) << value;
  }
}

TEST_F(VMGameTypeCheckTest, WithoutARouteApiHostNothingIsSentAndTheLogSaysSo) {
  useGameList({{kGame, 2}}, /*withServer=*/false);
  LogCapture log;
  EXPECT_TRUE(start()) << "the local answer still serves";
  world.runUntilIdle();
  EXPECT_TRUE(log.contains("routeApiHost is not set"));

  files::remove(cache);
  useGameList(Json::object(), false);
  EXPECT_FALSE(start());
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(VMGameTypeCheckTest, TheShippedGameListServesAReSignedGameOnItsFirstStart) {
  World game({.bundleIdentifier = "velmora85.com.tencent.smoba", .sandbox = {}});  // the shipped bundle, no server
  LogCapture log;
  auto check = VMGameTypeCheck::shareInstance();
  EXPECT_TRUE(check->gameValid());
  EXPECT_EQ(check->getGameType(), VMGameType::TouchesOnly);
  EXPECT_EQ(plist::read(check->cachePath()), (Json{{"com.tencent.smoba", 2}}));
  EXPECT_EQ(check->cachePath(), game.sandbox() / "Library/Caches/VM_GameBundleID.plist");
}

TEST_F(VMGameTypeCheckTest, TheRequestBodyStaysWellFormedJsonWhateverTheIdentifier) {
  for (const std::string id : {"com.tencent.smoba", "odd\"id\\with}quotes", "中文.游戏"}) {
    const std::string body = VMGameTypeCheck::requestBody(id);
    ASSERT_EQ(body.rfind("body=", 0), 0u);
    const Json sent = Json::parse(body.substr(5), nullptr, false);
    EXPECT_EQ(sent, (Json{{"session", ""}, {"data", {{"bundleid", id}}}})) << body;
  }
}
