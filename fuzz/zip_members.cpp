// Patch packages are zip archives from the network: whatever an archive
// names or holds, extraction writes only inside its folder, and a member name
// that is taken stays inside it too.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/Files.h"
#include "platform/services/Zip.h"

namespace {
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path folder = "/fuzz-root/out";
  if (!plat::zip::refusalOfMemberName(input) && !input.empty()) {
    const std::string name(input);
    if (!isInside(folder / std::filesystem::path(name).relative_path(), folder) || name.front() == '/')
      __builtin_trap();
  }

  // The whole input as an archive, extracted in a private folder.
  std::string templ = (std::filesystem::temp_directory_path() / "fuzz_zip_XXXXXX").string();
  if (!mkdtemp(templ.data())) return 0;
  const std::filesystem::path root(templ);
  plat::files::writeAtomically(root / "in.zip", input);
  const auto result = plat::zip::extractAll(root / "in.zip", root / "out");
  for (const auto& file : result.files)
    if (!isInside(file, root / "out")) __builtin_trap();
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    const auto name = entry.path().filename();
    if (name != "in.zip" && name != "out") __builtin_trap();  // something landed beside the folder
  }
  std::filesystem::remove_all(root);
  return 0;
}
