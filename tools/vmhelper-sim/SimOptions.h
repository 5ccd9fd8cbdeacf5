#pragma once
// The simulator's command line. Every option is checked here, before a world
// exists; files are read and checked by the caller, also before anything runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VMHelper/core/VMGameKind.h"
#include "platform/ui/Geometry.h"
#include "sim/SimController.h"
#include "sim/servers/MakerServers.h"

namespace simtool {

struct SimOptions {
  // A game of the shipped game list that no action tunes itself for.
  static constexpr const char* kDefaultGame = "com.netease.mc";

  bool help = false;
  // Print the layout format's reference instead of running.
  bool layoutReference = false;
  std::string game = kDefaultGame;
  // The maker's answer to the supported-game check for the game; unset: the
  // game list of the resource bundle decides.
  std::optional<std::int64_t> gameType;
  static constexpr plat::Size kDefaultScreen{812, 375};
  plat::Size screen = kDefaultScreen;
  std::optional<std::filesystem::path> layout;
  VMGameKind mode = VMGameKind::Touches;
  std::optional<std::filesystem::path> script;
  // Where the clock stops; unset: one second after the last step.
  std::optional<double> untilMs;
  bool orders = false;
  bool quiet = false;
  // A touch still down at the end fails the run.
  bool strict = false;
  // The picture of the screen with the fingers' paths, and when to take it:
  // at each of these times, in order and each once (none: at the end of the run).
  std::optional<std::filesystem::path> png;
  std::vector<double> pngAtMs;
  // The --layout file's controls drawn under the paths, as the editor shows them.
  bool layoutOverlay = false;
  // Where the picture of that time goes: --png FILE itself for a single time
  // or the end of the run; with several times, FILE with "-MS" before its
  // extension ("shot.png" at 7000 ms: "shot-7000.png").
  std::filesystem::path pictureAt(std::optional<double> ms) const;
  // The simulated maker servers' fixtures, and how their routes misbehave.
  std::optional<std::filesystem::path> servers;
  std::vector<std::pair<sim::MakerServers::Route, sim::MakerServers::Fault>> serverFaults;
  // Where the servers keep their object store's objects across runs (unset:
  // they keep nothing past the run).
  std::optional<std::filesystem::path> serversState;
  // The simulated controller the session plays (unset: controller steps
  // enter at the device SDK).
  const sim::SimControllerModel* controller = nullptr;
  // The app's sandbox, kept after the run (unset: a fresh one, removed after).
  std::optional<std::filesystem::path> sandbox;

  // The longest --game taken: the longest the library's files named after
  // it leave room for in a file name.
  static std::size_t longestGame();
  // The identifier the library names the game's files after: `game` without
  // the first parts that hold "velmora" (a game the brand re-signed), as the
  // library drops them.
  static std::string libraryGameId(std::string game);

  // Throws SimUsageError for an unknown option and a missing or malformed
  // value.
  static SimOptions parse(const std::vector<std::string>& args);
  // The usage text; where the floating ball first shows is told for `screen`.
  static std::string helpText(plat::Size screen);
  // For the default screen.
  static std::string helpText();
};

}  // namespace simtool
