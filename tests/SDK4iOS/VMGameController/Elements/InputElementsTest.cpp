#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Elements/LenovoGW8Stick.h"
#include "SDK4iOS/VMGameController/Elements/VMButton.h"
#include "SDK4iOS/VMGameController/Elements/VMHidDeviceStick.h"
#include "SDK4iOS/VMGameController/Elements/VMMFIStick.h"
#include "SDK4iOS/VMGameController/Elements/VMNVex2Stick.h"
#include "SDK4iOS/VMGameController/Elements/VMQ1Stick.h"
#include "SDK4iOS/VMGameController/Elements/VMStick.h"
#include "SDK4iOS/VMGameController/Elements/VMTouchpad.h"
#include "SDK4iOS/VMGameController/Elements/VMVexStick.h"
#include "SDK4iOS/VMGameController/Elements/VMW5Stick.h"
#include "SDK4iOS/VMGameController/Elements/VMWheel.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "platform/foundation/Codes.h"
#include "platform/foundation/Format.h"
#include "support/WorldTest.h"

namespace {
// Writes every event down in a line: "key 4 down", "stick 0 0.7071 0.7071",
// "stick 0 0.0000 0.0000 centre", "pad 10 10 0 state 0", "offset 3 -2", "wheel 1".
class Model : public VMElementDelegate {
 public:
  std::vector<std::string> events;
  void onVMEvent(const std::shared_ptr<VMEvent>& e) override {
    if (auto k = std::dynamic_pointer_cast<VMKeyEvent>(e))
      events.push_back(plat::format("key %d %@", {k->keyType(), k->pressed() ? "down" : "up"}));
    else if (auto s = std::dynamic_pointer_cast<VMStickEvent>(e))
      events.push_back(
          plat::format("stick %d %.4f %.4f%@", {s->stickType(), s->x(), s->y(), s->isCenter() ? " centre" : ""}));
    else if (auto p = std::dynamic_pointer_cast<VMTouchpadPointEvent>(e))
      events.push_back(plat::format("pad %@ %@ %@ state %d", {p->x(), p->y(), p->z(), plat::codeOf(p->state())}));
    else if (auto o = std::dynamic_pointer_cast<VMTouchpadOffsetEvent>(e))
      events.push_back(plat::format("offset %@ %@", {o->x(), o->y()}));
    else if (auto w = std::dynamic_pointer_cast<VMMouseWheelEvent>(e))
      events.push_back(plat::format("wheel %d", {plat::codeOf(w->scrolldirection())}));
  }
};

template <class E>
std::shared_ptr<E> owned(const std::shared_ptr<Model>& model) {
  auto element = std::make_shared<E>();
  element->setDelegate(model);
  return element;
}

using Lines = std::vector<std::string>;
}  // namespace

class InputElementsTest : public WorldTest {};

