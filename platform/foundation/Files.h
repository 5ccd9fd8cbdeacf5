#pragma once
// The sandbox folders of the current process and whole-file reads and writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace plat {

namespace paths {
std::filesystem::path home();
std::filesystem::path documents();
std::filesystem::path library();
std::filesystem::path caches();
std::filesystem::path preferences();
std::filesystem::path temporary();
}  // namespace paths

namespace files {
// Writes to a temporary file beside the target ("NAME.tmp-PID-N"), flushes
// it to the disk, then renames it over the target and flushes the folder, so
// a reader never sees half a file, even after a crash or a power cut.
// Creates missing folders.
bool writeAtomically(const std::filesystem::path& path, std::string_view data);
// The same, and on NO `error` says what failed (the folder's file system
// full, read-only, a file where a folder goes), for a caller that tells it.
bool writeAtomically(const std::filesystem::path& path, std::string_view data, std::error_code& error);
// The most bytes of a file's name (NAME_MAX of the file systems the library
// and the simulator write on).
inline constexpr std::size_t kLongestFileName = 255;
// The most characters a write's temporary name adds to the name of the file
// it is written for: a name that must survive writes must leave that room.
std::size_t longestTemporarySuffix();
// How far a clean-up of leftover temporaries looks: a folder others write in
// too is looked at only at its top; a folder wholly the app's own, with
// everything below it.
enum class Reach { Top, Tree };
// Removes the temporaries of writes that a crash cut short ("NAME.tmp-PID-N",
// regular files only) from a folder; answers how many. Run at start, before
// anything writes.
std::size_t removeLeftoverTemporaries(const std::filesystem::path& folder, Reach reach = Reach::Top);
std::optional<std::string> read(const std::filesystem::path& path);
// The same for readers of outside files: nothing when the file holds more
// than `maxBytes`, asked before anything is read, so a huge file never
// reaches memory; the bytes are read once into the text they are kept in.
std::optional<std::string> read(const std::filesystem::path& path, std::uintmax_t maxBytes);
// The same, and a file beyond `maxBytes` is told on the log ("WHAT PATH: N
// bytes, more than MAX; not read"), for a reader whose refused file would
// otherwise only be missed; a missing file is not.
std::optional<std::string> readWithin(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                      std::string_view what);
// Bytes in a regular file; nothing when there is none. Readers of outside
// files ask first, so that a huge file is refused before it is in memory.
std::optional<std::uintmax_t> size(const std::filesystem::path& path);
// Renames a file that does not read to the first free name of "NAME.bad",
// "NAME.bad-2", "NAME.bad-3", ..., never over an earlier one, so each bad
// copy stays for whoever looks into it. Nothing when it could not be moved:
// the caller must then not write over the original either.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& path);
// Puts the folder `staged` in the place of `target` in one step (a rename;
// the two are exchanged when `target` exists, and the old contents removed
// afterwards), so a crash leaves either the old folder or the new one whole.
// Both must be on one file system; NO when the switch failed (then `target`
// is as it was).
bool replaceFolder(const std::filesystem::path& staged, const std::filesystem::path& target);
bool exists(const std::filesystem::path& path);
bool remove(const std::filesystem::path& path);

// What the writes above flushed to the disk, in order: a file's bytes (named
// by the file they were written for) or a folder's entries (after a rename in
// it). Kept only for a world that asked (`recordFlushes`), for tests to see
// that a write survives a power cut.
struct Flush {
  enum class Kind { Bytes, Entries };
  Kind kind;
  std::filesystem::path path;
  bool operator==(const Flush&) const = default;
};
class FlushRecord {
 public:
  std::vector<Flush> flushes() const;
  void add(Flush flush);

 private:
  mutable std::mutex mutex_;
  std::vector<Flush> flushes_;
};
// The current world's record, started now if it was not.
std::shared_ptr<FlushRecord> recordFlushes();

// The process of the current world ends (as a kill would end it) just before
// its write number `writes` from now (0: the next one): that write and every
// later one throw `ProcessEnded` instead of touching the disk, so that a test
// can stop a sequence of writes between any two of its steps and start the
// process again. A write is one `writeAtomically` or one `remove`. Nothing
// (the default) lets every write through.
struct ProcessEnded {};
void endTheProcessBeforeWrite(std::optional<std::size_t> writes);
}  // namespace files

}  // namespace plat
