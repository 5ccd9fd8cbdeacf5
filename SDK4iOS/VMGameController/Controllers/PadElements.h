#pragma once
// The elements of a pad model whose keys are numbered by their slots: every
// key active-high with the key id of its slot, the sticks numbered in order,
// all reporting to the model. The system game controllers and the
// keyboard-channel pads are built alike, each with the stick of its kind.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "SDK4iOS/VMGameController/Elements/VMButton.h"
#include "SDK4iOS/VMGameController/Elements/VMElementDelegate.h"

template <std::size_t KeyCount, class Stick, std::size_t StickCount>
void makePadElements(std::array<std::shared_ptr<VMButton>, KeyCount>& keys,
                     std::array<std::shared_ptr<Stick>, StickCount>& sticks,
                     const std::weak_ptr<VMElementDelegate>& model) {
  for (std::size_t id = 0; id < KeyCount; ++id) {
    keys[id] = std::make_shared<VMButton>();
    keys[id]->setType(static_cast<std::int64_t>(id));
    keys[id]->setDefaultValue(1);
    keys[id]->setDelegate(model);
  }
  for (std::size_t id = 0; id < StickCount; ++id) {
    sticks[id] = std::make_shared<Stick>();
    sticks[id]->setType(static_cast<std::int64_t>(id));
    sticks[id]->setDelegate(model);
  }
}
