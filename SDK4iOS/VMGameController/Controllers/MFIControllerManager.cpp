#include "SDK4iOS/VMGameController/Controllers/MFIControllerManager.h"

#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "platform/foundation/Process.h"

namespace {

struct RepostAnswer {
  bool reposts = false;
};

RepostAnswer& repostAnswer() { return *plat::Process::current().singleton<RepostAnswer>(); }

}  // namespace

void MFIControllerManager::setRepostsGameControllerNotifications(bool reposts) { repostAnswer().reposts = reposts; }

MFIControllerManager::MFIControllerManager() : plat::Object("MFIControllerManager") {
  const bool reposts = repostAnswer().reposts;
  connectName_ = reposts ? kNewDidConnectNotification : plat::gc::GCController::kDidConnectNotification;
  disconnectName_ = reposts ? kNewDidDisconnectNotification : plat::gc::GCController::kDidDisconnectNotification;
}

std::shared_ptr<MFIControllerManager> MFIControllerManager::sharedStore() {
  auto& process = plat::Process::current();
  if (auto existing = process.existing<MFIControllerManager>()) return existing;
  auto made = process.singleton<MFIControllerManager>(
      [] { return std::shared_ptr<MFIControllerManager>(new MFIControllerManager()); });
  auto center = plat::NotificationCenter::defaultCenter();
  center->addObserver(made, &MFIControllerManager::controllerDidConnect, made->connectName_);
  center->addObserver(made, &MFIControllerManager::controllerDisConnect, made->disconnectName_);
  return made;
}

std::vector<std::string> MFIControllerManager::brandsOf(const std::shared_ptr<plat::gc::GCController>& controller) {
  // Only the platform's own controllers: the library's emulated controllers
  // are posted under the same names and must not come back as input.
  if (!controller || !controller->isMemberOfClass(plat::gc::GCController::kClassName)) return {};
  std::vector<std::string> brands;
  const plat::Json list = VMOtherDeviceNameList::shareInstance()->mfiNameList();
  for (const auto& [brand, names] : list.items()) {
    if (!names.is_array()) continue;
    for (const auto& name : names)
      if (name.is_string() && name.get<std::string>() == controller->vendorName()) brands.push_back(brand);
  }
  return brands;
}

void MFIControllerManager::controllerDidConnect(const plat::Notification& notification) {
  const auto controller = notification.object.object<plat::gc::GCController>();
  for (const auto& brand : brandsOf(controller)) {
    auto registry = registry_.lock();
    if (!registry) continue;
    registry->createMFIController(controller, brand);
    made_.emplace_back(controller, brand);
  }
}

void MFIControllerManager::controllerDisConnect(const plat::Notification& notification) {
  const auto controller = notification.object.object<plat::gc::GCController>();
  // Matched against today's list, a model made under a name the server has
  // since dropped would stay listed, and the keys it held would stay held.
  std::vector<std::string> brands;
  std::erase_if(made_, [&](const auto& entry) {
    if (!controller || entry.first != controller) return false;
    brands.push_back(entry.second);
    return true;
  });
  if (brands.empty()) brands = brandsOf(controller);
  for (const auto& brand : brands)
    if (auto registry = registry_.lock()) registry->removeMFIController(controller, brand);
}
