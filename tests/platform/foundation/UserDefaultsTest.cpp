#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Values.h"
#include "support/DefaultsAtLimit.h"
#include "support/HandMadeBinaryList.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {
std::string defaultsXml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}
std::string repeatedText(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}
std::string nestedArrays(std::size_t levels) {
  return repeatedText("<array>", levels) + repeatedText("</array>", levels);
}
}  // namespace

class UserDefaultsTest : public WorldTest {};

TEST_F(UserDefaultsTest, EveryKindOfValueRoundTripsThroughTheFile) {
  const Json values = Json::parse(R"({
    "text": "中文 & <xml>", "int": 42, "negative": -7, "real": 0.25, "yes": true, "no": false,
    "array": ["a", 1, [2.5]], "dict": {"nested": {"k": "v"}, "empty": {}}, "emptyArray": []
  })");
  auto defaults = UserDefaults::standard();
  for (const auto& [k, v] : values.items()) defaults->setObject(k, v);
  ASSERT_TRUE(defaults->synchronize());
  world.restartProcess();
  auto reread = UserDefaults::standard();
  for (const auto& [k, v] : values.items()) EXPECT_EQ(reread->objectForKey(k), v) << k;
}

TEST_F(UserDefaultsTest, TypedReadsUseThePlatformConversions) {
  auto d = UserDefaults::standard();
  d->setObject("text", "12.7");
  d->setObject("yes", "YES");
  d->setObject("number", 3);
  EXPECT_EQ(d->integerForKey("text"), 12);
  EXPECT_TRUE(d->boolForKey("yes"));
  EXPECT_EQ(d->stringForKey("number"), "3");
  EXPECT_EQ(d->stringForKey("absent"), std::nullopt);
  EXPECT_EQ(d->integerForKey("absent"), 0);
  EXPECT_FALSE(d->boolForKey("absent"));
  d->setObject("number", nullptr);
  EXPECT_TRUE(d->objectForKey("number").is_null());
}

TEST_F(UserDefaultsTest, AValueTheFileCannotHoldIsRefusedAndTheOthersStillReachTheFile) {
  auto d = UserDefaults::standard();
  d->setObject("layout", Json{{"name", "a"}});
  d->setObject("layout", Json{{"name", "b"}, {"keys", {1, nullptr}}});
  d->setObject("after", 5);
  EXPECT_TRUE(d->synchronize());
  world.restartProcess();
  auto reread = UserDefaults::standard();
  EXPECT_EQ(reread->objectForKey("layout"), (Json{{"name", "a"}}));
  EXPECT_EQ(reread->integerForKey("after"), 5);
}

TEST_F(UserDefaultsTest, UnreadableDefaultsFileStartsEmpty) {
  ASSERT_TRUE(files::writeAtomically(UserDefaults::standard()->path(), "not a property list"));
  world.restartProcess();
  EXPECT_TRUE(UserDefaults::standard()->objectForKey("anything").is_null());
}

