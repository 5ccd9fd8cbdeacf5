// The update state that outlives a restarting device, and its watchdog on the
// virtual clock.
#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"

#include "platform/foundation/Timer.h"
#include "support/WorldTest.h"

class VMGCGlobalTest : public WorldTest {
 protected:
  std::shared_ptr<VMGCGlobal> global = VMGCGlobal::shareInstance();

  void startUpdateAtStep(std::int32_t step) {
    global->setG_tiUpdateProcessOn(true);
    global->setG_tiUpdateProcessIndex(step);
    global->launchTimerStartSearchDeviceInProgress();
  }
};

TEST_F(VMGCGlobalTest, TheWatchdogEndsTheUpdateAfterTwentySecondsAndKeepsItsStep) {
  startUpdateAtStep(1);
  world.advance(19.999);
  EXPECT_TRUE(global->g_tiUpdateProcessOn());
  world.advance(0.001);
  EXPECT_FALSE(global->g_tiUpdateProcessOn());
  EXPECT_EQ(global->g_tiUpdateProcessIndex(), 1) << "the step stays for the next device information to read";
}

TEST_F(VMGCGlobalTest, ACancelledWatchdogNeverEndsTheUpdate) {
  startUpdateAtStep(2);
  world.advance(5);
  global->cancelTimerStartSearchDeviceInProgress();
  EXPECT_EQ(global->searchTimer(), nullptr);
  world.advance(60);
  EXPECT_TRUE(global->g_tiUpdateProcessOn());
}

TEST_F(VMGCGlobalTest, TheWatchdogOfAnEarlierStepDoesNotEndTheWaitOfALaterOne) {
  startUpdateAtStep(1);
  world.advance(10);
  // The device came back and the update moved on to a step that waits anew.
  startUpdateAtStep(2);
  world.advance(10);
  EXPECT_TRUE(global->g_tiUpdateProcessOn()) << "20 s after the first start, 10 s into the second";
  world.advance(10);
  EXPECT_FALSE(global->g_tiUpdateProcessOn());
}

TEST_F(VMGCGlobalTest, TheStateLivesInTheProcessAndStartsAfreshInTheNext) {
  global->setG_tiDataA({1, 2});
  global->setG_tiUpdateProcessIndex(3);
  EXPECT_EQ(VMGCGlobal::shareInstance(), global);
  world.restartProcess();
  auto fresh = VMGCGlobal::shareInstance();
  EXPECT_NE(fresh, global);
  EXPECT_TRUE(fresh->g_tiDataA().empty());
  EXPECT_EQ(fresh->g_tiUpdateProcessIndex(), 0);
}
