#include "platform/ui/TextField.h"

#include <memory>
#include <string>
#include <vector>

#include "Fingers.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Window.h"
#include "support/WorldTest.h"

using namespace plat;

namespace {

using Lines = std::vector<std::string>;

// Records what a screen's delegate hears, and answers as told.
class RecordingFieldDelegate : public TextFieldDelegate {
 public:
  explicit RecordingFieldDelegate(Lines& log) : log_(log) {}
  bool textFieldShouldBeginEditing(TextField&) override { return log("should-begin"), allowBegin; }
  void textFieldDidBeginEditing(TextField& f) override {
    log("did-begin");
    if (selectAllOnBegin) f.selectAll();
  }
  bool textFieldShouldEndEditing(TextField&) override { return log("should-end"), allowEnd; }
  void textFieldDidEndEditing(TextField&) override { log("did-end"); }
  bool textFieldShouldChangeCharactersInRange(TextField&, TextRange r, const std::string& s) override {
    log("change " + std::to_string(r.location) + "+" + std::to_string(r.length) + " '" + s + "'");
    return s != "!";
  }
  bool textFieldShouldReturn(TextField& f) override {
    log("should-return");
    if (resignOnReturn) f.resignFirstResponder();
    return allowReturn;
  }
  bool allowBegin = true;
  bool allowEnd = true;
  bool allowReturn = true;
  bool resignOnReturn = false;
  bool selectAllOnBegin = false;

 private:
  void log(const std::string& line) { log_.push_back(line); }
  Lines& log_;
};

std::string keyboardLine(const Notification& n) {
  auto end = Keyboard::frameInUserInfo(n.userInfo, Keyboard::kFrameEndUserInfoKey);
  const std::string name = n.name.substr(std::string("UIKeyboard").size());
  if (!end) return name + " (no frame)";
  return name + " y " + std::to_string(static_cast<int>(end->minY())) + " h " +
         std::to_string(static_cast<int>(end->size.height));
}

}  // namespace

class TextFieldTest : public WorldTest {
 protected:
  void SetUp() override {
    window->makeKeyAndVisible();
    window->addSubview(form);
    form->addSubview(name);
    form->addSubview(other);
    name->setDelegate(delegate);
    keyboardToken = NotificationCenter::defaultCenter()->addObserver("", nullptr, [this](const Notification& n) {
      if (n.name.rfind("UIKeyboard", 0) == 0) keyboardLog.push_back(keyboardLine(n));
    });
  }
  void watchEditing(TextField& field) {
    static const std::pair<unsigned, const char*> kEvents[] = {{ControlEventEditingDidBegin, "event begin"},
                                                               {ControlEventEditingChanged, "event changed"},
                                                               {ControlEventEditingDidEnd, "event end"},
                                                               {ControlEventEditingDidEndOnExit, "event exit"}};
    for (const auto& [bit, line] : kEvents)
      field.addTarget(
          this, [this, line = std::string(line)](Control&) { log.push_back(line); }, bit);
  }

  Lines log;
  Lines keyboardLog;
  std::unique_ptr<ObserverToken> keyboardToken;
  std::shared_ptr<RecordingFieldDelegate> delegate = std::make_shared<RecordingFieldDelegate>(log);
  std::shared_ptr<Window> window = std::make_shared<Window>(Rect::make(0, 0, 812, 375));
  std::shared_ptr<View> form = std::make_shared<View>(Rect::make(100, 40, 400, 120));
  std::shared_ptr<TextField> name =
      std::make_shared<TextField>(Rect::make(10, 10, 200, 30));  // screen 110..310, 50..80
  std::shared_ptr<TextField> other =
      std::make_shared<TextField>(Rect::make(10, 60, 200, 30));  // screen 110..310, 100..130
  testing_ui::Fingers fingers{world};
};

