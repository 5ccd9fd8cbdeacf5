#pragma once
// The protocol engine of one brand controller. Every value the central
// receives for the controller's device enters here; the engine routes it by
// characteristic, takes frames out of the framed characteristics' byte stream
// (its own reassembler: devices never share one), and dispatches each frame
// by command to the model's report hooks or to its own reply handlers. It
// also runs the device-information queue and the key-map transfer.
//
// Frames stay bytes from the notified value to the model's report hook; the
// engine's own reply handlers, which keep what they read as text, get the
// frame as lower-case hex text (two digits per byte: frame byte n is
// characters 2n and 2n+1).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/BLE/VMNewBLEDevice.h"
#include "SDK4iOS/VMGameController/Controllers/VMDeviceInfoModel.h"
#include "SDK4iOS/VMGameController/Link/BTTransferManagerDelegate.h"
#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"
#include "platform/ble/Gatt.h"
#include "platform/foundation/PendingValues.h"

namespace plat {
class Timer;
}

class BTTransferManager : public std::enable_shared_from_this<BTTransferManager> {
 public:
  using Data = plat::ble::Data;

  // A frame that has begun but not ended within this time will not end: its
  // start byte was garbage or its length byte wrong. Real devices send the
  // parts of one frame in back-to-back notifications, a few ms apart.
  static constexpr double kPartialFrameTimeout = 0.5;
  // Each asked question waits this long for its answer.
  static constexpr double kReplyTimeout = 2.0;
  // The key map of the game CJZC: eight records of 14 bytes carry 102 bytes.
  static constexpr std::size_t kKeymapRecordSize = 14;
  static constexpr std::size_t kKeymapRecords = 8;
  static constexpr std::size_t kKeymapSize = 102;

  // One row of the reply dispatch table.
  struct Route;

  static std::shared_ptr<BTTransferManager> create();
  ~BTTransferManager();

  // Every received value, with its characteristic's UUID in lower case.
  void recvBLEData(const Data& data, const std::string& characteristicUUID);
  static std::string bleDataAnalysis(const Data& data);
  // Dispatch of one complete frame, as bytes or as hex text.
  void dataAnalyse(std::span<const std::uint8_t> frame);
  void dataAnalyse(const std::string& frame);
  void newDataAnalyse(const ReceivedBytes& value);
  static std::string getOkStr() { return "6704ed58"; }
  // Before the model is removed: a firmware update in progress fails at once
  // (updateFail 0): the link it ran on is gone. A TI image push also clears
  // the update state, as the device will not come back to carry on.
  void willDealloc();

  // --- Vendor block update ----------------------------------------------------
  // The image goes to the send characteristic in 96-byte blocks, each sent
  // once the device acknowledged the one before: start (ea), count (eb), then
  // one block per acknowledgement (ec), until the device says 67 04 ed 58.
  // The device sets the pace, but every step waits at most
  // kUpdateReplyTimeout for its answer (a block for its own acknowledgement,
  // however often a wrong one has it sent again): then the update fails,
  // with 1 when the device had every block and did not take the image, else
  // 0 (cut short: the link is gone or the device stopped answering).
  //
  // A device answers a block within a connection event or two; it sends the
  // finish frame only after it has checked and written the whole image,
  // which takes it a few seconds. Ten seconds of silence at any step means
  // it is not coming back to this update.
  static constexpr double kUpdateReplyTimeout = 10.0;
  using Peripheral = std::shared_ptr<plat::ble::Peripheral>;
  void startUpdateDeviceWithUpdata(const Data& image);
  // The device is ready for the count (ea).
  void update2(const Peripheral& peripheral);
  // The device is ready for blocks (eb).
  void update3(const Peripheral& peripheral);
  // A block acknowledgement (ec), as frame text.
  void recvUpdateData(const std::string& frame, const Peripheral& peripheral);
  void updateRoop(std::int32_t index, const Peripheral& peripheral);
  std::int32_t numberOfCheck() const { return numberOfCheck_; }
  // The finish frame 67 04 ed 58: the device took the image.
  void vendorUpdateFinished();
  // The frame dispatch's entries into the vendor update.
  void onUpdateReadyForCount(const std::string&) { update2(device_ ? device_->peripheral() : nullptr); }
  void onUpdateReadyForBlocks(const std::string&) { update3(device_ ? device_->peripheral() : nullptr); }
  void onUpdateAcknowledged(const std::string& frame) {
    recvUpdateData(frame, device_ ? device_->peripheral() : nullptr);
  }

