#include "platform/foundation/JsonReader.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/InputLimits.h"

using namespace plat;

namespace {
std::string nested(std::size_t levels, const std::string& inner = "") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

// An array of `count` copies of `item`: count + 1 values when the item is one.
std::string arrayOf(std::size_t count, const std::string& item) {
  std::string text = "[";
  text.reserve(count * (item.size() + 1) + 2);
  for (std::size_t i = 0; i < count; ++i) (text += i ? "," : "") += item;
  return text + "]";
}

// An object of 40 members, keys repeated among them and inside them, past the
// size at which objects stop comparing their keys one by one.
std::string objectWithRepeatedKeys() {
  std::string text = "{";
  for (int i = 0; i < 40; ++i) {
    const std::string key = "k" + std::to_string(i % 3 == 2 ? i - 2 : 39 - i);
    text += (i ? ",\"" : "\"") + key +
            "\":" + (i % 5 == 0 ? R"({"a": 1, "b": 2, "a": [)" + std::to_string(i) + "]}" : std::to_string(i));
  }
  return text + "}";
}

// Keys k0 to k7 in turn: from the ninth member on, each repeats one before it.
std::string objectOfRepeatingKeys(int members) {
  std::string text = "{";
  for (int i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i % 8) + "\":" + std::to_string(i);
  return text + "}";
}
}  // namespace

TEST(JsonReaderTest, AWellFormedTextReadsAsTheParserReadsItInItsOwnOrder) {
  const std::vector<std::string> texts = {
      R"({"b": 1, "a": [1, -2, 2.5, "x", null, true, {}], "c": {"z": "中文", "y": 18446744073709551615}})",
      R"({"k": 1, "k": 2})",
      // A repeated member keeps its first place and takes the last value, containers too.
      R"({"k": {"x": [1, {"y": 2}]}, "j": [{}, []], "k": [3, {"z": {}}], "i": {"k": 1, "k": {"w": 4}}})",
      objectWithRepeatedKeys(),
      // The most members compared one by one, and one more.
      objectOfRepeatingKeys(16),
      objectOfRepeatingKeys(17),
      "  7  ",
      nested(limits::kMaxNesting),
      // Brackets inside strings, escaped quotes among them, are text, not nesting.
      "[\"" + std::string(2000, '[') + "\\\"" + std::string(2000, '{') + "\"]",
  };
  for (const auto& text : texts) {
    const JsonReading r = readJson(text, "t");
    ASSERT_TRUE(r.value) << text.substr(0, 80) << ": " << r.error->message();
    EXPECT_FALSE(r.error);
    EXPECT_EQ(*r.value, Json::parse(text)) << text.substr(0, 80);
    EXPECT_EQ(r.value->dump(), Json::parse(text).dump()) << "same order";
  }
}

