#include "VMHelper/core/VMKeyNames.h"

#include <iterator>

namespace {

constexpr bool T = true;   // looked up in "VMLocalizable"
constexpr bool F = false;  // shown as it stands

// Rows in key-id order; the comment gives the id of each line's first row.
constexpr VMKeyName kRows[] = {
    // name, localized
    /*   0 d-pad       */ {"上", T}, {"下", T}, {"左", T}, {"右", T},
    /*   4 face        */ {"A", F}, {"B", F}, {"X", F}, {"Y", F},
    /*   8 shoulders   */ {"L1", F}, {"L2", F}, {"L3", F}, {"R1", F}, {"R2", F}, {"R3", F},
    /*  14             */ {"start", F}, {"select", F},
    /*  16 stick keys  */ {"leftJoy_up", F}, {"leftJoy_down", F}, {"leftJoy_left", F}, {"leftJoy_right", F},
    /*  20             */ {"rightJoy_up", F}, {"rightJoy_down", F}, {"rightJoy_left", F}, {"rightJoy_right", F},
    /*  24 brand mouse */ {"M功能", T}, {"M左键", T}, {"M右键", T}, {"鼠标中键", T}, {"M滚轮左", T}, {"M滚轮右", T},
    /*  30             */ {"M_A", F}, {"M_B", F}, {"M_X", F}, {"M_Y", F},
    /*  34             */ {"M_上", T}, {"M_下", T}, {"M_左", T}, {"M_右", T},
    /*  38             */ {"M_L1", F}, {"M_L2", F}, {"M_L3", F},
    /*  41             */ {"M_joy_up", F}, {"M_joy_down", F}, {"M_joy_left", F}, {"M_joy_right", F},
    /*  45             */ {"M_select", F}, {"M_power", F}, {"K_Num", F},
    /*  48 its keypad  */ {"R(Q1)", F}, {"M(Q1)", F}, {"1(Q1)", F}, {"W(Q1)", F}, {"S(Q1)", F}, {"A(Q1)", F},
    /*  54             */ {"D(Q1)", F}, {"4(Q1)", F}, {"F(Q1)", F}, {"2(Q1)", F}, {"X(Q1)", F}, {"C(Q1)", F},
    /*  60             */ {"Tab(Q1)", F}, {"Z(Q1)", F}, {"左Ctrl(Q1)", T}, {"左Alt(Q1)", T}, {"空格(Q1)", T},
    /*  65 keyboard    */ {"ESC", F}, {"F1", F}, {"F2", F}, {"F3", F}, {"F4", F}, {"F5", F}, {"F6", F},
    /*  72             */ {"F7", F}, {"F8", F}, {"F9", F}, {"F10", F}, {"F11", F}, {"F12", F}, {"~", F},
    /*  79             */ {"1", F}, {"2", F}, {"3", F}, {"4", F}, {"5", F}, {"6", F}, {"7", F},
    /*  86             */ {"8", F}, {"9", F}, {"0", F}, {"-", F}, {"=", F}, {"Del", F}, {"Tab", F},
    /*  93             */ {"Q", F}, {"W", F}, {"E", F}, {"R", F}, {"T", F}, {"Y", F}, {"U", F},
    /* 100             */ {"I", F}, {"O", F}, {"P", F}, {"[", F}, {"]", F}, {"\\", F},
    /* 106             */ {"capsLock", F}, {"A", F}, {"S", F}, {"D", F}, {"F", F}, {"G", F}, {"H", F},
    /* 113             */ {"J", F}, {"K", F}, {"L", F}, {";", F}, {"\"", F}, {"Enter", F},
    /* 119             */ {"左Shift", T}, {"Z", F}, {"X", F}, {"C", F}, {"V", F}, {"B", F},
    /* 125             */ {"N", F}, {"M", F}, {",", F}, {".", F}, {"/", F},
    /* 130             */ {"右Shift", T}, {"左Ctrl", T}, {"左Win", T}, {"左Alt", T}, {"空格", T},
    /* 135             */ {"右Alt", T}, {"右Win", T}, {"Print", F}, {"右Ctrl", T},
    /* 139 arrows      */ {"上", T}, {"下", T}, {"左", T}, {"右", T},
    /* 143             */ {"PrintScreen", F}, {"ScrollLock", F}, {"PauseBreak", F}, {"Insert", F},
    /* 147             */ {"Home", F}, {"PageUp", F}, {"Delete", F}, {"End", F}, {"PageDown", F},
    /* 152 num pad     */ {"C_RB_NUMLOCK", F}, {"C_RB_/", F}, {"C_RB_*", F}, {"C_RB_-", F}, {"C_RB_+", F},
    /* 157             */ {"C_RB_1", F}, {"C_RB_2", F}, {"C_RB_3", F}, {"C_RB_4", F}, {"C_RB_5", F},
    /* 162             */ {"C_RB_6", F}, {"C_RB_7", F}, {"C_RB_8", F}, {"C_RB_9", F},
    /* 166             */ {"C_RB_0", F}, {"C_RB_DEL", F}, {"C_RB_ENTER", F},
    /* 169 other pads  */ {"LENOVOGW8_FUN", F}, {"T_HOME", F}, {"T_BACK", F},
    /* 172 mouse extra */ {"MEX1", F}, {"MEX2", F}, {"MEX3", F}, {"MEX4", F}, {"MEX5", F},
};
static_assert(std::size(kRows) == kVMKeyCount, "one row per key id");

}  // namespace

std::span<const VMKeyName> vmKeyNames() { return kRows; }
