#include "tools/vmhelper-sim/SimOptions.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string_view>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMGameTypeCheck.h"
#include "VMHelper/layouts/VMTouchDataDownloader.h"
#include "VMHelper/online/VMHotFixManager.h"
#include "VMHelper/online/VMPushMessageManager.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/URLRequest.h"
#include "platform/services/ObjectStorage.h"
#include "sim/HostGameControllers.h"
#include "tools/vmhelper-sim/ScriptBlocks.h"
#include "tools/vmhelper-sim/SessionScript.h"
#include "tools/vmhelper-sim/SimInputError.h"
#include "tools/vmhelper-sim/SimNumbers.h"

namespace simtool {

namespace {

// The largest screen side taken, in points: far beyond any device, small
// enough that a typo is caught.
constexpr std::int64_t kLargestSide = 10000;

[[noreturn]] void fail(const std::string& what) { throw SimUsageError(what + " (see --help)"); }

// A whole number as such, any other as the shortest text that reads back.
std::string shortNumber(double value) {
  const std::string text = plat::Json(value).dump();
  return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
}

// A bundle identifier: parts of letters, digits, '-' and '_' between single
// dots. It names the game's files, and parts of paths: nothing else may
// reach them (a "/" or a NUL, an empty part, "." or "..").
bool isBundleIdentifier(const std::string& text) {
  const bool characters = std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == '_';
  });
  return characters && !text.empty() && !text.starts_with('.') && !text.ends_with('.') &&
         text.find("..") == std::string::npos;
}

// The longest prefix of a file the library names after the game, with room
// for those to come: "VM_userDatas7_", "VM_usage2_", "VM_defaultDatas1_",
// "VM_yunHold_", "VM_MFIData_<family>_".
constexpr std::size_t kLongestGameFilePrefix = 20;

// What the game's files add to its identifier at most: the prefix, and the
// temporary a file is written through (longer than ".bad-100", a file set
// aside; the user defaults' ".plist" with a temporary has no prefix).
std::size_t gameFileNameRoom() {
  return kLongestGameFilePrefix + std::max(std::string_view(".bad-100").size(), plat::files::longestTemporarySuffix());
}

// Why the library could not name the game's files after `game`; none when it can.
std::optional<std::string> gameRefusal(const std::string& game) {
  if (!isBundleIdentifier(game))
    return "takes a bundle identifier: parts of letters, digits, '-' and '_' between single dots (the library "
           "names the game's files after it), not \"" +
           excerpt(game) + "\"";
  if (game.size() > SimOptions::longestGame())
    return "takes a bundle identifier of at most " + std::to_string(SimOptions::longestGame()) +
           " characters (the library's files named after it, with their prefix and the suffix of a write, must fit "
           "in a file name of " +
           std::to_string(plat::files::kLongestFileName) + "), not one of " + std::to_string(game.size());
  if (SimOptions::libraryGameId(game).empty())
    return "takes a bundle identifier with the game's own after a re-signed first part, not \"" + excerpt(game) +
           "\": the library drops the parts holding \"velmora\" before it and names the game's files after the "
           "rest, which is empty";
  return std::nullopt;
}

plat::Size screenOf(const std::string& text) {
  const auto cross = text.find('x');
  const auto width = cross == std::string::npos ? std::nullopt : integerText(text.substr(0, cross));
  const auto height = cross == std::string::npos ? std::nullopt : integerText(text.substr(cross + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kLargestSide || *height > kLargestSide)
    fail("--screen takes WIDTHxHEIGHT in points, each 1.." + std::to_string(kLargestSide) + ", not \"" + excerpt(text) +
         "\"");
  return {static_cast<double>(*width), static_cast<double>(*height)};
}

using Route = sim::MakerServers::Route;
using Fault = sim::MakerServers::Fault;

// "a, b or c" (with `last` "or"), in lines of at most `width` after the
// first, each started with `indent`; an item is never split.
std::string itemList(const std::vector<std::string>& items, const char* last, std::size_t indent, std::size_t width) {
  std::string text, line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 2 < items.size()    ? ","
                                         : i + 2 == items.size() ? std::string(" ") + last
                                                                 : "");
    if (!line.empty() && line.size() + 1 + item.size() > width) {
      text += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + item;
  }
  return text + line;
}

// The servers' route names, "a, b or c".
std::string routeList(std::size_t indent, std::size_t width) {
  return itemList(sim::MakerServers::routeNames(), "or", indent, width);
}

