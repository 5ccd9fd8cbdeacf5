#pragma once
// The kind list of the item detail screen: the kinds the item's section
// offers, each as a candidate item at the item's key and position, with the
// item itself standing in for the candidate of its own class, so that the
// screen can mark it and keep it when the player picks it again.
#include <memory>
#include <optional>
#include <vector>

#include "platform/runtime/Object.h"

class VMDragItem;

class VMTIDetail : public plat::Object {
 public:
  using Candidates = std::vector<std::shared_ptr<VMDragItem>>;

  VMTIDetail() : plat::Object("VMTIDetail") {}

  void initWithTouchItem(const std::shared_ptr<VMDragItem>& item);

  const std::shared_ptr<VMDragItem>& item() const { return item_; }
  void setItem(std::shared_ptr<VMDragItem> item) { item_ = std::move(item); }
  // None when the section offers no list.
  const std::optional<Candidates>& items() const { return items_; }
  std::optional<Candidates>& items() { return items_; }
  void setItems(std::optional<Candidates> items) { items_ = std::move(items); }

 private:
  std::shared_ptr<VMDragItem> item_;
  std::optional<Candidates> items_;
};
