#include "VMHelper/rozazu/VMGSGamePad.h"

#include "platform/foundation/Process.h"

namespace {
void registerGamePad(plat::Process& process) { process.runtime().registerClass("VMGSGamePad"); }
const plat::ProcessStartHook kRegister(registerGamePad);
}  // namespace

VMGSGamePad::VMGSGamePad() : plat::Object("VMGSGamePad") {}

std::shared_ptr<VMGSGamePad> VMGSGamePad::sharedGamePad() { return plat::Process::current().singleton<VMGSGamePad>(); }

void VMGSGamePad::connectedGamePad_add() {
  if (!valueChangedHandler_ || connected_) return;
  connected_ = true;
  // A copy: the game may replace its handler from inside it.
  const ConnectionHandler handler = valueChangedHandler_;
  handler(true);
}

void VMGSGamePad::disConnectGamePad_add() {
  if (!valueChangedHandler_ || !connected_) return;
  connected_ = false;
  const ConnectionHandler handler = valueChangedHandler_;
  handler(false);
}
