#include "sim/servers/MakerServers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/URLSession.h"
#include "platform/services/ObjectStorage.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using plat::Json;
using Fault = sim::MakerServers::Fault;
using Route = sim::MakerServers::Route;

namespace {
const char* kDat = "touch/2018downloads/com.a.b/ios.dat.com.a.b";
}  // namespace

class MakerServersTest : public WorldTest {
 protected:
  std::filesystem::path fixtures =
      fixture::makeFolder(world.sandbox() / "tmp/servers", {{"games.json", R"({"com.a.b": 3})"},
                                                            {kDat, "7\nx\n{}\n"},
                                                            {"upgrade/new/igamepads.json", "[]"},
                                                            {"firewares/version/0xa1-A-4660", "3.9\n"}});
  sim::MakerServers servers{fixtures};

  plat::URLResponse ask(const std::string& pathAndQuery, const std::string& body = {}) {
    plat::URLRequest request("http://127.0.0.1:" + std::to_string(servers.port()) + pathAndQuery,
                             plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 5);
    if (!body.empty()) {
      request.httpMethod = "POST";
      request.httpBody = body;
    }
    return plat::URLSession::sharedSession()->sendSynchronousRequest(request);
  }
};

TEST_F(MakerServersTest, EachRouteAnswersFromItsFixtureAndEverythingElseIs404) {
  struct Case {
    std::string path;
    long status;
    std::string body;
  };
  const Case cases[] = {
      {std::string("/") + kDat, 200, "7\nx\n{}\n"},
      {"/touch/2018downloads/com.a.b/ios.ver.com.a.b", 200, "7\n"},  // the text's own version
      {"/upgrade/new/igamepads.json", 200, "[]"},
      {"/touch/2018downloads/com.c.d/ios.dat.com.c.d", 404, "no fixture"},
      {"/touch/2018downloads/com.a.b/ios.dat.com.c.d", 404, "no such route"},
      {"/games.json", 404, "no such route"},
      {"/touch/2018downloads/..%2F..%2Fgames.json/ios.dat..%2F..%2Fgames.json", 404, "no such route"},
      {"/firewares/version/0xa1-A-4660", 200, "3.9\n"},
      // An image the store has no key for answers as the store does.
      {"/firewares/version/0xa1-A-4661", 404,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>NoSuchKey</Code>"
       "<Message>The specified key does not exist.</Message></Error>"},
      {"/firewares/version/0xa1-B-4660", 404, "no such route"},
      {"/firewares/version/0x..-A-1", 404, "no such route"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto r = ask(c.path);
    EXPECT_EQ(r.statusCode, c.status);
    EXPECT_EQ(r.body, c.body);
  }
  const auto check = ask("/?r=api/i/bundleid/check", R"(body={"session":"","data":{"bundleid":"com.a.b"}})");
  EXPECT_EQ(check.body, R"({"error":3,"msg":"ok"})");
  EXPECT_EQ(servers.requests(Route::LayoutData), 2);
  EXPECT_EQ(servers.requests(Route::GameCheck), 1);
  EXPECT_EQ(servers.requests(Route::FirmwareVersion), 2);
}

TEST_F(MakerServersTest, ARouteMisbehavesAsToldAndTheOthersStaySound) {
  const std::string dat = std::string("/") + kDat;
  servers.setFault(Route::LayoutData, Fault::Status500);
  EXPECT_EQ(ask(dat).statusCode, 500);
  EXPECT_EQ(ask("/upgrade/new/igamepads.json").statusCode, 200);

  servers.setFault(Route::LayoutData, Fault::HtmlPage);
  auto r = ask(dat);
  EXPECT_EQ(r.statusCode, 200);
  EXPECT_EQ(r.body.rfind("<html>", 0), 0u);

  servers.setFault(Route::LayoutData, Fault::Garbage);
  r = ask(dat);
  EXPECT_EQ(r.statusCode, 200);
  EXPECT_NE(r.body, "7\nx\n{}\n");

  servers.setFault(Route::LayoutData, Fault::CloseMidBody);
  EXPECT_FALSE(ask(dat).isSuccess());

  servers.setFault(Route::LayoutData, Fault::None);
  EXPECT_EQ(ask(dat).body, "7\nx\n{}\n");
}

// An answer of no bytes still says its length, 0: without it the client reads
// until the connection closes, which a kept-alive one never does, and every
// empty answer ran to the client's time-out (half a second here, to show it).
TEST_F(MakerServersTest, AnEmptyAnswerOfEveryRouteArrivesAtOnceAsTwoHundredWithNothing) {
  struct Case {
    Route route;
    const char* method;
    const char* path;
    Fault fault;
  };
  const Case cases[] = {
      {Route::GameCheck, "POST", "/?r=api/i/bundleid/check", Fault::EmptyBody},
      {Route::LayoutVersion, "GET", "/touch/2018downloads/com.a.b/ios.ver.com.a.b", Fault::EmptyBody},
      {Route::LayoutData, "GET", "/touch/2018downloads/com.a.b/ios.dat.com.a.b", Fault::EmptyBody},
      {Route::DeviceList, "GET", "/upgrade/new/igamepads.json", Fault::EmptyBody},
      {Route::Credentials, "POST", "/user/get-oss-config-authorization", Fault::EmptyBody},
      {Route::ObjectStore, "GET", "/oss/vm-layouts/layouts/com.a.b/x", Fault::EmptyBody},
      {Route::ObjectStore, "PUT", "/oss/vm-layouts/layouts/com.a.b/x", Fault::EmptyBody},
      {Route::PatchNumber, "GET", "/ios/fixversion/3.156", Fault::EmptyBody},
      {Route::FirmwareVersion, "GET", "/firewares/version/0xa1-A-4660", Fault::EmptyBody},
      {Route::PatchPackage, "GET", "/vmhelper/3.156/v1.zip", Fault::EmptyBody},
      {Route::AnnouncementVersion, "POST", "/?r=api/i/igame/getversion", Fault::EmptyBody},
      {Route::AnnouncementText, "GET", "/logFile/com.a.b/1", Fault::EmptyBody},
      // Fixtures left empty.
      {Route::LayoutVersion, "GET", "/touch/2018downloads/com.e.f/ios.ver.com.e.f", Fault::None},
      {Route::LayoutData, "GET", "/touch/2018downloads/com.e.f/ios.dat.com.e.f", Fault::None},
      // And one whose connection is to close mid-body closes it.
      {Route::LayoutData, "GET", "/touch/2018downloads/com.e.f/ios.dat.com.e.f", Fault::CloseMidBody},
  };
  for (const char* file : {"ios.ver.com.e.f", "ios.dat.com.e.f"})
    plat::files::writeAtomically(fixtures / "touch/2018downloads/com.e.f" / file, "");
  std::vector<std::string> named;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    servers.setFault(c.route, c.fault);
    plat::URLRequest request("http://127.0.0.1:" + std::to_string(servers.port()) + c.path,
                             plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 0.5);
    request.httpMethod = c.method;
    const std::int64_t before = servers.requests(c.route);
    const auto r = plat::URLSession::sharedSession()->sendSynchronousRequest(request);
    EXPECT_EQ(servers.requests(c.route), before + 1) << "the route of the path";
    servers.setFault(c.route, Fault::None);
    if (c.fault == Fault::CloseMidBody) {
      ASSERT_TRUE(r.error);
      EXPECT_EQ(r.error->code, plat::URLError::kNetworkConnectionLost);
      continue;
    }
    EXPECT_FALSE(r.error) << r.error->description;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, "");
    named.push_back(sim::MakerServers::routeName(c.route));
  }
  // Every route is among them.
  for (const auto& name : sim::MakerServers::routeNames())
    EXPECT_NE(std::find(named.begin(), named.end(), name), named.end()) << name;
}

