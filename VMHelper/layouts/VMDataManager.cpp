#include "VMHelper/layouts/VMDataManager.h"

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/layouts/VMMFIItemManager.h"
#include "VMHelper/layouts/VMTouchDataManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace {
void registerHandOver(plat::Process& process) { process.runtime().registerClass("VMDataManager"); }
const plat::ProcessStartHook kRegisterHandOver(registerHandOver);
}  // namespace

VMDataManager::VMDataManager() : plat::Object("VMDataManager") {}

std::shared_ptr<VMDataManager> VMDataManager::sharedManager() {
  return plat::Process::current().singleton<VMDataManager>([] {
    auto handOver = std::make_shared<VMDataManager>();
    // Its first use starts loading the layouts.
    VMTouchDataManager::sharedManager();
    return handOver;
  });
}

void VMDataManager::sendData() {
  plat::logLine("VMDataManager: sendData: the current layout goes over once a controller is connected");
  loadTouchData();
  loadNTData();
}

void VMDataManager::loadTouchData() {
  const VMGameKind mode = VMTouchManager::sharedManager()->gameKind();
  touchDataLoadST_ = 1;
  std::weak_ptr<VMDataManager> weak = weak_from_this();
  VMTouchDataManager::sharedManager()->loadCurrentData([weak, mode] {
    const auto self = weak.lock();
    if (!self) return;
    self->touchDataLoadST_ = 2;
    // The editor released the device when it opened and hands the layout
    // over as it closes, with what the player changed in it: taken now (a
    // controller that came while it was open ended a load begun before), it
    // would put the game's fingers down under the editor and keep the
    // device, which refuses that closing hand-over.
    if (VMTouchManager::sharedManager()->touchViewLoadST() != VMEditorLoadState::Closed) return;
    if (mode == VMGameKind::Touches) self->sendTouchLoop();
  });
}

void VMDataManager::loadNTData() {
  const VMGameKind mode = VMTouchManager::sharedManager()->gameKind();
  nativeDataLoadST_ = 1;
  const auto assignment = VMMFIItemManager::sharedManager();
  assignment->loadData();
  if (assignment->dataArray().empty()) {
    nativeDataLoadST_ = kNoNativeData;
    return;
  }
  nativeDataLoadST_ = 2;
  if (mode == VMGameKind::MFI || mode == VMGameKind::GSGamePad) sendTouchLoop();
}

void VMDataManager::sendTouchLoop() {
  const VMGameKind mode = VMTouchManager::sharedManager()->gameKind();
  if (mode == VMGameKind::MFI || mode == VMGameKind::GSGamePad) {
    const auto assignment = VMMFIItemManager::sharedManager();
    // Before an assignment is loaded an empty layout would only take the
    // running one's place.
    if (assignment->dataArray().empty()) return;
    auto layout = assignment->getSendData();
    if (!layout) return;
    plat::Json record = plat::Json::object();
    record["data"] = std::move(*layout);
    if (updateConfigData_) updateConfigData_(std::move(record), mode);
    if (const auto listener = delegate()) listener->nativeDataDidSend();
    return;
  }
  if (mode != VMGameKind::Touches) return;
  // The runtime takes the one copy the rewrite makes; the delegate reads the
  // store's record where it lies.
  const auto store = VMTouchDataManager::sharedManager();
  if (store->currentDataDict().is_null()) return;
  if (updateConfigData_) updateConfigData_(store->changeComKey(store->currentDataDict()), mode);
  if (const auto listener = delegate()) listener->touchDataDidSend(store->currentDataDict());
}
