// --server-fault names the servers' routes by the servers' own table, so
// every route the servers answer can be told to misbehave from the command
// line, and the help and the error list them all. A delayed route is too
// slow for the library, whatever its time-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimOptions.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

using Route = sim::MakerServers::Route;
using Fault = sim::MakerServers::Fault;
using simtool::SimOptions;

namespace {

std::vector<std::pair<Route, Fault>> faultsOf(const std::string& fault) {
  return SimOptions::parse({"--servers", "fixtures", "--server-fault", fault}).serverFaults;
}

}  // namespace

TEST(ServerFaultOptionTest, EveryRouteTheServersAnswerCanBeToldToMisbehave) {
  const std::vector<std::pair<std::string, Route>> cases = {
      {"game-check", Route::GameCheck},
      {"layout-version", Route::LayoutVersion},
      {"layout-data", Route::LayoutData},
      {"device-list", Route::DeviceList},
      {"credentials", Route::Credentials},
      {"object-store", Route::ObjectStore},
      {"patch-number", Route::PatchNumber},
      {"patch-package", Route::PatchPackage},
      {"firmware-version", Route::FirmwareVersion},
      {"announcement-version", Route::AnnouncementVersion},
      {"announcement-text", Route::AnnouncementText},
  };
  for (const auto& [name, route] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(faultsOf(name + "=garbage"), (std::vector<std::pair<Route, Fault>>{{route, Fault::Garbage}}));
  }
  // The table above is the whole list: no route of the servers is left out.
  EXPECT_EQ(sim::MakerServers::routeNames().size(), cases.size());
}

TEST(ServerFaultOptionTest, TheHelpAndTheErrorListEveryRoute) {
  std::string error;
  try {
    faultsOf("firmware=500");
  } catch (const simtool::SimUsageError& e) {
    error = e.what();
  }
  ASSERT_FALSE(error.empty()) << "a route of no such name is refused";
  const std::string help = SimOptions::helpText();
  for (const auto& name : sim::MakerServers::routeNames()) {
    SCOPED_TRACE(name);
    EXPECT_NE(error.find(name), std::string::npos) << error;
    EXPECT_NE(help.find(name), std::string::npos);
  }
  // The option's lines keep to the help's columns.
  const auto from = help.find("  --server-fault"), to = help.find("  --sandbox");
  ASSERT_LT(from, to);
  // A delay goes past each route's own time-out, which the help names.
  const auto timeouts = help.find("The time-outs:", from);
  ASSERT_LT(timeouts, to);
  const std::string named = help.substr(timeouts, to - timeouts);
  for (const auto& name : sim::MakerServers::routeNames())
    EXPECT_TRUE(std::regex_search(named, std::regex("[ \n]" + name + " [0-9]+ s[,. ]"))) << name << "\n" << named;
  for (std::size_t at = from, end; at < to; at = end + 1) {
    end = help.find('\n', at);
    EXPECT_LE(end - at, 80u) << help.substr(at, end - at);
    if (at > from) {
      EXPECT_EQ(help.substr(at, 20), std::string(20, ' ')) << help.substr(at, end - at);
    }
  }
}

// The cloud backup's credential request waits 60 s and its store 30 s: a
// delay shorter than those let every upload succeed, and held the run for it
// in real time.
TEST(ServerFaultOptionTest, ADelayedCloudBackupRouteFailsTheEditorsUploadAsTooSlow) {
  const std::filesystem::path source = VM_SOURCE_DIR;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "2"},  // uploaded
      {"credentials=delay", "1"},
      {"object-store=delay", "1"},
  };
  for (const auto& [fault, lastPush] : cases) {
    SCOPED_TRACE(fault);
    Inputs in;
    std::vector<std::string> args = {"--servers",    (source / "examples/servers").string(),
                                     "--controller", "Vex",
                                     "--sandbox",    in.path("sandbox"),
                                     "--script",     (source / "examples/editor.session").string()};
    if (!fault.empty()) args.insert(args.end(), {"--server-fault", fault});
    std::ostringstream out, err;
    ASSERT_EQ(simtool::runVMHelperSim(args, out, err), 0) << err.str();
    // The editor's layout is stored as it closes, and goes up to the backup.
    const auto defaults =
        plat::plist::read(std::filesystem::path(in.path("sandbox")) / "Library/Preferences/com.netease.mc.plist");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->value("VMYunLastPushST", ""), lastPush);
  }
}
