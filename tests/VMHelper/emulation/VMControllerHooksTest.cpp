#include "VMHelper/emulation/VMControllerHooks.h"

#include <string>
#include <vector>

#include "VMHelper/emulation/MFIGameController.h"
#include "VMHelper/emulation/VMGCController.h"
#include "VMHelper/rozazu/VMGSGamePad.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/gc/GCController.h"
#include "support/WorldTest.h"

using plat::gc::GCController;

namespace {

// Every notification delivered, by name, with its object's identity.
struct Delivered {
  std::vector<std::string> names;
  std::vector<const void*> objects;
  std::vector<plat::Json> infos;
  std::unique_ptr<plat::ObserverToken> token =
      plat::NotificationCenter::defaultCenter()->addObserver("", nullptr, [this](const plat::Notification& n) {
        names.push_back(n.name);
        objects.push_back(n.object.identity());
        infos.push_back(n.userInfo);
      });
};

std::vector<std::string> vendorsIn(const std::vector<plat::Id>& list) {
  std::vector<std::string> names;
  for (const auto& id : list) {
    if (auto emulated = id.object<VMGCController>()) names.push_back(emulated->vendorName());
    if (auto real = id.object<GCController>()) names.push_back(real->vendorName());
  }
  return names;
}

}  // namespace

class VMControllerHooksTest : public WorldTest {};

TEST_F(VMControllerHooksTest, PostsByNameAreRenamedOnceAndOthersPassUnchanged) {
  hookGCController();
  Delivered delivered;
  const auto object = std::make_shared<int>(1);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"GCControllerDidConnectNotification", "NEW_GCControllerDidConnectNotification"},
      {"GCControllerDidDisconnectNotification", "NEW_GCControllerDidDisconnectNotification"},
      {"VM_GCControllerDidConnectNotification", "GCControllerDidConnectNotification"},
      {"VM_GCControllerDidDisconnectNotification", "GCControllerDidDisconnectNotification"},
      {"NEW_GCControllerDidConnectNotification", "NEW_GCControllerDidConnectNotification"},
      {"SomethingElse", "SomethingElse"},
  };
  std::vector<std::string> expected;
  for (const auto& [posted, name] : cases) {
    plat::NotificationCenter::defaultCenter()->post(posted, object, {{"k", posted}});
    expected.push_back(name);
  }
  EXPECT_EQ(delivered.names, expected);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(delivered.objects[i], object.get());
    EXPECT_EQ(delivered.infos[i], (plat::Json{{"k", cases[i].first}}));
  }
}

TEST_F(VMControllerHooksTest, TheGameSeesOnlyTheEmulatedControllerAndNeverARealOne) {
  GCController::loadFramework();
  hookGCController();
  Delivered delivered;
  GCController::connect(std::make_shared<GCController>("Real pad"));
  EXPECT_TRUE(GCController::controllers().empty()) << "output mode 0: nothing to see";

  MFIGameController::sharedInstance()->makeGCControllerConnect();
  EXPECT_EQ(vendorsIn(GCController::controllers()), std::vector<std::string>{"CHDemoController: 1"});
  MFIGameController::sharedInstance()->makeGCControllerDisconnect();
  EXPECT_EQ(delivered.names,
            (std::vector<std::string>{"NEW_GCControllerDidConnectNotification", "GCControllerDidConnectNotification",
                                      "GCControllerDidDisconnectNotification"}));
  EXPECT_EQ(delivered.objects[1], MFIGameController::sharedInstance()->controller().get());
}

TEST_F(VMControllerHooksTest, DiscoveryStartsTheSystemsAndHoldsTheGamesCompletionForTheEmulatedOne) {
  GCController::loadFramework();
  hookGCController();
  int completed = 0;
  GCController::startWirelessControllerDiscoveryWithCompletionHandler([&] { ++completed; });
  GCController::stopWirelessControllerDiscovery();  // the system's, not replaced
  VMGCController::stopWirelessControllerDiscovery();
  EXPECT_EQ(completed, 2) << "once by the system, once by the emulated controller's class";
}

TEST_F(VMControllerHooksTest, InstallingTwiceReplacesEveryEntryPointOnce) {
  GCController::loadFramework();
  hookGCController();
  hookGCController();
  Delivered delivered;
  plat::NotificationCenter::defaultCenter()->post("VM_GCControllerDidConnectNotification");
  plat::NotificationCenter::defaultCenter()->post("GCControllerDidConnectNotification");
  // Installed twice, the exchanges would undo each other or rename twice.
  EXPECT_EQ(delivered.names,
            (std::vector<std::string>{"GCControllerDidConnectNotification", "NEW_GCControllerDidConnectNotification"}));
  GCController::connect(std::make_shared<GCController>("Real pad"));
  EXPECT_TRUE(GCController::controllers().empty());
  EXPECT_EQ(requestedControllerHooks(), (std::vector<std::string>{"hookGCController", "hookGCController"}));
}

TEST_F(VMControllerHooksTest, AHostWithoutTheFrameworkGetsTheRenamingOnly) {
  hookGCController();
  Delivered delivered;
  plat::NotificationCenter::defaultCenter()->post("VM_GCControllerDidDisconnectNotification");
  EXPECT_EQ(delivered.names, std::vector<std::string>{"GCControllerDidDisconnectNotification"});
  EXPECT_FALSE(plat::runtime().hasClass(GCController::kClassName));
  // A framework loaded later keeps its own list.
  GCController::loadFramework();
  GCController::connect(std::make_shared<GCController>("Real pad"));
  EXPECT_EQ(vendorsIn(GCController::controllers()), std::vector<std::string>{"Real pad"});
}

TEST_F(VMControllerHooksTest, TheSdksSharedGamePadAnswersTheEmulatedOneEveryTime) {
  auto& rt = plat::runtime();
  ASSERT_TRUE(rt.registerClass(VMControllerHooks::kGSGamePadClass));
  int sdkCalls = 0;
  rt.addMethod(VMControllerHooks::kGSGamePadClass, VMControllerHooks::kSharedGamePadSelector,
               plat::Imp::make(std::function<plat::Id(plat::Object*)>([&](plat::Object*) {
                 ++sdkCalls;
                 return plat::Id{};
               })),
               plat::Side::Class);
  hookGSGamepad();
  hookGSGamepad();
  const auto first = rt.sendClass<plat::Id()>(VMControllerHooks::kGSGamePadClass, "sharedGamePad");
  const auto second = rt.sendClass<plat::Id()>(VMControllerHooks::kGSGamePadClass, "sharedGamePad");
  EXPECT_EQ(first.object<VMGSGamePad>(), VMGSGamePad::sharedGamePad());
  EXPECT_EQ(second.identity(), first.identity());
  EXPECT_EQ(sdkCalls, 0);
}

TEST_F(VMControllerHooksTest, AHostWithoutTheGsClassIsLeftAlone) {
  hookGSGamepad();
  EXPECT_FALSE(plat::runtime().hasClass(VMControllerHooks::kGSGamePadClass));
  Delivered delivered;
  plat::NotificationCenter::defaultCenter()->post("GCControllerDidConnectNotification");
  EXPECT_EQ(delivered.names, std::vector<std::string>{"GCControllerDidConnectNotification"});
}
