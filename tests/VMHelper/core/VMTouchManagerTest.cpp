#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VMHelper/core/BundleEx.h"
#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/runtime/Runtime.h"
#include "support/BundleFixture.h"
#include "support/DefaultsAtLimit.h"
#include "support/WorldTest.h"

using plat::Json;

namespace {

plat::WorldOptions optionsHostedBy(const std::string& bundleIdentifier) {
  plat::WorldOptions options;
  options.bundleIdentifier = bundleIdentifier;
  return options;
}

class VMTouchManagerTest : public WorldTest {
 protected:
  static std::shared_ptr<VMTouchManager> manager() { return VMTouchManager::sharedManager(); }
  static Json stored(const std::string& key) { return plat::UserDefaults::standard()->objectForKey(key); }
  // The layout store's usage record, as left by the layout made current last.
  static void makeCurrentKind(std::optional<std::string> kind) {
    VMTouchDataManager::sharedManager()->setDataRecord(
        kind ? Json{{"lastKind", *kind}, {*kind, {{"name", "自定义1"}, {"type", "1"}}}} : Json());
  }
};

TEST_F(VMTouchManagerTest, CombinationKeyDefaultsFollowTheDeviceKindOfTheLastLayout) {
  const std::vector<std::pair<std::optional<std::string>, std::int64_t>> cases = {
      {std::nullopt, 15}, {"0", 15}, {"1", 132}, {"2", 132}, {"3", 0}, {"4", 15}, {"5", 15}, {"6", 15}, {"", 15},
  };
  for (const auto& [kind, expected] : cases) {
    makeCurrentKind(kind);
    EXPECT_EQ(manager()->getCombKey(), expected) << "kind " << kind.value_or("(no usage record)");
  }
}

TEST_F(VMTouchManagerTest, CombinationKeyIsStoredAsTextForTheCurrentKindOnlyAndSurvivesARestart) {
  makeCurrentKind("3");
  manager()->setCombKey(-1);  // the settings page's "no combination key"
  makeCurrentKind("1");
  manager()->setCombKey(65);
  EXPECT_EQ(stored("combKeyDusk"), Json("-1"));
  EXPECT_EQ(stored("combKeyBrio"), Json("65"));
  EXPECT_TRUE(stored("combKeyY4").is_null());

  world.restartProcess();
  std::vector<std::int64_t> keys;
  for (const char* kind : {"0", "1", "2", "3"}) {
    makeCurrentKind(kind);
    keys.push_back(manager()->getCombKey());
  }
  EXPECT_EQ(keys, (std::vector<std::int64_t>{15, 65, 132, -1}));
}

TEST_F(VMTouchManagerTest, CombinationKeySetBeforeAnyLayoutIsReadBackBeforeAndAfterTheFirstLayout) {
  manager()->setCombKey(132);
  EXPECT_EQ(manager()->getCombKey(), 132);
  EXPECT_EQ(stored("combKeyVex"), Json("132"));
  makeCurrentKind("0");
  EXPECT_EQ(manager()->getCombKey(), 132);
}

TEST_F(VMTouchManagerTest, StoredCombinationKeyIsReadWithThePlatformIntegerRule) {
  plat::UserDefaults::standard()->setObject("combKeyVex", " 14abc");
  EXPECT_EQ(manager()->getCombKey(), 14);
  plat::UserDefaults::standard()->setObject("combKeyVex", 8);
  EXPECT_EQ(manager()->getCombKey(), 8);
}

TEST_F(VMTouchManagerTest, CustomNamesCountFromOneAndAdvanceOnlyWhenAsked) {
  std::vector<std::string> names;
  names.push_back(manager()->getCustomDataName());
  const Json counterAfterFirst = stored("VMCustomDataName");
  names.push_back(manager()->getCustomDataName());  // no save in between: same proposal
  manager()->customNameAddOne();                    // a layout was saved under the proposal
  names.push_back(manager()->getCustomDataName());
  world.restartProcess();
  names.push_back(manager()->getCustomDataName());

  EXPECT_EQ(counterAfterFirst, Json("2"));
  EXPECT_EQ(names, (std::vector<std::string>{"自定义1", "自定义2", "自定义3", "自定义3"}));
  EXPECT_EQ(stored("VMCustomDataName"), Json("3"));
}

TEST_F(VMTouchManagerTest, CustomNameCounterAtTheTopOfItsRangeDoesNotOverflow) {
  plat::UserDefaults::standard()->setObject("VMCustomDataName", "2147483647");
  manager()->customNameAddOne();
  EXPECT_EQ(stored("VMCustomDataName"), Json("2147483648"));
}

TEST_F(VMTouchManagerTest, OutputModeOnAFreshInstallIsImpliedByTheGameTypeAndThenKept) {
  const std::map<std::int64_t, std::int64_t> modeForType = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 2}, {7, 0}};
  std::map<std::int64_t, std::int64_t> modes;
  for (const auto& [type, mode] : modeForType) {
    plat::UserDefaults::standard()->removeObjectForKey("VMGameKind");
    manager()->setGameTypeSource([type = type] { return plat::fromCode<VMGameType>(type); });
    EXPECT_EQ(plat::codeOf(manager()->gameRealKind()), mode) << "type " << type;
    modes[type] = plat::codeOf(manager()->gameKind());
    EXPECT_EQ(stored("VMGameKind"), Json(std::to_string(mode))) << "type " << type;
  }
  EXPECT_EQ(modes, modeForType);

  manager()->setGameTypeSource([] { return VMGameType::GameControllerA; });
  EXPECT_EQ(manager()->gameKind(), VMGameKind::Touches) << "the stored mode wins over the game type";
  manager()->setGameKind(VMGameKind::GSGamePad);
  EXPECT_EQ(stored("VMGameKind"), Json("2"));
  EXPECT_EQ(manager()->gameKind(), VMGameKind::GSGamePad);
  manager()->setGameKind(std::int64_t{1});
  EXPECT_EQ(manager()->gameKind(), VMGameKind::MFI);
}

