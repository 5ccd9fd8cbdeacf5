#pragma once
// Firmware images for the update tests: a vendor image of any size, the form
// the device keeps it in, and TI OAD images whose header says what the test
// wants.
#include <cstddef>
#include <cstdint>

#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"
#include "platform/ble/Gatt.h"

inline plat::ble::Data vendorImage(std::size_t size) {
  plat::ble::Data image(size);
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i % 251 + 3);
  return image;
}

// The image as the device keeps it: whole blocks, zero-filled.
inline plat::ble::Data asBlocks(plat::ble::Data image) {
  image.resize(FirmwareBlocks::vendorCount(image.size()).blocks * FirmwareBlocks::kVendorBlockSize, 0);
  return image;
}

// An image whose header declares `len` words, `size` bytes in all; the
// version's lowest bit names its slot (A even, B odd).
inline plat::ble::Data oadImage(std::uint16_t ver, std::uint16_t len, std::size_t size) {
  plat::ble::Data image(size);
  for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 13 + ver);
  if (size >= FirmwareBlocks::kTiHeaderSize) {
    image[4] = static_cast<std::uint8_t>(ver), image[5] = static_cast<std::uint8_t>(ver >> 8);
    image[6] = static_cast<std::uint8_t>(len), image[7] = static_cast<std::uint8_t>(len >> 8);
  }
  return image;
}
