#pragma once
// Turns a layout record into the editor's items and the items back into a
// layout dictionary. Each kind reads and writes its own entry (VMItemKinds
// picks the class, `layoutEntry` writes it); the converter only walks the
// sections, decides where each entry goes and what the editor leaves out.
//
// It works on the registry's list itself, so the registry sees its results
// without a copy. Main thread only, like the registry.
#include <memory>
#include <vector>

#include "VMHelper/items/VMDragItem.h"
#include "VMHelper/items/VMTouchItemManager.h"
#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMMagicLineItem;

class VMTouchItemChanger : public plat::Object {
 public:
  explicit VMTouchItemChanger(std::shared_ptr<VMTouchItemManager> touchItemManager);
  // Works on the shared registry.
  static std::shared_ptr<VMTouchItemChanger> sharedManager();

  // Replaces every item of the registry with the items of the record's
  // "data" (a bare layout dictionary reads the same). Entries of kinds
  // without an item class are left out (the combination "setting" entries
  // among them), as are entries their kind refuses.
  void dataChangeToTouchItem(const plat::Json& record);
  // A complete layout dictionary of the registry's items: all seven sections,
  // empty ones included. The items are not changed.
  plat::Json touchItemChangeToData() const;

  // The reading steps, in the order `dataChangeToTouchItem` runs them, each
  // appending the items of one section of the layout dictionary.
  void changeKeysConfig(const plat::Json& layout);
  void changeJoysConfig(const plat::Json& layout);
  void changeDpadsConfig(const plat::Json& layout);
  void changeMouseConfig(const plat::Json& layout);
  void changeCombinedKeysConfigs(const plat::Json& layout);
  void changeTouchPadConfigs(const plat::Json& layout);
  void changeGlobalConfig(const plat::Json& layout);

  // The writing steps, each answering one section's value.
  plat::Json changeKeyItem() const;
  plat::Json changeJoyStickItem() const;
  plat::Json changeMouseItem() const;
  plat::Json changeDpadItem() const;
  plat::Json changeCombinedKeyItem() const;
  plat::Json changeTPadItem() const;
  plat::Json changeGlobalItem() const;

  const std::shared_ptr<VMTouchItemManager>& touchItemManager() const { return touchItemManager_; }

 private:
  using DragItems = std::vector<std::shared_ptr<VMDragItem>>;
  // The registry's items that write to `section`, in registry order.
  DragItems itemsOf(const char* section) const;
  // Items of the keyed sections, each under its `touchID`; a later item on
  // the same key replaces the earlier one.
  static plat::Json keyedSection(const char* section, const DragItems& items, const VMFireKeys& fire);
  // Items of the array sections, in registry order.
  static plat::Json listedSection(const DragItems& items, const VMFireKeys& fire);
  // The last touchpad item's entry, an empty object without one.
  static plat::Json padSection(const DragItems& items, const VMFireKeys& fire);
  // The skill line's section, an empty object without one.
  static plat::Json globalSection(const VMMagicLineItem* line);
  void appendKeyed(const char* section, const plat::Json& layout);
  void appendListed(const char* section, const plat::Json& layout);

  std::shared_ptr<VMTouchItemManager> touchItemManager_;
  VMTouchItemManager::Items& allTouchItem_;
};