// A game's default layouts for many screens run to megabytes, and the
// library waits 10 s for them: the answer must not take the servers longer
// than the copy.
TEST_F(MakerServersTest, ALargeTextArrivesWholeAndUncompressedWithinTheLibrarysTimeOut) {
  // Records of varied numbers, as layouts hold, not one repeated byte that any
  // compressor would make short work of.
  std::string text = "7\nmany screens\n{\"data\":{\"812*375\":[";
  for (std::uint32_t n = 1; text.size() < (std::size_t{7} << 20); n = n * 1103515245u + 12345u)
    text += R"({"x":")" + std::to_string(n % 812) + R"(","y":")" + std::to_string((n >> 12) % 375) + "\"},";
  text += "{}]}}\n";
  plat::files::writeAtomically(fixtures / kDat, text);
  plat::URLRequest request("http://127.0.0.1:" + std::to_string(servers.port()) + "/" + kDat,
                           plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 10);
  const auto r = plat::URLSession::sharedSession()->sendSynchronousRequest(request);
  ASSERT_TRUE(r.isSuccess()) << (r.error ? r.error->description : std::to_string(r.statusCode));
  EXPECT_EQ(r.body.size(), text.size());
  EXPECT_TRUE(r.body == text);
  EXPECT_EQ(r.header("content-encoding"), std::nullopt);
}

