#pragma once
// What the three movement panels share (the d-pad, the movement stick and
// the touchpad stick): the radius row with its ring preview, and the slow
// and run sections, each a switch over its hold and lock keys (the d-pad and
// the stick add an auto-run key), with their help pop-ups. The tables are
// written once here for any item class that has the keys.
#include <cstddef>
#include <vector>

#include "VMHelper/panels/VMPanelRows.h"

namespace VMMoveKeysPanel {

// The sections' indexes in the capture table.
inline constexpr std::size_t kSlowSection = 0;
inline constexpr std::size_t kRunSection = 1;

inline constexpr const char* kSlowHelp =
    "缩短摇杆距离，实现减速移动。适用于穿越火线等需要隐藏脚步声的游戏。\n\n按下静步：按下该键时，缩短摇杆距离，实现静步"
    "；"
    "抬起该键时，摇杆距离复原，退出静步。\n\n锁定静步：点击该键时，缩短摇杆距离，实现静步；再次点击该键时，摇杆距离复原"
    "，"
    "退出静步。";
// Without the auto-run paragraph: the touchpad stick has no auto-run key.
inline constexpr const char* kRunHelpHoldAndLock =
    "增加摇杆距离，实现快速移动。适用于荒野行动等需要疾跑的游戏。\n\n按下疾跑：按下该键时，增加摇杆距离，实现疾跑；"
    "抬起该键时，摇杆距离复原，退出疾跑。\n\n锁定疾跑：点击该键时，增加摇杆距离，实现疾跑；再次点击该键时，摇杆距离复原"
    "，"
    "退出疾跑。";
// Each text is its own strings-table key: the d-pad's has a blank before the
// auto-run paragraph, the stick's none.
inline constexpr const char* kDpadRunHelp =
    "增加摇杆距离，实现快速移动。适用于荒野行动等需要疾跑的游戏。\n\n按下疾跑：按下该键时，增加摇杆距离，实现疾跑；"
    "抬起该键时，摇杆距离复原，退出疾跑。\n\n锁定疾跑：点击该键时，增加摇杆距离，实现疾跑；再次点击该键时，摇杆距离复原"
    "，"
    "退出疾跑。 \n\n自动疾跑：点击疾跑键后，自动疾跑。";
inline constexpr const char* kStickRunHelp =
    "增加摇杆距离，实现快速移动。适用于荒野行动等需要疾跑的游戏。\n\n按下疾跑：按下该键时，增加摇杆距离，实现疾跑；"
    "抬起该键时，摇杆距离复原，退出疾跑。\n\n锁定疾跑：点击该键时，增加摇杆距离，实现疾跑；再次点击该键时，摇杆距离复原"
    "，"
    "退出疾跑。\n\n自动疾跑：点击疾跑键后，自动疾跑。";

// The radius row of the item's `Get`/`Set` radius, which also sets the
// item's own radius and its dotted circle; its slider shows the ring while
// held. The touch-up-outside selector differs between the panels' nibs.
template <auto Get, auto Set>
VMValueRow radiusRow(const char* name, const char* touchUpOutside) {
  return VMValueRow(VMValueRowKind::WholeNumber, itemNumber<Get, Set>(name), "rSlider", "rValueLabel",
                    "rSliderChanged:", "minusButtonClicked:", "plusButtonClicked:")
      .writing(itemRadius())
      .writing(itemDottedCircleR())
      .previewing(VMRowPreview::Ring, "rSliderTouchDownAction:", "rSliderTouchUpInsideAction:", touchUpOutside);
}

// The slow slots, then the run slots, in capture order; the auto-run slot
// where the item has that key.
template <class Item>
VMCaptureSlots slowAndRunSlots() {
  VMCaptureSlots capture;
  capture.sections = {{"slowSwitch", "slowView", "slowSwitchChanged:"}, {"runSwitch", "runView", "runSwitchChanged:"}};
  capture.slots = {
      VMCaptureSlot::labelled("slowButton1", "slowNameLabel1", "slowButton1Clicked:",
                              itemText<&Item::slowSetp1, &Item::setSlowSetp1>("slowSetp1"), kSlowSection),
      VMCaptureSlot::labelled("slowButton2", "slowNameLabel2", "slowButton2Clicked:",
                              itemText<&Item::slowSetp2, &Item::setSlowSetp2>("slowSetp2"), kSlowSection),
      VMCaptureSlot::labelled("runButton1", "runNameLabel1", "runButton1Clicked:",
                              itemText<&Item::runSetp1, &Item::setRunSetp1>("runSetp1"), kRunSection),
      VMCaptureSlot::labelled("runButton2", "runNameLabel2", "runButton2Clicked:",
                              itemText<&Item::runSetp2, &Item::setRunSetp2>("runSetp2"), kRunSection),
  };
  if constexpr (requires(const Item& item) { item.runSetp3(); })
    capture.slots.push_back(VMCaptureSlot::labelled(
        "runButton3", "runNameLabel3", "runButton3Clicked:", itemText<&Item::runSetp3, &Item::setRunSetp3>("runSetp3"),
        kRunSection));
  return capture;
}

inline std::vector<VMHelpButton> helps(const char* runHelp) {
  return {{"slowInfoButtonClicked:", kSlowHelp}, {"runInfoButtonClicked:", runHelp}};
}

}  // namespace VMMoveKeysPanel
