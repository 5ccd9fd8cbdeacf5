#include "platform/services/Crypto.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <array>
#include <fstream>
#include <memory>
#include <vector>

namespace plat::crypto {
namespace {

struct MdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};

std::string hex(const unsigned char* bytes, std::size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0xf]);
  }
  return out;
}

// One digest of `md` over pieces fed by `feed`; nothing when OpenSSL refuses.
template <class Feed>
std::optional<std::string> digestOf(const EVP_MD* md, Feed&& feed) {
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return std::nullopt;
  const bool fed =
      feed([&](const void* data, std::size_t length) { return EVP_DigestUpdate(ctx.get(), data, length) == 1; });
  if (!fed) return std::nullopt;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1) return std::nullopt;
  return hex(digest.data(), length);
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
  auto digest = digestOf(EVP_md5(), [&](auto update) { return update(bytes.data(), bytes.size()); });
  // A digest over memory fails only when OpenSSL cannot allocate its context.
  return digest ? *digest : std::string();
}

std::string sha256Hex(std::string_view bytes) {
  auto digest = digestOf(EVP_sha256(), [&](auto update) { return update(bytes.data(), bytes.size()); });
  return digest ? *digest : std::string();
}

std::optional<std::string> md5HexOfFile(const std::filesystem::path& path, std::size_t chunk) {
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path)) return std::nullopt;
  std::vector<char> buffer(chunk == 0 ? 256 : chunk);
  return digestOf(EVP_md5(), [&](auto update) {
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const auto got = static_cast<std::size_t>(in.gcount());
      if (got > 0 && !update(buffer.data(), got)) return false;
    }
    return in.eof() && !in.bad();
  });
}

std::optional<std::string> rsaPublicRaw(std::string_view block, std::string_view pemPublicKey) {
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pemPublicKey.data(), static_cast<int>(pemPublicKey.size())));
  if (!bio) return std::nullopt;
  std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) return std::nullopt;
  const int modulusBytes = EVP_PKEY_get_size(key.get());
  if (modulusBytes <= 0 || block.size() != static_cast<std::size_t>(modulusBytes)) return std::nullopt;

  std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  if (!ctx || EVP_PKEY_verify_recover_init(ctx.get()) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_NO_PADDING) != 1)
    return std::nullopt;
  std::string out(static_cast<std::size_t>(modulusBytes), '\0');
  std::size_t outLength = out.size();
  const auto* in = reinterpret_cast<const unsigned char*>(block.data());
  if (EVP_PKEY_verify_recover(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &outLength, in, block.size()) !=
      1)
    return std::nullopt;
  // Without padding the result is the whole modulus width; keep it so, zeros first.
  if (outLength < out.size()) {
    out.insert(0, out.size() - outLength, '\0');
    out.resize(static_cast<std::size_t>(modulusBytes));
  }
  return out;
}

std::optional<std::string> pkcs1Type1Payload(std::string_view block) {
  if (block.size() < 2 + kMinPkcs1Padding + 1 || block[0] != '\x00' || block[1] != '\x01') return std::nullopt;
  std::size_t i = 2;
  while (i < block.size() && block[i] == '\xff') ++i;
  if (i - 2 < kMinPkcs1Padding || i >= block.size() || block[i] != '\x00') return std::nullopt;
  return std::string(block.substr(i + 1));
}

}  // namespace plat::crypto
