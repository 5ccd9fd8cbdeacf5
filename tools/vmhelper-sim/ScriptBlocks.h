#pragma once
// The session script's bytes as its two readings take them. The check reads
// the script whole before anything runs; the run reads it again as it plays,
// so that memory does not grow with its length (SessionScript). Meanwhile the
// file may change (an editor saves it, a tool writes it): every change is
// found, and no step plays but as it was checked.
//
// The first reading cuts the file into blocks of kBlockBytes, each carried on
// to the end of the line it stops in (or the file's), and keeps of each block
// its length, its lines and its SHA-256 digest: under a hundred bytes per
// block, some four thousand lines of steps. The second reading reads each
// block whole before giving out any of its bytes, and gives them only when
// the block's length and digest are the checked block's; the last block
// also has to end the file. The bytes given out are the bytes compared, so
// a change made after a block was read cannot reach the run either. It holds
// one block at a time.
//
// The run's second reading follows the script's path: an editor saves by
// writing a new file and renaming it over the old, and the file opened
// before would go on giving the old text. Before each block it looks whether
// the path still names the file it reads (device and inode); a file put in
// its place is read from then on, at the same place, and compared as any
// other; a path that names no file any more ends the bytes as a change does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

namespace simtool {

// What the first reading keeps of one block.
struct ScriptBlock {
  std::uint64_t bytes = 0;
  std::size_t lines = 0;          // its line ends, and an unended last line
  std::array<char, 64> sha256{};  // hexadecimal
  bool operator==(const ScriptBlock&) const = default;
};

// The script's bytes for a reader of lines (std::istream over it). On a
// change it ends the bytes there, as if the file ended, and says what changed.
class ScriptBlocks : public std::streambuf {
 public:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  // The first reading of `file`: keeps each block as it reads it.
  explicit ScriptBlocks(std::istream& file, std::size_t blockBytes = kBlockBytes);
  // The second: `checked` are the blocks of the first, held by reference.
  ScriptBlocks(std::istream& file, const std::vector<ScriptBlock>& checked);
  // The second, of the file at `path`, opened here and followed by its path.
  ScriptBlocks(std::filesystem::path path, const std::vector<ScriptBlock>& checked);
  ~ScriptBlocks() override;
  ScriptBlocks(const ScriptBlocks&) = delete;
  ScriptBlocks& operator=(const ScriptBlocks&) = delete;

  // The first reading's blocks so far (none are kept by the second).
  const std::vector<ScriptBlock>& blocks() const { return blocks_; }

  // The second reading's finding, once a block differs from the checked one
  // (FILE:LINE: what differs); none while every block read so far is the
  // checked one. `file` names the script in the message.
  std::optional<std::string> change(const std::string& file) const;

 protected:
  int_type underflow() override;

 private:
  bool readNext();     // the first reading's next block; false at the file's end
  bool compareNext();  // the second's; false at the end or on a change
  // The second reading's bytes, from the stream or the file at the path.
  std::size_t readBytes(char* to, std::size_t count);
  bool atEnd();
  // Whether the path names a file to read, the one put in its place if it
  // is another than the one open.
  bool followPath();

  std::istream* file_ = nullptr;  // none: the file at `path_`
  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t offset_ = 0;  // bytes read of the file at the path
  bool failed_ = false;       // a read of it failed
  bool replaced_ = false;     // another file was put in its place
  bool gone_ = false;         // the path names no file any more
  std::size_t blockBytes_ = kBlockBytes;
  const std::vector<ScriptBlock>* checked_ = nullptr;  // the second reading's
  std::vector<ScriptBlock> blocks_;
  std::string block_;
  std::size_t read_ = 0;       // blocks read
  std::size_t linesRead_ = 0;  // their lines
  // The second reading's finding: the block that differs, or the file going
  // on past the last checked block.
  std::optional<std::size_t> changed_;
  bool goesOn_ = false;
};

}  // namespace simtool