TEST_F(UserDefaultsTest, ABadDefaultsFileIsKeptAsideAndTheAppStartsWithoutIt) {
  struct Case {
    std::string name;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"bad UTF-8", defaultsXml("<dict><key>k</key><string>\xC0\xC0</string></dict>")},
      {"a NUL in a text", defaultsXml(std::string("<dict><key>k</key><string>a\0b</string></dict>", 44))},
      {"50,000 nested arrays", defaultsXml("<dict><key>k</key>" + nestedArrays(50'000) + "</dict>")},
      {"an array where the dictionary belongs", defaultsXml("<array><string>k</string></array>")},
  };
  const auto path = UserDefaults::standard()->path();
  auto aside = path;
  aside += ".bad";
  for (const auto& c : cases) {
    files::remove(aside);
    ASSERT_TRUE(files::writeAtomically(path, c.file));
    world.restartProcess();
    LogCapture log;
    auto defaults = UserDefaults::standard();
    EXPECT_TRUE(defaults->objectForKey("k").is_null()) << c.name;
    EXPECT_FALSE(files::exists(path)) << c.name;
    EXPECT_EQ(files::read(aside), c.file) << c.name;
    EXPECT_TRUE(log.contains(path.filename().string() + " is unusable")) << c.name;

    defaults->setInteger("after", 1);
    ASSERT_TRUE(defaults->synchronize()) << c.name;
    world.restartProcess();
    EXPECT_EQ(UserDefaults::standard()->integerForKey("after"), 1) << c.name;
    EXPECT_EQ(files::read(aside), c.file) << c.name << ": the kept copy is never overwritten";
  }
}

TEST_F(UserDefaultsTest, ASecondBadDefaultsFileIsKeptBesideTheFirstNotOverIt) {
  const auto path = UserDefaults::standard()->path();
  const std::string first = defaultsXml("<array><string>first</string></array>");
  const std::string second = defaultsXml("<array><string>second</string></array>");
  for (const auto& file : {first, second}) {
    ASSERT_TRUE(files::writeAtomically(path, file));
    world.restartProcess();
    EXPECT_TRUE(UserDefaults::standard()->objectForKey("k").is_null());
  }
  auto aside = path;
  aside += ".bad";
  auto next = path;
  next += ".bad-2";
  EXPECT_EQ(files::read(aside), first);
  EXPECT_EQ(files::read(next), second);
  EXPECT_FALSE(files::exists(path));
}

// Every name beside the file taken: the only copy of what it held would be
// replaced by the next synchronize. It stays, and the defaults live in memory.
TEST_F(UserDefaultsTest, ABadDefaultsFileThatCannotBeSetAsideIsNeverWrittenOver) {
  const auto path = UserDefaults::standard()->path();
  const std::string bad = defaultsXml("<dict><key>k</key><string>\xC0\xC0</string></dict>");
  ASSERT_TRUE(files::writeAtomically(path, bad));
  for (int copy = 1; copy <= 100; ++copy) {
    auto taken = path;
    taken += copy == 1 ? std::string(".bad") : ".bad-" + std::to_string(copy);
    ASSERT_TRUE(files::writeAtomically(taken, "an earlier bad copy"));
  }
  world.restartProcess();
  LogCapture log;
  auto defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults->objectForKey("k").is_null());
  EXPECT_TRUE(log.contains("it could not be kept aside, is read as absent and is not written over"));

  defaults->setInteger("after", 1);
  EXPECT_FALSE(defaults->synchronize());
  EXPECT_EQ(files::read(path), bad);
  EXPECT_TRUE(
      log.contains(path.filename().string() + " did not read and could not be kept aside; it is not written over"));
  EXPECT_EQ(defaults->integerForKey("after"), 1) << "the value set lives on in memory";

  // Once the file is gone (the player cleared it), nothing is left to lose.
  ASSERT_TRUE(files::remove(path));
  EXPECT_TRUE(defaults->synchronize());
  world.restartProcess();
  EXPECT_EQ(UserDefaults::standard()->integerForKey("after"), 1);
}

TEST_F(UserDefaultsTest, AValueThatCouldNotBeReadBackIsRefusedAndTheFileStaysReadable) {
  Json deep = Json::array();  // with the file's dictionary, one level past the limit
  for (std::size_t i = 1; i < limits::kMaxNesting; ++i) deep = Json::array({std::move(deep)});
  auto d = UserDefaults::standard();
  d->setObject("deep", deep);
  d->setObject("nul", std::string("a\0b", 3));
  d->setObject(std::string("key\0", 4), "v");
  d->setObject("shallower", deep[0]);
  d->setObject("kept", "yes");
  ASSERT_TRUE(d->synchronize());
  world.restartProcess();
  auto reread = UserDefaults::standard();
  EXPECT_EQ(reread->objectForKey("kept"), "yes");
  EXPECT_EQ(reread->objectForKey("shallower"), deep[0]);
  EXPECT_TRUE(reread->objectForKey("deep").is_null());
  EXPECT_TRUE(reread->objectForKey("nul").is_null());
  auto aside = reread->path();
  aside += ".bad";
  EXPECT_FALSE(files::exists(aside));
}

TEST(PropertyListTest, BinaryAndXmlFormsReadBackAlike) {
  const Json value = {{"VM_GameBundleID", {{"com.tencent.smoba", 2}}}, {"list", {1, -2, 3.5, "x", true}}};
  for (auto format : {plist::Format::Xml, plist::Format::Binary}) {
    auto text = plist::serialize(value, format);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(plist::parse(text), value);
  }
  EXPECT_EQ(plist::parse("garbage"), std::nullopt);
  EXPECT_EQ(plist::serialize(Json{{"null", nullptr}}), "") << "property lists have no null";
}

namespace {
std::size_t linesWith(const LogCapture& log, std::string_view text) {
  std::size_t n = 0;
  for (const auto& line : log.lines()) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}
}  // namespace

// A file the next start refuses would be set aside whole, with every default
// of the game and the player in it: a set that would take the file past the
// reader's limits is refused, the file keeps what it held, and the sets and
// synchronizes after it still work. In either form the file is kept in: the
// one it was read in.
TEST_F(UserDefaultsTest, ASetThatWouldTakeTheFilePastWhatTheNextStartReadsIsRefusedAndLaterOnesStillReachTheFile) {
  const auto path = UserDefaults::standard()->path();
  struct Case {
    const char* limit;
    Json list;
    // Once "list" is in: what takes the file to one member "kind" short of the limit.
    std::function<void(UserDefaults&, plist::Format)> fill;
    const char* logged;
  };
  const std::size_t listLetters = limits::kMaxPropertyListBytes - 1000;
  const std::vector<Case> cases = {
      // The file's dictionary, "list" and its members, and "kind": the limit.
      {"values", Json(std::vector<bool>(limits::kMaxPropertyListValues - 3, true)), [](UserDefaults&, plist::Format) {},
       "more than 1000000 values"},
      {"bytes", Json(std::string(listLetters, 'a')),
       [listLetters](UserDefaults& d, plist::Format format) {
         // Each letter of "list" or "fill" is one byte of the file more while
         // the widths of a binary file stay: the count of "list" four bytes
         // (above 65,535 letters), of "fill" two (from 256), the offsets four
         // (in a file above 64 KiB). A file of 70,000 and 500 letters tells
         // how many of "fill" take it to the limit with "kind" of one.
         const Json probe = {{"list", std::string(70'000, 'a')}, {"fill", std::string(500, 'b')}, {"kind", "1"}};
         const std::size_t probed = plist::serialize(probe, format).size();
         ASSERT_GT(probed, 0u);
         const std::size_t fill = 500 + limits::kMaxPropertyListBytes - probed - (listLetters - 70'000);
         ASSERT_GE(fill, 256u);
         ASSERT_TRUE(d.setObject("fill", std::string(fill, 'b')));
       },
       "more than 33554432 bytes"},
  };
  for (const auto format : {plist::Format::Xml, plist::Format::Binary}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format == plist::Format::Xml ? "XML, " : "binary, ") + c.limit);
      ASSERT_TRUE(plist::write(path, Json::object(), format));
      world.restartProcess();
      auto defaults = UserDefaults::standard();
      ASSERT_TRUE(defaults->setObject("list", c.list));
      c.fill(*defaults, format);
      LogCapture log;
      EXPECT_TRUE(defaults->setObject("kind", "1")) << "the file at the limit";
      EXPECT_FALSE(defaults->setObject("user", "0"));
      EXPECT_FALSE(defaults->setObject("user", "0"));
      EXPECT_EQ(linesWith(log, "user is not stored: the defaults file would hold " + std::string(c.logged)), 1u);
      EXPECT_TRUE(defaults->objectForKey("user").is_null());
      EXPECT_TRUE(defaults->synchronize());
      EXPECT_TRUE(defaults->setObject("kind", "2")) << "a value of the same size replaces the old";
      EXPECT_TRUE(defaults->synchronize());
      if (std::string(c.limit) == "bytes") {
        EXPECT_EQ(files::size(path), limits::kMaxPropertyListBytes);
      }
      EXPECT_EQ(files::read(path)->starts_with("bplist00"), format == plist::Format::Binary);
      world.restartProcess();
      auto reread = UserDefaults::standard();
      EXPECT_EQ(reread->objectForKey("kind"), "2");
      EXPECT_EQ(reread->objectForKey("list"), c.list);
      EXPECT_TRUE(reread->objectForKey("user").is_null());
      EXPECT_FALSE(files::exists(path.string() + ".bad"));
      reread->removeObjectForKey("list");
      EXPECT_TRUE(reread->setObject("user", "0")) << "room again once a value is gone";
    }
  }
}

// A file that read, yet cannot be written back within the limit in its form,
// is never written over, and said so once. XML by hand without indents, of
// 80,000 values 500 levels deep, each a line of 500 tabs as XML is written
// (read in binary, the same is written back well within the limit:
// ASetIsMeasuredInTheFormTheFileIsWrittenIn); binary by hand that names one
// text of nearly 1 MiB from 32 places, which the binary writer writes 32
// times.
TEST_F(UserDefaultsTest, AFileThatReadButCannotBeWrittenBackStaysAsItWasAndIsToldOnce) {
  Json deep = Json(std::vector<bool>(80'000, true));
  for (int level = 0; level < 500; ++level) deep = Json::array({std::move(deep)});
  // 32 copies and the key within the reader's bytes of texts; written, each
  // copy takes its marker and count too.
  constexpr std::size_t kText = (std::size_t{1} << 20) - 1;
  using hand_made::bytesOf;
  struct Case {
    const char* what;
    std::string file;
    const char* key;
    Json value;
  };
  const std::vector<Case> cases = {
      {"XML",
       defaultsXml("<dict><key>deep</key>" + repeatedText("<array>", 501) + repeatedText("<true/>", 80'000) +
                   repeatedText("</array>", 501) + "</dict>"),
       "deep", deep},
      {"binary",
       hand_made::binaryListOf({bytesOf({0xD1, 1, 2}),
                                "\x54"
                                "chat",
                                bytesOf({0xAF, 0x10, 32}) + std::string(32, '\x03'),
                                bytesOf({0x5F, 0x12}) + hand_made::bigEndianBytes(kText, 4) + std::string(kText, 'a')}),
       "chat", Json(std::vector<std::string>(32, std::string(kText, 'a')))},
  };
  const auto path = UserDefaults::standard()->path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(files::writeAtomically(path, c.file));
    world.restartProcess();
    LogCapture log;
    auto defaults = UserDefaults::standard();
    ASSERT_TRUE(defaults->objectForKey(c.key) == c.value);
    EXPECT_FALSE(defaults->setObject("kind", "1"));
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(defaults->synchronize());
    EXPECT_EQ(linesWith(log, "is not written: it would be larger than 33554432 bytes"), 1u);
    EXPECT_TRUE(files::read(path) == c.file) << "the file as it was";
  }
}

TEST_F(UserDefaultsTest, AFileThatIsNotWrittenOverIsToldSoOncePerProcessNotAtEveryWrite) {
  const auto path = UserDefaults::standard()->path();
  ASSERT_TRUE(files::writeAtomically(path, defaultsXml("<array/>")));
  for (int copy = 1; copy <= 100; ++copy)
    ASSERT_TRUE(files::writeAtomically(path.string() + (copy == 1 ? ".bad" : ".bad-" + std::to_string(copy)), "x"));
  for (int start = 0; start < 2; ++start) {
    world.restartProcess();
    LogCapture log;
    auto defaults = UserDefaults::standard();
    for (int n = 0; n < 3; ++n) {
      defaults->setInteger("n", n);
      EXPECT_FALSE(defaults->synchronize());
    }
    EXPECT_EQ(linesWith(log, "did not read and could not be kept aside; it is not written over"), 1u)
        << "start " << start;
  }
}

// A set and synchronize the file does not take is taken back whole: the
// value as it was, or absent, and the room its member took free again; the
// room is then there for that member, and no more.
TEST_F(UserDefaultsTest, ASetTheFileDoesNotTakeIsTakenBackValueAndRoomAlike) {
  fillDefaultsLeaving(plist::memberCost("kind", "1").bytes + plist::memberCost("user", "0").bytes);
  auto defaults = UserDefaults::standard();
  ASSERT_TRUE(defaults->setObjectAndSynchronize("kind", "1"));
  defaultsFileCannotBeWritten();
  EXPECT_FALSE(defaults->setObjectAndSynchronize("user", "0"));
  EXPECT_FALSE(defaults->setObjectAndSynchronize("kind", "2"));
  EXPECT_TRUE(defaults->objectForKey("user").is_null());
  EXPECT_EQ(defaults->objectForKey("kind"), "1");

  defaultsFileCanBeWrittenAgain();
  EXPECT_TRUE(defaults->setObjectAndSynchronize("user", "0")) << "the room the member had";
  EXPECT_FALSE(defaults->setObjectAndSynchronize("more", "0")) << "and no more";
  world.restartProcess();
  EXPECT_EQ(UserDefaults::standard()->objectForKey("kind"), "1");
  EXPECT_EQ(UserDefaults::standard()->objectForKey("user"), "0");
  EXPECT_TRUE(UserDefaults::standard()->objectForKey("more").is_null());
}

// The file is the game's as much as the library's, and other readers of it
// read it as its form keeps it: binary stays binary (the form the game's
// platform writes, which keeps what XML loses), XML stays XML, and a new file,
// or one set aside as unreadable, is XML.
TEST_F(UserDefaultsTest, TheFileIsWrittenBackInTheFormItWasReadIn) {
  const Json games = {{"lastSaved", plist::date(599'529'600.25)}, {"line", "a\rb"}};
  struct Case {
    const char* what;
    std::optional<std::string> file;
    bool binary;
  };
  const std::vector<Case> cases = {
      {"binary", plist::serialize(games, plist::Format::Binary), true},
      {"XML", plist::serialize(games, plist::Format::Xml), false},
      {"no file", std::nullopt, false},
      {"a binary file that does not read", std::string("bplist00 and nothing more"), false},
  };
  const auto path = UserDefaults::standard()->path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files::remove(path);
    files::remove(path.string() + ".bad");
    if (c.file) {
      ASSERT_TRUE(files::writeAtomically(path, *c.file));
    }
    // Twice: the file written reads in its form at the next start.
    for (int start = 0; start < 2; ++start) {
      world.restartProcess();
      auto defaults = UserDefaults::standard();
      ASSERT_TRUE(defaults->setInteger("start", start));
      ASSERT_TRUE(defaults->synchronize());
      const auto written = files::read(path);
      ASSERT_TRUE(written);
      EXPECT_EQ(written->starts_with("bplist00"), c.binary) << "start " << start;
    }
    world.restartProcess();
    auto reread = UserDefaults::standard();
    EXPECT_EQ(reread->integerForKey("start"), 1);
    if (c.binary) {
      EXPECT_TRUE(sameValue(reread->objectForKey("line"), "a\rb")) << "the game's values with the library's";
    }
  }
}

// What a set costs the file is measured in its form: a text with one letter
// beyond ASCII is UTF-16 in binary, twice its bytes of ASCII, and a deep value
// is indented as deep in XML. Measured in the other form, the first was taken
// by a binary store and then every synchronize failed; the second was refused
// though the file would hold it.
TEST_F(UserDefaultsTest, ASetIsMeasuredInTheFormTheFileIsWrittenIn) {
  Json deep = Json(std::vector<bool>(80'000, true));
  for (int level = 0; level < 500; ++level) deep = Json::array({std::move(deep)});
  struct Case {
    const char* what;
    Json value;
    bool fitsXml;
    bool fitsBinary;
  };
  const std::vector<Case> cases = {
      {"20 MiB of ASCII after one letter beyond it", "é" + std::string(20u << 20, 'a'), true, false},
      {"80,000 values 500 levels deep", deep, false, true},
  };
  const auto path = UserDefaults::standard()->path();
  for (const auto format : {plist::Format::Xml, plist::Format::Binary}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format == plist::Format::Xml ? "XML, " : "binary, ") + c.what);
      ASSERT_TRUE(plist::write(path, Json{{"game", 1}}, format));
      world.restartProcess();
      auto defaults = UserDefaults::standard();
      const bool fits = format == plist::Format::Xml ? c.fitsXml : c.fitsBinary;
      LogCapture log;
      EXPECT_EQ(defaults->setObject("value", c.value), fits);
      EXPECT_TRUE(defaults->setInteger("after", 1));
      EXPECT_TRUE(defaults->synchronize());
      EXPECT_FALSE(log.contains("is not written")) << "every synchronize writes the file";
      EXPECT_LE(files::size(path), limits::kMaxPropertyListBytes);
      world.restartProcess();
      auto reread = UserDefaults::standard();
      EXPECT_EQ(reread->integerForKey("after"), 1);
      EXPECT_EQ(reread->objectForKey("value") == c.value, fits);
    }
  }
}
