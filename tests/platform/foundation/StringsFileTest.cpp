#include "platform/foundation/StringsFile.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {
struct Case {
  const char* name;
  std::string text;
  std::optional<strings::Table> expected;
};
}  // namespace

TEST(StringsFileTest, EntriesCommentsAndEscapesReadAsThePlatformWritesThem) {
  const std::vector<Case> cases = {
      {"plain entries", "\"上\" = \"上\";\n\"提示\" = \"Notice\";", strings::Table{{"上", "上"}, {"提示", "Notice"}}},
      {"comments anywhere", "/* a\n block */ \"k\" /* mid */ = // line\n \"v\"; // end", strings::Table{{"k", "v"}}},
      {"escapes", R"("k" = "a\"b\\c\nd\te\U4F60\u597D\101";)", strings::Table{{"k", "a\"b\\c\nd\te你好A"}}},
      {"surrogate pair", R"("k" = "\UD83D\UDE00";)", strings::Table{{"k", "\xF0\x9F\x98\x80"}}},
      {"unquoted key and value", "key_1 = value.2;", strings::Table{{"key_1", "value.2"}}},
      {"short form", "\"same\";", strings::Table{{"same", "same"}}},
      {"later entry wins", "\"k\" = \"1\"; \"k\" = \"2\";", strings::Table{{"k", "2"}}},
      {"format specifiers stay", "\"自定义%d\" = \"自定义%d\";", strings::Table{{"自定义%d", "自定义%d"}}},
      {"utf-8 byte-order mark", "\xEF\xBB\xBF\"k\" = \"v\";", strings::Table{{"k", "v"}}},
      {"empty file", "", strings::Table{}},
      {"missing semicolon", "\"k\" = \"v\"", std::nullopt},
      {"missing value", "\"k\" = ;", std::nullopt},
      {"open quote", "\"k\" = \"v;", std::nullopt},
      {"open comment", "\"k\" = \"v\"; /* never closed", std::nullopt},
      {"stray text", "\"k\" = \"v\"; }", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(strings::parse(c.text), c.expected) << c.name;
}

TEST(StringsFileTest, Utf16WithAByteOrderMarkIsRead) {
  const std::u16string text = u"\"键\" = \"值\";";
  std::string little("\xFF\xFE", 2), big("\xFE\xFF", 2);
  for (char16_t u : text) {
    little += static_cast<char>(u & 0xFF);
    little += static_cast<char>(u >> 8);
    big += static_cast<char>(u >> 8);
    big += static_cast<char>(u & 0xFF);
  }
  const strings::Table expected{{"键", "值"}};
  EXPECT_EQ(strings::parse(little), expected);
  EXPECT_EQ(strings::parse(big), expected);
}
