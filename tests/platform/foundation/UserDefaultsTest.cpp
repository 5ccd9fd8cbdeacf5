#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "support/WorldTest.h"

using namespace plat;

class UserDefaultsTest : public WorldTest {};

TEST_F(UserDefaultsTest, EveryKindOfValueRoundTripsThroughTheFile) {
  const Json values = Json::parse(R"({
    "text": "中文 & <xml>", "int": 42, "negative": -7, "real": 0.25, "yes": true, "no": false,
    "array": ["a", 1, [2.5]], "dict": {"nested": {"k": "v"}, "empty": {}}, "emptyArray": []
  })");
  auto defaults = UserDefaults::standard();
  for (const auto& [k, v] : values.items()) defaults->setObject(k, v);
  ASSERT_TRUE(defaults->synchronize());
  world.restartProcess();
  auto reread = UserDefaults::standard();
  for (const auto& [k, v] : values.items()) EXPECT_EQ(reread->objectForKey(k), v) << k;
}

TEST_F(UserDefaultsTest, TypedReadsUseThePlatformConversions) {
  auto d = UserDefaults::standard();
  d->setObject("text", "12.7");
  d->setObject("yes", "YES");
  d->setObject("number", 3);
  EXPECT_EQ(d->integerForKey("text"), 12);
  EXPECT_TRUE(d->boolForKey("yes"));
  EXPECT_EQ(d->stringForKey("number"), "3");
  EXPECT_EQ(d->stringForKey("absent"), std::nullopt);
  EXPECT_EQ(d->integerForKey("absent"), 0);
  EXPECT_FALSE(d->boolForKey("absent"));
  d->setObject("number", nullptr);
  EXPECT_TRUE(d->objectForKey("number").is_null());
}

TEST_F(UserDefaultsTest, AValueTheFileCannotHoldIsRefusedAndTheOthersStillReachTheFile) {
  auto d = UserDefaults::standard();
  d->setObject("layout", Json{{"name", "a"}});
  d->setObject("layout", Json{{"name", "b"}, {"keys", {1, nullptr}}});
  d->setObject("after", 5);
  EXPECT_TRUE(d->synchronize());
  world.restartProcess();
  auto reread = UserDefaults::standard();
  EXPECT_EQ(reread->objectForKey("layout"), (Json{{"name", "a"}}));
  EXPECT_EQ(reread->integerForKey("after"), 5);
}

TEST_F(UserDefaultsTest, UnreadableDefaultsFileStartsEmpty) {
  ASSERT_TRUE(files::writeAtomically(UserDefaults::standard()->path(), "not a property list"));
  world.restartProcess();
  EXPECT_TRUE(UserDefaults::standard()->objectForKey("anything").is_null());
}

TEST(PropertyListTest, BinaryAndXmlFormsReadBackAlike) {
  const Json value = {{"VM_GameBundleID", {{"com.tencent.smoba", 2}}}, {"list", {1, -2, 3.5, "x", true}}};
  for (auto format : {plist::Format::Xml, plist::Format::Binary}) {
    auto text = plist::serialize(value, format);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(plist::parse(text), value);
  }
  EXPECT_EQ(plist::parse("garbage"), std::nullopt);
  EXPECT_EQ(plist::serialize(Json{{"null", nullptr}}), "") << "property lists have no null";
}
