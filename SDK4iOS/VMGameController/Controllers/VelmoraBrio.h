#pragma once
// The brand's keyboard/mouse converter (TI generation). It forwards a USB
// mouse and a USB keyboard: mouse reports (command d6), keyboard reports in
// the layout of the HID boot keyboard report (d7: modifier byte, reserved
// byte, six usages) and reports carrying both (9b: mouse record, modifier
// byte, six usages, no reserved byte).
//
// The keyboard is decoded through a key-state text of 104 '0'/'1' positions:
// 0-7 the modifier byte, most significant bit first, 8-103 the other keys in
// key id order. Keys are applied in position order, so the events of one
// report come modifiers first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/MouseReport.h"
#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"
#include "SDK4iOS/VMGameController/Elements/VMWheel.h"

class VelmoraBrio : public VelmoraTiController {
 public:
  // One key of the Keyboard/Keypad usage page.
  struct UsageKey {
    std::uint8_t usage;
    std::int64_t keyId;
  };
  // One bit of a modifier or mouse-button byte.
  struct BitKey {
    std::uint8_t bit;  // 7 is the most significant
    std::int64_t keyId;
  };

  static constexpr std::size_t kKeyStateLength = 104;
  static constexpr std::size_t kFirstUsagePosition = 8;
  // Key-state positions 0-7: the modifier byte from its most significant bit.
  static constexpr BitKey kModifierKeys[] = {
      {7, 136}, {6, 135}, {5, 130}, {4, 138},  // right GUI, alt, shift, ctrl
      {3, 132}, {2, 133}, {1, 119}, {0, 131},  // left GUI, alt, shift, ctrl
  };
  // Key-state positions 8-103, in order: usage (hex) -> key id. Usages 0x32
  // (non-US hash) and 0x64 (non-US backslash) have no key on the keyboards
  // the converter is sold with.
  // clang-format off
  static constexpr UsageKey kUsageKeys[] = {
    // usage  key id     usage  key id     usage  key id     usage  key id
      {0x29,  65},     {0x3a,  66},     {0x3b,  67},     {0x3c,  68},   // esc, f1-f3
      {0x3d,  69},     {0x3e,  70},     {0x3f,  71},     {0x40,  72},   // f4-f7
      {0x41,  73},     {0x42,  74},     {0x43,  75},     {0x44,  76},   // f8-f11
      {0x45,  77},     {0x35,  78},     {0x1e,  79},     {0x1f,  80},   // f12, grave, 1, 2
      {0x20,  81},     {0x21,  82},     {0x22,  83},     {0x23,  84},   // 3-6
      {0x24,  85},     {0x25,  86},     {0x26,  87},     {0x27,  88},   // 7-9, 0
      {0x2d,  89},     {0x2e,  90},     {0x2a,  91},     {0x2b,  92},   // minus, equals, backspace, tab
      {0x14,  93},     {0x1a,  94},     {0x08,  95},     {0x15,  96},   // q w e r
      {0x17,  97},     {0x1c,  98},     {0x18,  99},     {0x0c, 100},   // t y u i
      {0x12, 101},     {0x13, 102},     {0x2f, 103},     {0x30, 104},   // o p [ ]
      {0x31, 105},     {0x39, 106},     {0x04, 107},     {0x16, 108},   // backslash, caps lock, a s
      {0x07, 109},     {0x09, 110},     {0x0a, 111},     {0x0b, 112},   // d f g h
      {0x0d, 113},     {0x0e, 114},     {0x0f, 115},     {0x33, 116},   // j k l ;
      {0x34, 117},     {0x28, 118},     {0x1d, 120},     {0x1b, 121},   // ' enter z x
      {0x06, 122},     {0x19, 123},     {0x05, 124},     {0x11, 125},   // c v b n
      {0x10, 126},     {0x36, 127},     {0x37, 128},     {0x38, 129},   // m , . /
      {0x2c, 134},     {0x65, 137},     {0x52, 139},     {0x51, 140},   // space, application, up, down
      {0x50, 141},     {0x4f, 142},     {0x46, 143},     {0x47, 144},   // left, right, print screen, scroll lock
      {0x48, 145},     {0x49, 146},     {0x4a, 147},     {0x4b, 148},   // pause, insert, home, page up
      {0x4c, 149},     {0x4d, 150},     {0x4e, 151},     {0x53, 152},   // delete, end, page down, num lock
      {0x54, 153},     {0x55, 154},     {0x56, 155},     {0x57, 156},   // keypad / * - +
      {0x59, 157},     {0x5a, 158},     {0x5b, 159},     {0x5c, 160},   // keypad 1-4
      {0x5d, 161},     {0x5e, 162},     {0x5f, 163},     {0x60, 164},   // keypad 5-8
      {0x61, 165},     {0x62, 166},     {0x63, 167},     {0x58, 168},   // keypad 9, 0, full stop, enter
  };
  // clang-format on
  static_assert(std::size(kModifierKeys) + std::size(kUsageKeys) == kKeyStateLength);