TEST_F(VMTouchManagerTest, BeforeTheGameCheckAnswersTheOutputModeIsTouches) {
  EXPECT_EQ(manager()->gameKind(), VMGameKind::Touches);
}

TEST(VMTouchManagerHostTest, BundleIdentifierLosesOnlyAFirstComponentNamingTheBrand) {
  const std::map<std::string, std::string> cases = {
      {"velmora85.com.tencent.smoba", "com.tencent.smoba"},
      {"Xvelmora.com.netease.mc", "com.netease.mc"},
      {"com.tencent.smoba", "com.tencent.smoba"},
      {"com.velmora.demo", "com.velmora.demo"},
  };
  for (const auto& [installed, expected] : cases) {
    plat::World host(optionsHostedBy(installed));
    EXPECT_EQ(VMTouchManager::sharedManager()->bundleID(), expected) << installed;
  }
}

TEST(VMTouchManagerHostTest, HostGameTestsMatchWholeIdentifiersOrParts) {
  // Answers in the order CF HYXD ZJZ2 XMJZ CJZC QJCJ GRSM WZRY XCPD WDSJ, advanceEnableSet, canSetMouseMode.
  const std::map<std::string, std::string> cases = {
      {"velmora85.com.tencent.tmgp.cf",
       "1000000000"
       "11"},
      {"com.tencent.tmgp.cf.beta",
       "0000000000"
       "01"},  // equality, not containment
      {"com.netease.hyxd.aligames",
       "0100000000"
       "01"},
      {"com.netease.chiji",
       "0010000000"
       "11"},
      {"com.wali.xiaomiqiangzhan.mi",
       "0001000000"
       "00"},
      {"velmora85.com.pubg.krmobile",
       "0000100000"
       "10"},
      {"com.tencent.tmgp.pubgm",
       "0000010000"
       "00"},
      {"com.tencent.tmgp.pubgmhd",
       "0000100000"
       "10"},
      {"com.tencent.cldts",
       "0000001000"
       "01"},
      {"velmora85.com.tencent.smoba",
       "0000000100"
       "01"},
      {"com.xd.Sausage",
       "0000000010"
       "11"},
      {"com.xd.sausage",
       "0000000000"
       "01"},
      {"com.netease.mc",
       "0000000001"
       "01"},
  };
  for (const auto& [installed, expected] : cases) {
    plat::World host(optionsHostedBy(installed));
    auto m = VMTouchManager::sharedManager();
    std::string answers;
    for (bool b : {m->isCF(), m->isHYXD(), m->isZJZ2(), m->isXMJZ(), m->isCJZC(), m->isQJCJ(), m->isGRSM(), m->isWZRY(),
                   m->isXCPD(), m->isWDSJ(), m->advanceEnableSet(), m->canSetMouseMode()})
      answers += b ? '1' : '0';
    EXPECT_EQ(answers, expected) << installed;
  }
}