  // --- TI image push ----------------------------------------------------------
  // The pace of the push: the device is not waited for, so blocks go out at a
  // rate its image service is known to keep up with.
  static constexpr double kTiFirstTick = 0.1;
  static constexpr double kTiTickInterval = 0.12;
  static constexpr int kTiBlocksPerTick = 4;
  // Pushes the image into the slot the device does not run: the identify
  // message, then four 16-byte blocks per tick. An image whose header does
  // not describe it (too short, no block, blocks beyond its end) fails at
  // once on the main queue, with nothing written. A push that ends the
  // update (steps 0 and 3) succeeds once the device is back running it, and
  // fails (1) when it comes back without it or not at all.
  void startUpdateTiDeviceOtherImage(const Data& image);
  void refreshUpdateTiDevice();
  bool inProgramming() const { return inProgramming_; }

  // --- Device-information queue ---------------------------------------------
  // Steps 0..8 each ask their question when its flag is on and wait
  // kReplyTimeout for the answer (a step passed over waits 0 s, the new
  // devices' SPP switch 1 s to settle); step 9 hands the record to the model
  // (setDeviceInfo). An answer moves the queue on only while its own step
  // waits: a late one is still stored in the record.
  void startInitReqQueueWithSppOnly(bool sppOnly, bool newSppOn, bool keyTable, bool serialNumber, bool firmwareVersion,
                                    bool controllChip, bool communicationsProtocolVersion, bool btFirmwareVersion,
                                    bool ti_image_checksum);
  // Takes the next step.
  void reqDeviceInfo();
  void timeout();
  void setSppOnlyReturn(const std::string& frame);
  void setNewSppOnReturn(const std::string& frame);
  void setKeyTable(const std::string& frame);
  void setTheSerialNumber(const std::string& frame);
  void setTheBattery(const std::string& /*frame*/) {}
  void setTheFirmwareVersion(const std::string& frame);
  void setTheControllChip(const std::string& frame);
  void setTheCommunicationsProtocolVersion(const std::string& frame);
  void setTheBtfirwareVersion(const std::string& frame);
  void setTiBLEInfo(const std::string& frame);
  // The fff0 protocol's information characteristic, read once.
  void recvDeviceInfo(const Data& value);

  std::int64_t reqDeviceInfoType() const { return reqDeviceInfoType_; }
  void setReqDeviceInfoType(std::int64_t step) { reqDeviceInfoType_ = step; }
  const std::shared_ptr<VMDeviceInfoModel>& deviceInfoModel() const { return deviceInfoModel_; }
  const std::shared_ptr<plat::Timer>& timeoutTimer() const { return timeoutTimer_; }

  // --- Key map of the game CJZC ---------------------------------------------
  // Written one record frame per acknowledgement of the one before; read as
  // the device's eight record frames, kept per engine. Indexes outside the
  // transfer are dropped.
  void reqCJZCkeymap();
  void setCJZCKeymap(const Data& keymap);
  // A record frame from the device (command 97), as bytes.
  void recvCJZCkeymap(const Data& frame);
  // The device's acknowledgement of a written record (command 98).
  void recvCJZCBack(const std::string& frame);
  const std::vector<Data>& cjzcDatasWaitToSend() const { return cjzcDatasWaitToSend_; }