// How long the library waits for an answer of the route, in seconds: its
// requests' own time-out, or the session's default where they set none.
double libraryTimeoutOf(Route route) {
  // No default: a new route does not build until its time-out is told.
  switch (route) {
    case Route::GameCheck:
      return VMGameTypeCheck::kCheckTimeout;
    case Route::LayoutVersion:
    case Route::LayoutData:
      return VMTouchDataDownloader::kRequestTimeout;
    case Route::ObjectStore:
      return plat::ObjectStorageClient::kRequestTimeout;
    case Route::PatchNumber:
      return VMHotFixManager::kNumberTimeout;
    case Route::PatchPackage:
      return 20;  // the package loader's own, which it keeps to itself
    case Route::AnnouncementVersion:
      return VMPushMessageManager::kVersionTimeout;
    case Route::DeviceList:
    case Route::Credentials:
    case Route::FirmwareVersion:
    case Route::AnnouncementText:
      return plat::URLRequest::kDefaultTimeout;
  }
  return plat::URLRequest::kDefaultTimeout;
}

// Each route with the library's time-out for it, "game-check 3 s, ...".
std::string timeoutList(std::size_t indent, std::size_t width) {
  std::vector<std::string> items;
  for (const auto& name : sim::MakerServers::routeNames())
    items.push_back(name + " " + shortNumber(libraryTimeoutOf(*sim::MakerServers::routeNamed(name))) + " s");
  return itemList(items, "and", indent, width);
}

std::pair<Route, Fault> serverFaultOf(const std::string& text) {
  static const std::pair<const char*, Fault> kFaults[] = {{"delay", Fault::Delay},     {"500", Fault::Status500},
                                                          {"html", Fault::HtmlPage},   {"close", Fault::CloseMidBody},
                                                          {"garbage", Fault::Garbage}, {"empty", Fault::EmptyBody}};
  const auto eq = text.find('=');
  const std::string route = text.substr(0, eq);
  const std::string fault = eq == std::string::npos ? std::string() : text.substr(eq + 1);
  const std::optional<Route> r = sim::MakerServers::routeNamed(route);
  std::optional<Fault> f;
  for (const auto& [name, value] : kFaults)
    if (fault == name) f = value;
  if (!r || !f)
    fail("--server-fault takes ROUTE=FAULT (routes " + routeList(0, std::string::npos) +
         "; faults delay, 500, html, close, garbage, empty), not \"" + excerpt(text) + "\"");
  return {*r, *f};
}

// The options --help lists, for telling a mistyped one.
std::vector<std::string> optionNames() {
  std::vector<std::string> names;
  std::istringstream help(SimOptions::helpText());
  for (std::string line; std::getline(help, line);) {
    if (!line.starts_with("  -")) continue;
    std::istringstream words(line);
    for (std::string word; words >> word && word.starts_with("-");) {
      if (word.ends_with(",")) word.pop_back();
      names.push_back(word);
    }
  }
  return names;
}

// One line per model of the table, for --help: its name, when its steps
// first reach the library, and what it is.
std::string modelsText() {
  std::string text;
  for (const auto& model : sim::simControllerModels()) {
    std::string name = "  " + model.name;
    name.resize(std::max<std::size_t>(name.size() + 1, 10), ' ');
    std::string ready = shortNumber(model.readyMs) + " ms";
    ready.resize(std::max<std::size_t>(ready.size() + 1, 9), ' ');
    text += name + ready + model.what + "\n";
  }
  return text;
}

}  // namespace