TEST_F(VMTouchManagerTest, DoNotPromptFlagsAnswerYesOnlyAfterYes) {
  manager()->setAlert("tipA", true);
  manager()->setAlert("tipB", false);
  plat::UserDefaults::standard()->setObject("tipC", 1);  // not the text "1"
  world.restartProcess();
  EXPECT_EQ((std::vector<bool>{manager()->alertNotPrompt("tipA"), manager()->alertNotPrompt("tipB"),
                               manager()->alertNotPrompt("tipC"), manager()->alertNotPrompt("never")}),
            (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(stored("tipA"), Json("1"));
  EXPECT_EQ(stored("tipB"), Json("0"));
}

TEST_F(VMTouchManagerTest, SettingsSurviveARestartWhileWindowStatesStartOver) {
  auto m = manager();
  EXPECT_TRUE(m->isFirstLaunch());
  EXPECT_EQ(m->getUserSelectedKind(), std::nullopt);
  EXPECT_FALSE(m->floatingBallIsHide());
  EXPECT_FALSE(m->keyViewIsVisble());
  m->setDidLaunched();
  m->setUserSelectedKind("2");
  m->setFloatingBallHide(true);
  m->setKeyViewVisible(true);
  m->setTouchViewLoadST(VMEditorLoadState::Loaded);
  m->setTouchSettingViewLoadST(VMScreenLoadState::Shown);
  m->setTouchDetailSettingViewLoadST(VMScreenLoadState::Shown);
  m->setTouchSettingViewDidLoad(true);
  m->setWindowWillClosedBlock([] {});

  world.restartProcess();
  m = manager();
  EXPECT_FALSE(m->isFirstLaunch());
  EXPECT_EQ(m->getUserSelectedKind(), "2");
  EXPECT_TRUE(m->floatingBallIsHide());
  EXPECT_TRUE(m->keyViewIsVisble());
  EXPECT_EQ(stored("VMAppDidLaunched"), Json("launch"));
  EXPECT_EQ(stored("VMKeyDisyplayViewHide"), Json(true));
  EXPECT_EQ((std::vector<std::int64_t>{plat::codeOf(m->touchViewLoadST()), plat::codeOf(m->touchSettingViewLoadST()),
                                       plat::codeOf(m->touchDetailSettingViewLoadST()), m->touchSettingViewDidLoad()}),
            (std::vector<std::int64_t>{0, 0, 0, 0}));
  EXPECT_FALSE(m->windowWillClosedBlock());
}

TEST_F(VMTouchManagerTest, OneStorePerProcessStampedWithItsCreationTime) {
  auto first = manager();
  EXPECT_EQ(manager(), first);
  const double created = first->startTime();
  world.advance(5.0);
  EXPECT_EQ(manager()->startTime(), created);
  world.restartProcess();
  EXPECT_NE(manager().get(), nullptr);
  EXPECT_DOUBLE_EQ(manager()->startTime(), created + 5.0);
}

TEST_F(VMTouchManagerTest, KeyNameTableNamesEveryKeyIdInOrder) {
  const auto titles = VMTouchManager::titles();
  ASSERT_EQ(titles.size(), 177u);
  const std::map<int, std::string> telling = {
      {0, "上"},
      {3, "右"},
      {15, "select"},
      {16, "leftJoy_up"},
      {24, "M功能"},
      {47, "K_Num"},
      {62, "左Ctrl(Q1)"},
      {65, "ESC"},
      {77, "F12"},
      {78, "~"},
      {105, "\\"},
      {107, "A"},
      {117, "\""},
      {118, "Enter"},
      {132, "左Win"},
      {139, "上"},
      {152, "C_RB_NUMLOCK"},
      {166, "C_RB_0"},
      {168, "C_RB_ENTER"},
      {169, "LENOVOGW8_FUN"},
      {171, "T_BACK"},
      {176, "MEX5"},
  };
  std::map<int, std::string> read;
  for (const auto& [id, name] : telling) read[id] = titles[static_cast<std::size_t>(id)];
  EXPECT_EQ(read, telling);
}

// A resource bundle in the sandbox whose English and Chinese tables name key
// 0 ("上") apart, so that a name shows which table answered it.
std::filesystem::path keyNamesBundle(plat::World& world, const std::string& folderName, const std::string& english,
                                     const std::string& chinese) {
  const auto folder = world.sandbox() / "tmp" / folderName;
  fixture::makeFolder(folder / VMBundle::kBundleName,
                      {{"en.lproj/VMLocalizable.strings", "\"上\" = \"" + english + "\";"},
                       {"zh-Hans.lproj/VMLocalizable.strings", "\"上\" = \"" + chinese + "\";"}});
  return folder;
}

void useResources(const std::filesystem::path& folder) {
  ASSERT_TRUE(plat::Settings::shared()->write({{"resourcesPath", folder.string()}}));
}

void preferLanguages(const Json& languages) {
  ASSERT_TRUE(plat::UserDefaults::standard()->setObject("AppleLanguages", languages));
}

// The names are kept once looked up: each thing that changes where the
// bundle's texts come from must reach the next name asked for, in the same
// process, and a new process looks them up again.
TEST_F(VMTouchManagerTest, KeyNamesFollowTheLanguagesTheBundleAndTheLanguageSwitchWithinAProcess) {
  const auto first = keyNamesBundle(world, "first", "Up", "上方");
  const auto second = keyNamesBundle(world, "second", "North", "北");
  struct Step {
    std::string what;
    std::function<void()> change;
    std::string name;
  };
  const std::vector<Step> steps = {
      {"the first bundle, English preferred",
       [&] {
         useResources(first);
         preferLanguages(Json::array({"en"}));
       },
       "Up"},
      {"Chinese preferred",
       [] {
         preferLanguages(Json::array({"zh-Hans-CN", "en"}));
       },
       "上方"},
      {"another bundle", [&] { useResources(second); }, "北"},
      {"English again, by a regional code", [] { preferLanguages(Json::array({"en-GB"})); }, "North"},
      {"the library's switch to Chinese", [] { VMBundle::setLanguage("zh-Hans"); }, "北"},
      {"the switch taken off", [] { VMBundle::setLanguage(std::nullopt); }, "North"},
      {"the first bundle again", [&] { useResources(first); }, "Up"},
      {"its table rewritten, read by a new process",
       [&] {
         ASSERT_TRUE(plat::files::writeAtomically(first / VMBundle::kBundleName / "en.lproj/VMLocalizable.strings",
                                                  "\"上\" = \"Upward\";"));
         world.restartProcess();
         preferLanguages(Json::array({"en"}));
       },
       "Upward"},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(VMTouchManager::title(0), step.name) << step.what;
    const auto titles = VMTouchManager::titles();
    ASSERT_EQ(titles.size(), 177u);
    EXPECT_EQ(titles[0], step.name) << step.what;
    EXPECT_EQ(VMTouchManager::title(4), "A") << step.what;
    // Every other text of the bundle is kept alike.
    EXPECT_EQ(VMLocalizedString("上"), step.name) << step.what;
  }
}

// A patch may replace the bundle's lookup with one that answers otherwise at
// every call: while it is in place each name is asked of it, and once the
// platform's own is back the names come from the tables again.
TEST_F(VMTouchManagerTest, AReplacedLocalizedLookupAnswersEveryKeyNameAskedFor) {
  useResources(keyNamesBundle(world, "texts", "Up", "上方"));
  struct Case {
    std::string what;
    std::optional<std::string> language;  // the library's switch
    std::string replacedIn;               // the class whose lookup the patch replaces
    std::string name;                     // key 0 without the patch
  };
  const std::vector<Case> cases = {
      {"the bundle's own class", std::nullopt, plat::Bundle::kClassName, "Up"},
      {"the language bundle's class", "zh-Hans", plat::Bundle::kClassName, "上方"},
      {"the library's bundle class", "zh-Hans", BundleEx::kClassName, "上方"},
  };
  for (const auto& c : cases) {
    world.restartProcess();
    preferLanguages(Json::array({"en"}));
    if (c.language) VMBundle::setLanguage(*c.language);
    EXPECT_EQ(VMTouchManager::title(0), c.name) << c.what;
    plat::Runtime& rt = plat::runtime();
    int calls = 0;
    const plat::Imp replaced =
        rt.setImplementation(c.replacedIn, plat::Bundle::kLocalizedStringSelector,
                             plat::Imp::make(std::function<plat::Bundle::LocalizedStringImp>(
                                 [&calls](plat::Object*, const std::string& key, const std::string&,
                                          const std::string&) { return key + " " + std::to_string(++calls); })));
    ASSERT_TRUE(replaced) << c.what;
    EXPECT_EQ(VMTouchManager::title(0), "上 1") << c.what;
    EXPECT_EQ(VMTouchManager::title(0), "上 2") << c.what;
    EXPECT_EQ(VMTouchManager::titles()[1], "下 4") << c.what << ": 上 was asked first";
    EXPECT_EQ(VMTouchManager::title(4), "A") << c.what;
    const int asked = calls;
    EXPECT_EQ(VMLocalizedString("上"), "上 " + std::to_string(asked + 1)) << c.what;
    EXPECT_EQ(VMLocalizedString("上"), "上 " + std::to_string(asked + 2)) << c.what;
    rt.setImplementation(c.replacedIn, plat::Bundle::kLocalizedStringSelector, replaced);
    EXPECT_EQ(VMTouchManager::title(0), c.name) << c.what;
    EXPECT_EQ(VMTouchManager::titles()[0], c.name) << c.what;
    EXPECT_EQ(VMLocalizedString("上"), c.name) << c.what;
  }
}

}  // namespace

// A game's defaults a setting short of what the next start reads: the output
// mode stored at its first read still fits, the device kind does not and is
// said once, and the file stays as it was; a later setting within the room
// still reaches the file, which the next start reads whole.
TEST_F(VMTouchManagerTest, ASettingThatWouldTakeTheDefaultsPastWhatTheNextStartReadsIsNotStoredAndLaterOnesAre) {
  const auto path = plat::UserDefaults::standard()->path();
  // "\t<key>VMGameKind</key>\n\t<string>0</string>\n" is 43 bytes, and the
  // device kind's member 51: room for the first alone.
  const Json game = fillDefaultsLeaving(43 + 50);
  world.restartProcess();
  plat::LogCapture log;
  EXPECT_EQ(manager()->gameKind(), VMGameKind::Touches);
  const auto written = plat::files::read(path);
  const auto flushes = plat::files::recordFlushes();
  manager()->setUserSelectedKind("2");
  manager()->setUserSelectedKind("2");
  EXPECT_EQ(manager()->getUserSelectedKind(), std::nullopt);
  EXPECT_TRUE(plat::files::read(path) == written) << "the file as it was";
  EXPECT_TRUE(flushes->flushes().empty()) << "nothing changed, nothing written";
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& line) {
                            return line.find("vmuserselectedkind is not stored") != std::string::npos;
                          }),
            1);
  manager()->setGameKind(VMGameKind::MFI);
  world.restartProcess();
  EXPECT_EQ(manager()->gameKind(), VMGameKind::MFI);
  EXPECT_TRUE(stored("game") == game);
}

