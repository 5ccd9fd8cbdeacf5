#pragma once
// Which item class stands for which layout entry, and which kinds the item
// detail screen offers in place of an item: the two tables of the item
// model, kept here so that the converter, learn-by-press and the kind list
// read the same ones.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"

class VMDragItem;
class VMMagicLineItem;

class VMItemKinds {
 public:
  // The item for one entry of a section: `member` is the entry's member name
  // in the object sections ("4", "0", "mouseXY"), ignored by the array
  // sections and the touchpad, whose whole section is `entry`. None for a
  // kind without an item class ("smobaScan", "mfi", "gs", "gsCombineKey",
  // the d-pads and the "mouseXY" mice "mfi" and "gs", the combination
  // "setting" and "swipeMode", ...), a mouse member other
  // than "mouseXY", "scrollUp" and "scrollDown", and for an entry that its
  // kind refuses or that holds a number beyond the 32-bit float range (both
  // logged).
  static std::shared_ptr<VMDragItem> itemForEntry(std::string_view section, const std::string& member,
                                                  const plat::Json& entry);
  // The skill line of a "globalConfig" section; its defaults without one.
  static std::shared_ptr<VMMagicLineItem> magicLineForSection(const plat::Json& globalConfig);

  // The kind list's candidates for `item`, in list order, each made at the
  // item's key and position; none when its section offers no list. The item
  // itself does not stand in yet (VMTIDetail does that).
  static std::optional<std::vector<std::shared_ptr<VMDragItem>>> candidatesFor(const VMDragItem& item);

 private:
  static std::shared_ptr<VMDragItem> readEntry(std::string_view section, const std::string& member,
                                               const plat::Json& entry);
};
