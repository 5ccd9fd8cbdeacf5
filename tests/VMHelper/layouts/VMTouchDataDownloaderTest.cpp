#include "VMHelper/layouts/VMTouchDataDownloader.h"

#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "sim/servers/MakerServers.h"
#include "support/BundleFixture.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using plat::Json;
using Fault = sim::MakerServers::Fault;
using Route = sim::MakerServers::Route;

namespace {

constexpr const char* kGameId = "com.velmora.demo";

// A 812x375 layout line holding these records; the first line may be given as it is written.
std::string layoutsTextOf(const std::string& versionLine, const Json& records) {
  return versionLine + "\nnot read\n" + Json{{"data", {{"812*375", records}}}}.dump() + "\n";
}
std::string layoutsTextOf(int version, const Json& records) { return layoutsTextOf(std::to_string(version), records); }

// A record named `name`: a tap on key 4.
Json tapRecord(const std::string& name) {
  const Json tap = {{"4", {{"keyType", "normal"}, {"normal", {{"x", "400"}, {"y", "250"}}}}}};
  return {{"info", {{"name", name}}}, {"data", {{"keysConfig", tap}}}};
}

// A record named `name` for the mouse: the pointer ("normalMouse", which makes
// it a kind-"1" layout) and the view steered by the mouse. With `binds` NO its
// view control names no kind, and nothing binds.
Json mouseRecord(const std::string& name, bool binds = true) {
  const Json fps = {{"x", "600"}, {"y", "180"}, {"r", 60}, {"v", 2}};
  const Json mouseXY = {{"normalMouse", {{"v", 2}, {"clickKeyId", 25}}},
                        {"specialMouse", {{"specialMode", binds ? "fps" : "none"}, {"fps", fps}}}};
  return {{"info", {{"name", name}}}, {"data", {{"mouseConfig", {{"mouseXY", mouseXY}}}}}};
}

// A default-layouts text of that version whose one 812x375 record is named `name`.
std::string layoutsText(const std::string& versionLine, const std::string& name) {
  return layoutsTextOf(versionLine, Json::array({tapRecord(name)}));
}
std::string layoutsText(int version, const std::string& name) { return layoutsText(std::to_string(version), name); }

// An object nested `levels` deep: well-formed, within the reader's limits.
Json nestedObject(int levels) {
  Json value = Json::object();
  for (int i = 1; i < levels; ++i) value = Json{{"a", std::move(value)}};
  return value;
}

std::string firstName(const Json& records) {
  return records.is_array() && !records.empty() ? records[0]["info"]["name"].get<std::string>() : "(none)";
}

}  // namespace

// The game's layouts on the servers are version 2, the cache (when a test
// writes one) version 1, the resource bundle's copy version 1 too.
class VMTouchDataDownloaderTest : public WorldTest {
 protected:
  std::filesystem::path fixtures = world.sandbox() / "tmp/servers";
  std::unique_ptr<sim::MakerServers> servers;
  std::filesystem::path cache = world.sandbox() / "Library/Caches/VM_defaultDatas1_com.velmora.demo";

  void SetUp() override {
    const std::string dir = std::string("touch/2018downloads/") + kGameId + "/";
    fixture::makeFolder(fixtures, {{dir + "ios.dat." + kGameId, layoutsText(2, "server")}});
    servers = std::make_unique<sim::MakerServers>(fixtures);
    fixture::makeFolder(world.sandbox() / "tmp/injected/touchSettingBundle.bundle",
                        {{std::string(kGameId) + "/ios.dat." + kGameId, layoutsText(1, "bundle")}});
    // A slow server is given up on after half a second instead of ten.
    writeSettings({{"requestTimeoutLimit", 0.5}});
  }
  // The servers' settings, the bundle above, and `extra` over them.
  void writeSettings(const Json& extra) {
    Json settings = servers->settings();
    settings["resourcesPath"] = (world.sandbox() / "tmp/injected").string();
    for (const auto& [name, value] : extra.items()) settings[name] = value;
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
  }
  std::shared_ptr<VMTouchDataDownloader> downloader() { return VMTouchDataDownloader::sharedManager(); }
};

