#include "SDK4iOS/VMGameController/Link/FirmwareBlocks.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Link/DeviceFrame.h"

using plat::ble::Data;

namespace FirmwareBlocks {

VendorCount vendorCount(std::size_t imageSize) {
  VendorCount count;
  count.whole = static_cast<std::int32_t>(imageSize / kVendorBlockSize);
  count.partialLast = imageSize % kVendorBlockSize != 0;
  count.blocks = count.whole + (count.partialLast ? 1 : 0);
  return count;
}

bool vendorImageFits(std::size_t imageSize) {
  return imageSize > 0 && imageSize <= kVendorMaxBlocks * kVendorBlockSize;
}

Data vendorCountFrame(std::int32_t blocks) {
  return DeviceFrame::make(0xeb, {static_cast<std::uint8_t>(blocks >> 8), static_cast<std::uint8_t>(blocks)});
}

Data vendorBlockMessage(const Data& image, std::int32_t index) {
  const auto first = static_cast<std::size_t>(index) * kVendorBlockSize;
  if (index < 0 || first >= image.size()) return {};
  Data message(kVendorMessageSize, 0);
  message[0] = static_cast<std::uint8_t>(index >> 8);
  message[1] = static_cast<std::uint8_t>(index);
  const std::size_t count = std::min(kVendorBlockSize, image.size() - first);
  std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(first), count, message.begin() + 2);
  // The sum covers the zero fill too: at most 98 x 255, so 16 bits hold it.
  unsigned sum = 0;
  for (std::size_t i = 0; i < 98; ++i) sum += message[i];
  message[98] = static_cast<std::uint8_t>(sum >> 8);
  message[99] = static_cast<std::uint8_t>(sum);
  return message;
}

std::optional<std::uint16_t> vendorAcknowledgedIndex(const Data& frame) {
  if (frame.size() < 5) return std::nullopt;
  return static_cast<std::uint16_t>(frame[3] << 8 | frame[4]);
}

std::optional<TiHeader> tiHeaderOf(const Data& image) {
  if (image.size() < kTiHeaderSize) return std::nullopt;
  TiHeader header;
  header.ver = static_cast<std::uint16_t>(image[4] | image[5] << 8);
  header.len = static_cast<std::uint16_t>(image[6] | image[7] << 8);
  std::copy_n(image.begin() + 8, 4, header.uid.begin());
  if (header.blocks() < 1) return std::nullopt;
  if (static_cast<std::size_t>(header.blocks()) * kTiBlockSize > image.size()) return std::nullopt;
  return header;
}

Data tiIdentifyMessage(const TiHeader& header) {
  return {static_cast<std::uint8_t>(header.ver), static_cast<std::uint8_t>(header.ver >> 8),
          static_cast<std::uint8_t>(header.len), static_cast<std::uint8_t>(header.len >> 8), header.uid[0],
          header.uid[1], header.uid[2], header.uid[3],
          // 12 and 15, as every device of the brand expects them after the uid.
          0x0c, 0x00, 0x0f, 0x00};
}

Data tiBlockMessage(const Data& image, std::int32_t index) {
  const auto first = static_cast<std::size_t>(index) * kTiBlockSize;
  if (index < 0 || first + kTiBlockSize > image.size()) return {};
  Data message{static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8)};
  message.insert(message.end(), image.begin() + static_cast<std::ptrdiff_t>(first),
                 image.begin() + static_cast<std::ptrdiff_t>(first + kTiBlockSize));
  return message;
}

}  // namespace FirmwareBlocks