  static constexpr std::size_t kUsageCount = 6;

  // Frame layouts; each report is dropped whole when shorter than its fields.
  static constexpr std::size_t kMouseReportFirst = 3;
  static constexpr std::size_t kMouseReportBytes = kMouseReportFirst + MouseReport::kRecordBytes;  // d6
  static constexpr std::size_t kKeyboardModifier = 3;  // d7, byte 4 reserved
  static constexpr std::size_t kKeyboardUsages = 5;
  static constexpr std::size_t kKeyboardReportBytes = kKeyboardUsages + kUsageCount;
  static constexpr std::size_t kCombinedModifier = kMouseReportBytes;  // 9b
  static constexpr std::size_t kCombinedUsages = kCombinedModifier + 1;
  static constexpr std::size_t kCombinedReportBytes = kCombinedUsages + kUsageCount;
  static_assert(kCombinedReportBytes == 16);

  void initSelf() override;
  // The last step of set-up: the subclasses' default name.
  virtual void subInit() {}

  void setK2ValueKey_X_Y(const ReceivedBytes& frame) override;
  void setC1Value(const ReceivedBytes& frame) override;
  void setBrioKeyvalue(const ReceivedBytes& frame) override;

  // Six usages to a key-state text whose modifier positions are '0'. Usages
  // without a key (0x00, rollover 0x01, 0x32, 0x64, above 0x65) change
  // nothing; a usage given twice sets its position once.
  static std::string hid2CustomCode(std::span<const std::uint8_t> usages);
  // Applies a whole key-state text to the 104 keys, in position order.
  void sendKeyboadKeyValueChange(const std::string& keyState);

  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }
  const std::string& DPI() const { return DPI_; }
  void setDPI(std::string dpi) { DPI_ = std::move(dpi); }

 protected:
  friend class VMController;
  explicit VelmoraBrio(std::string_view className = "VelmoraBrio") : VelmoraTiController(className) {}

 private:
  void sendMouseValueChange(std::span<const std::uint8_t> bytes, std::size_t first);
  void sendKeyboard(std::span<const std::uint8_t> bytes, std::size_t modifier, std::size_t usages);

  GamepadKeys keys_;
  std::shared_ptr<VMWheel> wheel_;
  // Declared by the model; the converter never reports a resolution.
  std::string DPI_;
};

class VelmoraBrio2 : public VelmoraBrio {
 public:
  void subInit() override;

 protected:
  friend class VMController;
  VelmoraBrio2() : VelmoraBrio("VelmoraBrio2") {}
};

class RQT_Q1 : public VelmoraBrio {
 public:
  void subInit() override;

 protected:
  friend class VMController;
  RQT_Q1() : VelmoraBrio("RQT_Q1") {}
};

class RQT_Q3 : public VelmoraBrio {
 public:
  void subInit() override;

 protected:
  friend class VMController;
  RQT_Q3() : VelmoraBrio("RQT_Q3") {}
};
