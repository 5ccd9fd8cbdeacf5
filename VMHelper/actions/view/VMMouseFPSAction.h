#pragma once
// View control by mouse ("mouseConfig" "mouseXY", special mode "fps"): in
// view mode the cursor is hidden and mouse deltas × `currentV` drag the view
// touch; in pointer mode the cursor shows, the click key touches at it and
// wheel notches swipe from it. The switch keys change modes.
#include <cstdint>
#include <memory>
#include <string>

#include "VMHelper/actions/view/VMPointerViewControlAction.h"

class VMLayoutEntry;
class VMMouseFPSAction : public VMPointerViewControlAction {
 public:
  // Directions of a wheel swipe, as the finger moves.
  enum class SwipeDirection : std::int64_t { None = -1, Up = 0, Left = 1, Down = 2, Right = 3 };

  VMMouseFPSAction();
  ~VMMouseFPSAction() override;

  // Made from the whole "mouseXY" entry: the switch keys and "normalMouse"
  // live there, the view parameters under "specialMouse" "fps".
  static std::shared_ptr<VMAction> fromLayout(VMLayoutEntry& entry);

  void makeActive() override;
  void processEvent(const std::shared_ptr<VMEvent>& event) override;

  void openBackpack() override;
  void closeBackpack() override;

  // The swipe tick.
  void runTouch();
  std::int64_t getCurrentSpeed();
  void initSpeed();
  void autoStopScroll() { totalLenthNeedToMove_ = 0; }

  std::int64_t switchModeKey() const { return switchModeKey_; }
  void setSwitchModeKey(std::int64_t id) { switchModeKey_ = id; }
  std::int64_t switchMode2Key() const { return switchMode2Key_; }
  void setSwitchMode2Key(std::int64_t id) { switchMode2Key_ = id; }
  float normal_v() const { return normal_v_; }
  void setNormal_v(float value) { normal_v_ = value; }
  std::int64_t normal_clickKeyId() const { return normal_clickKeyId_; }
  void setNormal_clickKeyId(std::int64_t id) { normal_clickKeyId_ = id; }
  const std::string& direction() const { return direction_; }
  void setDirection(std::string value) { direction_ = std::move(value); }
  std::int32_t speed() const { return speed_; }
  void setSpeed(std::int32_t value) { speed_ = value; }
  // The layout holds "scrollMode": the action sits in both wheel slots.
  bool scrolls() const { return scrolls_; }
  void setScrolls(bool value) { scrolls_ = value; }

  static constexpr double kSwipeTick = 0.05;
  static constexpr double kAutoStopSeconds = 1.0;
  // The backpack's close animation runs before the view touch comes back.
  static constexpr std::int64_t kCloseBackpackDelayMs = 100;

 protected:
  void modeChanged() override;
  void onReleseSelf() override;
  void describeProperties(Description& out) const override;

 private:
  void keyChanged(std::int64_t key, bool pressed);
  void wheelNotch(bool up);
  void onSwipeTick(plat::Timer& timer);
  void onAutoStop(plat::Timer& timer);

  std::int64_t switchModeKey_ = -1;
  std::int64_t switchMode2Key_ = -1;
  float normal_v_ = 0;
  std::int64_t normal_clickKeyId_ = -1;
  std::string direction_;
  std::int32_t speed_ = 0;
  bool scrolls_ = false;

  std::shared_ptr<plat::Touch> wheelTouch_;
  double currentX_ = 0;
  double currentY_ = 0;
  bool isMove_ = false;
  SwipeDirection moveToDirection_ = SwipeDirection::None;
  std::int64_t veticalOrHorizon_ = 0;
  float singleSwipeLenth_ = 0;
  float totalLenthNeedToMove_ = 0;
  std::int64_t moveSpeed_ = 5;
  std::int64_t acceleration_ = 0;
  std::shared_ptr<plat::Timer> timer_;
  std::shared_ptr<plat::Timer> autoStopTimer_;
  // Counts the pointer's changes since set-up: a close that waits for the
  // backpack's animation stands only while nothing changed the pointer meanwhile.
  std::uint64_t pointerChanges_ = 0;
};
