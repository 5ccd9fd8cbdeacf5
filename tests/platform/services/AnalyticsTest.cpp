#include "platform/services/Analytics.h"

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "support/WorldTest.h"

using plat::Analytics;

class AnalyticsTest : public WorldTest {};

TEST_F(AnalyticsTest, OnlyAKeyOfTwentyFourLowerCaseHexDigitsConfiguresTheClient) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"0123456789abcdef01234567", true},
      {"0123456789ABCDEF01234567", false},   // upper case
      {"0123456789abcdef0123456", false},    // 23 digits
      {"0123456789abcdef012345678", false},  // 25 digits
      {"0123456789abcdeg01234567", false},   // not hexadecimal
      {"", false},
  };
  for (const auto& [key, accepted] : cases) {
    world.restartProcess();
    plat::LogCapture captured;
    auto client = Analytics::shared();
    EXPECT_EQ(client->configure(key, "com.velmora.demo"), accepted) << key;
    EXPECT_EQ(client->start(), accepted) << key;
    EXPECT_EQ(client->isStarted(), accepted) << key;
    if (!key.empty()) {
      for (const auto& line : captured.lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
  }
}

TEST_F(AnalyticsTest, TheFirstConfigurationStays) {
  auto client = Analytics::shared();
  ASSERT_TRUE(client->configure("0123456789abcdef01234567", "com.velmora.demo"));
  EXPECT_FALSE(client->configure("aaaaaaaaaaaaaaaaaaaaaaaa", "other"));
  EXPECT_FALSE(client->isStarted());
  EXPECT_TRUE(client->start());

  EXPECT_EQ(client->appKey(), "0123456789abcdef01234567");
  EXPECT_EQ(client->channel(), "com.velmora.demo");
}
