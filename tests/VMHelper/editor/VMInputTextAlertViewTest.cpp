#include "VMHelper/editor/VMInputTextAlertView.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/views/VMNoStateBarWindow.h"
#include "platform/foundation/World.h"
#include "platform/services/ModalContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fingers.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/render/Renderer.h"
#include "support/ReferencePicture.h"
#include "support/WorldTest.h"

using plat::Rect;

namespace {

const std::string kManyLines = std::string(40, 'x') + "\n" +
                               "第二行\n第三行\n第四行\n第五行\n第六行\n第七行\n第八行\n" +
                               "第九行\n第十行\n第十一行\n第十二行\n第十三行\n第十四行";

const std::filesystem::path kInputAlertPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/input-text-alert.png";
const std::filesystem::path kTallInputAlertPicture =
    std::filesystem::path(VM_TESTS_DIR) / "VMHelper/editor/pictures/input-text-alert-tall.png";

plat::Point centreOnScreen(const plat::View& view) { return view.convertPointToScreen(view.bounds().center()); }

Rect inputAlertFrameOnScreen(const plat::View& view) {
  const plat::Point origin = view.convertPointToScreen(view.bounds().origin);
  return Rect{origin, view.bounds().size};
}

}  // namespace

// An 812 × 375 phone in landscape with the editor window shown.
class VMInputTextAlertViewTest : public WorldTest {
 protected:
  void SetUp() override {
    editor->setIsTouchWindow(true);
    editor->makeKeyAndVisible();
  }
  void TearDown() override { world.advance(plat::ModalContainer::kAnimationDuration); }

  std::shared_ptr<VMNoStateBarWindow> editor = std::make_shared<VMNoStateBarWindow>(Rect::make(0, 0, 812, 375));
  testing_ui::Fingers fingers{world};
};

