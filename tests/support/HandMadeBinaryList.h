#pragma once
// Binary property lists made by hand, object by object, as another writer
// (the game's platform) lays them out: objects in the order given, object 0
// at the top, each equal value written once and named from every place it
// stands where the test makes it so; references as wide as the test writes
// them, offsets as wide as the objects need.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace hand_made {

// Bytes as they stand, NUL and all.
inline std::string bytesOf(std::initializer_list<int> bytes) {
  std::string out;
  for (const int b : bytes) out += static_cast<char>(b);
  return out;
}

// A number of `width` bytes, big-endian.
inline std::string bigEndianBytes(std::uint64_t v, std::size_t width) {
  std::string out;
  for (std::size_t k = width; k > 0; --k) out += static_cast<char>(v >> (8 * (k - 1)) & 0xFF);
  return out;
}

// The document of the objects (each its marker and bytes, with its
// references `refSize` bytes wide): magic, objects, offsets, trailer.
inline std::string binaryListOf(const std::vector<std::string>& objects, std::size_t refSize = 1) {
  std::string doc = "bplist00";
  std::vector<std::size_t> offsets;
  for (const auto& o : objects) {
    offsets.push_back(doc.size());
    doc += o;
  }
  const std::size_t table = doc.size();
  const std::size_t offsetSize = table < 0x100 ? 1 : table < 0x10000 ? 2 : 4;
  for (const std::size_t offset : offsets) doc += bigEndianBytes(offset, offsetSize);
  doc += std::string(6, '\0') + static_cast<char>(offsetSize) + static_cast<char>(refSize);
  doc += bigEndianBytes(objects.size(), 8) + bigEndianBytes(0, 8) + bigEndianBytes(table, 8);
  return doc;
}

}  // namespace hand_made
