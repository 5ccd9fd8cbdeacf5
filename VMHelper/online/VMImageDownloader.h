#pragma once
// The pictures of rich announcements, downloaded once and kept in the
// folder "VMDownloadImages" of the Caches directory for good.
//
// A cache file is named by the SHA-256 of its address: any address, however
// long or whatever it holds ("..", "/", NUL), names one file inside the
// folder, and two addresses never share one. Only bytes of a 2xx answer that
// decode as a picture are kept, written whole or not at all, so an error page
// is never taken for a picture at the next start.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/ImageFile.h"
#include "platform/runtime/Object.h"

class VMImageDownloader : public plat::Object, public std::enable_shared_from_this<VMImageDownloader> {
 public:
  using Block = std::function<void(std::shared_ptr<plat::ImageFile>)>;
  static constexpr const char* kFolderName = "VMDownloadImages";

  VMImageDownloader();

  // The address being loaded.
  const std::string& imageUrl() const { return imageUrl_; }

  // The cached picture at once, on the caller's thread; else the download on
  // a global queue and the block on the main queue, with the picture or with
  // nothing when none came. The downloader lives until the block has run.
  void startDownloadImage(const std::string& url, Block block);
  // The cached picture of the address, or nothing.
  static std::shared_ptr<plat::ImageFile> loadLocalImage(const std::string& url);
  // Where the address's picture is cached.
  static std::filesystem::path imageFilePath(const std::string& url);

 private:
  std::string imageUrl_;
};
