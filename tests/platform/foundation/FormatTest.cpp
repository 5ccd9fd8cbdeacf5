#include "platform/foundation/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace plat {
namespace {

TEST(FormatTest, FormatFillsSpecifiersFromTypedArguments) {
  struct Case {
    std::string fmt;
    std::vector<FormatArg> args;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"当前按键 %@，共 %d 个", {"开火", 12}, "当前按键 开火，共 12 个"},
      {"VMHelper Version is %@", {"3.156"}, "VMHelper Version is 3.156"},
      {"VM_userDatas%i_%@", {7, "com.example.game"}, "VM_userDatas7_com.example.game"},
      {"%@*%@", {812, 375}, "812*375"},
      {"%ld|%lld|%i", {std::int64_t{5000000000}, -1, 3}, "5000000000|-1|3"},
      // Reals through %d truncate toward zero; texts give their integer value.
      {"%d %d %d", {-2.7, 2.7, "42abc"}, "-2 2 42"},
      {"%d", {Json("12.9")}, "12"},
      {"%f", {3}, "3.000000"},
      {"%f", {"0.55"}, "0.550000"},
      {"速度 %.1f", {0.55}, "速度 0.6"},
      {"%.1f %.0f %.0f", {2.25, 2.5, 3.5}, "2.2 2 4"},  // ties go to even
      {"%.2f", {Json(1.005)}, "1.00"},
      {"%.f", {2.7}, "3"},
      {"%@ %@", {0.55, 0.55f}, "0.55 0.550000011920929"},
      {"%@|%@|%@", {true, Json(), static_cast<const char*>(nullptr)}, "1|(null)|(null)"},
      {"%@", {Json::object({{"k", 1}})}, R"({"k":1})"},
      {"%s 与 %s", {"文本", 5}, "文本 与 5"},
      {"100%%", {}, "100%"},
      {"%%d", {1}, "%d"},
      // Missing arguments print nothing; surplus ones are ignored.
      {"%d/%d 项", {1}, "1/ 项"},
      {"%@ and %@", {}, " and "},
      {"%@", {"a", "b"}, "a"},
      // Anything unknown stays as written and takes no argument.
      {"%k%@", {"x"}, "%kx"},
      {"%n%s", {"abc"}, "%nabc"},
      {"%1$@ %@", {"a"}, "%1$@ a"},
      {"% o", {1}, "% o"},
      {"50%", {1}, "50%"},
      {"%-", {1}, "%-"},
      {"%5%d", {7}, "%57"},
      {"%99999999999d", {7}, "%99999999999d"},
      {"%.99999999f", {7}, "%.99999999f"},
      {"%02x%02X", {10, 255}, "0aFF"},
      {"%u %lu %x", {-1, -1, -1}, "4294967295 18446744073709551615 ffffffff"},
      {"%llu", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
      {"%hhx", {0x1ff}, "ff"},
      {"[%5d|%-5d|%05d|%+d|% d]", {42, 42, -42, 42, 42}, "[   42|42   |-0042|+42| 42]"},
      {"[%.3d|%5.1f|%08.2f|%-6.1f]", {7, 3.14159, -3.14159, 2.0}, "[007|  3.1|-0003.14|2.0   ]"},
      {"[%4@|%-4@]", {"键", "键"}, "[   键|键   ]"},
      {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("format \"" + c.fmt + "\"");
    EXPECT_EQ(format(c.fmt, c.args), c.expected);
  }
}

TEST(FormatTest, FormatTakesArgumentsWrittenInline) {
  EXPECT_EQ(format("上传失败 domain = %ld, error = %@, msg: %@", {-1009, "offline", std::string("网络错误")}),
            "上传失败 domain = -1009, error = offline, msg: 网络错误");
  EXPECT_EQ(format("无参数"), "无参数");
}

}  // namespace
}  // namespace plat
