#include "VMHelper/items/VMDragItem.h"

#include <algorithm>
#include <cstddef>

#include "VMHelper/core/VMBundle.h"
#include "VMHelper/core/VMKeyNames.h"
#include "VMHelper/core/VMTouchManager.h"
#include "VMHelper/format/VMLayoutFormat.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Values.h"
#include "platform/ui/Screen.h"

namespace {
constexpr const char* kUnknownKeyName = "unknow";
// Key ids 0..23 are the d-pad, the pad's keys and the stick directions.
constexpr std::int64_t kLastPadKey = 23;
}  // namespace

void VMDragItem::init() {
  r_ = 20.0;
  name_ = "?";
  image_ = "keypending";
  moveEable_ = true;
  detail_ = "";
}

bool VMDragItem::initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) {
  (void)entry;
  (void)touchID;
  init();
  return true;
}

void VMDragItem::initWithTouchID(const std::string& touchID, float x, float y) {
  (void)touchID;
  (void)x;
  (void)y;
}

plat::Json VMDragItem::layoutEntry(const VMFireKeys& fire) const {
  (void)fire;
  return nullptr;
}

std::string VMDragItem::titleAtIndex(std::int64_t index) {
  // Compared as an unsigned number, so every negative id is out of range.
  if (static_cast<std::uint64_t>(index) >= vmKeyNames().size()) return kUnknownKeyName;
  return VMTouchManager::title(static_cast<std::size_t>(index));
}

std::string VMDragItem::title(const plat::Json& value) { return titleAtIndex(plat::integerValue(value)); }

std::string VMDragItem::title(std::string_view keyText) { return titleAtIndex(plat::integerValueText(keyText)); }

bool VMDragItem::isMouseKey(const plat::Json& value) { return plat::integerValue(value) > kLastPadKey; }

bool VMDragItem::isMouseKey(std::string_view keyText) { return plat::integerValueText(keyText) > kLastPadKey; }

void VMDragItem::setKey(const std::string& touchID) {
  touchID_ = touchID;
  name_ = title(std::string_view(touchID));
}

void VMDragItem::readKeyAndDetail(const std::optional<std::string>& touchID, const plat::Json& parameters) {
  if (touchID) setKey(*touchID);
  detail_ = detailOf(parameters);
}

bool VMDragItem::refuseEntry(const std::string& what, const std::string& why) {
  plat::log("editor item: %@ makes no item: %@", {what, why});
  return false;
}

void VMDragItem::setIdentity(const char* configType, const char* keyType, const char* image, const char* keyTypeName,
                             const char* keyTypeInfo) {
  configType_ = configType;
  keyType_ = keyType;
  image_ = image;
  keyTypeName_ = localized(keyTypeName);
  keyTypeInfo_ = localized(keyTypeInfo);
}

std::string VMDragItem::detailOf(const plat::Json& parameters) {
  const plat::Json& detail = plat::valueRefFor(parameters, "detail");
  if (detail.is_null()) return "";
  return plat::describe(detail);
}

std::optional<std::string> VMDragItem::textOf(const plat::Json& parameters, std::string_view key) {
  const plat::Json& value = plat::valueRefFor(parameters, key);
  if (value.is_null()) return std::nullopt;
  return plat::describe(value);
}

std::string VMDragItem::keyIdText(const plat::Json& parameters, std::string_view key, std::int64_t absent) {
  const plat::Json& value = plat::valueRefFor(parameters, key);
  return plat::formatD(value.is_null() ? absent : plat::integerValue(value));
}

double VMDragItem::realOr(const plat::Json& parameters, std::string_view key, double absent) {
  if (plat::valueRefFor(parameters, key).is_null()) return absent;
  return VMLayoutFormat::real(parameters, key);
}

std::string VMDragItem::integerText(const plat::Json& parameters, std::string_view key) {
  return plat::formatD(plat::integerFor(parameters, key));
}

std::string VMDragItem::defaultController() {
  const std::string kind = VMTouchManager::sharedManager()->lastDataKind();
  if (kind == "0" || kind == "4" || kind == "5") return "1";
  if (kind == "3") return "3";
  return "2";
}

plat::Json VMDragItem::landscapeCenter() {
  const plat::Size size = plat::Screen::mainScreen()->bounds().size;
  return plat::Json{{"x", std::max(size.width, size.height) / 2.0}, {"y", std::min(size.width, size.height) / 2.0}};
}

std::string VMDragItem::localized(const char* text) { return VMLocalizedString(text); }

plat::Json VMDragItem::entryOf(const char* selector, const std::string& kind, plat::Json parameters) {
  plat::Json entry = plat::Json::object();
  entry[selector] = kind;
  entry[kind] = std::move(parameters);
  return entry;
}
