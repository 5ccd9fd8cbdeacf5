#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <limits>

#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/World.h"

namespace plat {

namespace paths {
std::filesystem::path home() { return World::current().sandbox(); }
std::filesystem::path documents() { return home() / "Documents"; }
std::filesystem::path library() { return home() / "Library"; }
std::filesystem::path caches() { return library() / "Caches"; }
std::filesystem::path preferences() { return library() / "Preferences"; }
std::filesystem::path temporary() { return home() / "tmp"; }
}  // namespace paths

namespace files {

namespace {

// The temporary name of one write: "NAME.tmp-PID-N".
constexpr std::string_view kTemporaryMark = ".tmp-";

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void noteFlush(Flush::Kind kind, const std::filesystem::path& path) {
  World* world = World::currentOrNull();
  if (!world) return;
  if (FlushRecord* record = world->attached<FlushRecord>()) record->add({kind, path});
}

// What is left of the writes a world lets through before its process ends.
struct WritesLeft {
  std::atomic<std::int64_t> left{-1};  // -1: no end set
};

void spendOneWrite() {
  World* world = World::currentOrNull();
  if (!world) return;
  WritesLeft* writes = world->attached<WritesLeft>();
  if (!writes) return;
  std::int64_t left = writes->left.load();
  while (left >= 0) {
    if (left == 0) throw ProcessEnded{};
    if (writes->left.compare_exchange_weak(left, left - 1)) return;
  }
}

// Flushes a folder's entries, so that a rename in it survives a power cut.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) == 0) noteFlush(Flush::Kind::Entries, folder);
  ::close(fd);
}

// A name of its own for each write beside `path`, so two writers of one file
// never share (and truncate) each other's temporary.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  static std::atomic<unsigned long> counter{0};
  auto temp = path;
  temp += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return temp;
}

// "NAME.tmp-PID-N", as `temporaryBeside` names them.
bool isTemporaryName(std::string_view name) {
  const auto mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
  const auto dash = numbers.find('-');
  return dash != std::string_view::npos && isDigits(numbers.substr(0, dash)) && isDigits(numbers.substr(dash + 1));
}

}  // namespace

bool writeAtomically(const std::filesystem::path& path, std::string_view data) {
  std::error_code error;
  return writeAtomically(path, data, error);
}

bool writeAtomically(const std::filesystem::path& path, std::string_view data, std::error_code& error) {
  spendOneWrite();
  error.clear();
  // What the call that failed left in errno; a short write without one is an I/O error.
  const auto failed = [&error] {
    error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
    return false;
  };
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const auto temp = temporaryBeside(path);
  errno = 0;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed();
  // The bytes reach the disk before the name does: after a crash the file is
  // the old one or the new one, never a new name on missing data.
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
  if (!written) failed();
  if (::close(fd) != 0 && written) failed();
  if (error) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  noteFlush(Flush::Kind::Bytes, path);
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  syncFolder(path.parent_path());
  return true;
}

std::size_t longestTemporarySuffix() {
  // "NAME.tmp-PID-N", as `temporaryBeside` names them: a process id and an
  // unsigned long at their most digits.
  return kTemporaryMark.size() + std::to_string(std::numeric_limits<pid_t>::max()).size() + 1 +
         std::to_string(std::numeric_limits<unsigned long>::max()).size();
}

std::size_t removeLeftoverTemporaries(const std::filesystem::path& folder, Reach reach) {
  std::size_t removed = 0;
  const auto removeIfLeftover = [&removed](const std::filesystem::directory_entry& entry) {
    if (!isTemporaryName(entry.path().filename().string())) return;
    std::error_code removing;
    if (entry.is_regular_file(removing) && std::filesystem::remove(entry.path(), removing)) ++removed;
  };
  std::error_code ec;
  if (reach == Reach::Top) {
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      removeIfLeftover(*it);
  } else {
    // Links to folders are not followed: nothing outside the tree is touched.
    for (std::filesystem::recursive_directory_iterator
             it(folder, std::filesystem::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec))
      removeIfLeftover(*it);
  }
  return removed;
}

std::optional<std::string> read(const std::filesystem::path& path) {
  return read(path, std::numeric_limits<std::uintmax_t>::max());
}

std::optional<std::string> read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // The size of the open file, not of the name: what is read is what was
  // measured. A file that grows meanwhile is read to the size measured.
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<std::uintmax_t>(length) > maxBytes) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), length)) return std::nullopt;
  return bytes;
}

std::optional<std::string> readWithin(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                      std::string_view what) {
  const auto bytes = size(path);
  if (!bytes) return std::nullopt;
  if (*bytes > maxBytes) {
    logLine(format(
        "%@ %@: %ld bytes, more than %ld; not read",
        {std::string(what), path.string(), static_cast<std::int64_t>(*bytes), static_cast<std::int64_t>(maxBytes)}));
    return std::nullopt;
  }
  return read(path, maxBytes);
}

std::optional<std::uintmax_t> size(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  return bytes;
}

std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path) {
  // A link under the new name fails where that name is taken, unlike a
  // rename, which would replace it; the original name goes only once the
  // new one holds the file.
  constexpr int kMostCopies = 100;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    std::filesystem::path aside = path;
    aside += copy == 1 ? std::string(".bad") : ".bad-" + std::to_string(copy);
    if (::link(path.c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    if (::unlink(path.c_str()) != 0) {
      ::unlink(aside.c_str());
      return std::nullopt;
    }
    return aside;
  }
  return std::nullopt;
}

bool replaceFolder(const std::filesystem::path& staged, const std::filesystem::path& target) {
  std::error_code ec;
  syncFolder(staged);
  if (!std::filesystem::exists(target, ec)) {
    if (::rename(staged.c_str(), target.c_str()) != 0) return false;
  } else {
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) return false;
    std::filesystem::remove_all(staged, ec);  // now the old folder
  }
  syncFolder(target.parent_path());
  return true;
}

bool exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool remove(const std::filesystem::path& path) {
  spendOneWrite();
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

std::vector<Flush> FlushRecord::flushes() const {
  std::lock_guard lock(mutex_);
  return flushes_;
}

void FlushRecord::add(Flush flush) {
  std::lock_guard lock(mutex_);
  flushes_.push_back(std::move(flush));
}

std::shared_ptr<FlushRecord> recordFlushes() { return World::current().ensureAttachment<FlushRecord>(); }

void endTheProcessBeforeWrite(std::optional<std::size_t> writes) {
  World::current().ensureAttachment<WritesLeft>()->left = writes ? static_cast<std::int64_t>(*writes) : -1;
}

}  // namespace files
}  // namespace plat
