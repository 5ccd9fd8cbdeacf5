#include "VMHelper/online/VMImageDownloader.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/URLSession.h"
#include "platform/services/Crypto.h"

namespace {
void registerImageDownloader(plat::Process& process) { process.runtime().registerClass("VMImageDownloader"); }
const plat::ProcessStartHook kRegisterImageDownloader(registerImageDownloader);
}  // namespace

VMImageDownloader::VMImageDownloader() : plat::Object("VMImageDownloader") {}

std::filesystem::path VMImageDownloader::imageFilePath(const std::string& url) {
  return plat::paths::caches() / kFolderName / plat::crypto::sha256Hex(url);
}

std::shared_ptr<plat::ImageFile> VMImageDownloader::loadLocalImage(const std::string& url) {
  return plat::ImageFile::imageWithContentsOfFile(imageFilePath(url));
}

void VMImageDownloader::startDownloadImage(const std::string& url, Block block) {
  imageUrl_ = url;
  if (auto cached = loadLocalImage(url)) {
    if (block) block(std::move(cached));
    return;
  }
  plat::globalQueue().async([self = shared_from_this(), url, block = std::move(block)]() mutable {
    const plat::URLResponse response = plat::URLSession::sharedSession()->sendSynchronousRequest(plat::URLRequest(url));
    std::shared_ptr<plat::ImageFile> image;
    if (response.isSuccess()) image = plat::ImageFile::imageWithData(response.body);
    // Kept only when it is a picture; a cache that cannot be written costs a
    // download next time, nothing more.
    if (image) plat::files::writeAtomically(imageFilePath(url), response.body);
    plat::mainQueue().async([self = std::move(self), block = std::move(block), image = std::move(image)] {
      if (block) block(image);
    });
  });
}
