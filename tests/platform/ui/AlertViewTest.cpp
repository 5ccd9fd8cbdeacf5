#include "platform/ui/AlertView.h"

#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "platform/ui/render/Renderer.h"
#include "support/WorldTest.h"

using plat::AlertView;
using namespace plat;

namespace {

constexpr Rgba kGameWhite{255, 255, 255, 255};

class AlertRecorder : public AlertViewDelegate {
 public:
  std::vector<std::string> heard;
  void alertViewClickedButtonAtIndex(AlertView&, std::int64_t index) override {
    heard.push_back("clicked " + std::to_string(index));
  }
  void alertViewDidDismissWithButtonIndex(AlertView& alert, std::int64_t index) override {
    heard.push_back("dismissed " + std::to_string(index) + (alert.isVisible() ? " while visible" : ""));
  }
};

}  // namespace

class AlertViewTest : public WorldTest {
 protected:
  void SetUp() override {
    game->setBackgroundColor(Color::whiteColor());
    game->makeKeyAndVisible();
    underneath->setBackgroundColor(Color::rgb(0, 160, 0));
    underneath->addTarget(
        this, [this](Control&) { heardUnderneath = true; }, ControlEventTouchUpInside);
    game->addSubview(underneath);
  }
  std::shared_ptr<AlertView> twoButtons() {
    auto alert =
        std::make_shared<AlertView>("提示", "确定要删除这个配置吗？", std::vector<std::string>{"取消", "确认"});
    alert->setDelegate(recorder);
    return alert;
  }
  std::shared_ptr<Window> game = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  // A button of the game's, right where the alert's card comes.
  std::shared_ptr<Button> underneath = std::make_shared<Button>(Rect::make(300, 150, 212, 80));
  bool heardUnderneath = false;
  std::shared_ptr<AlertRecorder> recorder = std::make_shared<AlertRecorder>();
  testing_ui::Fingers fingers{world};
};

TEST_F(AlertViewTest, AShownAlertStaysOnScreenUntilAButtonIsPressed) {
  auto first = std::make_shared<AlertView>("提示", "one", std::vector<std::string>{"确认"});
  auto second = std::make_shared<AlertView>("提示", "two", std::vector<std::string>{"取消", "确认"});
  first->show();
  second->show();
  first->show();
  EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));

  first->dismissWithClickedButtonIndex(0);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{second}));
  EXPECT_TRUE(second->isMemberOfClass("UIAlertView"));
  EXPECT_TRUE(second->isKindOfClass("UIView"));
}

TEST_F(AlertViewTest, TheAlertIsACentredCardWithItsTextsAndButtonsOverADimmedScreen) {
  auto alert = twoButtons();
  alert->show();
  const Rect card = alert->cardFrame();
  EXPECT_EQ(card.size.width, AlertView::kCardWidth);
  EXPECT_NEAR(card.center().x, 406, 0.5);
  EXPECT_NEAR(card.center().y, 187.5, 0.5);

  const Picture picture = Renderer::renderScreen();
  const Rgba dimmed = picture.pixel(10, 10);
  EXPECT_NEAR(dimmed.r, 153, 2) << "white under 40 % black";
  EXPECT_EQ(dimmed.r, dimmed.b);
  EXPECT_EQ(picture.pixel(static_cast<int>(card.minX()) + 20, static_cast<int>(card.minY()) + 8), kGameWhite)
      << "the card is not dimmed";
  const double buttonsTop = card.maxY() - AlertView::kButtonHeight;
  // Inside the rounded corners, where only the card's own drawing is.
  const double left = card.minX() + AlertView::kCornerRadius, width = card.size.width - 2 * AlertView::kCornerRadius;
  // From below the card's top edge, which may fall within a row of pixels.
  const Rect title = picture.inkBounds(Rect::make(left, card.minY() + 2, width, 38), kGameWhite);
  const Rect message =
      picture.inkBounds(Rect::make(left, card.minY() + 40, width, buttonsTop - card.minY() - 41), kGameWhite);
  ASSERT_FALSE(title.isEmpty());
  ASSERT_FALSE(message.isEmpty());
  EXPECT_NEAR(title.center().x, card.center().x, 2) << "centred";
  EXPECT_NEAR(message.center().x, card.center().x, 2) << "centred";
  EXPECT_GT(message.size.width, title.size.width) << "the message under the title";
  // Each half of the button row shows its title in the tint.
  for (double x : {card.minX() + 10, card.center().x + 10}) {
    int tinted = 0;
    for (int y = static_cast<int>(buttonsTop) + 2; y < static_cast<int>(card.maxY()) - 2; ++y)
      for (int px = static_cast<int>(x); px < static_cast<int>(x + card.size.width / 2 - 20); ++px) {
        const Rgba p = picture.pixel(px, y);
        if (p.b > p.r + 100) ++tinted;
      }
    EXPECT_GT(tinted, 20) << "a blue title at " << x;
  }
  alert->dismissWithClickedButtonIndex(0);
  EXPECT_EQ(Renderer::renderScreen().pixel(10, 10), kGameWhite) << "gone from the pictures";
}

