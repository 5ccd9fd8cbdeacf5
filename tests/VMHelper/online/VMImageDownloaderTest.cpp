#include "VMHelper/online/VMImageDownloader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "support/BundleFixture.h"
#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

namespace {

// What one download handed to its block: nothing yet, or the picture (null
// when none came).
struct Arrival {
  bool called = false;
  std::shared_ptr<plat::ImageFile> image;
};

std::vector<std::filesystem::path> cachedFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  if (!std::filesystem::exists(folder)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) found.push_back(entry.path());
  return found;
}

}  // namespace

class VMImageDownloaderTest : public WorldTest {
 protected:
  void SetUp() override {
    server
        .get("/poster.png",
             [](const httplib::Request&, httplib::Response& res) { res.set_content(fixture::kTinyPng, "image/png"); })
        .get("/missing.png",
             [](const httplib::Request&, httplib::Response& res) {
               res.status = 404;
               res.set_content("<html><body>404 Not Found</body></html>", "text/html");
             })
        .get("/proxy.png",
             [](const httplib::Request&, httplib::Response& res) {
               res.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
             })
        .get("/cut.png", [](const httplib::Request&, httplib::Response& res) {
          res.set_content(fixture::kTinyPng.substr(0, 40), "image/png");
        });
    server.start();
  }
  // A fresh downloader, as each record of the dialog takes; the block's
  // arrival is kept in the answer.
  std::shared_ptr<Arrival> load(const std::string& url) {
    auto arrival = std::make_shared<Arrival>();
    std::make_shared<VMImageDownloader>()->startDownloadImage(url, [arrival](std::shared_ptr<plat::ImageFile> image) {
      arrival->called = true;
      arrival->image = std::move(image);
    });
    return arrival;
  }
  std::filesystem::path folder() const { return world.sandbox() / "Library/Caches/VMDownloadImages"; }

  LoopbackServer server;
};

TEST_F(VMImageDownloaderTest, APictureServedOnceComesFromTheCacheAfterwardsWithoutARequest) {
  const std::string url = server.url("/poster.png");
  EXPECT_EQ(VMImageDownloader::loadLocalImage(url), nullptr);
  const auto first = load(url);
  EXPECT_FALSE(first->called) << "the download runs on a global queue";
  world.runUntilIdle();
  ASSERT_TRUE(first->called);
  ASSERT_NE(first->image, nullptr);
  EXPECT_EQ(first->image->pixelWidth(), 3u);
  EXPECT_EQ(plat::files::read(VMImageDownloader::imageFilePath(url)), fixture::kTinyPng) << "kept as it came";

  const auto second = load(url);
  ASSERT_TRUE(second->called) << "answered at once from the cache, on the caller's thread";
  ASSERT_NE(second->image, nullptr);
  EXPECT_EQ(second->image->premultipliedPixels(), first->image->premultipliedPixels());
  world.restartProcess();
  EXPECT_TRUE(load(url)->called) << "the cache outlives the process";
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(VMImageDownloaderTest, AnErrorPageOrABrokenPictureIsNeverCachedAndTheNextTryAsksAgain) {
  for (const char* path : {"/missing.png", "/proxy.png", "/cut.png"}) {
    SCOPED_TRACE(path);
    const auto arrival = load(server.url(path));
    world.runUntilIdle();
    EXPECT_TRUE(arrival->called) << "the block hears that nothing came";
    EXPECT_EQ(arrival->image, nullptr);
    EXPECT_EQ(VMImageDownloader::loadLocalImage(server.url(path)), nullptr);
    load(server.url(path));
    world.runUntilIdle();
  }
  EXPECT_TRUE(cachedFilesIn(folder()).empty()) << "not even a temporary is left";
  EXPECT_EQ(server.requestCount(), 6u) << "each address asked again";

  const auto unreachable = load("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/poster.png");
  world.runUntilIdle();
  EXPECT_TRUE(unreachable->called);
  EXPECT_EQ(unreachable->image, nullptr);
}

TEST_F(VMImageDownloaderTest, AnyAddressNamesOneShortFileInsideTheCacheFolderOfItsOwn) {
  const std::vector<std::string> addresses = {
      "http://cdn.example/a/b.png",
      "http://cdn.example/a_b.png",  // one file once "/" became "_"
      "http://cdn.example/a/b_png",
      "http://cdn.example/../../../../Documents/VMCustomData.plist",
      "../../Library/Preferences/com.velmora.demo.plist",
      "/etc/passwd",
      "..",
      "",
      std::string("http://cdn.example/\0nul", 23),
      "http://cdn.example/" + std::string(5000, 'x') + ".png",
  };
  std::set<std::filesystem::path> names;
  for (const auto& address : addresses) {
    const auto path = VMImageDownloader::imageFilePath(address);
    EXPECT_EQ(path.parent_path(), folder()) << address.substr(0, 80);
    EXPECT_EQ(path.filename().string().size(), 64u) << address.substr(0, 80);
    EXPECT_EQ(path.filename().string().find_first_not_of("0123456789abcdef"), std::string::npos);
    names.insert(path);
  }
  EXPECT_EQ(names.size(), addresses.size()) << "no two addresses share a file";

  // A served picture whose address climbs out of the folder lands inside it.
  const std::string hostile = server.url("/poster.png?name=../../../Documents/evil.png");
  load(hostile);
  world.runUntilIdle();
  EXPECT_EQ(cachedFilesIn(folder()), std::vector<std::filesystem::path>{VMImageDownloader::imageFilePath(hostile)});
  EXPECT_FALSE(std::filesystem::exists(world.sandbox() / "Documents/evil.png"));
}
