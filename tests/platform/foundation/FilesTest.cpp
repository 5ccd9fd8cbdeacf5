#include "platform/foundation/Files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/Inputs.h"
#include "support/WorldTest.h"

using plat::files::Flush;
namespace files = plat::files;
namespace paths = plat::paths;

namespace plat::files {
void PrintTo(const Flush& flush, std::ostream* out) {
  *out << (flush.kind == Flush::Kind::Bytes ? "bytes of " : "entries of ") << flush.path;
}
}  // namespace plat::files

class FilesTest : public WorldTest {};

// A write survives a power cut only when its bytes reach the disk before
// its new name does, and the folder's entry holding that name after it.
TEST_F(FilesTest, EachWayOfReplacingAFileFlushesItsBytesAndThenTheFolderThatNamesIt) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<bool()> act;
    std::vector<Flush> flushes;
  };
  const auto docs = paths::documents();
  const auto file = docs / "a" / "b.json";
  const Case cases[] = {
      {"an atomic write",
       [] {},
       [&] { return files::writeAtomically(file, "x"); },
       {{Flush::Kind::Bytes, file}, {Flush::Kind::Entries, docs / "a"}}},
      {"a folder put in place",
       [&] { std::filesystem::create_directories(docs / "staged"); },
       [&] { return files::replaceFolder(docs / "staged", docs / "placed"); },
       {{Flush::Kind::Entries, docs / "staged"}, {Flush::Kind::Entries, docs}}},
  };
  const auto record = files::recordFlushes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const std::size_t before = record->flushes().size();
    ASSERT_TRUE(c.act());
    const auto all = record->flushes();
    EXPECT_EQ(std::vector<Flush>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.flushes);
  }
}

// A test ends the process between two writes of a sequence: the writes
// before the end reach the disk, the one at the end and every later one
// throw without touching it, until the end is lifted.
TEST_F(FilesTest, AProcessEndedBeforeAWriteLeavesTheDiskAsTheWritesBeforeItMadeIt) {
  const auto docs = paths::documents();
  ASSERT_TRUE(files::writeAtomically(docs / "kept", "old"));
  files::endTheProcessBeforeWrite(2);
  EXPECT_TRUE(files::writeAtomically(docs / "first", "1"));
  EXPECT_TRUE(files::remove(docs / "first"));
  EXPECT_THROW(files::writeAtomically(docs / "kept", "new"), files::ProcessEnded);
  EXPECT_THROW(files::remove(docs / "kept"), files::ProcessEnded);
  EXPECT_EQ(files::read(docs / "kept"), "old");
  EXPECT_FALSE(files::exists(docs / "first"));
  files::endTheProcessBeforeWrite(std::nullopt);
  EXPECT_TRUE(files::writeAtomically(docs / "kept", "new"));
  EXPECT_EQ(files::read(docs / "kept"), "new");
}

TEST_F(FilesTest, LeftoverTemporariesGoFromTheTopOrTheWholeTreeAndNothingOutsideIt) {
  const Inputs outside;
  const std::filesystem::path elsewhere = outside.path("");
  outside.file("o.tmp-7-8", "not ours");
  const auto root = paths::caches() / "root";
  const std::vector<std::string> top = {"a.tmp-1-2"};
  const std::vector<std::string> below = {"sub/b.tmp-3-4", "sub/deeper/c.prev.tmp-5-6"};
  const std::vector<std::string> kept = {"a", "sub/b", "sub/notes.tmp-", "sub/d.tmp-x-1", "sub/e.tmp-1-2-3"};
  const auto makeAll = [&] {
    for (const auto& list : {top, below, kept})
      for (const auto& name : list) ASSERT_TRUE(files::writeAtomically(root / name, "x"));
    std::filesystem::create_directories(root / "sub/folder.tmp-9-9");  // a folder of that name stays
    if (!std::filesystem::exists(root / "link")) std::filesystem::create_directory_symlink(elsewhere, root / "link");
  };

  makeAll();
  EXPECT_EQ(files::removeLeftoverTemporaries(root), top.size());
  for (const auto& name : top) EXPECT_FALSE(files::exists(root / name)) << name;
  for (const auto& name : below) EXPECT_TRUE(files::exists(root / name)) << name;

  makeAll();
  EXPECT_EQ(files::removeLeftoverTemporaries(root, files::Reach::Tree), top.size() + below.size());
  for (const auto& list : {top, below})
    for (const auto& name : list) EXPECT_FALSE(files::exists(root / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(files::exists(root / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(root / "sub/folder.tmp-9-9"));
  EXPECT_EQ(files::read(elsewhere / "o.tmp-7-8"), "not ours");
}
