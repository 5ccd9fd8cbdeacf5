#include "VMHelper/online/VMADID.h"

#include "platform/foundation/Process.h"
#include "platform/services/AdvertisingIdentifier.h"

namespace {
void registerADID(plat::Process& process) { process.runtime().registerClass("VMADID"); }
const plat::ProcessStartHook kRegisterADID(registerADID);
}  // namespace

std::shared_ptr<VMADID> VMADID::sharedManager() { return plat::Process::current().singleton<VMADID>(); }

bool VMADID::isValidADID(const std::string& identifier) {
  if (identifier.size() != 36) return false;
  for (const char c : identifier)
    if (c != '-' && c != '0') return true;
  return false;
}

std::optional<std::string> VMADID::getADID() const {
  std::string identifier = plat::AdvertisingIdentifierManager::sharedManager()->advertisingIdentifier();
  if (!isValidADID(identifier)) return std::nullopt;
  return identifier;
}
