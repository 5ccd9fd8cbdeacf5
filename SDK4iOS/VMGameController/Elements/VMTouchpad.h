#pragma once
// A touch pad with one contact. Points drive the contact state (up -> down ->
// moved ... -> up); a zero coordinate means the pad sees no finger.
// Points and movements are always sent, also repeated ups: the pad reports
// continuously and the actions want every report.
#include <cstdint>

#include "SDK4iOS/VMGameController/Elements/VMElement.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"

class VMTouchpad : public VMElement {
 public:
  VMTouchpad();
  void initSelf() override;

  float x_point() const { return x_point_; }
  float y_point() const { return y_point_; }
  float z_point() const { return z_point_; }
  VMTouchpadPointState state() const { return state_; }
  float x_offset() const { return x_offset_; }
  float y_offset() const { return y_offset_; }
  // The wheel value that came with the last movement; stored, never reported.
  std::int32_t wheel_offset() const { return wheel_offset_; }

  // Readings that are not finite numbers are ignored.
  void setPointX(float x, float y, float z);
  void setOffsetX(float x, float y, std::int32_t wheel);

 private:
  float x_point_ = 0;
  float y_point_ = 0;
  float z_point_ = 0;
  VMTouchpadPointState state_ = VMTouchpadPointState::Up;
  float x_offset_ = 0;
  float y_offset_ = 0;
  std::int32_t wheel_offset_ = 0;
};
