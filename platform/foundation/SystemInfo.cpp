#include "platform/foundation/SystemInfo.h"

#include "platform/foundation/World.h"

namespace plat {

std::shared_ptr<SystemInfo> SystemInfo::current() {
  World& world = World::current();
  if (auto info = world.attachment<SystemInfo>()) return info;
  auto info = std::make_shared<SystemInfo>();
  world.attach(info);
  return info;
}

}  // namespace plat
