#include "VMHelper/editor/screens/WebPageViewController.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/editor/VMWebNavigator.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/render/Renderer.h"
#include "support/LoopbackServer.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Rect;

namespace {

// What the controller's delegate heard.
class LivePageListener : public WebPageViewControllerDelegate {
 public:
  void webPageViewController(WebPageViewController&, std::int64_t closed) override { heard.push_back(closed); }
  std::vector<std::int64_t> heard;
};

}  // namespace

// The live page over the editor's screen on an 812 x 375 phone.
class WebPageViewControllerTest : public WorldTest {
 protected:
  void SetUp() override {
    server.get("/i/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("直播间\n\n正在直播：手柄高手对决", "text/html; charset=utf-8");
    });
    server.start();
    ASSERT_TRUE(plat::Settings::shared()->write(plat::Json{{"liveBase", server.url("")}}));
    root->view()->setBackgroundColor(plat::Color::rgb(58, 96, 64));
    editor->setIsTouchWindow(true);
    editor->setRootViewController(root);
    editor->makeKeyAndVisible();
    page->setDelegate(listener);
    page->setCloseBlock([this](std::int64_t index) { closes.push_back(index); });
  }
  void present() {
    root->presentViewController(page, false);
    world.runUntilIdle();
    world.advance(1.0);
  }

  LoopbackServer server;
  std::shared_ptr<VMNoStateBarWindow> editor = std::make_shared<VMNoStateBarWindow>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<plat::ViewController> root = std::make_shared<plat::ViewController>();
  std::shared_ptr<WebPageViewController> page = std::make_shared<WebPageViewController>();
  std::shared_ptr<LivePageListener> listener = std::make_shared<LivePageListener>();
  std::vector<std::int64_t> closes;
  testing_ui::Fingers fingers{world};
};

TEST_F(WebPageViewControllerTest, ItOpensTheLivePageOnTheLeftHalfOverTheDimmedScreen) {
  present();
  ASSERT_NE(page->webview(), nullptr);
  EXPECT_EQ(page->webview()->frame(), Rect::make(0, 0, 406, 375));
  EXPECT_EQ(page->progressView()->frame().size.width, 406);
  EXPECT_EQ(page->navigator()->closeButton()->frame(), Rect::make(406, 143, 60, 35));
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/i/");
  EXPECT_EQ(page->webview()->pageText(), "直播间\n\n正在直播：手柄高手对决");
  EXPECT_EQ(page->supportedInterfaceOrientations(), plat::InterfaceOrientationMaskLandscape);
  EXPECT_TRUE(page->prefersStatusBarHidden());
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/web-page-controller.png");
}

TEST_F(WebPageViewControllerTest, ItsCloseButtonTellsTheBlockAndTheDelegateAndDismissesIt) {
  present();
  const auto close = page->navigator()->closeButton();
  fingers.tap(close->convertPointToScreen(close->bounds().center()));
  EXPECT_EQ(closes, (std::vector<std::int64_t>{0}));
  EXPECT_EQ(listener->heard, (std::vector<std::int64_t>{0}));
  world.advance(1.0);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(page->closeBlock(), nullptr) << "dropped once dismissed";
}

TEST_F(WebPageViewControllerTest, WithoutTheLiveServerSetItOpensNoPageAndSaysSo) {
  ASSERT_TRUE(plat::Settings::shared()->write(plat::Json::object()));
  plat::LogCapture log;
  present();
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(log.contains("liveBase is not set"));
  EXPECT_TRUE(page->webview()->pageText().empty());
}
