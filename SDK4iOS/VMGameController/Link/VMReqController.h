#pragma once
// Requests to the brand's devices: each operation builds one frame and writes
// it once through the BLE central to the peripheral and characteristic the
// caller gives (as a rule the record's SEND characteristic). The device
// answers with a frame of the same command byte, which the engine's reply
// dispatch takes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ble/Characteristic.h"
#include "platform/ble/Gatt.h"
#include "platform/ble/Peripheral.h"

class VMReqController {
 public:
  using Peripheral = std::shared_ptr<plat::ble::Peripheral>;
  using Characteristic = std::shared_ptr<plat::ble::Characteristic>;

  static void setSppOnly(const Peripheral& p, const Characteristic& c);                        // 67 05 dd 10 59
  static void setNewDeviceSppOnly(const Peripheral& p, const Characteristic& c);               // 67 05 dd 00 49
  static void setHidOnly(const Peripheral& p, const Characteristic& c);                        // 67 05 dd 20 69
  static void setHIDandSPP(const Peripheral& p, const Characteristic& c);                      // 67 05 dd 30 79
  static void reqSerialNumber(const Peripheral& p, const Characteristic& c);                   // 67 04 da 45
  static void reqFirmwareVersion(const Peripheral& p, const Characteristic& c);                // 67 05 dc 00 48
  static void reqControllChip(const Peripheral& p, const Characteristic& c);                   // 67 05 dc 02 4a
  static void reqCommunicationsProtocolVersion(const Peripheral& p, const Characteristic& c);  // 67 05 dc 03 4b
  static void reqBtFirmwareVersion(const Peripheral& p, const Characteristic& c);              // 67 05 dc 04 4c
  // The same bytes as reqBtFirmwareVersion: the answer's length tells them
  // apart (0x0e for the image information).
  static void reqTI_currentImagAndCheckSum(const Peripheral& p, const Characteristic& c);
  static void reqKeyTable(const Peripheral& p, const Characteristic& c);            // 67 04 db 46
  static void reqMouseDPI(const Peripheral& p, const Characteristic& c);            // 67 04 e8 53
  static void reqTouchPadPointMode(const Peripheral& p, const Characteristic& c);   // 67 05 be 01 2b
  static void reqTouchPadOffsetMode(const Peripheral& p, const Characteristic& c);  // 67 05 be 02 2c
  static void reqTarn_BDDADDR(const Peripheral& p, const Characteristic& c);        // 67 04 ab 16
  static void reqTarnTestData(const Peripheral& p, const Characteristic& c);        // 67 04 ac 17
  // 67 04 ae 19 and 16 zero bytes.
  static void reqTarnConnectArgs(const Peripheral& p, const Characteristic& c);
  // 67 0e ad, five values of 16 bits low byte first, sum8, six zero bytes: the
  // length byte counts the first 14 bytes only. Values outside 0..65534 go as 0.
  static void reqSetTarnConnectArgs(const Peripheral& p, std::int64_t minInterval, std::int64_t maxInterval,
                                    std::int64_t latency, std::int64_t timeout, std::int64_t delaytime,
                                    const Characteristic& c);
  static void reqTI_JumpToImageA(const Peripheral& p, const Characteristic& c);  // 67 04 aa 15
  // Not a frame: the mode as two bytes, low byte first, to the communication-
  // mode characteristic "fff6".
  static void setNewBle2Mode(std::int64_t mode, const Peripheral& p, const Characteristic& c);

  // Four lower-case hex digits, high byte first; "0000" outside 0..65534.
  static std::string twobyteHexstringFromInt(std::int64_t value);
  // The low byte of the sum of two-digit hex texts, as two digits.
  static std::string checksumWithBytestring(const std::vector<std::string>& bytes);
  static plat::ble::Data hexToBytes(std::string_view hex);

 private:
  static void send(const plat::ble::Data& data, const Peripheral& p, const Characteristic& c);
};
