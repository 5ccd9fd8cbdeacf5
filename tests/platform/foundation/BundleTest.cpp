#include "platform/foundation/Bundle.h"

#include "platform/foundation/ImageFile.h"
#include "platform/foundation/ImageRedraw.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/runtime/Runtime.h"
#include "support/BundleFixture.h"
#include "support/WorldTest.h"

using namespace plat;

class BundleTest : public WorldTest {
 protected:
  std::filesystem::path folder = fixture::makeFolder(
      world.sandbox() / "tmp" / "Demo.bundle",
      {
          {"Info.plist", plist::serialize(Json{{"CFBundleIdentifier", "com.velmora.demo.resources"}})},
          {"ball.png", fixture::kTinyPng},
          {"notes.txt", "not a picture"},
          {"games/list.plist", plist::serialize(Json{{"com.tencent.smoba", 2}})},
          {"en.lproj/Texts.strings", "\"greeting\" = \"hello\";"},
          {"en.lproj/only-en.txt", "english"},
          {"zh-Hans.lproj/Texts.strings", "\"greeting\" = \"你好\";"},
          {"Texts.strings", "\"greeting\" = \"top\";\n\"farewell\" = \"bye\";"},
          {"Broken.strings", "\"greeting\" = "},
      });
  std::shared_ptr<Bundle> bundle = Bundle::bundleWithPath(folder);
};

TEST_F(BundleTest, OneObjectPerFolderAndProcess) {
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(Bundle::bundleWithPath(folder / ""), bundle);
  EXPECT_EQ(Bundle::bundleWithPath(folder / "games" / ".."), bundle);
  EXPECT_EQ(Bundle::bundleWithPath(folder / "missing"), nullptr);
  EXPECT_EQ(Bundle::bundleWithPath(folder / "ball.png"), nullptr) << "a file is no bundle";
  EXPECT_EQ(bundle->className(), "NSBundle");
  EXPECT_EQ(bundle->bundleIdentifier(), "com.velmora.demo.resources");
  world.restartProcess();
  EXPECT_NE(Bundle::bundleWithPath(folder), bundle);
}

TEST_F(BundleTest, MainBundleCarriesTheHostAppsIdentifier) {
  EXPECT_EQ(Bundle::mainBundle()->bundleIdentifier(), world.bundleIdentifier());
  EXPECT_EQ(Bundle::mainBundle(), Bundle::mainBundle());
}