SimOptions SimOptions::parse(const std::vector<std::string>& args) {
  SimOptions options;
  // The value of each option given so far, of --png-at by its time and of
  // --server-fault by its route: a second value would silently take the
  // first's place, or a second picture of one time the first's file.
  std::map<std::string, std::string> given;
  const auto once = [&given](const std::string& what, const std::string& text, const std::string& why) {
    if (const auto [first, fresh] = given.emplace(what, text); !fresh)
      fail(what + " is given twice (\"" + excerpt(first->second) + "\", then \"" + excerpt(text) + "\"): " + why);
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.erase(eq);
    }
    // A value never starts with "--": an option that forgot its value
    // must not swallow the next option as one.
    auto value = [&]() -> std::string {
      const std::string* text = inlineValue ? &*inlineValue : i + 1 < args.size() ? &args[i + 1] : nullptr;
      if (!text) fail(name + " needs a value");
      if (text->rfind("--", 0) == 0) fail(name + " needs a value, not the option \"" + excerpt(*text) + "\"");
      if (!inlineValue) ++i;
      if (name != "--png-at" && name != "--server-fault")
        once(name, *text, "a run takes one, and the second would silently replace the first; give " + name + " once");
      return *text;
    };
    auto flag = [&] {
      if (inlineValue) fail(name + " takes no value");
    };

    if (name == "--help" || name == "-h") {
      flag();
      options.help = true;
    } else if (name == "--layout-reference") {
      flag();
      options.layoutReference = true;
    } else if (name == "--game") {
      options.game = value();
      if (const auto refusal = gameRefusal(options.game)) fail("--game " + *refusal);
    } else if (name == "--game-type") {
      const std::string text = value();
      options.gameType = integerText(text);
      if (!options.gameType) fail("--game-type takes a whole number, not \"" + excerpt(text) + "\"");
    } else if (name == "--screen") {
      options.screen = screenOf(value());
    } else if (name == "--layout") {
      options.layout = value();
    } else if (name == "--mode") {
      const std::string text = value();
      const auto mode = integerText(text);
      if (!mode || *mode < plat::codeOf(VMGameKind::Touches) || *mode > plat::codeOf(VMGameKind::GSGamePad))
        fail("--mode takes 0, 1 or 2, not \"" + excerpt(text) + "\"");
      options.mode = plat::fromCode<VMGameKind>(*mode);
    } else if (name == "--script") {
      options.script = value();
    } else if (name == "--until") {
      const std::string text = value();
      options.untilMs = realText(text);
      if (!options.untilMs || *options.untilMs < 0 || *options.untilMs > SessionScript::kLongestMs)
        fail("--until takes milliseconds from 0 to a day, not \"" + excerpt(text) + "\"");
    } else if (name == "--orders") {
      flag();
      options.orders = true;
    } else if (name == "--quiet") {
      flag();
      options.quiet = true;
    } else if (name == "--layout-overlay") {
      flag();
      options.layoutOverlay = true;
    } else if (name == "--strict") {
      flag();
      options.strict = true;
    } else if (name == "--png") {
      options.png = value();
      if (options.png->empty() || options.png->filename().empty())
        fail("--png takes the path of the file to write, not \"" + excerpt(options.png->string()) + "\"");
    } else if (name == "--png-at") {
      const std::string text = value();
      const std::optional<double> ms = realText(text);
      if (!ms || *ms < 0 || *ms > SessionScript::kLongestMs)
        fail("--png-at takes milliseconds from 0 to a day, not \"" + excerpt(text) + "\"");
      once("--png-at " + shortNumber(*ms), text,
           "each time takes one picture, named after its time; give each time once");
      // In time order.
      options.pngAtMs.insert(std::lower_bound(options.pngAtMs.begin(), options.pngAtMs.end(), *ms), *ms);
    } else if (name == "--servers") {
      options.servers = value();
    } else if (name == "--server-fault") {
      const std::string text = value();
      options.serverFaults.push_back(serverFaultOf(text));
      once("--server-fault " + text.substr(0, text.find('=')), text,
           "a route misbehaves in one way in a run; give each route once");
    } else if (name == "--servers-state") {
      options.serversState = value();
      if (options.serversState->empty()) fail("--servers-state takes a folder");
    } else if (name == "--sandbox") {
      options.sandbox = value();
      if (options.sandbox->empty()) fail("--sandbox takes a folder");
    } else if (name == "--controller") {
      const std::string text = value();
      options.controller = sim::findSimControllerModel(text);
      if (!options.controller)
        fail("--controller takes one of " + sim::simControllerModelNames() + ", not \"" + excerpt(text) + "\"");
    } else {
      const auto meant = likelyMeant(name, optionNames());
      fail("unknown option \"" + excerpt(args[i]) + "\"" + (meant ? " (did you mean " + *meant + "?)" : ""));
    }
  }
  if (options.controller && options.controller->needsGameControllerFramework &&
      sim::controllerReadingOf(options.gameType.value_or(0)) != sim::ControllerReading::GameController)
    fail("--controller " + options.controller->name +
         " is a system game controller: only a game that links the game-controller framework has it (--game-type "
         "1 or 3)");
  if (!options.pngAtMs.empty() && !options.png) fail("--png-at needs --png FILE, the picture it takes");
  if (options.layoutOverlay && (!options.png || !options.layout))
    fail("--layout-overlay needs --png FILE and --layout FILE: it draws the layout's controls in the picture");
  if (!options.serverFaults.empty() && !options.servers)
    fail("--server-fault needs --servers DIR, the servers it tells");
  if (options.serversState && !options.servers)
    fail("--servers-state needs --servers DIR, the servers whose objects it keeps");
  return options;
}

