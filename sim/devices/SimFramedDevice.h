#pragma once
// A simulated brand device on the framed protocol (BLE types 0 and 1): it
// answers every request frame written to its send characteristic ("ff02")
// with the reply frame the device link expects, built from its description,
// keeps a key map for the game CJZC, and sends input reports as frames on
// "ff01", split into notifications of at most `notificationSize` bytes the
// way a real link splits them.
//
// Firmware updates: first-generation devices take an image in acknowledged
// 96-byte blocks on the send characteristic; TI-chip devices (and the
// bootloader) take one over the TI image service into the slot they do not
// run, then restart into it.
//
// Faults on demand: a command it never answers, raw bytes (garbage, cut or
// malformed frames) sent as they are, and the update faults below.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/devices/SimPeripheral.h"

namespace sim {

struct FramedDeviceDescription {
  std::string name = "Velmora VexLE";
  VMBLEDeviceType bleDeviceType = VMBLEDeviceType::FirstGeneration;
  std::uint8_t chip = 0xa1;
  std::pair<std::uint8_t, std::uint8_t> firmware{3, 9};
  // TI-chip devices: the version image A tells while it runs, where the two
  // images differ.
  std::optional<std::pair<std::uint8_t, std::uint8_t>> firmwareOfImageA = std::nullopt;
  std::pair<std::uint8_t, std::uint8_t> btFirmware{1, 2};
  std::pair<std::uint8_t, std::uint8_t> protocolVersion{0x01, 0x02};
  std::vector<std::uint8_t> serialNumber{0x12, 0x34, 0x56, 0x78, 0x9a};
  // TI-chip devices only: the image they run and the two copies of each
  // image checksum.
  bool runsImageA = true;
  std::uint16_t checksumA = 0x1234;
  std::uint16_t checksumB = 0x5678;
  // The payload of the key-table answer (db).
  std::vector<std::uint8_t> keyTable{0x01, 0x02, 0x03};
  // Mice: the resolution the DPI answer (e8) carries, low byte first.
  std::uint16_t mouseDPI = 800;
  // The device's Bluetooth address (ab).
  std::vector<std::uint8_t> address{0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
};

class SimFramedDevice : public SimPeripheral {
 public:
  // Jumping to image A reboots the device for this long.
  static constexpr double kImageJumpDowntime = 1.0;
  // The name a device in bootloader mode advertises.
  static constexpr const char* kBootloaderName = "VM BOOT";
  // Answers come this long after the request, as a device needs a
  // connection event or two.
  static constexpr double kReplyDelay = 0.03;
  // The link's usable payload per notification.
  static constexpr std::size_t kDefaultNotificationSize = 20;

  // How the device's link behaves under the connection-interval test: the
  // connection arguments it reports (ae, one byte each), whether it takes new
  // ones (ad), and the test data it streams when asked (ac): `testFrames`
  // frames `framePeriod` apart, every other gap `jitter` longer and the others
  // as much shorter.
  struct LinkTiming {
    std::uint8_t interval = 24;
    std::uint8_t latency = 0;
    std::uint8_t timeout = 200;
    bool takesArguments = true;
    double framePeriod = 0.015;
    double jitter = 0.0;
    std::size_t testFrames = 20;
  };

  explicit SimFramedDevice(FramedDeviceDescription description, Presence presence = Presence::Advertising);
  static std::shared_ptr<SimFramedDevice> make(FramedDeviceDescription description,
                                               Presence presence = Presence::Advertising);

  const FramedDeviceDescription& description() const { return description_; }
  void setNotificationSize(std::size_t bytes) { notificationSize_ = bytes == 0 ? 1 : bytes; }

  // Sends a frame of this command and payload now, split across
  // notifications; NO when nobody listens.
  bool sendFrame(std::uint8_t command, const Data& payload);
  // Sends the bytes as one notification, whatever they are.
  bool sendRaw(const Data& bytes);

  // The reply to requests of this command (and sub-code, byte 3; -1 any)
  // never comes.
  void muteReply(std::uint8_t command, int subCode = -1) { muted_.insert({command, subCode}); }

