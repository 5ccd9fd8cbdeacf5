// The native-mode actions against recording emulated controllers: what each
// one forwards, when, and what it gives back when it is let go of.
#include "VMHelper/ActionTimeline.h"
#include "VMHelper/actions/native/VMDpadGSAction.h"
#include "VMHelper/actions/native/VMDpadMFIAction.h"
#include "VMHelper/actions/native/VMKeyGSAction.h"
#include "VMHelper/actions/native/VMKeyGSCombineKeyFun.h"
#include "VMHelper/actions/native/VMKeyMFIAction.h"
#include "VMHelper/actions/native/VMMouseGSAction.h"
#include "VMHelper/actions/native/VMMouseMFIAction.h"
#include "VMHelper/actions/native/VMStickGSAction.h"
#include "VMHelper/actions/native/VMStickMfiAction.h"

namespace {

auto mfiKey(std::int64_t actionId) {
  return [actionId]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyMFIAction>();
    action->setMfiKeyId(actionId);
    return action;
  };
}

auto gsKey(std::int64_t actionId) {
  return [actionId]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyGSAction>();
    action->setGsKeyId(actionId);
    return action;
  };
}

auto gsPair(std::int64_t first, std::int64_t second) {
  return [first, second]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<VMKeyGSCombineKeyFun>();
    action->setGskey1(first);
    action->setGskey2(second);
    return action;
  };
}

// Slow key 8, slow-lock key 9, slow factor 0.1.
template <class T>
auto nativeStick(std::int64_t stickId, float v) {
  return [stickId, v]() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<T>();
    action->setStickId(stickId);
    action->setV(v);
    action->setSlowModeKeyId(8);
    action->setLockSlowModeKeyId(9);
    action->setSlowFactor(0.1f);
    return action;
  };
}

// Directions up 0, down 1, left 2, right 3; slow key 8, factor 0.5.
template <class T>
auto nativeDpad() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<T>();
    action->setUp(0);
    action->setDown(1);
    action->setLeft(2);
    action->setRight(3);
    action->setSlowModeKeyId(8);
    action->setLockSlowModeKeyId(-1);
    action->setSlowFactor(0.5f);
    return action;
  };
}

// Switch key 27, click key 25, pointer speed 1, stick factor 2 on stick 1.
template <class T>
auto nativeMouse() {
  return []() -> std::shared_ptr<VMAction> {
    auto action = std::make_shared<T>();
    action->setSwitchModeKey(27);
    action->setNormal_clickKeyId(25);
    action->setNormal_v(1);
    if constexpr (std::is_same_v<T, VMMouseMFIAction>)
      action->setMfi_v(2);
    else
      action->setGs_v(2);
    action->setStickId(1);
    return action;
  };
}

const std::vector<TimelineCase> kNativeKeyCases = {
    {"AKeyForwardsItsPressAndItsReleaseEachOnce",
     mfiKey(3),
     {{0, "key 5 down"}, {10, "key 5 down"}, {20, "key 5 up"}, {30, "stick 1 1"}},
     50,
     {"0 mfi key 3 down", "20 mfi key 3 up"}},
    // The press was dropped (the wait after a layout): another key may hold
    // the button the release would let go of.
    {"AReleaseWithoutItsPressForwardsNothing",
     gsKey(9),
     {{0, "key 5 up"}, {10, "key 5 down"}, {20, "key 5 up"}, {30, "key 5 up"}},
     50,
     {"10 gs key 9 down", "20 gs key 9 up"}},
    // The device the editor's opening released still routes the rest of that
    // report: a press then reaches no button, so its release must not either.
    {"AKeyPressedAfterItWasLetGoOfHasNothingToReleaseLater",
     gsKey(9),
     {{0, "release"}, {10, "key 5 down"}, {20, "key 5 up"}},
     50,
     {}},
    {"AKeyLetGoOfWhileDownReleasesItsButtonOnce",
     gsKey(0),
     {{0, "key 5 down"}, {10, "release"}},
     50,
     {"0 gs key 0 down", "10 gs key 0 up"}},
    {"AKeyLetGoOfAfterItsReleaseForwardsNothingMore",
     mfiKey(12),
     {{0, "key 5 down"}, {10, "key 5 up"}, {20, "release"}},
     50,
     {"0 mfi key 12 down", "10 mfi key 12 up"}},
    {"AKeyPairPressesAndReleasesBothButtonsFirstOneFirst",
     gsPair(4, 9),
     {{0, "key 5 down"}, {10, "key 5 up"}, {20, "key 5 down"}, {30, "release"}},
     50,
     {"0 gs key 4 down", "0 gs key 9 down", "10 gs key 4 up", "10 gs key 9 up", "20 gs key 4 down", "20 gs key 9 down",
      "30 gs key 4 up", "30 gs key 9 up"}},
};

