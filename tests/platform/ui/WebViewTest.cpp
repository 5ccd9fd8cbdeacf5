#include <memory>

#include "platform/foundation/Log.h"
#include "platform/ui/WebView.h"
#include "support/WorldTest.h"

using namespace plat;

class WebViewTest : public WorldTest {};

TEST_F(WebViewTest, LoadingARequestSaysSoAndLeavesNothingToNavigate) {
  LogCapture capture;
  auto web = std::make_shared<WebView>(Rect::make(0, 0, 368, 414));
  web->loadRequest(URLRequest("http://127.0.0.1:9/i/"));
  web->reload();
  EXPECT_TRUE(capture.contains("http://127.0.0.1:9/i/"));
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_FALSE(web->canGoBack() || web->canGoForward() || web->isLoading());
  EXPECT_EQ(web->estimatedProgress(), 0);
  EXPECT_TRUE(web->isKindOfClass("UIView"));
}
