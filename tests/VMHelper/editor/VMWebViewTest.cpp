#include "VMHelper/editor/VMWebView.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/editor/VMWebNavigator.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/render/Renderer.h"
#include "support/EditorOverGame.h"
#include "support/LoopbackServer.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Rect;

namespace {

const std::string kEventPage =
    "周末活动\n\n活动时间：周六、周日全天\n活动内容：使用手柄完成三场对局即可领取奖励。\n\n"
    "(this page is shown as its text)";

plat::Point webButtonCentre(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

}  // namespace

// An 812 x 375 phone: the popup is 466 x 375, its page the left 406 points,
// its buttons at x 406 from y 143 down, 43 apart.
class VMWebViewTest : public WorldTest {
 protected:
  void SetUp() override {
    server
        .get("/event", [](const httplib::Request&,
                          httplib::Response& res) { res.set_content(kEventPage, "text/html; charset=utf-8"); })
        .get("/rules", [](const httplib::Request&, httplib::Response& res) {
          res.set_content("活动规则", "text/html; charset=utf-8");
        });
    server.start();
    popup->setCloseBlock([this](std::int64_t index) { closes.push_back(index); });
  }
  // A popup left open is closed by its button, and its fade-out ends.
  void TearDown() override {
    if (popup->dialogContainer()) fingers.tap(webButtonCentre(*popup->navigator()->closeButton()));
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
  void showPage(const std::string& path) {
    popup->show(server.url(path));
    world.runUntilIdle();
  }
  const VMWebNavigator& page() const { return *popup->navigator(); }

  LoopbackServer server;
  EditorOverGame phone;
  const std::shared_ptr<VMNoStateBarWindow>& editor = phone.editor;
  std::shared_ptr<VMWebView> popup = VMWebView::initWebView();
  std::vector<std::int64_t> closes;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMWebViewTest, ThePopupLoadsItsAddressForRealAndShowsThePagesTextBesideItsButtons) {
  EXPECT_EQ(popup->frame(), Rect::make(0, 0, 466, 375));
  EXPECT_EQ(popup->backgroundColor(), plat::Color::rgb(37, 37, 37));
  EXPECT_EQ(page().webView()->frame(), Rect::make(0, 0, 406, 375));
  EXPECT_EQ(page().progressView()->frame(), Rect::make(0, 0, 406, 10));
  const std::vector<std::shared_ptr<plat::Button>> column = {page().closeButton(), page().goButton(),
                                                             page().backButton(), page().refreshButton()};
  for (std::size_t i = 0; i < column.size(); ++i) {
    EXPECT_EQ(column[i]->frame(), Rect::make(406, 143 + 43.0 * static_cast<double>(i), 60, 35)) << i;
    EXPECT_NE(column[i]->currentImage(), nullptr) << i;
  }

  showPage("/event");
  const auto container = popup->dialogContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->superview(), editor);
  EXPECT_EQ(container->dialogView()->frame(), Rect::make(173, 0, 466, 375));
  EXPECT_FALSE(container->closeOnTouchUpOutside());
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/event");
  EXPECT_EQ(page().webView()->pageText(), kEventPage);
  EXPECT_FALSE(page().backButton()->isEnabled() || page().goButton()->isEnabled()) << "nowhere to go yet";
  EXPECT_LT(page().backButton()->alpha(), 1) << "and they look it";
  world.advance(VMWebNavigator::kEndDelay + VMWebNavigator::kEndDuration);
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0),
                            std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/web-page-popup.png");
}

TEST_F(VMWebViewTest, BackAndForwardAreEnabledOnlyWhereTheListGoesAndWorkByFinger) {
  showPage("/event");
  showPage("/rules");
  EXPECT_TRUE(page().backButton()->isEnabled());
  EXPECT_FALSE(page().goButton()->isEnabled());
  fingers.tap(webButtonCentre(*page().backButton()));
  world.runUntilIdle();
  EXPECT_EQ(page().webView()->pageText(), kEventPage);
  EXPECT_FALSE(page().backButton()->isEnabled());
  EXPECT_TRUE(page().goButton()->isEnabled());
  fingers.tap(webButtonCentre(*page().backButton()));  // disabled: nothing
  fingers.tap(webButtonCentre(*page().goButton()));
  world.runUntilIdle();
  EXPECT_EQ(page().webView()->pageText(), "活动规则");
  fingers.tap(webButtonCentre(*page().refreshButton()));
  world.runUntilIdle();
  std::vector<std::string> targets;
  for (const auto& r : server.requests()) targets.push_back(r.target);
  EXPECT_EQ(targets, (std::vector<std::string>{"/event", "/rules", "/event", "/rules", "/rules"}));
}

TEST_F(VMWebViewTest, TheProgressBarShrinksAndHidesAfterTheLoadAndComesBackInFrontForTheNext) {
  showPage("/event");
  const auto& bar = page().progressView();
  EXPECT_EQ(bar->progress(), 1);
  EXPECT_FALSE(bar->isHidden());
  world.advance(VMWebNavigator::kEndDelay + VMWebNavigator::kEndDuration - 0.01);
  EXPECT_FALSE(bar->isHidden());
  world.advance(0.02);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_DOUBLE_EQ(bar->frame().size.height, 9.8);

  fingers.tap(webButtonCentre(*page().refreshButton()));
  EXPECT_FALSE(bar->isHidden()) << "shown again as the navigation starts";
  EXPECT_EQ(bar->frame(), Rect::make(0, 0, 406, 10));
  EXPECT_EQ(popup->subviews().back(), bar) << "in front of the page";
  world.runUntilIdle();

  popup->show("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/");
  world.runUntilIdle();
  EXPECT_TRUE(bar->isHidden()) << "a navigation that failed hides it";
  EXPECT_EQ(page().webView()->pageText(), kEventPage);
}

TEST_F(VMWebViewTest, TheCloseButtonCallsTheBlockOnceAndTakesThePopupAway) {
  showPage("/event");
  fingers.tap(webButtonCentre(*page().closeButton()));
  EXPECT_EQ(closes, (std::vector<std::int64_t>{0}));
  EXPECT_EQ(popup->closeBlock(), nullptr);
  EXPECT_EQ(popup->dialogContainer(), nullptr);
  world.advance(plat::ModalContainer::kAnimationDuration);
  EXPECT_TRUE(editor->subviews().empty());
}
