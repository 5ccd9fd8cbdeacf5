#pragma once
// Where each simulated device's firmware puts its keys: the report layouts of
// every model, written down from the devices' own documentation and kept
// apart from the library's decoders. A round trip through a simulated device
// then tests a decoder against a second, independent description of the same
// report; were the layouts shared, a wrong row would agree with itself.
//
// Byte numbers count the report as it goes on the air: a framed report from
// its mark (0 the mark 0x67, 1 the length, 2 the command, the payload from 3),
// a raw report from its first byte. Bit 7 is the most significant.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "SDK4iOS/VMGameController/Events/VMKeyIds.h"

namespace sim::layouts {

// One key of a report: the firmware sets the bit while the key is down (at
// the level its key table names, on the pads that have one).
struct Bit {
  std::uint8_t byte;
  std::uint8_t bit;
  std::int64_t keyId;
};

// The first byte of a framed report's payload.
inline constexpr std::size_t kFramedPayload = 3;

// A layout names each bit of its report at most once and stays inside the
// report's bytes.
constexpr bool fits(std::span<const Bit> rows, std::size_t first, std::size_t end) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].byte < first || rows[i].byte >= end || rows[i].bit > 7 || !isVMKeyId(rows[i].keyId)) return false;
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].byte == rows[j].byte && rows[i].bit == rows[j].bit) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// First-generation pads: key report d1 (sticks in bytes 3-6, key bits in 7-9)
// and key table db (the level of each key at the same bit, bytes 3-5). The
// stick-direction keys 16-23 are bits the pad sets itself from its sticks.
inline constexpr std::size_t kFirstGenerationKeysFirst = 7;
inline constexpr std::size_t kFirstGenerationReportEnd = 10;

// The W5: no stick clicks, the last two bits stay unused.
// clang-format off
inline constexpr Bit kW5Keys[] = {
    // byte bit key
    {7, 7, VMKeyR1},   {7, 6, VMKeyDpadUp},   {7, 5, VMKeyDpadRight}, {7, 4, VMKeyDpadDown},
    {7, 3, VMKeyL1},   {7, 2, VMKeyL2},       {7, 1, VMKeyStart},     {7, 0, VMKeySelect},
    {8, 7, VMKeyDpadLeft}, {8, 6, VMKeyA},    {8, 5, VMKeyY},         {8, 4, VMKeyB},
    {8, 3, VMKeyX},    {8, 2, VMKeyR2},       {8, 1, 18},             {8, 0, 19},   // left stick left, right
    {9, 7, 16},        {9, 6, 17},            {9, 5, 22},             {9, 4, 23},   // left stick up, down; right stick left, right
    {9, 3, 20},        {9, 2, 21},                                                  // right stick up, down
};
// The Vex (and the NVex and Opal sold under other names): L3 and R3 first,
// every other key two bits later than on the W5.
inline constexpr Bit kVexKeys[] = {
    {7, 7, VMKeyL3},   {7, 6, VMKeyR3},       {7, 5, VMKeyR1},        {7, 4, VMKeyDpadUp},
    {7, 3, VMKeyDpadRight}, {7, 2, VMKeyDpadDown}, {7, 1, VMKeyL1},   {7, 0, VMKeyL2},
    {8, 7, VMKeyStart}, {8, 6, VMKeySelect},  {8, 5, VMKeyDpadLeft},  {8, 4, VMKeyA},
    {8, 3, VMKeyY},    {8, 2, VMKeyB},        {8, 1, VMKeyX},         {8, 0, VMKeyR2},
    {9, 7, 18},        {9, 6, 19},            {9, 5, 16},             {9, 4, 17},   // left stick left, right, up, down
    {9, 3, 22},        {9, 2, 23},            {9, 1, 20},             {9, 0, 21},   // right stick left, right, up, down
};
// clang-format on
static_assert(std::size(kW5Keys) == 22 && std::size(kVexKeys) == 24);
static_assert(fits(kW5Keys, kFirstGenerationKeysFirst, kFirstGenerationReportEnd));
static_assert(fits(kVexKeys, kFirstGenerationKeysFirst, kFirstGenerationReportEnd));

// ---------------------------------------------------------------------------
// TI-generation pads: key report 81 (four key bytes, 3-6; the pads send three
// spare bytes after them), stick report 82 (signed 16-bit little-endian left
// X, left Y, right X, right Y from byte 3).
inline constexpr std::size_t kTiKeysEnd = 7;
inline constexpr std::size_t kTiKeyPayloadBytes = 7;

