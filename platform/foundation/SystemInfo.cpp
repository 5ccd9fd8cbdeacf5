#include "platform/foundation/SystemInfo.h"

#include "platform/foundation/World.h"

namespace plat {

std::shared_ptr<SystemInfo> SystemInfo::current() { return World::current().ensureAttachment<SystemInfo>(); }

}  // namespace plat
