#include "platform/hid/EventArray.h"

#include <functional>

#include "platform/foundation/Process.h"

namespace plat::hid {

namespace {

// The array classes and the original `lastObject`, defined where the system
// defines it: on the immutable class, which the mutable ones inherit.
const ProcessStartHook registerArrayClasses([](Process& process) {
  Runtime& rt = process.runtime();
  rt.registerClass(EventArray::kArrayClass);
  rt.registerClass(EventArray::kMutableArrayClass, EventArray::kArrayClass);
  rt.registerClass(EventArray::kClassName, EventArray::kMutableArrayClass);
  rt.addMethod(EventArray::kArrayClass, EventArray::kLastObjectSelector,
               Imp::make(std::function<std::shared_ptr<Object>(Object*)>([](Object* self) {
                 const auto* array = dynamic_cast<EventArray*>(self);
                 if (!array || array->count() == 0) return std::shared_ptr<Object>();
                 return array->objects().back();
               })));
});

}  // namespace

EventArray::EventArray(std::vector<std::shared_ptr<Object>> objects)
    : Object(kClassName), objects_(std::move(objects)) {}

void EventArray::removeObjectAtIndex(std::size_t index) {
  if (index < objects_.size()) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::shared_ptr<Object> EventArray::lastObject() {
  return Process::current().runtime().send<LastObjectSig>(this, kLastObjectSelector);
}

}  // namespace plat::hid