std::size_t SimOptions::longestGame() { return plat::files::kLongestFileName - gameFileNameRoom(); }

std::string SimOptions::libraryGameId(std::string game) {
  // Dropped twice, as the library does: where it asks for the game's own
  // identifier (VMBundle::getOrigBundleID) and again where it keeps it
  // (VMTouchManager::bundleID).
  return VMBundle::withoutResignPrefix(VMBundle::withoutResignPrefix(game));
}

std::filesystem::path SimOptions::pictureAt(std::optional<double> ms) const {
  if (!png) return {};
  if (!ms || pngAtMs.size() <= 1) return *png;
  const std::string stem = png->stem().string() + "-" + shortNumber(*ms);
  return png->parent_path() / (stem + png->extension().string());
}

namespace {
// Where the floating ball first shows on a phone's screen: its centre a
// quarter of the longer side in from the left, and half its 60 points plus
// its 2-point margin from the top.
std::string ballText(plat::Size screen) {
  const double width = std::max(screen.width, screen.height);
  return "(" + shortNumber(width / 4) + ", " + shortNumber(60.0 / 2 + 2.0) + ") on this " + shortNumber(screen.width) +
         "x" + shortNumber(screen.height) + " screen";
}
}  // namespace

std::string SimOptions::helpText() { return helpText(kDefaultScreen); }