TEST_F(BundleTest, ResourcesAreFoundByNameTypeSubdirectoryAndLanguage) {
  struct Case {
    std::string name, type, subdirectory;
    std::optional<std::filesystem::path> found;
  };
  const std::vector<Case> cases = {
      {"ball", "png", "", folder / "ball.png"},
      {"ball", ".png", "", folder / "ball.png"},
      {"ball.png", "", "", folder / "ball.png"},
      {"list", "plist", "games", folder / "games/list.plist"},
      {"only-en", "txt", "", folder / "en.lproj/only-en.txt"},
      {"zh-Hans", "lproj", "", folder / "zh-Hans.lproj"},
      {"missing", "png", "", std::nullopt},
      {"", "png", "", std::nullopt},
      {"../Demo.bundle/ball", "png", "", std::nullopt},
      {"ball", "png", "../Demo.bundle", std::nullopt},
      {"/etc/passwd", "", "", std::nullopt},
      {"list", "plist", "/etc", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bundle->pathForResource(c.name, c.type, c.subdirectory), c.found)
        << c.name << " " << c.type << " " << c.subdirectory;
  EXPECT_EQ(plist::read(*bundle->pathForResource("list", "plist", "games")), (Json{{"com.tencent.smoba", 2}}));
}

TEST_F(BundleTest, PngImagesKnowTheirPixelSize) {
  auto image = ImageFile::imageWithContentsOfFile(*bundle->pathForResource("ball", "png"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 3u);
  EXPECT_EQ(image->pixelHeight(), 2u);
  EXPECT_EQ(image->path(), folder / "ball.png");
  EXPECT_EQ(ImageFile::imageWithContentsOfFile(folder / "notes.txt"), nullptr);
  EXPECT_EQ(ImageFile::imageWithContentsOfFile(folder / "missing.png"), nullptr);
}

TEST_F(BundleTest, BytesInMemoryDecodeAsTheirFileDoesUnderTheSameLimits) {
  auto image = ImageFile::imageWithData(fixture::kTinyPng);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->premultipliedPixels(),
            ImageFile::imageWithContentsOfFile(*bundle->pathForResource("ball", "png"))->premultipliedPixels());
  EXPECT_TRUE(image->path().empty());
  EXPECT_EQ(ImageFile::imageWithData(fixture::kTinyPng, "/cache/a")->path(), "/cache/a");
  EXPECT_EQ(ImageFile::imageWithData("<html><body>Bad Gateway</body></html>"), nullptr);
  EXPECT_EQ(ImageFile::imageWithData(fixture::kTinyPng.substr(0, fixture::kTinyPng.size() - 12)), nullptr)
      << "cut short";
  std::string huge = fixture::kTinyPng;
  huge.resize(plat::limits::kMaxImageBytes + 1, '\0');
  EXPECT_EQ(ImageFile::imageWithData(huge), nullptr) << "refused before decoding";
}

TEST_F(BundleTest, AnImageDrawnAnewAtAnotherSizeKeepsItsColourAndPath) {
  auto image = ImageFile::imageWithContentsOfFile(*bundle->pathForResource("ball", "png"));
  ASSERT_NE(image, nullptr);
  auto larger = redrawImage(*image, 30, 20);
  ASSERT_NE(larger, nullptr);
  EXPECT_EQ(larger->pixelWidth(), 30u);
  EXPECT_EQ(larger->pixelHeight(), 20u);
  EXPECT_EQ(larger->path(), image->path());
  // The red picture stays red and opaque, however it is scaled.
  for (const std::uint32_t pixel : {larger->premultipliedPixels().front(), larger->premultipliedPixels()[315]})
    EXPECT_EQ(pixel, image->premultipliedPixels().front());
  EXPECT_EQ(redrawImage(*image, 0, 20), nullptr);
}

TEST_F(BundleTest, LocalizedLookupUsesThePreferredLanguageThenTheTopTableThenTheKey) {
  struct Case {
    Json languages;
    std::string key, value, table, expected;
  };
  const std::vector<Case> cases = {
      {nullptr, "greeting", "", "Texts", "hello"},  // no preference: "en"
      {Json::array({"zh-Hans-CN", "en"}), "greeting", "", "Texts", "你好"},
      {Json::array({"fr", "zh-Hans"}), "greeting", "", "Texts", "你好"},
      {Json::array({"fr"}), "greeting", "", "Texts", "top"},  // no French folder, no Base
      {nullptr, "farewell", "", "Texts", "bye"},              // only in the top table
      {nullptr, "unknown", "", "Texts", "unknown"},
      {nullptr, "unknown", "fallback", "Texts", "fallback"},
      {nullptr, "greeting", "", "Missing", "greeting"},
      {nullptr, "greeting", "", "Broken", "greeting"},  // a malformed table answers nothing
      {nullptr, "greeting", "", "../Texts", "greeting"},
  };
  for (const auto& c : cases) {
    UserDefaults::standard()->setObject("AppleLanguages", c.languages);
    EXPECT_EQ(bundle->localizedStringForKey(c.key, c.value, c.table), c.expected)
        << c.languages.dump() << " " << c.key << " " << c.table;
  }
}

TEST_F(BundleTest, LocalizedLookupDispatchesThroughTheRuntimeSoASubclassCanAnswer) {
  Runtime& rt = world.process().runtime();
  ASSERT_TRUE(rt.registerClass("LoudBundle", Bundle::kClassName));
  const Imp platformImp = rt.getMethod(Bundle::kClassName, Bundle::kLocalizedStringSelector);
  ASSERT_TRUE(rt.addMethod(
      "LoudBundle", Bundle::kLocalizedStringSelector,
      Imp::make(std::function<Bundle::LocalizedStringImp>(
          [platformImp](Object* self, const std::string& key, const std::string& value, const std::string& table) {
            return "!" + (*platformImp.as<Bundle::LocalizedStringImp>())(self, key, value, table);
          }))));
  EXPECT_EQ(bundle->localizedStringForKey("greeting", "", "Texts"), "hello");
  bundle->setClass("LoudBundle");
  EXPECT_EQ(bundle->localizedStringForKey("greeting", "", "Texts"), "!hello");
  EXPECT_EQ(Bundle::bundleWithPath(folder)->localizedStringForKey("farewell", "", "Texts"), "!bye")
      << "the same object, found again by its folder";
}
