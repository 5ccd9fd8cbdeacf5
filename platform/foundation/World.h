#pragma once
// The simulated world a test or the simulator runs in: the app's sandbox folder,
// the virtual clock, the run loop and the current process. Restarting the
// process drops every in-memory state and pending task; the sandbox stays.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/TypeSlot.h"

namespace plat {

struct WorldOptions {
  std::string bundleIdentifier = "com.velmora.demo";
  // Empty: a fresh temporary folder, removed with the world. Else a folder,
  // made if missing inside an existing one; anything else throws
  // std::invalid_argument.
  std::filesystem::path sandbox;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The newest world still alive. Read on nearly every call into the
  // platform, so it is one load of a pointer kept up to date.
  static World& current() {
    if (World* world = current_) return *world;
    return currentOfNoWorld();
  }
  static World* currentOrNull() { return current_; }

  Clock& clock() { return clock_; }
  Dispatcher& dispatcher() { return dispatcher_; }
  Process& process() { return *process_; }
  const std::filesystem::path& sandbox() const { return sandbox_; }
  const std::string& bundleIdentifier() const { return options_.bundleIdentifier; }

  // Ends the current process and starts a new one of the same app.
  void restartProcess();

  std::size_t runUntilIdle() { return dispatcher_.runUntilIdle(); }
  void advance(double seconds) { dispatcher_.advanceSeconds(seconds); }

  // Objects that live beside the process (the screen, the host app) hang here
  // so that the process can be replaced without them.
  template <class T>
  std::shared_ptr<T> attachment() const {
    const std::size_t slot = typeSlot<T>();
    if (slot >= attachments_.size()) return nullptr;
    return std::static_pointer_cast<T>(attachments_[slot]);
  }
  // The same without taking a reference, for lookups on every device report.
  template <class T>
  T* attached() const {
    const std::size_t slot = typeSlot<T>();
    return slot < attachments_.size() ? static_cast<T*>(attachments_[slot].get()) : nullptr;
  }
  // The attachment of type T, made with its default constructor on first use.
  template <class T>
  std::shared_ptr<T> ensureAttachment() {
    if (auto found = attachment<T>()) return found;
    auto made = std::make_shared<T>();
    attach(made);
    return made;
  }
  template <class T>
  void attach(std::shared_ptr<T> value) {
    attachAt(typeSlot<T>(), std::move(value));
  }

 private:
  void startProcess();
  void endProcess();
  // Makes the newest live world current, and its process with it.
  static void noteLiveWorlds();
  // Says there is none and aborts.
  [[noreturn]] static World& currentOfNoWorld();
  static World* current_;

  WorldOptions options_;
  std::filesystem::path sandbox_;
  bool ownsSandbox_ = false;
  Clock clock_;
  Dispatcher dispatcher_;
  std::unique_ptr<Process> process_;
  int generation_ = 0;
  void attachAt(std::size_t slot, std::shared_ptr<void> value);
  std::vector<std::shared_ptr<void>> attachments_;  // by type slot; empty where none
  std::vector<std::size_t> attachOrder_;            // the slots in order of their first attach
};

}  // namespace plat
