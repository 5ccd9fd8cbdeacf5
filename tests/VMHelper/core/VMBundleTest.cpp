#include "VMHelper/core/VMBundle.h"

#include <filesystem>

#include "VMHelper/core/BundleEx.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/StringsFile.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using namespace plat;

class VMBundleTest : public WorldTest {
 protected:
  // A resource bundle whose Chinese table differs from its English one, so
  // that it shows which folder answered.
  void useFixtureBundle() {
    const auto folder = world.sandbox() / "tmp/injected";
    fixture::makeFolder(folder / VMBundle::kBundleName,
                        {
                            {"floatball.png", fixture::kTinyPng},
                            {"en.lproj/VMLocalizable.strings", "\"保存\" = \"Save\";\n\"取消\" = \"Cancel\";"},
                            {"zh-Hans.lproj/VMLocalizable.strings", "/* 中文 */\n\"保存\" = \"保存布局\";"},
                        });
    ASSERT_TRUE(Settings::shared()->write({{"resourcesPath", folder.string()}}));
  }
};

TEST_F(VMBundleTest, HostIdentifierFormsWithAndWithoutTheReSigningPrefix) {
  struct Case {
    std::string installed, orig, real;
    std::optional<std::string> unbranded;
  };
  const std::vector<Case> cases = {
      {"velmora85.com.tencent.smoba", "com.tencent.smoba", "velmora85.com.tencent.smoba", std::nullopt},
      {"com.tencent.smoba", "com.tencent.smoba", "com.tencent.smoba", "com.tencent.smoba"},
      {"com.velmora.demo", "com.velmora.demo", "com.velmora.demo", std::nullopt},  // brand word not first
  };
  for (const auto& c : cases) {
    World game({.bundleIdentifier = c.installed, .sandbox = {}});
    EXPECT_EQ(VMBundle::getOrigBundleID(), c.orig) << c.installed;
    EXPECT_EQ(VMBundle::getRealBundleID(), c.real) << c.installed;
    EXPECT_EQ(VMBundle::XWRbiRmjvrGumsQL(), c.unbranded) << c.installed;
  }
}

TEST_F(VMBundleTest, SetLanguageAnswersFromTheLanguageFolderAndNilRestoresTheNormalLookup) {
  useFixtureBundle();
  auto bundle = VMBundle::pUhAYaMzREMyUfcE();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(VMBundle::pUhAYaMzREMyUfcE(), bundle) << "one object for the bundle";
  std::vector<std::string> seen;
  auto look = [&] {
    seen.push_back(bundle->className() + ": " + VMLocalizedString("保存") + " / " + VMLocalizedString("取消") + " / " +
                   VMLocalizedString("新文字"));
  };
  look();
  VMBundle::setLanguage("zh-Hans");
  look();
  VMBundle::setLanguage(std::nullopt);
  look();
  VMBundle::setLanguage("zh-Hans");
  look();
  VMBundle::setLanguage("fr");  // no such folder: the normal lookup
  look();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "NSBundle: Save / Cancel / 新文字",
                      "BundleEx: 保存布局 / 取消 / 新文字",
                      "BundleEx: Save / Cancel / 新文字",
                      "BundleEx: 保存布局 / 取消 / 新文字",
                      "BundleEx: Save / Cancel / 新文字",
                  }));
}

TEST_F(VMBundleTest, ImagesAreFoundByNameAsPng) {
  useFixtureBundle();
  EXPECT_EQ(VMBundle::pathWithImageName("floatball"),
            world.sandbox() / "tmp/injected/touchSettingBundle.bundle/floatball.png");
  auto image = VMBundle::imageNamed("floatball");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 3u);
  EXPECT_EQ(image->pixelHeight(), 2u);
  EXPECT_EQ(VMBundle::pathWithImageName("missing"), std::nullopt);
  EXPECT_EQ(VMBundle::imageNamed("missing"), nullptr);
}

