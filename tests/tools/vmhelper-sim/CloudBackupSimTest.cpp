// The cloud backup through the simulator and its servers: the layouts the
// player edits go up after every change, and the sandbox's user defaults say
// whether the last upload reached the store, which decides whether the next
// start may take the backup over the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kCloudSource = VM_SOURCE_DIR;

// "VMYunLastPushST" as the run left it in the sandbox.
std::optional<std::string> lastPushIn(const std::string& sandbox) {
  const auto defaults = plat::plist::read(std::filesystem::path(sandbox) / "Library/Preferences/com.xd.Sausage.plist");
  if (!defaults || !defaults->contains("VMYunLastPushST")) return std::nullopt;
  return (*defaults)["VMYunLastPushST"].get<std::string>();
}

}  // namespace

// A page or junk answered 200 in place of the store's answer never reached
// the store: the run must not leave the backup marked as holding the edits,
// or the next start would pull the older backup over them.
TEST(CloudBackupSimTest, AnUploadAnsweredWithAPageOrJunkLeavesTheBackupMarkedAsBehind) {
  struct Case {
    const char* fault;
    const char* lastPush;
  };
  const Case cases[] = {{nullptr, "2"}, {"object-store=html", "1"}, {"object-store=garbage", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault ? c.fault : "no fault");
    Inputs in;
    const std::string sandbox = in.path("sandbox");
    std::vector<std::string> args = {"--game",
                                     "com.xd.Sausage",
                                     "--controller",
                                     "Vex",
                                     "--quiet",
                                     "--servers",
                                     (kCloudSource / "examples/servers").string(),
                                     "--sandbox",
                                     sandbox,
                                     "--script",
                                     (kCloudSource / "examples/layouts.session").string()};
    if (c.fault) args.insert(args.end(), {"--server-fault", c.fault});
    std::ostringstream out, err;
    ASSERT_EQ(simtool::runVMHelperSim(args, out, err), 0) << err.str();
    EXPECT_EQ(lastPushIn(sandbox), c.lastPush);
  }
}
