#include "VMHelper/items/VMTouchItemChanger.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMItemKinds.h"
#include "VMHelper/items/VMMagicLineItem.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

namespace {
void registerChanger(plat::Process& process) { process.runtime().registerClass("VMTouchItemChanger"); }
const plat::ProcessStartHook kRegisterChanger(registerChanger);

std::shared_ptr<VMDragItem> asDragItem(const std::shared_ptr<plat::Object>& object, const char* section) {
  auto item = std::dynamic_pointer_cast<VMDragItem>(object);
  if (!item || item->configType() != section) return nullptr;
  return item;
}
}  // namespace

VMTouchItemChanger::VMTouchItemChanger(std::shared_ptr<VMTouchItemManager> touchItemManager)
    : plat::Object("VMTouchItemChanger"),
      touchItemManager_(std::move(touchItemManager)),
      allTouchItem_(touchItemManager_->allTouchItem()) {}

std::shared_ptr<VMTouchItemChanger> VMTouchItemChanger::sharedManager() {
  return plat::Process::current().singleton<VMTouchItemChanger>(
      [] { return std::make_shared<VMTouchItemChanger>(VMTouchItemManager::sharedManager()); });
}

void VMTouchItemChanger::dataChangeToTouchItem(const plat::Json& record) {
  // Read in place, as the compiler reads: the items keep what they take, and
  // copies of the layout, its sections and their entries cost a layout of
  // many entries more than the items themselves.
  const plat::Json& layout = F::layoutIn(record);
  allTouchItem_.clear();
  changeKeysConfig(layout);
  changeJoysConfig(layout);
  changeDpadsConfig(layout);
  changeMouseConfig(layout);
  changeCombinedKeysConfigs(layout);
  changeTouchPadConfigs(layout);
  changeGlobalConfig(layout);
}

void VMTouchItemChanger::appendKeyed(const char* section, const plat::Json& layout) {
  // Entries of an object section are named by their key; any other shape
  // names none and makes no item.
  const plat::Json& entries = plat::valueRefFor(layout, section);
  if (!entries.is_object()) return;
  for (const auto& [member, entry] : entries.items())
    if (auto item = VMItemKinds::itemForEntry(section, member, entry)) allTouchItem_.push_back(item);
}

void VMTouchItemChanger::appendListed(const char* section, const plat::Json& layout) {
  // Only an array holds d-pads and combination keys.
  const plat::Json& entries = plat::valueRefFor(layout, section);
  if (!entries.is_array()) return;
  for (const plat::Json& entry : entries)
    if (auto item = VMItemKinds::itemForEntry(section, std::string(), entry)) allTouchItem_.push_back(item);
}

void VMTouchItemChanger::changeKeysConfig(const plat::Json& layout) { appendKeyed(F::kKeysConfig, layout); }
void VMTouchItemChanger::changeJoysConfig(const plat::Json& layout) { appendKeyed(F::kJoySticksConfig, layout); }
void VMTouchItemChanger::changeMouseConfig(const plat::Json& layout) { appendKeyed(F::kMouseConfig, layout); }
void VMTouchItemChanger::changeDpadsConfig(const plat::Json& layout) { appendListed(F::kDpadsConfig, layout); }
void VMTouchItemChanger::changeCombinedKeysConfigs(const plat::Json& layout) {
  // A "setting" entry makes no item and is not written back: the function
  // key is the player's, which the store puts first before each compile.
  appendListed(F::kCombinedKeysConfig, layout);
}

void VMTouchItemChanger::changeTouchPadConfigs(const plat::Json& layout) {
  // The section is the one entry itself.
  const plat::Json& pad = plat::valueRefFor(layout, F::kTouchpadConfig);
  if (!pad.is_object()) return;
  if (auto item = VMItemKinds::itemForEntry(F::kTouchpadConfig, std::string(), pad)) allTouchItem_.push_back(item);
}

void VMTouchItemChanger::changeGlobalConfig(const plat::Json& layout) {
  // Always one skill line, with its defaults when the layout has none, so
  // that the settings page has one to edit.
  allTouchItem_.push_back(VMItemKinds::magicLineForSection(plat::valueRefFor(layout, F::kGlobalConfig)));
}

