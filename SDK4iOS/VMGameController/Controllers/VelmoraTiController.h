#pragma once
// The base of the brand's controllers built on the TI radio chip, which keeps
// two firmware images (A and B) and takes a new one over the air. The models
// of that generation derive from it so that the device-information request,
// the update decision and the image push live in one place.
//
// The update decision runs on every device information and on the
// application's update request. Its state lives in VMGCGlobal, not here: a
// device restarts during an update and comes back as a new controller object,
// which carries on from there.
//
//   repair  a device that must be brought back to a known image: "VM BOOT"
//           pushes image B from image A; an image-B device below the model's
//           threshold (newTypeVesion) jumps to image A first; an image-B
//           device whose image A the firmware server does not know gets
//           image A pushed
//   normal  pushes the image the device does not run, only on request
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Link/VMTarnIntervalTest.h"

class VelmoraTiController : public VMController {
 public:
  // The device-information queue starts this long after set-up, once the
  // device has settled into the connection.
  static constexpr double kDeviceInfoDelay = 1.5;
  // The connection-interval test starts this long after the report.
  static constexpr double kTestStartDelay = 4.0;
  // Path of the firmware version probe on the firmware file server.
  static constexpr const char* kProbePath = "/firewares/version/0x%@-A-%ld";

  // What the firmware file server said about the device's image A.
  enum class ProbeAnswer {
    Unreachable,    // no usable answer: transport error, error status or page, odd text
    UnknownImageA,  // the server has no such image ("NoSuchKey")
    KnownImageA,    // the server knows the image: it is a released one
  };
  // A known image is answered with its version text ("3.9"); the unknown one
  // with the object store's 404 page naming "NoSuchKey". Anything else,
  // whatever its status, is no answer, never "known".
  static ProbeAnswer probeAnswerOf(long statusCode, const std::string& body, bool transportError);

  // Asks the device about itself kDeviceInfoDelay after set-up.
  void reqDeviceInfo() override;
  // Cancels a running image push.
  void willRemoveController() override;
  // Stores the information and runs the update decision.
  void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) override;

  // The update decision.
  void checkCurrentState();
  // The one device-information report, held back while an update runs.
  void returnDeviceModelRecived();
  void repairUpdateProcess();
  void normalUpdateProcess();
  // A fresh measured connection-interval test in place of the model's test
  // object.
  void startCollectData(VMTarnIntervalTest::TextBlock dataBlock, VMTarnIntervalTest::TextBlock failure,
                        std::function<void()> success);
  // The interval test's replies go to the test object; without one they are
  // dropped.
  void setTarnTestData(const ReceivedBytes& frame) override;
  void setTarnParamsReturn(const ReceivedBytes& frame) override;
  void setTarnRealParams(const ReceivedBytes& frame) override;

  // The application's update request with both images.
  void startUpdateWithDataA(const plat::ble::Data& dataA, const plat::ble::Data& dataB);

  bool isCallMethodToUpdate() const { return isCallMethodToUpdate_; }
  void setIsCallMethodToUpdate(bool v) { isCallMethodToUpdate_ = v; }
  bool didReturnDeviceInfo() const { return didReturnDeviceInfo_; }
  void setDidReturnDeviceInfo(bool v) { didReturnDeviceInfo_ = v; }
  float newTypeVesion() const { return newTypeVesion_; }
  void setNewTypeVesion(float v) { newTypeVesion_ = v; }
  std::int64_t checkSumA() const { return checkSumA_; }
  void setCheckSumA(std::int64_t v) { checkSumA_ = v; }
  const std::string& currentImag() const { return currentImag_; }
  void setCurrentImag(std::string v) { currentImag_ = std::move(v); }
  std::int64_t currentImagVersion() const { return currentImagVersion_; }
  // The connection-interval test; only the keyboard/mouse models have one.
  const std::shared_ptr<VMTarnIntervalTest>& testObj() const { return testObj_; }
  void setTestObj(std::shared_ptr<VMTarnIntervalTest> test) { testObj_ = std::move(test); }
  void setCurrentImagVersion(std::int64_t v) { currentImagVersion_ = v; }

 protected:
  friend class VMController;
  explicit VelmoraTiController(std::string_view className = "VelmoraTiController") : VMController(className) {}

 private:
  // Asks the firmware file server whether it knows the device's image A.
  void probeImageA();
  void takeProbeAnswer(ProbeAnswer answer);
  std::shared_ptr<VelmoraTiController> self();

  bool isCallMethodToUpdate_ = false;
  bool didReturnDeviceInfo_ = false;
  float newTypeVesion_ = 0;
  // Declared by the model family; nothing reads or writes them.
  std::int64_t checkSumA_ = 0;
  std::string currentImag_;
  std::int64_t currentImagVersion_ = 0;
  std::shared_ptr<VMTarnIntervalTest> testObj_;
};
