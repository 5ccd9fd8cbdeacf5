#include "VMHelper/online/VMPatchLoader/VMPatchLoader.h"

#include <stdlib.h>

#include <system_error>
#include <vector>

#include "VMHelper/core/VMHelperUtils.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/Crypto.h"
#include "platform/services/ScriptEngine.h"
#include "platform/services/Zip.h"

namespace {
void registerLoader(plat::Process& process) { process.runtime().registerClass("VMPatchLoader"); }
const plat::ProcessStartHook kRegisterLoader(registerLoader);

constexpr double kPackageTimeout = 20.0;

VMPatchError loaderError(std::int64_t code, std::string description) {
  return VMPatchError{VMPatchLoader::kErrorDomain, code, std::move(description)};
}

// A private folder for one update: nobody else can have made it or put links in it.
std::optional<std::filesystem::path> makePrivateFolder() {
  std::error_code ec;
  std::filesystem::create_directories(plat::paths::temporary(), ec);
  std::string templ = (plat::paths::temporary() / "patch_XXXXXX").string();
  if (!mkdtemp(templ.data())) return std::nullopt;
  return std::filesystem::path(templ);
}

// The last of the files whose name matches, as the extraction listed them.
std::optional<std::filesystem::path> lastMatching(const std::vector<std::filesystem::path>& files,
                                                  const std::function<bool(const std::filesystem::path&)>& match) {
  std::optional<std::filesystem::path> found;
  for (const auto& file : files)
    if (match(file)) found = file;
  return found;
}
}  // namespace

std::shared_ptr<VMPatchLoader> VMPatchLoader::shared() { return plat::Process::current().singleton<VMPatchLoader>(); }

void VMPatchLoader::setLogger(Logger logger) { shared()->logger_ = std::move(logger); }

void VMPatchLoader::log(const std::string& text) {
  if (const auto& logger = shared()->logger_) logger(text);
}

std::filesystem::path VMPatchLoader::fetchScriptDirectory() {
  return plat::paths::library() / "ScriptFix" / VMHelperUtils::kVersion;
}

std::int64_t VMPatchLoader::currentVersion() {
  return plat::UserDefaults::standard()->integerForKey(plat::format("ScriptFixVersion_%@", {VMHelperUtils::kVersion}));
}

std::optional<std::string> VMPatchLoader::fileMD5(const std::filesystem::path& path) {
  return plat::crypto::md5HexOfFile(path, 256);
}

std::string VMPatchLoader::describe(const VMPatchError& error) {
  return plat::format("Error Domain=%@ Code=%ld \"%@\"", {error.domain, error.code, error.description});
}

bool VMPatchLoader::run(std::string* scriptError) {
  const auto main = fetchScriptDirectory() / "main.js";
  if (!plat::files::exists(main)) return false;
  log("ScriptFix: runScript");
  auto engine = plat::ScriptEngine::shared();
  engine->start();
  engine->addExtensions({"VMPatchLoaderInclude"});
  if (auto error = engine->evaluateFile(main)) {
    if (scriptError) *scriptError = *error;
    return true;
  }
  log(plat::format("ScriptFix: evaluated script %@", {main.string()}));
  return true;
}

void VMPatchLoader::updateToVersion(std::int64_t version, Callback callback) {
  const std::string contentBase = plat::Settings::shared()->text(plat::setting::kContentBase);
  if (contentBase.empty()) {
    callback(loaderError(kUnzipError, "contentBase is not set"));
    return;
  }
  const std::string url = plat::format("%@/vmhelper/%@/v%@.zip", {contentBase, VMHelperUtils::kVersion, version});
  log(plat::format("ScriptFix: updateToVersion: %@", {version}));
  log(plat::format("ScriptFix: request file %@", {url}));
  plat::URLRequest request(url, plat::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, kPackageTimeout);
  plat::URLSession::sharedSession()
      ->dataTaskWithRequest(
          request,
          [version, callback = std::move(callback)](const plat::URLResponse& response) {
            if (response.error) {
              log(plat::format("ScriptFix: request error %@", {response.error->description}));
              callback(VMPatchError{"NSURLErrorDomain", response.error->code, response.error->description});
              return;
            }
            // An error page may carry any body, even a package it was never
            // meant to serve: only a 2xx answer is one.
            if (!response.isSuccess()) {
              log(plat::format("ScriptFix: request file failed, status code:%@", {response.statusCode}));
              callback(loaderError(kStatusError,
                                   plat::format("the content server answered status %@", {response.statusCode})));
              return;
            }
            log(plat::format("ScriptFix: request file success, data length:%@", {response.body.size()}));
            const auto folder = makePrivateFolder();
            if (!folder) {
              callback(loaderError(kUnzipError, "no private folder for the package"));
              return;
            }
            const auto error = install(version, response.body, *folder);
            if (!error) log(plat::format("ScriptFix: updateToVersion: %@ success", {version}));
            callback(error);
            std::error_code ec;
            std::filesystem::remove_all(*folder, ec);
          })
      ->resume();
}

