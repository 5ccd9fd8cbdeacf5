#include "platform/ui/Device.h"

#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Application.h"
#include "support/WorldTest.h"

using DeviceTest = WorldTest;

TEST_F(DeviceTest, TurningTheDeviceThroughItsPrivateSetterTurnsTheStatusBarAndTellsOnlyOfChanges) {
  auto app = plat::Application::sharedApplication();
  std::vector<plat::InterfaceOrientation> heard;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      plat::Application::kDidChangeStatusBarOrientationNotification, nullptr,
      [&](const plat::Notification&) { heard.push_back(app->statusBarOrientation()); });
  auto device = plat::Device::currentDevice();
  ASSERT_EQ(app->statusBarOrientation(), plat::InterfaceOrientation::LandscapeRight) << "a game is held sideways";
  ASSERT_TRUE(plat::runtime().respondsTo(device->className(), plat::Device::kSetOrientationSelector));
  const auto turn = [&](plat::DeviceOrientation to) {
    plat::runtime().send<plat::Device::SetOrientationSig>(device.get(), plat::Device::kSetOrientationSelector,
                                                          static_cast<long>(to));
  };
  turn(plat::DeviceOrientation::Portrait);
  turn(plat::DeviceOrientation::FaceUp);  // the interface stays as it is
  turn(plat::DeviceOrientation::LandscapeRight);
  turn(plat::DeviceOrientation::LandscapeLeft);
  turn(plat::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(heard, (std::vector<plat::InterfaceOrientation>{plat::InterfaceOrientation::Portrait,
                                                            plat::InterfaceOrientation::LandscapeLeft,
                                                            plat::InterfaceOrientation::LandscapeRight}));
  EXPECT_EQ(device->orientation(), plat::DeviceOrientation::LandscapeLeft);
}
