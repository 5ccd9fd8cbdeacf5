#pragma once
// The decoder of the key-code messages of pads connected as HID keyboards.
//
// Such a pad types its input as keyboard usages, read here as code texts
// (upper-case hex without leading zeros). Every code of the protocol lies in
// 0x68..0xDC, in two code sets (set 2 = set 1 + 0x3C):
//   button message  68|A4 (press) or 69|A5 (release), button codes 6E-7E|AA-BA,
//                   trigger value codes, end A0|DC; matched whole against one table
//   stick message   6A|A6, one or two flags (6E|AA left, 6F|AB right), value
//                   codes 80-9F|BC-DB, end A0|DC
// A stick axis is sent as a set of one to four digits 0-7, each digit a value
// code (its place in its axis's group of eight); the set's index in the value
// table is the axis value 0..159, 80 the centre.
//
// A message is taken whole or not at all: one cut short (no code before its
// end) or holding a usage that is no code of the protocol is dropped, and so
// is a stick message with only one axis of a stick or an axis set that is in
// no row of the value table; none of them touches an element.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

// One button of the message table: its message key (the protocol's number),
// the key id it drives, and the whole message texts that press and release it.
struct HidButtonMessage {
  int messageKey;
  std::int64_t keyId;
  std::vector<std::string_view> press;
  std::vector<std::string_view> release;
};

class SimulateBtnModel : public plat::Object {
 public:
  static constexpr std::size_t kKeyTableSize = 160;
  // The axis value of the digit set "2356", which the table cannot give: its
  // row holds "2346" a second time.
  static constexpr int kAxis2356 = 152;
  static constexpr int kAxisCentre = 80;
  // The "hex" of a stick message of fewer than two codes, which centres both
  // sticks: the pads' own text for it.
  static constexpr const char* kShortStickMessageHex = "不符合条件直接return8080";

  static std::shared_ptr<SimulateBtnModel> sharedSimulateBtnModel();

  // Upper-case hex without leading zeros; 0 gives "0".
  static std::string decimalism2Hexadecimal(std::uint32_t value);
  // The value table: index -> digit set.
  static const std::array<std::string, kKeyTableSize>& keyTable();
  static const std::vector<HidButtonMessage>& buttonMessages();

  // The open button message, start code included.
  std::vector<std::string>& receiveMsgFromHID() { return receiveMsgFromHID_; }
  // The open stick message, start code not included.
  std::vector<std::string>& receiceRockerMsgFromHID() { return receiceRockerMsgFromHID_; }
  // RockerDic["rocker"]: the last complete stick message.
  const std::vector<std::string>& rocker() const { return rocker_; }
  void setRocker(std::vector<std::string> codes) { rocker_ = std::move(codes); }
  // Message keys 5-8 (the d-pad) held down.
  const std::set<int>& downBtnDictionary() const { return downBtnDictionary_; }
  // The pad has gone: the open messages, the last stick message and the held
  // d-pad keys are forgotten.
  void forgetHeldInput();

  struct BtnAction {
    int messageKey;
    std::int64_t keyId;
    bool press;
    bool operator==(const BtnAction&) const = default;
  };
  // The open button message read against the table; the buffer is emptied.
  // No match gives nothing.
  std::vector<BtnAction> btnActionByHexMsgStringArray();

  struct Axes {
    int x;
    int y;
    bool operator==(const Axes&) const = default;
  };
  struct RockerCommand {
    std::optional<Axes> left;
    std::optional<Axes> right;
    // The message joined, to tell two messages apart.
    std::string hex;
    bool operator==(const RockerCommand&) const = default;
  };
  // One stick message (end code included); nothing when it is to be dropped.
  std::optional<RockerCommand> rockerCommandByArray(const std::vector<std::string>& codes) const;

  // The digit ("0".."7") of a code in the two groups of that axis, else "".
  static std::string hexString2PureNumberForLeftRockerX(std::string_view code);
  static std::string hexString2PureNumberForLeftRockerY(std::string_view code);
  static std::string hexString2PureNumberForRightRockerX(std::string_view code);
  static std::string hexString2PureNumberForRightRockerY(std::string_view code);

 private:
  SimulateBtnModel();

  std::vector<std::string> receiveMsgFromHID_;
  std::set<int> downBtnDictionary_;
  std::vector<std::string> receiceRockerMsgFromHID_;
  std::vector<std::string> rocker_;
};
