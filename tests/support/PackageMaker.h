#pragma once
// Builds zip archives and signed patch packages for tests, with an RSA key
// pair made at test time (never a key of the product). Suites that include it
// link OpenSSL's libcrypto and minizip.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/services/Crypto.h"

namespace fixture {

struct ZipMember {
  ZipMember(std::string name_, std::string bytes_, std::optional<unsigned> unixMode_ = std::nullopt)
      : name(std::move(name_)), bytes(std::move(bytes_)), unixMode(unixMode_) {}
  std::string name;
  std::string bytes;
  // Unix mode written in the external attributes (S_IFLNK | 0777 for a link), when set.
  std::optional<unsigned> unixMode;
};

// A zip archive of the members, in order, as bytes.
inline std::string zipBytes(const std::vector<ZipMember>& members, const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch.parent_path());
  zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
  if (!zip) throw std::runtime_error("zipOpen64");
  for (const auto& m : members) {
    zip_fileinfo info{};
    unsigned long madeBy = 20;
    if (m.unixMode) {
      info.external_fa = static_cast<uLong>(*m.unixMode) << 16;
      madeBy |= 3u << 8;  // made on Unix, so the mode counts
    }
    if (zipOpenNewFileInZip4_64(zip, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                madeBy, 0, 0) != ZIP_OK)
      throw std::runtime_error("zipOpenNewFileInZip4_64");
    zipWriteInFileInZip(zip, m.bytes.data(), static_cast<unsigned>(m.bytes.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  auto bytes = plat::files::read(scratch);
  std::filesystem::remove(scratch);
  return bytes ? *bytes : std::string();
}

class TestKeyPair {
 public:
  explicit TestKeyPair(unsigned bits = 1024)
      : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t{bits}), EVP_PKEY_free) {
    if (!key_) throw std::runtime_error("EVP_PKEY_Q_keygen");
  }

  // The public key as PEM SubjectPublicKeyInfo text.
  std::string publicPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key_.get());
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
  }

  // A PKCS#1 v1.5 type-1 signature block over the payload itself (no digest info).
  std::string sign(const std::string& payload) const { return privateOp(payload, RSA_PKCS1_PADDING); }
  // The raw private-key operation on a whole block, to make blocks of any padding.
  std::string rawPrivate(const std::string& block) const { return privateOp(block, RSA_NO_PADDING); }
  std::size_t blockSize() const { return static_cast<std::size_t>(EVP_PKEY_get_size(key_.get())); }

 private:
  std::string privateOp(const std::string& input, int padding) const {
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr), EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), padding) != 1)
      throw std::runtime_error("EVP_PKEY_sign_init");
    std::string out(blockSize(), '\0');
    std::size_t length = out.size();
    if (EVP_PKEY_sign(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                      reinterpret_cast<const unsigned char*>(input.data()), input.size()) != 1)
      throw std::runtime_error("EVP_PKEY_sign");
    out.resize(length);
    return out;
  }

  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
};

