#pragma once
// The digests and the one public-key operation the library needs, over
// OpenSSL 3's EVP interface (no deprecated calls): MD5 of texts and files, and
// the raw RSA public-key operation that recovers a signed block; SHA-256 of
// texts where a name must not be forged from outside.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat::crypto {

// MD5 of the bytes, as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
// SHA-256 of the bytes, as 64 lower-case hexadecimal digits: where two inputs
// must never be made to give one answer (file names of cached downloads).
std::string sha256Hex(std::string_view bytes);
// MD5 of a file's bytes, read in chunks of `chunk` bytes; nothing when the file
// cannot be opened or read.
std::optional<std::string> md5HexOfFile(const std::filesystem::path& path, std::size_t chunk = 256);

// The raw RSA public-key operation (block ^ e mod n, no padding removed) with
// a PEM SubjectPublicKeyInfo key. The answer is as long as the modulus, with
// its leading zero bytes, so that a caller can check the whole padded block.
// Nothing when the key does not read or is no RSA key, or when the block is
// not exactly as long as the modulus or not below it.
std::optional<std::string> rsaPublicRaw(std::string_view block, std::string_view pemPublicKey);

// PKCS#1 v1.5 asks a type-1 block for at least eight padding bytes.
inline constexpr std::size_t kMinPkcs1Padding = 8;
// The payload of a whole recovered block when it is exactly a PKCS#1 v1.5
// type-1 block: 00 01, at least eight FF, 00, payload. Nothing for any other
// block: a type-2 block, short padding, a missing separator, leading bytes.
std::optional<std::string> pkcs1Type1Payload(std::string_view block);

}  // namespace plat::crypto
