#include "platform/foundation/Values.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {
namespace {

constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ValuesTest, IntegerValueOfTextReadsLeadingDecimalDigitsAndSaturates) {
  struct Case {
    std::string text;
    std::int64_t integer;
    std::int32_t int32;
  };
  const std::vector<Case> cases = {
      {"12.7", 12, 12},
      {" -3x", -3, -3},
      {"abc", 0, 0},
      {"", 0, 0},
      {"+5", 5, 5},
      {"007", 7, 7},
      {"\t\n\r 42", 42, 42},
      {"\u3000\u00A09", 9, 9},  // ideographic and no-break spaces
      {"- 5", 0, 0},
      {"+-5", 0, 0},
      {"1e3", 1, 1},
      {"0x1A", 0, 0},
      {"2147483648", 2147483648LL, kI32Max},
      {"-2147483649", -2147483649LL, kI32Min},
      {"9223372036854775807", kI64Max, kI32Max},
      {"9223372036854775808", kI64Max, kI32Max},
      {"-9223372036854775808", kI64Min, kI32Min},
      {"-9223372036854775809", kI64Min, kI32Min},
      {"184467440737095516160", kI64Max, kI32Max},
      {"-99999999999999999999999", kI64Min, kI32Min},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(integerValueText(c.text), c.integer);
    EXPECT_EQ(intValueText(c.text), c.int32);
    EXPECT_EQ(integerValue(Json(c.text)), c.integer);
  }
}

TEST(ValuesTest, IntegerValueOfNumbersTruncatesTowardZeroAndSaturates) {
  struct Case {
    Json value;
    std::int64_t integer;
    std::int32_t int32;
  };
  const std::vector<Case> cases = {
      {12, 12, 12},
      {-2.7, -2, -2},
      {2.7, 2, 2},
      {0.5, 0, 0},
      {-0.9, 0, 0},
      {true, 1, 1},
      {false, 0, 0},
      {nullptr, 0, 0},
      {Json::array({1}), 0, 0},
      {Json::object({{"a", 1}}), 0, 0},
      {5000000000LL, 5000000000LL, kI32Max},
      {-5000000000.5, -5000000000LL, kI32Min},
      // The largest double below 2^63 still fits; 2^63 itself does not.
      {9223372036854774784.0, 9223372036854774784LL, kI32Max},
      {9223372036854775808.0, kI64Max, kI32Max},
      {-9223372036854775808.0, kI64Min, kI32Min},
      {1e300, kI64Max, kI32Max},
      {-1e300, kI64Min, kI32Min},
      {kInf, kI64Max, kI32Max},
      {kNaN, 0, 0},
      {std::numeric_limits<std::uint64_t>::max(), kI64Max, kI32Max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + c.value.dump());
    EXPECT_EQ(integerValue(c.value), c.integer);
    EXPECT_EQ(intValue(c.value), c.int32);
  }
}

TEST(ValuesTest, RealValueReadsLeadingDecimalNumberOfTexts) {
  struct Case {
    Json value;
    double real;
    float narrowed;
  };
  const std::vector<Case> cases = {
      {"1.5e2x", 150.0, 150.0f},
      {".5", 0.5, 0.5f},
      {"5.", 5.0, 5.0f},
      {"abc", 0.0, 0.0f},
      {"", 0.0, 0.0f},
      {".", 0.0, 0.0f},
      {"-.e1", 0.0, 0.0f},
      {"1e", 1.0, 1.0f},
      {"1e+", 1.0, 1.0f},
      {"2E-2", 0.02, 0.02f},
      {"  -1.25", -1.25, -1.25f},
      {"\u3000+3.5", 3.5, 3.5f},
      {"-.5e1", -5.0, -5.0f},
      {"12abc", 12.0, 12.0f},
      {"0x10", 0.0, 0.0f},
      {"inf", 0.0, 0.0f},
      {"nan", 0.0, 0.0f},
      // More digits than a double holds must still round correctly.
      {"3.14159265358979323846264338327950288", 3.141592653589793, 3.1415927f},
      {"0.1", 0.1, 0.1f},
      {"1e39", 1e39, std::numeric_limits<float>::infinity()},
      {"1e400", kInf, std::numeric_limits<float>::infinity()},
      {"-1e400", -kInf, -std::numeric_limits<float>::infinity()},
      {"1e-400", 0.0, 0.0f},
      {"0.0001e-400", 0.0, 0.0f},
      {3, 3.0, 3.0f},
      {-2.75, -2.75, -2.75f},
      {true, 1.0, 1.0f},
      {nullptr, 0.0, 0.0f},
      {Json::array({2.5}), 0.0, 0.0f},
      // Straight to float: through double this would round up to 2^24 + 2.
      {16777217LL, 16777217.0, 16777216.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + c.value.dump());
    EXPECT_EQ(doubleValue(c.value), c.real);
    EXPECT_EQ(floatValue(c.value), c.narrowed);
    if (c.value.is_string()) {
      const auto& text = c.value.get_ref<const std::string&>();
      EXPECT_EQ(doubleValueText(text), c.real);
      EXPECT_EQ(floatValueText(text), c.narrowed);
    }
  }
}

