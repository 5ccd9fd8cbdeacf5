#pragma once
// One small number per type for the life of the program, so that per-type
// stores (a process's singletons, a world's attachments) index a list instead
// of comparing type names on every lookup.
#include <cstddef>
#include <typeindex>

namespace plat {

// Types with a slot in the whole program (a process keeps a fixed array of
// them); typeSlotFor stops the program beyond it.
inline constexpr std::size_t kMaxTypeSlots = 256;

// The slot of `type`, found by its name once: each shared library may hold its
// own copy of `typeSlot<T>`, and all copies agree through this.
std::size_t typeSlotFor(std::type_index type);

template <class T>
std::size_t typeSlot() {
  static const std::size_t slot = typeSlotFor(std::type_index(typeid(T)));
  return slot;
}

}  // namespace plat
