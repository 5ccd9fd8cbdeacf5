#include "platform/runtime/Object.h"

#include <cassert>

#include "platform/runtime/Runtime.h"

namespace plat {

Object::Object(std::string_view className) : isa_(className) {}

void Object::setClass(std::string_view className) {
  assert(runtime().hasClass(className));
  isa_ = className;
}

bool Object::isKindOfClass(std::string_view ancestor) const {
  // A class may answer the test itself, as a class of the platform does by
  // overriding the method: its "isKindOfClass:" then decides, whatever
  // reference the question comes through.
  const Imp own = runtime().getMethod(isa_, "isKindOfClass:");
  if (const auto* answer = own.as<bool(Object*, std::string_view)>())
    return (*answer)(const_cast<Object*>(this), ancestor);
  return runtime().isSubclass(isa_, ancestor);
}

void Object::setAssociatedObject(const void* key, std::any value) {
  if (value.has_value())
    associations_[key] = std::move(value);
  else
    associations_.erase(key);
}

const std::any* Object::associatedObject(const void* key) const {
  auto it = associations_.find(key);
  return it == associations_.end() ? nullptr : &it->second;
}

}  // namespace plat
