#include "VMHelper/online/VMHotFixManager.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "VMHelper/core/VMHelperUtils.h"
#include "VMHelper/online/VMPatchLoader/VMPatchLoader.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/ScriptEngine.h"
#include "sim/servers/MakerServers.h"
#include "support/BundleFixture.h"
#include "support/LoopbackServer.h"
#include "support/PackageMaker.h"
#include "support/WorldTest.h"

using plat::Json;
using Fault = sim::MakerServers::Fault;
using Route = sim::MakerServers::Route;

namespace {
const fixture::TestKeyPair& patchKeys() {
  static const fixture::TestKeyPair keys;
  return keys;
}

// A patch that visibly changes a library method: the model name gets a mark.
std::string markingScript(const std::string& mark) {
  return "replaceClassMethod('VMHelperUtils', 'deviceModelName', function () {\n"
         "  return this.original() + ' " +
         mark + "';\n});\n";
}

// Every file below the script directory with its content.
std::map<std::string, std::string> installedScripts() {
  std::map<std::string, std::string> found;
  const auto dir = VMPatchLoader::fetchScriptDirectory();
  if (!std::filesystem::exists(dir)) return found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) found[entry.path().filename().string()] = plat::files::read(entry.path()).value_or("");
  return found;
}

std::string block(const std::string& head, std::size_t ffCount, const std::string& tail) {
  return head + std::string(ffCount, '\xff') + tail;
}
}  // namespace

class VMHotFixManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    Json settings = servers.settings();
    settings["patchVerificationKey"] = patchKeys().publicPem();
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
  }
  void publish(const std::string& number, const std::optional<std::string>& package = std::nullopt) {
    plat::files::writeAtomically(fixtures / "ios/fixversion/3.156", number);
    if (package) plat::files::writeAtomically(fixtures / ("vmhelper/3.156/v" + number + ".zip"), *package);
  }
  std::string package(const fixture::PatchPackage& p) {
    return fixture::patchPackageBytes(p, patchKeys(), world.sandbox() / "scratch/p.zip");
  }
  std::string package(std::vector<fixture::ZipMember> scriptMembers) {
    return package(fixture::PatchPackage(std::move(scriptMembers)));
  }
  std::string scripts(const std::vector<fixture::ZipMember>& members) {
    return fixture::zipBytes(members, world.sandbox() / "scratch/s.zip");
  }
  // A start of the library: the installed patch runs, the check goes out and its answers come.
  void start() {
    VMHotFixManager::sharedManager()->downloadScriptAndRun();
    world.runUntilIdle();
  }
  std::vector<std::string> leftovers() {
    std::vector<std::string> found;
    const auto tmp = plat::paths::temporary();
    if (std::filesystem::exists(tmp))
      for (const auto& entry : std::filesystem::directory_iterator(tmp))
        if (entry.path().filename().string().starts_with("patch_")) found.push_back(entry.path().string());
    return found;
  }

  std::filesystem::path fixtures = fixture::makeFolder(world.sandbox() / "servers", {});
  sim::MakerServers servers{fixtures};
};

TEST_F(VMHotFixManagerTest, ASignedPatchRunsAtOnceAndAtEveryStartAndANumberOfZeroTurnsItOffForOneRun) {
  publish("1", package({{"main.js", "include('util.js');\n" + markingScript("(1)")},
                        {"lib/util.js", "log('util ran');"},
                        {"readme.txt", "not a script"}}));
  plat::LogCapture log;
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X");
  start();
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (1)");
  EXPECT_TRUE(log.contains("VMScriptFix: Script is run"));
  EXPECT_TRUE(log.contains("VMScriptFix: New script is run"));
  EXPECT_TRUE(log.contains("script: util ran"));
  EXPECT_EQ(VMPatchLoader::currentVersion(), 1);
  const auto installed = installedScripts();
  EXPECT_EQ(installed.size(), 2u);  // flattened, the text file left out
  EXPECT_TRUE(installed.count("main.js") && installed.count("util.js"));
  EXPECT_EQ(leftovers(), std::vector<std::string>{});

  world.restartProcess();
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X");
  start();  // the same number: nothing downloaded, the installed patch runs
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (1)");
  EXPECT_EQ(servers.requests(Route::PatchPackage), 1);

  world.restartProcess();
  publish("0");
  start();
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X");
  EXPECT_EQ(VMPatchLoader::currentVersion(), 1);
  EXPECT_EQ(installedScripts(), installed);
}

