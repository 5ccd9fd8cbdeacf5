#pragma once
// The two wheel notches as the wheel items name them: "scrollUp" and
// "scrollDown", the members of "mouseConfig" their entries sit under.
#include <string>

struct VMWheelKey {
  // "滚轮上" for "scrollUp", "滚轮下" for anything else, as read from a layout.
  static std::string nameOf(const std::string& notch);
  // A key that names no notch down is the notch up.
  static std::string notchOf(const std::string& touchID);
};
