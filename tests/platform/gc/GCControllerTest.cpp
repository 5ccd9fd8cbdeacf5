#include "platform/gc/GCController.h"

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "support/WorldTest.h"

using plat::gc::GCController;

namespace {
std::vector<std::string> vendorsOf(const std::vector<plat::Id>& list) {
  std::vector<std::string> names;
  for (const auto& id : list)
    if (auto controller = id.object<GCController>()) names.push_back(controller->vendorName());
  return names;
}
}  // namespace

class GCControllerTest : public WorldTest {
 protected:
  std::vector<std::string> heard;
  std::unique_ptr<plat::ObserverToken> connected = observe(GCController::kDidConnectNotification, "connected ");
  std::unique_ptr<plat::ObserverToken> disconnected =
      observe(GCController::kDidDisconnectNotification, "disconnected ");

  std::unique_ptr<plat::ObserverToken> observe(const char* name, std::string prefix) {
    return plat::NotificationCenter::defaultCenter()->addObserver(name, nullptr, [this, prefix](const auto& n) {
      auto controller = n.object.template object<GCController>();
      heard.push_back(prefix + (controller ? controller->vendorName() : "?"));
    });
  }
};

TEST_F(GCControllerTest, WithoutTheFrameworkTheClassIsUnknownAndControllersCannotJoin) {
  GCController::connect(std::make_shared<GCController>("Pad"));
  EXPECT_FALSE(plat::runtime().hasClass(GCController::kClassName));
  EXPECT_TRUE(GCController::controllers().empty());
  EXPECT_TRUE(heard.empty());
}

TEST_F(GCControllerTest, ControllersJoinAndLeaveTheListWithOneNotificationEach) {
  GCController::loadFramework();
  GCController::loadFramework();  // a second load keeps the list and the methods
  auto pad = std::make_shared<GCController>("Pad");
  auto wheel = std::make_shared<GCController>("Wheel");
  GCController::connect(pad);
  GCController::connect(wheel);
  GCController::connect(pad);
  EXPECT_EQ(vendorsOf(GCController::controllers()), (std::vector<std::string>{"Pad", "Wheel"}));

  GCController::disconnect(pad);
  GCController::disconnect(pad);
  EXPECT_EQ(vendorsOf(GCController::controllers()), (std::vector<std::string>{"Wheel"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"connected Pad", "connected Wheel", "disconnected Pad"}));
}

TEST_F(GCControllerTest, TheListIsAnsweredThroughTheRuntimeSoAnExchangedMethodIsWhatGamesSee) {
  GCController::loadFramework();
  GCController::connect(std::make_shared<GCController>("Pad"));
  auto& rt = plat::runtime();
  ASSERT_TRUE(rt.addMethod(GCController::kClassName, "other",
                           plat::Imp::make(std::function<std::vector<plat::Id>(plat::Object*)>(
                               [](plat::Object*) { return std::vector<plat::Id>{}; })),
                           plat::Side::Class));
  ASSERT_TRUE(rt.exchange(GCController::kClassName, GCController::kControllersSelector, "other", plat::Side::Class));
  EXPECT_TRUE(GCController::controllers().empty());
}

TEST_F(GCControllerTest, DiscoveryCallsItsLatestCompletionOnceWhenItStops) {
  GCController::loadFramework();
  int first = 0;
  int second = 0;
  GCController::startWirelessControllerDiscoveryWithCompletionHandler([&] { ++first; });
  GCController::startWirelessControllerDiscoveryWithCompletionHandler([&] { ++second; });
  GCController::stopWirelessControllerDiscovery();
  GCController::stopWirelessControllerDiscovery();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}
