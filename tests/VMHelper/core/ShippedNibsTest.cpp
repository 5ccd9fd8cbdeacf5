// Every nib description the resource bundle ships loads in the role its
// class is loaded in, and every class the library loads from a nib has its
// description: a renamed outlet, a typo in a selector or a description left
// behind fails here, not when the player opens the screen.
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "platform/ui/Nib.h"
#include "support/WorldTest.h"

using ShippedNibsTest = WorldTest;

TEST_F(ShippedNibsTest, EveryShippedDescriptionLoadsAndEveryNibLoadedClassHasOne) {
  auto bundle = VMBundle::pUhAYaMzREMyUfcE();
  ASSERT_TRUE(bundle) << "the source tree's resource bundle";
  ASSERT_EQ(bundle->bundlePath().filename(), VMBundle::kBundleName);
  std::vector<std::string> errors;
  for (const auto& error : plat::Nib::checkBundle(bundle)) errors.push_back(error.message());
  EXPECT_EQ(errors, std::vector<std::string>{});
}
