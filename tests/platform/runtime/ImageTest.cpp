#include "platform/runtime/Image.h"

#include <string>
#include <vector>

#include "platform/foundation/Process.h"
#include "support/WorldTest.h"

namespace {

// What the test image's initialisers saw: the process generation each ran in.
std::vector<std::string>& runs() {
  static std::vector<std::string> seen;
  return seen;
}
void first() { runs().push_back("first in " + std::to_string(plat::Process::current().generation())); }
void second() {
  runs().push_back("second in " + std::to_string(plat::Process::current().generation()));
  plat::loadImage("TestImage");  // loading itself again from inside runs nothing twice
}

const plat::ImageInitializerRegistration kFirst("TestImage", &first);
const plat::ImageInitializerRegistration kSecond("TestImage", &second);

}  // namespace

class ImageTest : public WorldTest {
 protected:
  void SetUp() override { runs().clear(); }
};

TEST_F(ImageTest, LoadingRunsTheInitialisersInRegistrationOrderOncePerProcess) {
  EXPECT_FALSE(plat::isImageLoaded("TestImage"));
  EXPECT_TRUE(plat::loadImage("TestImage"));
  EXPECT_TRUE(plat::loadImage("TestImage"));
  EXPECT_TRUE(plat::isImageLoaded("TestImage"));
  world.restartProcess();
  EXPECT_FALSE(plat::isImageLoaded("TestImage"));
  EXPECT_TRUE(plat::loadImage("TestImage"));

  EXPECT_EQ(runs(), (std::vector<std::string>{"first in 1", "second in 1", "first in 2", "second in 2"}));
}

TEST_F(ImageTest, AnImageNoLinkedLibraryRegisteredIsNotLoaded) {
  EXPECT_FALSE(plat::loadImage("NoSuchImage"));
  EXPECT_FALSE(plat::isImageLoaded("NoSuchImage"));
  EXPECT_TRUE(runs().empty());
}
