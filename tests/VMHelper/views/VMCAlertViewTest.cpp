#include "VMHelper/views/VMCAlertView.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/World.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/render/Renderer.h"
#include "support/BundleFixture.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Point;
using plat::Rect;

namespace {

// A message of many lines, far more than the card's 218 points show.
const std::string kLongNotice =
    "* 游戏中“鼠标中键”开启/关闭鼠标指针(可在鼠标设置中修改)\n"
    "* 按键提示(虚拟按键)可在设置中开启或隐藏\n"
    "* 按住手柄上的按键并拖动屏幕上的按钮,即可把按键放到游戏的虚拟按键上\n"
    "* 点击已放置的按钮可以修改它的类型、半径、速度和其他设置\n"
    "* 摇杆可以设置为移动摇杆、视角摇杆或技能摇杆\n"
    "* 配置会自动保存,也可以另存为新的配置并随时加载\n"
    "* 关闭编辑窗口后,新的配置立即生效\n"
    "* 如果按键没有反应,请检查手柄是否已连接并重新打开编辑窗口\n"
    "* 组合键需要先按住功能键,再按下其他按键\n"
    "* 滚轮可以设置为连续点击或滑动\n"
    "* 鼠标视角的灵敏度可以在鼠标设置中调整\n"
    "* 录制的手势会按原来的速度重放\n"
    "* 最后一行";

const std::filesystem::path kModalAlertPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/modal-alert-long-message.png";

using Answers = std::vector<std::int64_t>;

Rect alertPartOnScreen(const plat::View& view) {
  return Rect{view.convertPointToScreen(view.bounds().origin), view.bounds().size};
}

}  // namespace

