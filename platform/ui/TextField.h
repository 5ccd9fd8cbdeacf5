#pragma once
// A one-line text field. A tap makes it the first responder: it begins
// editing and the keyboard comes up; the keyboard's keys then replace the
// selection (or insert at the caret), each change one editing-changed event.
// Return asks the delegate and, when it agrees, sends did-end-on-exit; the
// field then stops editing if some action listens for that event (the
// platform's rule), or when the delegate resigns it. Stopping editing asks
// the delegate, sends editing-did-end and sends the keyboard away.
//
// Positions and lengths count characters (see Utf8.h), not bytes.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Utf8.h"

namespace plat {

class TextField;

struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
};

// The platform's numbers.
enum class KeyboardType { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4 };
enum class TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };
enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };

// Every method is optional; the defaults let editing go on.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual bool textFieldShouldEndEditing(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
  // Asked before a key replaces `range` with `replacement` ("" for a delete).
  virtual bool textFieldShouldChangeCharactersInRange(TextField&, TextRange, const std::string&) { return true; }
  virtual bool textFieldShouldReturn(TextField&) { return true; }
};

class TextField : public Control, public KeyInput {
 public:
  static constexpr double kTextInset = 7;
  // The caret and the selection, drawn while the field edits.
  static constexpr double kCaretWidth = 2;
  static constexpr Color kTint = Color::rgb(0, 122, 255);

  explicit TextField(Rect frame = {});

  // Set by code: no event, the caret goes to the end.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  Font font() const { return font_; }
  void setFont(Font font);
  Color textColor() const { return textColor_; }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  // What the keyboard would offer; the simulated keyboard types anything.
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  // The simulated keyboard never corrects nor capitalises; kept for screens that set them.
  TextAutocorrectionType autocorrectionType() const { return autocorrection_; }
  void setAutocorrectionType(TextAutocorrectionType type) { autocorrection_ = type; }
  TextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
  void setAutocapitalizationType(TextAutocapitalizationType type) { autocapitalization_ = type; }

  // Held weakly.
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

  // The selection; an empty one is the caret. Clamped to the text.
  TextRange selectedRange() const { return selection_; }
  void setSelectedRange(TextRange range);
  void selectAll() { setSelectedRange({0, utf8::length(text_)}); }
  bool isEditing() const { return isFirstResponder(); }

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override { return stopEditing(false); }
  bool isFirstResponder() const override;

  // The keyboard's keys.
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  bool stopEditing(bool force) override;

  void drawRect(GraphicsContext& context, Rect rect) override;

 protected:
  void endTracking(const Touch* touch, Point point) override;

 private:
  void replace(TextRange range, const std::string& replacement);
  // Where the caret before character `index` stands, in the text's area.
  double caretX(Rect area, std::size_t index) const;
  Rect lineRect(Rect area, double fromX, double toX) const;

  std::string text_;
  std::string placeholder_;
  Font font_ = Font::systemFontOfSize(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Left;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  KeyboardType keyboardType_ = KeyboardType::Default;
  TextAutocorrectionType autocorrection_ = TextAutocorrectionType::Default;
  TextAutocapitalizationType autocapitalization_ = TextAutocapitalizationType::Sentences;
  std::weak_ptr<TextFieldDelegate> delegate_;
  TextRange selection_;
};

}  // namespace plat
