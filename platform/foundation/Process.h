#pragma once
// One simulated app process: its singletons and its object runtime. Shared
// services live here rather than in function-local statics, so a restart of the
// process (see World) drops every in-memory state while files stay.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace plat {

class World;

class Process {
 public:
  Process(World& world, std::string bundleIdentifier, int generation);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  static Process& current();

  // Destroys every singleton, last made first. The process stays current
  // meanwhile, so a singleton may still reach the others while it goes.
  void shutdown();

  // The shared instance of T, made with `make` on first use.
  template <class T, class Make>
  std::shared_ptr<T> singleton(Make&& make) {
    const std::type_index key(typeid(T));
    if (auto found = lookup(key)) return std::static_pointer_cast<T>(found);
    std::shared_ptr<T> made = make();
    // `make` may itself have created other singletons, or even this one.
    if (auto found = lookup(key)) return std::static_pointer_cast<T>(found);
    singletons_.emplace_back(key, made);
    return made;
  }
  template <class T>
  std::shared_ptr<T> singleton() {
    return singleton<T>([] { return std::make_shared<T>(); });
  }
  template <class T>
  std::shared_ptr<T> existing() const {
    return std::static_pointer_cast<T>(lookup(std::type_index(typeid(T))));
  }

  Runtime& runtime() { return runtime_; }
  World& world() { return world_; }
  const std::string& bundleIdentifier() const { return bundleIdentifier_; }
  // Counts the processes of a world: 1 for the first, 2 after one restart, ...
  int generation() const { return generation_; }

  // Functions run in every new process before anything else, to register the
  // platform's classes and their original method implementations.
  using StartHook = void (*)(Process&);
  static void addStartHook(StartHook hook);

 private:
  std::shared_ptr<void> lookup(std::type_index key) const;

  World& world_;
  std::string bundleIdentifier_;
  int generation_;
  Runtime runtime_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> singletons_;
};

// Registers a process start hook at static-initialisation time.
struct ProcessStartHook {
  explicit ProcessStartHook(Process::StartHook hook) { Process::addStartHook(hook); }
};

}  // namespace plat
