#include "VMHelper/rozazu/VMGSGamePad.h"

#include <sstream>
#include <string>
#include <vector>

#include "support/WorldTest.h"

namespace {

std::string gsText(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

class VMGSGamePadTest : public WorldTest {
 protected:
  std::shared_ptr<VMGSGamePad> pad = VMGSGamePad::sharedGamePad();
  std::vector<std::string> heard;

  // A game's handlers on the buttons it reads and on both sticks.
  void listen() {
    const std::vector<std::pair<std::string, VMGSGamePad::Button>> buttons = {
        {"A", pad->buttonA()},         {"L2", pad->buttonL2()},      {"R2", pad->buttonR2()},
        {"R3", pad->buttonR3()},       {"up", pad->dpad()->up()},    {"Home", pad->buttonHome()},
        {"Start", pad->buttonStart()}, {"left", pad->dpad()->left()}};
    for (const auto& [name, button] : buttons)
      button->setPressedChangedHandler([this, name = name](VMGSGamePadButton&, float, bool pressed) {
        heard.push_back(name + (pressed ? " down" : " up"));
      });
    for (const auto& [name, stick] :
         {std::pair{"leftStick", pad->leftThumbStick()}, std::pair{"rightStick", pad->rightThumbStick()}})
      stick->setValueChangedHandler([this, name = std::string(name)](VMGSGamePadDirectionPad&, float x, float y) {
        heard.push_back(name + " " + gsText(x) + "," + gsText(y));
      });
  }
};

TEST_F(VMGSGamePadTest, TheConnectionCallsActOnlyWithAHandlerAndOnlyOnAChange) {
  pad->connectedGamePad_add();
  EXPECT_FALSE(pad->connected()) << "no handler, no change";

  std::vector<std::string> told;
  pad->setValueChangedHandler([&](bool connected) {
    told.push_back(std::string(connected ? "connected" : "disconnected") + (pad->connected() ? " (set)" : " (unset)"));
  });
  pad->disConnectGamePad_add();
  pad->connectedGamePad_add();
  pad->connectedGamePad_add();
  pad->stopScanGamePad();
  pad->scanAndConnectGamePad();
  pad->disConnectGamePad();
  // The driver's calls set the state first; the SDK's own tell the game first.
  EXPECT_EQ(told, (std::vector<std::string>{"connected (set)", "disconnected (set)", "connected (unset)",
                                            "disconnected (unset)"}));
}

TEST_F(VMGSGamePadTest, ActionIdsPressTheirButtonsAndThePairsTogether) {
  listen();
  for (const auto& [id, pressed] : std::vector<std::pair<std::int64_t, bool>>{{0, true},
                                                                              {0, true},
                                                                              {0, false},
                                                                              {0, false},
                                                                              {17, true},
                                                                              {17, false},
                                                                              {18, true},
                                                                              {18, false},
                                                                              {16, true},
                                                                              {19, true},
                                                                              {-4, true}})
    pad->updateKey(id, pressed);
  EXPECT_EQ(heard, (std::vector<std::string>{"A down", "A up", "up down", "L2 down", "up up", "L2 up", "up down",
                                             "A down", "up up", "A up", "Home down"}));
}

// The pairs share a button with single action ids (17 and 18 with up, 17
// with L2, 18 with A), and the player may give any id keys of their own, one
// or several: a button is let go of only with the last key holding it.
TEST_F(VMGSGamePadTest, AButtonGoesUpWithTheLastKeyHoldingItByWhicheverActionId) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, bool>> keys;
    std::vector<std::string> heard;
  };
  // "|" closes what each step made the game hear.
  const std::vector<Case> cases = {
      {"A held across A with up",
       {{0, true}, {18, true}, {18, false}, {0, false}},
       {"A down", "|", "up down", "|", "up up", "|", "A up", "|"}},
      {"up held across up with L2",
       {{4, true}, {17, true}, {17, false}, {4, false}},
       {"up down", "|", "L2 down", "|", "L2 up", "|", "up up", "|"}},
      {"the pair let go of last",
       {{17, true}, {9, true}, {9, false}, {17, false}},
       {"up down", "L2 down", "|", "|", "|", "up up", "L2 up", "|"}},
      {"both pairs on up",
       {{17, true}, {18, true}, {17, false}, {18, false}},
       {"up down", "L2 down", "|", "A down", "|", "L2 up", "|", "up up", "A up", "|"}},
      // One id may have several keys: each holds its buttons until let go of.
      {"two keys on L2", {{9, true}, {9, true}, {9, false}, {9, false}}, {"L2 down", "|", "|", "|", "L2 up", "|"}},
      {"two keys on up with L2, one of them let go of",
       {{17, true}, {17, true}, {17, false}, {17, false}},
       {"up down", "L2 down", "|", "|", "|", "up up", "L2 up", "|"}},
      {"a release of a pair no key holds leaves A to its key",
       {{0, true}, {18, false}, {0, false}},
       {"A down", "|", "|", "A up", "|"}},
  };
  listen();
  for (const auto& c : cases) {
    heard.clear();
    for (const auto& [id, pressed] : c.keys) {
      pad->updateKey(id, pressed);
      heard.push_back("|");
    }
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

TEST_F(VMGSGamePadTest, EachActionIdPressesItsOwnButtonAndNoOther) {
  // In action id order: 0..3 face buttons, 4..7 the d-pad, then shoulders,
  // triggers and stick clicks left before right, select, start, home.
  const std::vector<std::pair<std::string, VMGSGamePad::Button>> byId = {
      {"A", pad->buttonA()},         {"B", pad->buttonB()},           {"X", pad->buttonX()},
      {"Y", pad->buttonY()},         {"up", pad->dpad()->up()},       {"down", pad->dpad()->down()},
      {"left", pad->dpad()->left()}, {"right", pad->dpad()->right()}, {"L1", pad->buttonL1()},
      {"L2", pad->buttonL2()},       {"L3", pad->buttonL3()},         {"R1", pad->buttonR1()},
      {"R2", pad->buttonR2()},       {"R3", pad->buttonR3()},         {"Select", pad->buttonSelect()},
      {"Start", pad->buttonStart()}, {"Home", pad->buttonHome()},
  };
  for (std::size_t id = 0; id < byId.size(); ++id) {
    pad->updateKey(static_cast<std::int64_t>(id), true);
    std::vector<std::string> pressed;
    for (const auto& [name, button] : byId)
      if (button->isPressed()) pressed.push_back(name);
    EXPECT_EQ(pressed, std::vector<std::string>{byId[id].first}) << "action id " << id;
    pad->updateKey(static_cast<std::int64_t>(id), false);
  }
}

TEST_F(VMGSGamePadTest, AStickMoveReachesItsHandlerOncePerAxisWithTheValuesAsTheyCome) {
  listen();
  pad->updateStick(1, 0.3f, -0.4f);
  pad->updateStick(0, 0, 0.5f);
  pad->updateStick(2, 1, 1);
  EXPECT_EQ(pad->rightThumbStick()->xAxis()->value(), 0.3f);
  EXPECT_EQ(pad->rightThumbStick()->yAxis()->value(), -0.4f);
  EXPECT_EQ(heard, (std::vector<std::string>{"rightStick 0.3,0", "rightStick 0.3,-0.4", "leftStick 0,0.5"}));
  EXPECT_EQ(pad->dpad()->xAxis()->value(), 0.0f) << "the d-pad's axes are never set";
}

TEST_F(VMGSGamePadTest, TheSecondNumberingTapsUpFor20msWhateverThePressedStateSays) {
  listen();
  pad->btnEventHandlerKeyId(8, false);
  world.advance(0.019);
  heard.push_back("19 ms");
  world.advance(0.001);
  for (std::int64_t key : {0, 13, 9, 12, 16, 14, -1}) pad->btnEventHandlerKeyId(key, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"up down", "19 ms", "up up", "R2 down", "R3 down", "left down", "up down",
                                             "L2 down", "Start down"}));
}

TEST_F(VMGSGamePadTest, TheGamePadIsTheActionsGsOutputAndKeepsItsElementsAcrossConnections) {
  std::vector<bool> told;
  pad->setValueChangedHandler([&](bool connected) { told.push_back(connected); });
  const auto a = pad->buttonA();
  pad->connectedGamePad_add();
  auto action = std::make_shared<VMAction>();
  action->updateGSKey(0, true);
  pad->disConnectGamePad_add();
  pad->connectedGamePad_add();
  EXPECT_EQ(pad->buttonA(), a);
  EXPECT_TRUE(a->isPressed()) << "buttons keep their state across a disconnect";
  EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}
