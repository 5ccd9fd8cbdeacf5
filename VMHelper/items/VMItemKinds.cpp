#include "VMHelper/items/VMItemKinds.h"

#include <algorithm>

#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutEntry.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMCombineKeyMultiClickItem.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/items/VMCombineKeyTwoPointItem.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMJoyStickFpsItem.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyDivideClickItem.h"
#include "VMHelper/items/VMKeyDivideMultiClickItem.h"
#include "VMHelper/items/VMKeyFPSViewItem.h"
#include "VMHelper/items/VMKeyFireItem.h"
#include "VMHelper/items/VMKeyMobaItem.h"
#include "VMHelper/items/VMKeyMultiClickItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMKeyPressItem.h"
#include "VMHelper/items/VMKeySmobaMapItem.h"
#include "VMHelper/items/VMKeySwipeItem.h"
#include "VMHelper/items/VMKeyTouchRecordItem.h"
#include "VMHelper/items/VMKeyTwoPointItem.h"
#include "VMHelper/items/VMMagicLineItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseScrollItem.h"
#include "VMHelper/items/VMMouseScrollModeItem.h"
#include "VMHelper/items/VMTPadMouseItem.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/items/VMTouchResetItem.h"
#include "platform/foundation/Log.h"

using F = VMLayoutFormat;

namespace {

using FromEntry = std::shared_ptr<VMDragItem> (*)(const plat::Json&, const std::optional<std::string>&);
using AtPosition = std::shared_ptr<VMDragItem> (*)(const std::string&, float, float);

template <class T>
std::shared_ptr<VMDragItem> fromEntry(const plat::Json& entry, const std::optional<std::string>& touchID) {
  return itemWithData<T>(entry, touchID);
}
template <class T>
std::shared_ptr<VMDragItem> atPosition(const std::string& touchID, float x, float y) {
  return itemWithTouchID<T>(touchID, x, y);
}

struct EntryKind {
  std::string_view kind;
  FromEntry make;
};

// "keysConfig" by "keyType".
constexpr EntryKind kKeyKinds[] = {
    {F::kNormal, fromEntry<VMKeyNormalItem>},
    {F::kMoba, fromEntry<VMKeyMobaItem>},
    {F::kMoba2Controller, fromEntry<VMKeyMobaItem>},
    {F::kFire, fromEntry<VMKeyFireItem>},
    {F::kMultiClick, fromEntry<VMKeyMultiClickItem>},
    {F::kTwoPoint, fromEntry<VMKeyTwoPointItem>},
    {F::kSmobaMap, fromEntry<VMKeySmobaMapItem>},
    {F::kFpsView, fromEntry<VMKeyFPSViewItem>},
    {F::kTouchReset, fromEntry<VMTouchResetItem>},
    {F::kTouchRecord, fromEntry<VMKeyTouchRecordItem>},
    {F::kPressClick, fromEntry<VMKeyPressItem>},
    {F::kSwipeMode, fromEntry<VMKeySwipeItem>},
    {F::kDivideMultiClick, fromEntry<VMKeyDivideMultiClickItem>},
    {F::kDivideClick, fromEntry<VMKeyDivideClickItem>},
};
// "joySticksConfig" by "joyStickType".
constexpr EntryKind kStickKinds[] = {
    {F::kNormal, fromEntry<VMJoyStickNormalItem>},
    {F::kFps, fromEntry<VMJoyStickFpsItem>},
};
// "dpadsConfig" by "dpadType".
constexpr EntryKind kDpadKinds[] = {
    {F::kNormal, fromEntry<VMDpadNormalItem>},
};
// The wheel members of "mouseConfig" by "keyType".
constexpr EntryKind kWheelKinds[] = {
    {F::kClick, fromEntry<VMMouseScrollItem>},
    {F::kSwipeMode, fromEntry<VMMouseScrollModeItem>},
};
// "touchpadConfig" by "mode".
constexpr EntryKind kTouchpadKinds[] = {
    {F::kNormal, fromEntry<VMTPadStickItem>},
    {F::kFps, fromEntry<VMTPadMouseItem>},
};
// "combinedKeysConfig" by "type".
constexpr EntryKind kCombinedKinds[] = {
    {F::kNormal, fromEntry<VMCombineKeyNormalItem>},
    {F::kTwoPoint, fromEntry<VMCombineKeyTwoPointItem>},
    {F::kMultiClick, fromEntry<VMCombineKeyMultiClickItem>},
};

std::shared_ptr<VMDragItem> byKind(std::span<const EntryKind> kinds, const plat::Json& entry, std::string_view selector,
                                   const std::optional<std::string>& touchID) {
  const std::string kind = F::kindOf(entry, selector);
  for (const EntryKind& row : kinds)
    if (row.kind == kind) return row.make(entry, touchID);
  return nullptr;
}

// The kind lists of the item detail screen. The divided click is not offered:
// its points cannot come from another kind's single point.
constexpr AtPosition kKeyCandidates[] = {
    atPosition<VMKeyNormalItem>,
    atPosition<VMKeyPressItem>,
    atPosition<VMKeyTwoPointItem>,
    atPosition<VMKeyMultiClickItem>,
    atPosition<VMKeyDivideMultiClickItem>,
    atPosition<VMKeyTouchRecordItem>,
    atPosition<VMKeySwipeItem>,
    atPosition<VMKeyMobaItem>,
    atPosition<VMKeyFireItem>,
    atPosition<VMKeySmobaMapItem>,
    atPosition<VMKeyFPSViewItem>,
    atPosition<VMTouchResetItem>,
};
constexpr AtPosition kStickCandidates[] = {atPosition<VMJoyStickNormalItem>, atPosition<VMJoyStickFpsItem>};
constexpr AtPosition kDpadCandidates[] = {atPosition<VMDpadNormalItem>};
constexpr AtPosition kMouseViewCandidates[] = {atPosition<VMMouseFPSItem>};
constexpr AtPosition kWheelCandidates[] = {atPosition<VMMouseScrollItem>, atPosition<VMMouseScrollModeItem>};
constexpr AtPosition kCombinedCandidates[] = {
    atPosition<VMCombineKeyNormalItem>, atPosition<VMCombineKeyMultiClickItem>, atPosition<VMCombineKeyTwoPointItem>};
constexpr AtPosition kTouchpadCandidates[] = {atPosition<VMTPadStickItem>, atPosition<VMTPadMouseItem>};

std::optional<std::span<const AtPosition>> candidateMakers(const VMDragItem& item) {
  const std::string& section = item.configType();
  if (section == F::kKeysConfig) return kKeyCandidates;
  if (section == F::kJoySticksConfig) return kStickCandidates;
  if (section == F::kDpadsConfig) return kDpadCandidates;
  if (section == F::kMouseConfig) {
    if (item.touchID() == std::optional<std::string>(F::kMouseXY)) return kMouseViewCandidates;
    if (item.isMemberOfClass("VMMouseScrollItem") || item.isMemberOfClass("VMMouseScrollModeItem"))
      return kWheelCandidates;
    return std::nullopt;
  }
  if (section == F::kCombinedKeysConfig) return kCombinedCandidates;
  if (section == F::kTouchpadConfig) return kTouchpadCandidates;
  return std::nullopt;
}

}  // namespace