std::string SimOptions::helpText(plat::Size screen) {
  return R"(usage: vmhelper-sim [options]

Starts a simulated host game with the VMHelper library loaded, hands the library
a layout, plays a session script on the virtual clock and prints every touches
event the game receives, one JSON line each.

options (each at most once, but --png-at once per time and --server-fault once
per route; a mistyped one is told with the option it most likely meant):
  --game ID         the game's bundle identifier (default )" +
         std::string(kDefaultGame) + R"():
                    parts of letters, digits, '-' and '_' between single
                    dots, at most )" +
         std::to_string(longestGame()) + R"( characters: the library names the
                    game's files after it (VM_userDatas7_ID and others in
                    the sandbox's Library/Caches, each with room for a
                    copy's and a write's suffix) and its cloud backup
                    (layouts/ID/DEVICE), leaving out a first part holding
                    "velmora" (a game the brand re-signed), so the game's
                    own must follow such a part; the game's user defaults
                    are ID.plist in Library/Preferences, the whole ID
  --game-type N     answer the supported-game check for the game with N, as the
                    maker's server would: 1..4 served, anything else not served
                    (default: the game list of the resource bundle decides);
                    it also sets how the game reads controllers: 1 and 3
                    through the system's game-controller framework (its
                    controllers list, discovery and notifications), 4 through
                    the shared gamepad of the class GSGamePad, otherwise
                    touches only (also without --game-type)
  --screen WxH      the main screen in points (default 812x375)
  --layout FILE     the layout: a layout record {"info": ..., "data": ...} or a
                    bare layout dictionary, at most 32 MiB and nested at most
                    512 levels deep; handed over at 0 ms, and in place of
                    every touch layout the library hands over later, the editor's
                    too, so edits made in the editor do not reach play (the log
                    says so once, as the editor closes; without it the
                    library chooses the game's current layout itself once a controller
                    connects: the user layout used last, else the default
                    layout for the screen from the servers, the cache or the
                    resource bundle). Like every touch layout it goes
                    through the layout store's rewrite first: its chords
                    wait for the player's function key of the device kind
                    (its own "setting" entries are ignored, the key's own
                    entry is dropped), and its skill line plays in the MOBA
                    game alone (the log says so once).
                    The file is checked first: an
                    unknown section, kind or parameter, a number that does
                    not read as a whole ("3OO", or "3e2" where a whole
                    number is read), a name given twice, each entry the
                    library skips, parameters under another kind's name
                    than the entry's, a value of another type than its
                    parameter takes (true, null, a list or an object where
                    a number is read, with what the library reads it as),
                    and values that play but not as meant (a point off the
                    --screen, an "interval" between 0 and 1 where whole
                    milliseconds are read, a swipe "length" of 0 or less, a
                    key the --controller cannot press (its keys and the
                    direction keys of its sticks, --layout-reference lists
                    them), a value outside the range --layout-reference
                    gives it, a point without its "y" or its "x", a
                    fraction cut off where a whole number is read (a
                    switch's 0.5 is off), a parameter the library reads
                    that the entry leaves out where that is no default of
                    its kind (a key id reads as key 0, a 0 outside its
                    range), a recorded gesture of more fingers than the
                    editor records), and bindings that never play (a key
                    that opens the editor on its own, F12 or the GW8's
                    function key; the player's function key's own entry,
                    that key being the --controller's device kind's;
                    a chord that opens the editor with the function key;
                    a stick, mouse, wheel or touch pad the --controller
                    lacks, with the touch a view control holds all the
                    same; the skill line outside the MOBA game) are
                    warnings with the file and line (with --strict, errors).
                    Then the check plays the layout, in a world of its
                    own, with the --controller (or where the device SDK
                    delivers events) and in the --mode of the run: it
                    presses once each input the layout binds (a key held
                    until what it binds has acted, 5 s at most; a chord
                    with the function key; a stick pushed to its edge; the
                    mouse moved; each wheel notch turned; the touch pad
                    touched) and tells, as warnings too, each entry a
                    press of its own input put nothing of out (with the
                    input and why: the function key the device keeps for
                    its chords, an emulated controller's kind the mode
                    does not play, ...) and each input one press of
                    which plays two entries or more; one press per input,
                    however many entries bind it
  --mode N          output mode handed over with the layout: 0 touches,
                    1 emulated MFi controller, 2 emulated GS gamepad (default
                    0); only a game that reads that controller hears it
                    (--game-type 1 or 3 for 1, 4 for 2): a warning says so
  --script FILE     the session script (below); one without any step is
                    refused, and a run without --script plays no step (a
                    note says so)
  --until MS        run the clock to MS (default: 1000 ms after the last step)
  --orders          also print the orders actions send to the virtual device
  --quiet           do not print the library's log
  --strict          exit with status 3 when a touch is still down at the end
                    that no view control holds by design,
                    else with 4 when a step could not take effect; and take
                    the --layout file's warnings for errors (status 1)
  --png FILE        at the end of the run, write a PNG picture of the screen:
                    the game's window (a plain grey screen) and every window
                    above it (the library's floating ball shows from 6 s on),
                    at the screen's scale (3 pixels per point), with each
                    touch's path drawn over it: one line per touch from its
                    began to its end, a dot where it began, and a ring where
                    it ended, a cross where it was cancelled or a square
                    where it is still down; orange for the library's
                    touches, blue for the player's fingers. Each place
                    where touches began is labelled with their ids (as in
                    the trace), the inputs that made the library's ones and
                    how many began there ("#2-4 B x3"); under the screen, a
                    strip of 30 points gives the time at its right and a key
                    to the marks at its left. A picture holds at most
                    16777216 pixels (4096x4096), enough for any device's
                    screen at its scale; a larger --screen (2000x2000 would
                    take 6000x6090) is drawn with fewer pixels per point,
                    and the run says how many
  --layout-overlay  draw the --layout file's controls in the picture, under
                    the paths, as the editor shows them: each control's
                    point and radius, the dotted range of a stick or a
                    skill, and its name as the editor's button sets it:
                    centred over the button, on as many lines as it holds
                    (a stick, a d-pad and the mouse, which the editor shows
                    by their images, are named the same way)
  --png-at MS       take the picture at MS instead (a time within the run; the
                    session plays on to its end); given several times, one
                    picture per time, each named after FILE with its time
                    before the extension (--png shot.png --png-at 5000
                    --png-at 7000 writes shot-5000.png and shot-7000.png);
                    a time given twice is refused (one time, one file)
  --servers DIR     start the simulated maker servers on loopback with the
                    fixtures of DIR and point the library's hosts at them
                    (without it no server is set: nothing is downloaded); a
                    default-layouts text is downloaded only when its version
                    is newer than the library's copy (the log says so when it
                    is not newer than the resource bundle's)
  --server-fault ROUTE=FAULT
                    make one route of the servers misbehave (a route given
                    twice is refused: it misbehaves one way); ROUTE is
                    )" +
         routeList(20, 58) +
         R"(;
                    FAULT is delay, 500, html (an error page with 200),
                    close (the connection closes mid-body), garbage or
                    empty (200 with no body);
                    delay answers, but so late on the virtual clock that
                    the library gives up first, at its time-out for the
                    route, and nothing waits in real time. The time-outs:
                    )" +
         timeoutList(20, 59) + R"(.
  --sandbox DIR     the app's sandbox folder, kept after the run, so that a
                    next run finds the caches, user layouts and settings of
                    this one (default: a fresh folder, removed after the run);
                    a DIR that does not exist is made, in a folder that does
  --servers-state DIR
                    keep what the servers' object store holds (the cloud
                    backups of the player's layouts) in DIR, read at the
                    start of the run and written as each object changes, so
                    that the next run over the same DIR pulls what this one
                    pushed (needs --servers; without --servers-state the
                    store keeps nothing past the run); each object is a
                    file, its path below DIR the object's key
                    (layouts/GAME/DEVICE); a DIR that does not exist is
                    made, in a folder that does; a DIR holding anything but
                    such files and folders, or more than )" +
         std::to_string(sim::MakerServers::kMostKeptObjects) + " objects or " +
         std::to_string(sim::MakerServers::kMostKeptBytes >> 20) + R"( MiB
                    of them, stops the run before it starts (status 1), as
                    does a DIR that is the --servers folder, lies inside it
                    or holds it (status 2). A run holds DIR for its whole
                    length (a lock on DIR/)" +
         sim::MakerServers::kLockFileName + R"(, which goes with
                    the run, however it ends): another run over DIR
                    meanwhile is refused before it starts (status 6), and
                    a DIR where that file cannot be made (read-only) with
                    status 1. A put whose object DIR cannot keep (its file
                    system full or read-only, a file where a folder goes,
                    past the limits above) is answered 500 (507 past the
                    limits), a failed upload to the library; the run tells
                    each such object at its end on standard error, with
                    its file and why, and exits with status 5
  --controller NAME a simulated controller of model NAME, switched on and in
                    range at 0 ms, meeting the phone the way that model does;
                    the library's device SDK finds and connects it over the
                    simulated radio, and the controller steps of the script
                    become its own reports (models below)
  --layout-reference
                    print the layout format's reference (docs/layout-format.md:
                    sections, kinds, parameters, key ids and each model's keys)
                    and exit
  -h, --help        this text

