#include "VMHelper/items/VMTouchItemManager.h"

#include <algorithm>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMKeyFireItem.h"
#include "VMHelper/items/VMTouchItemChanger.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

using F = VMLayoutFormat;

std::shared_ptr<VMTouchItemManager> VMTouchItemManager::sharedManager() {
  return plat::Process::current().singleton<VMTouchItemManager>();
}

void VMTouchItemManager::dataChangeToTouchItem(const plat::Json& record) {
  VMTouchItemChanger::sharedManager()->dataChangeToTouchItem(record);
}

plat::Json VMTouchItemManager::touchItemChangeToData() const {
  return VMTouchItemChanger::sharedManager()->touchItemChangeToData();
}

void VMTouchItemManager::removeTouchItem(const std::shared_ptr<plat::Object>& item) {
  auto it = std::find(allTouchItem_.begin(), allTouchItem_.end(), item);
  if (it != allTouchItem_.end()) allTouchItem_.erase(it);
}

std::shared_ptr<VMDragItem> VMTouchItemManager::touchItemAtConfigType(const std::string& configType,
                                                                      const std::string& touchID,
                                                                      const std::optional<std::string>& keyType) const {
  for (const auto& object : allTouchItem_) {
    auto item = std::dynamic_pointer_cast<VMDragItem>(object);
    if (!item || item->configType() != configType || item->touchID() != touchID) continue;
    if (keyType && item->keyType() != *keyType) continue;
    return item;
  }
  return nullptr;
}

std::vector<std::shared_ptr<VMDragItem>> VMTouchItemManager::KeyItemAtDpadKeyArray(const plat::Json& keys) const {
  std::vector<std::shared_ptr<VMDragItem>> found;
  if (!keys.is_array()) return found;
  for (const auto& object : allTouchItem_) {
    auto item = std::dynamic_pointer_cast<VMDragItem>(object);
    if (!item || item->configType() != F::kKeysConfig || !item->touchID()) continue;
    if (std::find(keys.begin(), keys.end(), plat::Json(*item->touchID())) != keys.end()) found.push_back(item);
  }
  return found;
}

std::optional<std::vector<std::shared_ptr<VMDragItem>>> VMTouchItemManager::findFireItems() const {
  std::vector<std::shared_ptr<VMDragItem>> found;
  for (const auto& object : allTouchItem_) {
    auto item = std::dynamic_pointer_cast<VMDragItem>(object);
    if (item && item->configType() == F::kKeysConfig && item->keyType() == F::kFire) found.push_back(item);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

std::shared_ptr<VMKeyFireItem> VMTouchItemManager::firstFireItem(bool onMouseKey) const {
  const auto fireItems = findFireItems();
  if (!fireItems) return nullptr;
  for (const auto& item : *fireItems) {
    auto fire = std::dynamic_pointer_cast<VMKeyFireItem>(item);
    if (fire && VMDragItem::isMouseKey(std::string_view(fire->touchIDText())) == onMouseKey) return fire;
  }
  return nullptr;
}

std::shared_ptr<VMKeyFireItem> VMTouchItemManager::joyStickFireItem() const { return firstFireItem(false); }

std::shared_ptr<VMKeyFireItem> VMTouchItemManager::mouseFireItem() const { return firstFireItem(true); }