// Every button of the editor shows one of a few pictures: one is decoded
// once while it is held, and read again once its file is replaced.
TEST_F(VMBundleTest, APictureIsSharedWhileHeldAndReadAgainOnceItsFileIsReplaced) {
  const auto shipped = VMBundle::pathWithImageName("keypending");
  ASSERT_TRUE(shipped);
  const auto other = files::read(*shipped);
  ASSERT_TRUE(other);
  useFixtureBundle();
  const auto first = VMBundle::imageNamed("floatball");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(VMBundle::imageNamed("floatball"), first);
  ASSERT_TRUE(files::writeAtomically(*VMBundle::pathWithImageName("floatball"), *other));
  const auto replaced = VMBundle::imageNamed("floatball");
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->pixelWidth(), 120u);
  EXPECT_EQ(replaced->pixelHeight(), 120u);
  EXPECT_EQ(first->pixelWidth(), 3u) << "a picture held keeps its pixels";
}

TEST_F(VMBundleTest, AMissingResourceBundleAnswersKeysAndSaysWhereItLooked) {
  ASSERT_TRUE(Settings::shared()->write({{"resourcesPath", "/nonexistent/injected"}}));
  LogCapture log;
  EXPECT_EQ(VMBundle::pUhAYaMzREMyUfcE(), nullptr);
  VMBundle::setLanguage("zh-Hans");
  EXPECT_EQ(VMLocalizedString("提示"), "提示");
  EXPECT_EQ(VMBundle::imageNamed("floatball"), nullptr);
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "VMBundle: no resource bundle at /nonexistent/injected/touchSettingBundle.bundle"});
}

TEST_F(VMBundleTest, TheShippedBundleListsTheGamesAndHoldsTheLibrarysTexts) {
  auto bundle = VMBundle::pUhAYaMzREMyUfcE();
  ASSERT_NE(bundle, nullptr);
  auto list = plist::read(*bundle->pathForResource("VM_GameBundleID", "plist"));
  ASSERT_TRUE(list && list->is_object());
  for (const auto& [id, type] : list->items()) {
    EXPECT_TRUE(type.is_number_integer() && type.get<int>() >= 1 && type.get<int>() <= 4) << id;
    EXPECT_EQ(id.find("velmora"), std::string::npos) << "listed without the re-signing prefix: " << id;
  }
  for (const char* game : {"com.tencent.smoba", "com.tencent.tmgp.cf", "com.tencent.tmgp.pubgmhd", "com.netease.mc"})
    EXPECT_TRUE(list->contains(game)) << game;

  auto table = strings::read(bundle->bundlePath() / "zh-Hans.lproj/VMLocalizable.strings");
  ASSERT_TRUE(table) << "the shipped strings table parses";
  for (const char* text : {"左Win", "自定义%d", "确认"}) EXPECT_TRUE(table->contains(text)) << text;
}

TEST_F(VMBundleTest, TheShippedStringsAreAnsweredFromTheChineseFolder) {
  // The shipped table maps every text to itself, so a lookup that never
  // reads the language folder would look right. A copy of the shipped bundle
  // with an English table that answers otherwise shows which folder answered.
  const auto shipped = VMBundle::pUhAYaMzREMyUfcE();
  ASSERT_NE(shipped, nullptr);
  const auto table = strings::read(shipped->bundlePath() / "zh-Hans.lproj/VMLocalizable.strings");
  ASSERT_TRUE(table && !table->empty());
  const auto folder = world.sandbox() / "tmp/copied";
  std::filesystem::create_directories(folder);
  std::filesystem::copy(shipped->bundlePath(), folder / VMBundle::kBundleName,
                        std::filesystem::copy_options::recursive);
  std::string english;
  for (const auto& [key, value] : *table) english += "\"" + key + "\" = \"en " + key + "\";\n";
  fixture::makeFolder(folder / VMBundle::kBundleName, {{"en.lproj/VMLocalizable.strings", english}});
  ASSERT_TRUE(Settings::shared()->write({{"resourcesPath", folder.string()}}));
  world.restartProcess();

  ASSERT_EQ(VMLocalizedString(table->begin()->first), "en " + table->begin()->first) << "English before the switch";
  VMBundle::setLanguage("zh-Hans");
  for (const auto& [key, value] : *table) EXPECT_EQ(VMLocalizedString(key), value) << key;
}
