#include "platform/foundation/Log.h"
#include "support/WorldTest.h"

TEST(LogTest, CapturedLinesAreFilledByTheTypedFormatterAndTheSinkIsRestored) {
  {
    plat::LogCapture outer;
    {
      plat::LogCapture inner;
      plat::log("VMHelper Version is %@", {"3.156"});
      EXPECT_EQ(inner.lines(), std::vector<std::string>{"VMHelper Version is 3.156"});
    }
    plat::log("VMBTSDK Version is %.2f", {1.5});
    EXPECT_EQ(outer.lines(), std::vector<std::string>{"VMBTSDK Version is 1.50"});
    EXPECT_TRUE(outer.contains("1.50"));
  }
}