TEST_F(VMHotFixManagerTest, ABadPackageOrAnswerInstallsNothingAndKeepsTheEarlierPatch) {
  publish("1", package({{"main.js", markingScript("(1)")}}));
  start();
  ASSERT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (1)");
  const auto earlier = installedScripts();

  const std::string goodScripts = scripts({{"main.js", markingScript("(2)")}, {"util.js", "log('u');"}});
  const std::string md5 = plat::crypto::md5Hex(goodScripts);
  std::string upper = md5;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const fixture::TestKeyPair otherKeys;
  auto rawSigned = [&](const std::string& wholeBlock) {
    return package(fixture::PatchPackage(
        {}, std::nullopt, {{"key", patchKeys().rawPrivate(wholeBlock)}, {"in.zip", goodScripts}}, false));
  };
  struct Case {
    const char* what;
    std::function<std::string()> package;  // empty: no package published
    Fault numberFault = Fault::None;
    Fault packageFault = Fault::None;
    std::string logged;
  };
  const std::string code1001 = "Code=-1001";
  const std::string code1002 = "Code=-1002";
  const Case cases[] = {
      {"signed over another archive",
       [&] {
         return package(fixture::PatchPackage({{"main.js", markingScript("(2)")}}, plat::crypto::md5Hex("x")));
       },
       Fault::None, Fault::None, code1002},
      {"signed with another key",
       [&] {
         return fixture::patchPackageBytes(fixture::PatchPackage({{"main.js", markingScript("(2)")}}), otherKeys,
                                           world.sandbox() / "scratch/o.zip");
       },
       Fault::None, Fault::None, code1002},
      {"no key",
       [&] {
         return package(fixture::PatchPackage({{"main.js", markingScript("(2)")}}, std::nullopt, {}, false));
       },
       Fault::None, Fault::None, code1002},
      {"the digest in upper case",
       [&] { return rawSigned(block(std::string("\0\1", 2), 93, std::string(1, '\0') + upper)); }, Fault::None,
       Fault::None, code1002},
      {"a type-2 block", [&] { return rawSigned(block(std::string("\0\2", 2), 93, std::string(1, '\0') + md5)); },
       Fault::None, Fault::None, code1002},
      {"bytes after the digest",
       [&] {
         return rawSigned(
             block(std::string("\0\1", 2), 88, std::string(1, '\0') + md5 + std::string(1, '\0') + "abcd"));
       },
       Fault::None, Fault::None, code1002},
      {"too little padding behind zeros",
       [&] { return rawSigned(std::string(87, '\0') + "\1" + std::string(7, '\xff') + std::string(1, '\0') + md5); },
       Fault::None, Fault::None, code1002},
      {"a damaged archive", [] { return std::string("PK\3\4 not really a zip"); }, Fault::None, Fault::None, code1001},
      {"a traversal member in the scripts",
       [&] {
         return package({{"main.js", markingScript("(2)")}, {"../../../escaped.js", "evil"}});
       },
       Fault::None, Fault::None, code1001},
      {"a link beside the key",
       [&] {
         return package(fixture::PatchPackage({{"main.js", markingScript("(2)")}}, std::nullopt,
                                              {{"link", "/etc/passwd", S_IFLNK | 0777}}));
       },
       Fault::None, Fault::None, code1001},
      {"an error page for the package",
       [&] {
         return package({{"main.js", markingScript("(2)")}});
       },
       Fault::None, Fault::HtmlPage, code1001},
      {"a server error for the package",
       [&] {
         return package({{"main.js", markingScript("(2)")}});
       },
       Fault::None, Fault::Status500, "Code=-1004 \"the content server answered status 500\""},
      {"an error page for the number",
       [&] {
         return package({{"main.js", markingScript("(2)")}});
       },
       Fault::HtmlPage, Fault::None, "VMScriptFix: 没有补丁信息"},
      {"a server error for the number",
       [&] {
         return package({{"main.js", markingScript("(2)")}});
       },
       Fault::Status500, Fault::None, "VMScriptFix: 没有补丁信息"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    world.restartProcess();
    publish("2", c.package());
    servers.setFault(Route::PatchNumber, c.numberFault);
    servers.setFault(Route::PatchPackage, c.packageFault);
    plat::LogCapture log;
    start();
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_FALSE(log.contains("New script is run"));
    EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (1)");
    EXPECT_EQ(VMPatchLoader::currentVersion(), 1);
    EXPECT_EQ(installedScripts(), earlier);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(world.sandbox() / "escaped.js"));
  }
}

