#include "tools/vmhelper-sim/LayoutProbe.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/World.h"

namespace simtool {

LayoutProbe::LayoutProbe(std::shared_ptr<const plat::Json> record) : record_(std::move(record)) {
  plat::LogCapture log;
  {
    plat::WatchValueReads watch(*this);
    for (const VMGameKind mode : {VMGameKind::Touches, VMGameKind::MFI, VMGameKind::GSGamePad}) {
      auto device = std::make_shared<VMVirturlDevice>();
      device->updateAction(record_, mode);
      device->releaseAllAction();
    }
    (void)VMLayoutFormat::infoOf(*record_);
  }
  auto registry = VMTouchItemManager::sharedManager();
  registry->dataChangeToTouchItem(*record_);
  written_ = registry->touchItemChangeToData();
  for (const auto& object : registry->allTouchItem())
    if (const auto item = std::dynamic_pointer_cast<VMDragItem>(object))
      controls_.push_back(
          {item->x(), item->y(), item->r(), item->showDottedCircle() ? item->dottedCircleR() : 0.0, item->name()});
  registry->allTouchItem().clear();
  plat::World::current().runUntilIdle();
  // Each mode's compile tells of the same entries again.
  std::set<std::string_view> told;
  for (const auto& line : log.lines())
    if (told.insert(line).second) log_.push_back(line);
}

bool LayoutProbe::Names::contains(std::string_view name) const {
  if (names_.size() > kSearched) return sorted_.contains(name);
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void LayoutProbe::Names::add(std::string_view name) {
  names_.push_back(name);
  if (names_.size() > kSearched + 1)
    sorted_.insert(name);
  else if (names_.size() == kSearched + 1)
    sorted_.insert(names_.begin(), names_.end());
}

void LayoutProbe::lookedUp(const plat::Json& dict, std::string_view key) {
  if (&dict != lastObject_) {
    lastObject_ = &dict;
    lastNames_ = &names_[&dict];
  }
  if (lastNames_->contains(key)) return;
  auto spelled = spelled_.find(key);
  if (spelled == spelled_.end()) spelled = spelled_.emplace(key).first;
  lastNames_->add(*spelled);
}

const LayoutProbe::Names* LayoutProbe::namesOf(const plat::Json& object) const {
  const auto it = names_.find(&object);
  return it == names_.end() ? nullptr : &it->second;
}

std::optional<plat::ValueReads::As> LayoutProbe::numberAs(const plat::Json& text) const {
  const auto it = numbers_.find(&text);
  return it == numbers_.end() ? std::nullopt : std::optional<As>(it->second);
}

std::optional<plat::ValueReads::As> LayoutProbe::otherAs(const plat::Json& value) const {
  const auto it = others_.find(&value);
  return it == others_.end() ? std::nullopt : std::optional<As>(it->second);
}

}  // namespace simtool