// An 812 × 375 phone in landscape: the game full screen, the editor window
// over it. A card of height H stands at x 256, y (375 − H) / 2.
class VMCAlertViewTest : public WorldTest {
 protected:
  void SetUp() override {
    game->setBackgroundColor(plat::Color::rgb(58, 96, 64));
    game->setEventHandler([this](const std::shared_ptr<plat::Event>&) { ++gameEvents; });
    game->makeKeyAndVisible();
    editor->setIsTouchWindow(true);
    editor->setWindowLevel(plat::kWindowLevelStatusBar);
    editor->makeKeyAndVisible();
  }
  // A shown alert lives while its window holds its container, and a closing
  // one until its fade-out ends: every test lets that end.
  void TearDown() override { world.advance(plat::ModalContainer::kAnimationDuration); }
  std::shared_ptr<VMCAlertView> showAlert(const std::string& message, const std::vector<std::string>& titles,
                                          std::shared_ptr<plat::ImageFile> image = nullptr) {
    auto alert = VMCAlertView::initWithTitle("提示", message, titles, std::move(image));
    alert->show([this](std::int64_t index) { answers.push_back(index); });
    world.advance(plat::ModalContainer::kAnimationDuration);
    return alert;
  }
  // Where the card's own point (x, y) is on the screen.
  static Point onScreen(const VMCAlertView& alert, Point p) { return {256 + p.x, (375 - alert.viewH()) / 2 + p.y}; }
  std::shared_ptr<plat::Window> game = std::make_shared<plat::Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<VMNoStateBarWindow> editor = std::make_shared<VMNoStateBarWindow>(Rect::make(0, 0, 812, 375));
  int gameEvents = 0;
  Answers answers;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMCAlertViewTest, TheMessageHeightSetsTheButtonRowAndTheCardsHeight) {
  const auto picture = plat::ImageFile::imageWithContentsOfFile(
      fixture::makeFolder(world.sandbox() / "tmp" / "pictures", {{"dot.png", fixture::kTinyPng}}) / "dot.png");
  ASSERT_TRUE(picture);
  struct Case {
    const char* name;
    std::string message;
    std::shared_ptr<plat::ImageFile> image;
    double messageHeight, buttonsY, cardHeight;
  };
  const Case cases[] = {
      {"one line", "确定要删除这个配置吗?", nullptr, 50, 88, 132},
      {"very long", kLongNotice, nullptr, 218, 256, 300},
      {"picture, short message", "看图", picture, 100, 238, 282},
      {"picture, long message", kLongNotice, picture, 100, 238, 282},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto alert = VMCAlertView::initWithTitle("提示", c.message, {"取消", "确定"}, c.image);
    EXPECT_EQ(alert->detailText()->frame(), Rect::make(15, 38, 270, c.messageHeight));
    EXPECT_EQ(alert->viewH(), c.cardHeight);
    for (const auto& button : alert->buttonArray()) EXPECT_EQ(button->frame().minY(), c.buttonsY);
    EXPECT_EQ(alert->imageView() != nullptr, c.image != nullptr);
    if (c.image) {
      EXPECT_EQ(alert->imageView()->frame(), Rect::make(15, 138, 270, 100));
      EXPECT_EQ(alert->imageView()->contentMode(), plat::ContentMode::ScaleAspectFit) << "the picture keeps its shape";
    }
    alert->show(nullptr);
    EXPECT_EQ(alert->dialogContainer()->dialogView()->frame(),
              Rect::make(256, (375 - c.cardHeight) / 2, 300, c.cardHeight))
        << "centred on the landscape screen";
    alert->close();
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
}

TEST_F(VMCAlertViewTest, ALongMessageScrollsUnderAFingerWithinItsText) {
  auto alert = showAlert(kLongNotice, {"知道了", "不再提示"});
  auto message = alert->detailText();
  const double room = message->contentSize().height - 218;
  ASSERT_GT(room, 150) << "the text is much longer than the card shows";

  const Point middle = onScreen(*alert, {150, 150});
  fingers.drag(middle, {middle.x, middle.y - 60});
  EXPECT_EQ(message->contentOffset(), (Point{0, 60}));
  for (int i = 0; i < 6; ++i) fingers.drag(middle, {middle.x, middle.y - 100});
  EXPECT_EQ(message->contentOffset(), (Point{0, room})) << "stops at the last line";
  fingers.drag(middle, {middle.x, middle.y + 150});
  EXPECT_EQ(message->contentOffset(), (Point{0, std::max(0.0, room - 150)}));
  EXPECT_TRUE(answers.empty()) << "scrolling presses no button";
  EXPECT_EQ(gameEvents, 0);
  alert->close();
}

TEST_F(VMCAlertViewTest, ThreeTitlesMakeThreeEqualButtonsWithSeparatorsBetween) {
  auto alert = showAlert("确定要覆盖吗?", {"取消", "覆盖", "另存"});
  const auto& buttons = alert->buttonArray();
  ASSERT_EQ(buttons.size(), 3u);
  std::vector<Rect> frames, separators;
  for (const auto& b : buttons) frames.push_back(b->frame());
  for (const auto& v : alert->subviews())
    if (v->backgroundColor() == VMCAlertView::kLineColor) separators.push_back(v->frame());
  EXPECT_EQ(frames, (std::vector<Rect>{Rect::make(0, 88, 100, 44), Rect::make(100, 88, 100, 44),
                                       Rect::make(200, 88, 100, 44)}));
  EXPECT_EQ(separators,
            (std::vector<Rect>{Rect::make(99, 88, 1, 44), Rect::make(199, 88, 1, 44), Rect::make(0, 88, 300, 1)}))
      << "the separators before their buttons, then the line over the row";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->tag(), i);
    EXPECT_EQ(buttons[i]->currentTitleColor(), VMCAlertView::kButtonTitleColor);
  }
  fingers.tap(onScreen(*alert, {250, 110}));
  EXPECT_EQ(answers, Answers{2}) << "the third button answers its index";
}

