#include "platform/ui/Device.h"

#include "platform/foundation/SystemInfo.h"
#include "platform/ui/Application.h"

#include "platform/foundation/World.h"

namespace plat {

Device::Device() : Object("UIDevice") {}

std::shared_ptr<Device> Device::currentDevice() { return World::current().ensureAttachment<Device>(); }

void Device::setCurrentDevice(World& world, std::shared_ptr<Device> device) { world.attach(std::move(device)); }

void Device::setOrientation(DeviceOrientation orientation) {
  orientation_ = orientation;
  // The two landscape numbers of the device and of the interface are swapped:
  // a device turned left shows its interface's right side up.
  switch (orientation) {
    case DeviceOrientation::Portrait:
      Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::Portrait);
      break;
    case DeviceOrientation::PortraitUpsideDown:
      Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::PortraitUpsideDown);
      break;
    case DeviceOrientation::LandscapeLeft:
      Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
      break;
    case DeviceOrientation::LandscapeRight:
      Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::LandscapeLeft);
      break;
    default:
      break;
  }
}

const std::string& Device::machine() const { return SystemInfo::current()->machineIdentifier(); }
void Device::setMachine(std::string machine) { SystemInfo::current()->setMachineIdentifier(std::move(machine)); }

}  // namespace plat
