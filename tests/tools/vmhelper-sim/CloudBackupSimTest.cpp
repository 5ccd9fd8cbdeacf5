// The cloud backup through the simulator and its servers: the layouts the
// player edits go up after every change, and the sandbox's user defaults say
// whether the last upload reached the store, which decides whether the next
// start may take the backup over the file. With --servers-state the store's
// objects outlive the run, so that days of play are runs over one sandbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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
// The simulated device's advertising identifier, which keys its backup.
constexpr const char* kSimDevice = "5C2F8D1E-7A4B-4E3C-9B61-2D7E0A9F4C18";

// The names of a list of layout records in a JSON file; none when it does not read.
std::vector<std::string> layoutNamesIn(const std::filesystem::path& file, const char* screen = nullptr) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const plat::Json read = plat::Json::parse(text.str(), nullptr, false);
  const plat::Json& list = screen && !read.is_discarded() ? read["data"][screen] : read;
  std::vector<std::string> names;
  if (list.is_array())
    for (const auto& record : list) names.push_back(record["info"]["name"]);
  return names;
}

// Each x,y at which a touch began, in the order of the trace.
std::vector<std::string> tapsIn(const std::string& trace) {
  std::istringstream lines(trace);
  std::vector<std::string> taps;
  for (std::string line; std::getline(lines, line);) {
    const plat::Json event = plat::Json::parse(line);
    for (const auto& touch : event["touches"])
      if (touch["phase"] == "began") taps.push_back(touch["x"].dump() + "," + touch["y"].dump());
  }
  return taps;
}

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

// Five runs over one sandbox and one state folder, as a player's days: a
// layout saved and backed up; the user-layout file broken and the pull
// failing, a layout saved while uploads are held; a run whose pull answers;
// the file broken again and another held save; a last run whose pull
// answers. Every layout saved is in the player's list at the end, and in the
// backup.
TEST(CloudBackupSimTest, FiveRunsOverOneSandboxAndStateKeepEveryLayoutSavedWhileUploadsWereHeld) {
  Inputs in;
  const std::filesystem::path sandbox = in.path("sandbox");
  const std::filesystem::path state = in.path("state");
  const auto userLayouts = sandbox / "Library/Caches/VM_userDatas7_com.xd.Sausage";
  const auto backup = state / "layouts/com.xd.Sausage" / kSimDevice;
  std::string trace;
  const auto run = [&](const char* script, bool pullFails) {
    std::vector<std::string> args = {"--game",          "com.xd.Sausage",
                                     "--controller",    "Vex",
                                     "--quiet",         "--strict",
                                     "--servers",       (kCloudSource / "examples/servers").string(),
                                     "--sandbox",       sandbox.string(),
                                     "--servers-state", state.string(),
                                     "--script",        (kCloudSource / "examples" / script).string()};
    if (pullFails) args.insert(args.end(), {"--server-fault", "object-store=500"});
    std::ostringstream out, err;
    const int status = simtool::runVMHelperSim(args, out, err);
    trace = out.str();
    EXPECT_EQ(status, 0) << script << "\n" << err.str();
  };
  // What a player's file looks like to the reader when it broke.
  const auto breakTheFile = [&] { std::ofstream(userLayouts) << "[{"; };
  using Names = std::vector<std::string>;

  // The auto-saved layout goes up with the player's: its name is none the
  // backup leaves out.
  run("backup-save-cloud.session", false);
  EXPECT_EQ(tapsIn(trace), Names{"150.0,300.0"});
  EXPECT_EQ(layoutNamesIn(backup, "812*375"), (Names{"云端", "自动存档"}));

  breakTheFile();
  run("backup-save-first.session", true);
  EXPECT_EQ(tapsIn(trace), Names{"300.0,300.0"});
  EXPECT_EQ(layoutNamesIn(backup, "812*375"), (Names{"云端", "自动存档"})) << "held";

  run("backup-list.session", false);
  EXPECT_EQ(layoutNamesIn(backup, "812*375"), (Names{"第一", "自动存档", "云端"})) << "joined and pushed";

  breakTheFile();
  run("backup-save-third.session", true);
  EXPECT_EQ(tapsIn(trace), Names{"450.0,300.0"});

  // The last run plays the layout in use, 第三, then loads 第一 and 云端 from
  // the load screen's rows and plays each.
  run("backup-load.session", false);
  EXPECT_EQ(tapsIn(trace), (Names{"450.0,300.0", "300.0,300.0", "150.0,300.0"}));
  const Names list = layoutNamesIn(userLayouts);
  for (const char* saved : {"云端", "第一", "第三"})
    EXPECT_EQ(std::count(list.begin(), list.end(), saved), 1) << saved << " in the player's list";
  EXPECT_EQ(layoutNamesIn(backup, "812*375"), (Names{"第三", "自动存档", "第一", "云端"}));
}