TEST_F(VMTouchDataDownloaderTest, TheAddressesNameTheGameTwiceOnTheLayoutServer) {
  const std::string base = "http://127.0.0.1:" + std::to_string(servers->port());
  EXPECT_EQ(downloader()->verUrl(), base + "/touch/2018downloads/com.velmora.demo/ios.ver.com.velmora.demo");
  EXPECT_EQ(downloader()->datUrl(), base + "/touch/2018downloads/com.velmora.demo/ios.dat.com.velmora.demo");
}

TEST_F(VMTouchDataDownloaderTest, ANewerVersionIsDownloadedAndCachedAndAFailingDownloadKeepsTheCache) {
  struct Case {
    const char* what;
    Fault fault;
    const char* taken;
  };
  const Case cases[] = {
      {"a sound answer", Fault::None, "server"},  {"status 500", Fault::Status500, "cache"},
      {"an HTML page", Fault::HtmlPage, "cache"}, {"a connection closed mid-body", Fault::CloseMidBody, "cache"},
      {"garbage", Fault::Garbage, "cache"},       {"an answer after the time-out", Fault::Delay, "cache"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(plat::files::writeAtomically(cache, layoutsText(1, "cache")));
    servers->setFault(Route::LayoutData, c.fault, 1.5);
    EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), c.taken);
    const std::string expected = c.taken == std::string("server") ? layoutsText(2, "server") : layoutsText(1, "cache");
    EXPECT_EQ(plat::files::read(cache), expected);
  }
}

TEST_F(VMTouchDataDownloaderTest, AnUnreadableOrMissingCacheGivesWayToTheBundleCopyWhenTheServerIsDown) {
  servers.reset();  // nothing answers on its port any more
  for (const char* cached : {"", "7\nnot read\n{\"data\": [", "not a version\n\n{\"data\": {}}\n"}) {
    SCOPED_TRACE(cached);
    plat::files::remove(cache);
    if (*cached) {
      ASSERT_TRUE(plat::files::writeAtomically(cache, cached));
    }
    EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), "bundle");
  }
}

TEST_F(VMTouchDataDownloaderTest, AVersionOfSixCharactersIsNoAnswerAndIsAskedThreeTimes) {
  fixture::makeFolder(fixtures, {{std::string("touch/2018downloads/") + kGameId + "/ios.ver." + kGameId, "123456\n"}});
  ASSERT_TRUE(plat::files::writeAtomically(cache, layoutsText(1, "cache")));
  EXPECT_EQ(downloader()->getServerDataVersion(), -1);
  EXPECT_EQ(servers->requests(Route::LayoutVersion), 3);
  EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), "cache");
  EXPECT_EQ(servers->requests(Route::LayoutData), 0);
}

TEST_F(VMTouchDataDownloaderTest, ACachedVersionLineIsReadForItsNumberWhateverFollowsIt) {
  for (const char* line : {"2\r", "2 ", " 2"}) {
    SCOPED_TRACE(line);
    ASSERT_TRUE(plat::files::writeAtomically(cache, layoutsText(line, "cache")));
    EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), "cache") << "version 2, as the server's";
    EXPECT_EQ(servers->requests(Route::LayoutData), 0);
  }
}

TEST_F(VMTouchDataDownloaderTest, TheSameVersionIsNotDownloadedAgain) {
  ASSERT_TRUE(plat::files::writeAtomically(cache, layoutsText(2, "cache")));
  EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), "cache");
  EXPECT_EQ(servers->requests(Route::LayoutVersion), 1);
  EXPECT_EQ(servers->requests(Route::LayoutData), 0);
}

TEST_F(VMTouchDataDownloaderTest, RecordsAreThoseOfTheScreenSizeWithTypeAndKindFilledIn) {
  const Json mouse = {{"info", {{"name", "m"}}}, {"data", {{"mouseConfig", {{"mouseXY", {{"normalMouse", {}}}}}}}}};
  const Json typed = {{"info", {{"name", "t"}, {"type", "1"}, {"kind", "3"}}}, {"data", Json::object()}};
  const std::string text = "4\n\n" + Json{{"data", {{"812*375", {mouse, typed, 5}}, {"667*375", {typed}}}}}.dump();
  const Json records = downloader()->dataString2Array(text);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["info"], (Json{{"name", "m"}, {"type", "0"}, {"kind", "1"}}));
  EXPECT_EQ(records[1]["info"], typed["info"]);
  for (const char* bad :
       {"4\n\n", "4\n{}", "4\n\n{\"data\": {\"667*375\": [{}]}}", "4\n\n{\"data\": {\"812*375\": []}}"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(downloader()->dataString2Array(bad).is_null());
  }
}

