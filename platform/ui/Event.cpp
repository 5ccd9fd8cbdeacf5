#include "platform/ui/Event.h"

#include "platform/touch/Touch.h"

namespace plat {

Event::Event(EventType type) : Object(type == EventType::Touches ? "UITouchesEvent" : "UIEvent"), type_(type) {}

std::vector<std::shared_ptr<Touch>> Event::touchesForWindow(const Window* window) const {
  std::vector<std::shared_ptr<Touch>> found;
  for (const auto& touch : touches_)
    if (touch->window().get() == window) found.push_back(touch);
  return found;
}

void Event::clearTouches() {
  touches_.clear();
  hid_.reset();
  asRefilled_ = false;
}

DigitizerEvent& Event::refillTouches(const std::vector<std::shared_ptr<Touch>>& touches) {
  std::size_t count = 0;
  for (const auto& touch : touches) {
    if (!touch) continue;
    if (count < touches_.size())
      touches_[count] = touch;  // the same touch again takes no reference
    else
      touches_.push_back(touch);
    ++count;
  }
  touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(count), touches_.end());
  asRefilled_ = false;
  if (!hid_) hid_.emplace();
  hid_->timestamp = 0;
  hid_->fingers.clear();
  return *hid_;
}

void Event::addTouch(std::shared_ptr<Touch> touch) {
  if (touch) touches_.push_back(std::move(touch));
  asRefilled_ = false;
}

}  // namespace plat
