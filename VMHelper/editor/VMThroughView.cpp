#include "VMHelper/editor/VMThroughView.h"

#include "platform/foundation/Process.h"

namespace {
void registerThroughView(plat::Process& process) { process.runtime().registerClass("VMThroughView", "UIView"); }
const plat::ProcessStartHook kRegisterThroughView(registerThroughView);
}  // namespace

VMThroughView::VMThroughView(plat::Rect frame, std::string_view className) : plat::View(frame, className) {}

std::shared_ptr<plat::View> VMThroughView::hitTest(plat::Point point, const std::shared_ptr<plat::Event>& event) {
  auto hit = plat::View::hitTest(point, event);
  return hit.get() == this ? nullptr : hit;
}
