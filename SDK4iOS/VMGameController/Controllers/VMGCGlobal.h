#pragma once
// The state of a TI image update that has to outlive the controller object:
// a device restarts during the update and comes back as a new controller,
// which reads here whether an update is running, which step it is at and the
// two images to push. The watchdog ends the in-progress state when the device
// does not come back in time.
//
// One per process; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ble/Gatt.h"
#include "platform/runtime/Object.h"

namespace plat {
class Timer;
}

class VMGCGlobal : public plat::Object, public std::enable_shared_from_this<VMGCGlobal> {
 public:
  // How long a restarting device has to come back and carry on.
  static constexpr double kSearchDeviceTimeout = 20.0;

  static std::shared_ptr<VMGCGlobal> shareInstance();
  ~VMGCGlobal() override;

  // Starts a watchdog: 20 s from now the in-progress state ends, unless a
  // later start or a cancel came first. Only the newest watchdog ends the
  // update, so an earlier step's cannot cut short the wait of a later one.
  void launchTimerStartSearchDeviceInProgress();
  void setProcessOnToNO() { g_tiUpdateProcessOn_ = false; }
  void cancelTimerStartSearchDeviceInProgress();

  const std::shared_ptr<plat::Timer>& searchTimer() const { return searchTimer_; }
  bool g_tiUpdateProcessOn() const { return g_tiUpdateProcessOn_; }
  void setG_tiUpdateProcessOn(bool on) { g_tiUpdateProcessOn_ = on; }
  std::int32_t g_tiUpdateProcessIndex() const { return g_tiUpdateProcessIndex_; }
  void setG_tiUpdateProcessIndex(std::int32_t index) { g_tiUpdateProcessIndex_ = index; }
  const plat::ble::Data& g_tiDataA() const { return g_tiDataA_; }
  void setG_tiDataA(plat::ble::Data data) { g_tiDataA_ = std::move(data); }
  const plat::ble::Data& g_tiDataB() const { return g_tiDataB_; }
  void setG_tiDataB(plat::ble::Data data) { g_tiDataB_ = std::move(data); }

  // --- A pushed image the device has yet to run -------------------------------
  // The TI image push writes blind, so its end says nothing of the device:
  // a device takes an image by restarting into it, one that refuses it keeps
  // running the old one, and one whose link dropped at the last block has not
  // got it all. A push that ends a whole update (steps 3 and 0) has therefore
  // succeeded only once the device reports running the other image; a report
  // of the same image, or none within kSearchDeviceTimeout (the time the
  // update already gives a restarting device to come back), is a failure.
  using ImageOutcome = std::function<void(bool taken)>;
  // Waits for the device of this serial number, which ran `imageBefore` ("A"
  // or "B") when the push began. The serial number, not the radio's identity:
  // a restarted device may come back as another peripheral. A device that
  // tells none is taken to be the one updated, as the update state itself
  // is one for the process. A wait for an earlier push ends as not taken.
  void awaitImageTaken(const std::string& serialNumber, const std::string& imageBefore, ImageOutcome outcome);
  // Device information telling the device's serial number and the image it
  // runs ("" when it did not tell): ends the wait for that device, if any.
  void imageReported(const std::string& serialNumber, const std::string& image);
  bool awaitingImage() const { return imageWait_.has_value(); }

  VMGCGlobal() : plat::Object("VMGCGlobal") {}

 private:
  std::shared_ptr<plat::Timer> searchTimer_;
  // Counts watchdog starts and stops; a watchdog acts only while the count
  // is still the one it started with.
  std::uint64_t watchdogGeneration_ = 0;
  bool g_tiUpdateProcessOn_ = false;
  std::int32_t g_tiUpdateProcessIndex_ = 0;
  plat::ble::Data g_tiDataA_;
  plat::ble::Data g_tiDataB_;

  struct ImageWait {
    std::string serialNumber;
    std::string imageBefore;
    ImageOutcome outcome;
    std::shared_ptr<plat::Timer> timer;
  };
  std::optional<ImageWait> imageWait_;
  void endImageWait(bool taken);
};
