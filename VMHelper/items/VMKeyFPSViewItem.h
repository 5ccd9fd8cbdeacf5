#pragma once
// The free-look key ("keysConfig" kind "fpsView"): while the key is held, a
// touch of its own at the item's point is dragged by the chosen input, free
// or bounded by a radius around the point.
#include <optional>
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMKeyFPSViewItem : public VMDragItem {
 public:
  VMKeyFPSViewItem() : VMDragItem("VMKeyFPSViewItem") {}

  void init() override;
  // The bounded mode shows its radius as the dotted circle.
  bool initWithData(const plat::Json& entry, const std::optional<std::string>& touchID) override;
  void initWithTouchID(const std::string& touchID, float x, float y) override;
  plat::Json layoutEntry(const VMFireKeys& fire) const override;

  float fpsViewV() const { return fpsViewV_; }
  void setFpsViewV(float v) { fpsViewV_ = v; }
  const std::optional<std::string>& fpsViewController() const { return fpsViewController_; }
  void setFpsViewController(std::optional<std::string> code) { fpsViewController_ = std::move(code); }
  // "1" bounded by `fpsViewR`, "0" free.
  const std::optional<std::string>& fpsViewMode() const { return fpsViewMode_; }
  void setFpsViewMode(std::optional<std::string> mode) { fpsViewMode_ = std::move(mode); }
  float fpsViewR() const { return fpsViewR_; }
  void setFpsViewR(float r) { fpsViewR_ = r; }

 private:
  float fpsViewV_ = 0;
  std::optional<std::string> fpsViewController_;
  std::optional<std::string> fpsViewMode_;
  float fpsViewR_ = 0;
};
