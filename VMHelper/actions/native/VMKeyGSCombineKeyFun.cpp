#include "VMHelper/actions/native/VMKeyGSCombineKeyFun.h"

#include "VMHelper/format/VMLayoutEntry.h"
#include "platform/foundation/Values.h"

namespace {
const VMAction::ClassRegistration kRegisterVMKeyGSCombineKeyFun("VMKeyGSCombineKeyFun");

// An element of the pair; a missing one reads as zero, as absent parameters do.
std::int64_t element(const plat::Json& pair, std::size_t index) {
  return pair.is_array() && index < pair.size() ? plat::integerValue(pair[index]) : 0;
}
}  // namespace

VMKeyGSCombineKeyFun::VMKeyGSCombineKeyFun() : VMNativeKeyAction("VMKeyGSCombineKeyFun") {}

std::shared_ptr<VMAction> VMKeyGSCombineKeyFun::fromLayout(VMLayoutEntry& entry) {
  auto action = std::make_shared<VMKeyGSCombineKeyFun>();
  action->setGskey1(element(entry.parameters(), 0));
  action->setGskey2(element(entry.parameters(), 1));
  return action;
}

void VMKeyGSCombineKeyFun::forward(bool pressed) {
  updateGSKey(gskey1_, pressed);
  updateGSKey(gskey2_, pressed);
}

void VMKeyGSCombineKeyFun::describeProperties(Description& out) const {
  out.add("gskey1", gskey1_).add("gskey2", gskey2_);
}
