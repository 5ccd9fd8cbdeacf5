#include "VMHelper/online/VMPushMessageManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/editor/VMFloatingBall.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/views/VMCAlertView.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/render/Renderer.h"
#include "sim/servers/MakerServers.h"
#include "support/BundleFixture.h"
#include "support/LoopbackServer.h"
#include "support/ReferencePicture.h"
#include "support/ServedGameTest.h"
#include "support/WorldTest.h"

using plat::Json;
using Fault = sim::MakerServers::Fault;
using Route = sim::MakerServers::Route;

namespace {

const std::string kVersion8Text = "新版本已支持更多手柄，欢迎在编辑器中试用新的按键布局。";
const std::string kVersion9Text = "第九号公告：周末活动期间，所有配置均可免费同步到云端。";

// The announcement alerts on screen, back to front.
std::vector<std::shared_ptr<VMCAlertView>> announcementAlerts() {
  std::vector<std::shared_ptr<VMCAlertView>> found;
  for (const auto& window : plat::Application::sharedApplication()->windows())
    window->walk([&](plat::View& view) {
      if (auto* alert = dynamic_cast<VMCAlertView*>(&view))
        found.push_back(std::static_pointer_cast<VMCAlertView>(alert->shared_from_this()));
    });
  return found;
}

plat::Point centreOnScreen(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

}  // namespace

// The served game on the simulated maker servers, whose announcement for it
// is version 8; the player acknowledged version 7 in an earlier run unless a
// test says otherwise.
class VMPushMessageManagerTest : public ServedGameTest {
 protected:
  void SetUp() override {
    ServedGameTest::SetUp();
    const std::string id = world.bundleIdentifier();
    fixture::makeFolder(fixtures, {{"announcements.json", Json{{id, 8}}.dump()},
                                   {"logFile/" + id + "/8", kVersion8Text},
                                   {"logFile/" + id + "/9", kVersion9Text}});
    servers = std::make_unique<sim::MakerServers>(fixtures);
    Json settings = servers->settings();
    settings["companionPort"] = LoopbackServer::closedPort();
    // A slow server is given up on after half a second instead of three.
    settings["requestTimeoutLimit"] = 0.5;
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
  }
  static void acknowledge(std::int64_t version) {
    plat::UserDefaults::standard()->setInteger(VMPushMessageManager::kVersionKey, version);
    plat::UserDefaults::standard()->synchronize();
  }
  static Json acknowledged() { return plat::UserDefaults::standard()->objectForKey(VMPushMessageManager::kVersionKey); }
  void startWithBall() {
    start();
    world.advance(VMTouchViewManager::kShowTouchDelay);
  }
  // The player's finger on the ball, or wherever it lies while the editor is
  // open; the check's requests are answered and the alert has appeared.
  void toggleEditorByBall() {
    fingers.tap(VMFloatingBall::sharedInstance()->ballPoint());
    world.runUntilIdle();
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
  void closeEditor() {
    plat::NotificationCenter::defaultCenter()->post(VMTouchViewManager::kRequestCloseSettigView);
    world.runUntilIdle();
  }
  void pressAlertButton(const VMCAlertView& alert) {
    fingers.tap(centreOnScreen(*alert.buttonArray().at(0)));
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
  // An alert still up when the process ends goes with it, its block never
  // called; its card and container, which hold each other while shown, are
  // let go here as the process would.
  void TearDown() override { alertsGoWithTheProcess(); }
  void alertsGoWithTheProcess() {
    for (const auto& alert : announcementAlerts()) alert->close();
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
  // A new process of the game over the same sandbox, up to its first opening.
  void nextProcessOpensTheEditor() {
    alertsGoWithTheProcess();
    world.restartProcess();
    startWithBall();
    toggleEditorByBall();
  }

  std::filesystem::path fixtures = world.sandbox() / "tmp/servers";
  std::unique_ptr<sim::MakerServers> servers;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMPushMessageManagerTest, TheFirstOpeningShowsTheNewerAnnouncementAndClosingItAcknowledgesIt) {
  acknowledge(7);
  startWithBall();
  EXPECT_EQ(servers->requests(Route::AnnouncementVersion), 0) << "nothing is asked before the editor opens";
  toggleEditorByBall();
  const auto alerts = announcementAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  const auto& alert = *alerts.front();
  EXPECT_EQ(alert.titleLabel()->text(), "提示");
  EXPECT_EQ(alert.detailText()->text(), kVersion8Text) << "the served text, unchanged";
  ASSERT_EQ(alert.buttonArray().size(), 1u);
  EXPECT_EQ(alert.buttonArray()[0]->currentTitle(), "知道了");
  EXPECT_EQ(alert.imageView(), nullptr);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/online/pictures/announcement-alert.png");
  EXPECT_EQ(acknowledged(), 7) << "not yet: the player has not closed it";

  pressAlertButton(alert);
  EXPECT_TRUE(announcementAlerts().empty());
  EXPECT_EQ(acknowledged(), 8);
  EXPECT_NE(plat::files::read(plat::UserDefaults::standard()->path()).value_or("").find("VMPushMessageVersion"),
            std::string::npos)
      << "written to the defaults' file at once";
  EXPECT_TRUE(game.events().empty()) << "the finger was the alert's";

  closeEditor();
  toggleEditorByBall();
  EXPECT_TRUE(announcementAlerts().empty());
  EXPECT_EQ(servers->requests(Route::AnnouncementVersion), 1) << "a second opening in the process asks nothing";
  EXPECT_EQ(servers->requests(Route::AnnouncementText), 1);
}

TEST_F(VMPushMessageManagerTest, ALaterProcessShowsOnlyANewerVersionAndAnAlertLeftOpenComesBack) {
  acknowledge(8);
  startWithBall();
  toggleEditorByBall();
  EXPECT_TRUE(announcementAlerts().empty()) << "version 8 is acknowledged";
  EXPECT_EQ(servers->requests(Route::AnnouncementVersion), 1);
  EXPECT_EQ(servers->requests(Route::AnnouncementText), 0) << "the same version is not downloaded";

  plat::files::writeAtomically(fixtures / "announcements.json", Json{{world.bundleIdentifier(), 9}}.dump());
  nextProcessOpensTheEditor();
  ASSERT_EQ(announcementAlerts().size(), 1u);
  EXPECT_EQ(announcementAlerts().front()->detailText()->text(), kVersion9Text);

  // The game ends with the alert still up: the next process shows it again.
  nextProcessOpensTheEditor();
  ASSERT_EQ(announcementAlerts().size(), 1u);
  EXPECT_EQ(announcementAlerts().front()->detailText()->text(), kVersion9Text);
  pressAlertButton(*announcementAlerts().front());
  EXPECT_EQ(acknowledged(), 9);
  nextProcessOpensTheEditor();
  EXPECT_TRUE(announcementAlerts().empty());
}

TEST_F(VMPushMessageManagerTest, TheFirstCheckEverAcknowledgesWhatIsThereWithoutShowingIt) {
  startWithBall();
  toggleEditorByBall();
  EXPECT_TRUE(announcementAlerts().empty());
  EXPECT_EQ(acknowledged(), 8);
  EXPECT_EQ(servers->requests(Route::AnnouncementText), 0);
}

TEST_F(VMPushMessageManagerTest, AFirstCheckWithoutTheServerAcknowledgesNothingSoTheNextProcessShowsTheAnnouncement) {
  servers->setFault(Route::AnnouncementVersion, Fault::Status500);
  startWithBall();
  toggleEditorByBall();
  EXPECT_EQ(acknowledged(), 0);
  servers->setFault(Route::AnnouncementVersion, Fault::None);
  nextProcessOpensTheEditor();
  ASSERT_EQ(announcementAlerts().size(), 1u);
  EXPECT_EQ(announcementAlerts().front()->detailText()->text(), kVersion8Text);
}

TEST_F(VMPushMessageManagerTest, WithoutTheServerSetNothingIsAskedOrStoredAndTheLogSaysSo) {
  ASSERT_TRUE(plat::Settings::shared()->write(Json{{"companionPort", LoopbackServer::closedPort()}}));
  plat::LogCapture log;
  startWithBall();
  toggleEditorByBall();
  EXPECT_TRUE(log.contains("routeApiHost is not set"));
  EXPECT_TRUE(acknowledged().is_null()) << "a later run with the server still starts afresh";
  EXPECT_EQ(servers->requests(Route::AnnouncementVersion), 0);
}

TEST_F(VMPushMessageManagerTest, EveryServerFaultShowsNothingAndAcknowledgesNothing) {
  acknowledge(7);
  const std::pair<const char*, Fault> faults[] = {{"500", Fault::Status500},
                                                  {"html", Fault::HtmlPage},
                                                  {"garbage", Fault::Garbage},
                                                  {"delay", Fault::Delay},
                                                  {"close", Fault::CloseMidBody}};
  bool first = true;
  for (const Route route : {Route::AnnouncementVersion, Route::AnnouncementText})
    for (const auto& [name, fault] : faults) {
      SCOPED_TRACE(std::string(sim::MakerServers::routeName(route)) + " " + name);
      servers->setFault(Route::AnnouncementVersion, Fault::None);
      servers->setFault(Route::AnnouncementText, Fault::None);
      servers->setFault(route, fault, 1.5);
      if (!first) {
        alertsGoWithTheProcess();
        world.restartProcess();
      }
      first = false;
      startWithBall();
      toggleEditorByBall();
      EXPECT_TRUE(announcementAlerts().empty());
      EXPECT_EQ(acknowledged(), 7);
    }
  EXPECT_EQ(servers->requests(Route::AnnouncementVersion), 10);
  EXPECT_EQ(servers->requests(Route::AnnouncementText), 5) << "asked only once the version came";
}

// A text beyond the limit is a file served in the announcement's place: the
// alert would freeze the game measuring it (a megabyte, seconds).
TEST_F(VMPushMessageManagerTest, AnEmptyUndecodableOrOverlongTextShowsNothingSoTheNextProcessTriesAgain) {
  acknowledge(7);
  const auto text = fixtures / "logFile" / world.bundleIdentifier() / "8";
  // Whole characters up to exactly the limit.
  std::string longest;
  while (longest.size() + 3 <= VMPushMessageManager::kMaxTextBytes) longest += "公";
  longest.resize(VMPushMessageManager::kMaxTextBytes, 'a');
  for (const std::string& body : {std::string(), std::string("\xE5\x85\xAC\xE5", 4), longest + "a"}) {
    SCOPED_TRACE(body.size());
    plat::files::writeAtomically(text, body);
    plat::LogCapture log;
    nextProcessOpensTheEditor();
    EXPECT_TRUE(announcementAlerts().empty());
    EXPECT_EQ(acknowledged(), 7);
    EXPECT_EQ(log.contains("more than an alert shows"), body.size() > VMPushMessageManager::kMaxTextBytes);
  }
  for (const std::string& body : {longest, kVersion8Text}) {
    plat::files::writeAtomically(text, body);
    nextProcessOpensTheEditor();
    ASSERT_EQ(announcementAlerts().size(), 1u);
    EXPECT_EQ(announcementAlerts().front()->detailText()->text(), body);
  }
}

TEST_F(VMPushMessageManagerTest, AnErrorStatusIsNoVersionWhateverItsBodySays) {
  acknowledge(7);
  servers.reset();
  LoopbackServer server;
  server
      .post(".*",
            [](const httplib::Request&, httplib::Response& res) {
              res.status = 503;
              res.set_content(R"({"error":0,"data":{"version":9}})", "application/json");
            })
      .get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("404 Not Found", "text/plain");
      });
  server.start();
  ASSERT_TRUE(plat::Settings::shared()->write(Json{{"companionPort", LoopbackServer::closedPort()},
                                                   {"routeApiHost", "127.0.0.1"},
                                                   {"routeApiPort", server.port()},
                                                   {"contentBase", server.url("")}}));
  auto manager = VMPushMessageManager::sharedManager();
  EXPECT_EQ(manager->getMaxVersion(), 0);
  EXPECT_EQ(manager->messageText(9), std::nullopt) << "an error page is no announcement";
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(VMPushMessageManagerTest, TheRequestsCarryTheSessionSettingAndTheGameWhichTheLogNeverShows) {
  acknowledge(7);
  const std::string session = servers->settings()["routeSession"];
  plat::LogCapture log;
  startWithBall();
  toggleEditorByBall();
  ASSERT_EQ(announcementAlerts().size(), 1u) << "the servers answer only their own session";
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(session), std::string::npos) << line;
}

// The version request and the text both name a re-signed game by its
// identifier without the brand's prefix.
TEST(VMPushMessageResignedTest, AReSignedGameIsNamedWithoutThePrefixInTheVersionRequestAndTheTextPath) {
  plat::World world(worldOfGame("velmora85.com.tencent.smoba"));
  LoopbackServer server;
  server
      .post(".*",
            [](const httplib::Request&, httplib::Response& res) {
              res.set_content(R"({"error":0,"data":{"version":3}})", "application/json");
            })
      .get("/logFile/com.tencent.smoba/3", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("公告", "text/plain; charset=utf-8");
      });
  server.start();
  ASSERT_TRUE(plat::Settings::shared()->write(Json{{"routeApiHost", "127.0.0.1"},
                                                   {"routeApiPort", server.port()},
                                                   {"routeSession", "0f3c9a1e-5b7d-4c2a-9e8f-1a2b3c4d5e6f"},
                                                   {"contentBase", server.url("")}}));
  auto manager = VMPushMessageManager::sharedManager();
  EXPECT_EQ(manager->getMaxVersion(), 3);
  EXPECT_EQ(manager->messageText(3), "公告");
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].target, "/?r=api/i/igame/getversion");
  EXPECT_EQ(seen[0].body,
            R"(body={"session":"0f3c9a1e-5b7d-4c2a-9e8f-1a2b3c4d5e6f","data":{"bundleid":"com.tencent.smoba"}})");
  EXPECT_EQ(seen[1].target, "/logFile/com.tencent.smoba/3");
}

