#pragma once
// A view that lets touches through its empty parts to whatever lies below it
// (the game's view, another window), while its subviews stay touchable.
#include <memory>
#include <string_view>

#include "platform/ui/View.h"

class VMThroughView : public plat::View {
 public:
  explicit VMThroughView(plat::Rect frame = {}, std::string_view className = "VMThroughView");

  // The platform's answer, except that the view itself answers no view.
  std::shared_ptr<plat::View> hitTest(plat::Point point, const std::shared_ptr<plat::Event>& event) override;
};
