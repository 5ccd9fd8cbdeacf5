#pragma once
// Timelines for the action tests: plays events into one action at given
// virtual times and reads back, as one list, what the game received and which
// orders the action sent, in the order it happened:
//   "0 began 300,200"                 a touches event from the library: phase and point of
//   "0 stationary 10,20 began 30,40"  each synthesized touch in it
//   "30 order retouchFPSPoint"        an order, with its argument if it has one
//   "0 order twoPointClickEventPostToStick down"
//   "0 mfi key 3 down"                emulated-controller input: a button of the MFi
//   "30 gs stick 0 0.5,-0.5"          controller or the GS gamepad, or a stick's x,y
// Times are milliseconds since the start of the case, to the microsecond.
//
// Steps: "key N down", "key N up", "stick", "mouse", "wheel", "pad point",
// "pad offset" (events of types 1..5 without content), "stick X Y" and
// "stick X Y ID" (a stick event of stick 0 or stick ID; at rest when both are 0), "mouse DX DY" (a mouse movement),
// "wheel up|down" (a wheel notch), "pad point X Y down|moved|up" (a touchpad point), "pad offset X Y" (a touchpad
// offset), "order NAME" and "order NAME ARGUMENT" (an order as the virtual device delivers it; the argument under the
// key the order table names), and "release" (the virtual device lets go of the action).
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"
#include "VMFakeTouch/VMTouchCenter.h"
#include "VMHelper/ActionTestSupport.h"
#include "VMHelper/actions/VMAction.h"
#include "VMHelper/actions/VMActionOrder.h"
#include "platform/foundation/Values.h"
#include "support/HostGameTest.h"

struct TimedStep {
  double ms;
  std::string what;
};

struct TimelineCase {
  std::string name;  // a gtest name: letters, digits and underscores
  // The action with its properties set, as the layout compiler leaves it
  // before `makeActive`.
  std::function<std::shared_ptr<VMAction>()> make;
  std::vector<TimedStep> steps;
  double untilMs;
  std::vector<std::string> expected;
};

inline void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

inline std::string timelineCaseName(const ::testing::TestParamInfo<TimelineCase>& info) { return info.param.name; }

