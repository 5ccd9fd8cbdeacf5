#include "VMHelper/layouts/VMTouchItemCreater.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "VMHelper/items/VMCombineKeyMultiClickItem.h"
#include "VMHelper/items/VMCombineKeyNormalItem.h"
#include "VMHelper/items/VMCombineKeyTwoPointItem.h"
#include "VMHelper/items/VMCombineKeys.h"
#include "VMHelper/items/VMDpadNormalItem.h"
#include "VMHelper/items/VMJoyStickFpsItem.h"
#include "VMHelper/items/VMJoyStickNormalItem.h"
#include "VMHelper/items/VMKeyNormalItem.h"
#include "VMHelper/items/VMMouseFPSItem.h"
#include "VMHelper/items/VMMouseScrollItem.h"
#include "VMHelper/items/VMTPadStickItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "VMHelper/items/VMTouchpadKeys.h"
#include "VMHelper/layouts/VMTouchBluetoothManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Values.h"

using CreaterFormat = VMLayoutFormat;

namespace {
void registerCreater(plat::Process& process) { process.runtime().registerClass("VMTouchItemCreater"); }
const plat::ProcessStartHook kRegisterCreater(registerCreater);

// The pad kinds: a stick pad ("0"), the touchpad gamepad and the new pads.
bool isPadKind(const std::string& kind) { return kind == "0" || kind == "3" || kind == "4" || kind == "5"; }

std::shared_ptr<VMDragItem> registryItem(const char* section, const std::string& touchID,
                                         const std::optional<std::string>& keyType = std::nullopt) {
  return VMTouchItemManager::sharedManager()->touchItemAtConfigType(section, touchID, keyType);
}

// Stick direction keys: each stick's four directions come as keys beside its
// values, and stand for the stick.
struct StickKeys {
  std::int64_t first;
  std::int64_t last;
  const char* stickId;
  std::shared_ptr<VMDragItem> (*make)();
};
const StickKeys kStickKeys[] = {
    {16, 19, "0",
     [] {
       auto stick = std::make_shared<VMJoyStickNormalItem>();
       stick->initLeftJoy();
       return std::shared_ptr<VMDragItem>(stick);
     }},
    {20, 23, "1",
     [] {
       auto stick = std::make_shared<VMJoyStickFpsItem>();
       stick->initRightJoy();
       return std::shared_ptr<VMDragItem>(stick);
     }},
    {41, 44, "2",
     [] {
       auto stick = std::make_shared<VMJoyStickNormalItem>();
       stick->initFeiShuJoy();
       return std::shared_ptr<VMDragItem>(stick);
     }},
};

// The chord of a combination item, whichever of the three kinds it is.
const plat::Json* chordOf(const VMDragItem& item) {
  if (const auto* normal = dynamic_cast<const VMCombineKeyNormalItem*>(&item)) return &normal->cbKeys();
  if (const auto* twoPoint = dynamic_cast<const VMCombineKeyTwoPointItem*>(&item)) return &twoPoint->cbKeys();
  if (const auto* multi = dynamic_cast<const VMCombineKeyMultiClickItem*>(&item)) return &multi->cbKeys();
  return nullptr;
}
}  // namespace

VMTouchItemCreater::VMTouchItemCreater()
    : plat::Object("VMTouchItemCreater"), touchManager_(VMTouchManager::sharedManager()) {}

std::shared_ptr<VMTouchItemCreater> VMTouchItemCreater::sharedManager() {
  return plat::Process::current().singleton<VMTouchItemCreater>();
}

