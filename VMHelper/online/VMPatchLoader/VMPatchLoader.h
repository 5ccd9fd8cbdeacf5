#pragma once
// The patch package loader: runs the installed patch scripts, and downloads,
// verifies and installs a signed patch package.
//
// A package ("<contentBase>/vmhelper/<version>/v<N>.zip") holds a member
// "key", one RSA signature block, and an inner archive ("*.zip") of scripts.
// The block, opened with the patch-verification key (setting
// `patchVerificationKey`, PEM), must be exactly a PKCS#1 v1.5 type-1 block
// whose payload is the inner archive's MD5 as 32 lower-case hexadecimal
// digits. Its ".js" files are installed under their file names into
// "Library/ScriptFix/<version>/", whose "main.js" runs at every start.
//
// Everything is unpacked in a private folder made with mkdtemp in the
// temporary directory, which goes when the update ends. Scripts are
// installed all or none, even across a crash: the new set is made in
// "<version>.install" beside the installed folder and put in its place in
// one step; when a script cannot be carried over or written nothing changes,
// and the patch number is stored only after the switch.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/services/Crypto.h"

struct VMPatchError {
  std::string domain;
  std::int64_t code = 0;
  std::string description;
};

class VMPatchLoader : public plat::Object {
 public:
  static constexpr const char* kErrorDomain = "VMPatchLoaderErrorDomain";
  // An archive (the package or the inner one) does not extract.
  static constexpr std::int64_t kUnzipError = -1001;
  // The signature does not recover the inner archive's MD5.
  static constexpr std::int64_t kSignatureError = -1002;
  // A script could not be installed; the earlier scripts stay.
  static constexpr std::int64_t kInstallError = -1003;
  // The content server answered a status outside 2xx; its body is not looked at.
  static constexpr std::int64_t kStatusError = -1004;
  // A "key" member longer than this is no signature block of any key in use.
  static constexpr std::size_t kMaxSignatureBytes = 1024;

  using Callback = std::function<void(const std::optional<VMPatchError>& error)>;
  using Logger = std::function<void(const std::string& text)>;

  VMPatchLoader() : plat::Object("VMPatchLoader") {}

  // Evaluates "main.js" of the script directory, when there is one (answers
  // whether there is). A script error is given in `scriptError`.
  static bool run(std::string* scriptError = nullptr);
  // Downloads, verifies and installs patch `version`; `callback` is called
  // once, on the main queue, with nothing on success. An answer outside 2xx
  // is kStatusError whatever its body, and changes nothing.
  static void updateToVersion(std::int64_t version, Callback callback);
  // The installed patch number (user default "ScriptFixVersion_<version>"), 0 when none.
  static std::int64_t currentVersion();
  static std::filesystem::path fetchScriptDirectory();
  static std::optional<std::string> fileMD5(const std::filesystem::path& path);
  static void setLogger(Logger logger);

  // YES when a recovered block is exactly a PKCS#1 v1.5 type-1 block whose
  // payload is `md5` written as 32 lower-case hexadecimal digits. Inline, so
  // that its fuzz target needs only the platform.
  static bool signatureBlockMatches(std::string_view block, std::string_view md5) {
    const auto payload = plat::crypto::pkcs1Type1Payload(block);
    return payload && isDigestText(*payload) && *payload == md5;
  }
  static bool isDigestText(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text)
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
  }

  static std::string describe(const VMPatchError& error);

 private:
  static std::shared_ptr<VMPatchLoader> shared();
  static void log(const std::string& text);
  // The update's work once the package's bytes are here.
  static std::optional<VMPatchError> install(std::int64_t version, const std::string& package,
                                             const std::filesystem::path& folder);

  Logger logger_;
};
