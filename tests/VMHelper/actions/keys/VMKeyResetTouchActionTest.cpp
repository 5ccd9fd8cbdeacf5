#include "VMHelper/actions/keys/VMKeyResetTouchAction.h"

#include <vector>

#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "support/HostGameTest.h"

namespace {
struct Case {
  const char* what;
  std::vector<std::shared_ptr<VMEvent>> events;
  std::size_t orders;
};
}  // namespace

class VMKeyResetTouchActionTest : public HostGameTest {
 protected:
  void SetUp() override {
    HostGameTest::SetUp();
    action->makeActive();
    action->setDelegate(delegate);
  }
  std::shared_ptr<VMKeyResetTouchAction> action = std::make_shared<VMKeyResetTouchAction>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(VMKeyResetTouchActionTest, OnlyTheReleaseOfTheKeySendsResetTouch) {
  const std::vector<Case> cases = {
      {"a held key waits", {keyEvent(14, true), keyEvent(14, true)}, 0},
      {"press then release", {keyEvent(14, true), keyEvent(14, false)}, 1},
      {"stick, mouse, wheel and touchpad events",
       {std::make_shared<OtherEvent>(VMEventType::Stick), std::make_shared<OtherEvent>(VMEventType::Mouse),
        std::make_shared<OtherEvent>(VMEventType::MouseWheel), std::make_shared<OtherEvent>(VMEventType::TouchpadPoint),
        std::make_shared<OtherEvent>(VMEventType::TouchpadOffset)},
       0},
      {"a key-type event that is no key event", {std::make_shared<OtherEvent>(VMEventType::Key)}, 0},
      {"null", {nullptr}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    delegate->messages.clear();
    for (const auto& e : c.events) action->processEvent(e);
    EXPECT_EQ(delegate->messages,
              std::vector<plat::Json>(c.orders, VMActionOrder::message(VMActionOrder::kResetTouch)));
  }
}

TEST_F(VMKeyResetTouchActionTest, ItsReleaseTouchesNothingAndSendsNoOrder) {
  action->releseSelf();
  EXPECT_TRUE(game.events().empty());
  action->processEvent(keyEvent(14, false));
  EXPECT_TRUE(delegate->messages.empty());
}

TEST_F(VMKeyResetTouchActionTest, ItDoesNotKeepItsDeviceAliveAndAReleaseAfterTheDeviceIsGoneGoesNowhere) {
  std::weak_ptr<RecordingDelegate> device = delegate;
  delegate.reset();
  EXPECT_TRUE(device.expired()) << "the device is gone once its owner lets go of it";
  // The release gets as far as asking for its device (under the sanitizer a
  // device held by a plain pointer would be caught here).
  action->processEvent(keyEvent(14, true));
  action->processEvent(keyEvent(14, false));
  EXPECT_TRUE(game.events().empty());
}

TEST_F(VMKeyResetTouchActionTest, TheClassIsKnownToTheRuntimeAsAnAction) {
  EXPECT_EQ(action->className(), "VMKeyResetTouchAction");
  EXPECT_TRUE(action->isKindOfClass("VMAction"));
}