TEST_F(AlertViewTest, AFingerOnAButtonTellsTheDelegateItsIndexThenTheAlertGoes) {
  auto alert = twoButtons();
  alert->show();
  const Rect card = alert->cardFrame();
  const double buttonsY = card.maxY() - AlertView::kButtonHeight / 2;

  fingers.tap({20, 20});                             // the dim beside the card
  fingers.tap({card.center().x, card.minY() + 30});  // the card's text, over the game's button
  EXPECT_TRUE(alert->isVisible());
  EXPECT_FALSE(heardUnderneath) << "the alert takes every touch while it is up";
  EXPECT_TRUE(recorder->heard.empty());

  fingers.tap({card.maxX() - 30, buttonsY});  // "确认"
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"clicked 1", "dismissed 1"}));
  EXPECT_FALSE(alert->isVisible());
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(alert->window(), nullptr);

  fingers.tap({406, 190});
  EXPECT_TRUE(heardUnderneath) << "the game's button works again";
  EXPECT_EQ(recorder->heard.size(), 2u);
}

TEST_F(AlertViewTest, ThreeButtonsStandOneUnderTheOtherAndTheLastOneAnswersItsIndex) {
  auto alert = std::make_shared<AlertView>("提示", "", std::vector<std::string>{"一", "二", "三"});
  alert->setDelegate(recorder);
  alert->show();
  const Rect card = alert->cardFrame();
  fingers.tap({card.center().x, card.maxY() - AlertView::kButtonHeight / 2});
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"clicked 2", "dismissed 2"}));
}

TEST_F(AlertViewTest, AButtonWithoutADelegateOnlyDismissesAndTheDelegateIsHeldWeakly) {
  auto alert = twoButtons();
  std::weak_ptr<AlertRecorder> watch = recorder;
  recorder.reset();
  EXPECT_TRUE(watch.expired());
  alert->show();
  const Rect card = alert->cardFrame();
  fingers.tap({card.minX() + 30, card.maxY() - 20});
  EXPECT_FALSE(alert->isVisible());
}

TEST_F(AlertViewTest, AMessageTooLongForTheScreenIsCutAndTheButtonsStayOnIt) {
  std::string longMessage;
  for (int i = 0; i < 80; ++i) longMessage += "这是一段很长的说明文字。";
  auto alert = std::make_shared<AlertView>("提示", longMessage, std::vector<std::string>{"确认"});
  alert->setDelegate(recorder);
  alert->show();
  const Rect card = alert->cardFrame();
  EXPECT_GE(card.minY(), AlertView::kScreenMargin - 0.5);
  EXPECT_LE(card.maxY(), 375 - AlertView::kScreenMargin + 0.5);
  fingers.tap({card.center().x, card.maxY() - 20});
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"clicked 0", "dismissed 0"}));
}