// One day of play over `sandbox`: `script` of examples/, its servers' store
// kept in `state` (none: a store that starts empty, as when the servers run
// without it), the object store failing with 500 when `storeFails`. Answers
// the trace.
std::string playDay(const std::filesystem::path& sandbox, const std::optional<std::filesystem::path>& state,
                    const char* script, bool storeFails = false) {
  std::vector<std::string> args = {
      "--game",    "com.xd.Sausage", "--controller", "Vex",
      "--quiet",   "--strict",       "--servers",    (kCloudSource / "examples/servers").string(),
      "--sandbox", sandbox.string(), "--script",     (kCloudSource / "examples" / script).string()};
  if (state) args.insert(args.end(), {"--servers-state", state->string()});
  if (storeFails) args.insert(args.end(), {"--server-fault", "object-store=500"});
  std::ostringstream out, err;
  EXPECT_EQ(simtool::runVMHelperSim(args, out, err), 0) << script << "\n" << err.str();
  return out.str();
}

// The backup object is this device's, but a run of the servers without their
// kept store answers for an empty one: a layout saved on such a day is in no
// copy the kept store has. Five days over one sandbox, the second and the
// fourth without the kept store: each pull of the kept store joins what the
// list holds and it lacks, and the join goes up, so no later pull takes a
// layout out of the list.
TEST(CloudBackupSimTest, FiveRunsSomeWithoutTheKeptStoreKeepEveryLayoutInTheList) {
  Inputs in;
  const std::filesystem::path sandbox = in.path("sandbox");
  const std::filesystem::path state = in.path("state");
  const auto backup = state / "layouts/com.xd.Sausage" / kSimDevice;
  using Names = std::vector<std::string>;

  playDay(sandbox, state, "backup-save-cloud.session");
  EXPECT_EQ(layoutNamesIn(backup, "812*375"), (Names{"云端", "自动存档"}));
  EXPECT_EQ(tapsIn(playDay(sandbox, std::nullopt, "backup-move-first.session")), Names{"300.0,300.0"});
  playDay(sandbox, state, "backup-list.session");
  EXPECT_EQ(layoutNamesIn(backup, "812*375"), (Names{"第一", "自动存档", "云端"})) << "joined and pushed";
  EXPECT_EQ(tapsIn(playDay(sandbox, std::nullopt, "backup-move-third.session")), Names{"450.0,300.0"});
  // The layout in use, 第三, then 第一 and 云端 from the load screen's rows.
  EXPECT_EQ(tapsIn(playDay(sandbox, state, "backup-load.session")),
            (Names{"450.0,300.0", "300.0,300.0", "150.0,300.0"}));
  const Names list = layoutNamesIn(sandbox / "Library/Caches/VM_userDatas7_com.xd.Sausage");
  for (const char* saved : {"云端", "第一", "第三"})
    EXPECT_EQ(std::count(list.begin(), list.end(), saved), 1) << saved << " in the player's list";
  EXPECT_EQ(layoutNamesIn(backup, "812*375"), (Names{"第三", "自动存档", "第一", "云端"}));
}

// A purge of the caches folder takes the user-layout file: the next start
// joins the backup's layouts before anything goes up, so the layout saved
// then does not replace them. 第一, whose upload failed, was in the file
// alone, and is gone with it.
TEST(CloudBackupSimTest, ALayoutBackedUpBeforeThePurgeOfTheCachesStaysInTheListAndTheBackup) {
  Inputs in;
  const std::filesystem::path sandbox = in.path("sandbox");
  const std::filesystem::path state = in.path("state");
  const auto backup = state / "layouts/com.xd.Sausage" / kSimDevice;
  using Names = std::vector<std::string>;

  playDay(sandbox, state, "backup-save-cloud.session");
  playDay(sandbox, state, "backup-save-first.session", true);
  ASSERT_EQ(layoutNamesIn(backup, "812*375"), (Names{"云端", "自动存档"}));
  std::filesystem::remove_all(sandbox / "Library/Caches");
  playDay(sandbox, state, "backup-save-third.session");
  const Names list = layoutNamesIn(sandbox / "Library/Caches/VM_userDatas7_com.xd.Sausage");
  EXPECT_EQ(std::count(list.begin(), list.end(), "云端"), 1) << "in the player's list";
  const Names backedUp = layoutNamesIn(backup, "812*375");
  EXPECT_EQ(std::count(backedUp.begin(), backedUp.end(), "云端"), 1) << "in the backup";
  EXPECT_EQ(std::count(backedUp.begin(), backedUp.end(), "第三"), 1) << "in the backup";
}

// The state folder is checked with the other options and read before the
// library is loaded: a mistyped one, or one holding what no run writes there,
// stops the run.
TEST(CloudBackupSimTest, AServersStateThatCannotBeUsedStopsTheRunBeforeItStarts) {
  Inputs in;
  const std::string servers = (kCloudSource / "examples/servers").string();
  const std::string file = in.file("a-file", "x");
  std::filesystem::create_directories(in.path("linked/layouts"));
  std::filesystem::create_symlink("/etc", in.path("linked/layouts/elsewhere"));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--servers-state", in.path("state")}, 2, "--servers-state needs --servers DIR"},
      {{"--servers", servers, "--servers-state", file}, 2, "--servers-state " + file + " is a file, not a folder"},
      {{"--servers", servers, "--servers-state", in.path("no/state")}, 2, "no folder " + in.path("no")},
      {{"--servers", servers, "--servers-state", in.path("linked")},
       1,
       "--servers-state " + in.path("linked") + ": " + in.path("linked/layouts/elsewhere") +
           " is not a file or folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::ostringstream out, err;
    EXPECT_EQ(simtool::runVMHelperSim(c.args, out, err), c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "nothing ran";
  }
}
