// The cloud backup through the simulator and its servers: the layouts the
// player edits go up after every change, and the sandbox's user defaults say
// whether the last upload reached the store, which decides whether the next
// start may take the backup over the file. With --servers-state the store's
// objects outlive the run, so that days of play are runs over one sandbox.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "sim/servers/MakerServers.h"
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

// 云端 saved and backed up, 第一 saved while the store fails, the caches
// folder purged, then (with `storeThatForgot`) one start against a store
// without the kept objects, and 第三 saved with the kept store back: 云端
// ends once in the player's list, and 云端 and 第三 in the kept backup.
void expectCloudAndThirdKeptAfterAPurge(bool storeThatForgot) {
  Inputs in;
  const std::filesystem::path sandbox = in.path("sandbox");
  const std::filesystem::path state = in.path("state");
  const auto backup = state / "layouts/com.xd.Sausage" / kSimDevice;
  using Names = std::vector<std::string>;

  playDay(sandbox, state, "backup-save-cloud.session");
  playDay(sandbox, state, "backup-save-first.session", true);
  ASSERT_EQ(layoutNamesIn(backup, "812*375"), (Names{"云端", "自动存档"}));
  std::filesystem::remove_all(sandbox / "Library/Caches");
  if (storeThatForgot) playDay(sandbox, std::nullopt, "backup-list.session");
  playDay(sandbox, state, "backup-save-third.session");
  const Names list = layoutNamesIn(sandbox / "Library/Caches/VM_userDatas7_com.xd.Sausage");
  EXPECT_EQ(std::count(list.begin(), list.end(), "云端"), 1) << "in the player's list";
  const Names backedUp = layoutNamesIn(backup, "812*375");
  for (const char* kept : {"云端", "第三"})
    EXPECT_EQ(std::count(backedUp.begin(), backedUp.end(), kept), 1) << kept << " in the backup";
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
  const auto run = [&](const char* script, bool pullFails) { trace = playDay(sandbox, state, script, pullFails); };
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
  expectCloudAndThirdKeptAfterAPurge(false);
}

// A store that forgot (a run without the kept store) answers 404 at the one
// start after a purge of the caches; the kept store back holds 云端, which
// the list begun anew has not met: it is joined before 第三 goes up, and is
// in the list and the kept backup at the end. 第一, whose upload failed, was
// in the purged file alone.
TEST(CloudBackupSimTest, AKeptStoreBackAfterAStoreThatForgotKeepsItsLayoutsInTheListAndTheBackup) {
  expectCloudAndThirdKeptAfterAPurge(true);
}

// B of 云端 moved from 150 to 300 and written over 云端 in a run with the
// backup off (no servers): the next run with the backup on keeps the
// player's newest 云端 under its name, with no copy marked (本机), and
// uploads it.
TEST(CloudBackupSimTest, ALayoutCoveredWhileTheBackupIsOffKeepsItsNameAtTheNextRunWithTheBackupOn) {
  Inputs in;
  const std::filesystem::path sandbox = in.path("sandbox");
  const std::filesystem::path state = in.path("state");
  const auto backup = state / "layouts/com.xd.Sausage" / kSimDevice;
  using Names = std::vector<std::string>;
  // Where B (key 5) of each layout named 云端 taps.
  const auto cloudPlaces = [](const std::filesystem::path& file, const char* screen = nullptr) {
    std::ifstream read(file);
    std::stringstream text;
    text << read.rdbuf();
    const plat::Json json = plat::Json::parse(text.str(), nullptr, false);
    const plat::Json& list = screen && !json.is_discarded() ? json["data"][screen] : json;
    Names places;
    if (list.is_array())
      for (const auto& record : list)
        if (record["info"]["name"].get<std::string>().starts_with("云端"))
          places.push_back(record["info"]["name"].get<std::string>() + " " +
                           record["data"]["keysConfig"]["5"]["normal"]["down"][0]["x"].dump());
    return places;
  };

  playDay(sandbox, state, "backup-save-cloud.session");
  ASSERT_EQ(cloudPlaces(backup, "812*375"), Names{"云端 150.0"});
  std::ostringstream out, err;
  ASSERT_EQ(simtool::runVMHelperSim(
                {"--game", "com.xd.Sausage", "--controller", "Vex", "--quiet", "--strict", "--sandbox",
                 sandbox.string(), "--script", (kCloudSource / "examples/backup-cover-cloud.session").string()},
                out, err),
            0)
      << err.str();
  EXPECT_EQ(tapsIn(out.str()), Names{"300.0,300.0"});
  playDay(sandbox, state, "backup-list.session");
  EXPECT_EQ(cloudPlaces(sandbox / "Library/Caches/VM_userDatas7_com.xd.Sausage"), Names{"云端 300.0"});
  EXPECT_EQ(cloudPlaces(backup, "812*375"), Names{"云端 300.0"});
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
  // Fixtures of its own, so that a state folder around them is one of the test's.
  const std::string fixtures = in.path("around/fixtures");
  std::filesystem::create_directories(fixtures);
  std::filesystem::copy(kCloudSource / "examples/servers", fixtures, std::filesystem::copy_options::recursive);
  std::filesystem::create_symlink(fixtures, in.path("to-fixtures"));
  const std::string amongFixtures = ": the store would write its objects among them; give a folder apart from them";
  const Case cases[] = {
      {{"--servers-state", in.path("state")}, 2, "--servers-state needs --servers DIR"},
      {{"--servers", fixtures, "--servers-state", fixtures},
       2,
       "--servers-state " + fixtures + " is the folder of the servers' fixtures (--servers " + fixtures + ")" +
           amongFixtures},
      {{"--servers", fixtures, "--servers-state", fixtures + "/"}, 2, "is the folder of the servers' fixtures"},
      {{"--servers", fixtures, "--servers-state", in.path("to-fixtures")}, 2, "is the folder of the servers' fixtures"},
      {{"--servers", fixtures, "--servers-state", fixtures + "/touch/state"},
       2,
       "--servers-state " + fixtures + "/touch/state is inside the servers' fixtures (--servers " + fixtures + ")" +
           amongFixtures},
      {{"--servers", fixtures, "--servers-state", in.path("to-fixtures") + "/state"},
       2,
       "is inside the servers' fixtures"},
      {{"--servers", fixtures, "--servers-state", in.path("around")},
       2,
       "--servers-state " + in.path("around") + " holds the servers' fixtures (--servers " + fixtures +
           "): its reading would take them for the store's objects; give a folder apart from them"},
      {{"--servers", fixtures, "--servers-state", fixtures + "/../.."}, 2, "holds the servers' fixtures"},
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
  // Nothing was made or written among the fixtures.
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixtures))
    if (!std::filesystem::exists(kCloudSource / "examples/servers" / entry.path().lexically_relative(fixtures)))
      written.push_back(entry.path().string());
  EXPECT_EQ(written, std::vector<std::string>{});
}

