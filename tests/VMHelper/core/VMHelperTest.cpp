#include "VMHelper/core/VMHelper.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/MFIControllerManager.h"
#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"
#include "SDK4iOS/VMGameController/VMGameControllerManager.h"
#include "VMFakeTouch/VMTouchCenter.h"
#include "VMHelper/DeviceTestSupport.h"
#include "VMHelper/actions/keys/VMKeyResetTouchAction.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMGameTypeCheck.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/editor/VMTouchViewManager.h"
#include "VMHelper/emulation/MFIGameController.h"
#include "VMHelper/layouts/VMDataManager.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "VMHelper/online/VMImageDownloader.h"
#include "VMHelper/online/VMPatchLoader/VMPatchLoader.h"
#include "VMHelper/rozazu/VMGSGamePad.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Values.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "sim/HostGame.h"
#include "support/HandMadeBinaryList.h"
#include "support/HostGameTest.h"
#include "support/LoopbackServer.h"
#include "support/OtherPlistReader.h"

using namespace hostgame;
using plat::Json;

namespace {

plat::WorldOptions hostedBy(const std::string& bundleIdentifier) {
  plat::WorldOptions options;
  options.bundleIdentifier = bundleIdentifier;
  return options;
}

const Json kLayoutRecord = {{"info", {{"name", "默认"}, {"type", "0"}, {"kind", "0"}}},
                            {"data", {{"keysConfig", Json::object()}}}};
const Json kOtherLayout = {{"info", {{"name", "自定义1"}, {"type", "1"}, {"kind", "0"}}},
                           {"data", {{"keysConfig", Json::object()}}}};

// The settings file of the current world; the companion app's port is one on
// which nothing listens unless the test gives another.
void writeSettings(Json values) {
  if (!values.contains("companionPort")) values["companionPort"] = LoopbackServer::closedPort();
  ASSERT_TRUE(plat::Settings::shared()->write(values));
}

// Notifications of one name, as their objects.
class Heard {
 public:
  explicit Heard(const std::string& name)
      : token_(plat::NotificationCenter::defaultCenter()->addObserver(
            name, nullptr, [this](const plat::Notification& n) { objects.push_back(n.object); })) {}
  std::vector<plat::Id> objects;

 private:
  std::unique_ptr<plat::ObserverToken> token_;
};

// A loopback port that accepts every connection and closes it at once, so
// that a request to it fails like one to an absent app, yet is counted.
class HangingUpPort {
 public:
  HangingUpPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 16) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
      port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      while (!stopping_) {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, 10) <= 0) continue;
        const int connection = ::accept(fd_, nullptr, nullptr);
        if (connection < 0) continue;
        ++connections_;
        ::close(connection);
      }
    });
  }
  ~HangingUpPort() {
    stopping_ = true;
    thread_.join();
    ::close(fd_);
  }
  HangingUpPort(const HangingUpPort&) = delete;
  HangingUpPort& operator=(const HangingUpPort&) = delete;

  int port() const { return port_; }
  int connections() const { return connections_; }

 private:
  int fd_ = -1;
  int port_ = -1;
  std::atomic<int> connections_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace

// A host game that the supported-game check serves as type 2 (from its cache
// file), with the library loaded before the launch.
class VMHelperTest : public WorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::plist::write(world.sandbox() / "Library/Caches/VM_GameBundleID.plist",
                                   Json{{world.bundleIdentifier(), 2}}));
    writeSettings(Json::object());
  }

  void start() {
    ASSERT_TRUE(game.loadLibrary());
    game.launch();
    world.runUntilIdle();
  }
  // The editor can be opened once the shell has shown the floating ball.
  void untilTheBallShows() { world.advance(VMTouchViewManager::kShowTouchDelay); }
  static std::shared_ptr<VMHelper> root() { return VMHelper::sharedStore(); }
  // The device SDK delivers one event.
  static void sdk(const std::shared_ptr<VMEvent>& event) {
    VMGameControllerManager::sharedManager()->delegate()->onVMEvent(event);
  }
  static void key(std::int64_t id, bool pressed) { sdk(keyEvent(id, pressed)); }
  static void handOver(Json record = kLayoutRecord, VMGameKind mode = VMGameKind::Touches) {
    VMDataManager::sharedManager()->updateConfigData()(std::move(record), mode);
  }
  // A layout is in place and its wait is over.
  void withDevice() {
    handOver();
    world.advance(VMVirturlDevice::kWaitAfterLayout);
  }
  // Binds an action to key slots of the current device.
  static void bind(const std::shared_ptr<VMAction>& action, std::initializer_list<std::int64_t> keys) {
    auto device = root()->device();
    for (std::int64_t k : keys) device->virturlKeys()[static_cast<std::size_t>(k)]->addAction(action);
    device->setAllActionDelegate();
  }
  std::shared_ptr<RecordingAction> recorder(const std::string& tag) {
    return std::make_shared<RecordingAction>(tag, log, 1);
  }
  static std::int64_t editorState() { return plat::codeOf(VMTouchManager::sharedManager()->touchViewLoadST()); }

  sim::HostGame game{world};
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

TEST_F(VMHelperTest, HoldingStartAndPressingSelectTogglesTheEditorOnEveryKeyEventUntilTheCombinationBreaks) {
  start();
  withDevice();
  untilTheBallShows();
  bind(recorder("game"), {VMKeyStart, VMKeySelect, VMKeyX, VMKeyY});
  Heard pressesToEditor(VMTouchBluetoothManager::kKeyEventPress);

  std::vector<std::int64_t> states;
  for (auto [id, pressed] : std::vector<std::pair<std::int64_t, bool>>{{VMKeyStart, true},
                                                                       {VMKeySelect, true},
                                                                       {VMKeyX, true},
                                                                       {VMKeyX, false},
                                                                       {VMKeyY, true},
                                                                       {VMKeySelect, false},
                                                                       {VMKeyStart, false},
                                                                       {VMKeyY, false}}) {
    key(id, pressed);
    states.push_back(editorState());
  }

  EXPECT_EQ(VMGameTypeCheck::shareInstance()->getGameType(), VMGameType::TouchesOnly);
  EXPECT_EQ(states, (std::vector<std::int64_t>{0, 2, 0, 2, 0, 0, 0, 0}));
  // Select's press reached neither the editor nor the game; its release did reach the game.
  // Each opening released the game's actions.
  EXPECT_TRUE(pressesToEditor.objects.empty());
  EXPECT_EQ(*log, (EventLog{"game key 14 down", "game released", "game released", "game key 15 up", "game key 14 up",
                            "game key 7 up"}));
}

