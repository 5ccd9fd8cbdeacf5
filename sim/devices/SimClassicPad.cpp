#include "sim/devices/SimClassicPad.h"

#include "platform/bluetooth/ClassicBluetooth.h"

namespace sim {

void SimClassicPad::connect() { plat::bluetooth::ClassicBluetooth::connect(world_, name_, address_); }

void SimClassicPad::disconnect() { plat::bluetooth::ClassicBluetooth::disconnect(world_, address_); }

}  // namespace sim