session script: one step per line, "T STEP ARGS", T in milliseconds of virtual
time since the library was loaded (a plain number: 300, not 0.3 or 300ms),
times never going backwards; "#" starts a comment. Steps and their words are
written in lower case.
  T key KEY down|up                 a controller key: its id 0..176, or its
                                    name in the key-name table (the source
                                    tree's VMHelper/core/VMKeyNames.cpp, one
                                    row per id: 上 下 左 右 the d-pad, A, B,
                                    X, Y, L1, L2, L3, R1, R2, R3, start,
                                    select, leftJoy_up, ..., the keyboard's
                                    Q, W, Enter, ...); a name that several
                                    keys share is the lowest id the
                                    --controller has, without one the
                                    lowest; a name written in other case
                                    ("Start") is taken where no name is
                                    written exactly so; a number is always
                                    an id ("key 1" is 下, the keyboard's
                                    "1" is key 79)
  T stick ID X Y                    a stick (0 left, 1 right, 2 air mouse) at
                                    X, Y within the unit circle (y grows downward)
  T mouse DX DY                     the mouse moved
  T wheel up|down                   one wheel notch
  T pad point X Y begin|move|end    a touch pad contact
  T pad offset DX DY                touch pad movement
  T finger N X Y began|moved|ended  the player's own finger N (1..)" +
         std::to_string(SessionScript::kLastFinger) + R"(, as many
                                    as the screen senses at once; a number
                                    is free again once its finger is up) on
                                    the screen
  T type TEXT                       the on-screen keyboard types TEXT (the rest
                                    of the line up to a "#", blanks inside
                                    kept) into the text field that has it (a
                                    finger's tap on a field gives it the
                                    keyboard); when none has it, a note on
                                    stderr
  T type-return                     the keyboard's return key
  T connect NAME                    with --controller NAME: the controller is
                                    switched on, or comes back in range;
                                    without: as sdk-connect
  T disconnect NAME off|away        with --controller NAME: the controller is
                                    switched off (back on, it holds nothing)
                                    or goes out of range (what is held stays
                                    held); its links end
  T disconnect NAME                 without --controller: as sdk-disconnect
  T sdk-connect NAME                a controller of that name connects, as the
                                    device SDK tells it, skipping the radio
                                    (NAME may hold blanks)
  T sdk-disconnect NAME             it is removed (a game of type 1 or 3 also
                                    has the controller join and leave the
                                    system's game-controller framework)
  T bluetooth off|on                the phone's Bluetooth is switched off or on
                                    (BLE and classic): every link ends, a
                                    system game controller's too (it is
                                    connected again once Bluetooth is on)
  T mode N                          the layout is handed over again in output
                                    mode N (0..2), after every touch and the
                                    device are released, as the editor does
  T assign ACTION KEY               native mode (output mode 1 or 2, with a
                                    controller connected): the row of the
                                    emulated controller's input ACTION (0..20)
                                    takes key KEY (an id or a name, as for
                                    key steps), as the native-mode
                                    screen does; any other row with that key
                                    loses it, the row's own key clears it. The
                                    assignment is saved in the sandbox's
                                    Documents (per controller family and game;
                                    the next run over the same --sandbox finds
                                    it) and handed over again
