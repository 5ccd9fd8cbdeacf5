#pragma once
// The item behind the editor's tool bar handle: no mapping, never in the
// registry, never written to a layout. Its image names the device kind the
// editor shows.
#include <string>

#include "VMHelper/items/VMDragItem.h"

class VMToolBarItem : public VMDragItem {
 public:
  VMToolBarItem() : VMDragItem("VMToolBarItem") {}

  // Placed left of and above the screen's centre, where the bar opens.
  void initToolBarItem();
  // Device kind "0".."5"; any other text keeps the image.
  void changeImageWithKind(const std::string& kind);
};
