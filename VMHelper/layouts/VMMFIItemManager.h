#pragma once
// The native-mode key assignment: in output modes 1 and 2 each input of the
// emulated controller (an action id) is driven by one key of the player's
// controller, and two speeds are set. The assignment is kept per device family
// ("0".."2", from the controller bridge) and game in Documents
// ("VM_MFIData_<family>_<bundleID>.plist", one file for both modes), with the
// resource bundle's lists as defaults, and becomes the native-mode layout the
// hand-over gives the runtime instead of a touch layout. A file that does not
// read is set aside (NAME.bad) and the defaults stand in, so a broken file
// never costs the player a game.
//
// Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

// One row: an action of the emulated controller and the key that drives it.
class VMMFIItem {
 public:
  static constexpr std::int32_t kNoKey = -1;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::int32_t actionid() const { return actionid_; }
  void setActionid(std::int32_t actionid) { actionid_ = actionid; }
  std::int32_t keyid() const { return keyid_; }
  void setKeyid(std::int32_t keyid) { keyid_ = keyid; }
  const std::string& keyName() const { return keyName_; }
  void setKeyName(std::string keyName) { keyName_ = std::move(keyName); }
  bool isChange() const { return isChange_; }
  void setIsChange(bool isChange) { isChange_ = isChange; }
  bool changeEnabled() const { return changeEnabled_; }
  void setChangeEnabled(bool changeEnabled) { changeEnabled_ = changeEnabled; }

 private:
  std::string name_;
  std::int32_t actionid_ = 0;
  std::int32_t keyid_ = kNoKey;
  std::string keyName_;
  bool isChange_ = false;
  bool changeEnabled_ = true;
};

// One of the two speeds.
class VMMFISpeedItem {
 public:
  explicit VMMFISpeedItem(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  bool changeEnabled() const { return changeEnabled_; }
  void setChangeEnabled(bool changeEnabled) { changeEnabled_ = changeEnabled; }
  bool isChange() const { return isChange_; }
  void setIsChange(bool isChange) { isChange_ = isChange; }

 private:
  std::string name_;
  float speed_ = 0.0f;
  bool changeEnabled_ = true;
  bool isChange_ = false;
};

class VMMFIItemManager : public plat::Object {
 public:
  static constexpr const char* kPointSpeedKey = "指针速度";
  static constexpr const char* kTurnSpeedKey = "转向速度";
  static constexpr const char* kNoKeyName = "未设置";

  VMMFIItemManager();
  static std::shared_ptr<VMMFIItemManager> sharedManager();

  // With a controller connected: takes the family (and the name) of the
  // first one and loads the rows of the output mode (saved file, else the
  // family's defaults). Without one, or in touch mode, nothing changes.
  void loadData();
  // The rows of output mode 1 (`mfi`) or 2 for the current family (`chip`):
  // its saved file, else its defaults.
  void loadRows(bool mfi);
  // Loads the family's defaults and saves them over the file; without a
  // controller, those of the family whose rows are held.
  void resetData();
  // Gives the key to the row `selectedIndex` (taking it from any other row;
  // the row's own key clears it) and saves. Out of range: nothing.
  void changeCurrentItemKeyValue(std::int32_t keyid);
  // Writes the file of the current family; without rows nothing is written.
  void saveData();
  // The native-mode layout dictionary; nothing in touch mode.
  std::optional<plat::Json> getSendData() const;
  // The key's display name, "未设置" when it has none.
  std::string titleAtIndex(std::int32_t keyid) const;
  std::filesystem::path savePath() const;

  const std::vector<std::shared_ptr<VMMFIItem>>& dataArray() const { return dataArray_; }
  void setDataArray(std::vector<std::shared_ptr<VMMFIItem>> rows) { dataArray_ = std::move(rows); }
  std::int32_t selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(std::int32_t index) { selectedIndex_ = index; }
  bool selected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }
  const std::shared_ptr<VMMFISpeedItem>& pointSpeed() const { return pointSpeed_; }
  void setPointSpeed(std::shared_ptr<VMMFISpeedItem> item) { pointSpeed_ = std::move(item); }
  const std::shared_ptr<VMMFISpeedItem>& turnSpeed() const { return turnSpeed_; }
  void setTurnSpeed(std::shared_ptr<VMMFISpeedItem> item) { turnSpeed_ = std::move(item); }
  const std::string& chip() const { return chip_; }
  void setChip(std::string chip) { chip_ = std::move(chip); }
  // The name of the controller `chip` was taken from: the one the rows are
  // for, which the player is told when a pad of another family presses.
  const std::string& chipControllerName() const { return chipControllerName_; }
  // YES when the rows held are for the first connected controller, as
  // `loadData` would take its family and name, or when none is connected:
  // NO means a load would give other rows.
  bool holdsTheFirstController() const;

 private:
  plat::Json assignment(bool mfi);
  // The rows of the output mode, for `chip`; in touch mode none.
  void loadRowsOfMode();

  std::vector<std::shared_ptr<VMMFIItem>> dataArray_;
  std::int32_t selectedIndex_ = 0;
  bool selected_ = false;
  std::shared_ptr<VMMFISpeedItem> pointSpeed_ = std::make_shared<VMMFISpeedItem>(kPointSpeedKey);
  std::shared_ptr<VMMFISpeedItem> turnSpeed_ = std::make_shared<VMMFISpeedItem>(kTurnSpeedKey);
  std::string chip_;
  std::string chipControllerName_;
  bool reset_ = false;
};