Without --controller the controller steps (key, stick, mouse, wheel, pad) enter
where the device SDK delivers its events, as events of the controller connected
last that is still connected (the editor learns a key only from a controller of
the kind it shows). With --controller they are the
device's: it turns each into its own report bytes, sent over the radio, and the
library decodes them as it would a real device's; a key, stick, mouse, wheel or
touch pad the model does not have is an error, as are a mouse step of other
than whole counts and a pad point outside -1..1; a stick's direction key
(16-23) that the library makes of the stick's movement, where the model's
reports do not carry it, is pressed by a stick step, not a key step. A touch pad sends what the
library asked it for (the layout's touch pad decides): points or movement, so
either pad point or pad offset steps reach the library, not both. The GK's
touch surface takes pad point steps only, as one finger: the session's pad
lies over the surface, and a finger in its upper left, lower left, upper right
or lower right holds L1, L2, R1 or R2 (keys 8, 9, 11, 12), one near the middle
lines nothing; it sends no movement.
A controller's steps reach the library only once it has connected the device
and read what it needs to read its reports (a first-generation pad's key
table): a controller on from the start is ready at the time the model list
below gives; switched on or back in range later, it needs up to as long again.
The library drops every controller event for 200 ms after a layout is handed
over (with --layout at 0 ms, when a controller connects or leaves, at a mode
step), so sessions start after that. A step that could not take effect for
one of these reasons (or since the library had no layout yet) is told at the
end of the run on standard error, once per reason, with the file and line of
the first such step and how many there were, for example
  vmhelper-sim: tap.session:5: "key 4 down" at 300 ms had no effect: its report
  never reached the library: controller W5 was not yet connected ...
Judged are key steps (a release only where the library heard the press, and
not when a wait drops it: the hand-over lifts the fingers itself), mouse steps
that move, wheel notches and stick steps of a quarter of the range or more;
not steps while the script has the device off, out of range or Bluetooth off.
The player's fingers (finger steps) go, as on the device, to the front-most
window that takes them: the library's floating ball (from 6 s on; first at
)" + ballText(screen) +
         R"(, a quarter of the width in from the left and 32
points from the top; after 4 s without use it shrinks half off that edge), the
editor a tap on the ball opens (its screens take every finger while it is
open; its close button closes it) and the notices. The game receives only the
fingers no window of the library took, and the trace shows exactly what the
game receives: a tap on the ball or on the editor leaves no line of its own,
unless a library touch is down. The system's event for the player's finger
then carries that touch too (every event holds the latest touches of the
other origin, its own first), and the game's window holds it, so the game
receives the event without the finger: a "system" line with the library's
touches, stationary, numbered after the finger (the editor the tap opens then
lifts them).
The script is read twice: whole, to check every line before anything runs,
then again as it plays, a block of its lines ()" +
         std::to_string(ScriptBlocks::kBlockBytes / 1024) + R"( KiB, on to a line's end) at a
time, so that memory stays the same however long the session is. The first
reading keeps each block's length and SHA-256 digest, the second reads each
block whole and compares it before any of its steps plays: every change made
to the file meanwhile, up to the block of its last step, is found, any byte of
it (comments and blanks too, a file cut short), and the run stops there with
exit status 1, naming the block's lines; the steps of the blocks before it have
played, none of its own. The blocks past the last step hold no step and are not
read again, and a change to a block already read does not reach the run: every
step plays as it was checked. Before each block the second reading also looks
whether the script's path still names the file it reads (its device and inode):
a file put in its place (as editors save: a new file renamed over the old) is
read from then on, from the same place, so that its blocks are compared as any
others; a script removed or renamed away stops the run in the same way.

controller models (--controller NAME), with the time each is ready when it is
on from the start:
)" + modelsText() +
         R"(
