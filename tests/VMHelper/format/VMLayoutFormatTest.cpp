#include "VMHelper/format/VMLayoutFormat.h"

#include <optional>
#include <string>
#include <vector>

#include "support/WorldTest.h"

using F = VMLayoutFormat;
using plat::Json;

namespace {

const Json kLayout = Json::parse(R"({
  "keysConfig": {"4": {"keyType": "normal", "normal": {"down": [{"touchType": "down", "x": 300, "y": 200}]}}},
  "combinedKeysConfig": [{"type": "setting", "setting": {"funKey": 132}}]
})");

}  // namespace

class VMLayoutFormatTest : public WorldTest {};

TEST_F(VMLayoutFormatTest, ARecordAndItsBareDictionaryReadAsTheSameLayout) {
  const Json record = {{"info", {{"name", "我的配置"}, {"type", "1"}, {"kind", "0"}}}, {"data", kLayout}};
  EXPECT_EQ(F::layoutOf(record), kLayout);
  EXPECT_EQ(F::layoutOf(kLayout), kLayout);
  EXPECT_EQ(F::asRecord(record), record);
  EXPECT_EQ(F::asRecord(kLayout), (Json{{"data", kLayout}}));
  EXPECT_TRUE(F::isRecord(record));
  EXPECT_FALSE(F::isRecord(kLayout));
}

TEST_F(VMLayoutFormatTest, ARecordWithoutUsableDataOrAValueThatIsNoObjectIsAnEmptyLayout) {
  for (const char* text :
       {R"({"info": {"name": "x"}})", R"({"data": [1, 2]})", R"({"data": null})", "[]", "\"text\"", "null", "{}"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(F::layoutOf(Json::parse(text)), Json::object());
  }
  EXPECT_EQ(F::asRecord(Json::parse("[]")), Json::parse(R"({"data": {}})"));
}

TEST_F(VMLayoutFormatTest, RecordInfoReadsTextsAndNumbersAlike) {
  EXPECT_EQ(F::infoOf(Json::parse(R"({"info": {"name": "默认", "type": "0", "kind": "3"}})")),
            (F::Info{"默认", "0", "3"}));
  EXPECT_EQ(F::infoOf(Json::parse(R"({"info": {"name": "old", "type": 1, "kind": 2}})")), (F::Info{"old", "1", "2"}));
  EXPECT_EQ(F::infoOf(Json::parse(R"({"data": {}})")), (F::Info{"", "", ""}));
}

TEST_F(VMLayoutFormatTest, TheEmptyLayoutHasEverySectionInTheEditorsOrder) {
  EXPECT_EQ(F::emptyLayout().dump(),
            R"({"keysConfig":{},"joySticksConfig":{},"mouseConfig":{},"dpadsConfig":[],"combinedKeysConfig":[],)"
            R"("touchpadConfig":{},"globalConfig":{}})");
}

TEST_F(VMLayoutFormatTest, SectionsComeInCompileOrderWithTheirShapeAndSelector) {
  std::vector<std::string> rows;
  for (const auto& s : F::sections())
    rows.push_back(std::string(s.name) + " " + std::to_string(static_cast<int>(s.shape)) + " " +
                   (s.selector ? s.selector : "-") + " " + std::to_string(s.kinds.size()));
  EXPECT_EQ(rows,
            (std::vector<std::string>{"keysConfig 0 keyType 18", "joySticksConfig 0 joyStickType 4",
                                      "dpadsConfig 1 dpadType 3", "mouseConfig 2 specialMode 3",
                                      "touchpadConfig 3 mode 2", "combinedKeysConfig 1 type 5", "globalConfig 2 - 0"}));
  ASSERT_NE(F::sectionNamed("keysConfig"), nullptr);
  EXPECT_TRUE(F::holdsKind(F::sectionNamed("keysConfig")->kinds, "divideMultiClick"));
  EXPECT_FALSE(F::holdsKind(F::sectionNamed("keysConfig")->kinds, "click"));
  EXPECT_TRUE(F::holdsKind(F::wheelKinds(), "click"));
  EXPECT_EQ(F::sectionNamed("nope"), nullptr);
}

TEST_F(VMLayoutFormatTest, EntriesOfTheWrongShapeReadAsNone) {
  const Json keys = Json::parse(R"({"12": {"keyType": "pressClick"}, "4": {"keyType": "normal"}})");
  const auto entries = F::keyedEntries(keys);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "12") << "enumeration order as written";
  EXPECT_EQ(entries[1].first, "4");
  EXPECT_TRUE(F::keyedEntries(Json::array({1, 2})).empty());
  EXPECT_TRUE(F::keyedEntries(Json()).empty());
  EXPECT_EQ(F::listedEntries(Json::parse("[{\"a\": 1}, 2]")).size(), 2u);
  EXPECT_TRUE(F::listedEntries(Json::object()).empty());
  EXPECT_EQ(F::sectionOf(kLayout, "dpadsConfig"), Json());
  EXPECT_EQ(F::sectionOf(Json::array(), "keysConfig"), Json());
}

