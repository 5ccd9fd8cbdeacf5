#pragma once
// One simulated app process: its singletons and its object runtime. Shared
// services live here rather than in function-local statics, so a restart of the
// process (see World) drops every in-memory state while files stay.
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/foundation/TypeSlot.h"
#include "platform/runtime/Runtime.h"

namespace plat {

class World;

class Process {
 public:
  Process(World& world, std::string bundleIdentifier, int generation);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The process of the current world. Read several times on every key event,
  // so it is one load of a pointer that World keeps up to date.
  static Process& current() {
    if (Process* process = current_) return *process;
    return currentOfNoWorld();
  }

  // Destroys every singleton, last made first. The process stays current
  // meanwhile, so a singleton may still reach the others while it goes.
  void shutdown();

  // The shared instance of T, made with `make` on first use. Any thread may
  // ask (the cloud backup runs on global queues): the first asker makes it
  // while the others wait, as once-only initialisation does.
  template <class T, class Make>
  std::shared_ptr<T> singleton(Make&& make) {
    const std::size_t slot = typeSlot<T>();
    // Found inline: the accessors of the key event's road come here every time.
    if (const auto* made = slots_[slot].load(std::memory_order_acquire)) return std::static_pointer_cast<T>(*made);
    return makeSingleton<T>(slot, std::forward<Make>(make));
  }
  template <class T>
  std::shared_ptr<T> singleton() {
    return singleton<T>([] { return std::make_shared<T>(); });
  }
  // The same instance without a counted reference, for callers on every
  // event that use it only for the call: it lives as long as the process.
  template <class T, class Make>
  T& instance(Make&& make) {
    const std::size_t slot = typeSlot<T>();
    if (const auto* made = slots_[slot].load(std::memory_order_acquire)) return *static_cast<T*>(made->get());
    return *makeSingleton<T>(slot, std::forward<Make>(make));
  }
  template <class T>
  T& instance() {
    return instance<T>([] { return std::make_shared<T>(); });
  }
  template <class T>
  std::shared_ptr<T> existing() const {
    return std::static_pointer_cast<T>(lookup(typeSlot<T>()));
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
  // Kept out of line so that the accessors' everyday path stays short.
  template <class T, class Make>
  [[gnu::noinline]] std::shared_ptr<T> makeSingleton(std::size_t slot, Make&& make) {
    // Held while `make` runs, which may ask for other singletons on this thread.
    const std::lock_guard lock(making_);
    // Another thread may have made it while this one waited.
    if (const auto& found = lookup(slot)) return std::static_pointer_cast<T>(found);
    std::shared_ptr<T> made = make();
    // `make` may itself have created other singletons, or even this one.
    if (const auto& found = lookup(slot)) return std::static_pointer_cast<T>(found);
    store(slot, made);
    return made;
  }
  // Without a world there is no process: says so and aborts.
  [[noreturn]] static Process& currentOfNoWorld();
  // World sets it whenever the current world or its process changes.
  friend class World;
  static Process* current_;
  const std::shared_ptr<void>& lookup(std::size_t slot) const;
  void store(std::size_t slot, std::shared_ptr<void> value);

  World& world_;
  std::string bundleIdentifier_;
  int generation_;
  Runtime runtime_;
  // By type slot, what each made singleton is held by; null where none is.
  // A holder never changes once published, so readers on any thread take it
  // without a lock; it goes only when the process ends, when no outside
  // work is left to read it.
  std::array<std::atomic<const std::shared_ptr<void>*>, kMaxTypeSlots> slots_{};
  struct Made {
    std::size_t slot;
    std::unique_ptr<const std::shared_ptr<void>> holder;
  };
  std::recursive_mutex making_;
  std::vector<Made> made_;  // in order of making, under making_
};

// Registers a process start hook at static-initialisation time.
struct ProcessStartHook {
  explicit ProcessStartHook(Process::StartHook hook) { Process::addStartHook(hook); }
};

}  // namespace plat
