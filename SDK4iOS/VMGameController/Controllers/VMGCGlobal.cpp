#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"

#include "platform/foundation/Process.h"
#include "platform/foundation/Timer.h"

std::shared_ptr<VMGCGlobal> VMGCGlobal::shareInstance() { return plat::Process::current().singleton<VMGCGlobal>(); }

VMGCGlobal::~VMGCGlobal() {
  if (searchTimer_) searchTimer_->invalidate();
  if (imageWait_ && imageWait_->timer) imageWait_->timer->invalidate();
}

void VMGCGlobal::awaitImageTaken(const std::string& serialNumber, const std::string& imageBefore,
                                 ImageOutcome outcome) {
  if (imageWait_) endImageWait(false);
  auto timer = plat::Timer::scheduled(kSearchDeviceTimeout, false, [weak = weak_from_this()](plat::Timer&) {
    if (auto self = weak.lock()) self->endImageWait(false);
  });
  imageWait_ = ImageWait{serialNumber, imageBefore, std::move(outcome), std::move(timer)};
}

void VMGCGlobal::imageReported(const std::string& serialNumber, const std::string& image) {
  if (!imageWait_) return;
  if (!imageWait_->serialNumber.empty() && imageWait_->serialNumber != serialNumber) return;
  endImageWait(!image.empty() && image != imageWait_->imageBefore);
}

void VMGCGlobal::endImageWait(bool taken) {
  if (!imageWait_) return;
  // Taken out first: the outcome may start the next wait.
  ImageWait wait = std::move(*imageWait_);
  imageWait_.reset();
  if (wait.timer) wait.timer->invalidate();
  if (wait.outcome) wait.outcome(taken);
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
