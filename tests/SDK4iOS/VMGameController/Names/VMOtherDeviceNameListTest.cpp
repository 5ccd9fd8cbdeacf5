#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using plat::Json;
using Answer = VMOtherDeviceNameList::FetchAnswer;

class VMOtherDeviceNameListTest : public WorldTest {
 protected:
  // A server that answers on the main queue a turn after the request, as the
  // URL loading hands its results over; it remembers the URLs asked for.
  std::shared_ptr<VMOtherDeviceNameList> listWithServer(Answer answer) {
    auto list = VMOtherDeviceNameList::shareInstance();
    list->setUpdateServer("http://updates.example:9080");
    list->setFetch([this, answer](const std::string& url, std::function<void(Answer)> done) {
      requested.push_back(url);
      plat::mainQueue().after(0.2, [done, answer] { done(answer); });
    });
    return list;
  }
  static void writeCache(const std::string& text) {
    ASSERT_TRUE(plat::files::writeAtomically(plat::paths::caches() / "VMOtherDeviceNameList", text));
  }
  static Json brandsOf(const Json& list) {
    Json brands = Json::array();
    for (const auto& [brand, names] : list.items()) brands.push_back(brand);
    return brands;
  }

  std::vector<std::string> requested;
};

TEST_F(VMOtherDeviceNameListTest, WithoutACacheFileTheBuiltInDefaultsAreUsed) {
  auto list = VMOtherDeviceNameList::shareInstance();
  plat::LogCapture log;
  list->initNameList();
  world.advance(5);
  EXPECT_EQ(brandsOf(list->ngNameList()), (Json{"米奇曼", "创游", "明品", "MOCUTE", "DOBE", "RQT", "PXN", "Unknown"}));
  EXPECT_EQ(list->ngNameList()["明品"].size(), 7u);
  EXPECT_EQ(list->mfiNameList(), (Json{{"莱仕达", {"Speedy Gaming Controller", "AccModel"}}, {"Unknown", {"GV156"}}}));
  EXPECT_TRUE(log.contains("no update server host is set")) << "without a host nothing is requested";
}

TEST_F(VMOtherDeviceNameListTest, ACacheFileDecidesEvenWhenItHoldsNoList) {
  struct Row {
    std::string file;
    Json ng;
    Json mfi;
  };
  const Row rows[] = {
      {"{}", Json::object(), Json::object()},
      {"not json", Json::object(), Json::object()},
      {"[1, 2]", Json::object(), Json::object()},
      {R"({"names": {"newgamepad": {"ACME": ["ACME Pad", 7]}, "mfi": {"ACME": "ACME Pro"}}})",
       Json{{"ACME", {"ACME Pad"}}}, Json::object()},
      {R"({"names": {"newgamepad": {}, "mfi": {"B": ["Vendor B"]}}})", Json::object(), Json{{"B", {"Vendor B"}}}},
      {R"({"names": {"mfi": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}}", Json::object(),
       Json::object()},
      {R"({"names": {"mfi": {"B": ["Vendor B"]}}, "pad": ")" + std::string(plat::limits::kMaxJsonBytes, ' ') + "\"}",
       Json::object(), Json::object()},
  };
  for (const auto& row : rows) {
    writeCache(row.file);
    world.restartProcess();
    auto list = VMOtherDeviceNameList::shareInstance();
    list->initFromLocalFile();
    EXPECT_EQ(list->ngNameList(), row.ng) << row.file.substr(0, 60);
    EXPECT_EQ(list->mfiNameList(), row.mfi) << row.file.substr(0, 60);
  }
}

TEST_F(VMOtherDeviceNameListTest, AServerAnswerReplacesBothListsTogetherOnTheMainQueue) {
  // The answer comes on whatever queue the loading system uses, even before
  // the request call returns; a reader on the main queue must not see the
  // lists change under it until the main queue takes the answer.
  auto list = VMOtherDeviceNameList::shareInstance();
  list->setUpdateServer("http://updates.example:9080");
  list->setFetch([this](const std::string& url, std::function<void(Answer)> done) {
    requested.push_back(url);
    done({std::nullopt, 200, R"({"names": {"newgamepad": {"ACME": ["ACME Pad"]}, "mfi": {"B": ["Vendor B"]}}})"});
  });
  list->initNameList();
  EXPECT_EQ(requested, (std::vector<std::string>{"http://updates.example:9080/upgrade/new/igamepads.json"}));
  EXPECT_EQ(brandsOf(list->ngNameList()).size(), 8u) << "the defaults serve until the main queue turns";
  EXPECT_EQ(brandsOf(list->mfiNameList()).size(), 2u);
  world.runUntilIdle();
  EXPECT_EQ(list->ngNameList(), (Json{{"ACME", {"ACME Pad"}}}));
  EXPECT_EQ(list->mfiNameList(), (Json{{"B", {"Vendor B"}}}));
  EXPECT_FALSE(plat::files::exists(plat::paths::caches() / "VMOtherDeviceNameList")) << "never written";
}

