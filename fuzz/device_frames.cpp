// Device frames arrive from any device in range, cut and joined as the link
// pleases. Two engines take values in turns through the reassembler and the
// reply dispatch, with time passing between them; every frame a hook gets
// must be whole (start byte, as long as its length byte says), and a key map
// handed up must be 102 bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SDK4iOS/VMGameController/Link/BTTransferManager.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "fuzz/FuzzWorld.h"

namespace {

class CheckingModel : public BTTransferManagerDelegate {
 public:
  static void whole(const ReceivedBytes& frame) {
    const auto bytes = frame.bytes();
    if (bytes.size() < 4 || bytes[0] != 0x67 || bytes[1] != bytes.size()) std::abort();
    // Its text is the same bytes.
    if (DataHandle::DHhexToBytes(frame.hex()) != plat::ble::Data(bytes.begin(), bytes.end())) std::abort();
  }
  void updateSuccess() override {}
  void updateProcess(float, std::int64_t) override {}
  void updateFail(std::int32_t) override {}
  void onCJZCkeymap(const plat::ble::Data& map) override {
    if (map.size() != BTTransferManager::kKeymapSize) std::abort();
  }
  void onCJZCkeymapSetSuccess() override {}
  void setDeviceInfo(const std::shared_ptr<VMDeviceInfoModel>& info) override {
    if (!info) std::abort();
  }
  void setKeyTable(const ReceivedBytes& f) override { whole(f); }
  void setKeyValue(const ReceivedBytes& f) override { whole(f); }
  void setMouseKeyValue(const ReceivedBytes& f) override { whole(f); }
  void setMouseValueX_Y(const ReceivedBytes& f) override { whole(f); }
  void setLeftMouseKeyValue(const ReceivedBytes& f) override { whole(f); }
  void setK2ValueKey_X_Y(const ReceivedBytes& f) override { whole(f); }
  void setC1Value(const ReceivedBytes& f) override { whole(f); }
  void setTarnTestData(const ReceivedBytes& f) override { whole(f); }
  void setTarnParamsReturn(const ReceivedBytes& f) override { whole(f); }
  void setTarnRealParams(const ReceivedBytes& f) override { whole(f); }
  void setTouchPadPoint(const ReceivedBytes& f) override { whole(f); }
  void setTouchPadOffset(const ReceivedBytes& f) override { whole(f); }
  void setTouchPadMode(const ReceivedBytes& f) override { whole(f); }
  void setLeftKeyboardValue(const ReceivedBytes& f) override { whole(f); }
  void setMouseDPI(const ReceivedBytes& f) override { whole(f); }
  void setNVex2Key(const ReceivedBytes& f) override { whole(f); }
  void setNVex2Stick(const ReceivedBytes& f) override { whole(f); }
  void setBrioKeyvalue(const ReceivedBytes& f) override { whole(f); }
};

const char* const kCharacteristics[] = {"ff01", "ff04", "ff02", "fff5", "fff6"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& world = fuzzWorld();
  FuzzedDataProvider input(data, size);
  auto model = std::make_shared<CheckingModel>();
  std::shared_ptr<BTTransferManager> engines[] = {BTTransferManager::create(), BTTransferManager::create()};
  for (auto& engine : engines) {
    engine->setDelegate(model);
    engine->startInitReqQueueWithSppOnly(true, true, true, true, true, true, true, true, true);
  }
  while (input.remaining_bytes() > 0) {
    auto& engine = engines[input.ConsumeIntegralInRange<int>(0, 1)];
    switch (input.ConsumeIntegralInRange<int>(0, 9)) {
      case 0:
        // A frame text handed to the dispatch directly, whatever it holds.
        engine->dataAnalyse(input.ConsumeRandomLengthString(64));
        break;
      case 1:
        world.advance(input.ConsumeIntegralInRange<int>(0, 3000) / 1000.0);
        break;
      case 2:
        engine->setCJZCKeymap(input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 130)));
        break;
      default: {
        const auto uuid = kCharacteristics[input.ConsumeIntegralInRange<std::size_t>(0, 4)];
        engine->recvBLEData(input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, 40)), uuid);
        break;
      }
    }
  }
  world.advance(BTTransferManager::kPartialFrameTimeout);
  world.runUntilIdle();
  return 0;
}
