#include "platform/runtime/Object.h"

#include <cassert>

#include "platform/runtime/Runtime.h"

namespace plat {

Object::Object(std::string_view className) : isa_(className) {}

void Object::setClass(std::string_view className) {
  assert(runtime().hasClass(className));
  isa_ = className;
}

bool Object::isKindOfClass(std::string_view ancestor) const { return runtime().isSubclass(isa_, ancestor); }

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
