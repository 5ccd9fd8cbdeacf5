#pragma once
// The item registry: the editor items of the layout the editor shows, in the
// order they were added, and the lookups the editor, learn-by-press and the
// writer of layouts ask of them. The skill-line item sits here too, though it
// is no drag item, so the list holds objects. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VMHelper/items/VMDragItem.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMKeyFireItem;

class VMTouchItemManager : public plat::Object {
 public:
  using Items = std::vector<std::shared_ptr<plat::Object>>;

  VMTouchItemManager() : plat::Object("VMTouchItemManager") {}
  static std::shared_ptr<VMTouchItemManager> sharedManager();

  // The list itself: whoever edits the items edits this one.
  Items& allTouchItem() { return allTouchItem_; }
  const Items& allTouchItem() const { return allTouchItem_; }

  // The layout record read into the list (replacing everything in it) and
  // the list written as a layout dictionary, through the shared converter.
  void dataChangeToTouchItem(const plat::Json& record);
  plat::Json touchItemChangeToData() const;

  // Nothing when the list does not hold it.
  void removeTouchItem(const std::shared_ptr<plat::Object>& item);

  // The first drag item of that section and key, and of that kind when one
  // is given; texts compared exactly.
  std::shared_ptr<VMDragItem> touchItemAtConfigType(const std::string& configType, const std::string& touchID,
                                                    const std::optional<std::string>& keyType = std::nullopt) const;
  // Every key item on one of the keys (key id texts): the editor looks for
  // the key items that sit on a d-pad's four directions.
  std::vector<std::shared_ptr<VMDragItem>> KeyItemAtDpadKeyArray(const plat::Json& keys) const;
  // The fire key items in registry order; none (not an empty list) when
  // there is none.
  std::optional<std::vector<std::shared_ptr<VMDragItem>>> findFireItems() const;
  // The fire key of the stick and touchpad view controls: the first fire
  // item on a pad key.
  std::shared_ptr<VMKeyFireItem> joyStickFireItem() const;
  // The fire key of the mouse view control: the first one on a mouse key.
  std::shared_ptr<VMKeyFireItem> mouseFireItem() const;
  // Both, as the view-control entries write them.
  VMFireKeys fireKeys() const { return {joyStickFireItem(), mouseFireItem()}; }

 private:
  std::shared_ptr<VMKeyFireItem> firstFireItem(bool onMouseKey) const;

  Items allTouchItem_;
};