const std::vector<TimelineCase> kNativeStickCases = {
    {"TheMfiStickScalesByItsFactorAndDrivesItsOwnStick",
     nativeStick<VMStickMfiAction>(1, 2),
     {{0, "stick 0.25 -0.5"}, {10, "stick 0 0"}},
     50,
     {"0 mfi stick 1 0.5,-1", "10 mfi stick 1 0,0"}},
    {"LockedSlowModeSlowsTheMfiStickAfterItsFactor",
     nativeStick<VMStickMfiAction>(0, 1),
     {{0, "key 9 down"}, {5, "key 9 up"}, {10, "stick 0.8 0"}},
     50,
     {"0 mfi stick 0 0,0", "10 mfi stick 0 0.08,0"}},
    {"TheGsLeftStickIgnoresTheFactorButNotSlowMode",
     nativeStick<VMStickGSAction>(0, 2),
     {{0, "key 9 down"}, {10, "stick 0.8 0"}},
     50,
     {"0 gs stick 0 0,0", "10 gs stick 0 0.08,0"}},
    {"TheGsRightStickTakesTheFactor",
     nativeStick<VMStickGSAction>(1, 2),
     {{0, "stick 0.25 0.25"}},
     50,
     {"0 gs stick 1 0.5,0.5"}},
    {"TheSlowKeyAppliesAtOnceToTheRestingStickAndItsReleaseUndoesIt",
     nativeStick<VMStickMfiAction>(0, 1),
     {{0, "stick 0.5 0.5"}, {10, "key 8 down"}, {20, "key 8 up"}, {30, "key 7 down"}},
     50,
     {"0 mfi stick 0 0.5,0.5", "10 mfi stick 0 0.05,0.05", "20 mfi stick 0 0.5,0.5"}},
    {"AStickLetGoOfWhileDeflectedReturnsToTheCentre",
     nativeStick<VMStickGSAction>(1, 1),
     {{0, "stick 0.5 0"}, {10, "release"}},
     50,
     {"0 gs stick 1 0.5,0", "10 gs stick 1 0,0"}},
    {"AStickLetGoOfAtRestSendsNothing",
     nativeStick<VMStickMfiAction>(0, 1),
     {{0, "stick 0.5 0"}, {10, "stick 0 0"}, {20, "release"}},
     50,
     {"0 mfi stick 0 0.5,0", "10 mfi stick 0 0,0"}},
};

const std::vector<TimelineCase> kNativeDpadCases = {
    {"OppositeDirectionsCancelOut",
     nativeDpad<VMDpadMFIAction>(),
     {{0, "key 2 down"}, {10, "key 3 down"}, {20, "key 2 up"}},
     50,
     {"0 mfi stick 0 -1,0", "10 mfi stick 0 0,0", "20 mfi stick 0 1,0"}},
    {"ARepeatedPressChangesNothingButStillSends",
     nativeDpad<VMDpadGSAction>(),
     {{0, "key 0 down"}, {10, "key 0 down"}, {20, "key 0 up"}, {30, "key 0 up"}},
     50,
     {"0 gs stick 0 0,-1", "10 gs stick 0 0,-1", "20 gs stick 0 0,0", "30 gs stick 0 0,0"}},
    {"ADiagonalIsFullOnBothAxesAndTheSlowKeyScalesIt",
     nativeDpad<VMDpadMFIAction>(),
     {{0, "key 1 down"}, {10, "key 3 down"}, {20, "key 8 down"}, {30, "key 8 up"}},
     50,
     {"0 mfi stick 0 0,1", "10 mfi stick 0 1,1", "20 mfi stick 0 0.5,0.5", "30 mfi stick 0 1,1"}},
    {"ADpadLetGoOfWithAKeyDownReturnsTheStickToTheCentre",
     nativeDpad<VMDpadGSAction>(),
     {{0, "key 0 down"}, {10, "release"}},
     50,
     {"0 gs stick 0 0,-1", "10 gs stick 0 0,0"}},
};

