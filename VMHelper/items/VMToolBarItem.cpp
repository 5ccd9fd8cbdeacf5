#include "VMHelper/items/VMToolBarItem.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/Screen.h"

namespace {
struct KindImage {
  std::string_view kind;
  const char* image;
};
constexpr KindImage kKindImages[] = {
    {"0", "toolbarhandle"},    {"1", "toolbarbrio"}, {"2", "toolbarlark1"},
    {"3", "toolbarnewhandle"}, {"4", "toolbarfern"}, {"5", "toolbarwisp"},
};
// The handle sits this far left of and above the screen's centre.
constexpr double kLeftOfCenter = 172;
constexpr double kAboveCenter = 100;
}  // namespace

void VMToolBarItem::initToolBarItem() {
  init();
  setName("");
  setImage("barhandle");
  const plat::Size s = plat::Screen::mainScreen()->bounds().size;
  setX(std::max(s.width, s.height) / 2 - kLeftOfCenter);
  setY(std::min(s.width, s.height) / 2 - kAboveCenter);
  setR(30);
}

void VMToolBarItem::changeImageWithKind(const std::string& kind) {
  for (const KindImage& row : kKindImages)
    if (row.kind == kind) setImage(row.image);
}