trace: one JSON line per touches event the game receives, in order:
  {"t":300.0,"origin":"synth","touches":[{"finger":1,"id":1,"x":300.0,"y":200.0,"phase":"began"}]}
  t        milliseconds of virtual time since the library was loaded,
           rounded to the microsecond
  origin   who sent the event: "synth" (the library, its touches first) or
           "system" (the player's fingers, first), also when the library
           sends while the system delivers the player's tap
  touches  every touch of the event: finger (its index in the event's
           digitizer record, which changes as other touches come and go),
           id (the touch's own number, the same in every event from its
           began to its ended or cancelled phase: follow a finger by it;
           numbered from 1 in the order the game first sees touches, never
           given twice), x and y (points), phase (began, moved, stationary,
           ended, cancelled)
The library computes in single precision: each x, y and controller value is
written as the shortest text that reads back as the same 32-bit float
(300.0, not 299.9999997814431).
A game that reads controllers (--game-type 1, 3 or 4) adds one line per change
its handlers hear, in order with the touches events:
  {"t":3000.0,"origin":"synth","controller":"mfi","element":"buttonA","value":1.0,"pressed":true}
  {"t":3030.0,"origin":"synth","controller":"gs","element":"leftThumbStick","x":0.5,"y":0.0}
  {"t":0.0,"origin":"synth","controller":"mfi","event":"connected","vendorName":"CHDemoController: 1","controllers":["CHDemoController: 1"]}
  controller  "mfi" (the framework's controller) or "gs" (the GS gamepad)
  origin      "synth" for the library's emulated controller, "system" for a
              real one
  element     a button with its value and pressed state (MFi buttonA, buttonB,
              buttonX, buttonY, leftShoulder, rightShoulder, leftTrigger,
              rightTrigger; GS buttonA .. buttonHome and dpad.up .. dpad.right),
              a direction pad or stick with x and y (MFi dpad, leftThumbstick,
              rightThumbstick, y growing upward; GS leftThumbStick and
              rightThumbStick, each axis change on its own), or "pause"
  event       "connected" or "disconnected", as the game hears it (MFi: the
              framework's notifications, with the vendor name and what the
              game's controllers list holds then; GS: the connection handler)
With --orders, lines {"t":...,"order":{"name":...}} show each order as the
virtual device receives it. The library's log goes to standard error, each line
starting with "# " and its virtual time in milliseconds, for example
  # 2045.0 VMConfigParser: the layout binds 4 actions
A line said again at the same moment is shown once; the system's own Chinese
messages are kept and followed by their English; "vmhelper-sim: the library
hears controller NAME connect" (or disconnect) lines tell when the library
learns of a controller.

At the end, each touch the game saw begin and never saw end or cancel gets a
line on standard error, for example
  vmhelper-sim: touch still down at the end (1300.0 ms): {"id":1,"origin":"synth","x":300.0,"y":200.0}: held by key 4 (A), down since tap.session:1: end it with a step "T key 4 up"
naming its id, its origin (who made it: "synth" the library, "system" the
player's finger), where the game last saw it and what holds it: the key,
stick or touch pad contact whose event the library was handling when the
touch began (one that began later, on the action's own timer, is put to the
input the script left held last), or the script's finger; with the line
that left it held and the step that lets it go. A stick's direction key
(keys 16 to 19 of the left stick, 20 to 23 of the right, which most pads
with sticks make of them) is told with its stick, the line that pushed the
stick that way and the step that brings it back:
  ...: held by the right stick (stick 1) through its direction key 22 (rightJoy_left), pushed left at pad.session:3: bring it back with a step "T stick 1 0 0"
A view control (by stick, mouse or touch pad) keeps its touch on the camera
area for as long as its layout plays; that touch is told apart, and --strict
lets it pass:
  vmhelper-sim: touch down at the end by design (1300.0 ms): {"id":2,"origin":"synth","x":600.0,"y":180.0}: held by the view control of the right stick, as it always is
While the view control's fire key is held, its touch is on the fire button:
that key holds it, and it is told as left down like any other.

The resource bundle is looked up in $VMHELPER_RESOURCES, else in the source
tree's resources folder. Bad input (an unreadable file, malformed JSON, an
unknown step, an id out of range, a time going backwards) stops before anything
runs, with the file and line, and exit status 1; a bad command line (a --game
the library cannot name files after too) exits with 2.
Without any option the simulator prints this text on standard error and exits
with 2, as for a bad command line (--help prints it on standard output, with 0).
With --strict, a layout file with a warning exits with 1 before anything runs,
a run that ends with a touch still down (not held by design) exits with 3,
else one with a step that could not take effect with 4; else a run exits with
0. A run whose --servers-state folder could not keep an object of the store
exits with 5, with or without --strict (the upload is lost to the next run),
and one over a --servers-state folder that another run holds exits with 6
before anything runs. A picture that cannot be written (no such folder, no
permission) ends the run with status 1 and names the file and the reason.
Messages quote at most the first 80 characters of the text they name.
)";
}

}  // namespace simtool
