#include "platform/ui/WebView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

// What the web view told its delegate, in order, with the progress then.
class WebViewRecorder : public WebViewNavigationDelegate {
 public:
  void webViewDidStartProvisionalNavigation(WebView& web) override { add("start", web); }
  void webViewDidCommitNavigation(WebView& web) override { add("commit", web); }
  void webViewDidFinishNavigation(WebView& web) override { add("finish", web); }
  void webViewDidFailProvisionalNavigation(WebView& web, const URLError&) override { add("fail", web); }
  void webViewEstimatedProgressDidChange(WebView& web) override { add("progress", web); }
  std::vector<std::string> heard;

 private:
  void add(const char* what, WebView& web) { heard.push_back(what + (" " + std::to_string(web.estimatedProgress()))); }
};

}  // namespace

class WebViewTest : public WorldTest {
 protected:
  void SetUp() override {
    server
        .get("/page/(\\d+)",
             [](const httplib::Request& req, httplib::Response& res) {
               res.set_content("第" + req.matches[1].str() + "页", "text/html; charset=utf-8");
             })
        .get("/held",
             [this](const httplib::Request&, httplib::Response& res) {
               server.waitWhileHeld();
               res.set_content("late", "text/plain");
             })
        .get("/broken", [](const httplib::Request&, httplib::Response& res) {
          res.status = 500;
          res.set_content("Internal Server Error \xFF", "text/plain");
        });
    server.start();
    web->setNavigationDelegate(recorder);
  }
  void open(const std::string& path) {
    web->loadRequest(URLRequest(server.url(path)));
    world.runUntilIdle();
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> seen;
    for (const auto& r : server.requests()) seen.push_back(r.method + " " + r.target);
    return seen;
  }

  LoopbackServer server;
  std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect::make(0, 0, 368, 414));
  std::shared_ptr<WebViewRecorder> recorder = std::make_shared<WebViewRecorder>();
};

TEST_F(WebViewTest, AnAddressIsRequestedForRealAndItsTextShownWhileTheDelegateHearsEachStep) {
  EXPECT_TRUE(web->isKindOfClass("UIView"));
  web->loadRequest(URLRequest(server.url("/page/1")));
  EXPECT_TRUE(web->isLoading());
  EXPECT_EQ(web->estimatedProgress(), WebView::kStartedProgress);
  world.runUntilIdle();
  EXPECT_EQ(paths(), (std::vector<std::string>{"GET /page/1"}));
  EXPECT_EQ(web->pageText(), "第1页") << "shown as it came, not laid out";
  EXPECT_EQ(web->URL(), server.url("/page/1"));
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"progress 0.100000", "start 0.100000", "commit 0.100000",
                                                       "progress 1.000000", "finish 1.000000"}));
  EXPECT_FALSE(web->canGoBack() || web->canGoForward());
}

TEST_F(WebViewTest, BackAndForwardWalkTheListAndANewPageDropsThePagesAhead) {
  open("/page/1");
  open("/page/2");
  open("/page/3");
  EXPECT_TRUE(web->canGoBack());
  EXPECT_FALSE(web->canGoForward());
  web->goBack();
  world.runUntilIdle();
  web->goBack();
  world.runUntilIdle();
  EXPECT_EQ(web->pageText(), "第1页");
  EXPECT_FALSE(web->canGoBack());
  web->goBack();  // nothing before the first page
  world.runUntilIdle();
  web->goForward();
  world.runUntilIdle();
  EXPECT_EQ(web->pageText(), "第2页");
  EXPECT_TRUE(web->canGoBack() && web->canGoForward());
  web->reload();
  world.runUntilIdle();
  EXPECT_EQ(web->pageText(), "第2页");
  open("/page/4");
  EXPECT_FALSE(web->canGoForward()) << "page 3 is gone from the list";
  web->goBack();
  world.runUntilIdle();
  EXPECT_EQ(web->pageText(), "第2页");
  EXPECT_EQ(paths(),
            (std::vector<std::string>{"GET /page/1", "GET /page/2", "GET /page/3", "GET /page/2", "GET /page/1",
                                      "GET /page/2", "GET /page/2", "GET /page/4", "GET /page/2"}))
      << "each move is a request; going back before the first page is none";
}

TEST_F(WebViewTest, AnErrorPageIsAPageAndNoAnswerAtAllFailsLeavingThePageShown) {
  open("/broken");
  EXPECT_EQ(web->pageText(), "Internal Server Error \xEF\xBF\xBD") << "a byte that is no UTF-8 shows as U+FFFD";
  recorder->heard.clear();
  web->loadRequest(URLRequest("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/"));
  world.runUntilIdle();
  EXPECT_EQ(recorder->heard,
            (std::vector<std::string>{"progress 0.100000", "start 0.100000", "progress 0.000000", "fail 0.000000"}));
  EXPECT_EQ(web->pageText(), "Internal Server Error \xEF\xBF\xBD");
  EXPECT_EQ(web->URL(), server.url("/broken"));
  EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewTest, ANewNavigationDropsTheAnswerOfTheOneUnderWay) {
  server.hold();
  web->loadRequest(URLRequest(server.url("/held")));
  web->loadRequest(URLRequest(server.url("/page/2")));
  server.release();
  world.runUntilIdle();
  EXPECT_EQ(web->pageText(), "第2页");
  EXPECT_FALSE(web->canGoBack()) << "the dropped page never joined the list";
  EXPECT_EQ(std::count(recorder->heard.begin(), recorder->heard.end(), "commit 0.100000"), 1);
}
