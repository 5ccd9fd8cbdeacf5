#pragma once
// The editor's model of one mapping of the current layout: where its button
// sits on the screen (points, landscape), the key or input that triggers it,
// the section and kind of its layout entry and the kind's parameters. The
// editor shows one draggable button per item and the settings panels change
// an item in place; an item draws nothing itself.
//
// Creation follows the system's two steps: the C++ constructor is the root
// initialisation (every property zero or empty), then one of the creation
// steps below sets the kind's defaults and reads what it is given. The
// helpers at the end of this file do both at once.
//
// Each kind reads its own layout entry (`initWithData`) and writes it again
// (`layoutEntry`), so that the shape of an entry is known in one place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMKeyFireItem;

// The fire keys that the view-control entries write as their own
// "fireKeyId", "fire_x", "fire_y" and "fire_r": the registry's fire item on a
// pad key serves the stick and touchpad, the one on a mouse key the mouse.
struct VMFireKeys {
  std::shared_ptr<VMKeyFireItem> stick;
  std::shared_ptr<VMKeyFireItem> mouse;
};

class VMDragItem : public plat::Object {
 public:
  VMDragItem() : VMDragItem("VMDragItem") {}
  ~VMDragItem() override = default;

  // The defaults every item starts from (radius 20, name "?", image
  // "keypending", movable, empty comment); each kind adds its own.
  virtual void init();
  // Reads a layout entry: the whole entry as its section holds it, and the
  // key it is stored under (none for the array sections). NO when the entry
  // cannot make an item; the reason is logged. The base only runs `init`.
  virtual bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID);
  // The item for a key at a position, as the kind list makes its candidates.
  // The base does nothing beyond the root initialisation.
  virtual void initWithTouchID(const std::string& touchID, float x, float y);

  // The entry as the layout keeps it ({"keyType": kind, kind: {...}} and the
  // like); null for what is written nowhere (the base, the tool bar handle).
  virtual plat::Json layoutEntry(const VMFireKeys& fire) const;

  // Key names by key id; "unknow" outside the table, negative ids included.
  static std::string titleAtIndex(std::int64_t index);
  // The same with the integer value of a value (a key id text).
  static std::string title(const plat::Json& value);
  static std::string title(std::string_view keyText);
  // Keys above 23 belong to the brand's mouse and keypad or to a keyboard;
  // 23 and below are the pad's keys and stick directions.
  static bool isMouseKey(const plat::Json& value);
  static bool isMouseKey(std::string_view keyText);

  double x() const { return x_; }
  void setX(double x) { x_ = x; }
  double y() const { return y_; }
  void setY(double y) { y_ = y; }
  double r() const { return r_; }
  void setR(double r) { r_ = r; }
  const std::string& image() const { return image_; }
  void setImage(std::string image) { image_ = std::move(image); }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& detail() const { return detail_; }
  void setDetail(std::string detail) { detail_ = std::move(detail); }
  const std::string& configType() const { return configType_; }
  void setConfigType(std::string type) { configType_ = std::move(type); }
  const std::string& keyType() const { return keyType_; }
  void setKeyType(std::string type) { keyType_ = std::move(type); }
  const std::string& keyTypeName() const { return keyTypeName_; }
  void setKeyTypeName(std::string name) { keyTypeName_ = std::move(name); }
  const std::string& keyTypeInfo() const { return keyTypeInfo_; }
  void setKeyTypeInfo(std::string info) { keyTypeInfo_ = std::move(info); }
  // None until the item is given a key.
  const std::optional<std::string>& touchID() const { return touchID_; }
  void setTouchID(std::optional<std::string> touchID) { touchID_ = std::move(touchID); }
  const std::optional<std::string>& deviceID() const { return deviceID_; }
  void setDeviceID(std::optional<std::string> deviceID) { deviceID_ = std::move(deviceID); }
  bool moveEable() const { return moveEable_; }
  void setMoveEable(bool movable) { moveEable_ = movable; }
  std::int32_t showDottedCircle() const { return showDottedCircle_; }
  void setShowDottedCircle(std::int32_t show) { showDottedCircle_ = show; }
  double dottedCircleR() const { return dottedCircleR_; }
  void setDottedCircleR(double r) { dottedCircleR_ = r; }
  bool isPending() const { return isPending_; }
  void setIsPending(bool pending) { isPending_ = pending; }

  // The text of `touchID`, "" when there is none (for log lines and lookups
  // that compare texts).
  std::string touchIDText() const { return touchID_.value_or(std::string()); }

 protected:
  explicit VMDragItem(std::string_view className) : plat::Object(className) {}

  // The key skeleton every keyed kind shares: the key text and its title.
  void setKey(const std::string& touchID);
  // The key and the comment of a keyed entry's parameters; the key only when
  // one is given.
  void readKeyAndDetail(const std::optional<std::string>& touchID, const plat::Json& parameters);
  // Logs why an entry makes no item; answers NO for the creation step.
  static bool refuseEntry(const std::string& what, const std::string& why);
  // The kind's identity in one call: section, kind, image and localised
  // name and description.
  void setIdentity(const char* configType, const char* keyType, const char* image, const char* keyTypeName,
                   const char* keyTypeInfo);
  // "detail" of the parameters, "" when they have none.
  static std::string detailOf(const plat::Json& parameters);
  // A member as its text ("%@"), or nothing when absent.
  static std::optional<std::string> textOf(const plat::Json& parameters, std::string_view key);
  // A key id as its "%d" text, or `absent` ("-1": no key) when missing.
  static std::string keyIdText(const plat::Json& parameters, std::string_view key, std::int64_t absent);
  // A float parameter widened, or `absent` itself when missing.
  static double realOr(const plat::Json& parameters, std::string_view key, double absent);
  // Where a text property keeps an integer, it is its "%d" text.
  static std::string integerText(const plat::Json& parameters, std::string_view key);
  // The controller a new MOBA, map or free-look item steers with, by the
  // device kind of the layout used last: pads "1", the touchpad gamepad "3",
  // everything else (mice, keyboards, none yet) "2".
  static std::string defaultController();
  // The screen's centre in landscape, whatever the current orientation.
  static plat::Json landscapeCenter();
  static std::string localized(const char* text);
  // An entry whose kind keeps its parameters under `kind`.
  static plat::Json entryOf(const char* selector, const std::string& kind, plat::Json parameters);

 private:
  double x_ = 0;
  double y_ = 0;
  double r_ = 0;
  std::string image_;
  std::string name_;
  std::string detail_;
  std::string configType_;
  std::string keyType_;
  std::string keyTypeName_;
  std::string keyTypeInfo_;
  std::optional<std::string> touchID_;
  std::optional<std::string> deviceID_;
  bool moveEable_ = false;
  std::int32_t showDottedCircle_ = 0;
  double dottedCircleR_ = 0;
  bool isPending_ = false;
};

// alloc + init of the system, for every kind.
template <class T>
std::shared_ptr<T> newItem() {
  auto item = std::make_shared<T>();
  item->init();
  return item;
}
// An item for a layout entry; none when the entry makes none.
template <class T>
std::shared_ptr<T> itemWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  auto item = std::make_shared<T>();
  if (!item->initWithData(entry, touchID)) return nullptr;
  return item;
}
template <class T>
std::shared_ptr<T> itemWithTouchID(const std::string& touchID, float x, float y) {
  auto item = std::make_shared<T>();
  item->initWithTouchID(touchID, x, y);
  return item;
}
