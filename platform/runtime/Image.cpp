#include "platform/runtime/Image.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Process.h"

namespace plat {

namespace {

struct ImageRecord {
  std::string name;
  std::vector<ImageInitializer> initializers;
};

// Filled while shared libraries are loaded, before any world exists, so it
// cannot live in a process; it holds only what the linked libraries declare.
std::vector<ImageRecord>& images() {
  static std::vector<ImageRecord> all;
  return all;
}

const ImageRecord* findImage(std::string_view name) {
  for (const auto& image : images())
    if (image.name == name) return &image;
  return nullptr;
}

struct LoadedImages {
  std::vector<std::string> names;
};

}  // namespace

void addImageInitializer(std::string_view image, ImageInitializer initializer) {
  for (auto& record : images())
    if (record.name == image) {
      record.initializers.push_back(initializer);
      return;
    }
  images().push_back(ImageRecord{std::string(image), {initializer}});
}

bool loadImage(std::string_view image) {
  const ImageRecord* record = findImage(image);
  if (!record) return false;
  auto loaded = Process::current().singleton<LoadedImages>();
  for (const auto& name : loaded->names)
    if (name == image) return true;
  // Marked before the initialisers run, so that one of them loading the image
  // again does not run them twice.
  loaded->names.emplace_back(image);
  const std::vector<ImageInitializer> initializers = record->initializers;
  for (ImageInitializer initializer : initializers) initializer();
  return true;
}

bool isImageLoaded(std::string_view image) {
  auto loaded = Process::current().existing<LoadedImages>();
  if (!loaded) return false;
  for (const auto& name : loaded->names)
    if (name == image) return true;
  return false;
}

}  // namespace plat
