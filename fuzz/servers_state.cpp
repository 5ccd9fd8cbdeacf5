// The simulator's --servers-state folder is the player's to fill: files,
// folders, links and anything else, under any names, with any bytes. Any
// tree must read as objects (within the limits, each under a key the store
// keeps, each its file's bytes) or be refused with a reason, never crash or
// reach outside the folder; the lock file a run leaves is never an object; and
// the objects read, written into a fresh folder as the store writes them, read
// back the same.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Files.h"
#include "sim/servers/MakerServers.h"

namespace {

// YES when no folder on the way to `path` below `root` is a link: a file made
// through one would land outside the tree.
bool reachedWithoutLinks(const std::filesystem::path& root, const std::filesystem::path& relative) {
  std::filesystem::path at = root;
  for (const auto& part : relative.parent_path()) {
    at /= part;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  using Servers = sim::MakerServers;
  std::error_code ec;
  const auto root = plat::paths::temporary() / "servers-state";
  std::filesystem::remove_all(root, ec);
  const auto state = root / "state";
  const auto again = root / "again";
  std::filesystem::create_directories(state, ec);

  FuzzedDataProvider input(data, size);
  for (int entry = 0; entry < 8 && input.remaining_bytes() > 0; ++entry) {
    const int kind = input.ConsumeIntegralInRange<int>(0, 4);
    // Kind 4: anything under the lock file's name, at the top or below.
    const std::string name =
        kind == 4 ? input.ConsumeRandomLengthString(8) + Servers::kLockFileName : input.ConsumeRandomLengthString(80);
    const std::string bytes = input.ConsumeRandomLengthString(300);
    if (name.find('\0') != std::string::npos || bytes.find('\0') != std::string::npos) continue;
    const std::filesystem::path relative = std::filesystem::path(name).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == ".." || !reachedWithoutLinks(state, relative)) continue;
    const auto path = state / relative;
    std::filesystem::create_directories(path.parent_path(), ec);
    switch (kind) {
      case 0:
        plat::files::writeAtomically(path, bytes);
        break;
      case 1:
        std::filesystem::create_directories(path, ec);
        break;
      case 2:  // to anything: a file, a folder outside, nothing
        std::filesystem::create_symlink(bytes, path, ec);
        break;
      case 4:
        plat::files::writeAtomically(path, bytes);
        break;
      default:
        ::mkfifo(path.c_str(), 0600);
        break;
    }
  }

  std::string error;
  const auto objects = Servers::readKeptObjects(state, error);
  if (!objects) {
    if (error.empty()) std::abort();
  } else {
    if (objects->size() > Servers::kMostKeptObjects) std::abort();
    std::uintmax_t bytes = 0;
    if (objects->contains(Servers::kLockFileName)) std::abort();
    for (const auto& [key, object] : *objects) {
      const auto file = Servers::keptFileOf(state, key);
      if (!file || plat::files::read(*file) != object) std::abort();
      bytes += object.size();
      if (!Servers::writeKeptObject(again, key, object)) std::abort();
    }
    if (bytes > Servers::kMostKeptBytes) std::abort();
    std::string errorAgain;
    const auto readAgain = Servers::readKeptObjects(again, errorAgain);
    if (!readAgain || *readAgain != *objects) std::abort();
  }
  std::filesystem::remove_all(root, ec);
  return 0;
}