TEST_F(VMLayoutFormatTest, AnEntryNamesItsKindWithTextAndKeepsItsParametersUnderIt) {
  const Json entry = Json::parse(R"({"keyType": "twoPoint", "twoPoint": {"down_x": "10"}})");
  EXPECT_EQ(F::kindOf(entry, "keyType"), "twoPoint");
  EXPECT_EQ(F::parametersOf(entry, "twoPoint"), Json::parse(R"({"down_x": "10"})"));
  EXPECT_EQ(F::kindOf(entry, "type"), "");
  EXPECT_EQ(F::kindOf(Json::parse(R"({"keyType": 3})"), "keyType"), "") << "no reader knows a number";
  EXPECT_EQ(F::parametersOf(entry, "normal"), Json());
}

TEST_F(VMLayoutFormatTest, NumbersAndDecimalTextsReadTheSameAndAbsentParametersReadAsZero) {
  struct Row {
    const char* value;  // JSON
    float real;
    std::int64_t integer;
    bool on;
    std::int64_t truncated;
  };
  const std::vector<Row> rows = {
      {"12", 12.0f, 12, true, 12},
      {"\"12\"", 12.0f, 12, true, 12},
      {"150.9", 150.9f, 150, true, 150},
      {"\" 150.9\"", 150.9f, 150, true, 150},
      {"-2.5", -2.5f, -2, true, -2},
      {"\"-1\"", -1.0f, -1, true, -1},
      {"0.5", 0.5f, 0, false, 0},
      {"\"0\"", 0.0f, 0, false, 0},
      {"\"abc\"", 0.0f, 0, false, 0},
      {"null", 0.0f, 0, false, 0},
      {"1e30", 1e30f, INT64_MAX, true, INT64_MAX},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    const Json p = {{"v", Json::parse(r.value)}};
    EXPECT_EQ(F::real(p, "v"), r.real);
    EXPECT_EQ(F::integer(p, "v"), r.integer);
    EXPECT_EQ(F::isOn(p, "v"), r.on);
    EXPECT_EQ(F::truncatedReal(p, "v"), r.truncated);
  }
  EXPECT_EQ(F::real(Json::object(), "v"), 0.0f);
  EXPECT_EQ(F::integer(Json(), "v"), 0);
  EXPECT_FALSE(F::isOn(Json::array(), "v"));
  EXPECT_EQ(F::object(Json::parse(R"({"points": [1]})"), "points"), Json::parse("[1]"));
}

TEST_F(VMLayoutFormatTest, KeyIdsIndexSlotsOnlyInsideTheKeyRange) {
  const std::vector<std::pair<const char*, std::optional<std::int64_t>>> rows = {
      {"\"25\"", 25},           {"25", 25},           {"\"0\"", 0},    {"\"176\"", 176}, {"\"177\"", std::nullopt},
      {"\"-1\"", std::nullopt}, {"-1", std::nullopt}, {"\" 12\"", 12}, {"12.9", 12},     {"\"x\"", 0},
  };
  for (const auto& [text, id] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(F::keyId(Json::parse(text)), id);
  }
  EXPECT_EQ(F::keyIdFor(Json::object(), "fireKeyId"), 0) << "absent reads as 0, hence writers write \"-1\"";
  EXPECT_EQ(F::keyIdOfMember("12"), 12);
  EXPECT_EQ(F::keyIdOfMember("999"), std::nullopt);
}
