#include "platform/services/AdvertisingIdentifier.h"

#include "platform/foundation/World.h"

namespace plat {

std::shared_ptr<AdvertisingIdentifierManager> AdvertisingIdentifierManager::sharedManager() {
  return World::current().ensureAttachment<AdvertisingIdentifierManager>();
}

std::string AdvertisingIdentifierManager::advertisingIdentifier() const {
  return trackingEnabled_ ? identifier_ : std::string(kZeros);
}

}  // namespace plat
