#include "platform/services/Zip.h"

#include <sys/stat.h>
#include <unzip.h>

#include <fstream>
#include <memory>
#include <vector>

namespace plat::zip {
namespace {

// The host system of "version made by" whose external attributes carry Unix modes.
constexpr unsigned kMadeOnUnix = 3;
// General-purpose flag bit 0: the member is encrypted.
constexpr unsigned long kEncryptedFlag = 1;

struct UnzClose {
  void operator()(void* file) const { unzClose(file); }
};

// Unix file type of a member, when the archive records one. Many zip
// writers record only the permission bits (0644) and no type: those members
// are plain files (or folders, by their name), not something unknown.
std::optional<unsigned> unixTypeOf(const unz_file_info64& info) {
  if ((info.version >> 8) != kMadeOnUnix) return std::nullopt;
  const auto type = static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
  if (type == 0) return std::nullopt;
  return type;
}

}  // namespace

std::optional<std::string> refusalOfMemberName(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.size() > kMaxNameBytes) return "a name longer than " + std::to_string(kMaxNameBytes) + " bytes";
  if (name.find('\0') != std::string_view::npos) return "a NUL in the name";
  if (name.find('\\') != std::string_view::npos) return "a backslash in the name";
  if (name.front() == '/') return "an absolute path";
  if (name.size() >= 2 && name[1] == ':') return "a drive letter";
  // A folder's own name ends in "/": that last empty component is allowed.
  const std::string_view body = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
  if (body.empty()) return "an empty name";
  std::size_t start = 0;
  while (start <= body.size()) {
    const std::size_t end = std::min(body.find('/', start), body.size());
    const std::string_view part = body.substr(start, end - start);
    if (part.empty()) return "an empty path component";
    if (part == "..") return "a \"..\" component";
    if (part == ".") return "a \".\" component";
    start = end + 1;
  }
  return std::nullopt;
}

Extraction extractAll(const std::filesystem::path& archive, const std::filesystem::path& folder) {
  Extraction result;
  auto fail = [&](std::string why) {
    result.ok = false;
    result.error = std::move(why);
    return result;
  };
  std::unique_ptr<void, UnzClose> zip(unzOpen64(archive.c_str()));
  if (!zip) return fail("not a zip archive");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail("the folder cannot be made");

  std::size_t members = 0;
  std::uint64_t total = 0;
  std::vector<char> buffer(64 * 1024);
  for (int step = unzGoToFirstFile(zip.get()); step != UNZ_END_OF_LIST_OF_FILE; step = unzGoToNextFile(zip.get())) {
    if (step != UNZ_OK) return fail("a damaged member list");
    if (++members > kMaxMembers) return fail("more than " + std::to_string(kMaxMembers) + " members");
    unz_file_info64 info{};
    std::vector<char> nameBytes(0x10000 + 1, '\0');
    if (unzGetCurrentFileInfo64(zip.get(), &info, nameBytes.data(), 0x10000, nullptr, 0, nullptr, 0) != UNZ_OK)
      return fail("a damaged member");
    const std::string name(nameBytes.data(), std::min<std::size_t>(info.size_filename, 0x10000));
    if (auto why = refusalOfMemberName(name)) return fail("member \"" + name + "\": " + *why);
    if (info.flag & kEncryptedFlag) return fail("member \"" + name + "\": encrypted");
    const auto type = unixTypeOf(info);
    const bool isFolder = name.back() == '/';
    if (type && *type != (isFolder ? S_IFDIR : S_IFREG) && !(isFolder && *type == S_IFREG))
      return fail("member \"" + name + "\": " + (*type == S_IFLNK ? "a link" : "not a plain file"));

    const std::filesystem::path target = folder / std::filesystem::path(name).relative_path();
    if (isFolder) {
      std::filesystem::create_directories(target, ec);
      if (ec) return fail("member \"" + name + "\": the folder cannot be made");
      continue;
    }
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return fail("member \"" + name + "\": its folder cannot be made");
    if (std::filesystem::is_symlink(target) || std::filesystem::is_directory(target))
      return fail("member \"" + name + "\": its place is taken");
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK) return fail("member \"" + name + "\": cannot be read");
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::uint64_t memberBytes = 0;
    bool good = static_cast<bool>(out);
    std::string why = good ? "" : "cannot be written";
    while (good) {
      const int got = unzReadCurrentFile(zip.get(), buffer.data(), static_cast<unsigned>(buffer.size()));
      if (got == 0) break;
      if (got < 0) {
        good = false;
        why = "damaged data";
        break;
      }
      memberBytes += static_cast<std::uint64_t>(got);
      total += static_cast<std::uint64_t>(got);
      if (memberBytes > kMaxMemberBytes || total > kMaxTotalBytes) {
        good = false;
        why = "larger than the extraction takes";
        break;
      }
      out.write(buffer.data(), got);
      if (!out) {
        good = false;
        why = "cannot be written";
      }
    }
    // Closing checks the CRC of what was read in full.
    const int closed = unzCloseCurrentFile(zip.get());
    out.close();
    if (good && closed != UNZ_OK) {
      good = false;
      why = "damaged data";
    }
    if (good && !out) {
      good = false;
      why = "cannot be written";
    }
    if (!good) return fail("member \"" + name + "\": " + why);
    result.files.push_back(target);
  }
  result.ok = true;
  return result;
}

}  // namespace plat::zip