void VMTouchItemCreater::createWithEvent(const std::shared_ptr<VMEvent>& event) {
  if (!event || touchManager_->touchViewLoadST() != VMEditorLoadState::Loaded) return;
  switch (event->eventType()) {
    case VMEventType::Key:
      if (const auto* key = event->as<VMKeyEvent>()) keyEvent(*key);
      break;
    case VMEventType::Mouse:
      mouseMoved(event->deviceId());
      break;
    case VMEventType::MouseWheel:
      if (const auto* wheel = event->as<VMMouseWheelEvent>()) wheelNotch(*wheel);
      break;
    case VMEventType::TouchpadPoint:
    case VMEventType::TouchpadOffset:
      touchpadTouched(event->deviceId());
      break;
    default:
      // Sticks are learned from the direction keys the controllers send
      // beside their values.
      break;
  }
}

void VMTouchItemCreater::keyEvent(const VMKeyEvent& event) {
  const std::int64_t key = event.keyType();
  if (key == touchManager_->getCombKey()) {
    if (event.pressed()) {
      comArray_.push_back(VMCombineKeys::kFunctionKeyMarker);
      functionKeyHolders_.push_back(event.deviceId());
    } else {
      comArray_.clear();
      functionKeyHolders_.clear();
    }
    return;
  }
  if (!event.pressed()) return;
  if (comArray_.size() == 1) {
    combinationKeyPressed(key, event.deviceId());
    return;
  }
  // The function key pressed twice without a release seen between (the
  // release fell while the editor was closed): which chord is meant is not
  // known, so nothing is learned until it is released.
  if (!comArray_.empty()) return;
  plainKeyPressed(key, event.deviceId());
}

void VMTouchItemCreater::forgetHeldFunctionKey(const std::string& deviceId) {
  // Entries of comArray_ are all alike: only how many stay matters.
  std::erase_if(functionKeyHolders_,
                [&](const std::string& holder) { return VMEvent::pressGoesWith(holder, deviceId); });
  comArray_.resize(functionKeyHolders_.size(), VMCombineKeys::kFunctionKeyMarker);
}

void VMTouchItemCreater::combinationKeyPressed(std::int64_t key, const std::string& deviceId) {
  const std::string keyText = plat::formatD(key);
  if (auto existing = registryItem(CreaterFormat::kCombinedKeysConfig, keyText)) {
    announce(existing, deviceId);
    return;
  }
  auto item = newItem<VMCombineKeyNormalItem>();
  item->setTouchID(keyText);
  item->cbKeys().push_back(VMCombineKeys::kFunctionKeyMarker);
  item->cbKeys().push_back(keyText);
  item->setName(VMDragItem::titleAtIndex(key));
  // A new chord is placed by the editor: the next key is a plain one again,
  // unless the function key is pressed anew.
  comArray_.clear();
  functionKeyHolders_.clear();
  announce(item, deviceId);
}

void VMTouchItemCreater::plainKeyPressed(std::int64_t key, const std::string& deviceId) {
  const std::string keyText = plat::formatD(key);
  std::shared_ptr<VMDragItem> item;
  // A d-pad direction selects its d-pad, even over a key item on that key.
  for (const char* dpadId : {"0", "2"}) {
    auto dpad = std::dynamic_pointer_cast<VMDpadNormalItem>(registryItem(CreaterFormat::kDpadsConfig, dpadId));
    if (!dpad || !dpad->dpadKeys().is_array()) continue;
    const plat::Json& keys = dpad->dpadKeys();
    if (std::find(keys.begin(), keys.end(), plat::Json(keyText)) != keys.end()) {
      item = dpad;
      break;
    }
  }
  if (!item)
    for (const StickKeys& stick : kStickKeys)
      if (key >= stick.first && key <= stick.last) {
        item = registryItem(CreaterFormat::kJoySticksConfig, stick.stickId);
        if (!item) item = stick.make();
        break;
      }
  if (!item) item = registryItem(CreaterFormat::kKeysConfig, keyText);
  if (!item) {
    auto click = std::make_shared<VMKeyNormalItem>();
    click->initItem(keyText);
    item = click;
  }
  announce(item, deviceId);
  mouesEventCount_ = 0;
}

