#include "platform/gc/GCGamepad.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/WorldTest.h"

using plat::gc::GCController;
using plat::gc::GCGamepadProfiles;

namespace {

// One control of a pad: how a game sets its handler (none clears it) and how
// the system moves it there and back.
struct PadControl {
  const char* name;
  std::function<void(GCGamepadProfiles&, std::function<void()> handler)> set;
  std::function<void(GCGamepadProfiles&)> change;
  std::function<void(GCGamepadProfiles&)> changeBack;
};

const std::vector<PadControl>& controls() {
  static const std::vector<PadControl> kControls = {
      {"buttonA",
       [](GCGamepadProfiles& p, std::function<void()> h) {
         p.extendedGamepad().buttonA.setValueChangedHandler(
             h ? [h](float, bool) { h(); } : plat::gc::GCControllerButtonInput::ValueChangedHandler());
       },
       [](GCGamepadProfiles& p) { p.extendedGamepad().buttonA.setValue(1); },
       [](GCGamepadProfiles& p) { p.extendedGamepad().buttonA.setValue(0); }},
      {"leftThumbstick",
       [](GCGamepadProfiles& p, std::function<void()> h) {
         p.extendedGamepad().leftThumbstick.setValueChangedHandler(
             h ? [h](float, float) { h(); } : plat::gc::GCControllerDirectionPad::ValueChangedHandler());
       },
       [](GCGamepadProfiles& p) { p.extendedGamepad().leftThumbstick.setPosition(0.5f, 0); },
       [](GCGamepadProfiles& p) { p.extendedGamepad().leftThumbstick.setPosition(0, 0); }},
      {"pause", [](GCGamepadProfiles& p, std::function<void()> h) { p.setControllerPausedHandler(std::move(h)); },
       [](GCGamepadProfiles& p) { p.pressPause(); }, [](GCGamepadProfiles& p) { p.pressPause(); }},
  };
  return kControls;
}

}  // namespace

class GCGamepadTest : public WorldTest {};

// A game may replace or clear a control's handler from inside that handler,
// as it may with the system's own: the call under way finishes with the
// handler it started with, and the next change reaches the new one or none.
TEST_F(GCGamepadTest, AHandlerThatReplacesOrClearsItselfFinishesItsCallAndTheNextChangeReachesItsSuccessor) {
  GCController::loadFramework();
  for (const PadControl& control : controls()) {
    for (const bool clears : {false, true}) {
      SCOPED_TRACE(std::string(control.name) + (clears ? ", cleared" : ", replaced"));
      auto pad = std::make_shared<GCController>("Pad");
      GCGamepadProfiles& profiles = GCGamepadProfiles::of(*pad);
      std::vector<std::string> heard;
      // Longer than a short string's own room: the text lives on the heap
      // with the handler that holds it.
      const std::string first = "the first handler, which puts another in its place";
      control.set(profiles, [&, first, clears] {
        control.set(
            profiles, clears ? std::function<void()>() : [&heard] { heard.push_back("the second handler"); });
        heard.push_back(first);
      });

      control.change(profiles);
      world.runUntilIdle();
      control.changeBack(profiles);
      world.runUntilIdle();
      if (clears)
        EXPECT_EQ(heard, (std::vector<std::string>{first}));
      else
        EXPECT_EQ(heard, (std::vector<std::string>{first, "the second handler"}));
    }
  }
}

// The profile's own handler hears every change of its controls after the
// control's own handler, in the turn after the change: a direction pad once,
// as itself, not as its four buttons.
TEST_F(GCGamepadTest, TheProfileHearsEachChangeOfItsControlsAfterTheControlsOwnHandler) {
  GCController::loadFramework();
  auto pad = std::make_shared<GCController>("Pad");
  auto& profile = GCGamepadProfiles::of(*pad).extendedGamepad();
  std::vector<std::string> heard;
  const auto nameOf = [&](const plat::gc::GCControllerElement& element) -> std::string {
    if (&element == &profile.buttonA) return "buttonA";
    if (&element == &profile.dpad) return "dpad";
    if (&element == &profile.leftThumbstick) return "leftThumbstick";
    if (&element == &profile.rightTrigger) return "rightTrigger";
    return "another control";
  };
  profile.buttonA.setValueChangedHandler([&](float, bool) { heard.push_back("buttonA's own"); });
  profile.dpad.setValueChangedHandler([&](float, float) { heard.push_back("dpad's own"); });
  // Set through the standard profile: the same profile, the same handler.
  GCGamepadProfiles::of(*pad).gamepad().setValueChangedHandler(
      [&](plat::gc::GCExtendedGamepad& changed, plat::gc::GCControllerElement& element) {
        heard.push_back(std::string(&changed == &profile ? "profile: " : "another profile: ") + nameOf(element));
      });

  profile.buttonA.setValue(1);
  profile.dpad.setPosition(-1, 1);
  profile.leftThumbstick.setPosition(0.5f, 0);
  profile.rightTrigger.setValue(0.25f);
  profile.buttonA.setValue(1);  // no change
  EXPECT_TRUE(heard.empty()) << "the system calls the handlers a turn later";
  world.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"buttonA's own", "profile: buttonA", "dpad's own", "profile: dpad",
                                             "profile: leftThumbstick", "profile: rightTrigger"}));
}

// A change queued for the profile's handler finds nothing to call when the
// controller and its profiles are gone by its turn.
TEST_F(GCGamepadTest, AChangeOfAControllerGoneByTheNextTurnCallsNoProfileHandler) {
  GCController::loadFramework();
  auto pad = std::make_shared<GCController>("Pad");
  int calls = 0;
  GCGamepadProfiles::of(*pad).extendedGamepad().setValueChangedHandler(
      [&](plat::gc::GCExtendedGamepad&, plat::gc::GCControllerElement&) { ++calls; });
  GCGamepadProfiles::of(*pad).extendedGamepad().buttonB.setValue(1);
  GCGamepadProfiles::of(*pad).extendedGamepad().rightThumbstick.setPosition(0, 1);
  pad.reset();
  world.runUntilIdle();
  EXPECT_EQ(calls, 0);
}
