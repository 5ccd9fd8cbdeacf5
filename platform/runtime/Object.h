#pragma once
// Root of every object the object runtime can see: its class is a runtime
// property (looked up by name, changeable at run time), not only a C++ type,
// because hooks and order routing compare exact class names and the language
// switch changes the class of a live bundle object.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/SameText.h"

namespace plat {

class Object {
 public:
  explicit Object(std::string_view className = "NSObject");
  virtual ~Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;

  // The exact runtime class name (a subclass answers its own name).
  const std::string& className() const { return isa_; }
  // Changes the runtime class of this object; the class must be registered.
  void setClass(std::string_view className);
  // YES when the object's class is `ancestor` or inherits from it.
  bool isKindOfClass(std::string_view ancestor) const;
  bool isMemberOfClass(std::string_view cls) const { return sameText(isa_, cls); }

  // Associated objects: a value stored on this object under a key address,
  // released with the object. An empty std::any removes the association.
  void setAssociatedObject(const void* key, std::any value);
  const std::any* associatedObject(const void* key) const;

 protected:
  // For constructors of subclasses: the most derived constructor sets the class.
  void setClassName(std::string_view className) { isa_ = className; }
  // For an object made afresh in place: of class `className`, with no associations.
  void makeObjectAfresh(std::string_view className) {
    if (!sameText(isa_, className)) isa_ = className;
    if (!associations_.empty()) associations_.clear();
  }

 private:
  std::string isa_;
  std::map<const void*, std::any> associations_;
};

// An object reference as notifications and collections carry it: any value,
// with an identity when it is a shared object so that observers can filter on it.
class Id {
 public:
  Id() = default;
  template <class T>
  Id(std::shared_ptr<T> object) : value_(object), identity_(object.get()) {}  // NOLINT: implicit as in the platform
  template <class T>
  static Id value(T v) {
    Id id;
    id.value_ = std::move(v);
    return id;
  }
  bool empty() const { return !value_.has_value(); }
  const void* identity() const { return identity_; }
  const std::any& any() const { return value_; }
  template <class T>
  std::shared_ptr<T> object() const {
    if (auto p = std::any_cast<std::shared_ptr<T>>(&value_)) return *p;
    return nullptr;
  }
  template <class T>
  const T* get() const {
    return std::any_cast<T>(&value_);
  }

 private:
  std::any value_;
  const void* identity_ = nullptr;
};

}  // namespace plat