TEST_F(VMCAlertViewTest, TheSecondButtonAnswersOneOnceAndTheAlertIsGone) {
  // A button of the editor's own screen, where the second button will stand.
  auto behind = std::make_shared<plat::Button>(Rect::make(460, 200, 100, 50));
  int behindTaps = 0;
  behind->addTarget(
      nullptr, [&behindTaps](plat::Control&) { ++behindTaps; }, plat::ControlEventTouchUpInside);
  editor->addSubview(behind);
  std::weak_ptr<VMCAlertView> weak = showAlert("确定要删除这个配置吗?", {"取消", "删除"});
  const Point second = onScreen(*weak.lock(), {225, 110});  // (481, 231.5)
  fingers.tap(second);
  EXPECT_EQ(answers, Answers{1});
  EXPECT_EQ(behindTaps, 0) << "the alert took the finger";
  world.advance(plat::ModalContainer::kAnimationDuration);
  EXPECT_EQ(editor->subviews(), (std::vector<std::shared_ptr<plat::View>>{behind}))
      << "the cover has left the editor window";
  EXPECT_TRUE(weak.expired()) << "nothing holds an alert that is gone";
  fingers.tap(second);
  EXPECT_EQ(answers, Answers{1}) << "no second answer";
  EXPECT_EQ(behindTaps, 1) << "the finger now reaches the editor's own screen";
}

TEST_F(VMCAlertViewTest, ATapBesideTheCardOrOnItsTextDoesNothing) {
  auto alert = showAlert("确定要删除这个配置吗?", {"取消", "删除"});
  fingers.tap({100, 100});                   // beside the card
  fingers.tap(onScreen(*alert, {150, 60}));  // on the message
  fingers.tap(onScreen(*alert, {150, 86}));  // just above the button row
  world.advance(1);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(alert->dialogContainer() && alert->dialogContainer()->isShown());
  EXPECT_EQ(gameEvents, 0) << "the cover keeps the fingers from the game";
  alert->close();
}

TEST_F(VMCAlertViewTest, CloseTakesTheAlertAwayWithoutAnswering) {
  std::weak_ptr<VMCAlertView> weak = showAlert("正在加载", {});
  EXPECT_TRUE(weak.lock()->buttonArray().empty());
  fingers.tap({100, 100});
  world.advance(1);
  ASSERT_FALSE(weak.expired()) << "without buttons it stays until closed";
  weak.lock()->close();
  world.advance(plat::ModalContainer::kAnimationDuration);
  EXPECT_TRUE(editor->subviews().empty());
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(answers.empty());
}

TEST_F(VMCAlertViewTest, WithoutAnyWindowNothingShowsAndNothingIsKept) {
  game.reset();
  editor.reset();
  std::weak_ptr<VMCAlertView> weak;
  {
    auto alert = VMCAlertView::initWithTitle("提示", "一行", {"知道了"}, nullptr);
    weak = alert;
    alert->show([this](std::int64_t index) { answers.push_back(index); });
    EXPECT_EQ(alert->dialogContainer(), nullptr);
  }
  EXPECT_TRUE(weak.expired()) << "an alert that could not show is not kept";
  EXPECT_TRUE(answers.empty());
}

TEST_F(VMCAlertViewTest, AnAlertStillShownWhenItsWindowGoesIsFreedWithIt) {
  std::weak_ptr<VMCAlertView> card = showAlert("一行", {"知道了"});
  std::weak_ptr<plat::ModalContainer> container = card.lock()->dialogContainer();
  ASSERT_FALSE(container.expired());
  ASSERT_FALSE(card.expired()) << "the shown container holds the card";
  // As at the end of a process: the windows go with the alert on screen.
  editor.reset();
  game.reset();
  EXPECT_TRUE(container.expired());
  EXPECT_TRUE(card.expired()) << "the card and its container do not hold each other";
  EXPECT_TRUE(answers.empty());
}

TEST_F(VMCAlertViewTest, WithoutABlockAPressOnlyCloses) {
  auto alert = VMCAlertView::initWithTitle("提示", "已保存", {"好"}, nullptr);
  alert->show(nullptr);
  world.advance(plat::ModalContainer::kAnimationDuration);
  fingers.tap(onScreen(*alert, {150, 110}));
  world.advance(plat::ModalContainer::kAnimationDuration);
  EXPECT_EQ(alert->superview(), nullptr);
  EXPECT_EQ(alert->dialogContainer(), nullptr);
}

