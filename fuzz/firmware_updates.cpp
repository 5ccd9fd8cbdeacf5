// Firmware images come from the application and acknowledgements from any
// device in range. A TI image header the validation accepts must describe
// blocks that all lie inside the image; a vendor update fed any replies must
// report progress between 0 and 1 (never a division by zero) and keep its
// block counter inside the image.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Link/BTTransferManager.h"
#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"
#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "fuzz/FuzzWorld.h"

namespace {

class ProgressCheck : public BTTransferManagerDelegate {
 public:
  void updateSuccess() override {}
  void updateProcess(float progress, std::int64_t) override {
    if (!std::isfinite(progress) || progress < 0.0f || progress > 1.0f) std::abort();
  }
  void updateFail(std::int32_t) override {}
  void onCJZCkeymap(const plat::ble::Data&) override {}
  void onCJZCkeymapSetSuccess() override {}
  void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>&) override {}
  void setKeyTable(const ReceivedBytes&) override {}
};

void checkTiImage(const plat::ble::Data& image) {
  const auto header = FirmwareBlocks::tiHeaderOf(image);
  if (!header) return;
  if (header->blocks() < 1) std::abort();
  for (std::int32_t i = 0; i < header->blocks(); ++i)
    if (FirmwareBlocks::tiBlockMessage(image, i).size() != FirmwareBlocks::kTiBlockMessageSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& world = fuzzWorld();
  FuzzedDataProvider input(data, size);
  const auto image = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 2048));
  checkTiImage(image);

  auto model = std::make_shared<ProgressCheck>();
  auto engine = BTTransferManager::create();
  engine->setDelegate(model);
  engine->startUpdateDeviceWithUpdata(image);
  const auto blocks = FirmwareBlocks::vendorCount(image.size()).blocks;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0:
        engine->dataAnalyse(DataHandle::DHdataToStr(DeviceFrame::make(0xea, {})));
        break;
      case 1:
        engine->dataAnalyse(DataHandle::DHdataToStr(DeviceFrame::make(0xeb, {})));
        break;
      default:
        // An acknowledgement naming any index, or any other payload.
        engine->dataAnalyse(DataHandle::DHdataToStr(DeviceFrame::make(
            0xec, input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 4)))));
        break;
    }
    if (engine->numberOfCheck() < 0 || (blocks > 0 && engine->numberOfCheck() > blocks - 1)) std::abort();
  }
  world.runUntilIdle();
  return 0;
}
