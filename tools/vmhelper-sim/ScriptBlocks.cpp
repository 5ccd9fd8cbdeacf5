#include "tools/vmhelper-sim/ScriptBlocks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ios>
#include <utility>

#include "platform/services/Crypto.h"
#include "tools/vmhelper-sim/SimInputError.h"

namespace simtool {

namespace {

ScriptBlock blockOf(const std::string& bytes) {
  ScriptBlock block;
  block.bytes = bytes.size();
  block.lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
  const std::string digest = plat::crypto::sha256Hex(bytes);
  std::copy_n(digest.begin(), std::min(digest.size(), block.sha256.size()), block.sha256.begin());
  return block;
}

std::string linesText(std::size_t first, std::size_t last) {
  return first == last ? "line " + std::to_string(first)
                       : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

ScriptBlocks::ScriptBlocks(std::istream& file, std::size_t blockBytes)
    : file_(&file), blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

ScriptBlocks::ScriptBlocks(std::istream& file, const std::vector<ScriptBlock>& checked)
    : file_(&file), checked_(&checked) {}

ScriptBlocks::ScriptBlocks(std::filesystem::path path, const std::vector<ScriptBlock>& checked)
    : path_(std::move(path)), checked_(&checked) {
  // Opened now, so that a file put in its place before the first block is
  // found as such; one that cannot be opened is found as gone then.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
}

ScriptBlocks::~ScriptBlocks() {
  if (fd_ >= 0) ::close(fd_);
}

ScriptBlocks::int_type ScriptBlocks::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const bool more = checked_ ? compareNext() : readNext();
  // The reader's stream takes this for its own failure to read.
  if (failed_ || (file_ && file_->bad())) throw std::ios_base::failure("the script cannot be read");
  if (!more) return traits_type::eof();
  setg(block_.data(), block_.data(), block_.data() + block_.size());
  return traits_type::to_int_type(*gptr());
}

bool ScriptBlocks::readNext() {
  block_.resize(blockBytes_);
  file_->read(block_.data(), static_cast<std::streamsize>(blockBytes_));
  block_.resize(static_cast<std::size_t>(file_->gcount()));
  if (block_.size() == blockBytes_ && block_.back() != '\n') {
    // On to the end of the line, so that a changed block is always whole lines.
    std::string rest;
    std::getline(*file_, rest);
    block_ += rest;
    if (!file_->eof()) block_ += '\n';
  }
  if (block_.empty()) return false;
  blocks_.push_back(blockOf(block_));
  ++read_;
  return true;
}

bool ScriptBlocks::compareNext() {
  if (changed_ || read_ == checked_->size()) return false;
  const ScriptBlock& checked = (*checked_)[read_];
  if (!file_ && !followPath()) {
    changed_ = read_;
    block_.clear();
    return false;
  }
  block_.resize(checked.bytes);
  block_.resize(readBytes(block_.data(), checked.bytes));
  const bool same = blockOf(block_) == checked;
  // The last block ends the file: one grown since is changed too, the last
  // line perhaps carried on.
  goesOn_ = same && read_ + 1 == checked_->size() && !atEnd();
  if (!same || goesOn_) {
    changed_ = read_;
    block_.clear();
    return false;
  }
  ++read_;
  linesRead_ += checked.lines;
  return true;
}

std::size_t ScriptBlocks::readBytes(char* to, std::size_t count) {
  if (file_) {
    file_->read(to, static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(file_->gcount());
  }
  std::size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd_, to + got, count - got, static_cast<off_t>(offset_ + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  offset_ += got;
  return got;
}

bool ScriptBlocks::atEnd() {
  if (file_) return file_->peek() == std::istream::traits_type::eof();
  char next = 0;
  ssize_t n = 0;
  do {
    n = ::pread(fd_, &next, 1, static_cast<off_t>(offset_));
  } while (n < 0 && errno == EINTR);
  if (n < 0) failed_ = true;
  return n <= 0;
}

bool ScriptBlocks::followPath() {
  struct stat named {};
  if (::stat(path_.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) {
    gone_ = true;
    return false;
  }
  struct stat reading {};
  if (fd_ >= 0 && ::fstat(fd_, &reading) == 0 && reading.st_dev == named.st_dev && reading.st_ino == named.st_ino)
    return true;
  // Another file under the path: read from it on, at the same place. Opened
  // by the path again, so the file read is the one the path names now.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    gone_ = true;
    return false;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    replaced_ = true;
  }
  fd_ = fd;
  return true;
}

std::optional<std::string> ScriptBlocks::change(const std::string& file) const {
  if (!changed_) return std::nullopt;
  const std::size_t first = linesRead_ + 1;
  const std::size_t last = linesRead_ + (*checked_)[*changed_].lines;
  if (gone_)
    return at(file, first,
              "the script is not there any more (removed or renamed away after it was checked); the run stops before "
              "any step of " +
                  linesText(first, last) + " plays");
  const std::string changed = replaced_
                                  ? " (the script changed after it was checked: another file was put in its place)"
                                  : " (the script changed after it was checked)";
  if (goesOn_)
    return at(file, last,
              "the file goes on after line " + std::to_string(last) + ", where the script ended when it was checked" +
                  changed + "; the run stops before any step of " + linesText(first, last) + " plays");
  return at(file, first,
            linesText(first, last) +
                (first == last ? " is not the line that was checked" : " are not the lines that were checked") +
                changed + "; the run stops before any step of theirs plays");
}

}  // namespace simtool
