#include "VMHelper/actions/VMActionOrder.h"

#include <string>
#include <vector>

#include "VMHelper/actions/VMAction.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Values.h"
#include "support/WorldTest.h"

namespace {

using Log = std::vector<std::string>;

// An action of any class name that writes each received call into a shared log.
class ListeningAction : public VMAction {
 public:
  ListeningAction(const char* cls, std::string name, Log& into) : VMAction(cls), tag(std::move(name)), log(into) {}
  void note(const std::string& what) { log.push_back(tag + " " + what); }
  std::string tag;
  Log& log;
};

ListeningAction& self(plat::Object* o) { return *static_cast<ListeningAction*>(static_cast<VMAction*>(o)); }

using A = VMActionOrder::Argument;
const std::vector<VMActionOrder::Route> kTable = {
    {"wave", "", A::None, {"TestWaveAction", "TestSecondAction"}, "wave", ""},
    {"say", "text", A::Text, {"TestWaveAction"}, "say:", ""},
    {"flag", "on", A::Boolean, {"TestWaveAction"}, "flag:", ""},
    {"count", "n", A::Integer, {"TestWaveAction"}, "count:", ""},
    {"unheard", "", A::None, {"TestSecondAction"}, "unheard", ""},
};

}  // namespace

class VMActionOrderTest : public WorldTest {
 protected:
  void SetUp() override {
    plat::Runtime& rt = world.process().runtime();
    VMAction::registerActionClass(rt, "TestWaveAction");
    VMAction::registerActionClass(rt, "TestWaveActionChild", "TestWaveAction");
    VMAction::registerActionClass(rt, "TestSecondAction");
    using plat::Imp;
    rt.addMethod("TestWaveAction", "wave",
                 Imp::make(std::function<void(plat::Object*)>([](plat::Object* o) { self(o).note("wave"); })));
    rt.addMethod("TestSecondAction", "wave",
                 Imp::make(std::function<void(plat::Object*)>([](plat::Object* o) { self(o).note("wave"); })));
    rt.addMethod("TestWaveAction", "say:",
                 Imp::make(std::function<void(plat::Object*, const std::string&)>(
                     [](plat::Object* o, const std::string& text) { self(o).note("say " + text); })));
    rt.addMethod("TestWaveAction",
                 "flag:", Imp::make(std::function<void(plat::Object*, bool)>([](plat::Object* o, bool on) {
                   self(o).note(on ? "flag on" : "flag off");
                 })));
    rt.addMethod("TestWaveAction", "count:",
                 Imp::make(std::function<void(plat::Object*, std::int64_t)>(
                     [](plat::Object* o, std::int64_t n) { self(o).note("count " + std::to_string(n)); })));
  }
  std::shared_ptr<VMAction> make(const char* cls, const char* tag) {
    return std::make_shared<ListeningAction>(cls, tag, log);
  }
  Log log;
};

TEST_F(VMActionOrderTest, OrdersReachExactlyTheNamedClassesInListOrderAndUnknownOnesAreSkipped) {
  const std::vector<std::shared_ptr<VMAction>> actions = {
      make("TestWaveAction", "first"), make("TestWaveActionChild", "child"), make("TestSecondAction", "second"),
      make("TestWaveAction", "last")};
  const auto message = plat::Json::parse(R"({"orders": [
      {"name": "noSuchOrder"},
      {"name": "wave"},
      5,
      {"nameless": "wave"},
      {"name": "say", "text": "down"},
      {"name": "flag", "on": "yes"},
      {"name": "flag", "on": 0.5},
      {"name": "count", "n": "12"}
  ]})");

  VMActionOrder::deliver(message, actions, kTable);

  EXPECT_EQ(log, (Log{"first wave", "second wave", "last wave", "first say down", "last say down", "first flag on",
                      "last flag on", "first flag off", "last flag off", "first count 12", "last count 12"}));
}

