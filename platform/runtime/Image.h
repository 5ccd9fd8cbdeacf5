#pragma once
// Loadable images: the libraries that the platform's code injection loads into
// an app. A library names itself and registers its static initialisers while
// the dynamic linker loads it (static-initialisation time, through
// ImageInitializerRegistration); `loadImage` then loads it into the current
// simulated process, which runs those initialisers there, once per process, in
// the order they were registered. A restarted process loads the image afresh.
//
//   // In the library:
//   const plat::ImageInitializerRegistration kLoad("VMHelper", &VMHelper::staticInitializer);
//   // In the host (before its launch):
//   plat::loadImage("VMHelper");
#include <string_view>

namespace plat {

using ImageInitializer = void (*)();

void addImageInitializer(std::string_view image, ImageInitializer initializer);

struct ImageInitializerRegistration {
  ImageInitializerRegistration(std::string_view image, ImageInitializer initializer) {
    addImageInitializer(image, initializer);
  }
};

// Runs the image's initialisers in the current process the first time; later
// calls in the same process change nothing. Answers NO when no linked library
// registered an image of that name (nothing is loaded then).
bool loadImage(std::string_view image);
// YES once the image has been loaded into the current process.
bool isImageLoaded(std::string_view image);

}  // namespace plat
