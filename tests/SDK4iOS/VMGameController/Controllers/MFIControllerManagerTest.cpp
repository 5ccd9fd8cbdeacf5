// The system game-controller watcher: which controllers get a model, under
// which notifications, and the model's life from connection to disconnection.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ControllerEventLog.h"
#include "SDK4iOS/VMGameController/Controllers/MFIController.h"
#include "SDK4iOS/VMGameController/Controllers/MFIControllerManager.h"
#include "SDK4iOS/VMGameController/Names/VMOtherDeviceNameList.h"
#include "platform/gc/GCController.h"
#include "platform/gc/GCGamepad.h"
#include "support/WorldTest.h"

namespace {

using plat::gc::GCController;

// Stands in for the controller registry: makes and drops the models as it
// does, and notes each call.
class ModelRegistry : public MFIControllerRegistry {
 public:
  std::vector<std::string> calls;
  std::map<const GCController*, std::shared_ptr<MFIController>> models;
  std::shared_ptr<ControllerEventLog> log = std::make_shared<ControllerEventLog>();

  void createMFIController(const std::shared_ptr<GCController>& controller, const std::string& brand) override {
    calls.push_back("create " + controller->vendorName() + " " + brand);
    auto model = MFIController::create();
    model->setDelegate(log);
    model->setMfiController(controller);
    model->setBrand(brand);
    models[controller.get()] = model;
  }
  void removeMFIController(const std::shared_ptr<GCController>& controller, const std::string& brand) override {
    calls.push_back("remove " + controller->vendorName() + " " + brand);
    models.erase(controller.get());
  }
};

class MFIControllerManagerTest : public WorldTest {
 protected:
  std::shared_ptr<ModelRegistry> registry = std::make_shared<ModelRegistry>();

  void SetUp() override {
    GCController::loadFramework();
    VMOtherDeviceNameList::shareInstance()->setMfiNameList(
        plat::Json{{"Brand A", {"Pad One", "Shared Pad"}}, {"Brand B", {"Shared Pad"}}});
  }
  void startWatcher() { MFIControllerManager::sharedStore()->setRegistry(registry); }
};

TEST_F(MFIControllerManagerTest, ListedControllersGetOneModelPerBrandThatListsThem) {
  startWatcher();
  auto one = std::make_shared<GCController>("Pad One");
  auto shared = std::make_shared<GCController>("Shared Pad");
  auto unlisted = std::make_shared<GCController>("Pad On");
  for (const auto& pad : {one, shared, unlisted}) GCController::connect(pad);
  GCController::disconnect(one);
  EXPECT_EQ(registry->calls, (std::vector<std::string>{"create Pad One Brand A", "create Shared Pad Brand A",
                                                       "create Shared Pad Brand B", "remove Pad One Brand A"}));
}

TEST_F(MFIControllerManagerTest, TheModelMadeOnConnectionDrivesEventsUntilDisconnection) {
  startWatcher();
  auto pad = std::make_shared<GCController>("Pad One");
  GCController::connect(pad);
  auto& controls = plat::gc::GCGamepadProfiles::of(*pad).extendedGamepad();
  controls.buttonA.setValue(1);
  world.runUntilIdle();
  GCController::disconnect(pad);
  EXPECT_TRUE(registry->models.empty());
  EXPECT_EQ(registry->log->events, std::vector<std::string>{"key 4 down"});
}

TEST_F(MFIControllerManagerTest, AModelGoesWithItsControllerAlsoOnceTheNameListHasChanged) {
  startWatcher();
  auto pad = std::make_shared<GCController>("Pad One");
  auto shared = std::make_shared<GCController>("Shared Pad");
  GCController::connect(pad);
  GCController::connect(shared);
  // The update server's list comes in meanwhile, without the first pad and
  // with the second under one brand only.
  VMOtherDeviceNameList::shareInstance()->setMfiNameList(plat::Json{{"Brand B", {"Shared Pad", "Pad Two"}}});
  GCController::disconnect(pad);
  GCController::disconnect(shared);
  EXPECT_EQ(registry->calls, (std::vector<std::string>{"create Pad One Brand A", "create Shared Pad Brand A",
                                                       "create Shared Pad Brand B", "remove Pad One Brand A",
                                                       "remove Shared Pad Brand A", "remove Shared Pad Brand B"}));
}

TEST_F(MFIControllerManagerTest, ObjectsOfAnotherClassAreIgnored) {
  startWatcher();
  // The library's emulated controllers are posted under the same name.
  auto emulated = std::make_shared<GCController>("Pad One");
  emulated->setClass("NSObject");
  plat::NotificationCenter::defaultCenter()->post(GCController::kDidConnectNotification, emulated);
  EXPECT_TRUE(registry->calls.empty());
}

TEST_F(MFIControllerManagerTest, WithTheRuntimeCoreRepostingItListensToTheNewNames) {
  MFIControllerManager::setRepostsGameControllerNotifications(true);
  startWatcher();
  auto pad = std::make_shared<GCController>("Pad One");
  GCController::connect(pad);  // the system's own name: not heard
  EXPECT_TRUE(registry->calls.empty());
  plat::NotificationCenter::defaultCenter()->post(MFIControllerManager::kNewDidConnectNotification, pad);
  EXPECT_EQ(registry->calls, std::vector<std::string>{"create Pad One Brand A"});
}

TEST_F(MFIControllerManagerTest, AControllerConnectedBeforeTheWatcherWaitsForItsNextConnection) {
  auto pad = std::make_shared<GCController>("Pad One");
  GCController::connect(pad);
  startWatcher();
  EXPECT_TRUE(registry->calls.empty());
  GCController::disconnect(pad);
  GCController::connect(pad);
  EXPECT_EQ(registry->calls, (std::vector<std::string>{"remove Pad One Brand A", "create Pad One Brand A"}));
}

}  // namespace