TEST_F(VMCAlertViewTest, TheCardIsRoundedAndTheDimmedCoverIsNot) {
  auto alert = showAlert("确定要删除这个配置吗?", {"取消", "删除"});
  const auto& container = alert->dialogContainer();
  EXPECT_EQ(container->layer().cornerRadius(), 0);
  EXPECT_EQ(container->dialogView()->layer().cornerRadius(), 10);
  EXPECT_TRUE(container->dialogView()->clipsToBounds());
  EXPECT_EQ(alert->layer().cornerRadius(), 10);
  EXPECT_EQ(container->parentView()->layer().cornerRadius(), 0);
  EXPECT_EQ(container->superview(), editor) << "shown in the visible editor window";
  alert->close();
}

TEST_F(VMCAlertViewTest, OnlyTheUprightGameGetsAPortraitCoverWhileTheScreenIsUpright) {
  struct Case {
    const char* game;
    bool portraitScreen;
    Rect cover;
  };
  const Case cases[] = {
      {"com.tencent.smoba", true, Rect::make(0, 0, 812, 375)},
      {"com.tencent.smoba", false, Rect::make(0, 0, 812, 375)},
      {"com.netease.mc", true, Rect::make(0, 0, 375, 812)},
      {"com.netease.mc", false, Rect::make(0, 0, 812, 375)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.game) + (c.portraitScreen ? " upright" : " landscape"));
    plat::World host({.bundleIdentifier = c.game, .sandbox = {}});
    plat::Screen::setMainScreen(
        host, std::make_shared<plat::Screen>(c.portraitScreen ? plat::Size{375, 812} : plat::Size{812, 375}));
    auto window = std::make_shared<plat::Window>(plat::Screen::mainScreen()->bounds());
    window->makeKeyAndVisible();
    auto alert = VMCAlertView::initWithTitle("提示", "一行", {"知道了"}, nullptr);
    alert->show(nullptr);
    EXPECT_EQ(alert->dialogContainer()->frame(), c.cover);
    EXPECT_EQ(alert->dialogContainer()->superview(), window) << "no editor window: the first window";
    alert->close();
    host.advance(plat::ModalContainer::kAnimationDuration);
  }
}

