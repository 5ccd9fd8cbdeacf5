#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "platform/ble/UUID.h"

using plat::ble::UUID;

TEST(UUIDTest, ShortAndLongSpellingsOfOneUUIDAreEqualWhateverTheCase) {
  struct Row {
    const char* a;
    const char* b;
  };
  const Row same[] = {
      {"ff01", "FF01"},
      {"ff01", "0000FF01-0000-1000-8000-00805F9B34FB"},
      {"FFF0", "0000fff0-0000-1000-8000-00805f9b34fb"},
      {"0000ff01", "ff01"},
      {"91680001-1111-6666-8888-0123456789ab", "91680001-1111-6666-8888-0123456789AB"},
  };
  for (const auto& row : same) EXPECT_EQ(UUID::literal(row.a), UUID::literal(row.b)) << row.a << " vs " << row.b;
  EXPECT_NE(UUID::literal("ff01"), UUID::literal("ff02"));
  EXPECT_NE(UUID::literal("ff01"), UUID::literal("F000FF01-0451-4000-B000-000000000000"));
  EXPECT_NE(UUID::literal("91680001-1111-6666-8888-0123456789ab"),
            UUID::literal("91680001-1111-6666-8888-0123456789ac"));
}

TEST(UUIDTest, UUIDsOrderAsTheirBytesFromFirstToLast) {
  // Neighbours differ at the last byte, across the middle of the sixteen and
  // at the first; a later byte never outweighs an earlier one.
  const char* ascending[] = {
      "00000000-0000-0000-0000-0000000000fe", "00000000-0000-0000-0000-0000000000ff",
      "00000000-0000-0000-0000-000000000100", "00000000-0000-0000-ff00-000000000000",
      "00000000-0000-00ff-0000-000000000000", "01000000-0000-0000-0000-000000000000",
      "ff000000-0000-0000-0000-000000000000",
  };
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    const UUID lower = UUID::literal(ascending[i]);
    const UUID higher = UUID::literal(ascending[i + 1]);
    EXPECT_LT(lower, higher) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(higher, lower) << ascending[i + 1] << " > " << ascending[i];
  }
}

TEST(UUIDTest, CanonicalTextIsTheShortestFormInUpperCase) {
  const std::pair<const char*, const char*> rows[] = {
      {"ff01", "FF01"},         {"0000FF01-0000-1000-8000-00805F9B34FB", "FF01"},
      {"12345678", "12345678"}, {"f000ffc1-0451-4000-b000-000000000000", "F000FFC1-0451-4000-B000-000000000000"},
      {"0000", "0000"},
  };
  for (const auto& [text, canonical] : rows) EXPECT_EQ(UUID::literal(text).UUIDString(), canonical) << text;
}

TEST(UUIDTest, MalformedTextsAreNoUUID) {
  for (const char* text : {"", "ff0", "ff011", "gg01", "ff01 ", "0000FF01x0000-1000-8000-00805F9B34FB",
                           "0000FF0100001000800000805F9B34FB", "0000FF01-0000-1000-8000-00805F9B34F"})
    EXPECT_FALSE(UUID::fromString(text).has_value()) << '"' << text << '"';
}

TEST(UUIDTest, DescriptionNamesWellKnownUUIDsInAnySpellingAndOthersByTheirText) {
  const std::pair<const char*, const char*> rows[] = {
      {"2a26", "Firmware Revision String"},
      {"00002A26-0000-1000-8000-00805F9B34FB", "Firmware Revision String"},
      {"180A", "Device Information"},
      {"2a29", "Manufacturer Name String"},
      // Not assigned a name, or off the base: the canonical text.
      {"ff01", "FF01"},
      {"00002A26-0000-1000-8000-00805F9B34FC", "00002A26-0000-1000-8000-00805F9B34FC"},
      {"A71EB84E-2AB5-4C00-8581-8FE418B60856", "A71EB84E-2AB5-4C00-8581-8FE418B60856"},
  };
  for (const auto& [text, name] : rows) EXPECT_EQ(UUID::literal(text).description(), name) << text;
}
