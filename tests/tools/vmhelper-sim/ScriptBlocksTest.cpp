// The session script's two readings: the first cuts the file into blocks
// that end at a line's end and keeps each one's length, lines and digest; the
// second gives out a block's bytes only once the whole block has been read
// and found to be the checked one, and the last block must end the file.
#include "tools/vmhelper-sim/ScriptBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/Crypto.h"
#include "support/Inputs.h"

using simtool::ScriptBlock;
using simtool::ScriptBlocks;

namespace {

// The first reading of `text`, in blocks of `blockBytes`.
std::vector<ScriptBlock> blocksChecked(const std::string& text, std::size_t blockBytes) {
  std::istringstream file(text);
  ScriptBlocks blocks(file, blockBytes);
  std::istream in(&blocks);
  const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(read, text) << "the first reading gives out every byte";
  return blocks.blocks();
}

struct ReadAgain {
  std::vector<std::string> lines;
  std::optional<std::string> change;
};

// The second reading of `now`, line by line as the script's reader takes it.
ReadAgain readAgain(std::istream& now, const std::vector<ScriptBlock>& checked) {
  ScriptBlocks blocks(now, checked);
  std::istream in(&blocks);
  ReadAgain again;
  for (std::string line; std::getline(in, line);) again.lines.push_back(line);
  again.change = blocks.change("s");
  return again;
}

std::string sha256Of(const ScriptBlock& block) { return std::string(block.sha256.begin(), block.sha256.end()); }

}  // namespace

TEST(ScriptBlocksTest, TheFirstReadingCutsTheFileIntoBlocksOfWholeLines) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> blocks;  // in blocks of 20 bytes and on to a line's end
  };
  const std::vector<Case> cases = {
      {"lines ended",
       "100 key 4 down\n200 key 4 up\n300 key 4 down\n",
       {"100 key 4 down\n200 key 4 up\n", "300 key 4 down\n"}},
      {"the last line unended",
       "100 key 4 down\n200 key 4 up\n300 key 4 up",
       {"100 key 4 down\n200 key 4 up\n", "300 key 4 up"}},
      {"a block ending on a line's end",
       "100 key 4 down\n2 up\n300 key 4 down\n",
       {"100 key 4 down\n2 up\n", "300 key 4 down\n"}},
      {"a line longer than a block",
       "100 type " + std::string(40, 'x') + "\n200 key 4 up\n",
       {"100 type " + std::string(40, 'x') + "\n", "200 key 4 up\n"}},
      {"exactly a block, unended", std::string(20, '#'), {std::string(20, '#')}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ScriptBlock> blocks = blocksChecked(c.text, 20);
    ASSERT_EQ(blocks.size(), c.blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].bytes, c.blocks[i].size()) << i;
      const auto ends = static_cast<std::size_t>(std::count(c.blocks[i].begin(), c.blocks[i].end(), '\n'));
      EXPECT_EQ(blocks[i].lines, ends + (c.blocks[i].back() == '\n' ? 0 : 1)) << i;
      EXPECT_EQ(sha256Of(blocks[i]), plat::crypto::sha256Hex(c.blocks[i])) << i;
    }
  }
}

