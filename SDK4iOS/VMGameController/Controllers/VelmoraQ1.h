#pragma once
// The brand's first-generation mouse with a keypad. Its mouse side, pad side
// and small keyboard each send their own report; movement and resolution come
// in reports of their own.
//
// The device's key table says how the mouse side's bits read: its first bit
// is the active level of all 23 mouse and pad keys. The keyboard's keys are
// always active-low. Until the table has arrived the key reports cannot be
// read, so each one is dropped and asks for the table again; movement and
// resolution do not depend on it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/GamepadKeys.h"
#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Elements/VMQ1Stick.h"
#include "SDK4iOS/VMGameController/Elements/VMWheel.h"

class VelmoraQ1 : public VMController {
 public:
  // The mouse and pad keys (ids 24-46) and the keyboard keys (47-64).
  static constexpr std::int64_t kFirstMouseKey = 24;
  static constexpr std::int64_t kFirstKeyboardKey = 47;
  static constexpr std::int64_t kKeyEnd = 65;

  // Mouse-side report (d4): byte 3 the wheel, then the buttons in this order.
  static constexpr KeyBit kMouseBits[] = {
      {4, 3, 24}, {4, 2, 25}, {4, 1, 26}, {4, 0, 27}, {5, 6, 28},  // function, left, right, middle, tilt left
      {5, 7, 29}, {4, 7, 31}, {4, 6, 30}, {4, 5, 33}, {4, 4, 32},  // tilt right, B, A, Y, X
  };
  static constexpr std::size_t kMouseWheel = 3;
  static constexpr std::size_t kMouseReportBytes = 6;
  // Pad-side report (df): the keys, then the air-mouse stick in bytes 5, 6.
  static constexpr KeyBit kPadBits[] = {
      {3, 0, 34}, {3, 1, 35}, {4, 7, 36}, {3, 2, 37}, {3, 5, 38}, {3, 4, 39}, {3, 3, 40},  // d-pad, L1-L3
      {4, 0, 41}, {4, 1, 42}, {4, 2, 43}, {4, 3, 44}, {3, 7, 45}, {3, 6, 46},              // stick keys, select, power
  };
  static constexpr std::size_t kPadStick = 5;
  static constexpr std::size_t kPadReportBytes = 7;
  // Keyboard report (d5), in key id order.
  static constexpr KeyBit kKeyboardBits[] = {
      {4, 2, 47}, {3, 1, 48}, {4, 5, 49}, {3, 7, 50}, {3, 3, 51}, {4, 6, 52},  // power, f1-f3, up, down
      {4, 7, 53}, {3, 6, 54}, {3, 5, 55}, {3, 4, 56}, {3, 2, 57}, {5, 7, 58},  // left, right, q, e, r, z
      {4, 0, 59}, {3, 0, 60}, {5, 6, 61}, {4, 3, 62}, {4, 4, 63}, {4, 1, 64},  // x, t, shift, ctrl, alt, space
  };
  // The device sends byte 6 too, unread; a report without it is cut.
  static constexpr std::size_t kKeyboardReportBytes = 7;
  static_assert(bytesReadBy(kMouseBits) <= kMouseReportBytes);
  static_assert(bytesReadBy(kPadBits) <= kPadReportBytes);
  static_assert(bytesReadBy(kKeyboardBits) <= kKeyboardReportBytes);
  // Movement (d3): signed 16-bit X, Y from byte 3. Resolution (e8): unsigned
  // 16 bits at byte 3. Key table (db): bytes 3-5.
  static constexpr std::size_t kMovementReportBytes = 7;
  static constexpr std::size_t kDPIReportBytes = 5;
  static constexpr std::size_t kKeyTableBytes = 6;

  void initSelf() override;
  void setKeyTable(const ReceivedBytes& frame) override;
  void setMouseKeyValue(const ReceivedBytes& frame) override;
  void setLeftMouseKeyValue(const ReceivedBytes& frame) override;
  void setLeftKeyboardValue(const ReceivedBytes& frame) override;
  void setMouseValueX_Y(const ReceivedBytes& frame) override;
  void setMouseDPI(const ReceivedBytes& frame) override;

  std::shared_ptr<VMButton> button(std::int64_t keyId) const { return keys_.button(keyId); }
  // The last reported resolution as decimal text; empty before the first.
  const std::string& DPI() const { return DPI_; }
  void setDPI(std::string dpi) { DPI_ = std::move(dpi); }

 protected:
  friend class VMController;
  VelmoraQ1() : VMController("VelmoraQ1") {}

 private:
  // The report's bytes once the key table is known; otherwise asks for the
  // table and gives nothing.
  std::optional<std::span<const std::uint8_t>> keyReport(const ReceivedBytes& frame, std::size_t minBytes);

  GamepadKeys keys_;
  std::shared_ptr<VMQ1Stick> stick_;
  std::shared_ptr<VMWheel> wheel_;
  std::string DPI_;
};