// clang-format off
inline constexpr Bit kNVex2Keys[] = {
    {3, 7, VMKeyDpadRight}, {3, 6, VMKeyDpadLeft}, {3, 5, VMKeyDpadDown}, {3, 4, VMKeyDpadUp}, {3, 2, VMKeySelect},
    {4, 2, VMKeyL2},        {4, 1, VMKeyL1},       {4, 0, VMKeyL3},
    {5, 7, VMKeyR3},        {5, 6, VMKeyA},        {5, 5, VMKeyY},        {5, 4, VMKeyB},      {5, 3, VMKeyX},
    {5, 0, VMKeyStart},
    {6, 1, VMKeyR2},        {6, 0, VMKeyR1},
};
inline constexpr Bit kDuskKeys[] = {
    {3, 7, VMKeyL2}, {3, 6, VMKeyL1}, {3, 5, VMKeyDpadRight}, {3, 4, VMKeyDpadDown},
    {3, 3, VMKeyDpadLeft}, {3, 2, VMKeyDpadUp}, {3, 1, VMKeyBack}, {3, 0, VMKeyHome},
    {4, 7, VMKeyR2}, {4, 6, VMKeyR1}, {4, 5, VMKeyB}, {4, 4, VMKeyA},
    {4, 3, VMKeyY},  {4, 2, VMKeyX},  {4, 1, VMKeySelect}, {4, 0, VMKeyStart},
};
// clang-format on
static_assert(std::size(kNVex2Keys) == 16 && std::size(kDuskKeys) == 16);
static_assert(fits(kNVex2Keys, kFramedPayload, kTiKeysEnd) && fits(kDuskKeys, kFramedPayload, kTiKeysEnd));

// The Dusk's touch pad: a point (bf) as two 12-bit raw coordinates, the low
// bytes in 4 and 5, both high nibbles in 6 (Y's above X's); a movement (bd)
// as signed bytes 4 and 5 and the wheel in 7. The sensing area in raw units.
inline constexpr int kTouchPadLeft = 300;
inline constexpr int kTouchPadWidth = 1400;
inline constexpr int kTouchPadTop = 260;
inline constexpr int kTouchPadHeight = 1051;
inline constexpr std::size_t kTouchPadPayloadBytes = 5;

// The one-hand pads in the new BLE 2 mode: one raw report on their pad
// characteristic, X and Y as signed bytes 0 and 1, the keys in byte 2, byte 3
// spare.
inline constexpr std::size_t kNewBle2ReportBytes = 4;
inline constexpr Bit kFernKeys[] = {{2, 4, VMKeyL1}, {2, 5, VMKeyL2}};
inline constexpr Bit kWispKeys[] = {{2, 4, VMKeyL1}, {2, 5, VMKeyL2}, {2, 7, VMKeyL3}, {2, 6, VMKeyX}};
static_assert(fits(kFernKeys, 2, kNewBle2ReportBytes) && fits(kWispKeys, 2, kNewBle2ReportBytes));

// ---------------------------------------------------------------------------
// The Lenovo GW8: one raw report of 14 bytes, keys in 3 and 4, the triggers
// L2 and R2 in 5 and 6 (0..255), the sticks in 7 and 9 (left X, Y) and 11
// and 13 (right X, Y); bytes 0-2, 8, 10, 12 stay 0.
inline constexpr std::size_t kGW8ReportBytes = 14;
inline constexpr std::size_t kGW8Triggers = 5;
inline constexpr std::size_t kGW8Sticks[] = {7, 9, 11, 13};
// clang-format off
inline constexpr Bit kGW8Keys[] = {
    {3, 7, VMKeyR3}, {3, 6, VMKeyL3}, {3, 5, VMKeySelect}, {3, 4, VMKeyStart},
    {3, 3, VMKeyDpadRight}, {3, 2, VMKeyDpadLeft}, {3, 1, VMKeyDpadDown}, {3, 0, VMKeyDpadUp},
    {4, 7, VMKeyR1}, {4, 6, VMKeyL1}, {4, 5, VMKeyY}, {4, 4, VMKeyX},
    {4, 3, VMKeyB},  {4, 2, VMKeyA},  {4, 0, VMKeyGW8Function},  // bit 1 unused
};
// clang-format on
static_assert(std::size(kGW8Keys) == 15 && fits(kGW8Keys, 3, kGW8Triggers));