// A slow route is slow on the virtual clock: the client gives up at its own
// time-out there, or takes the answer as late as it comes, and neither side
// waits for it in real time.
TEST_F(MakerServersTest, ADelayedRouteAnswersLateOnTheVirtualClockPastTheClientsTimeOutOrWithinIt) {
  const plat::URLRequest request("http://127.0.0.1:" + std::to_string(servers.port()) + "/" + kDat,
                                 plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 10);
  struct Case {
    double delay;
    double heardAt;
    std::string heard;
  };
  for (const Case& c : {Case{12, 10, "timed out"}, Case{2, 2, "7\nx\n{}\n"}}) {
    SCOPED_TRACE(c.delay);
    servers.setFault(Route::LayoutData, Fault::Delay, c.delay);
    auto heardOf = [](const plat::URLResponse& r) { return r.error ? std::string("timed out") : r.body; };
    EXPECT_EQ(heardOf(plat::URLSession::sharedSession()->sendSynchronousRequest(request)), c.heard);

    const plat::Nanos asked = world.clock().now();
    std::optional<std::string> heard;
    plat::URLSession::sharedSession()
        ->dataTaskWithRequest(request, [&](const plat::URLResponse& r) { heard = heardOf(r); })
        ->resume();
    world.runUntilIdle();
    EXPECT_FALSE(heard);
    ASSERT_TRUE(world.dispatcher().runUntil([&] { return heard.has_value(); }, plat::fromSeconds(60)));
    EXPECT_EQ(*heard, c.heard);
    EXPECT_EQ(world.clock().now() - asked, plat::fromSeconds(c.heardAt));
  }
  EXPECT_EQ(servers.requests(Route::LayoutData), 4);
}

TEST_F(MakerServersTest, ItsSettingsPointEveryHostAtItsPort) {
  const Json s = servers.settings();
  for (const char* host : {"routeApiHost", "layoutHost", "updateHost"}) EXPECT_EQ(s[host], "127.0.0.1") << host;
  for (const char* port : {"routeApiPort", "layoutPort", "updatePort"}) EXPECT_EQ(s[port], servers.port()) << port;
  const std::string base = "http://127.0.0.1:" + std::to_string(servers.port());
  for (const char* b : {"firmwareBase", "contentBase", "staticBase", "interContentBase"}) EXPECT_EQ(s[b], base) << b;
}

TEST_F(MakerServersTest, TheOnlineRoutesRefuseWhatTheyDidNotSignOrIssue) {
  const auto settings = servers.settings();
  EXPECT_EQ(settings["apiHost"], "127.0.0.1");
  EXPECT_EQ(settings["apiPort"], servers.port());
  EXPECT_EQ(settings["apiKey"].get<std::string>().size(), 7u);
  EXPECT_EQ(settings["signKey"].get<std::string>().size(), 11u);

  const std::string apiKey = settings["apiKey"];
  const std::string path = "/user/get-oss-config-authorization?";
  const std::string params = "sysver=12.4&appver=3.156&lang=en&apikey=" + apiKey +
                             "&model=iPhone10,3&appchan=ios_xxx&udid=X&screen=812*375&timeZone=8";
  const std::string body = "deviceId=1E2D3C4B-5A69-4788-9766-554433221100";
  for (const std::string& query :
       {params + "&sign=0123456789abcdef0123456789abcdef", params, std::string("sign=x"), std::string()}) {
    SCOPED_TRACE(query);
    const auto r = ask(path + query, body);
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, R"({"ret":0,"message":"签名错误"})");
  }
  EXPECT_EQ(servers.issuedCredentials(), 0);

  plat::ObjectStorageClient stranger("http://127.0.0.1:" + std::to_string(servers.port()) + "/oss",
                                     {"STS.1", "secret", "token"});
  servers.storeObject("layouts/com.a.b/ID", "kept");
  auto get = stranger.getObject(sim::MakerServers::kBucket, "layouts/com.a.b/ID");
  get->waitUntilFinished();
  ASSERT_TRUE(get->error());
  EXPECT_EQ(get->error()->code, 403);
  auto put = stranger.putObject(sim::MakerServers::kBucket, "layouts/com.a.b/ID", "changed");
  put->waitUntilFinished();
  EXPECT_TRUE(put->error());
  EXPECT_EQ(servers.storedObject("layouts/com.a.b/ID"), "kept");
}