TEST(VMPushMessageReplyTest, OnlyAJsonObjectWithErrorZeroGivesItsVersion) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {R"({"error":0,"data":{"version":12}})", 12},
      {R"({"error":"0","data":{"version":"13"}})", 13},
      {R"({"error":0,"data":{"version":-2}})", -2},
      {R"({"error":0,"data":{}})", 0},
      {R"({"error":0,"data":[12]})", 0},
      {R"({"error":1,"data":{"version":12}})", 0},
      {R"({"data":{"version":12}})", 0},
      {R"({"error":null,"data":{"version":12}})", 0},
      {R"({"error":{},"data":{"version":12}})", 0},
      {R"([0,12])", 0},
      {"<html>502 Bad Gateway</html>", 0},
      {"", 0},
  };
  for (const auto& [body, version] : cases) EXPECT_EQ(VMPushMessageManager::versionOfReply(body), version) << body;

  // What is no answer at all is said, with what came.
  const std::pair<const char*, const char*> unread[] = {
      {"[0,12]",
       "VMPushMessageManager: the announcement version's answer is a JSON array, not an object; taken as "
       "version 0"},
      {"12",
       "VMPushMessageManager: the announcement version's answer is a JSON number, not an object; taken as "
       "version 0"},
      {"<html>502 Bad Gateway</html>", "VMPushMessageManager: the announcement version's answer: syntax error"},
  };
  for (const auto& [body, said] : unread) {
    plat::LogCapture log;
    EXPECT_EQ(VMPushMessageManager::versionOfReply(body), 0) << body;
    EXPECT_TRUE(log.contains(said)) << body << ": " << (log.lines().empty() ? "" : log.lines().back());
  }
}
