#pragma once
// Characteristic operations by service and characteristic UUID, for code that
// holds a peripheral but no characteristic objects (the TI image update). Each
// operation acts on every matching characteristic of every matching service
// among those already discovered; UUID texts that are no UUID match nothing.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ble/Gatt.h"
#include "platform/ble/Peripheral.h"

class BLEUtility {
 public:
  using Peripheral = std::shared_ptr<plat::ble::Peripheral>;
  using UUID = plat::ble::UUID;

  static void writeNoResponseCharacteristic(const Peripheral& peripheral, std::string_view sUUID,
                                            std::string_view cUUID, const plat::ble::Data& data);
  static void writeNoResponseCharacteristic(const Peripheral& peripheral, const UUID& sCBUUID, const UUID& cCBUUID,
                                            const plat::ble::Data& data);
  static void writeCharacteristic(const Peripheral& peripheral, std::string_view sUUID, std::string_view cUUID,
                                  const plat::ble::Data& data);
  static void writeCharacteristic(const Peripheral& peripheral, const UUID& sCBUUID, const UUID& cCBUUID,
                                  const plat::ble::Data& data);
  static void readCharacteristic(const Peripheral& peripheral, std::string_view sUUID, std::string_view cUUID);
  static void readCharacteristic(const Peripheral& peripheral, const UUID& sCBUUID, const UUID& cCBUUID);
  static void setNotificationForCharacteristic(const Peripheral& peripheral, std::string_view sUUID,
                                               std::string_view cUUID, bool enable);
  static void setNotificationForCharacteristic(const Peripheral& peripheral, const UUID& sCBUUID, const UUID& cCBUUID,
                                               bool enable);
  // The notify bit (0x10) of the first matching characteristic; NO when none matches.
  static bool isCharacteristicNotifiable(const Peripheral& peripheral, const UUID& sCBUUID, const UUID& cCBUUID);
  // The system version compares numerically not lower than "7.0".
  static bool runningiOSSeven();

 private:
  // The system version the UI platform's device class reports for the
  // current device (its `systemVersion`), as the system's own check reads it.
  static std::string systemVersion();
};
