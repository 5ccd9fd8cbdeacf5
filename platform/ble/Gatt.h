#pragma once
// Plain GATT vocabulary shared by the central's objects and the simulated
// radio: values, property bits, write types and a peer's table of services.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ble/UUID.h"

namespace plat::ble {

// A characteristic value or any other run of bytes on the air.
using Data = std::vector<std::uint8_t>;

// Property bits of a characteristic, as the attribute protocol numbers them.
enum CharacteristicProperty : std::uint8_t {
  kPropertyBroadcast = 0x01,
  kPropertyRead = 0x02,
  kPropertyWriteWithoutResponse = 0x04,
  kPropertyWrite = 0x08,
  kPropertyNotify = 0x10,
  kPropertyIndicate = 0x20,
};

enum class WriteType { WithResponse, WithoutResponse };

enum class ManagerState { Unknown, Resetting, Unsupported, Unauthorized, PoweredOff, PoweredOn };

enum class PeripheralState { Disconnected, Connecting, Connected, Disconnecting };

// Keys of an advertisement's data dictionary.
inline constexpr const char* kAdvertisementLocalName = "localName";
inline constexpr const char* kAdvertisementServiceUUIDs = "serviceUUIDs";
inline constexpr const char* kAdvertisementIsConnectable = "isConnectable";

// A peer's GATT table as it describes itself to the radio.
struct GattCharacteristic {
  UUID uuid;
  std::uint8_t properties = 0;
  // The user description a device would carry in its descriptor; for people
  // reading traces, never matched by the central.
  std::string description;
};

struct GattService {
  UUID uuid;
  std::vector<GattCharacteristic> characteristics;
};

}  // namespace plat::ble