// A server in trouble may answer an error status with any body, even the
// package it would serve: the status decides, the body is not looked at.
TEST_F(VMHotFixManagerTest, AnErrorStatusIsNoPackageEvenWhenItsBodyIsASignedOne) {
  publish("1", package({{"main.js", markingScript("(1)")}}));
  start();
  ASSERT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (1)");
  const auto earlier = installedScripts();
  const std::string signedPackage = package({{"main.js", markingScript("(2)")}});
  publish("2");
  for (const int status : {500, 404}) {
    SCOPED_TRACE(status);
    LoopbackServer content;
    content.get("/vmhelper/3.156/v2.zip", [&](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(signedPackage, "application/zip");
    });
    content.start();
    Json settings = servers.settings();
    settings["patchVerificationKey"] = patchKeys().publicPem();
    settings["contentBase"] = content.url("");
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
    world.restartProcess();
    plat::LogCapture log;
    start();
    EXPECT_EQ(content.requestCount(), 1u);
    const std::string said =
        "VMScriptFix: 错误信息：Error Domain=VMPatchLoaderErrorDomain Code=-1004 \"the content "
        "server answered status " +
        std::to_string(status) + "\"";
    EXPECT_TRUE(log.contains(said)) << testing::PrintToString(log.lines());
    EXPECT_FALSE(log.contains("New script is run"));
    EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (1)");
    EXPECT_EQ(VMPatchLoader::currentVersion(), 1);
    EXPECT_EQ(installedScripts(), earlier);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

// The "key" member is read only up to the width of an 8192-bit key; a wider
// one is refused unread, even when the verification key would open it.
TEST_F(VMHotFixManagerTest, AKeyMemberWiderThanAn8192BitKeyIsRefusedEvenWhenTheVerificationKeyOpensIt) {
  const std::string inner = scripts({{"main.js", markingScript("(wide)")}});
  const std::string md5 = plat::crypto::md5Hex(inner);
  for (const std::size_t width : {VMPatchLoader::kMaxSignatureBytes + 1, VMPatchLoader::kMaxSignatureBytes}) {
    SCOPED_TRACE(width);
    const fixture::WideTestKey key(width);
    const std::string signature = key.sign(md5);
    ASSERT_EQ(signature.size(), width);
    const auto opened = plat::crypto::rsaPublicRaw(signature, key.publicPem());
    ASSERT_TRUE(opened && VMPatchLoader::signatureBlockMatches(*opened, md5)) << "only the width can refuse it";
    Json settings = servers.settings();
    settings["patchVerificationKey"] = key.publicPem();
    ASSERT_TRUE(plat::Settings::shared()->write(settings));
    publish("1", package(fixture::PatchPackage({}, std::nullopt, {{"key", signature}, {"in.zip", inner}}, false)));
    world.restartProcess();
    plat::LogCapture log;
    start();
    const bool fits = width <= VMPatchLoader::kMaxSignatureBytes;
    EXPECT_EQ(log.contains("Code=-1002"), !fits);
    EXPECT_EQ(VMHelperUtils::deviceModelName(), fits ? "iPhone X (wide)" : "iPhone X");
    EXPECT_EQ(VMPatchLoader::currentVersion(), fits ? 1 : 0);
  }
}

TEST_F(VMHotFixManagerTest, AScriptThatCannotBeCarriedOverFailsTheUpdateAndChangesNothing) {
  publish("1", package({{"main.js", markingScript("(1)")}}));
  start();
  // An installed script whose bytes cannot be read (the process's own memory
  // file, read from its start), so the new set cannot be made whole.
  std::filesystem::create_symlink("/proc/self/mem", VMPatchLoader::fetchScriptDirectory() / "old.js");
  const auto earlier = installedScripts();

  world.restartProcess();
  publish("2", package({{"main.js", markingScript("(2)")}, {"util.js", "log('u');"}}));
  plat::LogCapture log;
  start();
  EXPECT_TRUE(log.contains("Code=-1003"));
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (1)");
  EXPECT_EQ(VMPatchLoader::currentVersion(), 1);
  EXPECT_EQ(installedScripts(), earlier);
}

TEST_F(VMHotFixManagerTest, ANewSetReplacesTheInstalledFolderInOneStepKeepingTheScriptsItDoesNotReplace) {
  publish("1", package({{"main.js", markingScript("(1)")}, {"util.js", "log('u1');"}}));
  start();
  const auto dir = VMPatchLoader::fetchScriptDirectory();
  const auto inode = [](const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  const auto before = inode(dir);
  // What a crash left of an earlier install beside the folder.
  auto staged = dir;
  staged += ".install";
  fixture::makeFolder(staged, {{"main.js", "half"}});

  world.restartProcess();
  publish("2", package({{"main.js", markingScript("(2)")}}));
  start();
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (2)");
  EXPECT_EQ(installedScripts(),
            (std::map<std::string, std::string>{{"main.js", markingScript("(2)")}, {"util.js", "log('u1');"}}));
  // Never written into script by script: the folder in place is another one.
  EXPECT_NE(inode(dir), before);
  EXPECT_FALSE(std::filesystem::exists(staged));
}

TEST_F(VMHotFixManagerTest, AnInstalledScriptThatRaisesRemovesEveryPatchAndTheCheckGoesOn) {
  const auto dir = VMPatchLoader::fetchScriptDirectory();
  plat::files::writeAtomically(dir / "main.js", markingScript("(x)") + "throw new Error('broken patch');");
  plat::LogCapture log;
  start();
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X");
  EXPECT_TRUE(log.contains("broken patch"));
  EXPECT_FALSE(log.contains("VMScriptFix: Script is run"));
  EXPECT_EQ(servers.requests(Route::PatchNumber), 1);
}

TEST_F(VMHotFixManagerTest, IncludeRunsOnlyAPlainScriptNameOfTheScriptDirectory) {
  const auto dir = VMPatchLoader::fetchScriptDirectory();
  plat::files::writeAtomically(dir / "a.js", "log('a ran');");
  plat::files::writeAtomically(dir.parent_path() / "outside.js", "log('outside ran');");
  plat::files::writeAtomically(dir / "main.js",
                               "include('a.js'); include('a'); include(''); include('missing.js');"
                               "include('../outside.js'); include(3);");
  plat::LogCapture log;
  start();
  EXPECT_TRUE(log.contains("script: a ran"));
  EXPECT_FALSE(log.contains("outside ran"));
  EXPECT_TRUE(log.contains("VMScriptFix: Script is run"));
}

TEST_F(VMHotFixManagerTest, OnlyAWholeNumberIsAPatchNumber) {
  const std::pair<std::string, std::optional<std::int64_t>> cases[] = {
      {"3", 3},
      {" 12\n", 12},
      {"-1", -1},
      {"+4", 4},
      {"0", 0},
      {"", std::nullopt},
      {"3a", std::nullopt},
      {"<html>", std::nullopt},
      {"1 2", std::nullopt},
      {"-", std::nullopt},
      {"9999999999999999999999", std::nullopt},
  };
  for (const auto& [body, number] : cases) EXPECT_EQ(VMHotFixManager::patchNumberOf(body), number) << body;
}

TEST_F(VMHotFixManagerTest, WithoutTheStaticServerOnlyTheInstalledPatchRuns) {
  ASSERT_TRUE(plat::Settings::shared()->write(Json::object()));
  plat::files::writeAtomically(VMPatchLoader::fetchScriptDirectory() / "main.js", markingScript("(local)"));
  plat::LogCapture log;
  start();
  EXPECT_EQ(VMHelperUtils::deviceModelName(), "iPhone X (local)");
  EXPECT_TRUE(log.contains("staticBase is not set"));
  EXPECT_EQ(servers.requests(Route::PatchNumber), 0);
}
