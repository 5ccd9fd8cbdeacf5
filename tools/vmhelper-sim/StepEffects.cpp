#include "tools/vmhelper-sim/StepEffects.h"

#include <algorithm>
#include <cmath>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"
#include "tools/vmhelper-sim/SimInputError.h"

namespace simtool {

namespace {

std::size_t indexOf(StepEffects::Cause cause) { return static_cast<std::size_t>(cause); }

std::string msText(double ms) { return plat::describe(plat::Json(ms)); }

// A step within the first second at a time that is no whole millisecond was
// most likely written in seconds, which would put it within the wait after
// the layout's hand-over and before any controller is ready.
std::string secondsNote(double ms) {
  if (ms >= 1000 || std::trunc(ms) == ms) return {};
  return "; times are milliseconds: this step is at " + msText(ms) + " ms, and " + msText(ms) + " s is written " +
         msText(ms * 1000);
}

}  // namespace

StepEffects::StepEffects(std::string script, const sim::SimControllerModel* controller)
    : script_(std::move(script)), controller_(controller) {}

void StepEffects::played(const SessionStep& step, bool judged) {
  using Kind = SessionStep::Kind;
  lastPlayed_ = step;
  lastPlayedJudged_ = judged;
  bool expected = false;
  switch (step.kind) {
    case Kind::Key:
      // A touch surface holds its areas' keys too: the key's own release
      // changes nothing while a finger is on its area.
      expected = step.pressed != keyDown_[static_cast<std::size_t>(step.id)] && !surfaceHeld_;
      break;
    case Kind::PadPoint:
      if (controller_ && controller_->touchSurface) surfaceHeld_ = step.padState != VMTouchpadPointState::Up;
      break;
    case Kind::Mouse:
      expected = step.x != 0 || step.y != 0;
      break;
    case Kind::Wheel:
      expected = true;
      break;
    case Kind::Stick: {
      auto& last = stick_[static_cast<std::size_t>(step.id)];
      expected = std::abs(step.x - last[0]) >= kSureStickMove || std::abs(step.y - last[1]) >= kSureStickMove;
      last = {step.x, step.y};
      break;
    }
    default:
      break;
  }
  // Only a device can fail to reach the library: steps without one enter at
  // the device SDK's delegate itself.
  pending_.push_back({step, judged, expected && judged && controller_});
}

void StepEffects::deviceLeft() {
  keyDown_ = {};
  stick_ = {};
  surfaceHeld_ = false;
}

std::optional<StepEffects::Pending> StepEffects::answered(const VMEvent& event, double nowMs) {
  using Kind = SessionStep::Kind;
  const auto* key = event.as<VMKeyEvent>();
  const auto* stick = event.as<VMStickEvent>();
  const auto matches = [&](const SessionStep& s) {
    switch (event.eventType()) {
      case VMEventType::Key:
        return key && s.kind == Kind::Key && s.id == key->keyType() && s.pressed == key->pressed();
      case VMEventType::Stick:
        return stick && s.kind == Kind::Stick && s.id == stick->stickType();
      case VMEventType::Mouse:
        return s.kind == Kind::Mouse;
      case VMEventType::MouseWheel:
        return s.kind == Kind::Wheel;
      case VMEventType::TouchpadPoint:
        return s.kind == Kind::PadPoint;
      case VMEventType::TouchpadOffset:
        return s.kind == Kind::PadOffset;
    }
    return false;
  };
  // Reports come in order, so the oldest step that matches takes the event,
  // of those played within a link's delay before it: an older one's report
  // never came (a key pressed before the device was ready), and the event
  // put to it left the press that made it told to have had no effect. Only
  // a slower link's event goes to an older step. And a step that was due an
  // event takes it before one that was not: a release of a key already up or
  // a mouse step that does not move sends nothing, and a later step's event
  // put to it left that step told to have had no effect.
  const auto recent = [&](const Pending& p) { return nowMs - p.step.ms <= kLongestLinkDelayMs; };
  auto it = pending_.end();
  for (const bool onlyRecent : {true, false}) {
    it = std::find_if(pending_.begin(), pending_.end(),
                      [&](const Pending& p) { return p.expected && matches(p.step) && (!onlyRecent || recent(p)); });
    if (it == pending_.end())
      it = std::find_if(pending_.begin(), pending_.end(),
                        [&](const Pending& p) { return matches(p.step) && (!onlyRecent || recent(p)); });
    if (it != pending_.end()) break;
  }
  if (it == pending_.end()) return std::nullopt;
  Pending step = *it;
  pending_.erase(it);
  return step;
}

void StepEffects::arrived(const VMEvent& event, std::optional<Cause> dropped, double nowMs) {
  judge(nowMs);
  const auto* key = event.as<VMKeyEvent>();
  if (key && isVMKeyId(key->keyType())) keyDown_[static_cast<std::size_t>(key->keyType())] = key->pressed();
  const std::optional<Pending> step = answered(event, nowMs);
  // A release dropped changes nothing: a hand-over lifts every finger, and
  // without a layout the press had none.
  if (!dropped || (key && !key->pressed())) return;
  if (step && step->judged)
    note(*dropped, step->step);
  else if (!step && lastPlayed_ && lastPlayedJudged_)
    // An event of no step of its own (a touch surface's key) is put to the
    // step that last played.
    note(*dropped, *lastPlayed_);
}

void StepEffects::judge(double nowMs) {
  while (!pending_.empty() && pending_.front().step.ms + kLatestArrivalMs <= nowMs) {
    if (pending_.front().expected) note(Cause::NotReady, pending_.front().step);
    pending_.pop_front();
  }
}

void StepEffects::note(Cause cause, const SessionStep& step) {
  Seen& seen = causes_[indexOf(cause)];
  if (seen.lastLine == step.line) return;
  seen.lastLine = step.line;
  ++seen.count;
  if (!seen.first) seen.first = step;
}

std::size_t StepEffects::total() const {
  std::size_t sum = 0;
  for (const Seen& seen : causes_) sum += seen.count;
  return sum;
}

std::string StepEffects::reason(Cause cause) const {
  switch (cause) {
    case Cause::NotReady:
      return "its report never reached the library: controller " + controller_->name +
             " was not yet connected with its reports read (switched on at the start, it is ready at " +
             msText(controller_->readyMs) + " ms; see --help)";
    case Cause::NoLayout:
      return "the library had no layout yet and dropped it (without --layout it takes the game's layout once a "
             "controller has connected)";
    case Cause::AfterHandOver:
      return "the library dropped it: it drops every controller event for " +
             msText(VMVirturlDevice::kWaitAfterLayout * 1000) +
             " ms after a layout is handed over (with --layout at 0 ms, and again when a controller connects or "
             "leaves and at a mode step)";
  }
  return {};
}

void StepEffects::report(std::ostream& err) const {
  for (std::size_t i = 0; i < kCauses; ++i) {
    const Seen& seen = causes_[i];
    if (!seen.first) continue;
    const SessionStep& first = *seen.first;
    err << "vmhelper-sim: "
        << at(script_, first.line,
              "\"" + first.text + "\" at " + msText(first.ms) + " ms had no effect: " + reason(static_cast<Cause>(i)))
        << (seen.count > 1 ? "; " + std::to_string(seen.count) + " steps in all had no effect for this reason" : "")
        << secondsNote(first.ms) << '\n';
  }
}

}  // namespace simtool
