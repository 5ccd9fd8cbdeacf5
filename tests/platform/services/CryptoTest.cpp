#include "platform/services/Crypto.h"

#include <gtest/gtest.h>

#include "support/PackageMaker.h"
#include "support/WorldTest.h"

using plat::crypto::md5Hex;
using plat::crypto::md5HexOfFile;
using plat::crypto::rsaPublicRaw;

class CryptoTest : public WorldTest {};

TEST_F(CryptoTest, Md5AnswersTheKnownDigestsInLowerCaseHex) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(md5Hex(text), digest) << text;
}

TEST_F(CryptoTest, Sha256AnswersTheKnownDigestsInLowerCaseHex) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(plat::crypto::sha256Hex(text), digest) << text;
}

TEST_F(CryptoTest, AFileDigestIsTheSameWhateverTheChunkAndNothingWithoutAFile) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 7));
  const auto path = world.sandbox() / "tmp/file.bin";
  ASSERT_TRUE(plat::files::writeAtomically(path, bytes));
  for (std::size_t chunk : {1u, 256u, 999u, 1000u, 4096u}) EXPECT_EQ(md5HexOfFile(path, chunk), md5Hex(bytes)) << chunk;
  EXPECT_EQ(md5HexOfFile(world.sandbox() / "tmp/none"), std::nullopt);
  EXPECT_EQ(md5HexOfFile(world.sandbox() / "tmp"), std::nullopt);
}

TEST_F(CryptoTest, TheRawPublicOperationRecoversTheWholePaddedBlock) {
  const fixture::TestKeyPair keys;
  const std::string pem = keys.publicPem();
  const auto block = rsaPublicRaw(keys.sign("0123456789abcdef0123456789abcdef"), pem);
  ASSERT_TRUE(block);
  ASSERT_EQ(block->size(), 128u);
  // 00 01, FF padding, 00, then the signed text.
  EXPECT_EQ(block->substr(0, 2), std::string("\x00\x01", 2));
  EXPECT_EQ(block->substr(2, 128 - 2 - 1 - 32), std::string(128 - 2 - 1 - 32, '\xff'));
  EXPECT_EQ(block->substr(128 - 33), std::string(1, '\0') + "0123456789abcdef0123456789abcdef");

  // A block whose number has leading zero bytes keeps its full width.
  std::string small(128, '\0');
  small[126] = '\x12';
  small[127] = '\x34';
  EXPECT_EQ(rsaPublicRaw(keys.rawPrivate(small), pem), small);
}

TEST_F(CryptoTest, TheRawPublicOperationAnswersNothingForABadKeyOrBlock) {
  const fixture::TestKeyPair keys;
  const std::string pem = keys.publicPem();
  const std::string good = keys.sign("x");
  EXPECT_EQ(rsaPublicRaw(good.substr(1), pem), std::nullopt);            // one byte short
  EXPECT_EQ(rsaPublicRaw(good + "\x01", pem), std::nullopt);             // one byte long
  EXPECT_EQ(rsaPublicRaw(std::string(128, '\xff'), pem), std::nullopt);  // not below the modulus
  EXPECT_EQ(rsaPublicRaw(good, ""), std::nullopt);
  EXPECT_EQ(rsaPublicRaw(good, "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"), std::nullopt);
  EXPECT_EQ(rsaPublicRaw(good, fixture::TestKeyPair(2048).publicPem()), std::nullopt);  // another width
}

TEST_F(CryptoTest, OnlyAnExactType1BlockGivesItsPayload) {
  const std::string ff8(8, '\xff');
  const std::string z(1, '\0');
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {z + "\x01" + ff8 + z + "payload", "payload"},
      {z + "\x01" + ff8 + std::string(90, '\xff') + z + "p", "p"},
      {z + "\x01" + ff8 + z, ""},                                           // an empty payload is still a block
      {z + "\x01" + std::string(7, '\xff') + z + "payload", std::nullopt},  // short padding
      {z + "\x02" + ff8 + z + "payload", std::nullopt},                     // type 2
      {"\x01" + ff8 + z + "payload", std::nullopt},                         // leading zero missing
      {z + z + "\x01" + ff8 + z + "payload", std::nullopt},                 // shifted by a zero
      {z + "\x01" + ff8 + "payload", std::nullopt},                         // no separator
      {z + "\x01" + ff8 + "\xfe" + z + "payload", std::nullopt},            // padding not all FF
      {"", std::nullopt},
  };
  for (const auto& [block, payload] : cases) EXPECT_EQ(plat::crypto::pkcs1Type1Payload(block), payload);
}
