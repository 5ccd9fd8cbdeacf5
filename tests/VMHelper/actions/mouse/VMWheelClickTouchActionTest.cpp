#include "VMHelper/actions/mouse/VMWheelClickTouchAction.h"

#include "VMHelper/ActionTimeline.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "VMHelper/actions/keys/VMKeyNormalTouchAction.h"

namespace {

auto wheelTap() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMWheelClickTouchAction>();
    action->setX(640);
    action->setY(360);
    return action;
  };
}

const std::vector<TimelineCase> kWheelClickCases = {
    {"EveryNotchTapsOnce",
     wheelTap(),
     {{0, "wheel"}, {10, "wheel"}},
     100,
     {"0 began 640,360", "0 ended 640,360", "10 began 640,360", "10 ended 640,360"}},
    {"KeysAndOtherEventsDoNothing",
     wheelTap(),
     {{0, "key 4 down"}, {10, "key 4 up"}, {20, "mouse"}, {30, "stick"}},
     100,
     {}},
};

}  // namespace

using VMWheelClickTouchActionTimeline = ActionTimelineTest;
TEST_P(VMWheelClickTouchActionTimeline, FollowsItsTimeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Cases, VMWheelClickTouchActionTimeline, ::testing::ValuesIn(kWheelClickCases),
                         timelineCaseName);

class VMWheelClickTouchActionTest : public HostGameTest {};

TEST_F(VMWheelClickTouchActionTest, TheWheelPermissionOrderRaisesAndLowersOnlyTheWheelTaps) {
  const std::vector<std::shared_ptr<VMAction>> actions = {std::make_shared<VMWheelClickTouchAction>(),
                                                          std::make_shared<VMKeyNormalTouchAction>(),
                                                          std::make_shared<VMWheelClickTouchAction>()};
  auto permissions = [&] {
    std::vector<std::int64_t> values;
    for (const auto& a : actions) values.push_back(a->permissions());
    return values;
  };
  VMActionOrder::deliver(VMActionOrder::message(VMActionOrder::kSetWheelClickPermission, "permission", 2), actions);
  EXPECT_EQ(permissions(), (std::vector<std::int64_t>{2, 1, 2}));
  VMActionOrder::deliver(VMActionOrder::message(VMActionOrder::kSetWheelClickPermission, "permission", "1"), actions);
  EXPECT_EQ(permissions(), (std::vector<std::int64_t>{1, 1, 1}));
}