namespace timeline {

inline std::string milliseconds(double ms) {
  const long long us = std::llround(ms * 1000);
  std::string text = std::to_string(us / 1000);
  if (us % 1000 != 0) {
    std::string fraction = std::to_string(1000 + std::llabs(us % 1000)).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text;
}

inline std::string number(double v) { return plat::describe(plat::Json(v)); }
// A 32-bit value to six significant digits: 0.08f reads "0.08", 1.0f "1".
inline std::string shortNumber(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

inline std::shared_ptr<VMEvent> eventFor(const std::string& what) {
  std::istringstream in(what);
  std::string word;
  in >> word;
  if (word == "key") {
    std::int64_t id = 0;
    std::string state;
    in >> id >> state;
    return keyEvent(id, state == "down");
  }
  if (word == "stick") {
    float x = 0;
    float y = 0;
    if (!(in >> x >> y)) return std::make_shared<OtherEvent>(VMEventType::Stick);
    auto stick = std::make_shared<VMStickEvent>();
    std::int64_t stickId = 0;
    if (in >> stickId) stick->setStickType(stickId);
    stick->setX(x);
    stick->setY(y);
    stick->setIsCenter(x == 0 && y == 0);
    return stick;
  }
  if (word == "mouse") {
    float dx = 0;
    float dy = 0;
    if (!(in >> dx >> dy)) return std::make_shared<OtherEvent>(VMEventType::Mouse);
    auto mouse = std::make_shared<VMMouseEvent>();
    mouse->setX(dx);
    mouse->setY(dy);
    return mouse;
  }
  if (word == "wheel") {
    std::string direction;
    if (!(in >> direction)) return std::make_shared<OtherEvent>(VMEventType::MouseWheel);
    auto wheel = std::make_shared<VMMouseWheelEvent>();
    wheel->setScrolldirection(direction == "up" ? VMScrollDirection::Up : VMScrollDirection::Down);
    return wheel;
  }
  if (word == "pad") {
    in >> word;
    float x = 0;
    float y = 0;
    std::string state;
    if (word == "point" && in >> x >> y >> state) {
      auto point = std::make_shared<VMTouchpadPointEvent>();
      point->setX(x);
      point->setY(y);
      point->setState(state == "down"    ? VMTouchpadPointState::Down
                      : state == "moved" ? VMTouchpadPointState::Moved
                                         : VMTouchpadPointState::Up);
      return point;
    }
    if (word == "offset" && in >> x >> y) {
      auto offset = std::make_shared<VMTouchpadOffsetEvent>();
      offset->setX(x);
      offset->setY(y);
      return offset;
    }
    return std::make_shared<OtherEvent>(word == "point" ? VMEventType::TouchpadPoint : VMEventType::TouchpadOffset);
  }
  ADD_FAILURE() << "unknown step: " << what;
  return nullptr;
}

// Keeps every order with the time it came and the number of touches events
// the game had received by then, so the two can be merged in order.
class OrderRecorder : public VMActionDelegate {
 public:
  OrderRecorder(plat::World& world, const sim::HostGame& game, double startMs)
      : world_(world), game_(game), startMs_(startMs) {}

  plat::Id onActionNotification(const plat::Json& message) override {
    for (const auto& order : plat::valueFor(message, "orders")) {
      std::string line = milliseconds(nowMs() - startMs_) + " order " + plat::stringFor(order, "name");
      for (const auto& [key, value] : order.items())
        if (key != "name") line += " " + plat::describe(value);
      orders.push_back({game_.events().size(), line});
    }
    return {};
  }
  double nowMs() const { return static_cast<double>(world_.clock().now()) / 1e6; }
  // A line of the timeline at the present time.
  void note(const std::string& what) {
    orders.push_back({game_.events().size(), milliseconds(nowMs() - startMs_) + " " + what});
  }

  struct Recorded {
    std::size_t eventsBefore;
    std::string line;
  };
  std::vector<Recorded> orders;

 private:
  plat::World& world_;
  const sim::HostGame& game_;
  double startMs_;
};

inline std::string line(const sim::DeliveredEvent& event, double startMs) {
  std::string text = milliseconds(event.t - startMs);
  if (event.origin != sim::Origin::Synth) text += " system";
  for (const auto& touch : event.touches)
    text += " " + std::string(plat::touchPhaseName(touch.phase)) + " " + number(touch.x) + "," + number(touch.y);
  return text;
}

// Stands for an emulated controller: each key and stick update becomes a line.
class OutputRecorder : public VMAction::ControllerOutput {
 public:
  OutputRecorder(OrderRecorder& log, std::string name) : log_(log), name_(std::move(name)) {}
  void updateKey(std::int64_t actionId, bool pressed) override {
    log_.note(name_ + " key " + std::to_string(actionId) + (pressed ? " down" : " up"));
  }
  void updateStick(std::int64_t stickId, float x, float y) override {
    log_.note(name_ + " stick " + std::to_string(stickId) + " " + shortNumber(x) + "," + shortNumber(y));
  }

 private:
  OrderRecorder& log_;
  std::string name_;
};

// The order message of an "order NAME [ARGUMENT]" step.
inline plat::Json orderFor(const std::string& what) {
  std::istringstream in(what);
  std::string word, name, argument;
  in >> word >> name >> argument;
  for (const auto& route : VMActionOrder::routes()) {
    if (route.name != name) continue;
    if (route.argumentKey.empty()) return VMActionOrder::message(name);
    const bool number = !argument.empty() && argument.find_first_not_of("0123456789") == std::string::npos;
    return VMActionOrder::message(name, route.argumentKey,
                                  number ? plat::Json(std::stoll(argument)) : plat::Json(argument));
  }
  ADD_FAILURE() << "unknown order: " << what;
  return {};
}

// Plays the case in the given world and answers its timeline.
inline std::vector<std::string> play(plat::World& world, sim::HostGame& game, const TimelineCase& c) {
  game.clearEvents();
  const double startMs = static_cast<double>(world.clock().now()) / 1e6;
  auto recorder = std::make_shared<OrderRecorder>(world, game, startMs);
  // The emulated controllers of the case; held weakly by the actions' seam.
  auto mfi = std::make_shared<OutputRecorder>(*recorder, "mfi");
  auto gs = std::make_shared<OutputRecorder>(*recorder, "gs");
  VMAction::setMFIOutput(mfi);
  VMAction::setGSOutput(gs);
  auto action = c.make();
  action->makeActive();
  action->setDelegate(recorder);

  auto advanceTo = [&](double ms) {
    const double ahead = startMs + ms - recorder->nowMs();
    if (ahead > 0) world.advance(ahead / 1000);
    world.runUntilIdle();
  };
  for (const auto& step : c.steps) {
    advanceTo(step.ms);
    if (step.what == "release")
      action->releseSelf();
    else if (step.what.rfind("order ", 0) == 0)
      VMActionOrder::deliver(orderFor(step.what), {action});
    else
      action->processEvent(eventFor(step.what));
  }
  advanceTo(c.untilMs);

  std::vector<std::string> lines;
  auto next = recorder->orders.begin();
  const auto& events = game.events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    for (; next != recorder->orders.end() && next->eventsBefore <= i; ++next) lines.push_back(next->line);
    lines.push_back(line(events[i], startMs));
  }
  for (; next != recorder->orders.end(); ++next) lines.push_back(next->line);
  return lines;
}

}  // namespace timeline

// One fresh world and host game per case.
class ActionTimelineTest : public HostGameTest, public ::testing::WithParamInterface<TimelineCase> {
 protected:
  std::vector<std::string> playCase() { return timeline::play(world, game, GetParam()); }
};