// Each record is given its "info.type" and "info.kind": "{}", two bytes,
// would become three values more, and a text of a million of them hundreds
// of MB.
TEST_F(VMTouchDataDownloaderTest, RecordsWithoutALayoutAreLeftOutAndWhatIsFilledInCountsAgainstTheValues) {
  const Json junk = Json::array({Json::object(), Json{{"info", {{"name", "no layout"}}}}, Json{{"data", 5}},
                                 Json{{"data", Json::array()}}, tapRecord("kept")});
  const Json records = downloader()->dataString2Array(layoutsTextOf(3, junk));
  ASSERT_EQ(records.size(), 1u) << records.dump();
  EXPECT_EQ(records[0]["info"], (Json{{"name", "kept"}, {"type", "0"}, {"kind", "0"}}));
  EXPECT_TRUE(downloader()->dataString2Array(layoutsTextOf(3, Json::array({Json::object()}))).is_null());

  // Beside another screen's list of `zeros` values, the one record of ten
  // values is given two: with 999,984 the text and what is filled in hold a
  // million, one more is past the limit.
  const auto textWith = [](std::size_t zeros) {
    std::string other;
    other.reserve(zeros * 2);
    for (std::size_t i = 0; i < zeros; ++i) other += i ? ",0" : "0";
    return "3\n\n{\"data\":{\"667*375\":[" + other + "],\"812*375\":[" + tapRecord("a").dump() + "]}}";
  };
  EXPECT_EQ(firstName(downloader()->dataString2Array(textWith(999'984))), "a");
  plat::LogCapture log;
  EXPECT_TRUE(downloader()->dataString2Array(textWith(999'985)).is_null());
  EXPECT_TRUE(log.contains("the records with their info filled in hold more than 1000000 values; not taken"));
}

// An answer refused for what it holds says which limit refused it, so that
// whoever publishes the layouts knows what to cut.
TEST_F(VMTouchDataDownloaderTest, AnAnswerRefusedForItsValuesSaysWhichLimitRefusedIt) {
  const auto lineOf = [](std::size_t zeros) {
    std::string list;
    list.reserve(zeros * 2);
    for (std::size_t i = 0; i < zeros; ++i) list += i ? ",0" : "0";
    return list;
  };
  const std::string values = std::to_string(plat::limits::kMaxJsonValues);
  // The simulated servers serve no fixture larger than a JSON text may be:
  // the answers come from a server of this test's own, in their whole length.
  LoopbackServer layoutServer;
  std::string answer;
  layoutServer.get(".*/ios\\.ver\\..*",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("2", "text/plain"); });
  layoutServer.get(".*/ios\\.dat\\..*", [&answer](const httplib::Request&, httplib::Response& res) {
    res.set_content(answer, "text/plain");
  });
  layoutServer.start();
  // Tens of MB take longer than the half second the other tests allow.
  writeSettings({{"layoutPort", layoutServer.port()}});
  struct Case {
    const char* what;
    std::string answer;
    std::string said;
  };
  const Case cases[] = {
      {"too many values", "2\n\n{\"data\":{\"667*375\":[" + lineOf(plat::limits::kMaxJsonValues) + "]}}",
       "holds more than " + values + " values"},
      {"too many once the records are filled in",
       "2\n\n{\"data\":{\"667*375\":[" + lineOf(999'985) + "],\"812*375\":[" + tapRecord("a").dump() + "]}}",
       "the records with their info filled in hold more than " + values + " values"},
      {"nested too deep", "2\n\n{\"data\":" + std::string(600, '[') + std::string(600, ']') + "}",
       "nested deeper than " + std::to_string(plat::limits::kMaxNesting) + " levels"},
      {"a layout line too large", "2\n\n{\"data\":{}}" + std::string(plat::limits::kMaxJsonBytes, ' '),
       "larger than " + std::to_string(plat::limits::kMaxJsonBytes) + " bytes"},
      {"no JSON", "2\n\n{\"data\": [", "not well-formed JSON"},
      {"no version", "v2\n\n{\"data\":{}}", "no version on its first line"},
      {"too few lines", "2\n{\"data\":{}}", "fewer than three lines"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answer = c.answer;
    ASSERT_TRUE(plat::files::writeAtomically(cache, layoutsText(1, "cache")));
    plat::LogCapture log;
    EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), "cache");
    EXPECT_TRUE(
        log.contains("VMTouchDataDownloader: the downloaded default layouts: " + c.said + "; the local copy stays"))
        << testing::PrintToString(log.lines());
  }
}

TEST_F(VMTouchDataDownloaderTest, AWellFormedAnswerThatBindsNothingForThisScreenKeepsTheCache) {
  const auto named = [](const Json& data) { return Json{{"info", {{"name", "server"}}}, {"data", data}}; };
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a text in place of the records", "2\n\n{\"data\": {\"812*375\": \"hello\"}}\n"},
      {"sections as numbers", layoutsTextOf(2, Json::array({named({{"keysConfig", 5}, {"joySticksConfig", 6}})}))},
      {"no sections", layoutsTextOf(2, Json::array({named(Json::object())}))},
      {"an object nested 510 deep", layoutsTextOf(2, Json::array({named(nestedObject(505))}))},
      {"records of another screen only",
       "2\n\n" + Json{{"data", {{"667*375", Json::array({tapRecord("server")})}}}}.dump()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::makeFolder(fixtures, {{std::string("touch/2018downloads/") + kGameId + "/ios.dat." + kGameId, c.text}});
    ASSERT_TRUE(plat::files::writeAtomically(cache, layoutsText(1, "cache")));
    EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), "cache");
    EXPECT_EQ(plat::files::read(cache), layoutsText(1, "cache"));
  }
}

// The store serves a controller the default layout of its device kind: an
// answer without one for a kind the cache served would leave that kind's
// players a blank layout that binds nothing.
TEST_F(VMTouchDataDownloaderTest, AnAnswerIsTakenOnlyWithALayoutThatBindsForEveryDeviceKindTheCacheServes) {
  struct Case {
    const char* what;
    Json cached;
    Json answer;
    const char* taken;  // the first record's name
  };
  const Case cases[] = {
      {"a mouse's layout alone where the cache has the pads'", Json::array({tapRecord("cache")}),
       Json::array({mouseRecord("server")}), "cache"},
      {"the pads' alone where the cache has a mouse's too", Json::array({tapRecord("cache"), mouseRecord("mouse")}),
       Json::array({tapRecord("server")}), "cache"},
      {"a mouse's beside the pads'", Json::array({tapRecord("cache")}),
       Json::array({mouseRecord("server"), tapRecord("pads")}), "server"},
      {"the pads' alone where the cache's mouse layout binds nothing",
       Json::array({tapRecord("cache"), mouseRecord("mouse", false)}), Json::array({tapRecord("server")}), "server"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string answer = layoutsTextOf(2, c.answer);
    fixture::makeFolder(fixtures, {{std::string("touch/2018downloads/") + kGameId + "/ios.dat." + kGameId, answer}});
    ASSERT_TRUE(plat::files::writeAtomically(cache, layoutsTextOf(1, c.cached)));
    plat::LogCapture log;
    EXPECT_EQ(firstName(downloader()->loadDefaultDatas()), c.taken);
    const bool taken = c.taken != std::string("cache");
    EXPECT_EQ(plat::files::read(cache), taken ? answer : layoutsTextOf(1, c.cached));
    EXPECT_EQ(log.contains("the downloaded default layouts hold no layout of device kind"), !taken);
  }
}

TEST_F(VMTouchDataDownloaderTest, AVersionCheckThatGetsNoAnswerSaysWhyWhetherItFailedOrTimedOut) {
  struct Case {
    const char* what;
    Fault fault;
    const char* said;
  };
  const Case cases[] = {
      {"a time-out", Fault::Delay, "(timed out)"},
      {"status 500", Fault::Status500, "(status 500)"},
      {"garbage", Fault::Garbage, "(no version)"},
      // At once, each of the three: it ran to the time-out of each.
      {"an empty answer", Fault::EmptyBody, "(an empty answer)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    servers->setFault(Route::LayoutVersion, c.fault, 1.5);
    plat::LogCapture log;
    EXPECT_EQ(downloader()->getServerDataVersion(), -1);
    EXPECT_TRUE(log.contains(std::string("the default-layout version was not answered in 3 tries ") + c.said));
  }
}