TEST_F(MakerServersTest, ThePatchRoutesAnswerTheirFixtures) {
  plat::files::writeAtomically(fixtures / "ios/fixversion/3.156", "4");
  plat::files::writeAtomically(fixtures / "vmhelper/3.156/v4.zip", std::string("PK\x03\x04zip", 7));
  EXPECT_EQ(ask("/ios/fixversion/3.156?ver=1796947200").body, "4");
  EXPECT_EQ(ask("/vmhelper/3.156/v4.zip").body, std::string("PK\x03\x04zip", 7));
  EXPECT_EQ(ask("/vmhelper/3.156/v5.zip").statusCode, 404);
  EXPECT_EQ(ask("/vmhelper/../games.json").statusCode, 404);
  EXPECT_EQ(servers.requests(Route::PatchNumber), 1);
  EXPECT_EQ(servers.requests(Route::PatchPackage), 2);
}

TEST_F(MakerServersTest, TheAnnouncementRoutesAnswerTheirFixturesAndTheVersionOnlyToTheSession) {
  plat::files::writeAtomically(fixtures / "announcements.json", R"({"com.a.b": 5})");
  plat::files::writeAtomically(fixtures / "logFile/com.a.b/5", "新的公告");
  const std::string session = servers.settings()["routeSession"];
  EXPECT_EQ(session.size(), 36u) << session;
  auto version = [&](const std::string& game, const std::string& from) {
    return ask("/?r=api/i/igame/getversion", "body=" + Json{{"session", from}, {"data", {{"bundleid", game}}}}.dump())
        .body;
  };
  EXPECT_EQ(version("com.a.b", session), R"({"error":0,"msg":"ok","data":{"version":5}})");
  EXPECT_EQ(version("com.c.d", session), R"({"error":0,"msg":"ok","data":{"version":0}})") << "no announcement";
  EXPECT_EQ(version("com.a.b", ""), R"({"error":401,"msg":"session expired"})");
  EXPECT_EQ(ask("/logFile/com.a.b/5").body, "新的公告");
  for (const char* path : {"/logFile/com.a.b/6", "/logFile/com.a.b/x", "/logFile/../games.json", "/logFile/com.a.b"})
    EXPECT_EQ(ask(path).statusCode, 404) << path;
  EXPECT_EQ(servers.requests(Route::AnnouncementVersion), 3);
  EXPECT_EQ(servers.requests(Route::AnnouncementText), 2);
}

