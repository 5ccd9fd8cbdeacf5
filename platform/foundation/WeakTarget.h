#pragma once
// Member functions as actions of a target held weakly, for controls, gesture
// recognisers and timers: the sender never keeps the screen that listens to it
// alive, and no screen writes the capture of a weak self by hand.
//
// A target is a shared pointer or `this` of an object that a shared pointer
// already owns (through `enable_shared_from_this` anywhere in its class chain).
// A method takes nothing or the sender, as the sender's class or one derived
// from it (a pan recogniser's action may take `PanGestureRecognizer&`).
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace plat {

// What the weak-target forms of `addTarget` take as their method.
template <class M>
concept MemberFunction = std::is_member_function_pointer_v<M>;

template <class T>
std::weak_ptr<T> weakTarget(const std::shared_ptr<T>& target) {
  return target;
}

// Throws for an object no shared pointer owns yet (one still in its
// constructor): its actions would go to nobody, ever.
template <class T>
std::weak_ptr<T> weakTarget(T* target) {
  auto owner = target ? target->weak_from_this().lock() : nullptr;
  if (!owner) throw std::logic_error("a weakly held target must be owned by a shared pointer when it is added");
  // Shares the owner's count while pointing at the target itself.
  return std::shared_ptr<T>(owner, target);
}

// `method` on the weakly held target, called with the sender: the result
// answers NO once the target is gone, and YES otherwise.
template <class Sender, class Target, class C>
auto weakAction(std::weak_ptr<Target> weak, void (C::*method)(), Sender* = nullptr) {
  static_assert(std::is_base_of_v<C, Target>, "the method is not one of the target's");
  return [weak = std::move(weak), method](Sender&) {
    auto strong = weak.lock();
    if (!strong) return false;
    (static_cast<C&>(*strong).*method)();
    return true;
  };
}

// The same for a method that takes the sender. `sender`, when given, is
// checked now against the class the method takes.
template <class Sender, class Target, class C, class Taken>
auto weakAction(std::weak_ptr<Target> weak, void (C::*method)(Taken&), Sender* sender = nullptr) {
  static_assert(std::is_base_of_v<C, Target>, "the method is not one of the target's");
  static_assert(std::is_base_of_v<Taken, Sender> || std::is_base_of_v<Sender, Taken>,
                "an action takes its sender as the sender's class or one derived from it");
  if constexpr (!std::is_base_of_v<Taken, Sender>)
    if (sender && !dynamic_cast<Taken*>(sender))
      throw std::invalid_argument("the action takes a sender of another class");
  return [weak = std::move(weak), method](Sender& from) {
    auto strong = weak.lock();
    if (!strong) return false;
    C& self = *strong;
    if constexpr (std::is_base_of_v<Taken, Sender>) {
      (self.*method)(from);
    } else if (auto* taken = dynamic_cast<Taken*>(&from)) {
      (self.*method)(*taken);
    }
    return true;
  };
}

}  // namespace plat
