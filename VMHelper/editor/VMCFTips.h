#pragma once
// The two tips of the one shooter whose native mode needs them (`isCF`):
// set the game's crosshair sensitivity to 60, and press the game's own
// controller switch until it reads "断开连接". Each is a modal alert with its
// picture and the one button "知道了"; the first's button records the first
// launch, the second's sets the do-not-prompt-again flag "vm_cf_alert2". The
// shell shows them at an opening until they were seen, the native-mode
// screen on request, each under a title of its own.
#include <string>

namespace VMCFTips {

inline constexpr const char* kButton = "知道了";
inline constexpr const char* kFirstLaunchTip = "若CF扫射卡顿，需要调整游戏中的准星灵敏度为60";
inline constexpr const char* kNativeModeTip =
    "原生模式下：请检查CF游戏的【设置->系统设置->手柄设置】，若显示“手柄连接”，请点击该按钮等待变为“断开连接”字样，"
    "才能正常使用原生模式。";
inline constexpr const char* kNativeTipFlag = "vm_cf_alert2";

// Each shows its alert over the editor window; titles are localised here.
void showFirstLaunchTip(const std::string& title);
void showNativeModeTip(const std::string& title);

}  // namespace VMCFTips