plat::Json VMTouchItemChanger::touchItemChangeToData() const {
  // Each item's kind is found once: asked of every item once per section,
  // a layout of many entries spent more on finding kinds than on writing
  // the entries.
  DragItems keys, joySticks, mouse, dpads, combined, pads;
  const std::pair<std::string_view, DragItems*> sections[] = {
      {F::kKeysConfig, &keys},   {F::kJoySticksConfig, &joySticks},   {F::kMouseConfig, &mouse},
      {F::kDpadsConfig, &dpads}, {F::kCombinedKeysConfig, &combined}, {F::kTouchpadConfig, &pads}};
  std::shared_ptr<VMMagicLineItem> line;
  for (const auto& object : allTouchItem_) {
    if (auto item = std::dynamic_pointer_cast<VMDragItem>(object)) {
      for (const auto& [name, items] : sections)
        if (item->configType() == name) {
          items->push_back(std::move(item));
          break;
        }
    } else if (auto magic = std::dynamic_pointer_cast<VMMagicLineItem>(object)) {
      line = std::move(magic);
    }
  }
  const VMFireKeys fire = touchItemManager_->fireKeys();
  plat::Json layout = F::emptyLayout();
  layout[F::kJoySticksConfig] = keyedSection(F::kJoySticksConfig, joySticks, fire);
  layout[F::kKeysConfig] = keyedSection(F::kKeysConfig, keys, fire);
  layout[F::kMouseConfig] = keyedSection(F::kMouseConfig, mouse, fire);
  layout[F::kDpadsConfig] = listedSection(dpads, fire);
  layout[F::kCombinedKeysConfig] = listedSection(combined, fire);
  layout[F::kTouchpadConfig] = padSection(pads, fire);
  layout[F::kGlobalConfig] = globalSection(line.get());
  return layout;
}

VMTouchItemChanger::DragItems VMTouchItemChanger::itemsOf(const char* section) const {
  DragItems items;
  for (const auto& object : allTouchItem_)
    if (auto item = asDragItem(object, section)) items.push_back(std::move(item));
  return items;
}

plat::Json VMTouchItemChanger::keyedSection(const char* section, const DragItems& items, const VMFireKeys& fire) {
  // Made whole at the end: an object finds a member by name in time that
  // grows with its members, so that setting each item's entry in it would
  // take the square of their number. A key given twice keeps its first place
  // and its last item's entry, as setting them one by one did.
  std::vector<std::pair<std::string, plat::Json>> entries;
  for (const auto& item : items) {
    // A member without a name would be no key the compiler could bind, and a
    // second such item would silently replace the first.
    if (!item->touchID() || item->touchID()->empty()) {
      plat::log("editor item: a %@ item of %@ has no key and is not written", {item->keyType(), std::string(section)});
      continue;
    }
    plat::Json entry = item->layoutEntry(fire);
    if (!entry.is_null()) entries.emplace_back(*item->touchID(), std::move(entry));
  }
  return plat::jsonObjectOf(std::move(entries));
}

plat::Json VMTouchItemChanger::listedSection(const DragItems& items, const VMFireKeys& fire) {
  plat::Json entries = plat::Json::array();
  for (const auto& item : items) {
    // A combination without its key is written all the same, with the
    // chord it holds: the editor reads it back as an item waiting for a
    // key, and the compiler passes it over until it has one.
    // A d-pad without its four directions writes nothing.
    plat::Json entry = item->layoutEntry(fire);
    if (!entry.is_null()) entries.push_back(std::move(entry));
  }
  return entries;
}

plat::Json VMTouchItemChanger::padSection(const DragItems& items, const VMFireKeys& fire) {
  // One pad: the last touchpad item wins.
  plat::Json pad = plat::Json::object();
  for (const auto& item : items) {
    plat::Json entry = item->layoutEntry(fire);
    if (!entry.is_null()) pad = std::move(entry);
  }
  return pad;
}

plat::Json VMTouchItemChanger::changeKeyItem() const {
  return keyedSection(F::kKeysConfig, itemsOf(F::kKeysConfig), touchItemManager_->fireKeys());
}
plat::Json VMTouchItemChanger::changeJoyStickItem() const {
  return keyedSection(F::kJoySticksConfig, itemsOf(F::kJoySticksConfig), touchItemManager_->fireKeys());
}
plat::Json VMTouchItemChanger::changeMouseItem() const {
  return keyedSection(F::kMouseConfig, itemsOf(F::kMouseConfig), touchItemManager_->fireKeys());
}
plat::Json VMTouchItemChanger::changeDpadItem() const {
  return listedSection(itemsOf(F::kDpadsConfig), touchItemManager_->fireKeys());
}
plat::Json VMTouchItemChanger::changeCombinedKeyItem() const {
  return listedSection(itemsOf(F::kCombinedKeysConfig), touchItemManager_->fireKeys());
}
plat::Json VMTouchItemChanger::changeTPadItem() const {
  return padSection(itemsOf(F::kTouchpadConfig), touchItemManager_->fireKeys());
}

plat::Json VMTouchItemChanger::changeGlobalItem() const {
  // The last skill line's.
  std::shared_ptr<VMMagicLineItem> last;
  for (const auto& object : allTouchItem_)
    if (auto line = std::dynamic_pointer_cast<VMMagicLineItem>(object)) last = std::move(line);
  return globalSection(last.get());
}

plat::Json VMTouchItemChanger::globalSection(const VMMagicLineItem* line) {
  return line ? plat::Json{{F::kWzryLines, line->layoutEntry()}} : plat::Json::object();
}