// Every setter, each way the defaults can fail to keep a value: at their limit
// (the host game's value fills them), and with their file unable to be
// written. Each answers NO and leaves its setting as it was, in memory too;
// once the way is clear again (the game drops its value, the folder in the
// file's place goes) each answers YES and the next start reads its value.
TEST_F(VMTouchManagerTest, EverySetterAnswersWhetherItsValueIsKeptAndOneNotKeptLeavesTheSettingAsItWas) {
  struct Setting {
    const char* name;
    std::function<bool(VMTouchManager&)> set;
    std::function<std::string(VMTouchManager&)> read;
  };
  const auto yesNo = [](bool b) { return std::string(b ? "YES" : "NO"); };
  const std::vector<Setting> settings = {
      {"combination key", [](VMTouchManager& m) { return m.setCombKey(8); },
       [](VMTouchManager& m) { return std::to_string(m.getCombKey()); }},
      {"output mode", [](VMTouchManager& m) { return m.setGameKind(VMGameKind::MFI); },
       [](VMTouchManager&) { return stored("VMGameKind").dump(); }},
      {"device kind", [](VMTouchManager& m) { return m.setUserSelectedKind("2"); },
       [](VMTouchManager& m) { return m.getUserSelectedKind().value_or("none"); }},
      {"floating ball", [](VMTouchManager& m) { return m.setFloatingBallHide(true); },
       [&](VMTouchManager& m) { return yesNo(m.floatingBallIsHide()); }},
      {"key hints", [](VMTouchManager& m) { return m.setKeyViewVisible(true); },
       [&](VMTouchManager& m) { return yesNo(m.keyViewIsVisble()); }},
      {"do-not-prompt flag", [](VMTouchManager& m) { return m.setAlert("tipA", true); },
       [&](VMTouchManager& m) { return yesNo(m.alertNotPrompt("tipA")); }},
      {"first launch", [](VMTouchManager& m) { return m.setDidLaunched(); },
       [&](VMTouchManager& m) { return yesNo(m.isFirstLaunch()); }},
      {"custom name counter", [](VMTouchManager& m) { return m.customNameAddOne(); },
       [](VMTouchManager&) { return stored("VMCustomDataName").dump(); }},
  };
  const auto path = plat::UserDefaults::standard()->path();
  for (const bool atTheLimit : {true, false}) {
    SCOPED_TRACE(atTheLimit ? "at the limit" : "the file cannot be written");
    plat::files::remove(path);
    world.restartProcess();
    if (atTheLimit)
      fillDefaultsLeaving(0);
    else
      defaultsFileCannotBeWritten();
    std::vector<std::string> before;
    for (const auto& s : settings) {
      before.push_back(s.read(*manager()));
      EXPECT_FALSE(s.set(*manager())) << s.name;
      EXPECT_EQ(s.read(*manager()), before.back()) << s.name << " as it was";
    }

    if (atTheLimit)
      plat::UserDefaults::standard()->removeObjectForKey("game");
    else
      defaultsFileCanBeWrittenAgain();
    std::vector<std::string> after;
    for (std::size_t i = 0; i < settings.size(); ++i) {
      EXPECT_TRUE(settings[i].set(*manager())) << settings[i].name;
      after.push_back(settings[i].read(*manager()));
      EXPECT_NE(after.back(), before[i]) << settings[i].name << " changed";
    }
    world.restartProcess();
    for (std::size_t i = 0; i < settings.size(); ++i)
      EXPECT_EQ(settings[i].read(*manager()), after[i]) << settings[i].name << " read at the next start";
  }
}
