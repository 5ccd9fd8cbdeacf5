#include "platform/ui/Screen.h"

#include <utility>

#include "platform/foundation/World.h"

namespace plat {

Screen::Screen(Size size, double scale) : Object("UIScreen"), size_(size), scale_(scale) {}

std::shared_ptr<Screen> Screen::mainScreen() { return World::current().ensureAttachment<Screen>(); }

Rect Screen::mainScreenBounds() {
  if (const Screen* screen = World::current().attached<Screen>()) return screen->bounds();
  return mainScreen()->bounds();
}

void Screen::setMainScreen(World& world, std::shared_ptr<Screen> screen) { world.attach(std::move(screen)); }

void Screen::setLandscape(bool landscape) {
  if (landscape != isLandscape() && size_.width != size_.height) std::swap(size_.width, size_.height);
}

}  // namespace plat
