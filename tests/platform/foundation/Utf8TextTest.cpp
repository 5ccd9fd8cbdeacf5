#include "platform/foundation/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8TextTest, OnlyShortestFormsOfRealCharactersAreText) {
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "hello", true},
      {"Chinese", "知道了", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"lone continuation", "\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut short", "\xE7\x9F", false},
      {"0xFF", "a\xFF", false},
      {"ASCII between characters", "a知b道c", true},
      {"a bad byte after a character and ASCII", "ab知\xFF", false},
      {"a bad byte after a long run of ASCII", std::string(100'000, 'g') + "\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::utf8::isValid(c.bytes), c.valid) << c.name;
}

TEST(Utf8TextTest, EachByteThatStartsNoCharacterBecomesOneReplacementCharacter) {
  EXPECT_EQ(plat::utf8::withReplacements("知道了"), "知道了");
  EXPECT_EQ(plat::utf8::withReplacements("a\xFF\xFE"
                                         "b"),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(plat::utf8::withReplacements("\xE7\x9F"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "a sequence cut short";
  EXPECT_TRUE(plat::utf8::isValid(plat::utf8::withReplacements("\xC0\xAF\xED\xA0\x80")));
}
