#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"

#include "platform/foundation/Process.h"
#include "platform/foundation/Timer.h"

std::shared_ptr<VMGCGlobal> VMGCGlobal::shareInstance() { return plat::Process::current().singleton<VMGCGlobal>(); }

VMGCGlobal::~VMGCGlobal() {
  if (searchTimer_) searchTimer_->invalidate();
}

void VMGCGlobal::launchTimerStartSearchDeviceInProgress() {
  // A watchdog of an earlier step waited for a restart that has happened or
  // no longer matters; it must not end the wait of this one.
  if (searchTimer_) searchTimer_->invalidate();
  const std::uint64_t generation = ++watchdogGeneration_;
  searchTimer_ =
      plat::Timer::scheduled(kSearchDeviceTimeout, false, [weak = weak_from_this(), generation](plat::Timer&) {
        auto self = weak.lock();
        if (self && self->watchdogGeneration_ == generation) self->setProcessOnToNO();
      });
}

void VMGCGlobal::cancelTimerStartSearchDeviceInProgress() {
  ++watchdogGeneration_;
  if (searchTimer_) searchTimer_->invalidate();
  searchTimer_.reset();
}
