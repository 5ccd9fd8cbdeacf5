#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"

#include <gtest/gtest.h>

#include <string>

#include "SDK4iOS/VMGameController/Utils/DataHandle.h"

using plat::ble::Data;

namespace {

Data ramp(std::size_t size) {
  Data image(size);
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return image;
}

// A TI image: ver, len (words) and uid in its header, `size` bytes in all.
Data tiImageOf(std::uint16_t ver, std::uint16_t len, std::size_t size) {
  Data image = ramp(size);
  if (size >= 12) {
    image[4] = static_cast<std::uint8_t>(ver);
    image[5] = static_cast<std::uint8_t>(ver >> 8);
    image[6] = static_cast<std::uint8_t>(len);
    image[7] = static_cast<std::uint8_t>(len >> 8);
    image[8] = 'B', image[9] = 'B', image[10] = 'B', image[11] = 'B';
  }
  return image;
}

}  // namespace

TEST(FirmwareBlocksTest, VendorCountFramesCarryTheBlockCountHighByteFirst) {
  struct Case {
    std::size_t size;
    std::int32_t whole, blocks;
    const char* frame;
  };
  const Case cases[] = {
      {192, 2, 2, "6706eb00025a"},        // whole blocks only: no zero fill
      {200, 2, 3, "6706eb00035b"},        // 8 bytes in a last, partial block
      {30000, 312, 313, "6706eb013992"},  // 0x0139
      {5, 0, 1, "6706eb000159"},          // shorter than one block
  };
  for (const auto& c : cases) {
    const auto count = FirmwareBlocks::vendorCount(c.size);
    EXPECT_EQ(count.whole, c.whole) << c.size;
    EXPECT_EQ(count.blocks, c.blocks) << c.size;
    EXPECT_EQ(DataHandle::DHdataToStr(FirmwareBlocks::vendorCountFrame(count.blocks)), c.frame) << c.size;
  }
}

TEST(FirmwareBlocksTest, VendorImagesMustBeNonEmptyAndCountableIn16Bits) {
  EXPECT_FALSE(FirmwareBlocks::vendorImageFits(0));
  EXPECT_TRUE(FirmwareBlocks::vendorImageFits(1));
  EXPECT_TRUE(FirmwareBlocks::vendorImageFits(0xFFFF * 96));
  EXPECT_FALSE(FirmwareBlocks::vendorImageFits(0xFFFF * 96 + 1));
}

TEST(FirmwareBlocksTest, AVendorBlockIsIndexDataZeroFillAndA16BitSumOfAllOfThem) {
  const Data image = ramp(200);
  const Data last = FirmwareBlocks::vendorBlockMessage(image, 2);
  ASSERT_EQ(last.size(), 100u);
  EXPECT_EQ(last[0], 0x00);
  EXPECT_EQ(last[1], 0x02);
  EXPECT_EQ(Data(last.begin() + 2, last.begin() + 10), Data(image.begin() + 192, image.end()));
  EXPECT_EQ(Data(last.begin() + 10, last.begin() + 98), Data(88, 0));
  unsigned sum = 0;
  for (std::size_t i = 0; i < 98; ++i) sum += last[i];
  EXPECT_EQ(last[98] << 8 | last[99], static_cast<int>(sum));

  // Block 258 of a large image: index bytes 01 02.
  const Data big = ramp(300 * 96);
  const Data block = FirmwareBlocks::vendorBlockMessage(big, 258);
  ASSERT_EQ(block.size(), 100u);
  EXPECT_EQ(block[0], 0x01);
  EXPECT_EQ(block[1], 0x02);
  EXPECT_EQ(block[2], big[258 * 96]);

  EXPECT_TRUE(FirmwareBlocks::vendorBlockMessage(image, 3).empty()) << "beyond the image";
  EXPECT_TRUE(FirmwareBlocks::vendorBlockMessage(image, -1).empty()) << "before the image";
}

TEST(FirmwareBlocksTest, TiHeadersAreRefusedUnlessTheyDescribeTheirImage) {
  struct Case {
    const char* name;
    Data image;
    bool usable;
  };
  const Case cases[] = {
      {"eight words: two blocks", tiImageOf(0, 8, 32), true},
      {"shorter than a header", ramp(11), false},
      {"empty", {}, false},
      {"fewer than four words: no block, no end", tiImageOf(0, 3, 64), false},
      {"declares more blocks than the file holds", tiImageOf(0, 20, 79), false},
      {"a file longer than declared", tiImageOf(0, 20, 100), true},
      {"the largest length", tiImageOf(0, 0xFFFF, 16 * (0xFFFF / 4)), true},
  };
  for (const auto& c : cases) EXPECT_EQ(FirmwareBlocks::tiHeaderOf(c.image).has_value(), c.usable) << c.name;
}

TEST(FirmwareBlocksTest, TiIdentifyAndBlockMessagesAreLittleEndian) {
  const Data image = tiImageOf(0x0103, 0x0014, 80);
  const auto header = FirmwareBlocks::tiHeaderOf(image);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->blocks(), 5);
  // ver 03 01, len 14 00, uid "BBBB", then 12 and 15.
  EXPECT_EQ(DataHandle::DHdataToStr(FirmwareBlocks::tiIdentifyMessage(*header)),
            "0301140042424242"
            "0c000f00");
  const Data block = FirmwareBlocks::tiBlockMessage(image, 4);
  ASSERT_EQ(block.size(), 18u);
  EXPECT_EQ(block[0], 0x04);
  EXPECT_EQ(block[1], 0x00);
  EXPECT_EQ(Data(block.begin() + 2, block.end()), Data(image.begin() + 64, image.end()));
  EXPECT_TRUE(FirmwareBlocks::tiBlockMessage(image, 5).empty()) << "never beyond the image";
}