TEST_F(VMCAlertViewTest, ATallCardAskedWhileTheKeyboardIsUpFitsAboveItAndIsWholeAgainWhenItGoes) {
  // A name field of the editor's own screen, still being typed in when the
  // question comes; its return key puts the keyboard away.
  auto field = std::make_shared<plat::TextField>(Rect::make(306, 10, 200, 30));
  field->addTarget(
      nullptr, [](plat::Control&) {}, plat::ControlEventEditingDidEndOnExit);
  editor->addSubview(field);
  const auto picture = plat::ImageFile::imageWithContentsOfFile(
      fixture::makeFolder(world.sandbox() / "tmp" / "pictures", {{"dot.png", fixture::kTinyPng}}) / "dot.png");
  ASSERT_TRUE(picture);
  struct Case {
    const char* name;
    std::shared_ptr<plat::ImageFile> image;
    Rect builtMessage;
  };
  const Case cases[] = {
      {"long message", nullptr, Rect::make(15, 38, 270, 218)},
      {"picture", picture, Rect::make(15, 38, 270, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fingers.tap({406, 25});
    world.advance(plat::Keyboard::kAnimationDuration);
    ASSERT_TRUE(plat::Keyboard::current()->isVisible());
    const double keyboardTop = plat::Keyboard::current()->frame().minY();
    ASSERT_EQ(keyboardTop, 213);

    answers.clear();
    auto alert = showAlert(kLongNotice, {"取消", "确定"}, c.image);
    ASSERT_GT(alert->viewH(), keyboardTop) << "taller than the room above the keyboard";
    const Rect card = alertPartOnScreen(*alert);
    EXPECT_EQ(card, Rect::make(256, 0, 300, keyboardTop)) << "at the top, as high as the room";
    EXPECT_EQ(alertPartOnScreen(*alert->titleLabel()), Rect::make(266, 8, 280, 21)) << "the title stays";
    EXPECT_GE(alert->detailText()->frame().size.height, VMCAlertView::kMessageMinHeight) << "the message still shows";
    for (const auto& button : alert->buttonArray()) {
      const Rect b = alertPartOnScreen(*button);
      EXPECT_EQ(b.size.height, 44) << button->currentTitle();
      EXPECT_GE(b.minY(), 0) << button->currentTitle();
      EXPECT_LE(b.maxY(), keyboardTop) << button->currentTitle();
    }
    // The button row's lines still lie over and between the buttons.
    for (const auto& view : alert->subviews()) {
      if (view->backgroundColor() == VMCAlertView::kLineColor) {
        EXPECT_EQ(view->frame().minY(), alert->buttonArray()[0]->frame().minY());
      }
    }
    if (c.image) {
      EXPECT_EQ(alert->imageView()->frame().minY(), alert->detailText()->frame().maxY()) << "below the message";
      EXPECT_EQ(alert->imageView()->frame().maxY(), alert->buttonArray()[0]->frame().minY()) << "above the buttons";
    }
    fingers.tap(alertPartOnScreen(*alert->buttonArray()[1]).center());
    EXPECT_EQ(answers, Answers{1}) << "the tap reached 确定 above the keyboard";
    world.advance(plat::ModalContainer::kAnimationDuration);
    EXPECT_EQ(alert->dialogContainer(), nullptr);
    ASSERT_TRUE(plat::Keyboard::current()->isVisible()) << "the field behind still edits";

    // Asked again, and the return key ends the typing behind it.
    alert = showAlert(kLongNotice, {"取消", "确定"}, c.image);
    EXPECT_EQ(alertPartOnScreen(*alert), card);
    plat::Keyboard::current()->typeReturn();
    world.advance(plat::Keyboard::kAnimationDuration);
    ASSERT_FALSE(plat::Keyboard::current()->isVisible());
    EXPECT_EQ(alertPartOnScreen(*alert), Rect::make(256, (375 - alert->viewH()) / 2, 300, alert->viewH()))
        << "whole and centred again";
    EXPECT_EQ(alert->detailText()->frame(), c.builtMessage);
    EXPECT_EQ(alert->buttonArray()[0]->frame().minY(), alert->viewH() - 44);
    fingers.tap(alertPartOnScreen(*alert->buttonArray()[0]).center());
    EXPECT_EQ(answers, (Answers{1, 0}));
    world.advance(plat::ModalContainer::kAnimationDuration);
  }
}

TEST_F(VMCAlertViewTest, TheLongNoticeLooksAsItsReferencePicture) {
  ASSERT_TRUE(plat::Settings::shared()->write(
      {{"resourcesPath", (std::filesystem::path(VM_TESTS_DIR) / ".." / "resources").string()}}));
  // Something of a game behind the cover: two on-screen controls.
  for (const Rect r : {Rect::make(60, 230, 110, 110), Rect::make(680, 260, 80, 80)}) {
    auto control = std::make_shared<plat::View>(r);
    control->setBackgroundColor(plat::Color::rgb(230, 230, 230, 0.6));
    control->layer().setCornerRadius(r.size.width / 2);
    game->addSubview(control);
  }
  // The caller localises, as every caller does.
  auto alert = VMCAlertView::initWithTitle(VMLocalizedString("提示"), kLongNotice,
                                           {VMLocalizedString("知道了"), VMLocalizedString("不再提示")}, nullptr);
  alert->show(nullptr);
  world.advance(plat::ModalContainer::kAnimationDuration);
  const plat::Picture picture = plat::Renderer::renderScreen(1.0);
  alert->close();
  EXPECT_LOOKS_AS_REFERENCE(picture, kModalAlertPicture);
  // What the picture must show, whatever the reference: the card white at its
  // corner's inside, rounded at its corner, and the game dimmed around it.
  EXPECT_EQ(picture.pixel(300, 40), (plat::Rgba{255, 255, 255, 255})) << "inside the card's top edge";
  EXPECT_NE(picture.pixel(256, 38), (plat::Rgba{255, 255, 255, 255})) << "the card's corner is rounded";
  const plat::Rgba dimmed = picture.pixel(20, 20);
  EXPECT_LT(dimmed.g, 96) << "the game's green darkened";
  const Rect buttonsInk = picture.inkBounds(Rect::make(256, 295, 300, 42), {255, 255, 255, 255});
  EXPECT_GT(buttonsInk.size.width, 150) << "both titles and the separator between them are drawn";
}
