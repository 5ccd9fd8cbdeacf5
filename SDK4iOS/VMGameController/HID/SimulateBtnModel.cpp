#include "SDK4iOS/VMGameController/HID/SimulateBtnModel.h"

#include <algorithm>

#include "SDK4iOS/VMGameController/Utils/DataHandle.h"
#include "platform/foundation/Process.h"

namespace {

// The groups of eight value codes of each axis, set 1 and set 2.
struct AxisGroups {
  int set1;
  int set2;
};
constexpr AxisGroups kLeftX{0x80, 0xBC};
constexpr AxisGroups kLeftY{0x88, 0xC4};
constexpr AxisGroups kRightX{0x90, 0xCC};
constexpr AxisGroups kRightY{0x98, 0xD4};

int codeValue(std::string_view code) {
  // Every protocol code has two digits; anything longer is another usage.
  if (code.size() != 2) return -1;
  return static_cast<int>(DataHandle::DHhexToDec(code));
}

int digitIn(std::string_view code, AxisGroups groups) {
  const int n = codeValue(code);
  if (n >= groups.set1 && n < groups.set1 + 8) return n - groups.set1;
  if (n >= groups.set2 && n < groups.set2 + 8) return n - groups.set2;
  return -1;
}

std::string digitText(std::string_view code, AxisGroups groups) {
  const int digit = digitIn(code, groups);
  return digit < 0 ? std::string() : std::string(1, static_cast<char>('0' + digit));
}

bool isEndCode(std::string_view code) { return code == "A0" || code == "DC"; }

// The axis value of a digit set, or -1 for a set the table does not hold.
int axisValue(const std::string& digits) {
  if (digits == "2356") return SimulateBtnModel::kAxis2356;
  const auto& table = SimulateBtnModel::keyTable();
  const auto it = std::find(table.begin(), table.end(), digits);
  return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

// One stick's axes from its two digit sets: a stick with no value codes is
// centred; one with a single axis was cut short.
std::optional<SimulateBtnModel::Axes> stickAxes(const std::string& x, const std::string& y, bool& dropped) {
  if (x.empty() && y.empty())
    return SimulateBtnModel::Axes{SimulateBtnModel::kAxisCentre, SimulateBtnModel::kAxisCentre};
  const int vx = axisValue(x);
  const int vy = axisValue(y);
  if (vx < 0 || vy < 0) {
    dropped = true;
    return std::nullopt;
  }
  return SimulateBtnModel::Axes{vx, vy};
}

}  // namespace

SimulateBtnModel::SimulateBtnModel() : plat::Object("SimulateBtnModel") {}

std::shared_ptr<SimulateBtnModel> SimulateBtnModel::sharedSimulateBtnModel() {
  return plat::Process::current().singleton<SimulateBtnModel>(
      [] { return std::shared_ptr<SimulateBtnModel>(new SimulateBtnModel()); });
}

std::string SimulateBtnModel::decimalism2Hexadecimal(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

const std::array<std::string, SimulateBtnModel::kKeyTableSize>& SimulateBtnModel::keyTable() {
  static const auto table = [] {
    // Every set of one to four digits 0-7, ascending, by size then in
    // lexicographic order, cut at 160 rows; the pads' table repeats "2346"
    // where "2356" would be, and the decoder keeps that row as it is.
    std::array<std::string, kKeyTableSize> rows;
    std::size_t n = 0;
    for (std::size_t size = 1; size <= 4; ++size) {
      std::string digits(size, '0');
      // The combinations in lexicographic order.
      std::vector<int> pick(size);
      for (std::size_t i = 0; i < size; ++i) pick[i] = static_cast<int>(i);
      while (n < kKeyTableSize) {
        for (std::size_t i = 0; i < size; ++i) digits[i] = static_cast<char>('0' + pick[i]);
        rows[n++] = digits == "2356" ? std::string("2346") : digits;
        std::size_t i = size;
        while (i > 0 && pick[i - 1] == static_cast<int>(8 - size + i - 1)) --i;
        if (i == 0) break;
        ++pick[i - 1];
        for (std::size_t j = i; j < size; ++j) pick[j] = pick[j - 1] + 1;
      }
    }
    return rows;
  }();
  return table;
}

const std::vector<HidButtonMessage>& SimulateBtnModel::buttonMessages() {
  // message key, key id, press texts, release texts (set 1 first, then set 2).
  // The triggers carry value codes: only these exact texts press or release them.
  static const std::vector<HidButtonMessage> table = {
      {1, 4, {"6872A0", "A4AEDC"}, {"6972A0", "A5AEDC"}},
      {2, 6, {"6874A0", "A4B0DC"}, {"6974A0", "A5B0DC"}},
      {3, 7, {"6875A0", "A4B1DC"}, {"6975A0", "A5B1DC"}},
      {4, 5, {"6873A0", "A4AFDC"}, {"6973A0", "A5AFDC"}},
      {5, 2, {"6870A0", "A4ACDC"}, {"6970A0", "A5ACDC"}},
      {6, 0, {"686EA0", "A4AADC"}, {"696EA0", "A5AADC"}},
      {7, 3, {"6871A0", "A4ADDC"}, {"6971A0", "A5ADDC"}},
      {8, 1, {"686FA0", "A4ABDC"}, {"696FA0", "A5ABDC"}},
      {9, 8, {"687BA0", "A4B7DC"}, {"697BA0", "A5B7DC"}},
      {10, 11, {"687CA0", "A4B8DC"}, {"697CA0", "A5B8DC"}},
      {11, 9, {"687D81828384A0", "A4B9BDBEBFC0DC", "A4B9BCBFC2C3DC"}, {"697D80A0", "A5B9BCDC", "687D80A0", "A4B9BCDC"}},
      {12,
       12,
       {"687E898A8B8CA0", "A4BAC5C6C7C8DC", "A4BAC4C8C9CBDC"},
       {"697E88A0", "A5BAC4DC", "687E88A0", "A4BAC4DC"}},
      {13, 15, {"6876A0", "A4B2DC"}, {"6976A0", "A5B2DC"}},
      {15, 10, {"6878A0", "A4B4DC"}, {"6978A0", "A5B4DC"}},
      {16, 13, {"6879A0", "A4B5DC"}, {"6979A0", "A5B5DC"}},
      {18, 14, {"6877A0", "A4B3DC"}, {"6977A0", "A5B3DC"}},
  };
  return table;
}

void SimulateBtnModel::forgetHeldInput() {
  receiveMsgFromHID_.clear();
  receiceRockerMsgFromHID_.clear();
  rocker_.clear();
  downBtnDictionary_.clear();
}

std::vector<SimulateBtnModel::BtnAction> SimulateBtnModel::btnActionByHexMsgStringArray() {
  std::string text;
  for (const auto& code : receiveMsgFromHID_) text += code;
  receiveMsgFromHID_.clear();
  std::vector<BtnAction> actions;
  for (const auto& row : buttonMessages()) {
    const bool d_pad = row.messageKey >= 5 && row.messageKey <= 8;
    if (std::ranges::find(row.press, text) != row.press.end()) {
      actions.push_back({row.messageKey, row.keyId, true});
      if (d_pad) downBtnDictionary_.insert(row.messageKey);
    }
    if (std::ranges::find(row.release, text) != row.release.end()) {
      actions.push_back({row.messageKey, row.keyId, false});
      if (d_pad) downBtnDictionary_.erase(row.messageKey);
    }
  }
  return actions;
}

std::optional<SimulateBtnModel::RockerCommand> SimulateBtnModel::rockerCommandByArray(
    const std::vector<std::string>& codes) const {
  // Only an end code: the pad lets go of both sticks this way.
  if (codes.size() < 2) {
    RockerCommand centred;
    centred.left = Axes{kAxisCentre, kAxisCentre};
    centred.right = Axes{kAxisCentre, kAxisCentre};
    centred.hex = kShortStickMessageHex;
    return centred;
  }
  const auto flagged = [&](std::string_view set1, std::string_view set2) {
    for (std::size_t i = 0; i < 2; ++i)
      if (codes[i] == set1 || codes[i] == set2) return true;
    return false;
  };
  const bool left = flagged("6E", "AA");
  const bool right = flagged("6F", "AB");
  std::string lx, ly, rx, ry;
  for (std::size_t i = (left ? 1 : 0) + (right ? 1 : 0); i < codes.size(); ++i) {
    const std::string& code = codes[i];
    if (isEndCode(code)) break;
    // Tested in this order; a code of no axis (a button code, or a usage of
    // no protocol that came between the pad's codes) is passed over.
    if (digitIn(code, kLeftX) >= 0) {
      lx += hexString2PureNumberForLeftRockerX(code);
    } else if (digitIn(code, kLeftY) >= 0) {
      ly += hexString2PureNumberForLeftRockerY(code);
    } else if (digitIn(code, kRightX) >= 0) {
      rx += hexString2PureNumberForRightRockerX(code);
    } else if (digitIn(code, kRightY) >= 0) {
      ry += hexString2PureNumberForRightRockerY(code);
    }
  }
  RockerCommand command;
  bool dropped = false;
  if (left) command.left = stickAxes(lx, ly, dropped);
  if (right) command.right = stickAxes(rx, ry, dropped);
  if (dropped) return std::nullopt;
  for (const auto& code : codes) command.hex += code;
  return command;
}

std::string SimulateBtnModel::hexString2PureNumberForLeftRockerX(std::string_view code) {
  return digitText(code, kLeftX);
}
std::string SimulateBtnModel::hexString2PureNumberForLeftRockerY(std::string_view code) {
  return digitText(code, kLeftY);
}
std::string SimulateBtnModel::hexString2PureNumberForRightRockerX(std::string_view code) {
  return digitText(code, kRightX);
}
std::string SimulateBtnModel::hexString2PureNumberForRightRockerY(std::string_view code) {
  return digitText(code, kRightY);
}
