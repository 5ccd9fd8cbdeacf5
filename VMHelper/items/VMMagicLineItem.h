#pragma once
// The skill-direction line of the MOBA game ("globalConfig" member
// "wzryLines"): its switch, its two hot keys, its style, radius and size. It
// is edited on a settings page, not dragged, so it is no drag item; it sits
// in the registry beside them all the same.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/runtime/Object.h"

class VMMagicLineItem : public plat::Object {
 public:
  // 345 points on a 667 x 375 point screen, whose diagonal this is; other
  // screens scale with their diagonal.
  static constexpr double kReferenceRadius = 345.0;
  static constexpr double kReferenceDiagonal = 765.1888655750291;

  VMMagicLineItem() : plat::Object("VMMagicLineItem") {}

  // On by default only in the MOBA game.
  void init();
  // The "wzryLines" object, or none (null, or anything but an object). The
  // line shows only for the device kinds that aim with a stick ("0", "3").
  void initWithData(const plat::Json& lines);
  // {"enable", "keys", "style", "r", "size"}: the value of "wzryLines".
  plat::Json layoutEntry() const;

  // The default second hot key, the same on every device kind.
  static std::int64_t getHotKey() { return 4; }
  std::string hotKeyBName() const;

  const std::string& configType() const { return configType_; }
  const std::optional<std::string>& keyType() const { return keyType_; }
  void setKeyType(std::optional<std::string> type) { keyType_ = std::move(type); }
  std::int64_t enable() const { return enable_; }
  void setEnable(std::int64_t on) { enable_ = on; }
  double r() const { return r_; }
  void setR(double r) { r_ = r; }
  double size() const { return size_; }
  void setSize(double size) { size_ = size; }
  std::int64_t style() const { return style_; }
  void setStyle(std::int64_t style) { style_ = style; }
  const std::string& keyValueA() const { return keyValueA_; }
  void setKeyValueA(std::string key) { keyValueA_ = std::move(key); }
  const std::string& keyValueB() const { return keyValueB_; }
  void setKeyValueB(std::string key) { keyValueB_ = std::move(key); }

 private:
  static bool kindAimsWithStick();

  std::string configType_;
  std::optional<std::string> keyType_;
  std::int64_t enable_ = 0;
  double r_ = 0;
  double size_ = 0;
  std::int64_t style_ = 0;
  std::string keyValueA_;
  std::string keyValueB_;
};
