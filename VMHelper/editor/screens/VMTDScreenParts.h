#pragma once
// What the layout screens (load, save as) and the key-description list share:
// the back button of their top bars, the header of a table section (a white
// band with a dark marker, a bold title and light rules above and below) and
// the alert of a change to the layouts that did not happen.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"

namespace plat {
class Button;
class View;
}  // namespace plat

namespace VMTDScreenParts {

inline constexpr double kSectionHeaderHeight = 38;
inline constexpr double kRowHeight = 44;
inline constexpr plat::Color kRuleColor = plat::Color::rgb(232, 232, 232);
inline constexpr plat::Color kMarkerColor = plat::Color::rgb(37, 37, 37);

// The back arrow scaled into the button, its title four spaces wide.
void styleBackButton(plat::Button& button);
// A section header as wide as the table, titled with the (localised) text.
std::shared_ptr<plat::View> sectionHeader(double width, const std::string& title);
// The system alert of a refused or failed change to the layouts, with its one
// button; the texts are localised here.
void showFailure(const char* title, const char* message, const char* button);
// Where a row's record stands among all the user layouts, taken when its
// button is pressed; -1 when it is no longer there (the store then changes
// nothing).
std::int64_t positionAmongUserLayouts(const plat::Json& record);

}  // namespace VMTDScreenParts
