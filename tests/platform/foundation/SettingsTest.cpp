#include "platform/foundation/Settings.h"

#include <cstdlib>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "support/WorldTest.h"

using namespace plat;

class SettingsTest : public WorldTest {
 protected:
  std::shared_ptr<Settings> settings = Settings::shared();
};

TEST_F(SettingsTest, WithoutASettingsFileEveryOnlineFeatureIsOff) {
  EXPECT_FALSE(files::exists(Settings::path()));
  for (auto host : {setting::kRouteApiHost, setting::kLayoutHost, setting::kUpdateHost, setting::kApiHost})
    EXPECT_EQ(settings->httpBase(host, setting::kRouteApiPort, 8088), std::nullopt) << host;
  for (auto key : {setting::kApiKey, setting::kSignKey, setting::kPatchVerificationKey, setting::kAnalyticsAppKey,
                   setting::kInterApiBaseThKr, setting::kFirmwareBase})
    EXPECT_EQ(settings->text(key), "") << key;
  EXPECT_EQ(settings->integer(setting::kCompanionPort, 8080), 8080);
}

TEST_F(SettingsTest, ValuesComeFromTheFileInTheSandboxAndSurviveARestart) {
  ASSERT_TRUE(settings->write(
      {{"routeApiHost", "127.0.0.1"}, {"routeApiPort", "18088"}, {"layoutHost", "layouts"}, {"apiKey", "abcdefg"}}));
  EXPECT_EQ(Settings::path(), world.sandbox() / "Library" / "VMHelperSettings.json");
  world.restartProcess();
  auto reread = Settings::shared();
  EXPECT_EQ(reread->httpBase(setting::kRouteApiHost, setting::kRouteApiPort, 8088), "http://127.0.0.1:18088");
  EXPECT_EQ(reread->httpBase(setting::kLayoutHost, setting::kLayoutPort, 9080), "http://layouts:9080");
  EXPECT_EQ(reread->text(setting::kApiKey), "abcdefg");
}

TEST_F(SettingsTest, AHostThatWouldReachPastTheHostPartIsRefused) {
  for (const char* host : {"evil.example/path", "user@host", "host:99", "host?q=1", "ho st", "http://host"}) {
    LogCapture log;
    ASSERT_TRUE(settings->write({{"routeApiHost", host}, {"routeApiPort", 8088}}));
    EXPECT_EQ(settings->httpBase(setting::kRouteApiHost, setting::kRouteApiPort, 8088), std::nullopt) << host;
    EXPECT_TRUE(log.contains("routeApiHost")) << host;
    EXPECT_FALSE(log.contains(host)) << "the value is not logged";
  }
  ASSERT_TRUE(settings->write({{"routeApiHost", "127.0.0.1"}, {"routeApiPort", 70000}}));
  EXPECT_EQ(settings->httpBase(setting::kRouteApiHost, setting::kRouteApiPort, 8088), "http://127.0.0.1:8088");
}

TEST_F(SettingsTest, AnUnreadableFileLeavesEverythingUnsetAndIsNotEchoedToTheLog) {
  ASSERT_TRUE(files::writeAtomically(Settings::path(), R"({"signKey": "hushhush123", )"));
  LogCapture log;
  settings->reload();
  EXPECT_EQ(settings->text(setting::kSignKey), "");
  EXPECT_TRUE(log.contains("VMHelperSettings.json"));
  EXPECT_FALSE(log.contains("hushhush123"));
}

TEST_F(SettingsTest, AFileBeyondTheReadersLimitsLeavesEverythingUnsetAndSaysWhyWithoutItsContent) {
  const std::string head = R"({"routeApiHost": "127.0.0.1", "signKey": "hushhush123", "x": )";
  struct Case {
    std::string name;
    std::string text;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"nested 200,000 levels", head + std::string(200'000, '[') + std::string(200'000, ']') + "}",
       "nested deeper than 512 levels"},
      {"larger than the reader takes", head + '"' + std::string(limits::kMaxJsonBytes, 'a') + "\"}",
       "larger than 33554432 bytes"},
      {"a number out of range", head + "1e400}", "not well-formed JSON"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(files::writeAtomically(Settings::path(), c.text)) << c.name;
    LogCapture log;
    settings->reload();
    EXPECT_FALSE(settings->has(setting::kRouteApiHost)) << c.name;
    EXPECT_EQ(settings->text(setting::kSignKey), "") << c.name;
    EXPECT_TRUE(log.contains("VMHelperSettings.json")) << c.name;
    EXPECT_TRUE(log.contains(c.why)) << c.name;
    EXPECT_FALSE(log.contains("hushhush123")) << c.name;
  }
}

TEST_F(SettingsTest, ADurationIsAPositiveNumberOfSecondsElseTheDefault) {
  struct Case {
    Json value;
    double seconds;
    bool logged;
  };
  const std::vector<Case> cases = {
      {nullptr, 3, false}, {0.25, 0.25, false}, {"0.5", 0.5, false},      {2, 2, false}, {0, 3, true}, {-1, 3, true},
      {"soon", 3, true},   {"1e400", 3, true},  {Json::array(), 3, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(settings->write({{"gameCheckTimeout", c.value}}));
    LogCapture log;
    EXPECT_EQ(settings->seconds(setting::kGameCheckTimeout, 3), c.seconds) << c.value;
    EXPECT_EQ(log.contains("gameCheckTimeout"), c.logged) << c.value;
  }
}

TEST_F(SettingsTest, ResourcesFolderPrefersTheSettingThenTheEnvironmentThenTheSourceTree) {
  const char* before = std::getenv(Settings::kResourcesEnvironment);
  const std::string saved = before ? before : "";
  ::unsetenv(Settings::kResourcesEnvironment);
  const auto builtIn = settings->resourcesFolder();
  EXPECT_TRUE(std::filesystem::is_directory(builtIn / "touchSettingBundle.bundle")) << builtIn;

  ::setenv(Settings::kResourcesEnvironment, "/opt/from-env", 1);
  EXPECT_EQ(settings->resourcesFolder(), "/opt/from-env");
  ASSERT_TRUE(settings->write({{"resourcesPath", "/opt/from-settings"}}));
  EXPECT_EQ(settings->resourcesFolder(), "/opt/from-settings");

  if (before)
    ::setenv(Settings::kResourcesEnvironment, saved.c_str(), 1);
  else
    ::unsetenv(Settings::kResourcesEnvironment);
}
