#pragma once
// Learn-by-press: while the editor is loaded, a key, the mouse, a wheel notch
// or the touchpad finds the editor item it drives in the current layout, or
// makes a new one, and announces it ("keyEvent", the item as object) for the
// editor to select or place. An item pressed on a controller of another
// device kind is not announced: the editor is asked to switch to that kind
// ("VMChangeDevice", the kind as object). New items are not added to the
// registry here; the editor adds them when it places them.
//
// The controller bridge owns one creator for the editor-time events; the
// shared one serves the editor's tool bar. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/runtime/Object.h"

class VMDragItem;
class VMKeyEvent;
class VMMouseWheelEvent;
class VMTouchManager;

class VMTouchItemCreater : public plat::Object {
 public:
  static constexpr const char* kKeyEvent = "keyEvent";
  static constexpr const char* kChangeDevice = "VMChangeDevice";
  // Mouse movements and touchpad events that pass before the mouse or the
  // touchpad counts as meant, so that a nudge while pressing keys selects
  // nothing: the 26th movement, the 11th touchpad event.
  static constexpr std::int32_t kMouseEventsBeforeItem = 25;
  static constexpr std::int32_t kTouchpadEventsBeforeItem = 10;

  VMTouchItemCreater();
  static std::shared_ptr<VMTouchItemCreater> sharedManager();

  void createWithEvent(const std::shared_ptr<VMEvent>& event);
  // The tool bar's d-pad for a device kind: the mouse d-pad ("2") for the
  // mouse kinds "1" and "2", the pad d-pad ("0") for the others.
  void createDpadItemAndSendNotification(const std::string& kind);
  // Posts "keyEvent" when the item fits the current device kind.
  void sendCreateTouchItemNotification(const std::shared_ptr<VMDragItem>& item);
  // Whether the item belongs to the device kind of the layout used last; an
  // item pressed on a controller of another kind posts "VMChangeDevice".
  bool isMatchingWithCurrentType(const VMDragItem& item);
  // Items driven by the brand's mouse or a keyboard.
  static bool isMouseItem(const VMDragItem& item);

  // One entry per press of the combination function key not yet released;
  // only the count matters.
  const std::vector<std::string>& comArray() const { return comArray_; }
  // A controller went: the function key it held is let go, one another
  // controller holds stays held (presses without a deviceId go with any).
  void forgetHeldFunctionKey(const std::string& deviceId);
  // Mouse and touchpad events since the last announcement or plain key press;
  // the two share it.
  std::int32_t mouesEventCount() const { return mouesEventCount_; }

 private:
  void keyEvent(const VMKeyEvent& event);
  void combinationKeyPressed(std::int64_t key, const std::string& deviceId);
  void plainKeyPressed(std::int64_t key, const std::string& deviceId);
  void mouseMoved(const std::string& deviceId);
  void wheelNotch(const VMMouseWheelEvent& event);
  void touchpadTouched(const std::string& deviceId);
  void announce(const std::shared_ptr<VMDragItem>& item, const std::string& deviceId);

  std::shared_ptr<VMTouchManager> touchManager_;
  std::vector<std::string> comArray_;
  // The deviceId of each press in comArray_, in its order.
  std::vector<std::string> functionKeyHolders_;
  std::int32_t mouesEventCount_ = 0;
};