  const std::shared_ptr<VMNewBLEDevice>& device() const { return device_; }
  void setDevice(std::shared_ptr<VMNewBLEDevice> device) { device_ = std::move(device); }
  std::shared_ptr<BTTransferManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<BTTransferManagerDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  BTTransferManager() = default;
  // A frame whose delivery waits for a main-queue turn.
  struct Deferred {
    const Route* route = nullptr;
    bool barrier = false;
  };
  void deliver(const Route& route, bool barrier, std::span<const std::uint8_t> frame);
  void deliverDeferred(std::uint64_t ticket);
  void partialFrameTimedOut(plat::Timer&);
  void timeoutFired(plat::Timer&) { timeout(); }
  void startTimeout(double seconds);
  // Whether the answer of `step` is the one the queue waits for.
  bool isPendingStep(std::int64_t step) const { return reqDeviceInfoType_ == step + 1; }
  void write(const Data& data);

  std::shared_ptr<VMNewBLEDevice> device_;
  std::weak_ptr<BTTransferManagerDelegate> delegate_;
  DeviceFrame::Reassembler reassembler_;
  plat::PendingValues<Deferred> deferred_;
  std::shared_ptr<plat::Timer> partialFrameTimer_;
  // Queued deliveries a key report must not overtake: key tables, and key
  // reports already held back behind one.
  int keyReportBarriers_ = 0;

  std::array<bool, 9> needReq_{};
  std::int64_t reqDeviceInfoType_ = 0;
  std::shared_ptr<plat::Timer> timeoutTimer_;
  std::shared_ptr<VMDeviceInfoModel> deviceInfoModel_ = std::make_shared<VMDeviceInfoModel>();

  // Eight records of 14 bytes; the first 102 make the map.
  std::array<std::uint8_t, kKeymapRecordSize * kKeymapRecords> keymapStore_{};
  std::vector<Data> cjzcDatasWaitToSend_;

  Data updataFile_;
  std::int32_t dataSize_ = 0;
  std::int32_t numberOfCheck_ = 0;
  std::int32_t needAddOne_ = 0;
  // The index of the block last sent; empty before the first.
  std::optional<std::uint8_t> higtBit_;
  std::optional<std::uint8_t> lowBit_;
  // The wait for the device's next answer, and the failure code if it ends.
  std::shared_ptr<plat::Timer> updateReplyTimer_;
  std::int32_t updateFailCode_ = 0;
  void waitForUpdateReply(std::int32_t failCode);
  // Writes block `index` and reports its progress; NO when the image has no
  // such block.
  bool sendUpdateBlock(std::int32_t index);
  void updateReplyTimedOut(plat::Timer&);
  // Ends the vendor update: no more waiting, and stray answers change nothing.
  void endVendorUpdate();

  // Ends the push in progress with updateFail 0 and clears the update state.
  void failTiImagePush();
  // A push that ended a whole update: its success waits for the device to
  // run the image (VMGCGlobal::awaitImageTaken).
  void awaitImageTaken();
  // The device information just gathered, to a wait for the image it runs.
  void tellImageRunning();
  void tiTick(plat::Timer&) { refreshUpdateTiDevice(); }
  void scheduleTiTick(double seconds);
  void writeTi(const std::string& characteristic, const Data& data, bool withResponse);

  // Counts the pushes started, so that the failure of a push whose image had
  // no usable header is not told once a newer push has replaced it.
  std::uint64_t tiPushes_ = 0;
  // The image of the push in progress, let go when it ends.
  Data ti_updateData_;
  bool inProgramming_ = false;
  bool canceled_ = false;
  std::int32_t cur_ = 0;
  std::int32_t total_ = 0;
  std::int32_t nBlocks_ = 0;
  std::int32_t nBytes_ = 0;
  std::int32_t iBlocks_ = 0;
  std::int32_t iBytes_ = 0;
  // Texts of the device record, taken at start; BLEUtility matches them.
  std::string ti_sevice_UUID_;
  std::string ti_identify_UUID_;
  std::string ti_block_UUID_;
  std::shared_ptr<plat::Timer> tiTimer_;
};
