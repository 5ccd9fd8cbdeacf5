#pragma once
// A picture drawn anew into a bitmap of another size, as the system draws an
// image into an image context of the size it wants (a list's row icons, all
// at one size whatever their files' sizes).
#include <cstdint>
#include <memory>

#include "platform/foundation/ImageFile.h"

namespace plat {

// `image` scaled to fill `width` x `height` pixels (smoothly; transparency
// kept), with the original's path. Nothing for an empty size.
std::shared_ptr<ImageFile> redrawImage(const ImageFile& image, std::uint32_t width, std::uint32_t height);

}  // namespace plat
