#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

using Bytes = plat::ble::Data;

TEST(DataHandleTest, TextConversionsFollowTheirRulesOnOrdinaryAndOddInput) {
  struct Row {
    const char* what;
    std::string got;
    std::string expected;
  };
  const Row rows[] = {
      {"hex to bits", DataHandle::DHhexToBin("A1"), "10100001"},
      {"hex to bits skips other characters", DataHandle::DHhexToBin("6 7-z0f"),
       "011001110000"
       "1111"},
      {"hex to bits of nothing", DataHandle::DHhexToBin(""), ""},
      {"bits to hex pads in front", DataHandle::DHBinToHex("101"), "5"},
      {"bits to hex, two groups", DataHandle::DHBinToHex("111110100001"), "fa1"},
      {"bits to hex skips a bad group", DataHandle::DHBinToHex("1x0100001"), "11"},
      {"decimal to hex", DataHandle::DHDecToHex(255), "FF"},
      {"decimal to hex of 0", DataHandle::DHDecToHex(0), ""},
      {"one digit", DataHandle::DHhexToDec_oneBit("f"), "15"},
      {"one digit, upper case", DataHandle::DHhexToDec_oneBit("F"), ""},
      {"one digit, two characters", DataHandle::DHhexToDec_oneBit("1f"), ""},
      {"one digit, empty", DataHandle::DHhexToDec_oneBit(""), ""},
      {"bits reversed", DataHandle::DHReverseBin("10x"), "010"},
      {"text reversed", DataHandle::reversedString("reganaMtneVS"), "SVentManager"},
      {"text reversed keeps whole characters", DataHandle::reversedString("a米b"), "b米a"},
      {"bytes to text", DataHandle::DHdataToStr(Bytes{0x67, 0x04, 0xed, 0x58}), "6704ed58"},
      {"no bytes to text", DataHandle::hexadecimalStringFromData(Bytes{}), ""},
  };
  for (const auto& row : rows) EXPECT_EQ(row.got, row.expected) << row.what;
}

TEST(DataHandleTest, NumbersAreReadFromHexAndBitTextsWithoutOverrun) {
  struct Row {
    const char* text;
    std::int64_t hex;
  };
  const Row hexRows[] = {{"ff", 255},
                         {"0x1F", 31},
                         {"  7fzz", 127},
                         {"", 0},
                         {"zz", 0},
                         {"0x", 0},
                         {"7fffffffffffffff", INT64_MAX},
                         {"ffffffffffffffff", -1},
                         {"123456789abcdef01", -1}};
  for (const auto& row : hexRows) EXPECT_EQ(DataHandle::DHhexToDec(row.text), row.hex) << row.text;

  EXPECT_EQ(DataHandle::DHBinToDec("101"), 5);
  EXPECT_EQ(DataHandle::DHBinToDec("1x1"), 5);
  EXPECT_EQ(DataHandle::DHBinToDec(""), 0);
  EXPECT_EQ(DataHandle::DHBinToDec(std::string(70, '1')), -1) << "positions past 64 bits count as 0";
  EXPECT_EQ(DataHandle::DHBinToDec("1" + std::string(64, '0')), 0);
}

TEST(DataHandleTest, HexTextBecomesBytesAndNonHexTextNone) {
  EXPECT_EQ(DataHandle::DHhexToBytes("6704ed58"), (Bytes{0x67, 0x04, 0xed, 0x58}));
  EXPECT_EQ(DataHandle::DHhexToBytes("abc"), (Bytes{0x0a, 0xbc})) << "odd length: a 0 in front";
  EXPECT_EQ(DataHandle::DHhexToBytes(""), Bytes{});
  EXPECT_EQ(DataHandle::DHhexToBytes("67 04"), Bytes{});
}

TEST(DataHandleTest, MachTicksUseThePlatformTimebase) {
  // 125/3 ns per tick: 24 000 000 ticks are one second.
  EXPECT_DOUBLE_EQ(DataHandle::MachTimeToSecs(24'000'000), 1.0);
}