// A put whose object the state folder cannot keep was answered 500 in
// silence, and the run ended 0: the player's layout was lost to the next run
// with no word. It is told with the folder, the object's file and why, and
// the run ends with its own status.
TEST(CloudBackupSimTest, AnObjectTheStateFolderCannotKeepIsToldWithWhereAndWhyAndEndsTheRunWithItsStatus) {
  struct Case {
    const char* what;
    const char* makeFolderAt;  // below the state folder
    const char* makeFileAt;
    const char* why;
  };
  const Case cases[] = {
      {"a file where a folder goes", nullptr, "layouts/com.xd.Sausage", "Not a directory"},
      {"a folder where the object goes", "layouts/com.xd.Sausage/5C2F8D1E-7A4B-4E3C-9B61-2D7E0A9F4C18", nullptr,
       "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const std::filesystem::path state = in.path("state");
    if (c.makeFolderAt) std::filesystem::create_directories(state / c.makeFolderAt);
    if (c.makeFileAt) {
      std::filesystem::create_directories((state / c.makeFileAt).parent_path());
      std::ofstream(state / c.makeFileAt) << "in the way";
    }
    std::ostringstream out, err;
    const int status = simtool::runVMHelperSim(
        {"--game", "com.xd.Sausage", "--controller", "Vex", "--quiet", "--servers",
         (kCloudSource / "examples/servers").string(), "--sandbox", in.path("sandbox"), "--servers-state",
         state.string(), "--script", (kCloudSource / "examples/backup-save-cloud.session").string()},
        out, err);
    EXPECT_EQ(status, simtool::kObjectNotKeptStatus) << err.str();
    const std::string key = std::string("layouts/com.xd.Sausage/") + kSimDevice;
    EXPECT_NE(err.str().find("vmhelper-sim: --servers-state " + state.string() + " could not keep the object " + key +
                             " in " + (state / key).string() + ": " + c.why + "; the store answered its"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(lastPushIn(in.path("sandbox")), "1") << "the library holds the backup as behind";
  }
}

// Two runs at once over one state folder: the one that wrote last won, and an
// upload told as done to the other was lost. While a run holds the folder,
// another is refused before anything of it runs; a lock left by a run that
// crashed blocks nobody.
TEST(CloudBackupSimTest, ASecondRunOverAStateFolderIsRefusedWhileTheFirstHoldsIt) {
  Inputs in;
  const std::filesystem::path state = in.path("state");
  const std::vector<std::string> args = {"--game",
                                         "com.xd.Sausage",
                                         "--controller",
                                         "Vex",
                                         "--quiet",
                                         "--servers",
                                         (kCloudSource / "examples/servers").string(),
                                         "--sandbox",
                                         in.path("sandbox"),
                                         "--servers-state",
                                         state.string(),
                                         "--script",
                                         (kCloudSource / "examples/backup-save-cloud.session").string()};
  std::filesystem::create_directories(state);
  const std::filesystem::path lockFile = state / sim::MakerServers::kLockFileName;
  {
    // What the other run holds while it lasts.
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    std::ostringstream out, err;
    EXPECT_EQ(simtool::runVMHelperSim(args, out, err), simtool::kStateFolderHeldStatus);
    EXPECT_EQ(err.str(), "vmhelper-sim: --servers-state " + state.string() +
                             " is held by another run (it holds the lock of " + lockFile.string() +
                             "): two runs over one state folder would write their objects over each other's; wait for "
                             "it to end, or give another folder\n");
    EXPECT_EQ(out.str(), "") << "nothing ran";
    EXPECT_FALSE(std::filesystem::exists(in.path("sandbox"))) << "nothing was made";
    ::close(other);
  }
  // The other run has ended (its lock file stays behind, as after a crash).
  std::ostringstream out, err;
  EXPECT_EQ(simtool::runVMHelperSim(args, out, err), 0) << err.str();
  EXPECT_EQ(layoutNamesIn(state / "layouts/com.xd.Sausage" / kSimDevice, "812*375"),
            (std::vector<std::string>{"云端", "自动存档"}));
}