TEST_F(VMHelperTest, F12TogglesTheEditorOnItsPressAndItsReleasePassesOn) {
  start();
  withDevice();
  untilTheBallShows();
  bind(recorder("game"), {77});

  std::vector<std::int64_t> states;
  for (bool pressed : {true, false, true, false}) {
    key(77, pressed);
    states.push_back(editorState());
  }

  EXPECT_EQ(states, (std::vector<std::int64_t>{2, 2, 0, 0}));
  // The first release went to the editor, which was open; the second to the game.
  EXPECT_EQ(*log, (EventLog{"game released", "game key 77 up"}));
}

TEST_F(VMHelperTest, AKeyReleasedWhileACombinationIsHeldStillLiftsTheFingerItsPressPutDown) {
  start();
  withDevice();
  bind(recorder("game"), {VMKeyA, VMKeyB});
  // Before the ball shows, so the editor never opens to release anything.
  key(VMKeyA, true);
  key(77, true);  // F12: the combination
  key(VMKeyA, false);
  key(VMKeyB, true);  // swallowed: its release must not reach the game either
  key(VMKeyB, false);
  key(77, false);

  EXPECT_EQ(editorState(), 0) << "the editor never opened";
  EXPECT_EQ(*log, (EventLog{"game key 4 down", "game key 4 up"}));
}

