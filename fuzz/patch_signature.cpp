// The signature of a patch package: whatever block the RSA operation recovers,
// only an exact PKCS#1 v1.5 type-1 block carrying the digest text verifies.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "VMHelper/online/VMPatchLoader/VMPatchLoader.h"
#include "platform/services/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view block(reinterpret_cast<const char*>(data), size);
  const auto payload = plat::crypto::pkcs1Type1Payload(block);
  if (payload) {
    // The block is 00 01, eight or more FF, 00, then the payload.
    if (block.size() < 11 + payload->size() || block[0] != '\0' || block[1] != '\x01') __builtin_trap();
    const std::size_t separator = block.size() - payload->size() - 1;
    if (block[separator] != '\0' || block.substr(separator + 1) != *payload) __builtin_trap();
    for (std::size_t i = 2; i < separator; ++i)
      if (block[i] != '\xff') __builtin_trap();
  }
  const std::string digest = plat::crypto::md5Hex(block);
  const bool matches = VMPatchLoader::signatureBlockMatches(block, digest);
  if (matches != (payload && *payload == digest)) __builtin_trap();
  // A payload that is a digest text verifies against exactly that digest.
  if (payload && VMPatchLoader::isDigestText(*payload) && !VMPatchLoader::signatureBlockMatches(block, *payload))
    __builtin_trap();
  return 0;
}
