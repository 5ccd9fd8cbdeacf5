#pragma once
// Zip archives (minizip underneath): extraction of every member into a folder.
//
// Archives come from outside (patch packages), so every member name is judged
// before anything is written: no absolute path, no drive letter, no ".." or
// empty component, no backslash, no NUL; links, devices and encrypted members
// are refused; counts and sizes are capped by what is actually inflated, not
// by what the archive claims. One refused member fails the whole extraction,
// and nothing is ever written outside the destination folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::zip {

// Well above any patch package (a few scripts), well below what would fill a device.
inline constexpr std::size_t kMaxMembers = 4096;
inline constexpr std::uint64_t kMaxMemberBytes = 32ull << 20;
inline constexpr std::uint64_t kMaxTotalBytes = 64ull << 20;
inline constexpr std::size_t kMaxNameBytes = 1024;

// Why a member name is refused, or nothing when it names a place inside the
// destination. A name ending in "/" is a folder.
std::optional<std::string> refusalOfMemberName(std::string_view name);

struct Extraction {
  bool ok = false;
  // The regular files written, in the order the archive lists them.
  std::vector<std::filesystem::path> files;
  // Why it failed (names the member), empty on success.
  std::string error;
};

// Extracts every member of `archive` into `folder` (made when missing),
// overwriting files of the same name there. On failure some members may have
// been written, all inside `folder`.
Extraction extractAll(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace plat::zip