TEST_F(VMOtherDeviceNameListTest, AnAnswerThatIsNoNameListKeepsTheLists) {
  struct Row {
    Answer answer;
    const char* log;
  };
  const Row rows[] = {
      {{"The network connection was lost.", 0, ""}, "URL Session Task Failed: The network connection was lost."},
      {{std::nullopt, 404, R"({"error": "not found"})"}, "status 404"},
      {{std::nullopt, 200, ""}, "VMOtherDeviceNameList: the name-list answer is empty; the name list is kept"},
      {{std::nullopt, 200, "<html>proxy</html>"}, nullptr},
      {{std::nullopt, 200, "[]"},
       "VMOtherDeviceNameList: the name-list answer is a JSON array, not an object; the name list is kept"},
      {{std::nullopt, 200,
        R"({"names": {"newgamepad": )" + std::string(200'000, '[') + std::string(200'000, ']') + "}}"},
       "the name-list answer: arrays and objects nest deeper than 512 levels"},
      {{std::nullopt, 200, R"({"names": {"newgamepad": {"A": [1e400]}}})"},
       "the name-list answer: number overflow parsing '1e400'"},
  };
  for (const auto& row : rows) {
    world.restartProcess();
    auto list = listWithServer(row.answer);
    plat::LogCapture log;
    list->initNameList();
    world.advance(1);
    EXPECT_EQ(brandsOf(list->ngNameList()).size(), 8u) << row.answer.body.substr(0, 60);
    EXPECT_EQ(brandsOf(list->mfiNameList()).size(), 2u) << row.answer.body.substr(0, 60);
    if (row.log) {
      EXPECT_TRUE(log.contains(row.log)) << row.log;
    }
  }
}

TEST_F(VMOtherDeviceNameListTest, AValidAnswerWithoutTheKeysEmptiesTheListsUntilTheNextStart) {
  auto list = listWithServer({std::nullopt, 200, "{}"});
  list->initNameList();
  world.advance(1);
  EXPECT_EQ(list->ngNameList(), Json::object());
  EXPECT_EQ(list->mfiNameList(), Json::object());
}

TEST_F(VMOtherDeviceNameListTest, AnAnswerArrivingAfterARestartChangesNothing) {
  auto list = listWithServer({std::nullopt, 200, "{}"});
  list->initNameList();
  list.reset();
  world.restartProcess();
  auto fresh = VMOtherDeviceNameList::shareInstance();
  fresh->initFromLocalFile();
  world.advance(1);
  EXPECT_EQ(brandsOf(fresh->ngNameList()).size(), 8u);
}

TEST_F(VMOtherDeviceNameListTest, RefreshAsksTheUpdateServerFromTheSettingsFile) {
  LoopbackServer server;
  server.get("/upgrade/new/igamepads.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"names": {"newgamepad": {"ACME": ["ACME Pad"]}, "mfi": {"ACME": ["ACME Pro"]}}})",
                    "application/json");
  });
  server.start();
  ASSERT_TRUE(plat::Settings::shared()->write(Json{{std::string(plat::setting::kUpdateHost), "127.0.0.1"},
                                                   {std::string(plat::setting::kUpdatePort), server.port()}}));
  // A response kept from before must not stand in for the server's: the
  // shared cache is emptied before the request.
  auto session = plat::URLSession::sharedSession();
  plat::URLResponse earlier;
  earlier.statusCode = 200;
  earlier.body = "earlier";
  session->cache().store(server.url("/earlier"), earlier, 0);
  ASSERT_TRUE(session->cache().lookup(server.url("/earlier")));
  auto list = VMOtherDeviceNameList::shareInstance();
  list->initNameList();
  EXPECT_FALSE(session->cache().lookup(server.url("/earlier")));
  world.runUntilIdle();
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(list->ngNameList(), (Json{{"ACME", {"ACME Pad"}}}));
  EXPECT_EQ(list->mfiNameList(), (Json{{"ACME", {"ACME Pro"}}}));
}
