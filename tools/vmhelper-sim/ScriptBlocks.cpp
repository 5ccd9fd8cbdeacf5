#include "tools/vmhelper-sim/ScriptBlocks.h"

#include <algorithm>
#include <ios>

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
    : file_(file), blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

ScriptBlocks::ScriptBlocks(std::istream& file, const std::vector<ScriptBlock>& checked)
    : file_(file), checked_(&checked) {}

ScriptBlocks::int_type ScriptBlocks::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const bool more = checked_ ? compareNext() : readNext();
  // The reader's stream takes this for its own failure to read.
  if (file_.bad()) throw std::ios_base::failure("the script cannot be read");
  if (!more) return traits_type::eof();
  setg(block_.data(), block_.data(), block_.data() + block_.size());
  return traits_type::to_int_type(*gptr());
}

bool ScriptBlocks::readNext() {
  block_.resize(blockBytes_);
  file_.read(block_.data(), static_cast<std::streamsize>(blockBytes_));
  block_.resize(static_cast<std::size_t>(file_.gcount()));
  if (block_.size() == blockBytes_ && block_.back() != '\n') {
    // On to the end of the line, so that a changed block is always whole lines.
    std::string rest;
    std::getline(file_, rest);
    block_ += rest;
    if (!file_.eof()) block_ += '\n';
  }
  if (block_.empty()) return false;
  blocks_.push_back(blockOf(block_));
  ++read_;
  return true;
}

bool ScriptBlocks::compareNext() {
  if (changed_ || read_ == checked_->size()) return false;
  const ScriptBlock& checked = (*checked_)[read_];
  block_.resize(checked.bytes);
  file_.read(block_.data(), static_cast<std::streamsize>(checked.bytes));
  block_.resize(static_cast<std::size_t>(file_.gcount()));
  const bool same = blockOf(block_) == checked;
  // The last block ends the file: one grown since is changed too, the last
  // line perhaps carried on.
  goesOn_ = same && read_ + 1 == checked_->size() && file_.peek() != std::istream::traits_type::eof();
  if (!same || goesOn_) {
    changed_ = read_;
    block_.clear();
    return false;
  }
  ++read_;
  linesRead_ += checked.lines;
  return true;
}

std::optional<std::string> ScriptBlocks::change(const std::string& file) const {
  if (!changed_) return std::nullopt;
  const std::size_t first = linesRead_ + 1;
  const std::size_t last = linesRead_ + (*checked_)[*changed_].lines;
  const std::string changed = " (the script changed after it was checked)";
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
