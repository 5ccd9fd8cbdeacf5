#include "VMHelper/items/VMWheelKey.h"

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/format/VMLayoutFormat.h"

std::string VMWheelKey::nameOf(const std::string& notch) {
  return VMLocalizedString(notch == VMLayoutFormat::kScrollUp ? "滚轮上" : "滚轮下");
}

std::string VMWheelKey::notchOf(const std::string& touchID) {
  return touchID == VMLayoutFormat::kScrollDown ? VMLayoutFormat::kScrollDown : VMLayoutFormat::kScrollUp;
}