TEST_F(VMActionOrderTest, AReceiverThatDoesNotImplementItsOrderIsSkippedAndLogged) {
  plat::LogCapture capture;
  VMActionOrder::deliver(VMActionOrder::message("unheard"), {make("TestSecondAction", "second")}, kTable);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.contains("TestSecondAction does not take the order unheard"));
}

TEST_F(VMActionOrderTest, MessagesOfTheWrongShapeChangeNothing) {
  const std::vector<std::shared_ptr<VMAction>> actions = {make("TestWaveAction", "a")};
  for (const char* text : {R"([])", R"("orders")", R"({})", R"({"orders": {"name": "wave"}})", R"({"orders": [null]})"})
    VMActionOrder::deliver(plat::Json::parse(text), actions, kTable);
  EXPECT_TRUE(log.empty());
}

TEST_F(VMActionOrderTest, ResetTouchPostsTheRebuildNotificationOnce) {
  int posted = 0;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      VMActionOrder::kResetVirturlDeviceNotification, nullptr, [&](const plat::Notification&) { ++posted; });
  VMActionOrder::deliver(VMActionOrder::message(VMActionOrder::kResetTouch), {make("TestWaveAction", "a")});
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(VMActionOrderTest, WheelClickPermissionSetsThePriorityOfWheelTapActionsOnly) {
  plat::Runtime& rt = world.process().runtime();
  if (!rt.hasClass("VMWheelClickTouchAction")) VMAction::registerActionClass(rt, "VMWheelClickTouchAction");
  auto wheel = make("VMWheelClickTouchAction", "wheel");
  auto other = make("TestWaveAction", "other");
  VMActionOrder::deliver(VMActionOrder::message(VMActionOrder::kSetWheelClickPermission, "permission", 2),
                         {other, wheel});
  EXPECT_EQ(wheel->permissions(), 2);
  EXPECT_EQ(other->permissions(), 1);
  VMActionOrder::deliver(VMActionOrder::message(VMActionOrder::kSetWheelClickPermission, "permission", "1"),
                         {other, wheel});
  EXPECT_EQ(wheel->permissions(), 1);
}

// The d-pad's own backpack handling answers only the closing order; the
// opening one must reach it all the same, and the view-control orders never.
TEST_F(VMActionOrderTest, TheLibrarysTableTakesBothBackpackOrdersToTheDpadAndNoViewOrder) {
  plat::Runtime& rt = world.process().runtime();
  if (!rt.hasClass("VMDpadNormalTouchAction")) VMAction::registerActionClass(rt, "VMDpadNormalTouchAction");
  for (const char* selector : {"openBackpack", "closeBackpack", "retouchPoint"}) {
    const std::string heard = selector;
    rt.setImplementation(
        "VMDpadNormalTouchAction", selector,
        plat::Imp::make(std::function<void(plat::Object*)>([heard](plat::Object* o) { self(o).note(heard); })));
  }
  const std::vector<std::shared_ptr<VMAction>> actions = {make("VMDpadNormalTouchAction", "dpad")};
  for (const char* order :
       {VMActionOrder::kDidOpenBackPack, VMActionOrder::kDidCloseBackPack, VMActionOrder::kRetouchFPSPoint})
    VMActionOrder::deliver(VMActionOrder::message(order), actions);
  EXPECT_EQ(log, (Log{"dpad openBackpack", "dpad closeBackpack"}));
}

TEST_F(VMActionOrderTest, AMessageHoldsExactlyOneOrderWithItsArgument) {
  EXPECT_EQ(VMActionOrder::message("didOpenBackPack").dump(), R"({"orders":[{"name":"didOpenBackPack"}]})");
  EXPECT_EQ(VMActionOrder::message("twoPointClickEventPostToStick", "downOrUp", "down").dump(),
            R"({"orders":[{"name":"twoPointClickEventPostToStick","downOrUp":"down"}]})");
}
