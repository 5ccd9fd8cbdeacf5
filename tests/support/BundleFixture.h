#pragma once
// Builds a small bundle folder in the current world's sandbox from a list of
// files, for tests that need resources other than the shipped ones.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Files.h"

namespace fixture {

// A complete 3 x 2 pixel PNG (red), 73 bytes.
inline const std::string kTinyPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x02\x00"
    "\x00\x00\x12\x16\xf1\x4d\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x41\x0c\x70\x16\x00\x41"
    "\xd2\x05\xfb\x87\xf0\xb9\x48\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);

using Files = std::vector<std::pair<std::string, std::string>>;

// Writes every (relative path, content) below `folder` and answers the folder.
inline std::filesystem::path makeFolder(const std::filesystem::path& folder, const Files& files) {
  std::filesystem::create_directories(folder);
  for (const auto& [relative, content] : files) plat::files::writeAtomically(folder / relative, content);
  return folder;
}

}  // namespace fixture