TEST(ValuesTest, FloatValueKeepsOnlySinglePrecision) {
  // Layout code widens float values again and stores or compares them; the
  // widened value must be the float's, not the text's original double.
  for (const Json& value : {Json(0.55), Json("0.55")}) {
    SCOPED_TRACE(value.dump());
    const double widened = floatValue(value);
    EXPECT_EQ(fmt::format("{:.15g}", widened), "0.550000011920929");
    EXPECT_NE(widened, 0.55);
  }
}

TEST(ValuesTest, TextBooleanRuleLooksAtFirstCharacterAfterSignAndZeros) {
  struct Case {
    std::string text;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"  +007", true}, {"0", false},     {"yes", true},  {"true", true},    {"-1", true},
      {"00", false},    {"no", false},    {"", false},    {"Y", true},       {"T", true},
      {"\tTRUE", true}, {"false", false}, {"0.9", false}, {"000009", true},  {"+-1", false},
      {"-0t", true},    {"0y", true},     {"x1", false},  {"\u30001", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    EXPECT_EQ(boolValueText(c.text), c.expected);
  }
}

TEST(ValuesTest, NonZeroRuleUsesIntegerValueWhileBoolValuePicksRuleByType) {
  struct Case {
    Json value;
    bool nonZero;
    bool byType;
  };
  const std::vector<Case> cases = {
      {0.5, false, false},
      {-0.9, false, false},
      {-1.5, true, true},
      {1e300, true, true},
      {kNaN, false, false},
      {"0.9", false, false},
      {"2", true, true},
      // Texts that are not numbers tell the two rules apart.
      {"yes", false, true},
      {"true", false, true},
      {"T0", false, true},
      {true, true, true},
      {false, false, false},
      {nullptr, false, false},
      {Json::array({1}), false, false},
      {Json::object(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + c.value.dump());
    EXPECT_EQ(boolValueNonZero(c.value), c.nonZero);
    EXPECT_EQ(boolValue(c.value), c.byType);
  }
}

TEST(ValuesTest, DescriptionOfValuesMatchesPlatformPrinting) {
  struct Case {
    Json value;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"abc", "abc"},
      {"中文 %d", "中文 %d"},
      {12, "12"},
      {-3, "-3"},
      {kI64Min, "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {0.55, "0.55"},
      {2.0, "2"},
      {-0.25, "-0.25"},
      {static_cast<double>(0.55f), "0.550000011920929"},
      {1e-7, "1e-07"},
      {true, "1"},
      {false, "0"},
      {nullptr, "(null)"},
      {Json::array({1, "a"}), R"([1,"a"])"},
      // Keys stay in the order they were written.
      {Json::object({{"b", 1}, {"a", 2}}), R"({"b":1,"a":2})"},
      // Broken UTF-8 inside a container is replaced rather than thrown over.
      {Json::array({std::string("\xff")}), "[\"\xEF\xBF\xBD\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("expected " + c.text);
    EXPECT_EQ(describe(c.value), c.text);
  }
}

TEST(ValuesTest, DecimalAndRealTextsMatchPrintf) {
  struct IntegerCase {
    std::int64_t value;
    std::string text;
  };
  for (const IntegerCase& c : std::vector<IntegerCase>{
           {0, "0"}, {-5, "-5"}, {kI64Max, "9223372036854775807"}, {kI64Min, "-9223372036854775808"}}) {
    EXPECT_EQ(formatD(c.value), c.text);
  }

  struct RealCase {
    double value;
    std::string text;
  };
  for (const RealCase& c : std::vector<RealCase>{
           {1.0, "1.000000"},
           {0.55, "0.550000"},
           {-2.5, "-2.500000"},
           {static_cast<double>(0.55f), "0.550000"},
           {1234567.891, "1234567.891000"},
           {0.0000005, "0.000000"},  // just below half a millionth in binary
           {0.0000015, "0.000002"},
           {-0.0, "-0.000000"},
           {1e20, "100000000000000000000.000000"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatF(c.value), c.text);
  }
}

TEST(ValuesTest, DictionaryAccessorsReadMissingEntriesAsZeroOrEmpty) {
  const Json dict = {{"x", "12.5"},    {"y", -3.7},       {"on", "1"},  {"off", 0},
                     {"name", "键位"}, {"none", nullptr}, {"list", {1}}};
  struct Case {
    std::string key;
    std::int64_t integer;
    float real;
    bool flag;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"x", 12, 12.5f, true, "12.5"},  {"y", -3, -3.7f, true, "-3.7"},   {"on", 1, 1.0f, true, "1"},
      {"off", 0, 0.0f, false, "0"},    {"name", 0, 0.0f, false, "键位"}, {"none", 0, 0.0f, false, ""},
      {"list", 0, 0.0f, false, "[1]"}, {"missing", 0, 0.0f, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("key " + c.key);
    EXPECT_EQ(valueFor(dict, c.key), c.key == "missing" ? Json() : dict[c.key]);
    EXPECT_EQ(integerFor(dict, c.key), c.integer);
    EXPECT_EQ(floatFor(dict, c.key), c.real);
    EXPECT_EQ(boolFor(dict, c.key), c.flag);
    EXPECT_EQ(stringFor(dict, c.key), c.text);
  }

  // Entries are only looked up in dictionaries.
  for (const Json& notDict : {Json::array({"x"}), Json("x"), Json()}) {
    EXPECT_TRUE(valueFor(notDict, "x").is_null());
    EXPECT_EQ(stringFor(notDict, "x"), "");
  }
}

// A record kept in place of another must read, print and write back the
// same: the JSON type's own == would take each "differs" pair below for equal.
TEST(ValuesTest, SameValueAsksForTheSameTypesValuesAndOrderAtEveryDepth) {
  struct Case {
    const char* what;
    Json a;
    Json b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"equal layouts", Json::parse(R"({"k": {"4": {"x": "1", "p": [1, 2.5, null, true]}}})"),
       Json::parse(R"({"k": {"4": {"x": "1", "p": [1, 2.5, null, true]}}})"), true},
      {"empty containers", Json::object(), Json::object(), true},
      {"integer and real", Json{{"x", 1}}, Json{{"x", 1.0}}, false},
      {"signed and unsigned", Json::array({Json(1)}), Json::array({Json(1u)}), false},
      {"deep integer and real", Json::parse(R"({"a": [{"b": [[1]]}]})"), Json::parse(R"({"a": [{"b": [[1.0]]}]})"),
       false},
      {"members in another order", Json::parse(R"({"x": 1, "y": 2})"), Json::parse(R"({"y": 2, "x": 1})"), false},
      {"a member more", Json::parse(R"({"x": 1})"), Json::parse(R"({"x": 1, "y": 2})"), false},
      {"another member name", Json::parse(R"({"x": 1})"), Json::parse(R"({"y": 1})"), false},
      {"a longer list", Json::array({1}), Json::array({1, 1}), false},
      {"text and number", Json("1"), Json(1), false},
      {"false and null", Json(false), Json(), false},
      {"another text deep down", Json::parse(R"([[["a"]]])"), Json::parse(R"([[["b"]]])"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sameValue(c.a, c.b), c.same);
    EXPECT_EQ(sameValue(c.b, c.a), c.same);
  }
}

TEST(ValuesTest, SameValueWalksNestingFarBeyondWhatTheStackHolds) {
  constexpr std::size_t kDepth = 200000;
  const auto nested = [](const char* innermost) {
    return Json::parse(std::string(kDepth, '[') + innermost + std::string(kDepth, ']'));
  };
  EXPECT_TRUE(sameValue(nested("1"), nested("1")));
  EXPECT_FALSE(sameValue(nested("1"), nested("1.0")));
}

// What a checker of layouts relies on: every member looked up (present or
// not) and every text read as a number is told, of the values themselves, and
// only while it watches; the readings stay what they are.
TEST(ValuesTest, AWatcherIsToldOfEveryLookupAndEveryTextReadAsANumberWhileItWatches) {
  struct Told : ValueReads {
    std::vector<std::pair<const Json*, std::string>> lookups;
    std::vector<std::pair<const Json*, As>> numbers;
    void lookedUp(const Json& dict, std::string_view key) override { lookups.emplace_back(&dict, key); }
    void readAs(const Json& text, As as) override { numbers.emplace_back(&text, as); }
  } told;
  const Json dict = Json::parse(R"({"a": "3OO", "b": 2, "c": "yes"})");
  {
    WatchValueReads watch(told);
    EXPECT_EQ(integerFor(dict, "a"), 3);
    EXPECT_EQ(floatFor(dict, "b"), 2.0f);
    EXPECT_TRUE(boolValue(valueRefFor(dict, "c")));
    EXPECT_EQ(integerFor(dict, "missing"), 0);
    EXPECT_EQ(doubleValue(dict["a"]), 3.0);
  }
  EXPECT_EQ(integerFor(dict, "a"), 3);  // not told: the watch is over

  using P = std::pair<const Json*, std::string>;
  EXPECT_EQ(told.lookups, (std::vector<P>{{&dict, "a"}, {&dict, "b"}, {&dict, "c"}, {&dict, "missing"}}));
  using N = std::pair<const Json*, ValueReads::As>;
  EXPECT_EQ(told.numbers, (std::vector<N>{{&dict["a"], ValueReads::As::Integer},
                                          {&dict["c"], ValueReads::As::Switch},
                                          {&dict["a"], ValueReads::As::Real}}))
      << "a number read as such is no text to tell of";
}

// What a checker learns of a value that is no text: whatever is read as a
// number otherwise than it stands (a real cut to a whole number, a boolean,
// null, a list, an object) is told with how it was read; a number read as it
// stands is not.
TEST(ValuesTest, AWatcherIsToldOfEveryOtherValueReadAsANumberOtherwiseThanItStands) {
  struct Told : ValueReads {
    std::vector<std::pair<const Json*, As>> others;
    void lookedUp(const Json&, std::string_view) override {}
    void readAs(const Json&, As) override {}
    void readOtherAs(const Json& value, As as) override { others.emplace_back(&value, as); }
  } told;
  const Json dict = Json::parse(R"({"whole": 3, "real": 0.5, "yes": true, "none": null, "list": [4], "object": {}})");
  using N = std::pair<const Json*, ValueReads::As>;
  {
    WatchValueReads watch(told);
    EXPECT_EQ(integerFor(dict, "whole"), 3);
    EXPECT_EQ(floatFor(dict, "real"), 0.5f);
    EXPECT_EQ(integerFor(dict, "real"), 0);
    EXPECT_FALSE(boolFor(dict, "real")) << "the non-zero rule reads the whole number";
    EXPECT_EQ(floatFor(dict, "yes"), 1.0f);
    EXPECT_TRUE(boolFor(dict, "yes"));
    EXPECT_EQ(integerValue(dict["none"]), 0);
    EXPECT_EQ(integerValue(dict["list"]), 0);
    EXPECT_EQ(doubleValue(dict["object"]), 0.0);
  }
  EXPECT_EQ(integerValue(dict["list"]), 0);  // not told: the watch is over
  EXPECT_EQ(told.others, (std::vector<N>{{&dict["real"], ValueReads::As::Integer},
                                         {&dict["real"], ValueReads::As::Switch},
                                         {&dict["yes"], ValueReads::As::Real},
                                         {&dict["yes"], ValueReads::As::Switch},
                                         {&dict["none"], ValueReads::As::Integer},
                                         {&dict["list"], ValueReads::As::Integer},
                                         {&dict["object"], ValueReads::As::Real}}));
}

}  // namespace
}  // namespace plat
