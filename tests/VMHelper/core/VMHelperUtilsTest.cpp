#include "VMHelper/core/VMHelperUtils.h"

#include "platform/foundation/Settings.h"
#include "platform/foundation/SystemInfo.h"
#include "support/WorldTest.h"

using namespace plat;

class VMHelperUtilsTest : public WorldTest {
 protected:
  std::shared_ptr<VMHelperUtils> utils = VMHelperUtils::sharedUtils();
};

TEST_F(VMHelperUtilsTest, DomesticBuildFacts) {
  EXPECT_EQ(VMHelperUtils::sharedUtils(), utils);
  EXPECT_EQ(utils->version(), "3.156");
  EXPECT_FALSE(utils->isInternational());
  EXPECT_EQ(utils->interAPI(), "") << "no base without a setting";
  ASSERT_TRUE(Settings::shared()->write(
      {{"interApiBaseThKr", "http://asia.api.test"}, {"interApiBaseOther", "http://global.api.test"}}));
  EXPECT_EQ(utils->interAPI(), "http://asia.api.test") << "the build's region is \"th\"";
}

TEST_F(VMHelperUtilsTest, ModelNamesComeFromTheMachineIdentifierTable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"iPhone10,3", "iPhone X"},
      {"iPhone10,6", "iPhone X"},
      {"i386", "Simulator"},
      {"x86_64", "Simulator"},
      {"iPhone8,4", "iPhone SE"},
      {"iPad6,11", "iPad 5"},
      {"iPod7,1", "iPod Touch 6G"},
      {"iPhone11,2", "iPhone11,2"},  // newer than the table: unchanged
      {"", ""},
  };
  for (const auto& [machine, name] : cases) {
    SystemInfo::current()->setMachineIdentifier(machine);
    EXPECT_EQ(VMHelperUtils::deviceOrgModeName(), machine);
    EXPECT_EQ(VMHelperUtils::deviceModelName(), name) << machine;
  }
}

TEST_F(VMHelperUtilsTest, VersionsCompareAsTextIgnoringCase) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  };
  const std::vector<Case> cases = {
      {"3.10", "3.9", true},  // text order, not numeric: '1' < '9'
      {"3.9", "3.10", false},
      {"3.156", "3.156", false},
      {"3.1", "3.10", true},  // a prefix orders first
      {"3.156b", "3.156A", false},
      {"3.156a", "3.156B", true},
      {"ABC", "abc", false},  // equal ignoring case
      {"", "1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(utils->compareVersion(c.a, c.b), c.less) << c.a << " < " << c.b;
}