TEST(JsonReaderTest, EveryFaultIsAnErrorNamingWhatWasReadAndWhere) {
  using Kind = JsonReadError::Kind;
  struct Case {
    std::string name;
    std::string text;
    Kind kind;
    std::string detail;  // part of the reader's words
    std::size_t line;
  };
  const std::vector<Case> cases = {
      {"a number out of range", "1e400", Kind::Malformed, "number overflow parsing '1e400'", 1},
      {"a negative one, later", "{\n  \"x\": [\n -1e400]}", Kind::Malformed, "number overflow", 3},
      {"bad UTF-8 in a text", "[\"\xC0\xC0\"]", Kind::Malformed, "invalid string", 1},
      {"an unfinished array", "[1,\n2", Kind::Malformed, "unexpected end of input", 2},
      {"nothing", "", Kind::Malformed, "unexpected end of input", 1},
      {"one level too deep", nested(limits::kMaxNesting + 1), Kind::TooDeep, "nest deeper than 512 levels", 1},
      {"200,000 levels", nested(200'000), Kind::TooDeep, "nest deeper than 512 levels", 1},
      {"objects count as well", std::string(600, '{'), Kind::TooDeep, "nest deeper", 1},
      {"too large", "\"" + std::string(limits::kMaxJsonBytes, 'a') + "\"", Kind::TooLarge, "too large", 0},
      // Three bytes a value, some sixty once read: the text's size allows
      // eleven million of them.
      {"one value more than a text may hold", arrayOf(limits::kMaxJsonValues, "\"\""), Kind::TooManyValues,
       "holds more than the 1000000 values a JSON text may have", 0},
      {"empty containers count as values", arrayOf(limits::kMaxJsonValues / 2, "[{}]"), Kind::TooManyValues,
       "holds more than the 1000000 values", 0},
  };
  for (const auto& c : cases) {
    const JsonReading r = readJson(c.text, "layout.json");
    EXPECT_FALSE(r.value) << c.name;
    ASSERT_TRUE(r.error) << c.name;
    EXPECT_EQ(r.error->kind, c.kind) << c.name;
    EXPECT_NE(r.error->detail.find(c.detail), std::string::npos) << c.name << ": " << r.error->detail;
    EXPECT_EQ(r.error->detail.find("json.exception"), std::string::npos) << c.name << ": " << r.error->detail;
    EXPECT_EQ(r.error->line, c.line) << c.name;
    EXPECT_EQ(r.error->message().rfind("layout.json: ", 0), 0u) << c.name;
  }
  EXPECT_EQ(readJson(nested(513), "t").error->byte, 513u) << "where the 513th level opens";
}

TEST(JsonReaderTest, TheSummaryNamesTheFaultWithoutQuotingTheText) {
  const JsonReading r = readJson(R"({"signKey": "hush123", 1e400})", "VMHelperSettings.json");
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->summary(), "VMHelperSettings.json: not well-formed JSON");
  EXPECT_EQ(readJson(nested(600), "f").error->summary(), "f: nested deeper than 512 levels");
}

// The limit is on what the text holds, built or not: a member read builds
// little of it, and is refused all the same.
TEST(JsonReaderTest, ATextHoldingAsManyValuesAsTheLimitReadsAndOneMoreIsRefusedWhateverIsBuilt) {
  const std::string_view path[] = {"data", "812*375"};
  struct Case {
    const char* what;
    std::string text;
    std::span<const std::string_view> path;
    bool read;
  };
  const std::string others = R"("other": )" + arrayOf(limits::kMaxJsonValues - 5, "0");
  const std::vector<Case> cases = {
      {"an array and its elements, the limit in all", arrayOf(limits::kMaxJsonValues - 1, "0"), {}, true},
      {"one more", arrayOf(limits::kMaxJsonValues, "0"), {}, false},
      // The object, its two members, the array and one element: five.
      {"a member read, the limit in all", "{" + others + R"(, "data": {"812*375": [1]}})", path, true},
      {"a member read, one more", "{" + others + R"(, "data": {"812*375": [1, 2]}})", path, false},
  };
  for (const auto& c : cases) {
    const JsonReading r = readJsonMember(c.text, "t", c.path);
    EXPECT_EQ(r.value.has_value(), c.read) << c.what;
    if (!c.read) {
      ASSERT_TRUE(r.error) << c.what;
      EXPECT_EQ(r.error->kind, JsonReadError::Kind::TooManyValues) << c.what;
      EXPECT_EQ(r.error->summary(), "t: holds more than 1000000 values") << c.what;
    }
  }
}

TEST(JsonReaderTest, TheValuesOfAParsedValueAreCountedWithoutRecursion) {
  const Json value = Json::parse(R"({"a": [1, {"b": []}], "c": "x"})");  // six values
  EXPECT_FALSE(holdsMoreValuesThan(value, 6));
  EXPECT_TRUE(holdsMoreValuesThan(value, 5));
  EXPECT_FALSE(holdsMoreValuesThan(Json(3), 1));
  const Json deep = Json::parse(nested(200'000));
  EXPECT_TRUE(holdsMoreValuesThan(deep, 199'999));
  EXPECT_FALSE(holdsMoreValuesThan(deep, 200'000));
}

TEST(JsonReaderTest, NestingOfAParsedValueIsMeasuredWithoutRecursion) {
  struct Case {
    Json value;
    std::size_t levels;
    bool deeper;
  };
  const std::vector<Case> cases = {
      {7, 0, false},
      {Json::array(), 0, true},
      {Json::array(), 1, false},
      {Json::parse(R"({"a": [1, {"b": []}], "c": 2})"), 4, false},
      {Json::parse(R"({"a": [1, {"b": []}], "c": 2})"), 3, true},
      {Json::parse(R"([[], [[]], []])"), 2, true},
  };
  for (const auto& c : cases) EXPECT_EQ(nestsDeeperThan(c.value, c.levels), c.deeper) << c.value << " " << c.levels;

  // Made by the parser, which does not recurse; copying it would.
  const Json deep = Json::parse(nested(200'000));
  EXPECT_TRUE(nestsDeeperThan(deep, limits::kMaxNesting));
  EXPECT_FALSE(nestsDeeperThan(deep, 200'000));
}

TEST(JsonReaderTest, AMemberReadBuildsOnlyThePathAndTheValueAtItsEndYetChecksTheWholeText) {
  const std::string text =
      R"({"other": [1, 2, {"big": "x"}], "data": {"667*375": [1], "812*375": [{"a": 1}], "n": 2}, "data2": {}})";
  const std::string_view path[] = {"data", "812*375"};
  const auto reading = plat::readJsonMember(text, "a text", path);
  ASSERT_TRUE(reading.value);
  EXPECT_EQ(*reading.value, Json::parse(R"({"data": {"812*375": [{"a": 1}]}})"));

  // The last of repeated members wins, as in a whole read; a step that is no
  // object holds no member; a fault anywhere fails the whole read.
  EXPECT_EQ(*plat::readJsonMember(R"({"data": {"812*375": 1}, "data": {"812*375": 2}})", "t", path).value,
            Json::parse(R"({"data": {"812*375": 2}})"));
  EXPECT_EQ(*plat::readJsonMember(R"({"data": [{"812*375": 1}]})", "t", path).value, Json::parse(R"({"data": []})"));
  EXPECT_FALSE(plat::readJsonMember(R"({"data": {"812*375": 1}, "other": [1,]})", "t", path).value);
  EXPECT_FALSE(
      plat::readJsonMember("{\"other\": " + std::string(600, '[') + std::string(600, ']') + "}", "t", path).value);
}