TEST(ScriptBlocksTest, EveryChangeIsFoundBeforeAnyLineOfItsBlockIsGivenOut) {
  // Blocks of 20 bytes: lines 1 and 2, lines 3 and 4.
  const std::string checkedText = "100 key 4 down\n200 key 4 up\n300 key 4 down\n400 key 4 up\n";
  const std::vector<ScriptBlock> checked = blocksChecked(checkedText, 20);
  ASSERT_EQ(checked.size(), 2u);
  const std::vector<std::string> first = {"100 key 4 down", "200 key 4 up"};
  const std::vector<std::string> all = {"100 key 4 down", "200 key 4 up", "300 key 4 down", "400 key 4 up"};
  const std::string stops = " (the script changed after it was checked); the run stops before any step of theirs plays";
  struct Case {
    const char* what;
    std::string now;
    std::vector<std::string> lines;  // given out
    std::optional<std::string> change;
  };
  const std::vector<Case> cases = {
      {"unchanged", checkedText, all, std::nullopt},
      {"a key in the second block, in place", "100 key 4 down\n200 key 4 up\n300 key 4 down\n400 key 6 up\n", first,
       "s:3: lines 3 to 4 are not the lines that were checked" + stops},
      {"a key in the first block, in place",
       "100 key 6 down\n200 key 4 up\n300 key 4 down\n400 key 4 up\n",
       {},
       "s:1: lines 1 to 2 are not the lines that were checked" + stops},
      {"two lines swapped", "100 key 4 down\n200 key 4 up\n400 key 4 up\n300 key 4 down\n", first,
       "s:3: lines 3 to 4 are not the lines that were checked" + stops},
      {"a line end in place of a blank", "100 key 4 down\n200 key 4 up\n300 key 4\ndown\n400 key 4 up\n", first,
       "s:3: lines 3 to 4 are not the lines that were checked" + stops},
      {"cut short within the second block", "100 key 4 down\n200 key 4 up\n300 key 4 down\n", first,
       "s:3: lines 3 to 4 are not the lines that were checked" + stops},
      {"cut after the first block", "100 key 4 down\n200 key 4 up\n", first,
       "s:3: lines 3 to 4 are not the lines that were checked" + stops},
      {"empty", "", {}, "s:1: lines 1 to 2 are not the lines that were checked" + stops},
      {"a line added", checkedText + "500 key 4 down\n", first,
       "s:4: the file goes on after line 4, where the script ended when it was checked (the script changed after it "
       "was checked); the run stops before any step of lines 3 to 4 plays"},
      {"a blank line added", checkedText + "\n", first,
       "s:4: the file goes on after line 4, where the script ended when it was checked (the script changed after it "
       "was checked); the run stops before any step of lines 3 to 4 plays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream now(c.now);
    const ReadAgain again = readAgain(now, checked);
    EXPECT_EQ(again.lines, c.lines);
    EXPECT_EQ(again.change, c.change);
  }
}

TEST(ScriptBlocksTest, ABlockOfOneLineIsNamedByItsLine) {
  const std::vector<ScriptBlock> checked = blocksChecked("100 key 4 down\n200 key 4 up\n", 4);
  ASSERT_EQ(checked.size(), 2u);
  std::istringstream now("100 key 4 down\n200 key 5 up\n");
  EXPECT_EQ(readAgain(now, checked).change,
            "s:2: line 2 is not the line that was checked (the script changed after it was checked); the run stops "
            "before any step of theirs plays");
}

// What the second reading gives out is what it compared: a block changed on
// disk after it was read does not reach the reader.
TEST(ScriptBlocksTest, ABlockChangedAfterItWasReadIsGivenOutAsChecked) {
  Inputs in;
  const std::string checkedText = "100 key 4 down\n200 key 4 up\n300 key 4 down\n400 key 4 up\n";
  const std::vector<ScriptBlock> checked = blocksChecked(checkedText, 20);
  const std::string path = in.file("s", checkedText);
  std::ifstream file(path, std::ios::binary);
  ScriptBlocks blocks(file, checked);
  std::istream script(&blocks);
  std::string line;
  ASSERT_TRUE(std::getline(script, line));
  EXPECT_EQ(line, "100 key 4 down");
  // Line 2, of the block read already, changed in place on disk.
  std::fstream(path, std::ios::binary | std::ios::in | std::ios::out).seekp(23) << '6';
  ASSERT_TRUE(std::getline(script, line));
  EXPECT_EQ(line, "200 key 4 up");
  ASSERT_TRUE(std::getline(script, line));
  EXPECT_EQ(line, "300 key 4 down") << "the second block is the checked one";
  EXPECT_EQ(blocks.change("s"), std::nullopt);
}

// An editor saves by writing a new file and renaming it over the old: the
// second reading, by the script's path, reads the file put in its place from
// where it was, and compares it as any other; a script no longer there ends
// the bytes as a change does.
TEST(ScriptBlocksTest, TheSecondReadingFollowsThePathToAFilePutInItsPlace) {
  // Blocks of 20 bytes: lines 1 and 2, lines 3 and 4.
  const std::string checkedText = "100 key 4 down\n200 key 4 up\n300 key 4 down\n400 key 4 up\n";
  const std::vector<ScriptBlock> checked = blocksChecked(checkedText, 20);
  const std::vector<std::string> first = {"100 key 4 down", "200 key 4 up"};
  const std::vector<std::string> all = {"100 key 4 down", "200 key 4 up", "300 key 4 down", "400 key 4 up"};
  struct Case {
    const char* what;
    std::optional<std::string> now;  // put in its place; none: removed
    std::vector<std::string> lines;  // given out
    std::optional<std::string> change;
  };
  const std::vector<Case> cases = {
      {"the same text", checkedText, all, std::nullopt},
      {"the first block changed, which was read already",
       "100 key 6 down\n200 key 4 up\n300 key 4 down\n400 key 4 up\n", all, std::nullopt},
      {"the second block changed", "100 key 4 down\n200 key 4 up\n300 key 4 down\n400 key 6 up\n", first,
       "s:3: lines 3 to 4 are not the lines that were checked (the script changed after it was checked: another file "
       "was put in its place); the run stops before any step of theirs plays"},
      {"removed", std::nullopt, first,
       "s:3: the script is not there any more (removed or renamed away after it was checked); the run stops before "
       "any step of lines 3 to 4 plays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Inputs in;
    const std::string path = in.file("s", checkedText);
    ScriptBlocks blocks(std::filesystem::path(path), checked);
    std::istream script(&blocks);
    std::vector<std::string> lines;
    std::string line;
    ASSERT_TRUE(std::getline(script, line));
    lines.push_back(line);
    if (c.now)
      std::filesystem::rename(in.file("s.new", *c.now), path);
    else
      std::filesystem::remove(path);
    while (std::getline(script, line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(blocks.change("s"), c.change);
  }
}
