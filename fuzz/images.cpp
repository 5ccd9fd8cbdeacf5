// Pictures are looked up in the resource bundle, which players and patches
// can replace. Any bytes must give an image of the size its header declares,
// within the limits on pixels, or none; never a crash, and never the memory a
// huge declared size would take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "VMHelper/core/VMBundle.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/ImageFile.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace {

// The bundle's folder in the world's sandbox, set as the resources folder.
std::filesystem::path bundleFolder() {
  const auto resources = plat::paths::temporary() / "resources";
  const auto folder = resources / "touchSettingBundle.bundle";
  plat::files::writeAtomically(folder / "Info.plist", "");
  plat::Settings::shared()->write(plat::Json{{"resourcesPath", resources.string()}});
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  static const std::filesystem::path folder = bundleFolder();
  if (!plat::files::writeAtomically(folder / "fuzz.png", std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;
  const auto image = VMBundle::imageNamed("fuzz");
  if (!image) return 0;
  const std::uint64_t pixels = std::uint64_t{image->pixelWidth()} * image->pixelHeight();
  if (pixels == 0 || pixels > plat::limits::kMaxImagePixels || image->premultipliedPixels().size() != pixels)
    std::abort();
  return 0;
}