  // Restarts (see SimPeripheral) into its bootloader: named kBootloaderName,
  // with the bootloader's table, answering no frame, and advertising: the
  // system knows the application, not the bootloader.
  void restartIntoBootloader(double downtime);
  // Restarts into its application, running image A or B, under its own name,
  // table and presence; serial number, chip, checksums and key map stay.
  void restartIntoApplication(bool imageA, double downtime);
  bool inBootloader() const { return inBootloader_; }

  // Key map of the game CJZC: 102 bytes in eight records of 14.
  const Data& keymap() const { return keymap_; }
  void setKeymap(Data keymap) { keymap_ = std::move(keymap); }
  const LinkTiming& linkTiming() const { return timing_; }
  void setLinkTiming(const LinkTiming& timing) { timing_ = timing; }
  // The connection arguments as last taken (minimum and maximum interval,
  // latency, time-out, delay); empty until the device takes a set.
  const std::vector<std::uint16_t>& connectArgs() const { return connectArgs_; }
  // --- Firmware updates ------------------------------------------------------
  // What goes wrong with the next update, once; clearFirmwareFaults() ends them.
  struct FirmwareFaults {
    // Vendor update: the acknowledgement of this block never comes.
    std::optional<std::int32_t> loseAckOfBlock;
    // Vendor update: the acknowledgement of this block names another index.
    std::optional<std::int32_t> wrongAckOfBlock;
    // Vendor update: from this block on, every acknowledgement names the
    // next index, however often the block comes again.
    std::optional<std::int32_t> wrongAcksFromBlock;
    // Either update: the link drops when this block arrives.
    std::optional<std::int32_t> disconnectAtBlock;
    // Either update: the whole image arrives, and the device refuses it.
    bool rejectImage = false;
    // TI update: the device restarts into the new image and never comes back.
    bool restartNeverReturns = false;
  };
  void setFirmwareFaults(FirmwareFaults faults) { faults_ = std::move(faults); }
  void clearFirmwareFaults() { faults_ = {}; }
  // The image the first-generation device runs: the blocks of its last
  // complete update, zero fill included (it never learns the exact length).
  const Data& vendorFirmware() const { return vendorFirmware_; }
  // The image in slot A or B of a TI-chip device: as its header declares it
  // (the blocks the update carried).
  const Data& tiImageInSlot(bool slotA) const { return slotA ? tiSlotA_ : tiSlotB_; }
  // TI-chip devices take this long to restart into a new image.
  static constexpr double kImageRestartDowntime = 1.5;

  // The touch pad's report mode as last asked: 1 points, 2 offsets.
  int touchPadMode() const { return touchPadMode_; }
  // Records written by the central and acknowledged, by index.
  const std::vector<Data>& receivedRecords() const { return receivedRecords_; }

 protected:
  void onWrite(const Write& write) override;
  bool isMuted(std::uint8_t command, int subCode) const;

 private:
  void reply(std::uint8_t command, const Data& payload, double delay = kReplyDelay);
  void answer(const Data& request);
  void answerLinkTest(const Data& request);
  void takeVendorBlock(const Data& message);
  void takeTiIdentify(const Data& message);
  void takeTiBlock(const Data& message);

  FramedDeviceDescription description_;
  std::size_t notificationSize_ = kDefaultNotificationSize;
  std::set<std::pair<std::uint8_t, int>> muted_;
  Data keymap_;
  std::vector<Data> receivedRecords_;
  int touchPadMode_ = 1;
  LinkTiming timing_;
  std::vector<std::uint16_t> connectArgs_;
  bool inBootloader_ = false;
  FirmwareFaults faults_;
  // Vendor update in progress: the count the device was told, the next block
  // it waits for, and the blocks so far.
  std::optional<std::int32_t> vendorBlocks_;
  std::int32_t vendorNext_ = 0;
  Data vendorReceived_;
  Data vendorFirmware_;
  // TI update in progress: the blocks the identify message announced.
  std::optional<std::int32_t> tiBlocks_;
  std::int32_t tiNext_ = 0;
  std::uint16_t tiVersion_ = 0;
  Data tiReceived_;
  Data tiSlotA_;
  Data tiSlotB_;
  Presence applicationPresence_ = Presence::Advertising;
};

}  // namespace sim