TEST_F(InputElementsTest, ElementsSendOnlyTheChangesTheLibraryMustHear) {
  struct Row {
    const char* what;
    std::function<void(const std::shared_ptr<Model>&)> feed;
    Lines expected;
  };
  const auto key = [](std::int64_t id, std::vector<std::int64_t> values, std::int64_t level = 1) {
    return [=](const std::shared_ptr<Model>& m) {
      auto b = owned<VMButton>(m);
      b->setType(id);
      if (level != 1) b->setDefaultValue(level);
      for (auto v : values) b->setCurrentValue(v);
    };
  };
  const auto stick = [](auto make, std::vector<std::pair<float, float>> readings) {
    return [=](const std::shared_ptr<Model>& m) {
      auto s = make();
      s->setDelegate(m);
      for (auto [x, y] : readings) s->setValue1(x, y);
    };
  };
  const auto plain = [] { return std::make_shared<VMStick>(); };
  const float nan = std::numeric_limits<float>::quiet_NaN();

  const Row rows[] = {
      {"active level 1: one press, one release", key(4, {0, 0, 1, 1, 0}), {"key 4 down", "key 4 up"}},
      {"any value but the level counts as released",
       key(5, {1, 2, 1, 3}),
       {"key 5 down", "key 5 up", "key 5 down", "key 5 up"}},
      {"active level 0 presses on 0", key(6, {0, 0, 1}, 0), {"key 6 down", "key 6 up"}},
      {"an id outside the key table sends nothing", key(177, {1, 0}), {}},
      {"a negative id sends nothing", key(-1, {1, 0}), {}},
      {"square dead zone, strict at 0.15",
       stick(plain, {{0.5f, 0.5f}, {0.149f, 0.149f}, {0.1f, 0.0f}, {0.15f, 0.0f}}),
       {"stick 0 0.5000 0.5000", "stick 0 0.0000 0.0000 centre", "stick 0 0.1500 0.0000"}},
      {"(1, 1) clamped to the circle and sent again on repeat",
       stick(plain, {{1, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}}),
       {"stick 0 0.7071 0.7071", "stick 0 0.7071 0.7071", "stick 0 1.0000 0.0000", "stick 0 0.5000 0.5000"}},
      {"fully up-left", stick(plain, {{-1, -1}}), {"stick 0 -0.7071 -0.7071"}},
      {"a reading that is no number is ignored", stick(plain, {{nan, 0.5f}, {0.5f, nan}}), {}},
      {"Vex 0.15",
       stick([] { return std::make_shared<VMVexStick>(); }, {{0.5f, 0}, {0.145f, 0}, {0.15f, 0}}),
       {"stick 0 0.5000 0.0000", "stick 0 0.0000 0.0000 centre", "stick 0 0.1500 0.0000"}},
      {"NVex2 0.13",
       stick([] { return std::make_shared<VMNVex2Stick>(); }, {{0.5f, 0}, {0.125f, 0}, {0.13f, 0}}),
       {"stick 0 0.5000 0.0000", "stick 0 0.0000 0.0000 centre", "stick 0 0.1300 0.0000"}},
      {"Q1 0.05",
       stick([] { return std::make_shared<VMQ1Stick>(); }, {{0.5f, 0}, {0.045f, 0}, {0, 0.05f}}),
       {"stick 0 0.5000 0.0000", "stick 0 0.0000 0.0000 centre", "stick 0 0.0000 0.0500"}},
      {"MFi 0.05",
       stick([] { return std::make_shared<VMMFIStick>(); }, {{0.5f, 0}, {0.045f, 0}, {0.05f, 0}}),
       {"stick 0 0.5000 0.0000", "stick 0 0.0000 0.0000 centre", "stick 0 0.0500 0.0000"}},
      {"GW8 0.01",
       stick([] { return std::make_shared<LenovoGW8Stick>(); }, {{0.5f, 0}, {0.005f, 0}, {0.01f, 0}}),
       {"stick 0 0.5000 0.0000", "stick 0 0.0000 0.0000 centre", "stick 0 0.0100 0.0000"}},
      // The HID channel's stick: a 0.05 square, readings beyond -1..1 are no
      // readings, and a move under 0.0001 on both axes is no move.
      {"HID 0.05, its range and its change filter",
       stick([] { return std::make_shared<VMHidDeviceStick>(); }, {{0.5f, 0},
                                                                   {0.03f, -0.04f},
                                                                   {0.01f, 0.01f},
                                                                   {0.04f, 0.05f},
                                                                   {0.04005f, 0.05f},
                                                                   {1.2f, 0},
                                                                   {0, -1.01f},
                                                                   {0.9f, 0.9f}}),
       {"stick 0 0.5000 0.0000", "stick 0 0.0000 0.0000 centre", "stick 0 0.0400 0.0500", "stick 0 0.7071 0.7071"}},
      {"W5 has no zone",
       stick([] { return std::make_shared<VMW5Stick>(); }, {{0.01f, 0}, {0, 0}}),
       {"stick 0 0.0100 0.0000", "stick 0 0.0000 0.0000 centre"}},
      {"a stick id outside the table sends nothing",
       [](const std::shared_ptr<Model>& m) {
         auto s = owned<VMStick>(m);
         s->setType(3);
         s->setValue1(0.5f, 0.5f);
       },
       {}},
      {"touch pad: down, moved, moved, a zero coordinate lifts, lifts again",
       [](const std::shared_ptr<Model>& m) {
         auto pad = owned<VMTouchpad>(m);
         for (auto [x, y] : std::vector<std::pair<float, float>>{{10, 10}, {12, 11}, {13, 11}, {0, 15}, {0, 0}})
           pad->setPointX(x, y, 0);
         pad->setOffsetX(3, -2, 1);
         pad->setOffsetX(3, -2, 1);
       },
       {"pad 10 10 0 state 0", "pad 12 11 0 state 1", "pad 13 11 0 state 1", "pad 0 15 0 state 2", "pad 0 0 0 state 2",
        "offset 3 -2", "offset 3 -2"}},
  };
  for (const auto& row : rows) {
    auto model = std::make_shared<Model>();
    row.feed(model);
    EXPECT_EQ(model->events, row.expected) << row.what;
  }
}

