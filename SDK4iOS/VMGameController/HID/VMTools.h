#pragma once
// The name pairing of the brand's pads connected over classic Bluetooth: from
// a pad's name and address, the name under which the same pad advertises
// over BLE, so that the connection policy picks exactly that pad's
// advertisement. Some models add a pairing code made from the address.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"

class VMTools {
 public:
  static constexpr const char* kAddressError = "original string error.";

  // One hexadecimal digit, either case -> 0..15; any other text -> 0.
  static int VMToolsHexString2DecNumber(std::string_view digit);
  // The six-character pairing code of an address ("00:11:22:33:44:55" ->
  // "02468A"): each pair of characters summed as hex digits (g..u count 0)
  // and written as a base-31 digit "0".."9", "A".."U". An address that is not
  // twelve characters of that alphabet once the colons are gone gives
  // kAddressError.
  static std::string VMToolsEncryptString(std::string_view address);
  // {"name", "address"} -> the expected BLE name, or none for a name of no
  // known model or a device without both texts.
  static std::optional<std::string> VMToolsHIDEncryptAddressStringByDictionary(const plat::Json& device);
  // One expected name per device that has one, in order.
  static std::vector<std::string> VMToolsHIDEncryptAddressStringByArray(const plat::Json& devices);
};