// ---------------------------------------------------------------------------
// The GK pad: a 10-byte touch report per finger (0 the slot, 2-3 X and 4-5 Y
// most significant byte first, 8 the state: 1 touching, 2 lifted). Its
// shoulder keys are areas of the surface, in pad coordinates, bounds inclusive.
inline constexpr std::size_t kGKReportBytes = 10;
struct SurfaceArea {
  std::int64_t keyId;
  std::uint16_t xFrom, xTo, yFrom, yTo;
};
inline constexpr SurfaceArea kGKAreas[] = {
    {VMKeyL1, 2501, 3999, 1751, 3499},
    {VMKeyL2, 2501, 3999, 201, 1749},
    {VMKeyR1, 1, 1499, 1751, 3499},
    {VMKeyR2, 1, 1499, 201, 1749},
};

// ---------------------------------------------------------------------------
// The keyboard/mouse devices' mouse record: buttons, X and Y (signed 16 bits,
// low byte first), wheel. Mouse report d6, and the head of the combined ones.
inline constexpr std::size_t kMouseRecordBytes = 6;
inline constexpr Bit kMouseButtons[] = {
    {0, 0, VMKeyMouseLeft},
    {0, 1, VMKeyMouseRight},
    {0, 2, VMKeyMouseMiddle},
    {0, 3, 172},
    {0, 4, 173},
    {0, 5, 174},
    {0, 6, 175},
    {0, 7, 176},  // extra buttons 1-5
};
static_assert(fits(kMouseButtons, 0, 1));

// The converter forwards a USB keyboard's boot report: a modifier byte (d7
// adds a reserved byte after it) and six usages of the Keyboard/Keypad page.
inline constexpr std::size_t kBootKeyboardUsages = 6;
inline constexpr Bit kBootModifiers[] = {
    {0, 0, 131}, {0, 1, 119}, {0, 2, 133}, {0, 3, 132},  // left ctrl, shift, alt, GUI
    {0, 4, 138}, {0, 5, 130}, {0, 6, 135}, {0, 7, 136},  // right ctrl, shift, alt, GUI
};
static_assert(fits(kBootModifiers, 0, 1));
struct Usage {
  std::int64_t keyId;
  std::uint8_t usage;
};
// Every other key of the keyboard by its HID usage, in key id order.
// clang-format off
inline constexpr Usage kBootUsages[] = {
    // key  usage    key  usage    key  usage    key  usage
    {65,  0x29},  {66,  0x3a},  {67,  0x3b},  {68,  0x3c},   // esc, f1-f3
    {69,  0x3d},  {70,  0x3e},  {71,  0x3f},  {72,  0x40},   // f4-f7
    {73,  0x41},  {74,  0x42},  {75,  0x43},  {76,  0x44},   // f8-f11
    {77,  0x45},  {78,  0x35},  {79,  0x1e},  {80,  0x1f},   // f12, grave accent, 1, 2
    {81,  0x20},  {82,  0x21},  {83,  0x22},  {84,  0x23},   // 3-6
    {85,  0x24},  {86,  0x25},  {87,  0x26},  {88,  0x27},   // 7-9, 0
    {89,  0x2d},  {90,  0x2e},  {91,  0x2a},  {92,  0x2b},   // minus, equals, backspace, tab
    {93,  0x14},  {94,  0x1a},  {95,  0x08},  {96,  0x15},   // q w e r
    {97,  0x17},  {98,  0x1c},  {99,  0x18},  {100, 0x0c},   // t y u i
    {101, 0x12},  {102, 0x13},  {103, 0x2f},  {104, 0x30},   // o p [ ]
    {105, 0x31},  {106, 0x39},  {107, 0x04},  {108, 0x16},   // backslash, caps lock, a s
    {109, 0x07},  {110, 0x09},  {111, 0x0a},  {112, 0x0b},   // d f g h
    {113, 0x0d},  {114, 0x0e},  {115, 0x0f},  {116, 0x33},   // j k l ;
    {117, 0x34},  {118, 0x28},  {120, 0x1d},  {121, 0x1b},   // ' enter z x
    {122, 0x06},  {123, 0x19},  {124, 0x05},  {125, 0x11},   // c v b n
    {126, 0x10},  {127, 0x36},  {128, 0x37},  {129, 0x38},   // m , . /
    {134, 0x2c},  {137, 0x65},  {139, 0x52},  {140, 0x51},   // space, application, up, down
    {141, 0x50},  {142, 0x4f},  {143, 0x46},  {144, 0x47},   // left, right, print screen, scroll lock
    {145, 0x48},  {146, 0x49},  {147, 0x4a},  {148, 0x4b},   // pause, insert, home, page up
    {149, 0x4c},  {150, 0x4d},  {151, 0x4e},  {152, 0x53},   // delete, end, page down, num lock
    {153, 0x54},  {154, 0x55},  {155, 0x56},  {156, 0x57},   // keypad / * - +
    {157, 0x59},  {158, 0x5a},  {159, 0x5b},  {160, 0x5c},   // keypad 1-4
    {161, 0x5d},  {162, 0x5e},  {163, 0x5f},  {164, 0x60},   // keypad 5-8
    {165, 0x61},  {166, 0x62},  {167, 0x63},  {168, 0x58},   // keypad 9, 0, full stop, enter
};
// clang-format on
// The 104 keys of the keyboard: eight modifiers and 96 usages.
static_assert(std::size(kBootModifiers) + std::size(kBootUsages) == 104);

