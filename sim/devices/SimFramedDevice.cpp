#include "sim/devices/SimFramedDevice.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"
#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/World.h"
#include "sim/devices/GattTables.h"

namespace sim {

namespace {
constexpr std::size_t kRecordSize = 14;
constexpr std::size_t kRecords = 8;
constexpr std::size_t kKeymapSize = 102;
}  // namespace

SimFramedDevice::SimFramedDevice(FramedDeviceDescription description, Presence presence)
    : SimPeripheral(description.name, gattForBleDeviceType(description.bleDeviceType)),
      description_(std::move(description)),
      keymap_(kKeymapSize) {
  setPresence(presence);
  for (std::size_t i = 0; i < keymap_.size(); ++i) keymap_[i] = static_cast<std::uint8_t>(i);
}

std::shared_ptr<SimFramedDevice> SimFramedDevice::make(FramedDeviceDescription description, Presence presence) {
  return std::make_shared<SimFramedDevice>(std::move(description), presence);
}

bool SimFramedDevice::sendRaw(const Data& bytes) { return notify(gatt::kFramedReceive, bytes); }

bool SimFramedDevice::sendFrame(std::uint8_t command, const Data& payload) {
  const Data frame = DeviceFrame::make(command, payload);
  bool sent = true;
  for (std::size_t at = 0; at < frame.size(); at += notificationSize_) {
    const auto end = std::min(frame.size(), at + notificationSize_);
    sent = notify(gatt::kFramedReceive, Data(frame.begin() + static_cast<std::ptrdiff_t>(at),
                                             frame.begin() + static_cast<std::ptrdiff_t>(end))) &&
           sent;
  }
  return sent;
}

bool SimFramedDevice::isMuted(std::uint8_t command, int subCode) const {
  return muted_.count({command, -1}) > 0 || muted_.count({command, subCode}) > 0;
}

void SimFramedDevice::reply(std::uint8_t command, const Data& payload, double delay) {
  plat::worldQueue().after(delay, [weak = weak_from_this(), command, payload] {
    if (auto self = std::static_pointer_cast<SimFramedDevice>(weak.lock())) self->sendFrame(command, payload);
  });
}

void SimFramedDevice::restartIntoBootloader(double downtime) {
  if (!inBootloader_) applicationPresence_ = presence();
  inBootloader_ = true;
  restartWithServices(std::string(kBootloaderName), gattForBootloader(), downtime);
  setPresence(Presence::Advertising);
}

void SimFramedDevice::restartIntoApplication(bool imageA, double downtime) {
  const bool fromBootloader = inBootloader_;
  inBootloader_ = false;
  description_.runsImageA = imageA;
  restartWithServices(description_.name, gattForBleDeviceType(description_.bleDeviceType), downtime);
  if (fromBootloader) setPresence(applicationPresence_);
}

void SimFramedDevice::onWrite(const Write& write) {
  // A bootloader takes an image and nothing else.
  if (write.characteristic == gatt::kTiImageIdentify) return takeTiIdentify(write.data);
  if (write.characteristic == gatt::kTiImageBlock) return takeTiBlock(write.data);
  if (inBootloader_ || write.characteristic != gatt::kFramedSend) return;
  // While an update runs, blocks are unframed 100-byte messages: an index
  // whose high byte is 0x67 must not pass for a frame.
  if (vendorBlocks_ && write.data.size() == FirmwareBlocks::kVendorMessageSize) return takeVendorBlock(write.data);
  answer(write.data);
}

void SimFramedDevice::takeVendorBlock(const Data& message) {
  const std::int32_t index = message[0] << 8 | message[1];
  unsigned sum = 0;
  for (std::size_t i = 0; i < 98; ++i) sum += message[i];
  // A damaged block is not acknowledged; the central's block comes again.
  if (static_cast<std::uint16_t>(message[98] << 8 | message[99]) != static_cast<std::uint16_t>(sum)) return;
  if (faults_.disconnectAtBlock == index) {
    faults_.disconnectAtBlock.reset();
    vendorBlocks_.reset();
    disconnect();
    return;
  }
  // A block sent again after a bad acknowledgement: already kept, so only
  // acknowledged again.
  if (index == vendorNext_) {
    vendorReceived_.insert(vendorReceived_.end(), message.begin() + 2, message.begin() + 98);
    ++vendorNext_;
  } else if (index != vendorNext_ - 1) {
    return;
  }
  if (faults_.loseAckOfBlock == index) {
    faults_.loseAckOfBlock.reset();
    return;
  }
  std::int32_t acknowledged = index;
  if (faults_.wrongAckOfBlock == index) {
    faults_.wrongAckOfBlock.reset();
    acknowledged = index + 1;
  }
  if (faults_.wrongAcksFromBlock && index >= *faults_.wrongAcksFromBlock) acknowledged = index + 1;
  reply(0xec, {static_cast<std::uint8_t>(acknowledged >> 8), static_cast<std::uint8_t>(acknowledged)});
  if (vendorNext_ < *vendorBlocks_ || index != vendorNext_ - 1) return;
  vendorBlocks_.reset();
  if (faults_.rejectImage) {
    faults_.rejectImage = false;
    return;
  }
  vendorFirmware_ = vendorReceived_;
  // The finish frame 67 04 ed 58, after the last acknowledgement.
  plat::worldQueue().after(2 * kReplyDelay, [weak = weak_from_this()] {
    if (auto self = std::static_pointer_cast<SimFramedDevice>(weak.lock())) self->sendFrame(0xed, {});
  });
}

void SimFramedDevice::takeTiIdentify(const Data& message) {
  if (message.size() != FirmwareBlocks::kTiIdentifySize) return;
  tiVersion_ = static_cast<std::uint16_t>(message[0] | message[1] << 8);
  tiBlocks_ = (message[2] | message[3] << 8) / 4;
  tiNext_ = 0;
  tiReceived_.clear();
}

void SimFramedDevice::takeTiBlock(const Data& message) {
  if (!tiBlocks_ || message.size() != FirmwareBlocks::kTiBlockMessageSize) return;
  const std::int32_t index = message[0] | message[1] << 8;
  if (faults_.disconnectAtBlock == index) {
    faults_.disconnectAtBlock.reset();
    tiBlocks_.reset();
    disconnect();
    return;
  }
  // Blocks come without response: one out of order spoils the image.
  if (index != tiNext_) {
    tiBlocks_.reset();
    return;
  }
  tiReceived_.insert(tiReceived_.end(), message.begin() + 2, message.end());
  if (++tiNext_ < *tiBlocks_) return;
  tiBlocks_.reset();
  if (faults_.rejectImage) {
    faults_.rejectImage = false;
    return;
  }
  if (faults_.restartNeverReturns) {
    faults_.restartNeverReturns = false;
    switchOff();
    return;
  }
  // Into the slot it does not run. A bootloader runs neither: the image's
  // version says which it is, A even and B odd.
  const bool slotA = inBootloader_ ? (tiVersion_ & 1) == 0 : !description_.runsImageA;
  (slotA ? tiSlotA_ : tiSlotB_) = tiReceived_;
  // Restart after the last write has been taken, not inside it.
  plat::worldQueue().after(0, [weak = weak_from_this(), slotA] {
    if (auto self = std::static_pointer_cast<SimFramedDevice>(weak.lock()))
      self->restartIntoApplication(slotA, kImageRestartDowntime);
  });
}

void SimFramedDevice::answer(const Data& request) {
  // Requests are whole frames in one write; anything else the device ignores.
  if (request.size() < DeviceFrame::kMinLength || request[0] != DeviceFrame::kStart) return;
  const std::uint8_t command = request[2];
  const int sub = request.size() > 4 ? request[3] : -1;
  if (isMuted(command, sub)) return;
  const auto& d = description_;
  switch (command) {
    case 0xdd:  // mode switch: echoed
      if (sub >= 0) reply(0xdd, {static_cast<std::uint8_t>(sub)});
      break;
    case 0xda: {
      reply(0xda, d.serialNumber);
      break;
    }
    case 0xdb:
      reply(0xdb, d.keyTable);
      break;
    case 0xdc:
      switch (sub) {
        case 0x00: {
          const auto version = d.runsImageA && d.firmwareOfImageA ? *d.firmwareOfImageA : d.firmware;
          reply(0xdc, {0x00, version.first, version.second});
          break;
        }
        case 0x02:
          reply(0xdc, {0x02, d.chip});
          break;
        case 0x03:
          reply(0xdc, {0x03, d.protocolVersion.first, d.protocolVersion.second});
          break;
        case 0x04:
          // One question, two answers: TI-chip devices tell their image,
          // others their Bluetooth firmware.
          if (d.bleDeviceType == VMBLEDeviceType::TIChip) {
            const auto a0 = static_cast<std::uint8_t>(d.checksumA >> 8), a1 = static_cast<std::uint8_t>(d.checksumA);
            const auto b0 = static_cast<std::uint8_t>(d.checksumB >> 8), b1 = static_cast<std::uint8_t>(d.checksumB);
            reply(0xdc, {0x04, static_cast<std::uint8_t>(d.runsImageA ? 0xaa : 0xbb), a0, a1, a0, a1, b0, b1, b0, b1});
          } else {
            reply(0xdc, {0x04, d.btFirmware.first, d.btFirmware.second});
          }
          break;
        default:
          break;
      }
      break;
    case 0xe8:
      reply(0xe8, {static_cast<std::uint8_t>(d.mouseDPI & 0xff), static_cast<std::uint8_t>(d.mouseDPI >> 8)});
      break;
    case 0xbe:  // report mode of the touch pad: switched and echoed
      if (sub == 1 || sub == 2) {
        touchPadMode_ = sub;
        reply(0xbe, {static_cast<std::uint8_t>(sub)});
      }
      break;
    case 0xab:
      reply(0xab, d.address);
      break;
    case 0xac:
    case 0xad:
    case 0xae:
      answerLinkTest(request);
      break;
    case 0xaa:  // TI devices restart into image A
      if (d.bleDeviceType == VMBLEDeviceType::TIChip) restartIntoApplication(true, kImageJumpDowntime);
      break;
    case 0x97:  // the key map, record by record
      for (std::size_t r = 0; r < kRecords; ++r) {
        Data payload{0x00, static_cast<std::uint8_t>(r + 1)};
        for (std::size_t k = 0; k < kRecordSize; ++k) {
          const std::size_t at = r * kRecordSize + k;
          payload.push_back(at < keymap_.size() ? keymap_[at] : 0xFF);
        }
        reply(0x97, payload);
      }
      break;
    case 0xea:  // a firmware update starts: ready for the count
      vendorBlocks_.reset();
      vendorNext_ = 0;
      vendorReceived_.clear();
      reply(0xea, {});
      break;
    case 0xeb:  // the block count, high byte first: ready for blocks
      if (request.size() >= 6) {
        vendorBlocks_ = request[3] << 8 | request[4];
        vendorNext_ = 0;
        vendorReceived_.clear();
        reply(0xeb, {});
      }
      break;
    case 0x98:  // one record of a key map: kept and acknowledged by index
      if (request.size() >= 5 + kRecordSize) {
        receivedRecords_.emplace_back(request.begin() + 5, request.begin() + 5 + kRecordSize);
        reply(0x98, {0x00, request[4]});
      }
      break;
    default:
      break;
  }
}

void SimFramedDevice::answerLinkTest(const Data& request) {
  switch (request[2]) {
    case 0xae:
      // Bytes 3-6: the connection interval, latency and time-out the link
      // runs with, and the gap between test-data frames in milliseconds.
      reply(0xae, {timing_.interval, timing_.latency, timing_.timeout,
                   static_cast<std::uint8_t>(std::clamp(timing_.framePeriod * 1000.0, 0.0, 255.0))});
      break;
    case 0xad: {
      // Minimum and maximum interval, latency, time-out and delay, each low
      // byte first, in bytes 3-12; a request without them is no request.
      constexpr std::size_t kArguments = 5;
      if (request.size() < 3 + 2 * kArguments) return;
      if (timing_.takesArguments) {
        connectArgs_.clear();
        for (std::size_t i = 0; i < kArguments; ++i)
          connectArgs_.push_back(static_cast<std::uint16_t>(request[3 + 2 * i] | request[4 + 2 * i] << 8));
        // The link settles in the middle of the range.
        timing_.interval = static_cast<std::uint8_t>(std::clamp((connectArgs_[0] + connectArgs_[1]) / 2, 0, 255));
      }
      // Byte 3: low digit 1 when the arguments were taken.
      reply(0xad, {static_cast<std::uint8_t>(timing_.takesArguments ? 0x01 : 0x00)});
      break;
    }
    case 0xac: {
      double at = kReplyDelay;
      for (std::size_t n = 0; n < timing_.testFrames; ++n) {
        reply(0xac, {static_cast<std::uint8_t>(n), 0x0c}, at);
        at += timing_.framePeriod + (n % 2 == 0 ? timing_.jitter : -timing_.jitter);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace sim
