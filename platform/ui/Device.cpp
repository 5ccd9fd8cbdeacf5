#include "platform/ui/Device.h"

#include "platform/foundation/SystemInfo.h"

#include "platform/foundation/World.h"

namespace plat {

Device::Device() : Object("UIDevice") {}

std::shared_ptr<Device> Device::currentDevice() { return World::current().ensureAttachment<Device>(); }

void Device::setCurrentDevice(World& world, std::shared_ptr<Device> device) { world.attach(std::move(device)); }

const std::string& Device::machine() const { return SystemInfo::current()->machineIdentifier(); }
void Device::setMachine(std::string machine) { SystemInfo::current()->setMachineIdentifier(std::move(machine)); }

}  // namespace plat