TEST_F(VMHelperTest, TheStartRemovesTheTemporariesOfWritesACrashCutShortAndNothingElse) {
  const auto caches = world.sandbox() / "Library/Caches";
  const std::vector<std::string> leftovers = {"VM_userDatas7_x.tmp-4242-0", "VM_usage2_x.tmp-1-17"};
  const std::vector<std::string> kept = {"VM_userDatas7_x", "notes.tmp-", "notes.tmp-12", "a.tmp-1-2-3", "b.tmp-x-1"};
  for (const auto& name : leftovers) ASSERT_TRUE(plat::files::writeAtomically(caches / name, "half"));
  for (const auto& name : kept) ASSERT_TRUE(plat::files::writeAtomically(caches / name, "mine"));
  ASSERT_TRUE(plat::files::writeAtomically(world.sandbox() / "Documents/VM_MFIData.plist.tmp-9-9", "half"));

  start();

  for (const auto& name : leftovers) EXPECT_FALSE(plat::files::exists(caches / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(plat::files::exists(caches / name)) << name;
  EXPECT_FALSE(plat::files::exists(world.sandbox() / "Documents/VM_MFIData.plist.tmp-9-9"));
}

// The library's own sub-folders are looked through; the game's are not: a
// name of the same form there is the game's file.
TEST_F(VMHelperTest, TheStartRemovesTheTemporariesLeftInTheLibrarysOwnSubFoldersAndNotInTheGames) {
  const auto picture = VMImageDownloader::imageFilePath("http://127.0.0.1/pictures/a.png");
  const auto staged = VMPatchLoader::fetchScriptDirectory().string() + ".install";
  const std::vector<std::filesystem::path> leftovers = {picture.string() + ".tmp-4242-0", staged + "/main.js.tmp-1-2"};
  const auto games = world.sandbox() / "Library/Caches/GameData/save.tmp-7-7";
  for (const auto& path : leftovers) ASSERT_TRUE(plat::files::writeAtomically(path, "half"));
  ASSERT_TRUE(plat::files::writeAtomically(picture, "a picture"));
  ASSERT_TRUE(plat::files::writeAtomically(games, "the game's"));

  start();

  for (const auto& path : leftovers) EXPECT_FALSE(plat::files::exists(path)) << path;
  EXPECT_EQ(plat::files::read(picture), "a picture");
  EXPECT_EQ(plat::files::read(games), "the game's");
}

TEST_F(VMHelperTest, EachSettingsWindowCombinationTogglesTheEditorOnceWhenItsLastKeyGoesDown) {
  const std::vector<std::vector<std::string>> combinations = {
      {"start", "select"}, {"M功能", "M左键"}, {"R(Q1)", "M(Q1)"}, {"F1", "F2"}, {"R1", "start"}, {"F12"},
      {"LENOVOGW8_FUN"},   {"左Win", "Z"},
  };
  for (const auto& names : combinations) {
    SCOPED_TRACE(names.front());
    world.restartProcess();
    start();
    untilTheBallShows();
    const auto titles = VMTouchManager::titles();
    std::vector<std::int64_t> ids;
    for (const auto& name : names) {
      const auto it = std::find(titles.begin(), titles.end(), name);
      ASSERT_NE(it, titles.end()) << name;
      ids.push_back(it - titles.begin());
    }
    // The editor opens once, when the last key goes down, and stays open.
    std::vector<std::int64_t> states;
    for (std::int64_t id : ids) {
      key(id, true);
      states.push_back(editorState());
    }
    for (std::int64_t id : ids) {
      key(id, false);
      states.push_back(editorState());
    }
    std::vector<std::int64_t> expected(ids.size() * 2, 2);
    std::fill(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(ids.size() - 1), 0);
    EXPECT_EQ(states, expected);
  }
}

TEST_F(VMHelperTest, WhileTheEditorIsLoadedEveryEventGoesToTheBridgeAndNoneToTheDevice) {
  start();
  withDevice();
  untilTheBallShows();
  bind(recorder("game"), {VMKeyA});
  key(77, true);
  key(77, false);
  Heard presses(VMTouchBluetoothManager::kKeyEventPress);

  key(VMKeyA, true);
  key(VMKeyA, false);
  sdk(stickEvent(0));

  ASSERT_EQ(presses.objects.size(), 1u);
  EXPECT_EQ(*presses.objects[0].get<std::int64_t>(), VMKeyA);
  EXPECT_EQ(*log, (EventLog{"game released"}));  // by the opening, before any of these
}

TEST_F(VMHelperTest, KeyIdsOutsideTheTableAreDroppedBeforeTheyReachAnyState) {
  start();
  withDevice();
  untilTheBallShows();
  bind(recorder("game"), {0, 176});
  Heard presses(VMTouchBluetoothManager::kKeyEventPress);

  for (std::int64_t id : {177, -1, 1000}) key(id, true);
  key(77, true);  // opens the editor
  key(77, false);
  key(177, true);

  const auto& states = root()->keyPressStates();
  EXPECT_EQ(std::count(states.begin(), states.end(), true), 0);
  EXPECT_TRUE(presses.objects.empty());
  EXPECT_EQ(*log, (EventLog{"game released"}));  // by the opening
}

TEST_F(VMHelperTest, ALayoutHandedOverWhileADeviceExistsIsIgnoredAndTheNextOneAfterReleaseBuildsANewDevice) {
  start();
  key(VMKeyA, true);  // no device yet: dropped
  EXPECT_EQ(root()->device(), nullptr);

  handOver(kLayoutRecord, VMGameKind::Touches);
  const auto first = root()->device();
  handOver(kOtherLayout, VMGameKind::MFI);
  EXPECT_EQ(root()->device(), first);
  EXPECT_EQ(root()->configData(), kLayoutRecord);
  EXPECT_EQ(first->currentDataType(), VMGameKind::Touches);

  bool released = false;
  root()->releaseTouch([&] { released = true; });
  world.runUntilIdle();
  ASSERT_TRUE(released);
  handOver(kOtherLayout, VMGameKind::MFI);

  ASSERT_NE(root()->device(), nullptr);
  EXPECT_NE(root()->device(), first);
  EXPECT_EQ(root()->device()->currentData(), kOtherLayout);
  EXPECT_EQ(root()->dataType(), VMGameKind::MFI);
}

// The root keeps one record and the device shares it. A layout handed over
// again unchanged keeps that record; one that differs only in how a number
// is written (1 and 1.0, which compare equal as JSON) must replace it, or
// the layout written back later would not be the one handed over.
TEST_F(VMHelperTest, ALayoutHandedOverAgainUnchangedKeepsTheRecordAndOneWrittenDifferentlyReplacesIt) {
  start();
  const Json integers = {{"data", {{"keysConfig", {{"4", {{"keyType", "pressClick"}, {"pressClick", {{"x", 1}}}}}}}}}};
  const Json reals = {{"data", {{"keysConfig", {{"4", {{"keyType", "pressClick"}, {"pressClick", {{"x", 1.0}}}}}}}}}};
  ASSERT_EQ(integers, reals);
  const auto handOverAfterRelease = [&](const Json& record) {
    root()->releaseTouch(nullptr);
    world.runUntilIdle();
    handOver(record);
    ASSERT_NE(root()->device(), nullptr);
  };

  handOver(integers);
  const plat::Json* kept = &root()->configData();
  EXPECT_EQ(&root()->device()->currentData(), kept) << "the device shares the root's record";
  handOverAfterRelease(Json(integers));
  EXPECT_EQ(&root()->configData(), kept);
  EXPECT_EQ(&root()->device()->currentData(), kept);
  handOverAfterRelease(root()->configData());
  EXPECT_EQ(&root()->configData(), kept);

  handOverAfterRelease(reals);
  EXPECT_EQ(root()->configData().dump(), reals.dump());
  EXPECT_EQ(root()->device()->currentData().dump(), reals.dump());
}

// A changed layout (every editor close hands one over) updates the root's
// record in place; whatever changed, the record is then the one handed over,
// member for member and in its order, and so is the device's.
TEST_F(VMHelperTest, AChangedLayoutHandedOverAfterReleaseBecomesTheRecordMemberForMember) {
  start();
  const auto layout = [](const char* keys, const char* list) {
    return Json::parse(std::string(R"({"data":{"keysConfig":{)") + keys + R"(},"list":)" + list + "}}");
  };
  const char* const four = R"("4":{"keyType":"pressClick","pressClick":{"x":1,"y":2}})";
  const char* const five = R"("5":{"keyType":"pressClick","pressClick":{"x":3,"y":4}})";
  const std::string both = std::string(four) + "," + five;
  const Json changes[] = {
      layout(both.c_str(), "[1,2,3]"),
      // a point moved
      layout((std::string(four) + R"(,"5":{"keyType":"pressClick","pressClick":{"x":3,"y":9}})").c_str(), "[1,2,3]"),
      // a value of another type
      layout((std::string(four) + R"(,"5":{"keyType":"pressClick","pressClick":{"x":3,"y":"9"}})").c_str(), "[1,2,3]"),
      // a key added, then the keys in another order
      layout((both + R"(,"6":{"keyType":"pressClick","pressClick":{"x":5,"y":6}})").c_str(), "[1,2,3]"),
      layout((std::string(five) + "," + four).c_str(), "[1,2,3]"),
      // an array shortened, then the first layout again
      layout(both.c_str(), "[1,2]"),
      layout(both.c_str(), "[1,2,3]"),
  };
  handOver(changes[0]);
  ASSERT_NE(root()->device(), nullptr);
  for (const auto& changed : changes) {
    root()->releaseTouch(nullptr);
    world.runUntilIdle();
    handOver(changed);
    ASSERT_NE(root()->device(), nullptr);
    EXPECT_EQ(root()->configData().dump(), changed.dump());
    EXPECT_EQ(root()->device()->currentData().dump(), changed.dump());
  }
}

TEST_F(VMHelperTest, ALayoutNestedDeeperThanTheLimitIsRefusedBeforeAnythingCopiesIt) {
  start();
  // The JSON parser builds it without recursion; the first copy would overflow
  // the stack. It is moved all the way in, as the hand-over moves its records.
  Json deep = Json::parse(R"({"info": {}, "data": {"keysConfig": )" + std::string(200'000, '[') +
                          std::string(200'000, ']') + "}}");
  plat::LogCapture heard;
  handOver(std::move(deep));
  EXPECT_EQ(root()->device(), nullptr);
  EXPECT_TRUE(root()->configData().is_null());
  EXPECT_TRUE(heard.contains("the layout handed over nests deeper than 512 levels"));

  handOver(kLayoutRecord);
  ASSERT_NE(root()->device(), nullptr) << "the refused layout took no place";
  EXPECT_EQ(root()->configData(), kLayoutRecord);
}

TEST_F(VMHelperTest, ReleaseTouchLiftsEveryFingerAndDropsTheDeviceBeforeItsCompletionRuns) {
  start();
  withDevice();
  bind(std::make_shared<TouchingAction>(plat::Point{300, 200}), {VMKeyA});
  key(VMKeyA, true);

  std::vector<std::shared_ptr<VMVirturlDevice>> deviceSeenByCompletion;
  root()->releaseTouch([&] { deviceSeenByCompletion.push_back(root()->device()); });
  world.runUntilIdle();

  EXPECT_EQ(game.events(), (Events{{200, syn, {{1, 300, 200, began}}}, {200, syn, {{1, 300, 200, cancelled}}}}));
  EXPECT_EQ(deviceSeenByCompletion, (std::vector<std::shared_ptr<VMVirturlDevice>>{nullptr}));
}

TEST_F(VMHelperTest, ReleaseTouchGivesUpAfterTwentyOneChecksWhenTouchesNeverEnd) {
  start();
  withDevice();
  bool done = false;
  root()->releaseTouch([&] { done = true; });
  // A finger that nobody ever lifts.
  VMTouchCenter::shareInstance()->touch(plat::TouchPhase::Began, {50, 50}, nullptr);

  world.advance(2.0);  // the 21st check has just answered NO
  EXPECT_FALSE(done);
  EXPECT_NE(root()->device(), nullptr);
  world.advance(0.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(root()->device(), nullptr);
}

TEST_F(VMHelperTest, ADeviceRecompiledWhileItsTouchesAreReleasedLeavesNoFingerDownWhenDropped) {
  start();
  handOver({{"data",
             {{"keysConfig", {{"4", {{"keyType", "normal"}, {"normal", {{"down", {{{"x", 300}, {"y", 200}}}}}}}}}}}}});
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  bool done = false;
  root()->releaseTouch([&] { done = true; });
  const auto stuck =
      VMTouchCenter::shareInstance()->touch(plat::TouchPhase::Began, {50, 50}, nullptr);  // keeps the wait going

  world.advance(0.5);
  VMGameControllerManager::sharedManager()->delegate()->didControllerConnected(Json::object());
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  key(VMKeyA, true);  // the recompiled key touches
  world.advance(2.0);

  ASSERT_TRUE(done);
  EXPECT_EQ(root()->device(), nullptr);
  EXPECT_EQ(VMTouchCenter::shareInstance()->allTouch(), (std::vector<std::shared_ptr<plat::Touch>>{stuck}));
}

TEST_F(VMHelperTest, AControllerComingOrGoingRecompilesTheDeviceFromItsOwnLayout) {
  const Json info = {{"controllerName", "VM Brio"}, {"connectType", 1}, {"deviceId", "d-1"}, {"brand", "velmora"}};
  for (bool connected : {true, false}) {
    SCOPED_TRACE(connected ? "connected" : "disconnected");
    world.restartProcess();
    log->clear();
    start();
    withDevice();
    bind(recorder("old"), {VMKeyA});
    const auto device = root()->device();
    Heard heard(connected ? VMTouchBluetoothManager::kDeviceConnected : VMTouchBluetoothManager::kDeviceDisconnected);

    auto sdkDelegate = VMGameControllerManager::sharedManager()->delegate();
    if (connected)
      sdkDelegate->didControllerConnected(info);
    else
      sdkDelegate->didControllerDisconnected(info);

    ASSERT_EQ(heard.objects.size(), 1u);
    EXPECT_EQ(*heard.objects[0].get<Json>(), info);
    EXPECT_EQ(root()->device(), device);
    EXPECT_EQ(device->currentData(), kLayoutRecord);
    EXPECT_TRUE(device->virturlKeys()[VMKeyA]->actions().empty());
    EXPECT_TRUE(device->needWait());
    world.advance(VMVirturlDevice::kWaitAfterLayout);
    EXPECT_FALSE(device->needWait());
    EXPECT_EQ(*log, (EventLog{"old released"}));
  }
}

TEST_F(VMHelperTest, TheResetOrderBuildsANewDeviceFromTheSameLayoutWithEveryTouchLifted) {
  start();
  withDevice();
  bind(std::make_shared<TouchingAction>(plat::Point{300, 200}), {VMKeyA});
  bind(std::make_shared<VMKeyResetTouchAction>(), {VMKeyB});
  const auto old = root()->device();

  key(VMKeyA, true);
  key(VMKeyB, true);
  key(VMKeyB, false);
  world.runUntilIdle();

  EXPECT_EQ(game.events(), (Events{{200, syn, {{1, 300, 200, began}}}, {200, syn, {{1, 300, 200, cancelled}}}}));
  ASSERT_NE(root()->device(), nullptr);
  EXPECT_NE(root()->device(), old);
  EXPECT_EQ(root()->device()->currentData(), kLayoutRecord);
}

TEST_F(VMHelperTest, LaunchWiresTouchInjectionTheHandOverTheEditorShellAndTheDeviceSdk) {
  plat::LogCapture captured;
  ASSERT_TRUE(game.loadLibrary());
  auto app = plat::Application::sharedApplication();
  EXPECT_FALSE(app->isIdleTimerDisabled());
  EXPECT_EQ(world.process().existing<VMTouchCenter>(), nullptr);
  game.launch();

  EXPECT_TRUE(captured.contains("VMHelper Version is 3.156"));
  EXPECT_TRUE(app->isIdleTimerDisabled());
  EXPECT_NE(world.process().existing<VMTouchCenter>(), nullptr);
  auto handOver = VMDataManager::sharedManager();
  EXPECT_TRUE(static_cast<bool>(handOver->updateConfigData()));
  EXPECT_EQ(handOver->delegate().get(), static_cast<VMDataManagerDelegate*>(VMTouchViewManager::sharedManager().get()));
  EXPECT_EQ(VMGameControllerManager::sharedManager()->delegate().get(),
            static_cast<VMGameControllerManagerDelegate*>(root().get()));
  EXPECT_TRUE(VMBundle::pUhAYaMzREMyUfcE()->isMemberOfClass("BundleEx"));  // texts in zh-Hans

  // The editor shell asks for the layout before the SDK starts looking for controllers.
  const auto& lines = captured.lines();
  auto at = [&](const char* text) {
    return std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_LT(at("VMDataManager: sendData"), at("VMBTSDK Version is 3.10"));
  EXPECT_NE(at("VMBTSDK Version is 3.10"), lines.end());
  // The central learns that Bluetooth is on after the first attempt; the
  // retry loop's next one, a second later, scans.
  world.advance(VMGameControllerManager::kRetryInterval);
  EXPECT_TRUE(VMGameControllerManager::sharedManager()->bleManager()->isScanningDevices());
}

TEST_F(VMHelperTest, TheSdksGameControllerWatcherListensWhereTheHooksDeliverTheSystemsNotifications) {
  // Type 2 (the fixture's) installs no hook: the system's own names.
  start();
  EXPECT_EQ(MFIControllerManager::sharedStore()->connectNotificationName(), "GCControllerDidConnectNotification");

  world.restartProcess();
  ASSERT_TRUE(plat::plist::write(world.sandbox() / "Library/Caches/VM_GameBundleID.plist",
                                 Json{{world.bundleIdentifier(), plat::codeOf(VMGameType::GameControllerA)}}));
  start();
  auto watcher = MFIControllerManager::sharedStore();
  EXPECT_EQ(watcher->connectNotificationName(), "NEW_GCControllerDidConnectNotification");
  EXPECT_EQ(watcher->disconnectNotificationName(), "NEW_GCControllerDidDisconnectNotification");
}

TEST_F(VMHelperTest, TheLibraryStartsOncePerProcessAndAfreshInTheNextOne) {
  auto center = plat::NotificationCenter::defaultCenter();
  ASSERT_TRUE(game.loadLibrary());
  const std::size_t observers = center->observerCount();
  ASSERT_TRUE(game.loadLibrary());
  EXPECT_EQ(center->observerCount(), observers);

  world.restartProcess();
  EXPECT_EQ(world.process().existing<VMHelper>(), nullptr);
  ASSERT_TRUE(game.loadLibrary());
  EXPECT_NE(world.process().existing<VMHelper>(), nullptr);
}

TEST_F(VMHelperTest, ABadUserDefaultsFileDoesNotStopTheLibraryFromStarting) {
  const auto defaults = plat::paths::preferences() / (world.bundleIdentifier() + ".plist");
  // A NUL inside a text once ended the process in the property-list reader.
  const std::string bad = std::string(
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>VMGameKind</key><string>a\0b</string></dict></plist>",
      104);
  ASSERT_TRUE(plat::files::writeAtomically(defaults, bad));
  start();
  ASSERT_NE(world.process().existing<VMHelper>(), nullptr);
  EXPECT_EQ(VMTouchManager::sharedManager()->gameKind(), VMGameKind::Touches) << "as without the file";
  handOver();
  EXPECT_NE(root()->device(), nullptr);
  auto aside = defaults;
  aside += ".bad";
  EXPECT_EQ(plat::files::read(aside), bad);
}

// The user defaults file is the game's as much as the library's, and every
// start writes it: what the game keeps there comes back as it was, type and
// all, whichever form the game's platform wrote the file in.
TEST_F(VMHelperTest, AStartWritesEveryValueOfTheGamesDefaultsBackAsItWasInEitherForm) {
  const auto path = plat::paths::preferences() / (world.bundleIdentifier() + ".plist");
  const Json gamesOwn = {
      {"firstPlayed", plat::plist::date(599'529'600)},      // 2020-01-01
      {"seasonEnds", plat::plist::date(3'124'137'600)},     // 2100-01-01
      {"never", plat::plist::date(63'113'904'000)},         // 4001-01-01, the distant future
      {"always", plat::plist::date(-63'113'904'000)},       // 0001-01-01, the distant past
      {"lastSaved", plat::plist::date(599'529'600.25)},     // a binary list's fraction
      {"seed", std::numeric_limits<std::uint64_t>::max()},  // beyond the signed 64 bits
      {"lowest", std::numeric_limits<std::int64_t>::min()},
      {"ratio", 0.1},
      {"sound", false},
      {"name", "玩家 <&> ]]>"},
      {"token", Json::binary({0x00, 0xFF, 0x10})},
      {"history", Json::array({1, "two", plat::plist::date(0), Json::binary({}), Json::object()})},
      {"nested", {{"empty", Json::array()}, {"inner", {{"k", 2.5}}}}},
  };
  for (const auto format : {plat::plist::Format::Xml, plat::plist::Format::Binary}) {
    SCOPED_TRACE(format == plat::plist::Format::Xml ? "XML" : "binary");
    plat::files::remove(path);
    ASSERT_TRUE(plat::plist::write(path, gamesOwn, format));
    world.restartProcess();
    start();
    world.restartProcess();
    const auto file = plat::plist::read(path);
    ASSERT_TRUE(file && file->is_object());
    EXPECT_TRUE(file->contains("VMGameKind")) << "the start wrote the file";
    EXPECT_EQ(plat::files::read(path)->starts_with("bplist00"), format == plat::plist::Format::Binary)
        << "in the form it was read in";
    for (const auto& [key, value] : gamesOwn.items()) {
      ASSERT_TRUE(file->contains(key)) << key;
      EXPECT_TRUE(plat::sameValue(file->at(key), value))
          << key << ": " << file->at(key).dump() << " for " << value.dump();
    }
  }
}

// The game's platform writes its defaults in binary, which keeps what XML has
// no form for: written back as XML, a date's fraction of a second made
// Python's plistlib refuse the whole file, control characters are no XML,
// and a carriage return came back to other readers as a line feed, -0 as 0.
// After a start the file is still binary, and plistlib reads every value of
// the game's as it was, in its place.
TEST_F(VMHelperTest, AGamesBinaryDefaultsStayBinaryThroughAStartAndAnotherReaderReadsEveryValueAsItWas) {
  const auto path = plat::paths::preferences() / (world.bundleIdentifier() + ".plist");
  const Json gamesOwn = {
      {"lastSaved", plat::plist::date(599'529'600.25)},  // 2020-01-01, and a quarter of a second
      {"control", std::string("a\x01"
                              "b\x07"
                              "c\x1B"
                              "d\x1F")},
      {"line", "one\r\ntwo\rthree"},
      {"negativeZero", -0.0},
      {"seed", std::numeric_limits<std::uint64_t>::max()},
      {"token", Json::binary({0x00, 0xFF, 0x10})},
      {"history", Json::array({1, plat::plist::date(599'529'600.25), "二"})},
      {"玩家", "高手\r"},
      {"nested", {{"empty", Json::array()}, {"deep", {{"k", false}}}}},
  };
  // The same, object by object, as the game's platform writes it: the top
  // dictionary, its nine keys, then the values, references one byte wide;
  // the date is one object, named from "lastSaved" and "history".
  using hand_made::bytesOf;
  const std::string file = hand_made::binaryListOf({
      bytesOf({0xD9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20}),
      "\x59lastSaved",
      "\x57"
      "control",
      "\x54line",
      "\x5CnegativeZero",
      "\x54seed",
      "\x55token",
      "\x57history",
      bytesOf({0x62, 0x73, 0xA9, 0x5B, 0xB6}),  // 玩家 in UTF-16
      "\x56nested",
      bytesOf({0x33, 0x41, 0xC1, 0xDE, 0x0C, 0x40, 0x20, 0x00, 0x00}),  // 599,529,600.25 s
      bytesOf({0x58, 'a', 0x01, 'b', 0x07, 'c', 0x1B, 'd', 0x1F}),
      "\x5Eone\r\ntwo\rthree",
      bytesOf({0x23, 0x80, 0, 0, 0, 0, 0, 0, 0}),                                               // -0.0
      bytesOf({0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),  // 16 bytes
      bytesOf({0x43, 0x00, 0xFF, 0x10}),
      bytesOf({0xA3, 17, 10, 18}),
      bytesOf({0x10, 0x01}),
      bytesOf({0x61, 0x4E, 0x8C}),                          // 二
      bytesOf({0x63, 0x9A, 0xD8, 0x62, 0x4B, 0x00, 0x0D}),  // 高手\r
      bytesOf({0xD2, 21, 22, 23, 24}),
      "\x55"
      "empty",
      "\x54"
      "deep",
      bytesOf({0xA0}),
      bytesOf({0xD1, 25, 26}),
      "\x51k",
      bytesOf({0x08}),
  });
  ASSERT_TRUE(plat::files::writeAtomically(path, file));
  std::vector<std::string> keys, expected;
  for (const auto& [key, value] : gamesOwn.items()) {
    keys.push_back(key);
    expected.push_back(other_reader::otherReaderMember(key, value));
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(other_reader::otherReaderLines(path, lines)) << "the game's file";
  ASSERT_EQ(lines, expected) << "the game's file, as the game wrote it";

  world.restartProcess();
  start();
  world.restartProcess();
  const auto written = plat::files::read(path);
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->starts_with("bplist00")) << "written back as " << written->substr(0, 40);
  ASSERT_TRUE(other_reader::otherReaderLines(path, lines)) << "the file the start wrote";
  ASSERT_GT(lines.size(), expected.size()) << "the start wrote its own defaults beside the game's";
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << keys[i];
  const std::string library = other_reader::otherReaderText(Json("VMGameKind")) + ":";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.starts_with(library); }));
}

// Escaped, a game's 7 MiB of "&" (a file of 7.3 MB) came back as 36.7 MB,
// which the next start refused: the whole file went aside, and every default
// of the game and the player with it.
TEST_F(VMHelperTest, AGamesLongTextOfAmpersandsIsStillThereWithEveryOtherDefaultAfterTwoStarts) {
  const auto path = plat::paths::preferences() / (world.bundleIdentifier() + ".plist");
  const Json defaults = {{"chat", std::string(std::size_t{7} << 20, '&')},
                         {"level", 12},
                         {"firstPlayed", plat::plist::date(599'529'600)},
                         {"combKeyVex", "132"},
                         {"VMCustomDataName", "3"}};
  for (const auto format : {plat::plist::Format::Xml, plat::plist::Format::Binary}) {
    SCOPED_TRACE(format == plat::plist::Format::Xml ? "XML" : "binary");
    plat::files::remove(path);
    ASSERT_TRUE(plat::plist::write(path, defaults, format));
    for (int run = 0; run < 2; ++run) {
      world.restartProcess();
      start();
    }
    world.restartProcess();
    EXPECT_FALSE(plat::files::exists(path.string() + ".bad"));
    EXPECT_LE(plat::files::size(path), plat::limits::kMaxPropertyListBytes);
    const auto file = plat::plist::read(path);
    ASSERT_TRUE(file && file->is_object());
    EXPECT_TRUE(file->contains("VMGameKind")) << "the starts wrote the file";
    for (const auto& [key, value] : defaults.items()) {
      ASSERT_TRUE(file->contains(key)) << key;
      EXPECT_TRUE(plat::sameValue(file->at(key), value)) << key;
    }
  }
}

TEST_F(VMHelperTest, TheCompanionAppIsToldToCloseItsPlayerAtLoadOnBecomingActiveAndBackInTheForeground) {
  LoopbackServer companion;
  companion.answerAll([](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  companion.start();
  writeSettings({{"companionPort", companion.port()}});

  start();  // load, then launch: finished launching and became active
  EXPECT_EQ(companion.requestCount(), 2u);
  auto sdk = VMGameControllerManager::sharedManager();
  world.advance(VMGameControllerManager::kRetryInterval);
  EXPECT_TRUE(sdk->deviceNeedConnect());
  game.enterBackground();
  world.runUntilIdle();
  EXPECT_EQ(companion.requestCount(), 2u);
  EXPECT_FALSE(sdk->deviceNeedConnect()) << "the SDK stopped looking for controllers";
  EXPECT_FALSE(sdk->bleManager()->isScanningDevices());
  game.enterForeground();  // entering the foreground, then becoming active
  world.advance(VMGameControllerManager::kRetryInterval);
  EXPECT_TRUE(sdk->deviceNeedConnect()) << "and looks again";

  const auto requests = companion.requests();
  ASSERT_EQ(requests.size(), 4u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/?a=closeApp");
  }
}

TEST_F(VMHelperTest, WithNoCompanionAppAnsweringEachRequestIsStillSentAndFailsSilently) {
  // A refused connection leaves no trace to count; a port that hangs up
  // fails the request the same way and shows that it was made.
  HangingUpPort port;
  writeSettings({{"companionPort", port.port()}});
  plat::LogCapture captured;
  start();
  game.enterForeground();
  world.runUntilIdle();

  EXPECT_EQ(port.connections(), 4) << "at load, on becoming active, entering the foreground, active again";
  for (const auto& line : captured.lines()) {
    EXPECT_EQ(line.find("closeApp"), std::string::npos) << line;
    EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
  }
}

TEST_F(VMHelperTest, TheAnalyticsClientIsConfiguredFromTheSettingsAndStartedWithoutLoggingItsKey) {
  struct Case {
    const char* what;
    std::optional<std::string> key;
    bool started;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"a key of the service's form", "0123456789abcdef01234567", true, nullptr},
      {"no key", std::nullopt, false, "analyticsAppKey is not set"},
      {"a key of another form", "0123456789ABCDEF01234567", false, "not 24 lower-case hexadecimal digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.restartProcess();
    writeSettings(c.key ? Json{{"analyticsAppKey", *c.key}} : Json::object());
    plat::LogCapture captured;
    start();

    auto analytics = plat::Analytics::shared();
    EXPECT_EQ(analytics->isStarted(), c.started);
    if (c.started) {
      EXPECT_EQ(analytics->appKey(), *c.key);
      EXPECT_EQ(analytics->channel(), world.bundleIdentifier());
    }
    if (c.logged) {
      EXPECT_TRUE(captured.contains(c.logged));
    }
    if (c.key) {
      for (const auto& line : captured.lines()) EXPECT_EQ(line.find(*c.key), std::string::npos) << line;
    }
  }
}

// A game that the route API server says is not served.
class VMHelperUnservedGameTest : public HostGameTest {
 protected:
  void SetUp() override {
    server.answerAll([](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"error":0,"msg":"not supported"})", "application/json");
    });
    server.start();
  }
  LoopbackServer server;
};

TEST_F(VMHelperUnservedGameTest, AnUnrecognisedGameRegistersNoObserverStartsNoAnalyticsAndNeverTouches) {
  writeSettings({{"routeApiHost", "127.0.0.1"},
                 {"routeApiPort", server.port()},
                 {"analyticsAppKey", "0123456789abcdef01234567"}});
  auto center = plat::NotificationCenter::defaultCenter();
  const std::size_t observers = center->observerCount();

  ASSERT_TRUE(game.loadLibrary());
  game.launch();
  world.runUntilIdle();
  game.fingerDown({10, 10});  // the player's own finger still reaches the game, unmerged

  EXPECT_EQ(server.requestCount(), 1u);  // the check, answered "not served"
  EXPECT_EQ(VMGameTypeCheck::shareInstance()->getGameType(), VMGameType::Unknown);
  EXPECT_EQ(center->observerCount(), observers);
  EXPECT_EQ(world.process().existing<VMHelper>(), nullptr);
  EXPECT_EQ(world.process().existing<VMTouchCenter>(), nullptr);
  EXPECT_EQ(VMGameControllerManager::sharedManager()->delegate(), nullptr);
  EXPECT_FALSE(plat::Analytics::shared()->isStarted());
  EXPECT_EQ(game.events(), (Events{{0, sys, {{1, 10, 10, began}}}}));
}

// The one game this edition tells the player it does not serve.
class VMHelperNoticeGameTest : public ::testing::Test {
 protected:
  plat::World world{hostedBy("com.tencent.tmgp.pubgmhd")};
  sim::HostGame game{world};
};

TEST_F(VMHelperNoticeGameTest, TheGameGetsItsNoticeThreeSecondsAfterLoadAndNothingElseStarts) {
  writeSettings({{"analyticsAppKey", "0123456789abcdef01234567"}});
  auto center = plat::NotificationCenter::defaultCenter();
  const std::size_t observers = center->observerCount();
  plat::LogCapture captured;

  ASSERT_TRUE(game.loadLibrary());
  game.launch();
  world.advance(2.9);
  EXPECT_TRUE(plat::AlertView::visibleAlerts().empty());
  world.advance(0.1);

  const auto alerts = plat::AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title(), "提示");
  EXPECT_EQ(alerts[0]->message(), "目前越狱助手暂不支持刺激战场，请从Velmora大厅下载刺激战场官方认证版本。");
  EXPECT_EQ(alerts[0]->buttonTitles(), (std::vector<std::string>{"确认"}));
  EXPECT_TRUE(captured.contains("VMHelper Version is 3.156"));
  EXPECT_EQ(center->observerCount(), observers);
  EXPECT_EQ(world.process().existing<VMHelper>(), nullptr);
  EXPECT_FALSE(plat::Analytics::shared()->isStarted());
}

TEST_F(VMHelperTest, ADeviceReplacedByASecondBuildLiftsTheFingersOfTheFirst) {
  start();
  handOver({{"data",
             {{"keysConfig", {{"4", {{"keyType", "normal"}, {"normal", {{"down", {{{"x", 300}, {"y", 200}}}}}}}}}}}}});
  world.advance(VMVirturlDevice::kWaitAfterLayout);
  key(VMKeyA, true);
  const auto first = root()->device();

  root()->initVirturlDevice();  // as a second reset's completion does

  EXPECT_NE(root()->device(), first);
  for (const auto& action : *first->allAction()) EXPECT_TRUE(action->isReleased());
  EXPECT_TRUE(VMTouchCenter::shareInstance()->isAllTouchReleased());
}

// Two keys of the player on one button of an emulated controller (two keys on
// the MFi controller's A; a key on the GS pad's L2 and one on the pair up
// with L2): the button is let go of with the last of them. Each way out of a
// layout (the controller leaving, the editor opening, another output mode)
// lets go of it, and the keys' late releases take nothing from the next
// layout: there one key holds and lets go of the button alone.
TEST_F(VMHelperTest, TwoKeysOnOneEmulatedButtonHoldItUntilTheLastIsLetGoOfAndEachWayOutLetsGoOfIt) {
  enum class WayOut { ControllerLeaves, EditorOpens, OtherMode };
  struct Mode {
    const char* name;
    VMGameKind kind;
    Json layout;
    std::function<bool()> buttonDown;
  };
  const std::vector<Mode> modes = {
      {"MFi", VMGameKind::MFI, Json::parse(R"({"data": {"keysConfig": {"4": {"keyType": "mfi", "mfi": {"mfikey": 0}},
                                               "5": {"keyType": "mfi", "mfi": {"mfikey": 0}}}}})"),
       [] { return MFIGameController::sharedInstance()->controller()->extendedGamepad()->buttonA()->isPressed(); }},
      {"GS", VMGameKind::GSGamePad,
       Json::parse(R"({"data": {"keysConfig": {"4": {"keyType": "gsCombineKey", "gsCombineKey": [4, 9]},
                                               "5": {"keyType": "gs", "gs": {"gskey": 9}}}}})"),
       [] { return VMGSGamePad::sharedGamePad()->buttonL2()->isPressed(); }},
  };
  const Json info = {{"controllerName", "VM Brio"}, {"connectType", 1}, {"deviceId", "d-1"}, {"brand", "velmora"}};
  for (const Mode& mode : modes) {
    for (const WayOut way : {WayOut::ControllerLeaves, WayOut::EditorOpens, WayOut::OtherMode}) {
      SCOPED_TRACE(std::string(mode.name) + ", way out " + std::to_string(static_cast<int>(way)));
      world.restartProcess();
      start();
      untilTheBallShows();
      handOver(mode.layout, mode.kind);
      world.advance(VMVirturlDevice::kWaitAfterLayout);
      std::vector<std::string> button;
      const auto step = [&](const std::function<void()>& what) {
        what();
        button.push_back(mode.buttonDown() ? "down" : "up");
      };
      const auto handOverAgain = [&](const Json& layout, VMGameKind kind) {
        bool released = false;
        root()->releaseTouch([&] { released = true; });
        world.runUntilIdle();
        ASSERT_TRUE(released);
        handOver(layout, kind);
        world.advance(VMVirturlDevice::kWaitAfterLayout);
      };

      step([] { key(4, true); });
      step([] { key(5, true); });
      step([] { key(4, false); });
      switch (way) {
        case WayOut::ControllerLeaves:
          step([&] { VMGameControllerManager::sharedManager()->delegate()->didControllerDisconnected(info); });
          step([] { key(5, false); });
          world.advance(VMVirturlDevice::kWaitAfterLayout);
          break;
        case WayOut::EditorOpens:
          // F12; any other key while it is held would toggle the editor again.
          step([] { key(77, true); });
          key(77, false);
          step([] { key(5, false); });  // to the editor
          key(77, true);                // closes it, which hands the layout back
          key(77, false);
          world.advance(3.0);
          ASSERT_EQ(editorState(), 0);
          break;
        case WayOut::OtherMode:
          step([&] { handOverAgain(kLayoutRecord, VMGameKind::Touches); });
          step([] { key(5, false); });
          handOverAgain(mode.layout, mode.kind);
          break;
      }
      step([] { key(5, true); });
      step([] { key(5, false); });
      step([] { key(4, true); });
      step([] { key(4, false); });
      EXPECT_EQ(button, (std::vector<std::string>{"down", "down", "down", "up", "up", "down", "up", "down", "up"}));
    }
  }
}
