#pragma once
// What the SDK knows from a device's advertised or classic-Bluetooth name
// alone. Pure class operations, callable from any thread.
//
// Most tests ignore case (name and test text lower-cased); a few are exact-case
// on purpose, because the names they separate differ only in case from names
// other makers use. An absent name is answered by the rule of each operation;
// three of them answer as if every test text had matched.
#include <cstdint>
#include <optional>
#include <string>

// The family of a device found connected to the system, from its name alone.
enum class VMSystemBLEDeviceType : std::int64_t {
  Other = 0,
  Brand = 1,  // the brand's TI-generation, Fern and Wisp devices
  Lenovo = 2,
  GK = 3,
  SUBOR = 4,  // SUBOR X6 and X8
};

class VMControllerNameManager {
 public:
  using Name = std::optional<std::string>;

  // One of the brand's BLE devices (or a Lenovo / GK pad): any case.
  static bool isTrueBLEDeviceWithName(const Name& name);
  // One of the brand's pads connected over classic Bluetooth: "Velmora "
  // and a model text, exact case. An absent name answers YES.
  static bool isTrueHIDDeviceWithName(const Name& name);
  // The family of a device found connected to the system. Only the brand's
  // test ignores case; an absent name answers the brand's.
  static VMSystemBLEDeviceType systemBLEDeviceTypeWithName(const Name& name);
  // Any case. An absent name answers YES.
  static bool isGamepadWithName(const Name& name);
  static bool isMouseWithName(const Name& name);
  static bool isGKDeviceWithName(const Name& name);
  static bool isNGBLEDeviceWithName(const Name& name);
};
