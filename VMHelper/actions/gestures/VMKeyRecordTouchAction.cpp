#include "VMHelper/actions/gestures/VMKeyRecordTouchAction.h"

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyRecordTouchAction("VMKeyRecordTouchAction");

constexpr double kTickSeconds = 0.002;
constexpr std::int64_t kDown = 0;
constexpr std::int64_t kUp = 2;
}  // namespace

VMKeyRecordTouchAction::VMKeyRecordTouchAction() : VMAction("VMKeyRecordTouchAction") {}

std::shared_ptr<VMAction> VMKeyRecordTouchAction::fromLayout(VMLayoutEntry& entry) {
  using F = VMLayoutFormat;
  const plat::Json& tracks = plat::valueRefFor(entry.parameters(), "touches");
  std::vector<Track> records;
  if (tracks.is_array()) {
    if (tracks.size() > kMaxTracks)
      return entry.refuse("\"touches\" holds " + std::to_string(tracks.size()) + " fingers, more than " +
                          std::to_string(kMaxTracks));
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      Track track;
      if (!tracks[i].is_array()) {
        entry.note("\"touches\" track " + std::to_string(i) + " is no list of steps");
      } else {
        for (std::size_t j = 0; j < tracks[i].size(); ++j) {
          const plat::Json& step = tracks[i][j];
          if (!step.is_object()) {
            entry.note("\"touches\" track " + std::to_string(i) + " step " + std::to_string(j) + " is no step");
            continue;
          }
          track.push_back({F::real(step, "x"), F::real(step, "y"), F::integer(step, "type"), F::real(step, "wait")});
        }
      }
      records.push_back(std::move(track));
    }
  }
  auto action = std::make_shared<VMKeyRecordTouchAction>();
  action->setTouchRecords(std::move(records));
  return action;
}

double VMKeyRecordTouchAction::machTimeToSecs(std::uint64_t ticks) { return plat::Clock::secondsOfTicks(ticks); }

void VMKeyRecordTouchAction::processEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || event->eventType() != VMEventType::Key || timer_) return;
  const auto* key = dynamic_cast<const VMKeyEvent*>(event.get());
  if (!key || !key->pressed()) return;
  startTime_ = plat::dispatcher().clock().ticks();
  touchsQueue_.clear();
  for (const Track& track : touchRecords_) {
    Track due = track;
    float sum = 0;
    for (Step& step : due) {
      sum += step.wait;
      step.wait = sum;
    }
    touchsQueue_.push_back(std::move(due));
  }
  nextStep_.assign(touchsQueue_.size(), 0);
  touchs_.assign(touchsQueue_.size(), nullptr);
  lastPoints_.assign(touchsQueue_.size(), plat::Point{});
  timer_ = scheduledTimer(kTickSeconds, &VMKeyRecordTouchAction::runTouch, true);
}

void VMKeyRecordTouchAction::runTouch(plat::Timer& timer) {
  (void)timer;
  const double t = machTimeToSecs(plat::dispatcher().clock().ticks() - startTime_);
  bool pending = false;
  for (std::size_t i = 0; i < touchsQueue_.size(); ++i) {
    const Track& track = touchsQueue_[i];
    if (nextStep_[i] >= track.size()) continue;
    const Step& step = track[nextStep_[i]];
    if (step.wait <= t) {
      carryOut(i, step);
      ++nextStep_[i];
    }
    if (nextStep_[i] < track.size()) pending = true;
  }
  if (!pending) stopReplay();
}

void VMKeyRecordTouchAction::carryOut(std::size_t track, const Step& step) {
  const plat::Point at{step.x, step.y};
  auto& touch = touchs_[track];
  if (step.type == kDown && !touch) {
    touch = touchPoint(at, nullptr, plat::TouchPhase::Began);
  } else if (!touch) {
    return;
  } else if (step.type == kUp) {
    touchPoint(at, touch, plat::TouchPhase::Ended);
    touch = nullptr;
  } else {
    touchPoint(at, touch, plat::TouchPhase::Moved);
  }
  lastPoints_[track] = at;
}

void VMKeyRecordTouchAction::stopReplay() {
  if (timer_) timer_->invalidate();
  timer_ = nullptr;
  for (std::size_t i = 0; i < touchs_.size(); ++i)
    if (touchs_[i]) touchPoint(lastPoints_[i], touchs_[i], plat::TouchPhase::Ended);
  touchs_.clear();
  touchsQueue_.clear();
  nextStep_.clear();
  lastPoints_.clear();
}

void VMKeyRecordTouchAction::onReleseSelf() { stopReplay(); }

void VMKeyRecordTouchAction::describeProperties(Description& out) const {
  std::size_t steps = 0;
  for (const Track& track : touchRecords_) steps += track.size();
  out.add("tracks", static_cast<std::int64_t>(touchRecords_.size())).add("steps", static_cast<std::int64_t>(steps));
}