// The one-hand keyboard's four key bytes (key report 81 from byte 3; the
// combined report 9a after the mouse record); bits 7-4 of the last byte stay 0.
inline constexpr std::size_t kLark1KeyBytes = 4;
// clang-format off
inline constexpr Bit kLark1Keys[] = {
    {0, 7, 96},  {0, 6, 97},  {0, 5, 83},  {0, 4, 82},  {0, 3, 81},  {0, 2, 80},  {0, 1, 79},  {0, 0, 78},   // r t 5 4 3 2 1 `
    {1, 7, 109}, {1, 6, 108}, {1, 5, 107}, {1, 4, 106}, {1, 3, 92},  {1, 2, 93},  {1, 1, 94},  {1, 0, 95},   // d s a caps tab q w e
    {2, 7, 119}, {2, 6, 120}, {2, 5, 121}, {2, 4, 122}, {2, 3, 123}, {2, 2, 124}, {2, 1, 111}, {2, 0, 110},  // shift z x c v b g f
    {3, 3, 134}, {3, 2, 133}, {3, 1, 132}, {3, 0, 131},                                                      // space alt win ctrl
};
// clang-format on
static_assert(std::size(kLark1Keys) == 28 && fits(kLark1Keys, 0, kLark1KeyBytes));

// The mouse with keypad (first generation): the mouse side (d4: wheel in 3,
// keys in 4-5), the pad side (df: keys in 3-4, the air-mouse stick in 5-6)
// and the keyboard (d5: keys in 3-5, byte 6 sent unused) each in a report of
// its own. Its key table's first bit is the level of the mouse and pad keys;
// the keyboard's keys are always 0 while down.
inline constexpr std::size_t kQ1MouseEnd = 6;
inline constexpr std::size_t kQ1PadEnd = 5;
inline constexpr std::size_t kQ1KeyboardEnd = 6;
// clang-format off
inline constexpr Bit kQ1MouseKeys[] = {
    {4, 7, 31}, {4, 6, 30}, {4, 5, 33}, {4, 4, 32}, {4, 3, 24}, {4, 2, 25}, {4, 1, 26}, {4, 0, 27},  // B A Y X function left right middle
    {5, 7, 29}, {5, 6, 28},                                                                          // wheel tilt right, left
};
inline constexpr Bit kQ1PadKeys[] = {
    {3, 7, 45}, {3, 6, 46}, {3, 5, 38}, {3, 4, 39}, {3, 3, 40}, {3, 2, 37}, {3, 1, 35}, {3, 0, 34},  // select power L1 L2 L3 right down up
    {4, 7, 36}, {4, 3, 44}, {4, 2, 43}, {4, 1, 42}, {4, 0, 41},                                      // d-pad left; stick right left down up
};
inline constexpr Bit kQ1KeyboardKeys[] = {
    {3, 7, 50}, {3, 6, 54}, {3, 5, 55}, {3, 4, 56}, {3, 3, 51}, {3, 2, 57}, {3, 1, 48}, {3, 0, 60},  // f3 right q e up r f1 t
    {4, 7, 53}, {4, 6, 52}, {4, 5, 49}, {4, 4, 63}, {4, 3, 62}, {4, 2, 47}, {4, 1, 64}, {4, 0, 59},  // left down f2 alt ctrl power space x
    {5, 7, 58}, {5, 6, 61},                                                                          // z shift
};
// clang-format on
static_assert(std::size(kQ1MouseKeys) + std::size(kQ1PadKeys) == 23 && std::size(kQ1KeyboardKeys) == 18);
static_assert(fits(kQ1MouseKeys, 4, kQ1MouseEnd) && fits(kQ1PadKeys, kFramedPayload, kQ1PadEnd) &&
              fits(kQ1KeyboardKeys, kFramedPayload, kQ1KeyboardEnd));

}  // namespace sim::layouts
