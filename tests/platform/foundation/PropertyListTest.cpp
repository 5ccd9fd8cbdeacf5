#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Values.h"
#include "support/HandMadeBinaryList.h"
#include "support/OtherPlistReader.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

std::string xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

using hand_made::bigEndianBytes;
using hand_made::binaryListOf;

std::string marker(unsigned type, std::size_t count) { return std::string(1, static_cast<char>(type << 4 | count)); }
std::string ascii(const std::string& text) { return marker(0x5, text.size()) + text; }
std::string utf16(const std::u16string& text) {
  std::string out = marker(0x6, text.size());
  for (char16_t unit : text) out += bigEndianBytes(unit, 2);
  return out;
}

// Object i is an array holding object i + 1; the last one is empty.
std::string nestedBinary(std::size_t levels) {
  const std::size_t refSize = levels < 256 ? 1 : levels < 65536 ? 2 : 4;
  std::vector<std::string> objects;
  for (std::size_t i = 0; i + 1 < levels; ++i) objects.push_back(marker(0xA, 1) + bigEndianBytes(i + 1, refSize));
  objects.push_back(marker(0xA, 0));
  return binaryListOf(objects, refSize);
}

std::string repeated(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::string nestedXml(std::size_t levels) {
  std::string body;
  for (std::size_t i = 0; i < levels; ++i) body += "<array>";
  for (std::size_t i = 0; i < levels; ++i) body += "</array>";
  return xml(body);
}

// What libplist writes as XML for the value, from the binary form it wrote
// of it itself.
std::string libplistXml(const Json& value) {
  const std::string binary = plist::serialize(value, plist::Format::Binary);
  plist_t root = nullptr;
  plist_from_bin(binary.data(), static_cast<uint32_t>(binary.size()), &root);
  if (!root) return "(libplist did not read its own binary form)";
  char* out = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &out, &length);
  std::string text = out ? std::string(out, length) : std::string();
  std::free(out);
  plist_free(root);
  return text;
}

// Values of every kind property lists hold, down to `depth` levels, with texts
// that need escaping and data of every length a line of any indent can take.
Json anyPropertyList(std::mt19937& random, int depth) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const auto text = [&] {
    static const std::vector<std::string> pieces = {"a",  "Z",  " ",  "<",   ">",    "&", "\"",    "'",
                                                    "\r", "\n", "\t", "]]>", "中文", "😀", "&amp;", "é"};
    std::string out;
    for (int n = pick(6); n > 0; --n) out += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
    return out;
  };
  switch (depth > 0 ? pick(9) : pick(6)) {
    case 0:
      return pick(2) == 1;
    case 1: {
      static const std::int64_t kIntegers[] = {
          0, 1, -1, 42, -7, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
      return pick(2) ? Json(kIntegers[pick(7)]) : Json(static_cast<std::int64_t>(random()) - (1LL << 31));
    }
    case 2: {
      static const double kReals[] = {0.25,
                                      -0.0,
                                      0.1,
                                      1e300,
                                      -1.5e-7,
                                      123456789.123,
                                      2.5e-320,
                                      1e20,
                                      -3.0,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity()};
      return pick(2) ? Json(kReals[pick(12)]) : Json(std::ldexp(static_cast<double>(random()), pick(80) - 60));
    }
    case 3:
    case 4:
      return text();
    case 5: {
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(pick(4) == 0 ? 0 : pick(200)));
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
      return Json::binary(std::move(bytes));
    }
    case 6:
    case 7: {
      Json dict = Json::object();
      for (int n = pick(4); n > 0; --n) dict[text()] = anyPropertyList(random, depth - 1);
      return dict;
    }
    default: {
      Json array = Json::array();
      for (int n = pick(4); n > 0; --n) array.push_back(anyPropertyList(random, depth - 1));
      return array;
    }
  }
}

}  // namespace

TEST(PropertyListTest, DocumentsWithinTheLimitsReadInFull) {
  struct Case {
    std::string name;
    std::string doc;
    Json value;
  };
  Json nested512 = Json::array();
  for (std::size_t i = 1; i < limits::kMaxNesting; ++i) nested512 = Json::array({std::move(nested512)});
  const std::vector<Case> cases = {
      {"texts", xml("<dict><key>名字</key><string>中文 &amp; ok</string><key>n</key><integer>-3</integer></dict>"),
       Json{{"名字", "中文 & ok"}, {"n", -3}}},
      {"XML at the deepest nesting", nestedXml(limits::kMaxNesting), nested512},
      {"binary at the deepest nesting", nestedBinary(limits::kMaxNesting), nested512},
      // One key and one text shared by both entries, as writers unique them.
      {"shared objects",
       binaryListOf(
           {marker(0xA, 2) + "\x01\x01", marker(0xD, 1) + "\x02\x03", ascii("k"), utf16(u"v\u00e9\U0001F600")}),
       Json::array({{{"k", "vé😀"}}, {{"k", "vé😀"}}})},
  };
  for (const auto& c : cases) {
    const plist::Reading r = plist::readDocument(c.doc);
    ASSERT_TRUE(r.value) << c.name << ": " << r.error;
    EXPECT_EQ(*r.value, c.value) << c.name;
  }
}