// An RSA public key whose modulus is exactly `modulusBytes` long, with the
// matching signing operation, made in milliseconds: the modulus is a product
// of many small primes (no key to use for anything real, but its public
// operation is the one a verifier runs), where a real key of 8192 bits and
// more takes seconds to make.
class WideTestKey {
 public:
  explicit WideTestKey(std::size_t modulusBytes) : bytes_(modulusBytes) {
    Bn n = bn(BN_new()), phi = bn(BN_new()), e = bn(BN_new()), p = bn(BN_new()), p1 = bn(BN_new());
    Ctx ctx(BN_CTX_new(), BN_CTX_free);
    BN_one(n.get());
    BN_one(phi.get());
    BN_set_word(e.get(), 65537);
    // 256-bit primes while more than 300 bits are missing, then one prime of
    // the missing width: a product is as wide as its factors together or one
    // bit less, so the modulus ends with `modulusBytes` bytes either way.
    const int bits = static_cast<int>(8 * modulusBytes);
    while (BN_num_bits(n.get()) < bits - 1) {
      const int missing = bits - BN_num_bits(n.get());
      if (!BN_generate_prime_ex2(p.get(), missing > 300 ? 256 : missing, 0, nullptr, nullptr, nullptr, ctx.get()) ||
          !BN_sub(p1.get(), p.get(), BN_value_one()))
        throw std::runtime_error("BN_generate_prime_ex2");
      if (BN_mod_word(p1.get(), 65537) == 0) continue;  // e must be invertible modulo p - 1
      BN_mul(n.get(), n.get(), p.get(), ctx.get());
      BN_mul(phi.get(), phi.get(), p1.get(), ctx.get());
    }
    d_.reset(BN_mod_inverse(nullptr, e.get(), phi.get(), ctx.get()));
    if (!d_) throw std::runtime_error("BN_mod_inverse");

    std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> build(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n.get());
    OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get());
    std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(build.get()),
                                                                   OSSL_PARAM_free);
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> pctx(
        EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    if (!pctx || EVP_PKEY_fromdata_init(pctx.get()) != 1 ||
        EVP_PKEY_fromdata(pctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
      throw std::runtime_error("EVP_PKEY_fromdata");
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> owned(key, EVP_PKEY_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_PUBKEY(bio.get(), key);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    pem_.assign(data, static_cast<std::size_t>(length));
    n_ = std::move(n);
  }

  const std::string& publicPem() const { return pem_; }
  std::size_t blockSize() const { return bytes_; }
  // A PKCS#1 v1.5 type-1 signature block over the payload itself.
  std::string sign(const std::string& payload) const {
    if (payload.size() + 11 > bytes_) throw std::runtime_error("WideTestKey: payload too long");
    const std::string block =
        std::string("\0\1", 2) + std::string(bytes_ - payload.size() - 3, '\xff') + std::string(1, '\0') + payload;
    Bn m = bn(BN_bin2bn(reinterpret_cast<const unsigned char*>(block.data()), static_cast<int>(block.size()), nullptr));
    Bn s = bn(BN_new());
    Ctx ctx(BN_CTX_new(), BN_CTX_free);
    if (!m || !BN_mod_exp(s.get(), m.get(), d_.get(), n_.get(), ctx.get())) throw std::runtime_error("BN_mod_exp");
    std::string out(bytes_, '\0');
    BN_bn2binpad(s.get(), reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(bytes_));
    return out;
  }

 private:
  using Bn = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
  using Ctx = std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)>;
  static Bn bn(BIGNUM* b) { return Bn(b, BN_free); }

  std::size_t bytes_;
  std::string pem_;
  Bn n_{nullptr, BN_free};
  Bn d_{nullptr, BN_free};
};

// A patch package: the inner archive of the scripts and its signature "key".
struct PatchPackage {
  explicit PatchPackage(std::vector<ZipMember> scripts_, std::optional<std::string> signedText_ = std::nullopt,
                        std::vector<ZipMember> extraMembers_ = {}, bool withKey_ = true)
      : scripts(std::move(scripts_)),
        signedText(std::move(signedText_)),
        extraMembers(std::move(extraMembers_)),
        withKey(withKey_) {}
  std::vector<ZipMember> scripts;         // the inner archive's members
  std::optional<std::string> signedText;  // what "key" signs; the inner archive's MD5 when unset
  std::vector<ZipMember> extraMembers;    // beside "key" and the inner archive
  bool withKey = true;
};

inline std::string patchPackageBytes(const PatchPackage& package, const TestKeyPair& keys,
                                     const std::filesystem::path& scratch) {
  const std::string inner = zipBytes(package.scripts, scratch);
  std::vector<ZipMember> outer;
  if (package.withKey)
    outer.push_back({"key", keys.sign(package.signedText ? *package.signedText : plat::crypto::md5Hex(inner))});
  outer.push_back({"scripts.zip", inner});
  for (const auto& m : package.extraMembers) outer.push_back(m);
  return zipBytes(outer, scratch);
}

}  // namespace fixture
