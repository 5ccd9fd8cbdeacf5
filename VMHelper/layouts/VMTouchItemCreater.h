#pragma once
// Learn-by-press: while the editor is loaded, a pressed key or a moved stick
// becomes a new editor item or a key of the selected one.
//
// PLACEHOLDER: the editor items are not built yet, so the creator only keeps
// the events it is given, in order, for whoever looks. Its name and
// `createWithEvent` are final.
#include <memory>
#include <vector>

#include "SDK4iOS/VMGameController/Events/VMEvent.h"
#include "platform/runtime/Object.h"

class VMTouchItemCreater : public plat::Object {
 public:
  VMTouchItemCreater() : plat::Object("VMTouchItemCreater") {}

  void createWithEvent(const std::shared_ptr<VMEvent>& event) { events_.push_back(event); }
  const std::vector<std::shared_ptr<VMEvent>>& events() const { return events_; }

 private:
  std::vector<std::shared_ptr<VMEvent>> events_;
};
