#pragma once
// The recorded-gesture key's panel: opens the gesture recorder over the game
// with the item's recording, stores what the recorder hands back as the
// item's `touchRecord`, and shows the gaps between the starts of the tracks,
// each of which plus and minus lengthen or shorten by 0.1 s. While the
// recorder is up the host is told (the show-or-close block) so that it can
// get out of the way.
#include <memory>
#include <string>
#include <vector>

#include "VMHelper/panels/VMPanelView.h"

namespace plat {
class Control;
}

class VMTouchDrawView;

class VMKeyTouchRecordView : public VMPanelView {
 public:
  static constexpr const char* kPanelClass = "VMKeyTouchRecordView";
  static constexpr const char* kRecordButton = "recordButton";
  static constexpr const char* kTipLabel = "tipLabel";
  static constexpr const char* kStartTitle = "开始录制手势";
  static constexpr const char* kViewTitle = "查看当前手势";
  static constexpr const char* kGapHeader = "您可以调整手势之间的时间间隔:";
  static constexpr const char* kTrackName = "手势%d";
  static constexpr const char* kGapFormat = "%.1fs";
  static constexpr const char* kSavedToast = "手势修改已保存";
  static constexpr double kSavedToastSeconds = 2.0;
  // The gap display's top, and the track circles' size on a phone and a pad.
  static constexpr double kGapTop = 135;
  static constexpr double kPhoneCircle = 30;
  static constexpr double kPadCircle = 40;
  // The plus and minus buttons' height, above and below a gap label.
  static constexpr double kStepButtonHeight = 30;

  VMKeyTouchRecordView() : VMPanelView(kPanelClass) {}

  // The information label, the record button and tip, and the gap display.
  void reloadView() override;
  // The record button's look and title, and the tip only with a recording.
  void setupRecordView();
  // Removes the gap display and builds it again from the item's recording.
  void setupRecordTimeIntervalView();
  // One track circle at (x, y), w x h.
  std::shared_ptr<plat::Label> createNLabel(const std::string& name, double x, double y, double w, double h);
  // One gap: the plus button above, the gap label, the minus button below;
  // `i` is the gap's index, the tag of all three.
  void createRTIView(const std::string& timeStr, int i, double x, double y, double w, double h);

  void plusTimeIntervalButtonClicked(plat::Control& sender);
  void minusTimeIntervalButtonClicked(plat::Control& sender);
  // Opens the recorder with the item's recording.
  void recordButtonAction(plat::Control& sender);

  std::shared_ptr<plat::Button> recordButton() const { return outlet<plat::Button>(kRecordButton); }
  std::shared_ptr<plat::Label> tipLabel() const { return outlet<plat::Label>(kTipLabel); }
  // The views of the gap display, in the order they were added.
  const std::vector<std::shared_ptr<plat::View>>& gapViews() const { return gapViews_; }

 private:
  std::vector<std::shared_ptr<plat::View>> gapViews_;
};
