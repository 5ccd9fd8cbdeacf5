#include "tools/vmhelper-sim/LayoutProbe.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "VMHelper/actions/VMAction.h"
#include "VMHelper/core/VMGameKind.h"
#include "VMHelper/device/VMActionKinds.h"
#include "VMHelper/device/VMVirturlDevice.h"
#include "VMHelper/device/VMVirturlElement.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/World.h"

namespace simtool {

namespace {

using F = VMLayoutFormat;
using Input = LayoutInput::Kind;

// The entry each action of a compile was made from, as the compile names it.
class EntriesOfActions : public VMActionWatcher {
 public:
  void made(const VMAction& action, const Entry& entry) override {
    std::vector<std::string> place = {std::string(entry.section)};
    if (entry.index)
      place.push_back(std::to_string(*entry.index));
    else if (!entry.member.empty())
      place.emplace_back(entry.member);
    entries_[&action] = std::move(place);
  }
  void putOut(const VMAction&, Output, bool) override {}

  const std::vector<std::string>* entryOf(const VMAction& action) const {
    const auto it = entries_.find(&action);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<const VMAction*, std::vector<std::string>> entries_;
};

// The kind of input whose slot is the place of an entry of `section`
// (`member`: of the mouse's section, the mouse or a wheel); none for a kind
// that lives in its keys' slots (a d-pad) or in no slot of its own (the skill
// line, which only shows).
std::optional<Input> placeInput(const std::vector<std::string>& entry) {
  const std::string& section = entry.front();
  if (section == F::kKeysConfig) return Input::Key;
  if (section == F::kJoySticksConfig) return Input::Stick;
  if (section == F::kCombinedKeysConfig) return Input::Chord;
  if (section == F::kTouchpadConfig) return Input::Pad;
  if (section == F::kMouseConfig && entry.size() > 1) return entry[1] == F::kMouseXY ? Input::Mouse : Input::Wheel;
  return std::nullopt;
}

// The parameter of `action`'s kind that binds `key`, and whether the kind
// always binds it (a d-pad's directions) or only when the layout names one;
// of two on the same key (a slow key left out, read as key 0, the d-pad's
// up), the one it always binds.
std::pair<std::string, bool> keyParameter(const VMAction& action, std::int64_t key) {
  std::pair<std::string, bool> found;
  for (const auto& kind : VMActionKinds::all())
    if (kind.keys && action.className() == kind.className)
      for (const auto& binding : kind.keys(action))
        if (binding.keyId == key && (found.first.empty() || (!found.second && !binding.optional)))
          found = {binding.name, !binding.optional};
  return found;
}

std::vector<LayoutBinding> bindingsOf(const VMDeviceSlots& slots, const EntriesOfActions& entries) {
  std::vector<LayoutBinding> bindings;
  const auto bind = [&](const std::shared_ptr<VMVirturlElement>& slot, LayoutInput input) {
    if (!slot) return;
    for (const auto& action : slot->actions()) {
      const std::vector<std::string>* entry = entries.entryOf(*action);
      if (!entry) continue;
      LayoutBinding binding{input, *entry, placeInput(*entry) == input.kind, {}, false};
      if (input.kind == Input::Key && placeInput(*entry) != Input::Key) {
        std::tie(binding.parameter, binding.always) = keyParameter(*action, input.id);
        binding.own = binding.always && !placeInput(*entry);
      }
      bindings.push_back(std::move(binding));
    }
  };
  const auto bindAll = [&](const VMDeviceSlots::Slots& list, Input kind) {
    for (std::size_t i = 0; i < list.size(); ++i) bind(list[i], {kind, static_cast<std::int64_t>(i)});
  };
  bindAll(slots.keys, Input::Key);
  bindAll(slots.combineKeys, Input::Chord);
  bindAll(slots.sticks, Input::Stick);
  bind(slots.mouse, {Input::Mouse, 0});
  bindAll(slots.wheels, Input::Wheel);
  bind(slots.touchpad, {Input::Pad, 0});
  return bindings;
}

}  // namespace

LayoutProbe::LayoutProbe(std::shared_ptr<const plat::Json> record, std::optional<VMGameKind> bindingsIn)
    : record_(std::move(record)) {
  plat::LogCapture log;
  {
    plat::WatchValueReads watch(*this);
    for (const VMGameKind mode : {VMGameKind::Touches, VMGameKind::MFI, VMGameKind::GSGamePad}) {
      auto device = std::make_shared<VMVirturlDevice>();
      if (mode == bindingsIn) {
        EntriesOfActions entries;
        {
          VMWatchActions watchActions(entries);
          device->updateAction(record_, mode);
        }
        bindings_ = bindingsOf(device->slots(), entries);
      } else {
        device->updateAction(record_, mode);
      }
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