TEST_F(TextFieldTest, ATapMakesTheFieldFirstResponderAndTheKeyboardRisesToTheScreensBottom) {
  watchEditing(*name);
  fingers.tap({150, 65});
  EXPECT_TRUE(name->isFirstResponder());
  EXPECT_FALSE(other->isFirstResponder());
  EXPECT_EQ(log, (Lines{"should-begin", "did-begin", "event begin"}));
  // A landscape phone keyboard: 162 points high at the bottom of the 375-point screen.
  EXPECT_EQ(keyboardLog, (Lines{"WillChangeFrameNotification y 213 h 162", "WillShowNotification y 213 h 162"}));
  world.advance(Keyboard::kAnimationDuration);
  EXPECT_EQ(keyboardLog, (Lines{"WillChangeFrameNotification y 213 h 162", "WillShowNotification y 213 h 162",
                                "DidChangeFrameNotification y 213 h 162", "DidShowNotification y 213 h 162"}));

  // The keyboard's window now claims the bottom of the screen.
  auto claimed = Application::sharedApplication()->windowForTouchAtPoint({400, 300});
  ASSERT_TRUE(claimed);
  EXPECT_TRUE(claimed->isMemberOfClass("UIKeyboardWindow"));
  EXPECT_EQ(claimed->frame(), Keyboard::current()->frame());
}

TEST_F(TextFieldTest, EachKeyReplacesTheSelectionAndSendsOneEditingChanged) {
  name->setText("自定义1");
  delegate->selectAllOnBegin = true;  // as the save screen does
  watchEditing(*name);
  fingers.tap({150, 65});
  log.clear();
  auto keyboard = Keyboard::current();
  keyboard->typeText("存档");
  EXPECT_EQ(name->text(), "存档");
  EXPECT_EQ(name->selectedRange(), (TextRange{2, 0}));
  keyboard->typeText("a!b");  // the delegate refuses "!"
  keyboard->typeDeleteBackward();
  EXPECT_EQ(name->text(), "存档a");
  EXPECT_EQ(log, (Lines{"change 0+4 '存'", "event changed", "change 1+0 '档'", "event changed", "change 2+0 'a'",
                        "event changed", "change 3+0 '!'", "change 3+0 'b'", "event changed", "change 3+1 ''",
                        "event changed"}));

  // A selection in the middle goes at once on delete; the caret stays where it was.
  name->setSelectedRange({0, 1});
  keyboard->typeDeleteBackward();
  EXPECT_EQ(name->text(), "档a");
  EXPECT_EQ(name->selectedRange(), (TextRange{0, 0}));
  log.clear();
  keyboard->typeDeleteBackward();  // nothing before the caret
  EXPECT_EQ(name->text(), "档a");
  EXPECT_TRUE(log.empty());
}

TEST_F(TextFieldTest, KeysReachOnlyAFieldThatEdits) {
  watchEditing(*name);
  Keyboard::current()->typeText("x");
  EXPECT_EQ(name->text(), "");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(keyboardLog.empty());
}

TEST_F(TextFieldTest, ReturnEndsEditingOnlyWhenSomeActionListensForDidEndOnExit) {
  watchEditing(*name);  // listens for did-end-on-exit
  struct Case {
    bool allowReturn;
    Lines heard;
    bool editingAfter;
  };
  const Case cases[] = {
      {true, {"should-return", "event exit", "should-end", "did-end", "event end"}, false},
      {false, {"should-return"}, true},
  };
  for (const auto& c : cases) {
    fingers.tap({150, 65});
    world.advance(1);
    log.clear();
    keyboardLog.clear();
    delegate->allowReturn = c.allowReturn;
    Keyboard::current()->typeReturn();
    EXPECT_EQ(log, c.heard) << c.allowReturn;
    EXPECT_EQ(name->isFirstResponder(), c.editingAfter) << c.allowReturn;
    EXPECT_EQ(name->text(), "") << "return is never typed into one line";
    const Lines hidden{"WillChangeFrameNotification y 375 h 162", "WillHideNotification y 375 h 162"};
    EXPECT_EQ(keyboardLog, c.editingAfter ? Lines{} : hidden);
    name->endEditing(true);
  }

  // Nobody listens for did-end-on-exit: return alone leaves the field editing,
  // unless the delegate resigns it, as screens do.
  name->removeTarget(nullptr, ControlEventAllEvents);
  delegate->allowReturn = true;
  fingers.tap({150, 65});
  Keyboard::current()->typeReturn();
  EXPECT_TRUE(name->isFirstResponder());
  delegate->resignOnReturn = true;
  Keyboard::current()->typeReturn();
  EXPECT_FALSE(name->isFirstResponder());
  EXPECT_FALSE(Keyboard::current()->isVisible());
}

