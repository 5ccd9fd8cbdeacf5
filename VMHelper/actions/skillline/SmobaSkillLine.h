#pragma once
// The skill-direction overlay: a window of its own over the whole screen,
// above the system's alerts, holding one SmobaSkillLineView. It takes no
// touches, so the game receives every touch as before, and it leaves the key
// window as it was, so the game keeps its keyboard focus. The window lives
// exactly as long as this object: dropping the object removes the overlay.
#include <cstdint>
#include <memory>

#include "platform/runtime/Object.h"
#include "platform/ui/Window.h"

class SmobaSkillLineView;

namespace plat {
class ViewController;
}

// The overlay's window; no members of its own.
class SmobaSkillLineWindow : public plat::Window {
 public:
  explicit SmobaSkillLineWindow(plat::Rect frame = {});
};

class SmobaSkillLine : public plat::Object {
 public:
  static constexpr double kWindowLevel = plat::kWindowLevelAlert + 1;

  // Creates and shows the overlay (`init`), a line of radius 195 with a dot
  // of 20 until configured.
  SmobaSkillLine();
  ~SmobaSkillLine() override;
  SmobaSkillLine(const SmobaSkillLine&) = delete;
  SmobaSkillLine& operator=(const SmobaSkillLine&) = delete;

  // Both handed to the view unchanged.
  void configSelfWithStyle(std::int64_t style, float radius, float size);
  void setAngle(float angle, float distanceScale, bool inCenter);

  const std::shared_ptr<SmobaSkillLineWindow>& sslWindow() const { return sslWindow_; }
  const std::shared_ptr<SmobaSkillLineView>& sslView() const { return sslView_; }

 private:
  std::shared_ptr<SmobaSkillLineWindow> sslWindow_;
  std::shared_ptr<SmobaSkillLineView> sslView_;
};
