#pragma once
// The system's mutable array ("__NSArrayM", a "NSMutableArray", a "NSArray")
// as far as the event fetcher uses it: the system keeps the HID events it is
// about to deliver in one and reads them with `lastObject`, which dispatches
// through the object runtime, so that a replacement installed on the class
// sees every such read.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/runtime/Object.h"

namespace plat::hid {

class EventArray : public Object {
 public:
  static constexpr const char* kClassName = "__NSArrayM";
  static constexpr const char* kMutableArrayClass = "NSMutableArray";
  static constexpr const char* kArrayClass = "NSArray";
  static constexpr const char* kLastObjectSelector = "lastObject";
  // The runtime signature of `lastObject` (self is the array).
  using LastObjectSig = std::shared_ptr<Object>();

  explicit EventArray(std::vector<std::shared_ptr<Object>> objects = {});

  std::size_t count() const { return objects_.size(); }
  const std::shared_ptr<Object>& objectAtIndex(std::size_t index) const { return objects_.at(index); }
  void removeObjectAtIndex(std::size_t index);
  void addObject(std::shared_ptr<Object> object) { objects_.push_back(std::move(object)); }
  const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }

  // Through the runtime: what the class answers for "lastObject" today.
  std::shared_ptr<Object> lastObject();

 private:
  std::vector<std::shared_ptr<Object>> objects_;
};

}  // namespace plat::hid