TEST_F(VMInputTextAlertViewTest, TheMessageHeightPlacesTheFieldAndTheButtonRowAndSetsTheCardsHeight) {
  struct Case {
    const char* name;
    std::string message;
    double messageHeight;
  };
  // One line measures more than the 20-point floor here: the text view's
  // own insets come with it.
  plat::TextView probe(Rect::make(0, 0, 270, 20));
  probe.setFont(plat::Font::systemFontOfSize(14));
  probe.setText("名称");
  const double oneLine = VMCAlertView::heightForString(probe, 270);
  ASSERT_GT(oneLine, 14);
  ASSERT_LT(oneLine, 60);
  const Case cases[] = {{"one line", "名称", std::max(20.0, oneLine)}, {"very long", kManyLines, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto alert = VMInputTextAlertView::initWithTitle("重命名", c.message, {"取消", "确定"});
    const double h = c.messageHeight;
    EXPECT_EQ(alert->titleLabel()->frame(), Rect::make(10, 8, 280, 20));
    EXPECT_EQ(alert->detailText()->frame(), Rect::make(15, 38, 270, h));
    EXPECT_EQ(alert->textField()->frame(), Rect::make(10, 38 + h, 280, 30));
    for (const auto& button : alert->buttonArray()) EXPECT_EQ(button->frame().minY(), h + 76);
    EXPECT_EQ(alert->viewH(), h + 120);
  }
}

TEST_F(VMInputTextAlertViewTest, ThreeButtonsShareTheWidthWithSeparatorsBetweenThem) {
  auto alert = VMInputTextAlertView::initWithTitle("提示", kManyLines, {"一", "二", "三"});
  // The message at its 180-point ceiling: the buttons at 180 + 76.
  std::vector<Rect> buttons;
  for (const auto& button : alert->buttonArray()) buttons.push_back(button->frame());
  EXPECT_EQ(buttons, (std::vector<Rect>{Rect::make(0, 256, 100, 44), Rect::make(100, 256, 100, 44),
                                        Rect::make(200, 256, 100, 44)}));
  std::vector<Rect> separators;
  for (const auto& view : alert->subviews())
    if (view->frame().size.width == 1 && view->frame().size.height == 44) separators.push_back(view->frame());
  EXPECT_EQ(separators, (std::vector<Rect>{Rect::make(99, 256, 1, 44), Rect::make(199, 256, 1, 44)}));
}

TEST_F(VMInputTextAlertViewTest, ThePlayerTypesIntoTheFieldAndTheReturnKeyPutsTheCardBackInTheCentre) {
  auto alert = VMInputTextAlertView::initWithTitle("重命名", "请输入新的名称", {"取消", "确定"});
  alert->setButtonTitleColor(plat::Color::rgb(255, 105, 103), 1);
  std::vector<std::int64_t> answers;
  alert->show([&answers](std::int64_t index) { answers.push_back(index); });
  world.advance(plat::ModalContainer::kAnimationDuration);
  const Rect centred = inputAlertFrameOnScreen(*alert);
  EXPECT_EQ(centred.center(), (plat::Point{406, 187.5}));
  fingers.tap(centreOnScreen(*alert->textField()));
  world.advance(plat::Keyboard::kAnimationDuration);
  plat::Keyboard::current()->typeText("我的布局");
  EXPECT_EQ(alert->textField()->text(), "我的布局");
  EXPECT_LT(inputAlertFrameOnScreen(*alert).minY(), centred.minY()) << "up while typing";
  plat::Keyboard::current()->typeReturn();
  world.advance(plat::Keyboard::kAnimationDuration);
  EXPECT_FALSE(plat::Keyboard::current()->isVisible());
  EXPECT_EQ(inputAlertFrameOnScreen(*alert), centred) << "back in the centre with the keyboard gone";
  EXPECT_EQ(alert->textField()->text(), "我的布局");

  fingers.tap(centreOnScreen(*alert->buttonArray()[1]));
  world.advance(plat::ModalContainer::kAnimationDuration);
  EXPECT_EQ(answers, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(alert->dialogContainer(), nullptr) << "the container is let go";
  EXPECT_EQ(alert->closeBlock(), nullptr) << "and the block";
}

TEST_F(VMInputTextAlertViewTest, WhileTheKeyboardIsUpTheCardStandsAboveItAndAButtonTappedThereAnswers) {
  auto alert = VMInputTextAlertView::initWithTitle("重命名", "请输入新的名称", {"取消", "确定"});
  std::vector<std::int64_t> answers;
  alert->show([&answers](std::int64_t index) { answers.push_back(index); });
  world.advance(plat::ModalContainer::kAnimationDuration);
  const Rect centred = inputAlertFrameOnScreen(*alert);
  fingers.tap(centreOnScreen(*alert->textField()));
  world.advance(plat::Keyboard::kAnimationDuration);
  ASSERT_TRUE(plat::Keyboard::current()->isVisible());
  const double keyboardTop = plat::Keyboard::current()->frame().minY();
  ASSERT_EQ(keyboardTop, 375 - plat::Keyboard::kLandscapeHeight);
  const Rect card = inputAlertFrameOnScreen(*alert);
  EXPECT_EQ(card.size, centred.size) << "the card moves, its layout stays";
  EXPECT_EQ(card.minX(), centred.minX());
  // In the middle of the room left above the keyboard.
  EXPECT_DOUBLE_EQ(card.minY(), (keyboardTop - card.size.height) / 2);
  EXPECT_LE(inputAlertFrameOnScreen(*alert->textField()).maxY(), keyboardTop);
  for (const auto& button : alert->buttonArray()) EXPECT_LE(inputAlertFrameOnScreen(*button).maxY(), keyboardTop);

  plat::Keyboard::current()->typeText("新");
  fingers.tap(centreOnScreen(*alert->buttonArray()[0]));
  EXPECT_EQ(answers, (std::vector<std::int64_t>{0})) << "the tap reached the button, not the keyboard";
  EXPECT_EQ(inputAlertFrameOnScreen(*alert), card) << "it fades out where it stood";
  world.advance(plat::Keyboard::kAnimationDuration);
  EXPECT_FALSE(plat::Keyboard::current()->isVisible()) << "the keyboard goes with the card";
}

TEST_F(VMInputTextAlertViewTest, ATallCardFitsAboveTheKeyboardWithItsFieldAndButtonsAndIsWholeAgainWhenItGoes) {
  auto alert = VMInputTextAlertView::initWithTitle("提示", kManyLines, {"取消", "确定"});
  std::vector<std::int64_t> answers;
  alert->show([&answers](std::int64_t index) { answers.push_back(index); });
  world.advance(plat::ModalContainer::kAnimationDuration);
  ASSERT_EQ(alert->viewH(), 300);
  const Rect whole = inputAlertFrameOnScreen(*alert);
  ASSERT_EQ(whole, Rect::make(256, 37.5, 300, 300));
  fingers.tap(centreOnScreen(*alert->textField()));
  world.advance(plat::Keyboard::kAnimationDuration);
  ASSERT_TRUE(plat::Keyboard::current()->isVisible());
  const double keyboardTop = plat::Keyboard::current()->frame().minY();
  ASSERT_LT(keyboardTop, 300) << "less room than the card takes";

  const Rect card = inputAlertFrameOnScreen(*alert);
  EXPECT_EQ(card, Rect::make(256, 0, 300, keyboardTop)) << "at the top, as high as the room";
  const Rect field = inputAlertFrameOnScreen(*alert->textField());
  EXPECT_EQ(field.size, (plat::Size{280, 30}));
  EXPECT_GE(field.minY(), 0);
  EXPECT_LE(field.maxY(), keyboardTop);
  for (const auto& button : alert->buttonArray()) {
    const Rect b = inputAlertFrameOnScreen(*button);
    EXPECT_EQ(b.size.height, 44);
    EXPECT_GE(b.minY(), field.maxY()) << "below the field";
    EXPECT_LE(b.maxY(), keyboardTop) << "above the keyboard";
  }
  // The shorter message still gives every line to a finger.
  auto message = alert->detailText();
  EXPECT_LT(message->frame().size.height, 180);
  EXPECT_GE(message->frame().size.height, VMInputTextAlertView::kMessageMinHeight);
  const plat::Point middle = centreOnScreen(*message);
  for (int i = 0; i < 5; ++i) fingers.drag(middle, {middle.x, middle.y - 60});
  EXPECT_EQ(message->contentOffset().y, message->contentSize().height - message->frame().size.height);
  EXPECT_TRUE(alert->textField()->isEditing()) << "scrolling the message leaves the field editing";

  plat::Keyboard::current()->typeText("新");
  plat::Keyboard::current()->typeReturn();
  world.advance(plat::Keyboard::kAnimationDuration);
  ASSERT_FALSE(plat::Keyboard::current()->isVisible());
  EXPECT_EQ(inputAlertFrameOnScreen(*alert), whole) << "whole and centred again";
  EXPECT_EQ(message->frame(), Rect::make(15, 38, 270, 180));
  EXPECT_EQ(alert->textField()->frame(), Rect::make(10, 218, 280, 30));
  EXPECT_EQ(alert->buttonArray()[1]->frame(), Rect::make(150, 256, 150, 44));

  fingers.tap(centreOnScreen(*alert->textField()));
  world.advance(plat::Keyboard::kAnimationDuration);
  ASSERT_EQ(inputAlertFrameOnScreen(*alert), card) << "fitted again for the keyboard";
  fingers.tap(centreOnScreen(*alert->buttonArray()[1]));
  EXPECT_EQ(answers, (std::vector<std::int64_t>{1})) << "the tap reached 确定";
  EXPECT_EQ(alert->textField()->text(), "新");
  world.advance(plat::Keyboard::kAnimationDuration);
  EXPECT_FALSE(plat::Keyboard::current()->isVisible()) << "the keyboard goes with the card";
}

TEST_F(VMInputTextAlertViewTest, TheTallAlertWithTheKeyboardUpLooksAsItsReference) {
  auto alert = VMInputTextAlertView::initWithTitle("提示", kManyLines, {"取消", "确定"});
  alert->show([](std::int64_t) {});
  world.advance(plat::ModalContainer::kAnimationDuration);
  fingers.tap(centreOnScreen(*alert->textField()));
  world.advance(plat::Keyboard::kAnimationDuration);
  plat::Keyboard::current()->typeText("我的布局");
  const plat::Picture picture = plat::Renderer::renderScreen(1.0);
  EXPECT_LOOKS_AS_REFERENCE(picture, kTallInputAlertPicture);
  // Whatever the reference: both titles are drawn on the white row just above the keyboard.
  const double keyboardTop = plat::Keyboard::current()->frame().minY();
  const Rect row = Rect::make(258, keyboardTop - 40, 296, 36);
  EXPECT_GT(picture.inkBounds(row, {255, 255, 255, 255}).size.width, 150) << "both titles and the separator";
  alert->close();
}

TEST_F(VMInputTextAlertViewTest, TheAlertWithTheKeyboardUpLooksAsItsReference) {
  auto alert = VMInputTextAlertView::initWithTitle("重命名", "请输入新的名称", {"取消", "确定"});
  alert->show([](std::int64_t) {});
  world.advance(plat::ModalContainer::kAnimationDuration);
  fingers.tap(centreOnScreen(*alert->textField()));
  world.advance(plat::Keyboard::kAnimationDuration);
  plat::Keyboard::current()->typeText("我的布局");
  EXPECT_LOOKS_AS_REFERENCE(plat::Renderer::renderScreen(1.0), kInputAlertPicture);
  alert->close();
  EXPECT_FALSE(alert->textField()->isEditing()) << "closed, it lets the keyboard go";
}

// The smallest landscape phone, 568 × 320 points: the keyboard leaves 158
// points above it, less than half of a tall card.
class VMInputTextAlertViewOnTheSmallestPhoneTest : public WorldTest {
 protected:
  void SetUp() override {
    plat::Screen::setMainScreen(world, std::make_shared<plat::Screen>(plat::Size{568, 320}));
    editor = std::make_shared<VMNoStateBarWindow>(plat::Screen::mainScreen()->bounds());
    editor->setIsTouchWindow(true);
    editor->makeKeyAndVisible();
  }
  void TearDown() override { world.advance(plat::ModalContainer::kAnimationDuration); }

  std::shared_ptr<VMNoStateBarWindow> editor;
  testing_ui::Fingers fingers{world};
};

TEST_F(VMInputTextAlertViewOnTheSmallestPhoneTest, ATallCardsFieldAndButtonsLieAboveTheKeyboardAndTakeAFinger) {
  auto alert = VMInputTextAlertView::initWithTitle("提示", kManyLines, {"取消", "确定"});
  std::vector<std::int64_t> answers;
  alert->show([&answers](std::int64_t index) { answers.push_back(index); });
  world.advance(plat::ModalContainer::kAnimationDuration);
  ASSERT_EQ(alert->viewH(), 300) << "the message at its 180-point ceiling";
  fingers.tap(centreOnScreen(*alert->textField()));
  world.advance(plat::Keyboard::kAnimationDuration);
  ASSERT_TRUE(plat::Keyboard::current()->isVisible());
  const double keyboardTop = plat::Keyboard::current()->frame().minY();
  ASSERT_EQ(keyboardTop, 320 - plat::Keyboard::kLandscapeHeight);

  const Rect field = inputAlertFrameOnScreen(*alert->textField());
  EXPECT_GE(field.minY(), 0);
  EXPECT_LE(field.maxY(), keyboardTop);
  for (const auto& button : alert->buttonArray()) {
    const Rect b = inputAlertFrameOnScreen(*button);
    EXPECT_GE(b.minY(), field.maxY()) << button->currentTitle();
    EXPECT_LE(b.maxY(), keyboardTop) << button->currentTitle();
  }
  plat::Keyboard::current()->typeText("新");
  EXPECT_EQ(alert->textField()->text(), "新");
  // Low on the button, where the keyboard would lie if the card reached into it.
  const Rect confirm = inputAlertFrameOnScreen(*alert->buttonArray()[1]);
  fingers.tap({confirm.center().x, confirm.maxY() - 4});
  EXPECT_EQ(answers, (std::vector<std::int64_t>{1})) << "the finger reached 确定, not the keyboard";
  world.advance(plat::Keyboard::kAnimationDuration);
  EXPECT_FALSE(plat::Keyboard::current()->isVisible()) << "the keyboard goes with the card";
}