TEST_F(InputElementsTest, EachWheelNotchArrivesInItsOwnMainQueueTurn) {
  auto model = std::make_shared<Model>();
  auto wheel = owned<VMWheel>(model);
  wheel->wheelChange(-3);
  EXPECT_TRUE(model->events.empty()) << "nothing is delivered inside the report";
  EXPECT_EQ(world.runUntilIdle(), 3u);
  wheel->wheelChange(2);
  wheel->wheelChange(0);
  world.runUntilIdle();
  EXPECT_EQ(model->events, (Lines{"wheel 1", "wheel 1", "wheel 1", "wheel 0", "wheel 0"}));
}

TEST_F(InputElementsTest, AQueuedWheelNotchOutlivesItsWheelButNotItsModel) {
  auto model = std::make_shared<Model>();
  auto wheel = owned<VMWheel>(model);
  wheel->wheelChange(1);
  wheel.reset();
  world.runUntilIdle();
  EXPECT_EQ(model->events, (Lines{"wheel 0"}));

  auto orphan = owned<VMWheel>(model);
  orphan->wheelChange(1);
  model.reset();
  EXPECT_EQ(world.runUntilIdle(), 1u) << "the notch runs and sends to nothing";
}

TEST_F(InputElementsTest, AKeyHeldWhileItsLevelIsSetAgainIsStillReleased) {
  // The first-generation pads' key table can arrive again while a key is
  // held: its release must still be heard, whatever the new level.
  for (const std::int64_t level : {1, 0}) {
    for (const bool reportedHeld : {false, true}) {
      auto model = std::make_shared<Model>();
      auto button = owned<VMButton>(model);
      button->setType(4);
      button->setCurrentValue(1);
      button->setDefaultValue(level);
      EXPECT_TRUE(button->pressed());
      if (reportedHeld) button->setCurrentValue(level);
      button->setCurrentValue(level == 0 ? 1 : 0);
      EXPECT_EQ(model->events, (Lines{"key 4 down", "key 4 up"})) << "level " << level << " held " << reportedHeld;
    }
  }
}

TEST_F(InputElementsTest, SettingTheActiveLevelLeavesTheKeyReleasedAndSendsNothing) {
  auto model = std::make_shared<Model>();
  auto button = owned<VMButton>(model);
  button->setDefaultValue(0);
  EXPECT_EQ(button->currentValue(), 1);
  EXPECT_FALSE(button->pressed());
  button->setDefaultValue(7);
  EXPECT_EQ(button->currentValue(), 0);
  EXPECT_TRUE(model->events.empty());
}