std::optional<VMPatchError> VMPatchLoader::install(std::int64_t version, const std::string& package,
                                                   const std::filesystem::path& folder) {
  const auto packagePath = folder / "package.zip";
  if (!plat::files::writeAtomically(packagePath, package)) return loaderError(kUnzipError, "the package is not kept");
  const auto outer = plat::zip::extractAll(packagePath, folder / "package");
  if (!outer.ok) {
    log("ScriptFix: fail to unzip file");
    return loaderError(kUnzipError, "the package does not extract: " + outer.error);
  }
  const auto keyFile = lastMatching(outer.files, [](const std::filesystem::path& p) { return p.filename() == "key"; });
  const auto innerFile =
      lastMatching(outer.files, [](const std::filesystem::path& p) { return p.extension() == ".zip"; });

  // The signature: checked whole, never trusted in parts.
  const std::string pem = plat::Settings::shared()->text(plat::setting::kPatchVerificationKey);
  const auto signature = keyFile ? plat::files::read(*keyFile, kMaxSignatureBytes) : std::nullopt;
  const auto block = signature && !pem.empty() ? plat::crypto::rsaPublicRaw(*signature, pem) : std::nullopt;
  const auto md5 = innerFile ? fileMD5(*innerFile) : std::nullopt;
  if (!block || !md5 || !signatureBlockMatches(*block, *md5)) {
    const auto payload = block ? plat::crypto::pkcs1Type1Payload(*block) : std::nullopt;
    log(plat::format("ScriptFix: decompress error, md5 didn't match, decrypt:%@ md5:%@",
                     {payload && isDigestText(*payload) ? *payload : std::string("(none)"), md5 ? *md5 : "(none)"}));
    return loaderError(kSignatureError, "the signature does not match the scripts");
  }

  const auto inner = plat::zip::extractAll(*innerFile, folder / "scripts");
  if (!inner.ok) {
    log("ScriptFix: fail to unzip script file");
    return loaderError(kUnzipError, "the scripts do not extract: " + inner.error);
  }

  // All or none, even across a crash: the set is made in a folder of its
  // own beside the installed one (the scripts there that the package does not
  // replace, then the package's) and put in its place in one step, so the
  // installed folder never holds old and new scripts mixed.
  const auto directory = fetchScriptDirectory();
  auto staged = directory;
  staged += ".install";
  const auto failed = [&](const std::string& why) {
    std::error_code ec;
    std::filesystem::remove_all(staged, ec);
    return loaderError(kInstallError, why);
  };
  std::error_code ec;
  std::filesystem::remove_all(staged, ec);  // what a crash left of an earlier install
  std::filesystem::create_directories(staged, ec);
  if (ec) return failed("the scripts could not be staged");
  if (std::filesystem::is_directory(directory, ec)) {
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const auto script = plat::files::read(it->path());
      if (!script || !plat::files::writeAtomically(staged / it->path().filename(), *script))
        return failed("the installed script " + it->path().filename().string() + " could not be kept");
    }
    if (ec) return failed("the installed scripts could not be listed");
  }
  for (const auto& file : inner.files) {
    if (file.extension() != ".js") continue;
    const auto script = plat::files::read(file);
    if (!script || !plat::files::writeAtomically(staged / file.filename(), *script))
      return failed("the script " + file.filename().string() + " could not be installed");
  }
  if (!plat::files::replaceFolder(staged, directory)) return failed("the scripts could not be put in place");

  auto defaults = plat::UserDefaults::standard();
  defaults->setInteger(plat::format("ScriptFixVersion_%@", {VMHelperUtils::kVersion}), version);
  defaults->synchronize();
  return std::nullopt;
}
