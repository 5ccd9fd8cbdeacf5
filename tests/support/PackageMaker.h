#pragma once
// Builds zip archives and signed patch packages for tests, with an RSA key
// pair made at test time (never a key of the product). Suites that include it
// link OpenSSL's libcrypto and minizip.
#include <openssl/evp.h>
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
