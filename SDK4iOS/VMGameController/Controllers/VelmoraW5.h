#pragma once
// The first-generation gamepad with two sticks and 22 report bits. The pad
// tells in its key table which level of each bit means "pressed"; until that
// table has arrived its key reports mean nothing, so they are dropped and
// each one asks for the table again.
//
// Key table (command db) and key report (command d1) share one bit order per
// model; the order is data (keyBitOrder), the decoding below is the same for
// every model of the generation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "SDK4iOS/VMGameController/Controllers/VMController.h"
#include "SDK4iOS/VMGameController/Elements/VMButton.h"
#include "SDK4iOS/VMGameController/Elements/VMStick.h"

class VelmoraW5 : public VMController {
 public:
  static constexpr std::size_t kKeyBits = 24;
  // Bytes 3, 4, 5 hold the table.
  static constexpr std::size_t kKeyTableBytes = 6;
  // Sticks in bytes 3 to 6, the key bits in 7 to 9.
  static constexpr std::size_t kKeyValueBytes = 10;
  static constexpr std::size_t kKeyTableFirst = 3;
  static constexpr std::size_t kKeyValueFirst = 7;
  // Left X, left Y, right X, right Y.
  static constexpr std::size_t kStickFirst = 3;
  // The key ids at bit positions 0 to 23; -1 where the model reads no bit.
  using KeyBitOrder = std::array<std::int64_t, kKeyBits>;
  // R1 up right down L1 L2 start select left A Y B X R2, left stick left
  // right up down, right stick left right up down; the last two bits are not
  // read. The simulated pads write their reports by the same order.
  static constexpr KeyBitOrder kKeyBitOrder = {11, 0,  3,  1,  8,  9,  14, 15, 2,  4,  7,  5,
                                               6,  12, 18, 19, 16, 17, 22, 23, 20, 21, -1, -1};

  void initSelf() override;
  void setKeyTable(const ReceivedBytes& frame) override;
  void setKeyValue(const ReceivedBytes& frame) override;
  // Two 2-digit hex texts (x, y) of one stick; a text that is not one hex byte
  // leaves the stick as it is.
  void setLeftStickValue(std::string_view x, std::string_view y);
  void setRightStickValue(std::string_view x, std::string_view y);

  // The key with this id, or null where the model has none.
  std::shared_ptr<VMButton> button(std::int64_t keyId) const;

 protected:
  friend class VMController;
  explicit VelmoraW5(std::string_view className = "VelmoraW5") : VMController(className) {}

  virtual const KeyBitOrder& keyBitOrder() const;
  virtual VMStick* leftStick() const { return W5Stick_left.get(); }
  virtual VMStick* rightStick() const { return W5Stick_right.get(); }
  // Makes the keys with these ids (-1 skipped), the model their delegate.
  void makeButtons(const KeyBitOrder& ids);
  // Gives the stick its id and the model as delegate.
  void adoptStick(VMStick& stick, std::int64_t stickId);

  std::shared_ptr<VMStick> W5Stick_left;
  std::shared_ptr<VMStick> W5Stick_right;

 private:
  void feedStick(VMStick* stick, std::string_view x, std::string_view y);
  void feedStick(VMStick* stick, std::uint8_t x, std::uint8_t y);

  // Indexed by key id: the generation's key ids are 0 to 23.
  std::array<std::shared_ptr<VMButton>, kKeyBits> buttons_;
};
