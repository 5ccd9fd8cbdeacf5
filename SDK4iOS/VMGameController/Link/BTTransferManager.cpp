#include "SDK4iOS/VMGameController/Link/BTTransferManager.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>

#include "SDK4iOS/VMGameController/BLE/BLEUtility.h"
#include "SDK4iOS/VMGameController/BLE/VMNewBLEManager.h"
#include "SDK4iOS/VMGameController/Controllers/VMGCGlobal.h"
#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"
#include "SDK4iOS/VMGameController/Link/VMReqController.h"
#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"

using plat::ble::Data;

namespace {

using Handler = void (BTTransferManager::*)(const std::string&);
using Hook = void (BTTransferManagerDelegate::*)(const ReceivedBytes&);
enum class Delivery { AtOnce, Deferred };
constexpr int kAny = -1;

}  // namespace

// One row of the reply dispatch. A frame takes the first row whose command,
// sub-code (byte 3) and length byte match; a row whose target would read
// beyond the frame (`minBytes`) drops it instead.
struct BTTransferManager::Route {
  std::uint8_t command;
  int subCode;
  int length;
  std::size_t minBytes;
  Handler handler;  // the engine's own, or
  Hook hook;        // the model's
  Delivery delivery;
};

namespace {

using Route = BTTransferManager::Route;
using E = BTTransferManager;
using M = BTTransferManagerDelegate;
constexpr auto D = Delivery::Deferred;
constexpr auto N = Delivery::AtOnce;

// clang-format off
const Route kRoutes[] = {
  // cmd  sub   len   min  engine handler                              model hook                 delivery
  {0xdd, 0x10, kAny,  4, &E::setSppOnlyReturn,                         nullptr,                   D},
  {0xdd, 0x00, kAny,  4, &E::setNewSppOnReturn,                        nullptr,                   D},
  {0xdd, kAny, kAny,  0, nullptr,                                      nullptr,                   D},
  {0xda, kAny, kAny,  8, &E::setTheSerialNumber,                       nullptr,                   D},
  {0xd2, kAny, kAny,  0, &E::setTheBattery,                            nullptr,                   D},
  {0xdc, 0x00, kAny,  6, &E::setTheFirmwareVersion,                    nullptr,                   D},
  {0xdc, 0x02, kAny,  5, &E::setTheControllChip,                       nullptr,                   D},
  {0xdc, 0x03, kAny,  6, &E::setTheCommunicationsProtocolVersion,      nullptr,                   D},
  {0xdc, 0x04, 0x0e, 13, &E::setTiBLEInfo,                             nullptr,                   D},
  {0xdc, 0x04, kAny,  6, &E::setTheBtfirwareVersion,                   nullptr,                   D},
  {0xdc, kAny, kAny,  0, nullptr,                                      nullptr,                   D},
  {0xe9, kAny, kAny,  0, nullptr,                                      nullptr,                   D},
  // Vendor block update: ready for the count, ready for blocks, and a block
  // acknowledgement naming its index in bytes 3 and 4.
  {0xea, kAny, kAny,  0, &E::onUpdateReadyForCount,                    nullptr,                   N},
  {0xeb, kAny, kAny,  0, &E::onUpdateReadyForBlocks,                   nullptr,                   N},
  {0xec, kAny, kAny,  5, &E::onUpdateAcknowledged,                     nullptr,                   N},
  {0xdb, kAny, kAny,  0, nullptr,                                      &M::setKeyTable,           D},
  {0xd1, kAny, kAny,  0, nullptr,                                      &M::setKeyValue,           N},
  {0xd4, kAny, kAny,  0, nullptr,                                      &M::setMouseKeyValue,      D},
  {0xd3, kAny, kAny,  0, nullptr,                                      &M::setMouseValueX_Y,      D},
  {0xdf, kAny, kAny,  0, nullptr,                                      &M::setLeftMouseKeyValue,  D},
  {0xd5, kAny, kAny,  0, nullptr,                                      &M::setLeftKeyboardValue,  D},
  {0xe8, kAny, kAny,  0, nullptr,                                      &M::setMouseDPI,           D},
  {0xd6, kAny, kAny,  0, nullptr,                                      &M::setK2ValueKey_X_Y,     D},
  {0x9a, kAny, kAny,  0, nullptr,                                      &M::setLark1Keyvalue,      D},
  {0x9b, kAny, kAny,  0, nullptr,                                      &M::setBrioKeyvalue,       D},
  {0xd7, kAny, kAny,  0, nullptr,                                      &M::setC1Value,            D},
  {0xac, kAny, kAny,  0, nullptr,                                      &M::setTarnTestData,       D},
  {0xad, kAny, kAny,  0, nullptr,                                      &M::setTarnParamsReturn,   D},
  {0xae, kAny, kAny,  0, nullptr,                                      &M::setTarnRealParams,     D},
  {0xbf, kAny, kAny,  0, nullptr,                                      &M::setTouchPadPoint,      D},
  {0xbd, kAny, kAny,  0, nullptr,                                      &M::setTouchPadOffset,     D},
  {0xbe, kAny, kAny,  0, nullptr,                                      &M::setTouchPadMode,       D},
  {0x81, kAny, kAny,  0, nullptr,                                      &M::setNVex2Key,           D},
  {0x82, kAny, kAny,  0, nullptr,                                      &M::setNVex2Stick,         D},
  // A record acknowledgement names its record in byte 4.
  {0x98, kAny, kAny,  5, &E::recvCJZCBack,                             nullptr,                   D},
  // A key-map record: index in byte 4, 14 map bytes in bytes 5..18.
  {0x97, kAny, kAny, 19, nullptr,                                      nullptr,                   D},
  {0xfe, kAny, kAny,  0, nullptr,                                      &M::setThirdDeviceKeyValue,      D},
  {0xfc, kAny, kAny,  0, nullptr,                                      &M::setThirdDeviceStickValue,    D},
  {0xab, kAny, kAny,  0, nullptr,                                      &M::setThirdDeviceAddress,       D},
  {0xfb, kAny, kAny,  0, nullptr,                                      &M::setThirdDeviceTouchpadValue, D},
};
// clang-format on

// The first row of each command (none: past the table). A device's reports
// come dozens a second and their rows stand near the end of the table.
constexpr std::size_t kRouteCount = std::size(kRoutes);
const auto kFirstRoute = [] {
  std::array<std::uint8_t, 256> first{};
  first.fill(static_cast<std::uint8_t>(kRouteCount));
  for (std::size_t i = kRouteCount; i-- > 0;) first[kRoutes[i].command] = static_cast<std::uint8_t>(i);
  return first;
}();
static_assert(std::size(kRoutes) < 256);

const Route* routeFor(std::span<const std::uint8_t> frame) {
  if (frame.size() < 3) return nullptr;
  for (std::size_t i = kFirstRoute[frame[2]]; i < kRouteCount; ++i) {
    const Route& route = kRoutes[i];
    if (route.command != frame[2]) continue;
    if (route.subCode != kAny && (frame.size() < 4 || frame[3] != route.subCode)) continue;
    if (route.length != kAny && frame[1] != route.length) continue;
    return &route;
  }
  return nullptr;
}

// Characters [2*first, 2*(first+count)) of a frame text; "" when the frame is
// shorter.
std::string bytesOf(const std::string& frame, std::size_t first, std::size_t count) {
  if (frame.size() < 2 * (first + count)) return "";
  return frame.substr(2 * first, 2 * count);
}

std::int64_t byteOf(const std::string& frame, std::size_t n) { return DataHandle::DHhexToDec(bytesOf(frame, n, 1)); }

// "major.minor" of two frame bytes, as the device numbers its firmware.
std::string versionOf(const std::string& frame, std::size_t first) {
  if (bytesOf(frame, first, 2).empty()) return "";
  return plat::format("%ld.%ld", {byteOf(frame, first), byteOf(frame, first + 1)});
}

// The device keeps two copies of each image checksum; they count only when
// they agree.
std::int64_t checksumOf(const std::string& frame, std::size_t first) {
  const auto value = bytesOf(frame, first, 2);
  if (value.empty() || value != bytesOf(frame, first + 2, 2)) return 0;
  return DataHandle::DHhexToDec(value);
}

// The update-complete frame.
constexpr std::uint8_t kOkFrame[] = {0x67, 0x04, 0xed, 0x58};

// Whether the characteristic's text is one of the short names: every value
// of a device is routed by it, so it is compared as a few bytes.
template <std::size_t N, class... Names>
bool isCharacteristic(const std::string& uuid, const char (&name)[N], const Names&... names) {
  if (uuid.size() == N - 1 && std::memcmp(uuid.data(), name, N - 1) == 0) return true;
  if constexpr (sizeof...(names) > 0) return isCharacteristic(uuid, names...);
  return false;
}

std::string lowered(std::string text) {
  for (auto& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

const std::string kGKReceive = lowered("A71EB84E-2AB5-4C00-8581-8FE418B60856");
const std::string kGKDeviceInfo = lowered("CEA645E4-D85E-4363-8CF6-E5D12FB0AE77");

// The requests of steps 0..8 and how long a step waits when its question is
// not asked: the SPP mode switch of new devices is given a second to settle.
struct Step {
  void (*request)(const VMReqController::Peripheral&, const VMReqController::Characteristic&);
  double skippedWait;
};
const Step kSteps[] = {
    {&VMReqController::setSppOnly, 0.0},
    {&VMReqController::setNewDeviceSppOnly, 1.0},
    {&VMReqController::reqKeyTable, 0.0},
    {&VMReqController::reqSerialNumber, 0.0},
    {&VMReqController::reqFirmwareVersion, 0.0},
    {&VMReqController::reqControllChip, 0.0},
    {&VMReqController::reqCommunicationsProtocolVersion, 0.0},
    {&VMReqController::reqBtFirmwareVersion, 0.0},
    {&VMReqController::reqTI_currentImagAndCheckSum, 0.0},
};
constexpr std::int64_t kLastStep = 9;

}  // namespace

std::shared_ptr<BTTransferManager> BTTransferManager::create() {
  std::shared_ptr<BTTransferManager> engine(new BTTransferManager());
  std::fill(engine->keymapStore_.begin(), engine->keymapStore_.begin() + kKeymapSize, 0xFF);
  return engine;
}

BTTransferManager::~BTTransferManager() {
  if (timeoutTimer_) timeoutTimer_->invalidate();
  if (partialFrameTimer_) partialFrameTimer_->invalidate();
  if (updateReplyTimer_) updateReplyTimer_->invalidate();
}

std::string BTTransferManager::bleDataAnalysis(const Data& data) { return DataHandle::DHdataToStr(data); }

void BTTransferManager::recvBLEData(const Data& data, const std::string& characteristicUUID) {
  const std::string& uuid = characteristicUUID;
  if (isCharacteristic(uuid, "ff01", "ff04")) {
    reassembler_.push(data, [this](std::span<const std::uint8_t> frame) { dataAnalyse(frame); });
    if (partialFrameTimer_) partialFrameTimer_->invalidate();
    partialFrameTimer_.reset();
    if (reassembler_.isAssembling())
      partialFrameTimer_ = plat::Timer::scheduled(kPartialFrameTimeout, shared_from_this(),
                                                  &BTTransferManager::partialFrameTimedOut, false);
  } else if (isCharacteristic(uuid, "ff02", "fff2")) {
    newDataAnalyse(data);
  } else if (isCharacteristic(uuid, "fff5")) {
    recvDeviceInfo(data);
  } else if (uuid == kGKReceive) {
    if (auto d = delegate()) d->setGKKey(data);
  } else if (uuid == kGKDeviceInfo) {
    if (auto d = delegate()) d->setGKDeviceInfo(data);
  }
}

void BTTransferManager::partialFrameTimedOut(plat::Timer&) {
  partialFrameTimer_.reset();
  reassembler_.giveUp([this](std::span<const std::uint8_t> frame) { dataAnalyse(frame); });
  if (reassembler_.isAssembling())
    partialFrameTimer_ = plat::Timer::scheduled(kPartialFrameTimeout, shared_from_this(),
                                                &BTTransferManager::partialFrameTimedOut, false);
}

void BTTransferManager::newDataAnalyse(const ReceivedBytes& value) {
  if (auto d = delegate()) d->setGamepadValue(value);
}

void BTTransferManager::dataAnalyse(const std::string& frame) {
  dataAnalyse(std::span<const std::uint8_t>(DataHandle::DHhexToBytes(frame)));
}

void BTTransferManager::dataAnalyse(std::span<const std::uint8_t> bytes) {
  // Hooks and handlers rely on a whole frame: as long as its length byte says.
  if (!DeviceFrame::isWhole(bytes)) return;
  const Route* route = routeFor(bytes);
  if (!route) {
    if (std::ranges::equal(bytes, kOkFrame)) vendorUpdateFinished();
    return;
  }
  if (bytes.size() < route->minBytes) return;
  const bool keymapRecord = bytes[2] == 0x97;
  if (!route->handler && !route->hook && !keymapRecord) return;

  // Key reports are handled at once, ahead of the deferred frames before them,
  // except a key table: a report decoded before the table that came first
  // would be read with the wrong levels (or dropped for want of a table).
  const bool keyTable = bytes[2] == 0xdb;
  const bool barrier = keyTable || (route->delivery == Delivery::AtOnce && keyReportBarriers_ > 0);
  if (barrier) ++keyReportBarriers_;
  if (route->delivery == Delivery::AtOnce && !barrier) {
    deliver(*route, false, bytes);
    return;
  }
  // The frame waits here, not in the block: the block stays small enough to
  // be queued without the heap.
  const std::uint64_t ticket = deferred_.push({route, barrier}, bytes);
  plat::mainQueue().async([weak = weak_from_this(), ticket] {
    if (auto self = weak.lock()) self->deliverDeferred(ticket);
  });
}

void BTTransferManager::deliverDeferred(std::uint64_t ticket) {
  deferred_.take(ticket, [this](const Deferred& frame, const Data& bytes) {
    if (frame.route->command == 0x97) {
      if (frame.barrier) --keyReportBarriers_;
      recvCJZCkeymap(bytes);
    } else {
      deliver(*frame.route, frame.barrier, bytes);
    }
  });
}

void BTTransferManager::deliver(const Route& route, bool barrier, std::span<const std::uint8_t> frame) {
  if (barrier) --keyReportBarriers_;
  if (route.handler) {
    // The engine's handlers keep what they read as text.
    (this->*(route.handler))(DataHandle::DHdataToStr(frame));
  } else if (auto d = delegate()) {
    ((*d).*(route.hook))(ReceivedBytes(frame));
  }
}

// --- Device-information queue -------------------------------------------------

void BTTransferManager::startInitReqQueueWithSppOnly(bool sppOnly, bool newSppOn, bool keyTable, bool serialNumber,
                                                     bool firmwareVersion, bool controllChip,
                                                     bool communicationsProtocolVersion, bool btFirmwareVersion,
                                                     bool ti_image_checksum) {
  needReq_ = {sppOnly,
              newSppOn,
              keyTable,
              serialNumber,
              firmwareVersion,
              controllChip,
              communicationsProtocolVersion,
              btFirmwareVersion,
              ti_image_checksum};
  deviceInfoModel_ = std::make_shared<VMDeviceInfoModel>();
  reqDeviceInfo();
}

void BTTransferManager::reqDeviceInfo() {
  if (timeoutTimer_) timeoutTimer_->invalidate();
  timeoutTimer_.reset();
  const std::int64_t step = reqDeviceInfoType_++;
  if (step > kLastStep || step < 0) return;
  if (step == kLastStep) {
    tellImageRunning();
    if (auto d = delegate()) d->setDeviceInfo(deviceInfoModel_);
    return;
  }
  const auto index = static_cast<std::size_t>(step);
  if (needReq_[index]) {
    if (device_) kSteps[index].request(device_->peripheral(), device_->SEND_characteristic());
    startTimeout(kReplyTimeout);
  } else {
    startTimeout(kSteps[index].skippedWait);
  }
}

void BTTransferManager::startTimeout(double seconds) {
  timeoutTimer_ = plat::Timer::scheduled(seconds, shared_from_this(), &BTTransferManager::timeoutFired, false);
}

void BTTransferManager::timeout() {
  plat::mainQueue().async([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->reqDeviceInfo();
  });
}

void BTTransferManager::setSppOnlyReturn(const std::string&) {
  if (isPendingStep(0)) reqDeviceInfo();
}

void BTTransferManager::setNewSppOnReturn(const std::string&) {
  if (isPendingStep(1)) reqDeviceInfo();
}

void BTTransferManager::setKeyTable(const std::string&) {
  if (isPendingStep(2)) reqDeviceInfo();
}

void BTTransferManager::setTheSerialNumber(const std::string& frame) {
  deviceInfoModel_->setSerialNumber(bytesOf(frame, 3, 5));
  if (isPendingStep(3)) reqDeviceInfo();
}

void BTTransferManager::setTheFirmwareVersion(const std::string& frame) {
  deviceInfoModel_->setFirmwareVersion(versionOf(frame, 4));
  if (isPendingStep(4)) reqDeviceInfo();
}

void BTTransferManager::setTheControllChip(const std::string& frame) {
  deviceInfoModel_->setControllChip(bytesOf(frame, 4, 1));
  if (isPendingStep(5)) reqDeviceInfo();
}

void BTTransferManager::setTheCommunicationsProtocolVersion(const std::string& frame) {
  deviceInfoModel_->setCommunicationsProtocolVersion(bytesOf(frame, 4, 2));
  if (isPendingStep(6)) reqDeviceInfo();
}

void BTTransferManager::setTheBtfirwareVersion(const std::string& frame) {
  deviceInfoModel_->setBtfirwareVersion(versionOf(frame, 4));
  if (isPendingStep(7)) reqDeviceInfo();
}

void BTTransferManager::setTiBLEInfo(const std::string& frame) {
  if (!bytesOf(frame, 4, 1).empty()) deviceInfoModel_->setTi_currentImage(bytesOf(frame, 4, 1) == "aa" ? "A" : "B");
  deviceInfoModel_->setTi_checksumA(checksumOf(frame, 5));
  deviceInfoModel_->setTi_checksumB(checksumOf(frame, 9));
  if (isPendingStep(8)) reqDeviceInfo();
}

void BTTransferManager::recvDeviceInfo(const Data& value) {
  const std::string hex = DataHandle::hexadecimalStringFromData(value);
  deviceInfoModel_ = std::make_shared<VMDeviceInfoModel>();
  if (hex.size() >= 12) {
    deviceInfoModel_->setCommunicationsProtocolVersion(bytesOf(hex, 1, 1) + bytesOf(hex, 0, 1));
    deviceInfoModel_->setFirmwareVersion(plat::format("%ld.%ld", {byteOf(hex, 3), byteOf(hex, 2)}));
    deviceInfoModel_->setControllChip(bytesOf(hex, 5, 1));
    if (value[4] == 0x41) deviceInfoModel_->setTi_currentImage("A");
    if (value[4] == 0x42) deviceInfoModel_->setTi_currentImage("B");
  }
  tellImageRunning();
  if (auto d = delegate()) d->setDeviceInfo(deviceInfoModel_);
}

// --- Key map of the game CJZC -------------------------------------------------

void BTTransferManager::write(const Data& data) {
  if (device_) VMNewBLEManager::sharedInstance()->sendData(data, device_->peripheral(), device_->SEND_characteristic());
}

void BTTransferManager::reqCJZCkeymap() { write(DeviceFrame::make(0x97, {0x01})); }

void BTTransferManager::setCJZCKeymap(const Data& keymap) {
  cjzcDatasWaitToSend_.clear();
  const std::size_t records = (keymap.size() + kKeymapRecordSize - 1) / kKeymapRecordSize;
  // The device keeps eight records; an index beyond them would be dropped
  // there, and one beyond 255 would not fit its byte.
  if (records > kKeymapRecords) {
    plat::logLine(plat::format(
        "BTTransferManager: a key map of %ld bytes does not fit the device's %ld",
        {static_cast<std::int64_t>(keymap.size()), static_cast<std::int64_t>(kKeymapRecordSize * kKeymapRecords)}));
    return;
  }
  for (std::size_t i = 0; i < records; ++i) {
    Data payload{0x00, static_cast<std::uint8_t>(i + 1)};
    for (std::size_t k = 0; k < kKeymapRecordSize; ++k) {
      const std::size_t at = i * kKeymapRecordSize + k;
      // The last record's tail lies beyond the map: the device's empty value.
      payload.push_back(at < keymap.size() ? keymap[at] : 0xFF);
    }
    auto frame = DeviceFrame::make(0x98, payload);
    plat::logLine(plat::format("senddata:%@", {bleDataAnalysis(frame)}));
    cjzcDatasWaitToSend_.push_back(std::move(frame));
  }
  if (!cjzcDatasWaitToSend_.empty()) write(cjzcDatasWaitToSend_.front());
}

void BTTransferManager::recvCJZCkeymap(const Data& frame) {
  if (frame.size() < 5 + kKeymapRecordSize) return;
  const std::size_t index = frame[4];
  if (index < 1 || index > kKeymapRecords) return;
  if (index == 1) std::fill(keymapStore_.begin(), keymapStore_.begin() + kKeymapSize, 0xFF);
  std::copy_n(frame.begin() + 5, kKeymapRecordSize, keymapStore_.begin() + (index - 1) * kKeymapRecordSize);
  if (index == kKeymapRecords)
    if (auto d = delegate()) d->onCJZCkeymap(Data(keymapStore_.begin(), keymapStore_.begin() + kKeymapSize));
}

void BTTransferManager::recvCJZCBack(const std::string& frame) {
  if (bytesOf(frame, 4, 1).empty()) return;
  const auto acknowledged = static_cast<std::size_t>(byteOf(frame, 4));
  const std::size_t sent = cjzcDatasWaitToSend_.size();
  // No transfer, or a record it never had.
  if (sent == 0 || acknowledged > sent) return;
  if (acknowledged == sent) {
    if (auto d = delegate()) d->onCJZCkeymapSetSuccess();
    return;
  }
  write(cjzcDatasWaitToSend_[acknowledged]);
}

// --- Vendor block update ------------------------------------------------------

void BTTransferManager::startUpdateDeviceWithUpdata(const Data& image) {
  // An empty image has no block to count progress by (the progress would
  // divide by zero); one beyond 65,535 blocks does not fit the 16-bit count.
  if (!FirmwareBlocks::vendorImageFits(image.size())) {
    plat::logLine(plat::format("BTTransferManager: a firmware image of %ld bytes cannot be sent",
                               {static_cast<std::int64_t>(image.size())}));
    // The application waits for the update's end: it fails, later, as an
    // update cut short would.
    plat::mainQueue().async([weak = weak_from_this()] {
      if (auto self = weak.lock())
        if (auto d = self->delegate()) d->updateFail(0);
    });
    return;
  }
  updataFile_ = image;
  dataSize_ = static_cast<std::int32_t>(image.size());
  numberOfCheck_ = 0;
  needAddOne_ = 0;
  higtBit_.reset();
  lowBit_.reset();
  write(DeviceFrame::make(0xea, {}));
  waitForUpdateReply(0);
}

void BTTransferManager::waitForUpdateReply(std::int32_t failCode) {
  if (updateReplyTimer_) updateReplyTimer_->invalidate();
  updateFailCode_ = failCode;
  updateReplyTimer_ =
      plat::Timer::scheduled(kUpdateReplyTimeout, shared_from_this(), &BTTransferManager::updateReplyTimedOut, false);
}

void BTTransferManager::updateReplyTimedOut(plat::Timer&) {
  updateReplyTimer_.reset();
  const std::int32_t code = updateFailCode_;
  plat::logLine(plat::format("BTTransferManager: the device did not answer the firmware update for %ld s; it failed",
                             {static_cast<std::int64_t>(kUpdateReplyTimeout)}));
  endVendorUpdate();
  if (auto d = delegate()) d->updateFail(code);
}

void BTTransferManager::endVendorUpdate() {
  if (updateReplyTimer_) updateReplyTimer_->invalidate();
  updateReplyTimer_.reset();
  updataFile_.clear();
  dataSize_ = 0;
  higtBit_.reset();
  lowBit_.reset();
}

void BTTransferManager::vendorUpdateFinished() {
  endVendorUpdate();
  if (auto d = delegate()) d->updateSuccess();
}

void BTTransferManager::update2(const Peripheral&) {
  if (updataFile_.empty()) return;
  const auto count = FirmwareBlocks::vendorCount(updataFile_.size());
  needAddOne_ = count.partialLast ? 1 : 0;
  write(FirmwareBlocks::vendorCountFrame(count.blocks));
  waitForUpdateReply(0);
}

void BTTransferManager::update3(const Peripheral& peripheral) {
  if (updataFile_.empty()) return;
  updateRoop(numberOfCheck_, peripheral);
}

void BTTransferManager::updateRoop(std::int32_t index, const Peripheral&) {
  if (sendUpdateBlock(index)) waitForUpdateReply(0);
}

bool BTTransferManager::sendUpdateBlock(std::int32_t index) {
  const auto count = FirmwareBlocks::vendorCount(updataFile_.size());
  // An image shorter than one block has no whole block: its one (partial)
  // block is all of it.
  const float progress = count.whole == 0 ? 1.0f : static_cast<float>(index) / static_cast<float>(count.whole);
  plat::mainQueue().async([weak = weak_from_this(), progress] {
    if (auto self = weak.lock())
      if (auto d = self->delegate()) d->updateProcess(progress, 0);
  });
  const Data message = FirmwareBlocks::vendorBlockMessage(updataFile_, index);
  if (message.empty()) return false;
  higtBit_ = message[0];
  lowBit_ = message[1];
  write(message);
  return true;
}

void BTTransferManager::recvUpdateData(const std::string& frame, const Peripheral& peripheral) {
  const auto acknowledged = FirmwareBlocks::vendorAcknowledgedIndex(DataHandle::DHhexToBytes(frame));
  if (!acknowledged || !higtBit_ || !lowBit_ || updataFile_.empty()) return;
  const auto blocks = FirmwareBlocks::vendorCount(updataFile_.size()).blocks;
  const auto sent = static_cast<std::uint16_t>(*higtBit_ << 8 | *lowBit_);
  if (*acknowledged != sent) {
    // The device did not take the block last sent: send that block again. It
    // is also the one the device waits for, so block 0 and the last block
    // are sent again like any other. The wait for its acknowledgement runs
    // on from its first sending: a device that names a wrong index at every
    // sending would else keep the update going for ever.
    sendUpdateBlock(sent);
    return;
  }
  if (numberOfCheck_ >= blocks - 1) {
    // Every block is in; the device now checks the image.
    waitForUpdateReply(1);
    return;
  }
  ++numberOfCheck_;
  updateRoop(numberOfCheck_, peripheral);
  const double progress = static_cast<double>(numberOfCheck_) / static_cast<double>(blocks);
  plat::NotificationCenter::defaultCenter()->post(
      "BLEMessage", plat::Id::value(plat::Json::array({"4", plat::format("%f", {progress})})));
}

// --- TI image push -------------------------------------------------------------

void BTTransferManager::startUpdateTiDeviceOtherImage(const Data& image) {
  const std::uint64_t push = ++tiPushes_;
  // A second start replaces the push in progress rather than running a
  // second chain of ticks beside it over the same counters.
  if (tiTimer_) tiTimer_->invalidate();
  tiTimer_.reset();
  const auto header = FirmwareBlocks::tiHeaderOf(image);
  if (!header) {
    // Nothing is written: a device handed a header that does not describe
    // its image would take blocks that are not there, or wait for ever.
    plat::logLine(plat::format("BTTransferManager: the TI image of %ld bytes has no usable header",
                               {static_cast<std::int64_t>(image.size())}));
    ti_updateData_ = Data();
    inProgramming_ = true;
    // Later, as a push would end, unless a newer push replaced this one.
    plat::mainQueue().async([weak = weak_from_this(), push] {
      if (auto self = weak.lock(); self && self->inProgramming_ && self->tiPushes_ == push) self->failTiImagePush();
    });
    return;
  }
  ti_updateData_ = image;
  inProgramming_ = true;
  canceled_ = false;
  cur_ = 0;
  total_ = header->blocks();
  if (device_) {
    ti_sevice_UUID_ = device_->TI_SERVICE_UUID();
    ti_identify_UUID_ = device_->TI_IMG_IDENTIFY_UUID();
    ti_block_UUID_ = device_->TI_IMG_BLOCK_UUID();
  }
  writeTi(ti_identify_UUID_, FirmwareBlocks::tiIdentifyMessage(*header), true);
  nBlocks_ = total_;
  nBytes_ = 4 * header->len;
  iBlocks_ = 0;
  iBytes_ = 0;
  scheduleTiTick(kTiFirstTick);
}

void BTTransferManager::scheduleTiTick(double seconds) {
  tiTimer_ = plat::Timer::scheduled(seconds, shared_from_this(), &BTTransferManager::tiTick, false);
}

void BTTransferManager::writeTi(const std::string& characteristic, const Data& data, bool withResponse) {
  if (!device_ || !device_->peripheral()) return;
  if (withResponse)
    BLEUtility::writeCharacteristic(device_->peripheral(), ti_sevice_UUID_, characteristic, data);
  else
    BLEUtility::writeNoResponseCharacteristic(device_->peripheral(), ti_sevice_UUID_, characteristic, data);
}

void BTTransferManager::refreshUpdateTiDevice() {
  if (canceled_) {
    canceled_ = false;
    return;
  }
  if (!inProgramming_) return;
  for (int sent = 0; sent < kTiBlocksPerTick; ++sent) {
    writeTi(ti_block_UUID_, FirmwareBlocks::tiBlockMessage(ti_updateData_, iBlocks_), false);
    ++iBlocks_;
    ++cur_;
    iBytes_ += static_cast<std::int32_t>(FirmwareBlocks::kTiBlockSize);
    if (iBlocks_ == nBlocks_) {
      inProgramming_ = false;
      ti_updateData_ = Data();
      auto global = VMGCGlobal::shareInstance();
      if (auto d = delegate()) d->updateProcess(1.0f, global->g_tiUpdateProcessIndex());
      switch (global->g_tiUpdateProcessIndex()) {
        case 0:
        case 3:
          global->setG_tiUpdateProcessIndex(0);
          global->setG_tiUpdateProcessOn(false);
          awaitImageTaken();
          break;
        case 2:
          // The device restarts into the new image; its next device
          // information carries the update on, or the watchdog ends it.
          global->launchTimerStartSearchDeviceInProgress();
          break;
        default:
          break;
      }
      return;
    }
  }
  scheduleTiTick(kTiTickInterval);
  if (auto d = delegate())
    d->updateProcess(static_cast<float>(cur_) / static_cast<float>(total_),
                     VMGCGlobal::shareInstance()->g_tiUpdateProcessIndex());
}

void BTTransferManager::awaitImageTaken() {
  // The outcome is the controller's to tell even once the registry has
  // dropped it for the restart: it is held until then.
  auto d = delegate();
  VMGCGlobal::shareInstance()->awaitImageTaken(deviceInfoModel_->serialNumber(), deviceInfoModel_->ti_currentImage(),
                                               [d](bool taken) {
                                                 if (!d) return;
                                                 if (taken)
                                                   d->updateSuccess();
                                                 else
                                                   d->updateFail(1);
                                               });
}

void BTTransferManager::tellImageRunning() {
  VMGCGlobal::shareInstance()->imageReported(deviceInfoModel_->serialNumber(), deviceInfoModel_->ti_currentImage());
}

void BTTransferManager::willDealloc() {
  if (updateReplyTimer_) {
    endVendorUpdate();
    if (auto d = delegate()) d->updateFail(0);
  }
  if (!inProgramming_) return;
  canceled_ = true;
  failTiImagePush();
}

void BTTransferManager::failTiImagePush() {
  inProgramming_ = false;
  ti_updateData_ = Data();
  if (auto d = delegate()) d->updateFail(0);
  auto global = VMGCGlobal::shareInstance();
  if (global->g_tiUpdateProcessOn()) {
    global->setG_tiUpdateProcessIndex(0);
    global->setG_tiUpdateProcessOn(false);
  }
}
