#pragma once
// Codes and their numbers. The system's codes (touch phases, output modes,
// event types, device states ...) are scoped enumerations whose values are
// the numbers the system stores and exchanges. Where a code is stored, read
// back or crosses to the outside, it turns into its number and back through
// these two, so that the conversion stays visible at the boundary.
#include <type_traits>

namespace plat {

template <class E>
requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> codeOf(E code) { return static_cast<std::underlying_type_t<E>>(code); }

// A number that names no enumerator keeps its value: whoever reads the code
// decides what an unknown one means, as with the bare number.
template <class E>
requires std::is_enum_v<E>
constexpr E fromCode(std::underlying_type_t<E> number) { return static_cast<E>(number); }

}  // namespace plat