// XML dictionaries, strings and keys are rewritten before libplist reads them
// (see PropertyList.cpp); what a document reads as is libplist's reading of it.
TEST(PropertyListTest, XmlReadsAsLibplistReadsItsDictionariesKeysAndEntities) {
  struct Case {
    const char* what;
    std::string body;
    std::optional<Json> value;  // none: refused
  };
  const std::vector<Case> cases = {
      {"keys and values in turn", "<dict><key>b</key><dict/><key>a</key><array/><key> c </key><true/></dict>",
       Json{{"b", Json::object()}, {"a", Json::array()}, {" c ", true}}},
      {"a key where a value stands is a text", "<dict><key>a</key><key>b</key></dict>", Json{{"a", "b"}}},
      {"so is one outside dictionaries", "<array><key>a</key><key/></array>", Json::array({"a", ""})},
      {"a last key without its value is left out", "<dict><key>a</key><true/><key>b</key></dict>", Json{{"a", true}}},
      {"a value without its key", "<dict><true/></dict>", std::nullopt},
      {"a key without its name", "<dict><key/><true/></dict>", std::nullopt},
      {"an empty key", "<dict><key></key><true/></dict>", Json{{"", true}}},
      {"entities", "<string>a&amp;b&lt;&gt;&quot;&apos;&#65;&#x42;&#X43;&#x1F600;</string>", Json("a&b<>\"'ABC😀")},
      {"entities in a key", "<dict><key>a &amp; b</key><integer>1</integer></dict>", Json{{"a & b", 1}}},
      {"the end of a CDATA section among them", "<string>]]&gt;&#93;]></string>", Json("]]>]]>")},
      {"comments and CDATA inside a text", "<string>a<!-- x -->b<![CDATA[<c>&amp;]]>&amp;</string>",
       Json("ab<c>&amp;&")},
      {"an unknown entity", "<string>&nbsp;</string>", std::nullopt},
      {"an ampersand alone", "<string>a & b</string>", std::nullopt},
      {"a reference to no character", "<string>&#0;</string>", std::nullopt},
      {"a reference past the last", "<string>&#x110000;</string>", std::nullopt},
      {"an element inside a text", "<string>a<b/>c</string>", std::nullopt},
      {"a closing tag of the other kind", "<dict></array>", std::nullopt},
      {"a name that goes on past a known one", "<dictx></dictx>", std::nullopt},
      {"blanks after names", "<dict ><key >k</key ><string >v</string ></dict >", Json{{"k", "v"}}},
      {"values of every other kind", "<array><integer>-5</integer><real>1.5</real><false/><data>QUJD</data></array>",
       Json::array({-5, 1.5, false, Json::binary({'A', 'B', 'C'})})},
  };
  for (const auto& c : cases) {
    const plist::Reading r = plist::readDocument(xml(c.body));
    EXPECT_EQ(r.value, c.value) << c.what << ": " << r.error;
  }
}

// Whatever their size: objects of up to sixteen members compare their keys,
// larger ones look them up.
TEST(PropertyListTest, ARepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValueInBothForms) {
  for (const std::size_t members : {std::size_t{3}, std::size_t{40}, std::size_t{300}}) {
    SCOPED_TRACE(members);
    std::string body = "<dict>";
    // References and counts two bytes wide; the dictionary's count follows its marker.
    std::vector<std::string> objects = {marker(0xD, 0xF) + marker(0x1, 1) + bigEndianBytes(members, 2)};
    std::string keyRefs, valueRefs;
    Json expected = Json::object();
    for (std::size_t i = 0; i < members; ++i) {
      // Every third key is the one two before it again.
      const std::string key = "k" + std::to_string(i % 3 == 2 ? members - i + 1 : members - i);
      body += "<key>" + key + "</key><integer>" + std::to_string(i) + "</integer>";
      keyRefs += bigEndianBytes(1 + 2 * i, 2);
      valueRefs += bigEndianBytes(2 + 2 * i, 2);
      objects.push_back(ascii(key));
      objects.push_back(marker(0x1, 1) + bigEndianBytes(i, 2));
      expected[key] = i;  // the JSON type's own rule
    }
    objects[0] += keyRefs + valueRefs;
    ASSERT_LT(expected.size(), members) << "keys repeat";
    // An array as long, in the dictionary and beside it.
    Json list = Json::array();
    std::string listBody = "<array>";
    for (std::size_t i = 0; i < members; ++i) {
      list.push_back(i);
      listBody += "<integer>" + std::to_string(i) + "</integer>";
    }
    listBody += "</array>";
    Json withList = expected;
    withList["list"] = list;
    const plist::Reading r = plist::readDocument(binaryListOf(objects, 2));
    ASSERT_TRUE(r.value) << r.error;
    EXPECT_EQ(r.value->dump(), expected.dump());
    const plist::Reading x =
        plist::readDocument(xml("<array>" + body + "<key>list</key>" + listBody + "</dict>" + listBody + "</array>"));
    ASSERT_TRUE(x.value) << x.error;
    EXPECT_EQ(x.value->dump(), Json::array({withList, list}).dump());
  }
}

