// The game's announcement through the simulator and its servers: shown at the
// first editor opening of a run when it is newer than the one the player
// closed, acknowledged by its button, and kept in the sandbox for the runs
// after; a server at fault shows and acknowledges nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/render/Picture.h"
#include "support/Inputs.h"
#include "tools/vmhelper-sim/VMHelperSim.h"

namespace {

const std::filesystem::path kAnnouncementSource = VM_SOURCE_DIR;
const std::string kVersion2Text = "新版本支持手柄的鼠标模式，欢迎在编辑器中试用。";

struct AnnouncementRun {
  int status = 0;
  std::string err;
  std::optional<plat::Picture> alertTime;  // the screen at 7500 ms, after the opening
};

// Where the alert's white card lies when one is up; the no-device screen's
// dark panel when none is.
bool alertIsUp(const plat::Picture& screen) {
  const plat::Rgba p = screen.pixel(3 * 270, 3 * 135);
  return p.r > 240 && p.g > 240 && p.b > 240;
}

// A copy of the shipped fixtures with the game's announcement at `version`.
std::string fixturesAt(const Inputs& in, int version, const std::string& text) {
  const std::filesystem::path folder = in.path("servers-" + std::to_string(version));
  std::filesystem::copy(kAnnouncementSource / "examples/servers", folder, std::filesystem::copy_options::recursive);
  std::ofstream(folder / "announcements.json") << plat::Json{{"com.netease.mc", version}}.dump();
  std::filesystem::create_directories(folder / "logFile/com.netease.mc");
  std::ofstream(folder / "logFile/com.netease.mc" / std::to_string(version)) << text;
  return folder.string();
}

AnnouncementRun runAnnouncement(const Inputs& in, const std::string& sandbox, const std::string& servers,
                                const std::vector<std::string>& more = {}) {
  const std::string png = in.path("screen.png");
  std::vector<std::string> args = {"--servers", servers,
                                   "--sandbox", sandbox,
                                   "--png",     png,
                                   "--png-at",  "7500",
                                   "--script",  (kAnnouncementSource / "examples/announcement.session").string()};
  args.insert(args.end(), more.begin(), more.end());
  std::ostringstream out, err;
  AnnouncementRun run;
  run.status = simtool::runVMHelperSim(args, out, err);
  run.err = err.str();
  run.alertTime = plat::Picture::readPNG(png);
  std::filesystem::remove(png);
  return run;
}

// The acknowledged version in the sandbox's user defaults, if one is stored.
std::optional<std::int64_t> acknowledgedIn(const std::string& sandbox) {
  const auto defaults = plat::plist::read(std::filesystem::path(sandbox) / "Library/Preferences/com.netease.mc.plist");
  if (!defaults || !defaults->contains("VMPushMessageVersion")) return std::nullopt;
  return (*defaults)["VMPushMessageVersion"].get<std::int64_t>();
}

// The lines of the code blocks in one section of docs/examples.md: the
// commands it tells a reader to type, from the project's root.
std::vector<std::string> commandsOfExamplesSection(const std::string& heading) {
  std::ifstream file(kAnnouncementSource / "docs/examples.md");
  std::vector<std::string> commands;
  bool inSection = false, inCode = false;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("## ")) inSection = line == heading;
    if (!inSection) continue;
    if (line.starts_with("```")) {
      inCode = !inCode;
    } else if (inCode) {
      commands.push_back(line);
    }
  }
  return commands;
}

}  // namespace