TEST_F(TextFieldTest, MovingToAnotherFieldKeepsTheKeyboardUpUnlessTheFirstRefusesToEnd) {
  fingers.tap({150, 65});
  world.advance(1);
  keyboardLog.clear();
  log.clear();

  delegate->allowEnd = false;
  fingers.tap({150, 115});
  EXPECT_TRUE(name->isFirstResponder());
  EXPECT_FALSE(other->isFirstResponder());
  EXPECT_FALSE(name->resignFirstResponder());
  EXPECT_FALSE(form->endEditing(false));
  EXPECT_EQ(log, (Lines{"should-end", "should-end", "should-end"}));

  delegate->allowEnd = true;
  log.clear();
  fingers.tap({150, 115});
  EXPECT_TRUE(other->isFirstResponder());
  EXPECT_EQ(log, (Lines{"should-end", "did-end"}));
  world.advance(1);
  EXPECT_TRUE(keyboardLog.empty()) << "the keyboard neither went nor came again";
  EXPECT_TRUE(Keyboard::current()->isVisible());
}

TEST_F(TextFieldTest, AFieldLeavingItsWindowStopsEditingAndTheKeyboardGoes) {
  fingers.tap({150, 65});
  world.advance(1);
  keyboardLog.clear();
  log.clear();
  delegate->allowEnd = false;  // leaving the screen is not a question
  form->removeFromSuperview();
  EXPECT_FALSE(name->isFirstResponder());
  EXPECT_EQ(log, (Lines{"did-end"}));
  EXPECT_EQ(keyboardLog, (Lines{"WillChangeFrameNotification y 375 h 162", "WillHideNotification y 375 h 162"}));
  world.advance(Keyboard::kAnimationDuration);
  EXPECT_EQ(keyboardLog.size(), 4u);
  EXPECT_FALSE(
      Application::sharedApplication()->windowForTouchAtPoint({400, 300})->isMemberOfClass("UIKeyboardWindow"));
}

TEST_F(TextFieldTest, AKeyboardThatTurnsBackBeforeItsSlideEndsPostsOnlyTheLastDidPair) {
  fingers.tap({150, 65});
  name->resignFirstResponder();
  world.advance(1);
  EXPECT_EQ(keyboardLog, (Lines{"WillChangeFrameNotification y 213 h 162", "WillShowNotification y 213 h 162",
                                "WillChangeFrameNotification y 375 h 162", "WillHideNotification y 375 h 162",
                                "DidChangeFrameNotification y 375 h 162", "DidHideNotification y 375 h 162"}));
}

TEST_F(TextFieldTest, ARefusedOrDisabledFieldDoesNotEdit) {
  delegate->allowBegin = false;
  fingers.tap({150, 65});
  EXPECT_FALSE(name->isFirstResponder());
  other->setEnabled(false);
  fingers.tap({150, 115});
  EXPECT_FALSE(other->isFirstResponder());
  EXPECT_TRUE(keyboardLog.empty());
  // Off any window a field cannot edit either.
  EXPECT_FALSE(std::make_shared<TextField>()->becomeFirstResponder());
}

TEST(Utf8Test, MalformedBytesAreCharactersOfTheirOwn) {
  struct Case {
    std::string text;
    std::size_t length;
    std::size_t offsetOfSecond;
  };
  const Case cases[] = {
      {"ab", 2, 1},        {"中文", 2, 3}, {"\xF0\x9F\x98\x80x", 2, 4},  // one emoji
      {"\xE4\xB8x", 3, 1},                                               // a cut-off sequence: its bytes count one each
      {"\x80\x80", 2, 1},                                                // stray continuation bytes
      {"\xE4", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
    EXPECT_EQ(utf8::offsetOf(c.text, 1), c.offsetOfSecond) << c.text;
  }
}