// The cursor starts at (400, 175.75) on the 812 x 375 screen.
const std::vector<TimelineCase> kNativeMouseCases = {
    {"InStickModeTheMfiStickReturnsToTheCentre10msAfterTheLastMovement",
     nativeMouse<VMMouseMFIAction>(),
     {{0, "key 27 down"}, {5, "key 27 up"}, {10, "mouse 3 -1"}, {15, "mouse 1 0"}},
     50,
     {"10 mfi stick 1 6,-2", "15 mfi stick 1 2,0", "25 mfi stick 1 0,0"}},
    {"InStickModeTheGsStickReturnsToTheCentre30msAfterTheLastMovement",
     nativeMouse<VMMouseGSAction>(),
     {{0, "key 27 up"}, {10, "mouse 1 1"}},
     50,
     {"10 gs stick 1 2,2", "40 gs stick 1 0,0"}},
    {"HoldingTheSwitchKeyChangesNothingUntilItsRelease",
     nativeMouse<VMMouseMFIAction>(),
     {{0, "key 27 down"}, {10, "key 25 down"}, {20, "key 25 up"}},
     50,
     {"10 began 400,175.75", "20 ended 400,175.75"}},
    {"ThePointerClickDragsWithTheMouseAndASecondPressLiftsTheFirstFinger",
     nativeMouse<VMMouseGSAction>(),
     {{0, "key 25 down"}, {10, "mouse 10 5"}, {20, "key 25 down"}, {30, "key 25 up"}},
     50,
     {"0 began 400,175.75", "10 moved 410,180.75", "20 ended 410,180.75", "20 began 410,180.75",
      "30 ended 410,180.75"}},
    {"AClickHeldIntoStickModeEndsWithTheNextReleaseBackInPointerMode",
     nativeMouse<VMMouseMFIAction>(),
     {{0, "key 25 down"}, {10, "key 27 up"}, {20, "key 25 up"}, {30, "key 27 up"}, {40, "key 25 up"}},
     50,
     {"0 began 400,175.75", "40 ended 400,175.75"}},
    {"LetGoOfInStickModeTheHeldClickIsCancelledAndTheStickCentred",
     nativeMouse<VMMouseMFIAction>(),
     {{0, "key 25 down"}, {10, "key 27 up"}, {15, "mouse 2 0"}, {20, "release"}},
     60,
     {"0 began 400,175.75", "15 mfi stick 1 4,0", "20 cancelled 400,175.75", "20 mfi stick 1 0,0"}},
};

}  // namespace

class VMNativeKeyActionTest : public ActionTimelineTest {};
TEST_P(VMNativeKeyActionTest, Timeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Keys, VMNativeKeyActionTest, ::testing::ValuesIn(kNativeKeyCases), timelineCaseName);

class VMNativeStickActionTest : public ActionTimelineTest {};
TEST_P(VMNativeStickActionTest, Timeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Sticks, VMNativeStickActionTest, ::testing::ValuesIn(kNativeStickCases), timelineCaseName);

class VMNativeDpadActionTest : public ActionTimelineTest {};
TEST_P(VMNativeDpadActionTest, Timeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Dpads, VMNativeDpadActionTest, ::testing::ValuesIn(kNativeDpadCases), timelineCaseName);

class VMNativeMouseActionTest : public ActionTimelineTest {};
TEST_P(VMNativeMouseActionTest, Timeline) { EXPECT_EQ(playCase(), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Mice, VMNativeMouseActionTest, ::testing::ValuesIn(kNativeMouseCases), timelineCaseName);