void VMTouchItemCreater::mouseMoved(const std::string& deviceId) {
  if (mouesEventCount_++ < kMouseEventsBeforeItem) return;
  std::shared_ptr<VMDragItem> item =
      registryItem(CreaterFormat::kMouseConfig, CreaterFormat::kMouseXY, std::string(CreaterFormat::kFps));
  if (!item) item = newItem<VMMouseFPSItem>();
  announce(item, deviceId);
  mouesEventCount_ = 0;
}

void VMTouchItemCreater::wheelNotch(const VMMouseWheelEvent& event) {
  const VMScrollDirection direction = event.scrolldirection();
  if (direction != VMScrollDirection::Up && direction != VMScrollDirection::Down) return;
  const bool up = direction == VMScrollDirection::Up;
  // A tap or a swipe on the notch alike.
  std::shared_ptr<VMDragItem> item =
      registryItem(CreaterFormat::kMouseConfig, up ? CreaterFormat::kScrollUp : CreaterFormat::kScrollDown);
  if (!item) {
    auto notch = std::make_shared<VMMouseScrollItem>();
    if (up)
      notch->initScrollUpItem();
    else
      notch->initScrollDownItem();
    item = notch;
  }
  announce(item, event.deviceId());
}

void VMTouchItemCreater::touchpadTouched(const std::string& deviceId) {
  if (mouesEventCount_++ < kTouchpadEventsBeforeItem) return;
  std::shared_ptr<VMDragItem> item = registryItem(CreaterFormat::kTouchpadConfig, VMTouchpadKeys::kTouchID);
  if (!item) item = newItem<VMTPadStickItem>();
  announce(item, deviceId);
  mouesEventCount_ = 0;
}

void VMTouchItemCreater::announce(const std::shared_ptr<VMDragItem>& item, const std::string& deviceId) {
  item->setDeviceID(deviceId);
  sendCreateTouchItemNotification(item);
}

void VMTouchItemCreater::createDpadItemAndSendNotification(const std::string& kind) {
  const std::string dpadId = isPadKind(kind) ? "0" : "2";
  auto item = registryItem(CreaterFormat::kDpadsConfig, dpadId, std::string(CreaterFormat::kNormal));
  if (!item) {
    auto dpad = std::make_shared<VMDpadNormalItem>();
    dpad->initWithTouchID(dpadId);
    item = dpad;
  }
  sendCreateTouchItemNotification(item);
}

void VMTouchItemCreater::sendCreateTouchItemNotification(const std::shared_ptr<VMDragItem>& item) {
  if (!item || !isMatchingWithCurrentType(*item)) return;
  plat::NotificationCenter::defaultCenter()->post(kKeyEvent, plat::Id(item));
}

bool VMTouchItemCreater::isMatchingWithCurrentType(const VMDragItem& item) {
  const std::string last = VMTouchManager::sharedManager()->lastDataKind();
  if (item.deviceID()) {
    const std::string kind = VMTouchBluetoothManager::sharedManager()->kindAtDeviceID(*item.deviceID());
    if (kind == last) return true;
    plat::NotificationCenter::defaultCenter()->post(kChangeDevice, plat::Id::value(kind));
    return false;
  }
  // A tool-bar d-pad has no controller: it fits by what it is.
  const bool mouse = isMouseItem(item);
  if (isPadKind(last) && mouse) return false;
  if ((last == "1" || last == "2") && !mouse) return false;
  return true;
}

bool VMTouchItemCreater::isMouseItem(const VMDragItem& item) {
  const std::string& section = item.configType();
  if (section == CreaterFormat::kMouseConfig) return true;
  if (section == CreaterFormat::kKeysConfig)
    return item.touchID() && plat::integerValue(plat::Json(*item.touchID())) > 23;
  if (section == CreaterFormat::kCombinedKeysConfig) {
    const plat::Json* chord = chordOf(item);
    return chord && chord->is_array() && chord->size() >= 2 && plat::integerValue((*chord)[1]) >= 24;
  }
  return dynamic_cast<const VMDpadNormalItem*>(&item) && item.touchID() == std::optional<std::string>("2");
}
