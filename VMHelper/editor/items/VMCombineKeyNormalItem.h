#pragma once
// A combination click key ("combinedKeysConfig" type "normal"): a touch at
// the item's point while the chord is held. `touchID` is the chord's key.
#include <optional>
#include <string>

#include "VMHelper/editor/items/VMDragItem.h"

class VMCombineKeyNormalItem : public VMDragItem {
 public:
  VMCombineKeyNormalItem() : VMDragItem("VMCombineKeyNormalItem") {}

  void init() override;
  // The key argument is not read: the chord names the key. A "keys" list
  // shorter than a chord makes no item.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  const std::string& retouchFps() const { return retouchFps_; }
  void setRetouchFps(std::string value) { retouchFps_ = std::move(value); }
  const std::string& packMode() const { return packMode_; }
  void setPackMode(std::string value) { packMode_ = std::move(value); }
  // [function key marker, key], held by the item.
  plat::Json& cbKeys() { return cbKeys_; }
  const plat::Json& cbKeys() const { return cbKeys_; }
  void setCbKeys(plat::Json keys) { cbKeys_ = std::move(keys); }

 private:
  std::string retouchFps_;
  std::string packMode_;
  plat::Json cbKeys_ = plat::Json::array();
};