std::shared_ptr<VMDragItem> VMItemKinds::itemForEntry(std::string_view section, const std::string& member,
                                                      const plat::Json& entry) {
  // Every float the kind reads reports to the probe: a number beyond the
  // 32-bit range would put the item's button, and the entry written back,
  // nowhere. The compiler refuses such entries too.
  VMLayoutEntry probe(nullptr);
  std::shared_ptr<VMDragItem> item;
  {
    VMLayoutEntry::Reading reading(probe);
    item = readEntry(section, member, entry);
  }
  if (item && !probe.nonFiniteKey().empty()) {
    plat::log("editor item: %@ %@ makes no item: \"%@\" is no finite number",
              {std::string(section), member, probe.nonFiniteKey()});
    return nullptr;
  }
  return item;
}

std::shared_ptr<VMDragItem> VMItemKinds::readEntry(std::string_view section, const std::string& member,
                                                   const plat::Json& entry) {
  if (section == F::kKeysConfig) return byKind(kKeyKinds, entry, F::kKeyType, member);
  if (section == F::kJoySticksConfig) return byKind(kStickKinds, entry, F::kJoyStickType, member);
  // Only the touch d-pad has an item. An emulated-controller d-pad ("mfi",
  // "gs") read as one would lack every parameter and come back as a touch
  // d-pad at (0, 0) with all four directions on key 0.
  if (section == F::kDpadsConfig) return byKind(kDpadKinds, entry, F::kDpadType, std::nullopt);
  if (section == F::kMouseConfig) {
    if (member == F::kMouseXY) {
      // Only the view-control mouse has an item. An emulated-controller
      // mouse ("mfi", "gs") read as one would lack its view point and come
      // back as a view control holding its finger at (0, 0).
      const std::string kind = F::kindOf(F::object(entry, F::kSpecialMouse), F::kSpecialMode);
      if (kind == F::kMfi || kind == F::kGs) return nullptr;
      return itemWithData<VMMouseFPSItem>(entry, member);
    }
    if (member == F::kScrollUp || member == F::kScrollDown) return byKind(kWheelKinds, entry, F::kKeyType, member);
    return nullptr;
  }
  if (section == F::kTouchpadConfig) return byKind(kTouchpadKinds, entry, F::kTouchpadMode, std::string());
  if (section == F::kCombinedKeysConfig) return byKind(kCombinedKinds, entry, F::kCombinedType, std::nullopt);
  return nullptr;
}

std::shared_ptr<VMMagicLineItem> VMItemKinds::magicLineForSection(const plat::Json& globalConfig) {
  auto line = std::make_shared<VMMagicLineItem>();
  line->initWithData(F::object(globalConfig, F::kWzryLines));
  return line;
}

std::optional<std::vector<std::shared_ptr<VMDragItem>>> VMItemKinds::candidatesFor(const VMDragItem& item) {
  auto makers = candidateMakers(item);
  if (!makers) return std::nullopt;
  // One game has no fire key to offer: its fire is the game's own.
  const bool withoutFire = item.configType() == F::kKeysConfig && VMTouchManager::sharedManager()->isQJCJ();
  const AtPosition fire = atPosition<VMKeyFireItem>;
  const std::string touchID = item.touchIDText();
  const auto x = static_cast<float>(item.x());
  const auto y = static_cast<float>(item.y());
  std::vector<std::shared_ptr<VMDragItem>> candidates;
  for (AtPosition make : *makers)
    if (!(withoutFire && make == fire)) candidates.push_back(make(touchID, x, y));
  return candidates;
}
