#include "platform/bluetooth/ClassicBluetooth.h"

#include <algorithm>
#include <functional>
#include <set>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/World.h"
#include "platform/runtime/DynamicLibrary.h"

namespace plat::bluetooth {

namespace {

struct PairedDevice {
  std::string name;
  std::string address;
};

// The device's radio: it outlives the app process.
struct Link {
  bool powered = true;
  std::vector<PairedDevice> connected;
  std::set<std::string> removedMethods;
};

Link& link(World& world) { return *world.ensureAttachment<Link>(); }

class DeviceObject : public Object {
 public:
  DeviceObject(std::string name, std::string address)
      : Object(kDeviceClass), name_(std::move(name)), address_(std::move(address)) {}
  const std::string& name() const { return name_; }
  const std::string& address() const { return address_; }

 private:
  std::string name_;
  std::string address_;
};

// The framework in one process: loaded or not, its manager and one object per
// connected device (so a device is the same object in every answer).
struct Framework {
  bool loaded = false;
  std::shared_ptr<Object> manager;
  std::vector<std::shared_ptr<DeviceObject>> devices;
};

Framework& framework() { return *Process::current().singleton<Framework>(); }

std::shared_ptr<DeviceObject> deviceObject(const PairedDevice& device) {
  auto& objects = framework().devices;
  for (const auto& object : objects)
    if (object->address() == device.address && object->name() == device.name) return object;
  objects.push_back(std::make_shared<DeviceObject>(device.name, device.address));
  return objects.back();
}

void registerClasses() {
  Framework& fw = framework();
  if (fw.loaded) return;
  fw.loaded = true;
  Runtime& rt = Process::current().runtime();
  const auto& removed = link(Process::current().world()).removedMethods;
  const auto add = [&](const char* cls, const char* sel, Imp imp, Side side = Side::Instance) {
    if (!removed.contains(sel)) rt.addMethod(cls, sel, std::move(imp), side);
  };
  rt.registerClass(kManagerClass);
  rt.registerClass(kDeviceClass);
  add(kManagerClass, "sharedInstance", Imp::make(std::function<std::shared_ptr<Object>(Object*)>([](Object*) {
        Framework& f = framework();
        if (!f.manager) f.manager = std::make_shared<Object>(kManagerClass);
        return f.manager;
      })),
      Side::Class);
  add(kManagerClass, "enabled",
      Imp::make(std::function<bool(Object*)>([](Object*) { return link(Process::current().world()).powered; })));
  add(kManagerClass, "connectedDevices",
      Imp::make(std::function<std::vector<std::shared_ptr<Object>>(Object*)>([](Object*) {
        std::vector<std::shared_ptr<Object>> list;
        const Link& l = link(Process::current().world());
        if (!l.powered) return list;
        for (const auto& device : l.connected) list.push_back(deviceObject(device));
        return list;
      })));
  add(kDeviceClass, "name", Imp::make(std::function<std::string(Object*)>([](Object* self) {
        const auto* device = dynamic_cast<DeviceObject*>(self);
        return device ? device->name() : std::string();
      })));
  add(kDeviceClass, "address", Imp::make(std::function<std::string(Object*)>([](Object* self) {
        const auto* device = dynamic_cast<DeviceObject*>(self);
        return device ? device->address() : std::string();
      })));
}

const DynamicLibrary::Provider kFramework(kFrameworkPath, [](DynamicLibrary::Table& table) {
  table[ClassicBluetooth::kLoadSymbol] = Symbol::of(std::function<ClassicBluetooth::LoadSig>(registerClasses));
});

void post(const char* name, Id object = {}) {
  if (framework().loaded) NotificationCenter::defaultCenter()->post(name, std::move(object));
}

}  // namespace

void ClassicBluetooth::setPowered(World& world, bool powered) {
  Link& l = link(world);
  if (l.powered == powered) return;
  l.powered = powered;
  post(kAvailabilityChangedNotification);
}

void ClassicBluetooth::connect(World& world, const std::string& name, const std::string& address) {
  Link& l = link(world);
  const PairedDevice device{name, address};
  if (std::ranges::any_of(l.connected, [&](const PairedDevice& d) { return d.address == address; })) return;
  l.connected.push_back(device);
  post(kConnectionStatusChangedNotification);
  post(kDeviceConnectSuccessNotification, std::static_pointer_cast<Object>(deviceObject(device)));
}

void ClassicBluetooth::disconnect(World& world, const std::string& address) {
  Link& l = link(world);
  const auto it = std::ranges::find_if(l.connected, [&](const PairedDevice& d) { return d.address == address; });
  if (it == l.connected.end()) return;
  const PairedDevice device = *it;
  l.connected.erase(it);
  post(kConnectionStatusChangedNotification);
  post(kDeviceDisconnectSuccessNotification, std::static_pointer_cast<Object>(deviceObject(device)));
}

void ClassicBluetooth::removeMethod(World& world, const std::string& selector) {
  link(world).removedMethods.insert(selector);
}

}  // namespace plat::bluetooth