// With a state folder the store's objects outlive the servers: each is a
// file there, under its key, as soon as the store has it, and the servers of
// the next run take what the folder holds.
TEST_F(MakerServersTest, ObjectsKeptInAStateFolderAreTheObjectsOfTheNextServers) {
  const auto folder = world.sandbox() / "tmp/state";
  std::string error;
  auto none = sim::MakerServers::readKeptObjects(folder, error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->empty()) << "a folder not made yet holds none";
  servers.keepObjectsIn(folder, std::move(*none));
  servers.storeObject("layouts/com.a.b/ID", "first");
  servers.storeObject("layouts/com.a.b/ID", "kept");
  servers.storeObject("layouts/com.c.d/ID", "other game");
  servers.storeObject("layouts/../ID", "a key no file may have");
  EXPECT_EQ(plat::files::read(folder / "layouts/com.a.b/ID"), "kept");
  EXPECT_FALSE(servers.storedObject("layouts/../ID")) << "refused rather than kept in memory alone";

  const auto kept = sim::MakerServers::readKeptObjects(folder, error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(*kept,
            (std::map<std::string, std::string>{{"layouts/com.a.b/ID", "kept"}, {"layouts/com.c.d/ID", "other game"}}));
  sim::MakerServers next{fixtures};
  EXPECT_FALSE(next.storedObject("layouts/com.a.b/ID")) << "without the folder nothing outlives the servers";
  next.keepObjectsIn(folder, *kept);
  EXPECT_EQ(next.storedObject("layouts/com.a.b/ID"), "kept");
}

// A removed object is gone for the store's clients and for the next run's
// servers alike: a store that never had it.
TEST_F(MakerServersTest, ARemovedObjectIsGoneFromTheStoreAndFromItsStateFolder) {
  const auto folder = world.sandbox() / "tmp/state";
  servers.keepObjectsIn(folder, {});
  servers.storeObject("layouts/com.a.b/ID", "kept");
  servers.storeObject("layouts/com.c.d/ID", "other game");
  servers.removeObject("layouts/com.a.b/ID");
  servers.removeObject("layouts/com.a.b/never-stored");
  EXPECT_FALSE(servers.storedObject("layouts/com.a.b/ID"));
  EXPECT_EQ(servers.storedObject("layouts/com.c.d/ID"), "other game");
  std::string error;
  const auto kept = sim::MakerServers::readKeptObjects(folder, error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(*kept, (std::map<std::string, std::string>{{"layouts/com.c.d/ID", "other game"}}));
}

// The folder is outside input: anything but files and folders, a name the
// store never writes, or more than its limits is refused whole, naming the
// file; a write a crash cut short is removed.
TEST_F(MakerServersTest, AStateFolderHoldingAnythingButObjectsIsRefusedWithWhatAndWhere) {
  using Servers = sim::MakerServers;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* error;  // empty: read
  };
  const Case cases[] = {
      {"a link", [](const auto& f) { std::filesystem::create_symlink("/etc", f / "layouts/elsewhere"); },
       "layouts/elsewhere is not a file or folder"},
      {"a pipe", [](const auto& f) { ASSERT_EQ(::mkfifo((f / "layouts/pipe").c_str(), 0600), 0); },
       "layouts/pipe is not a file or folder"},
      {"a name marked as a write's temporary",
       [](const auto& f) { ASSERT_TRUE(plat::files::writeAtomically(f / "layouts/x.tmp-y/ID", "x")); },
       "layouts/x.tmp-y/ID is no object the store keeps"},
      {"more bytes than an answer may carry",
       [](const auto& f) {
         for (const char* name : {"a", "b"}) {
           ASSERT_TRUE(plat::files::writeAtomically(f / "layouts" / name, ""));
           std::filesystem::resize_file(f / "layouts" / name, Servers::kMostKeptBytes / 2 + 1);
         }
       },
       "its objects take more than 64 MiB together"},
      {"more objects than a state keeps",
       [](const auto& f) {
         for (std::size_t i = 0; i <= Servers::kMostKeptObjects; ++i)
           ASSERT_TRUE(plat::files::writeAtomically(f / "layouts" / std::to_string(i), ""));
       },
       "more than 1000 objects"},
      {"the temporary of a cut write",
       [](const auto& f) { ASSERT_TRUE(plat::files::writeAtomically(f / "layouts/com.a.b/ID.tmp-12-3", "half")); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = world.sandbox() / "tmp/state" / c.what;
    ASSERT_TRUE(plat::files::writeAtomically(folder / "layouts/com.a.b/ID", "kept"));
    c.make(folder);
    std::string error;
    const auto objects = Servers::readKeptObjects(folder, error);
    if (*c.error) {
      EXPECT_FALSE(objects);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
      ASSERT_TRUE(objects) << error;
      EXPECT_EQ(*objects, (std::map<std::string, std::string>{{"layouts/com.a.b/ID", "kept"}}));
      EXPECT_FALSE(std::filesystem::exists(folder / "layouts/com.a.b/ID.tmp-12-3"));
    }
  }
}

// A put the state folder cannot keep changes nothing in the store and is
// recorded with the object's file and the reason, once per object and
// reason however often it comes, so that the run can tell it.
TEST_F(MakerServersTest, AnObjectTheStateFolderCannotKeepIsRefusedAndRecordedWithItsFileAndWhy) {
  using NotKept = sim::MakerServers::NotKept;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    std::string key;
    NotKept notKept;  // its file below the folder
  };
  const std::string longName =
      "layouts/com.a.b/" + std::string(plat::files::kLongestFileName - plat::files::longestTemporarySuffix() + 1, 'x');
  const std::string manyObjects = "more than " + std::to_string(sim::MakerServers::kMostKeptObjects) + " objects";
  const Case cases[] = {
      {"a file where a folder goes",
       [](const auto& f) { ASSERT_TRUE(plat::files::writeAtomically(f / "layouts/com.a.b", "a file")); },
       "layouts/com.a.b/ID",
       {"layouts/com.a.b/ID", "layouts/com.a.b/ID", "Not a directory", 500, 2}},
      {"a folder where the object goes",
       [](const auto& f) { std::filesystem::create_directories(f / "layouts/com.a.b/ID"); },
       "layouts/com.a.b/ID",
       {"layouts/com.a.b/ID", "layouts/com.a.b/ID", "Is a directory", 500, 2}},
      {"a key that names no file",
       [](const auto&) {},
       "layouts/../ID",
       {"layouts/../ID", "", "its key names no file", 500, 2}},
      // A write's temporary beside the object's file must fit in a name too.
      {"a name that leaves no room for a write's temporary",
       [](const auto&) {},
       longName,
       {longName, "", "its key names no file", 500, 2}},
      {"the lock file's name",
       [](const auto&) {},
       sim::MakerServers::kLockFileName,
       {sim::MakerServers::kLockFileName, "", "its key names no file", 500, 2}},
      {"one object more than the folder keeps",
       [](const auto&) {},
       "layouts/com.a.b/ID",
       {"layouts/com.a.b/ID", "layouts/com.a.b/ID", "the folder would hold " + manyObjects, 507, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto folder = world.sandbox() / "tmp/not-kept" / c.what;
    std::filesystem::create_directories(folder);
    c.make(folder);
    std::string error;
    auto objects = sim::MakerServers::readKeptObjects(folder, error);
    ASSERT_TRUE(objects) << error;
    if (c.notKept.status == 507)
      for (std::size_t i = 0; i < sim::MakerServers::kMostKeptObjects; ++i)
        objects->emplace("layouts/other/" + std::to_string(i), "");
    sim::MakerServers next{fixtures};
    next.keepObjectsIn(folder, std::move(*objects));
    next.storeObject(c.key, "first");
    next.storeObject(c.key, "second");
    next.storeObject("layouts/com.c.d/ID", "kept");
    EXPECT_FALSE(next.storedObject(c.key)) << "not in the store either";
    NotKept expected = c.notKept;
    if (!expected.file.empty()) expected.file = folder / expected.file;
    const auto notKept = next.objectsNotKept();
    ASSERT_EQ(notKept.size(), c.notKept.status == 507 ? 2u : 1u);
    EXPECT_EQ(notKept[0].key, expected.key);
    EXPECT_EQ(notKept[0].file, expected.file);
    EXPECT_NE(notKept[0].why.find(expected.why), std::string::npos) << notKept[0].why;
    EXPECT_EQ(notKept[0].status, expected.status);
    EXPECT_EQ(notKept[0].puts, expected.puts);
  }
}

// One run at a time holds a state folder: a second lock on it is refused
// while the first is held, by this process or another, and the lock goes
// with its holder however it ends, a process killed included; the lock file
// it leaves is no object.
TEST_F(MakerServersTest, AStateFolderIsHeldByOneRunAtATimeAndItsLockGoesWithItsHolder) {
  using Outcome = sim::StateFolderLock::Outcome;
  const auto folder = world.sandbox() / "tmp/state";
  ASSERT_TRUE(plat::files::writeAtomically(folder / "layouts/com.a.b/ID", "kept"));
  {
    sim::StateFolderLock first(folder);
    ASSERT_EQ(first.outcome(), Outcome::Held) << first.error();
    EXPECT_EQ(sim::StateFolderLock(folder).outcome(), Outcome::HeldByAnother);
    std::string error;
    const auto objects = sim::MakerServers::readKeptObjects(folder, error);
    ASSERT_TRUE(objects) << error;
    EXPECT_EQ(*objects, (std::map<std::string, std::string>{{"layouts/com.a.b/ID", "kept"}}));
  }
  EXPECT_TRUE(std::filesystem::exists(folder / sim::MakerServers::kLockFileName)) << "the file stays";
  EXPECT_EQ(sim::StateFolderLock(folder).outcome(), Outcome::Held) << "the lock went with its holder";

  // Another process takes the lock and is killed holding it, as a run that crashes.
  const std::string lockFile = (folder / sim::MakerServers::kLockFileName).string();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    // Only calls that are safe after a fork.
    const int fd = ::open(lockFile.c_str(), O_RDWR);
    const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    while (true) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(sim::StateFolderLock(folder).outcome(), Outcome::HeldByAnother);
  ::kill(other, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_EQ(sim::StateFolderLock(folder).outcome(), Outcome::Held) << "a crashed holder blocks nobody";

  // A link in the lock file's place is not followed.
  const auto linked = world.sandbox() / "tmp/linked";
  std::filesystem::create_directories(linked);
  std::filesystem::create_symlink(world.sandbox() / "tmp/elsewhere", linked / sim::MakerServers::kLockFileName);
  const sim::StateFolderLock throughLink(linked);
  EXPECT_EQ(throughLink.outcome(), Outcome::Failed);
  EXPECT_FALSE(throughLink.error().empty());
  EXPECT_FALSE(std::filesystem::exists(world.sandbox() / "tmp/elsewhere"));
}
