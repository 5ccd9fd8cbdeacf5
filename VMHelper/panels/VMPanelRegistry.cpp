#include "VMHelper/panels/VMPanelRegistry.h"

#include <deque>

#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMDragItem.h"

namespace {
// Registered at start-up from every panel's file; entries never move, so
// panels keep a pointer to theirs.
std::deque<VMPanelRegistry::Entry>& panelEntries() {
  static std::deque<VMPanelRegistry::Entry> entries;
  return entries;
}

// The six sections whose items have panels.
bool isPanelSection(std::string_view section) {
  using F = VMLayoutFormat;
  return section == F::kKeysConfig || section == F::kJoySticksConfig || section == F::kDpadsConfig ||
         section == F::kMouseConfig || section == F::kCombinedKeysConfig || section == F::kTouchpadConfig;
}
}  // namespace

void VMPanelRegistry::add(VMPanelDescription description, std::shared_ptr<VMPanelView> (*make)()) {
  for (Entry& entry : panelEntries())
    if (std::string_view(entry.description.panelClass) == description.panelClass) {
      entry = {std::move(description), make};
      return;
    }
  panelEntries().push_back({std::move(description), make});
}

const VMPanelRegistry::Entry* VMPanelRegistry::entryForItem(const VMDragItem& item) {
  const std::string& section = item.configType();
  if (!isPanelSection(section)) return nullptr;
  for (const Entry& entry : panelEntries())
    if (entry.description.section == section && entry.description.anyClassOfSection) return &entry;
  for (const Entry& entry : panelEntries())
    if (entry.description.section == section && item.className() == entry.description.itemClass) return &entry;
  return nullptr;
}

const VMPanelRegistry::Entry* VMPanelRegistry::entryNamed(std::string_view panelClass) {
  for (const Entry& entry : panelEntries())
    if (panelClass == entry.description.panelClass) return &entry;
  return nullptr;
}

std::vector<const VMPanelRegistry::Entry*> VMPanelRegistry::entries() {
  std::vector<const Entry*> all;
  for (const Entry& entry : panelEntries()) all.push_back(&entry);
  return all;
}

std::string VMPanelRegistry::panelClassForItemClass(std::string_view itemClass) {
  std::string name(itemClass);
  constexpr std::string_view kItem = "Item";
  if (const auto at = name.rfind(kItem); at != std::string::npos) name.replace(at, kItem.size(), "View");
  return name;
}