// What docs/examples.md tells a reader to type, typed as it stands: the
// sandbox starts fresh, and the runs end with the announcement shown.
TEST(AnnouncementSimTest, TheDocumentedCommandsShowTheAnnouncementFromAFreshSandbox) {
  Inputs in;
  // What the commands write goes to the test's folder (the sandbox under
  // /tmp, the picture in the folder they are typed in); what they read is
  // the source tree's.
  auto placed = [&](const std::string& option, const std::string& value) {
    if (value.starts_with("/tmp/")) return in.path(value.substr(5));
    if (option == "--png") return in.path(value);
    if (!value.starts_with("-") && std::filesystem::exists(kAnnouncementSource / value))
      return (kAnnouncementSource / value).string();
    return value;
  };
  std::vector<std::string> logs;
  std::string picture;
  for (const std::string& command : commandsOfExamplesSection("## Announcements")) {
    SCOPED_TRACE(command);
    std::istringstream line(command);
    std::vector<std::string> words;
    for (std::string word; line >> word;) words.push_back(word);
    if (words.empty()) continue;
    if (words[0] == "rm") {
      ASSERT_EQ(words.size(), 3u);
      ASSERT_EQ(words[1], "-rf");
      ASSERT_TRUE(words[2].starts_with("/tmp/")) << "a command that removes only what a run made";
      std::filesystem::remove_all(placed("", words[2]));
      continue;
    }
    ASSERT_EQ(words[0], "build/run/tools/vmhelper-sim/vmhelper-sim");
    std::vector<std::string> args;
    for (std::size_t i = 1; i < words.size(); ++i) args.push_back(placed(i > 1 ? words[i - 1] : "", words[i]));
    for (std::size_t i = 1; i < words.size(); ++i)
      if (words[i - 1] == "--png") picture = placed("--png", words[i]);
    std::ostringstream out, err;
    ASSERT_EQ(simtool::runVMHelperSim(args, out, err), 0) << err.str();
    logs.push_back(err.str());
  }
  ASSERT_GE(logs.size(), 2u) << "a player's first run shows nothing: it takes a second";
  for (std::size_t run = 0; run + 1 < logs.size(); ++run)
    EXPECT_EQ(logs[run].find("VMPushMessageManager: announcement"), std::string::npos) << logs[run];
  EXPECT_NE(logs.back().find("VMPushMessageManager: announcement 2 shown"), std::string::npos) << logs.back();
  EXPECT_NE(logs.back().find("VMPushMessageManager: announcement 2 acknowledged"), std::string::npos) << logs.back();
  ASSERT_FALSE(picture.empty()) << "the docs show the alert in a picture";
  const auto screen = plat::Picture::readPNG(picture);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(alertIsUp(*screen));
}

TEST(AnnouncementSimTest, ANewerAnnouncementShowsOnceClosingItIsKeptAndOnlyANewerOneShowsInTheRunsAfter) {
  Inputs in;
  const std::string sandbox = in.path("sandbox");
  const std::string shipped = (kAnnouncementSource / "examples/servers").string();

  // A new player's first run only takes note of what is published.
  AnnouncementRun first = runAnnouncement(in, sandbox, fixturesAt(in, 1, "一号公告"));
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_TRUE(first.alertTime);
  EXPECT_FALSE(alertIsUp(*first.alertTime));
  EXPECT_EQ(acknowledgedIn(sandbox), 1);

  // Version 2 is published: the next run shows it, and its button closes it.
  AnnouncementRun second = runAnnouncement(in, sandbox, shipped);
  ASSERT_EQ(second.status, 0) << second.err;
  ASSERT_TRUE(second.alertTime);
  EXPECT_TRUE(alertIsUp(*second.alertTime));
  EXPECT_NE(second.err.find("announcement 2 shown"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("announcement 2 acknowledged"), std::string::npos) << second.err;
  EXPECT_EQ(acknowledgedIn(sandbox), 2);

  // The same version again: nothing.
  AnnouncementRun third = runAnnouncement(in, sandbox, shipped);
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_FALSE(alertIsUp(*third.alertTime));
  EXPECT_EQ(third.err.find("VMPushMessageManager: announcement"), std::string::npos) << third.err;

  // A newer one: its own text.
  AnnouncementRun fourth = runAnnouncement(in, sandbox, fixturesAt(in, 3, "三号公告：周末活动期间双倍奖励。"));
  ASSERT_EQ(fourth.status, 0) << fourth.err;
  EXPECT_TRUE(alertIsUp(*fourth.alertTime));
  EXPECT_NE(fourth.err.find("announcement 3 shown"), std::string::npos) << fourth.err;
  EXPECT_EQ(acknowledgedIn(sandbox), 3);
}

TEST(AnnouncementSimTest, EveryServerFaultShowsNothingAndAcknowledgesNothing) {
  Inputs in;
  const std::string sandbox = in.path("sandbox");
  const std::string shipped = (kAnnouncementSource / "examples/servers").string();
  ASSERT_EQ(runAnnouncement(in, sandbox, fixturesAt(in, 1, "一号公告")).status, 0);
  ASSERT_EQ(acknowledgedIn(sandbox), 1);

  // A delayed text comes after the 60 s the library waits for it, as a
  // delayed version after its 3 s.
  std::vector<std::string> faults;
  for (const char* route : {"announcement-version=", "announcement-text="})
    for (const char* fault : {"500", "html", "garbage", "close", "delay"}) faults.push_back(route + std::string(fault));
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault);
    const AnnouncementRun run = runAnnouncement(in, sandbox, shipped, {"--server-fault", fault});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.alertTime);
    EXPECT_FALSE(alertIsUp(*run.alertTime));
    EXPECT_EQ(run.err.find("VMPushMessageManager: announcement"), std::string::npos) << run.err;
    EXPECT_EQ(acknowledgedIn(sandbox), 1);
  }
}
