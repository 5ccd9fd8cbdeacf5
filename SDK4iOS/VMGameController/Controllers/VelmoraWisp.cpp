#include "SDK4iOS/VMGameController/Controllers/VelmoraWisp.h"

namespace {
constexpr std::int64_t kWispExtraKeys[] = {VMKeyL3, VMKeyX};
}  // namespace

void VelmoraWisp::subInit() {
  setControllerName("VM Wisp");
  setConnectType("VMBLE_40_NEW");
  makeElements(kWispExtraKeys);
}

void VelmoraWisp::setGamepadValue(const ReceivedBytes& hex) { decodePadReport(hex, kPadBits); }
