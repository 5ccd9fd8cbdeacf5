#pragma once
// What the settings screen's pages share: their colours, the white caption
// rows with their two leading spaces, the value texts beside them and the
// dark buttons; and the value rows (a slider with its value label, its minus
// and plus buttons, its step and text format, and the member of the edited
// item it sets), kept as rows of a table so a page holds only what differs.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace plat {
class Button;
class Label;
class Slider;
}  // namespace plat

namespace VMSettingPages {

inline constexpr plat::Color kPageBackground = plat::Color::rgb(244, 244, 244);
inline constexpr plat::Color kLineColor = plat::Color::rgb(240, 240, 240);
inline constexpr plat::Color kDark = plat::Color::rgb(37, 37, 37);

// "  caption" (localised) in the system font of 12 on white.
std::shared_ptr<plat::Label> captionRow(plat::Rect frame, const std::string& caption);
// A centred value text in the system font of 12.
std::shared_ptr<plat::Label> valueLabel(plat::Rect frame, const std::string& text);
// White title (localised) in the system font of 13 on the editor's dark grey, corner radius 2.
std::shared_ptr<plat::Button> darkButton(plat::Rect frame, const std::string& title);
// Gives an existing button that look.
void styleDarkButton(plat::Button& button);

// One value row: where its slider and label are, and what its value sets.
struct ValueRow {
  std::shared_ptr<plat::Slider> slider;
  std::shared_ptr<plat::Label> label;
  double step = 1;
  const char* format = "%.0f";
  std::function<void(double)> setTarget;
  // An integer row: shows ("%d") and hands on the value truncated toward zero.
  bool truncates = false;
  // The slider keeps single precision, as the settings panels' sliders do:
  // a step's sum is stored narrowed.
  bool singlePrecision = false;
};
// Shows the slider's value in the label; answers the value the row stores.
double showSliderValue(const ValueRow& row);
// Shows the slider's value in the label and hands it to the target.
void takeSliderValue(const ValueRow& row);
// Minus (-1) or plus (+1): the slider moves a step, kept within its range.
void stepValueRow(const ValueRow& row, int direction);

}  // namespace VMSettingPages