TEST(PropertyListTest, AMalformedOrOversizedDocumentIsRefusedWithoutEndingTheProcess) {
  struct Case {
    std::string name;
    std::string doc;
    std::string error;
  };
  // Array i holds array i + 1 twice, 40 levels: 2^41 values once copied out.
  std::vector<std::string> doubling;
  for (unsigned i = 0; i < 40; ++i) doubling.push_back(marker(0xA, 2) + std::string(2, static_cast<char>(i + 1)));
  doubling.push_back(marker(0xA, 0));
  const std::string badText = "a string or key holds a NUL byte or is not UTF-8";
  const std::vector<Case> cases = {
      {"bad UTF-8 in a string", xml("<string>\xC0\xC0</string>"), badText},
      {"a NUL in a string", xml(std::string("<string>a\0b</string>", 20)), "a NUL byte"},
      {"a NUL in a key", xml(std::string("<dict><key>a\0b</key><true/></dict>", 34)), "a NUL byte"},
      {"a lone surrogate by reference", xml("<string>a&#xD800;b</string>"), badText},
      {"bad UTF-8 in a key", xml("<dict><key>\xFF</key><true/></dict>"), badText},
      {"a NUL in a binary UTF-16 string", binaryListOf({utf16(std::u16string(u"a\0b", 3))}), badText},
      {"a NUL in a binary UTF-16 key",
       binaryListOf({marker(0xD, 1) + "\x01\x02", utf16(std::u16string(u"a\0b", 3)), ascii("v")}), badText},
      {"a lone surrogate in a binary string", binaryListOf({utf16({u'a', static_cast<char16_t>(0xD800)})}), badText},
      {"a NUL in a binary ASCII string", binaryListOf({ascii(std::string("a\0b", 3))}), badText},
      {"bytes above ASCII in a binary ASCII string", binaryListOf({ascii("\xC0\xC0")}), badText},
      {"XML nested 50,000 levels", nestedXml(50'000), "nested deeper than 512 levels"},
      {"XML nested one level too deep", nestedXml(limits::kMaxNesting + 1), "nested deeper than 512 levels"},
      {"binary nested 50,000 levels", nestedBinary(50'000), "nested deeper than 512 levels"},
      {"binary nested one level too deep", nestedBinary(limits::kMaxNesting + 1), "nested deeper than 512 levels"},
      {"a binary object shared until it would fill the memory", binaryListOf(doubling), "more than 1000000 values"},
      {"XML of too many values", xml("<array>" + repeated("<true/>", limits::kMaxPropertyListValues) + "</array>"),
       "more than 1000000 values"},
      {"a binary array holding itself", binaryListOf({marker(0xA, 1) + std::string(1, '\0')}), "contains itself"},
      // Its count doubled for keys and values wraps round to 0, or to 2.
      {"a binary dictionary of 2^63 members",
       binaryListOf({marker(0xD, 0xF) + "\x13" + bigEndianBytes(std::uint64_t{1} << 63, 8)}),
       "past the end of the objects"},
      {"a binary dictionary of 2^63 + 1 members",
       binaryListOf(
           {marker(0xD, 0xF) + "\x13" + bigEndianBytes((std::uint64_t{1} << 63) + 1, 8) + "\x01\x01", ascii("k")}),
       "past the end of the objects"},
      {"a reference past the objects", binaryListOf({marker(0xA, 1) + "\x07"}), "not there"},
      {"a broken trailer", "bplist00" + std::string(40, '\xFF'), "broken trailer"},
      {"larger than the limit", xml("<string>" + std::string(limits::kMaxPropertyListBytes, 'a') + "</string>"),
       "larger than 33554432 bytes"},
      {"no property list at all", "garbage", "not a property list"},
  };
  for (const auto& c : cases) {
    const plist::Reading r = plist::readDocument(c.doc);
    EXPECT_FALSE(r.value) << c.name;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
  }
}

// A dictionary's members are values and its keys are not, in the binary form
// as in XML (AKeyWhereAValueGoesCountsTowardTheLimitOfValues): counted as
// values, the keys took a dictionary the writer wrote past what the reader
// read back. Here every member names the same key and value, which keeps
// the file small and reads as one member.
TEST(PropertyListTest, ABinaryDictionaryCountsItsMembersAsValuesAndNotItsKeys) {
  constexpr std::size_t limit = limits::kMaxPropertyListValues;
  const auto dictionary = [](std::size_t members) {
    std::string refs;
    refs.reserve(members * 6);
    for (std::size_t k = 0; k < members; ++k) refs += bigEndianBytes(1, 3);
    for (std::size_t k = 0; k < members; ++k) refs += bigEndianBytes(2, 3);
    return binaryListOf({marker(0xD, 0xF) + "\x12" + bigEndianBytes(members, 4) + refs, ascii("k"), marker(0x0, 0x9)},
                        3);
  };
  const plist::Reading within = plist::readDocument(dictionary(limit - 1));  // with itself, the limit
  ASSERT_TRUE(within.value) << within.error;
  EXPECT_TRUE(*within.value == (Json{{"k", true}}));
  EXPECT_EQ(plist::readDocument(dictionary(limit)).error, "more than 1000000 values");
}

// A binary list names an object by its place in the table, so one long text
// can stand in a thousand places of a small file, and the value read holds
// every copy: its bytes count wherever it stands, as its values do.
TEST(PropertyListTest, ABinaryListSharingOneLongTextIsReadOnlyWhileItsCopiesFitTheLimit) {
  constexpr std::size_t kText = 1 << 20;
  const auto sharing = [&](unsigned type, std::size_t places) {
    // A count of 0xF is followed by the count as a four-byte integer object.
    const std::string text = marker(type, 0xF) + "\x12" + bigEndianBytes(kText, 4) + std::string(kText, 'a');
    return binaryListOf({marker(0xA, 0xF) + "\x12" + bigEndianBytes(places, 4) + std::string(places, '\x01'), text});
  };
  const std::size_t fit = limits::kMaxPropertyListBytes / kText;  // 32 copies: the limit exactly
  for (const unsigned type : {0x5u, 0x4u}) {
    SCOPED_TRACE(type == 0x5 ? "a text" : "data");
    const plist::Reading within = plist::readDocument(sharing(type, fit));
    ASSERT_TRUE(within.value) << within.error;
    EXPECT_EQ(within.value->size(), fit);
    const plist::Reading beyond = plist::readDocument(sharing(type, 1000));
    EXPECT_FALSE(beyond.value);
    EXPECT_EQ(beyond.error, "more than 33554432 bytes of texts and data once its shared objects are copied");
  }
}

// A key stands for a string wherever a value goes: it is one of the values
// the limit counts, as much as a string would be.
TEST(PropertyListTest, AKeyWhereAValueGoesCountsTowardTheLimitOfValues) {
  constexpr std::size_t limit = limits::kMaxPropertyListValues;
  struct Case {
    std::string name;
    std::string body;
    std::optional<Json> value;  // none: refused for its values
  };
  // The container is one of the values.
  const std::vector<Case> cases = {
      {"an array of keys, the limit in all", "<array>" + repeated("<key/>", limit - 1) + "</array>",
       Json(std::vector<std::string>(limit - 1))},
      {"an array of one key more", "<array>" + repeated("<key/>", limit) + "</array>", std::nullopt},
      {"keys as a dictionary's values, one more than the limit",
       "<dict>" + repeated("<key>k</key><key/>", limit) + "</dict>", std::nullopt},
      // Counted as values, its keys would take it past the limit.
      {"keys in a dictionary's key slots, which are no values",
       "<dict>" + repeated("<key>k</key><true/>", limit / 2) + "</dict>", Json{{"k", true}}},
  };
  for (const auto& c : cases) {
    const plist::Reading r = plist::readDocument(xml(c.body));
    if (c.value) {
      ASSERT_TRUE(r.value) << c.name << ": " << r.error;
      EXPECT_TRUE(*r.value == *c.value) << c.name;
    } else {
      EXPECT_FALSE(r.value) << c.name;
      EXPECT_EQ(r.error, "more than 1000000 values") << c.name;
    }
  }
}

TEST(PropertyListTest, OnlyValuesThatCanBeReadBackAreWritten) {
  Json tooDeep = Json::array();
  for (std::size_t i = 1; i < limits::kMaxNesting + 1; ++i) tooDeep = Json::array({std::move(tooDeep)});
  const Json tooMany = Json::array({Json(std::vector<int>(limits::kMaxPropertyListValues, 1))});
  Json deepest = tooDeep[0];
  EXPECT_FALSE(plist::isPropertyList(tooDeep));
  EXPECT_FALSE(plist::isPropertyList(tooMany));
  EXPECT_FALSE(plist::isPropertyList(Json{{"k", {1, nullptr}}}));
  EXPECT_FALSE(plist::isPropertyList(Json{{"k", std::string("a\0b", 3)}}));
  EXPECT_FALSE(plist::isPropertyList(Json{{std::string("a\0b", 3), 1}}));
  EXPECT_FALSE(plist::isPropertyList(Json::array({"\xC0\xC0"})));
  EXPECT_EQ(plist::serialize(tooDeep), "");
  ASSERT_TRUE(plist::isPropertyList(deepest));
  EXPECT_EQ(plist::parse(plist::serialize(deepest, plist::Format::Binary)), deepest);
}

// The XML form is written here rather than by libplist, whose writer slowed
// with the square of a dictionary's keys of one hash; what other readers of
// the files see stays libplist's form to the byte.
TEST(PropertyListTest, XmlIsWrittenByteForByteAsLibplistWritesIt) {
  std::vector<Json> values = {
      Json::object(),
      Json::array(),
      Json("a lone text"),
      Json{{"", ""}, {"<&>\"'", "a<b>&c\"'\r\n\t"}, {"e", Json::array()}, {"f", Json::object()}},
      Json{{"data", Json::binary({})}, {"byte", Json::binary({0})}},
  };
  // Data as deep as its lines shorten (to eight levels) and deeper.
  Json deep = Json::binary(std::vector<std::uint8_t>(300, 0xA5));
  for (int level = 0; level < 12; ++level) {
    deep = Json::array({deep, Json::binary(std::vector<std::uint8_t>(57, 7)), Json::binary({1, 2})});
    values.push_back(deep);
  }
  std::mt19937 random(2024);
  for (int n = 0; n < 300; ++n) values.push_back(anyPropertyList(random, 6));
  for (const auto& value : values) {
    ASSERT_TRUE(plist::isPropertyList(value)) << value.dump(-1, ' ', false, Json::error_handler_t::replace);
    EXPECT_EQ(plist::serialize(value), libplistXml(value))
        << value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // An integer beyond the signed 64 bits is written unsigned, as libplist
  // writes one it read so.
  EXPECT_NE(plist::serialize(Json::array({std::numeric_limits<std::uint64_t>::max()}))
                .find("<integer>18446744073709551615</integer>"),
            std::string::npos);
}

namespace {

// Seconds since 2001 of some dates: 2020-01-01, 2100-01-01 and 4001-01-01
// (the platform's distant future), 0001-01-01 (its distant past, in the
// proleptic Gregorian calendar the C library's time functions count in),
// the second before the 32-bit seconds since 1970 begin, and 0001-01-01 two
// years before 0001 (year 0 leap, as every fourth century's first).
constexpr double kDate2020 = 599'529'600;
constexpr double kDate2100 = 3'124'137'600;
constexpr double kDate4001 = 63'113'904'000;
constexpr double kDate0001 = -63'113'904'000;
constexpr double kDateBefore32Bits = -3'125'790'849;
constexpr double kDateMinus0001 = kDate0001 - (366 + 365) * 86'400.0;

}  // namespace

TEST(PropertyListTest, DatesAndLargeIntegersReadAsTheyAreWrittenInEitherForm) {
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  const auto double8 = [](double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bigEndianBytes(bits, 8);
  };
  struct Case {
    const char* what;
    std::string doc;
    Json value;
  };
  const std::vector<Case> cases = {
      {"a date", xml("<date>2020-01-01T00:00:00Z</date>"), plist::date(kDate2020)},
      {"2100", xml("<date>2100-01-01T00:00:00Z</date>"), plist::date(kDate2100)},
      {"the distant future", xml("<date>4001-01-01T00:00:00Z</date>"), plist::date(kDate4001)},
      {"the distant past", xml("<date>0001-01-01T00:00:00Z</date>"), plist::date(kDate0001)},
      {"the distant past as libplist writes it", xml("<date>1-01-01T00:00:00Z</date>"), plist::date(kDate0001)},
      {"before the 32-bit seconds", xml("<date>1901-12-13T20:45:51Z</date>"), plist::date(kDateBefore32Bits)},
      {"a fraction of a second", xml("<date> 2000-12-31T23:59:58.5Z </date>"), plist::date(-1.5)},
      {"an empty date, as libplist reads it", xml("<date/>"), plist::date(0)},
      {"no date, as libplist reads it", xml("<date>garbage</date>"), plist::date(-978'307'200)},
      {"the largest integer", xml("<integer>18446744073709551615</integer>"), Json(kMax)},
      {"in hexadecimal", xml("<integer> 0xFFFFFFFFFFFFFFFF</integer>"), Json(kMax)},
      // libplist joins the text around a comment.
      {"split by a comment", xml("<integer>1<!-- c -->8446744073709551615</integer>"), Json(kMax)},
      {"ended by a comment", xml("<integer>18446744073709551615<!-- c --></integer>"), Json(kMax)},
      {"a date split by a comment", xml("<date>2020-01-01<!-- c -->T00:00:00Z</date>"), plist::date(kDate2020)},
      {"one past the signed", xml("<integer>9223372036854775808</integer>"), Json(std::uint64_t{1} << 63)},
      {"the largest signed", xml("<integer>9223372036854775807</integer>"),
       Json(std::numeric_limits<std::int64_t>::max())},
      {"the smallest", xml("<integer>-9223372036854775808</integer>"), Json(std::numeric_limits<std::int64_t>::min())},
      {"minus one", xml("<integer> -1</integer>"), Json(-1)},
      {"a binary date", binaryListOf({marker(0x3, 3) + double8(1e10)}), plist::date(1e10)},
      {"a binary date before 2001", binaryListOf({marker(0x3, 3) + double8(-1.5)}), plist::date(-1.5)},
      {"a binary date of many digits", binaryListOf({marker(0x3, 3) + double8(kDate2020 + 0.123456789)}),
       plist::date(kDate2020 + 0.123456789)},
      {"a binary integer of 16 bytes", binaryListOf({marker(0x1, 4) + bigEndianBytes(0, 8) + bigEndianBytes(kMax, 8)}),
       Json(kMax)},
      {"a small one of 16 bytes", binaryListOf({marker(0x1, 4) + bigEndianBytes(0, 8) + bigEndianBytes(5, 8)}),
       Json(5)},
      {"a binary integer of 8 bytes", binaryListOf({marker(0x1, 3) + bigEndianBytes(kMax, 8)}), Json(-1)},
      {"a binary integer of 4 bytes", binaryListOf({marker(0x1, 2) + bigEndianBytes(0xFFFFFFFF, 4)}),
       Json(std::int64_t{0xFFFFFFFF})},
      {"binary data", binaryListOf({marker(0x4, 3) + "abc"}), Json::binary({'a', 'b', 'c'})},
  };
  for (const auto& c : cases) {
    const plist::Reading r = plist::readDocument(c.doc);
    ASSERT_TRUE(r.value) << c.what << ": " << r.error;
    EXPECT_TRUE(sameValue(*r.value, c.value)) << c.what << ": " << r.value->dump() << " for " << c.value.dump();
    for (const auto format : {plist::Format::Xml, plist::Format::Binary}) {
      const auto again = plist::parse(plist::serialize(*r.value, format));
      ASSERT_TRUE(again) << c.what;
      EXPECT_TRUE(sameValue(*again, c.value)) << c.what << (format == plist::Format::Xml ? " in XML" : " in binary");
    }
  }
}

TEST(PropertyListTest, DatesAndLargeIntegersAreWrittenInTheFormOtherReadersKnow) {
  const Json value =
      Json::array({plist::date(kDate2020), plist::date(kDate0001), plist::date(kDate4001), plist::date(-1.5),
                   plist::date(kDateMinus0001), std::numeric_limits<std::uint64_t>::max(), -1});
  EXPECT_EQ(plist::serialize(value),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n"
            "<array>\n"
            "\t<date>2020-01-01T00:00:00Z</date>\n"
            "\t<date>0001-01-01T00:00:00Z</date>\n"
            "\t<date>4001-01-01T00:00:00Z</date>\n"
            "\t<date>2000-12-31T23:59:58.5Z</date>\n"
            "\t<date>-0001-01-01T00:00:00Z</date>\n"
            "\t<integer>18446744073709551615</integer>\n"
            "\t<integer>-1</integer>\n"
            "</array>\n"
            "</plist>\n");
}

// Any double from about 146 billion years before 2001 to as many after, with
// fractions where a binary list can hold them.
TEST(PropertyListTest, DatesOverTheWholeRangeReadBackAsTheyWereWritten) {
  std::mt19937_64 random(7);
  // The fractions of a second smallest to write, too: 324 decimals.
  std::vector<double> seconds = {
      0,      -0.0,          1e-9,           -1e-300,      std::numeric_limits<double>::denorm_min(),
      1e-307, 0x1p62 - 1024, -0x1p62 + 1024, 0x1p52 + 0.5, -0x1p52 - 0.5};
  for (int n = 0; n < 2000; ++n) {
    const double magnitude = std::ldexp(static_cast<double>(random() >> 11) / 0x1p53, static_cast<int>(random() % 62));
    seconds.push_back(random() % 2 ? magnitude : -magnitude);
  }
  for (const double s : seconds) {
    const Json value = Json::array({plist::date(s)});
    for (const auto format : {plist::Format::Xml, plist::Format::Binary}) {
      const std::string written = plist::serialize(value, format);
      const auto again = plist::parse(written);
      // XML has no -0: 2001 comes back as 0.
      const Json expected = format == plist::Format::Xml && s == 0 ? Json::array({plist::date(0)}) : value;
      ASSERT_TRUE(again && sameValue(*again, expected)) << std::hexfloat << s << ": " << written;
    }
  }
  // Beyond the range: no date, and not written as one.
  for (const double s :
       {0x1p62, -0x1p62, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(plist::dateSeconds(plist::date(s)), std::nullopt) << s;
    EXPECT_FALSE(plist::isPropertyList(plist::date(s))) << s;
  }
  const std::string tooLate = xml("<date>200000000001-01-01T00:00:00Z</date>");
  EXPECT_EQ(plist::readDocument(tooLate).error, "a date beyond the years a property list holds");
  std::string nan(8, '\0');
  nan[0] = '\x7f';
  nan[1] = '\xf8';
  EXPECT_EQ(plist::readDocument(binaryListOf({marker(0x3, 3) + nan})).error,
            "a date beyond the years a property list holds");
}

namespace {

std::uint64_t bitsOfDouble(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

double doubleOfBits(std::uint64_t bits) {
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace

// The user defaults are written back at every start: a date read from a
// binary list goes back into the file with the bits it had, whatever they
// are, and XML says each as closely as it can, which is exactly but for the
// sign of -0. The dates within a second before 2001 came back with other low
// bits (a fraction of almost 1 rounds when it is added to -1), and tiny ones
// before it as 2001 itself.
TEST(PropertyListTest, ADateFromABinaryListIsWrittenBackBitForBit) {
  std::vector<std::uint64_t> cases = {
      0xbf9e353f7ced9168,  // -0.0295, as a game wrote it
      bitsOfDouble(-0.3),
      bitsOfDouble(-1e-300),                                     // a fraction close to 1 from the second before
      bitsOfDouble(-std::numeric_limits<double>::denorm_min()),  // the smallest before 2001
      bitsOfDouble(std::numeric_limits<double>::denorm_min()),
      bitsOfDouble(-std::numeric_limits<double>::min()),  // the smallest normal one
      bitsOfDouble(std::nextafter(-1.0, 0.0)),            // just after the second before
      bitsOfDouble(std::nextafter(0.0, -1.0)),
      bitsOfDouble(-0.0),
      bitsOfDouble(1e-9),
      bitsOfDouble(-599'529'600.123456789),        // 1982, with nanoseconds
      bitsOfDouble(std::nextafter(-0x1p51, 0.0)),  // the finest fraction there is so far out
      bitsOfDouble(-0x1p62 + 1024),                // the largest, either way
      bitsOfDouble(0x1p62 - 1024),
  };
  // Any bits within the range: mostly far out or tiny fractions, both ways.
  std::mt19937_64 random(2001);
  while (cases.size() < 3000) {
    const std::uint64_t bits = random();
    const double seconds = doubleOfBits(bits);
    if (seconds > -0x1p62 && seconds < 0x1p62) cases.push_back(bits);
  }
  for (const std::uint64_t bits : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << bits << " " << std::hexfloat << doubleOfBits(bits));
    const std::string date = marker(0x3, 3) + bigEndianBytes(bits, 8);
    const plist::Reading r = plist::readDocument(binaryListOf({marker(0xA, 1) + "\x01", date}));
    ASSERT_TRUE(r.value) << r.error;
    const auto read = plist::dateSeconds(r.value->at(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(bitsOfDouble(*read), bits);
    const std::string binary = plist::serialize(*r.value, plist::Format::Binary);
    EXPECT_NE(binary.find(date), std::string::npos) << "the date's own eight bytes, written back";
    for (const auto format : {plist::Format::Xml, plist::Format::Binary}) {
      const auto again = plist::parse(plist::serialize(*r.value, format));
      ASSERT_TRUE(again && again->is_array() && again->size() == 1);
      const auto back = plist::dateSeconds(again->at(0));
      ASSERT_TRUE(back);
      const bool lost = format == plist::Format::Xml && bits == bitsOfDouble(-0.0);
      EXPECT_EQ(bitsOfDouble(*back), lost ? 0 : bits) << (format == plist::Format::Xml ? "in XML" : "in binary");
    }
  }
}

// XML has no -0, and writes a date's fraction in the fewest digits that read
// back as it; a fraction before 2001 is counted from the whole second before.
TEST(PropertyListTest, AnXmlDateSaysItsFractionInTheFewestDigitsThatReadBackTheSame) {
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {-0.0295, "2000-12-31T23:59:59.9705Z"},
      {-0.3, "2000-12-31T23:59:59.7Z"},
      {-1.5, "2000-12-31T23:59:58.5Z"},
      {-0.0, "2001-01-01T00:00:00Z"},
      {0.1, "2001-01-01T00:00:00.1Z"},
      {kDate2020 + 0.25, "2020-01-01T00:00:00.25Z"},
      {-1e-20, "2000-12-31T23:59:59.99999999999999999999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Json value = Json::array({plist::date(c.seconds)});
    EXPECT_NE(plist::serialize(value).find(std::string("<date>") + c.text + "</date>"), std::string::npos)
        << plist::serialize(value);
    const auto read = plist::parse(xml(std::string("<array><date>") + c.text + "</date></array>"));
    ASSERT_TRUE(read);
    EXPECT_EQ(plist::dateSeconds(read->at(0)), c.seconds);
  }
}

// Escaping makes "&" five bytes: a text that read within the limit would be
// written past it, and the next start would refuse the whole file.
TEST(PropertyListTest, ATextThatEscapingWouldTakePastTheLimitIsWrittenSoThatItReadsBack) {
  const Json value = {{"text", std::string(std::size_t{7} << 20, '&')}, {"short", "a & b"}, {"end", "]]>"}};
  const std::string written = plist::serialize(value);
  EXPECT_LE(written.size(), limits::kMaxPropertyListBytes);
  EXPECT_NE(written.find("<string>a &amp; b</string>"), std::string::npos) << "escaped where that is shorter";
  const plist::Reading r = plist::readDocument(written);
  ASSERT_TRUE(r.value) << r.error;
  EXPECT_TRUE(*r.value == value);
  // A text no form holds within the limit is not written at all.
  EXPECT_EQ(plist::serialize(Json{{"text", std::string(limits::kMaxPropertyListBytes, 'a')}}), "");
}

namespace {

// The members' costs of a dictionary in a form, summed as a store keeps them.
plist::Cost costOf(const Json& dictionary, plist::Format format) {
  plist::Cost sum;
  for (const auto& [key, value] : dictionary.items()) sum += plist::memberCost(key, value, format);
  return sum;
}

}  // namespace

// A store keeps its file within the reader's limit by the members' costs,
// without writing the file to find out; the cost of one form bounds nothing
// of the other (a text with one letter beyond ASCII is UTF-16 in binary, twice
// its ASCII; a deep value is indented as deep in XML), so each form has its
// own, and it tells to the byte whether the writer writes the file: a
// dictionary whose file is the limit exactly fits, one byte more does not.
// The binary shapes make its references one, two and four bytes wide and its
// top dictionary's count one byte and more. (XML at the limit of a store:
// UserDefaultsTest.)
TEST(PropertyListTest, EachFormsCostTellsToTheByteWhetherADictionaryIsWrittenWithinTheLimit) {
  constexpr std::size_t kLimit = limits::kMaxPropertyListBytes;
  Json deep = Json(std::vector<bool>(1000, true));
  for (int level = 0; level < 400; ++level) deep = Json::array({std::move(deep)});
  Json manyMembers = Json::object();
  for (int i = 0; i < 300; ++i) manyMembers["k" + std::to_string(i)] = i;
  // Made at once: member by member, each would be looked for among those before.
  std::vector<std::pair<std::string, Json>> dates;
  for (int i = 0; i < 70'000; ++i) dates.emplace_back("k" + std::to_string(i), plist::date(i + 0.5));
  const Json mostMembers = jsonObjectOf(std::move(dates));
  struct Case {
    plist::Format format;
    const char* what;
    Json others;  // beside the text that fills the file to the limit
  };
  const Json deepAndData = {{"deep", deep}, {"data", Json::binary(std::vector<std::uint8_t>(999, 7))}};
  const std::vector<Case> cases = {
      {plist::Format::Binary, "a text alone", Json::object()},
      {plist::Format::Binary, "a text beyond ASCII, and a key", Json{{"名字", "玩家" + std::string(100'000, 'a')}}},
      {plist::Format::Binary, "300 members", manyMembers},
      {plist::Format::Binary, "70,000 members", mostMembers},
      {plist::Format::Binary, "1,000 values 400 levels deep", deepAndData},
      {plist::Format::Xml, "1,000 values 400 levels deep", deepAndData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format == plist::Format::Xml ? "XML, " : "binary, ") + c.what);
    const auto withFill = [&](std::size_t letters) {
      Json dictionary = c.others;
      dictionary["fill"] = std::string(letters, 'b');
      return dictionary;
    };
    // Each letter is one byte more while the widths stay: the text's count
    // is four bytes above 65,535 letters, and so are the offsets in a file
    // above 64 KiB.
    constexpr std::size_t kProbe = 70'000;
    const std::size_t probed = plist::serialize(withFill(kProbe), c.format).size();
    ASSERT_GT(probed, kProbe);
    ASSERT_LT(probed, kLimit);
    const std::size_t atTheLimit = kProbe + (kLimit - probed);
    const Json full = withFill(atTheLimit);
    EXPECT_TRUE(plist::dictionaryFits(costOf(full, c.format), c.format));
    EXPECT_EQ(plist::serialize(full, c.format).size(), kLimit);
    const Json past = withFill(atTheLimit + 1);
    EXPECT_FALSE(plist::dictionaryFits(costOf(past, c.format), c.format));
    EXPECT_EQ(plist::serialize(past, c.format), "");
  }
  // Within the limit in one form and past it in the other, either way.
  const Json utf16 = {{"chat", "é" + std::string(20u << 20, 'a')}};
  EXPECT_TRUE(plist::dictionaryFits(costOf(utf16, plist::Format::Xml), plist::Format::Xml));
  EXPECT_FALSE(plist::dictionaryFits(costOf(utf16, plist::Format::Binary), plist::Format::Binary));
  Json deeper = Json(std::vector<bool>(80'000, true));
  for (int level = 0; level < 500; ++level) deeper = Json::array({std::move(deeper)});
  const Json indented = {{"deep", deeper}};
  EXPECT_FALSE(plist::dictionaryFits(costOf(indented, plist::Format::Xml), plist::Format::Xml));
  EXPECT_TRUE(plist::dictionaryFits(costOf(indented, plist::Format::Binary), plist::Format::Binary));
}

namespace {
class PropertyListFileTest : public WorldTest {};
}  // namespace

// The binary form is the one that keeps every value for other readers too
// (XML has no form for control characters, and other readers take a
// carriage return there for a line feed, -0 for 0, and refuse a date's
// fraction of a second): Python's plistlib reads a binary file of values of
// every kind as the values it was written from.
TEST_F(PropertyListFileTest, PythonsReaderReadsABinaryFileAsTheValuesItWasWrittenFrom) {
  Json values = Json::array({plist::date(599'529'600.25), plist::date(-1.5), plist::date(-63'113'904'000),
                             std::string("\x01\x02\x1F\r\n\t\x7F", 7), "é\r", -0.0, 0.0,
                             std::numeric_limits<std::uint64_t>::max(), std::uint64_t{1} << 63,
                             std::numeric_limits<std::int64_t>::min(), Json::binary({}), Json{{"😀\r", -0.0}}});
  std::mt19937 random(2000);
  for (int n = 0; n < 300; ++n) values.push_back(anyPropertyList(random, 6));
  const auto file = world.sandbox() / "tmp" / "values.plist";
  ASSERT_TRUE(plist::write(file, values, plist::Format::Binary));
  std::vector<std::string> lines;
  ASSERT_TRUE(other_reader::otherReaderLines(file, lines));
  ASSERT_EQ(lines.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(lines[i], other_reader::otherReaderText(values[i])) << i;
}
