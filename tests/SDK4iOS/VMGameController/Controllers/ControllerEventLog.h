#pragma once
// Records every event a controller model (or the registry) hands on, as one
// short text each, so that tests compare whole sequences:
//   "key 4 down"  "stick 0 0.5000 -0.5000"  "point 1.0000 -1.0000 down"
//   "offset -1.0000 2.0000"  "wheel 0"  "mouse -1 1"
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "SDK4iOS/VMGameController/Controllers/VMControllerDelegate.h"
#include "SDK4iOS/VMGameController/Events/VMKeyEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseEvent.h"
#include "SDK4iOS/VMGameController/Events/VMMouseWheelEvent.h"
#include "SDK4iOS/VMGameController/Events/VMStickEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadOffsetEvent.h"
#include "SDK4iOS/VMGameController/Events/VMTouchpadPointEvent.h"

inline std::string controllerEventText(const VMEvent& event) {
  static const char* const kContact[] = {"down", "moved", "up"};
  char line[96];
  if (const auto* key = event.as<VMKeyEvent>()) {
    std::snprintf(line, sizeof line, "key %lld %s", static_cast<long long>(key->keyType()),
                  key->pressed() ? "down" : "up");
  } else if (const auto* stick = event.as<VMStickEvent>()) {
    std::snprintf(line, sizeof line, "stick %lld %.4f %.4f", static_cast<long long>(stick->stickType()),
                  static_cast<double>(stick->x()), static_cast<double>(stick->y()));
  } else if (const auto* point = event.as<VMTouchpadPointEvent>()) {
    const auto state = static_cast<std::size_t>(point->state());
    std::snprintf(line, sizeof line, "point %.4f %.4f %s", static_cast<double>(point->x()),
                  static_cast<double>(point->y()), state < 3 ? kContact[state] : "?");
  } else if (const auto* offset = event.as<VMTouchpadOffsetEvent>()) {
    std::snprintf(line, sizeof line, "offset %.4f %.4f", static_cast<double>(offset->x()),
                  static_cast<double>(offset->y()));
  } else if (const auto* wheel = event.as<VMMouseWheelEvent>()) {
    std::snprintf(line, sizeof line, "wheel %lld", static_cast<long long>(wheel->scrolldirection()));
  } else if (const auto* mouse = event.as<VMMouseEvent>()) {
    std::snprintf(line, sizeof line, "mouse %.0f %.0f", static_cast<double>(mouse->x()),
                  static_cast<double>(mouse->y()));
  } else {
    std::snprintf(line, sizeof line, "other");
  }
  return line;
}

class ControllerEventLog : public VMControllerDelegate {
 public:
  std::vector<std::string> events;
  // The uuid every event carried, to check the model stamps its own.
  std::vector<std::string> deviceIds;
  void onVMEvent(const std::shared_ptr<VMEvent>& event) override {
    events.push_back(controllerEventText(*event));
    deviceIds.push_back(event->deviceId());
  }
};
