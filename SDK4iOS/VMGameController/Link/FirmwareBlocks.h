#pragma once
// The byte layouts of the two firmware-update roads, kept apart from the
// engine that paces them so that both can be checked on their own (and
// fuzzed): the vendor road's acknowledged 96-byte blocks on the framed send
// characteristic, and the TI road's image header, identify message and
// 16-byte blocks on the image service.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/ble/Gatt.h"

namespace FirmwareBlocks {

// --- Vendor block update ------------------------------------------------------

inline constexpr std::size_t kVendorBlockSize = 96;
// Index (2), image bytes (96), sum (2).
inline constexpr std::size_t kVendorMessageSize = 100;
// The count and every index travel as 16 bits.
inline constexpr std::size_t kVendorMaxBlocks = 0xFFFF;

// Whole blocks W and the block count N (W plus a last, partial block).
struct VendorCount {
  std::int32_t whole = 0;
  std::int32_t blocks = 0;
  bool partialLast = false;
};
VendorCount vendorCount(std::size_t imageSize);
// Images the update can carry: not empty, and no more blocks than 16 bits count.
bool vendorImageFits(std::size_t imageSize);
// 67 06 eb N-high N-low sum.
plat::ble::Data vendorCountFrame(std::int32_t blocks);
// Block `index` of the image, zero-filled past its end; empty when the block
// lies wholly beyond the image.
plat::ble::Data vendorBlockMessage(const plat::ble::Data& image, std::int32_t index);
// The index an acknowledgement frame (0xec) names in its bytes 3 and 4.
std::optional<std::uint16_t> vendorAcknowledgedIndex(const plat::ble::Data& frame);

// --- TI OAD image update ------------------------------------------------------

inline constexpr std::size_t kTiHeaderSize = 12;
inline constexpr std::size_t kTiBlockSize = 16;
inline constexpr std::size_t kTiIdentifySize = 12;
inline constexpr std::size_t kTiBlockMessageSize = 2 + kTiBlockSize;

struct TiHeader {
  std::uint16_t ver = 0;
  // Image length in 4-byte words; blocks = len / 4.
  std::uint16_t len = 0;
  std::array<std::uint8_t, 4> uid{};
  std::int32_t blocks() const { return len / 4; }
};

// The header of an image the push can carry: a whole header, at least one
// block, and every block it declares inside the file. Anything else would
// either never end (no block) or read beyond the image.
std::optional<TiHeader> tiHeaderOf(const plat::ble::Data& image);
plat::ble::Data tiIdentifyMessage(const TiHeader& header);
// Block `index`: its index little-endian, then its 16 image bytes. The image
// must hold the block (tiHeaderOf has checked that for every declared block).
plat::ble::Data tiBlockMessage(const plat::ble::Data& image, std::int32_t index);

}  // namespace FirmwareBlocks
