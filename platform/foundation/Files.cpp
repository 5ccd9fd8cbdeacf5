#include "platform/foundation/Files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <limits>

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

bool writeAtomically(const std::filesystem::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // A name of its own for each write, so two writers of one file never share
  // (and truncate) each other's temporary.
  static std::atomic<unsigned long> counter{0};
  auto temp = path;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();  // a failed flush on close is a failed write
    if (out.fail()) {
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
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

bool exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool remove(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

}  // namespace files
}  // namespace plat
