#include "platform/services/Zip.h"

#include <gtest/gtest.h>

#include "support/PackageMaker.h"
#include "support/WorldTest.h"

namespace {
using fixture::ZipMember;

// Every regular file below `root`, as paths relative to it.
std::vector<std::string> filesBelow(const std::filesystem::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (!entry.is_directory()) found.push_back(std::filesystem::relative(entry.path(), root).string());
  std::sort(found.begin(), found.end());
  return found;
}
}  // namespace

class ZipTest : public WorldTest {
 protected:
  std::filesystem::path root = world.sandbox() / "tmp/ziptest";
  std::filesystem::path archive = root / "in.zip";
  std::filesystem::path out = root / "a/b/out";

  plat::zip::Extraction extract(const std::vector<ZipMember>& members) {
    plat::files::writeAtomically(archive, fixture::zipBytes(members, root / "scratch.zip"));
    return plat::zip::extractAll(archive, out);
  }
};

TEST_F(ZipTest, MemberNamesOutsideTheFolderAreRefused) {
  const std::pair<std::string, bool> cases[] = {
      {"main.js", true},
      {"lib/util.js", true},
      {"lib/", true},
      {"a..b.js", true},
      {"..js", true},
      {"", false},
      {"/etc/passwd", false},
      {"../main.js", false},
      {"lib/../../main.js", false},
      {"lib/..", false},
      {"./main.js", false},
      {"lib//main.js", false},
      {"..\\main.js", false},
      {"C:main.js", false},
      {std::string("a\0b", 3), false},
      {"/", false},
      {std::string(plat::zip::kMaxNameBytes + 1, 'a'), false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(!plat::zip::refusalOfMemberName(name), safe) << name;
}

TEST_F(ZipTest, EveryMemberIsWrittenInsideTheFolderInTheArchivesOrder) {
  const auto result = extract({{"main.js", "m"}, {"lib/", ""}, {"lib/deep/util.js", "u"}, {"main.js", "second"}});
  ASSERT_TRUE(result.ok) << result.error;
  const std::vector<std::filesystem::path> expected{out / "main.js", out / "lib/deep/util.js", out / "main.js"};
  EXPECT_EQ(result.files, expected);
  EXPECT_EQ(plat::files::read(out / "main.js"), "second");  // the one listed last wins
  EXPECT_EQ(plat::files::read(out / "lib/deep/util.js"), "u");
}

TEST_F(ZipTest, MembersWithPermissionBitsButNoFileTypeArePlainFilesAndFolders) {
  const auto result = extract({{"lib/", "", 0755}, {"lib/util.js", "u", 0644}, {"main.js", "m", 0600}});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(plat::files::read(out / "lib/util.js"), "u");
  EXPECT_EQ(plat::files::read(out / "main.js"), "m");
}

TEST_F(ZipTest, ABadMemberFailsTheWholeExtractionAndNothingLandsOutsideTheFolder) {
  struct Case {
    const char* what;
    std::vector<ZipMember> members;
  };
  const Case cases[] = {
      {"traversal", {{"ok.js", "x"}, {"../../escaped.js", "evil"}}},
      {"absolute", {{(std::filesystem::path(root) / "escaped.js").string(), "evil"}}},
      {"link", {{"escaped.js", "../../escaped.js", S_IFLNK | 0777}}},
      {"device", {{"escaped.js", "", S_IFCHR | 0666}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root);
    const auto result = extract(c.members);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error, "");
    std::error_code ec;
    std::filesystem::remove(archive, ec);
    // Only what the folder holds is left: nothing escaped beside or above it.
    for (const auto& file : filesBelow(root)) EXPECT_EQ(file.rfind("a/b/out/", 0), 0u) << file;
  }
}

TEST_F(ZipTest, DamagedArchivesFail) {
  const std::string good = fixture::zipBytes({{"main.js", std::string(5000, 'q')}}, root / "scratch.zip");
  std::string badCrc = good;
  // The stored data follows the 30-byte local header and the name; flip one of its bytes.
  badCrc[30 + 7 + 3] ^= 0x55;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not a zip", "hello, world"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"damaged data", badCrc},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    plat::files::writeAtomically(archive, bytes);
    EXPECT_FALSE(plat::zip::extractAll(archive, out).ok);
  }
  EXPECT_FALSE(plat::zip::extractAll(root / "missing.zip", out).ok);
}
