#include "platform/foundation/Process.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/foundation/World.h"

namespace plat {

namespace {
std::vector<Process::StartHook>& startHooks() {
  static std::vector<Process::StartHook> hooks;  // filled during static initialisation only
  return hooks;
}
}  // namespace

void Process::addStartHook(StartHook hook) { startHooks().push_back(hook); }

Process::Process(World& world, std::string bundleIdentifier, int generation)
    : world_(world), bundleIdentifier_(std::move(bundleIdentifier)), generation_(generation) {}

Process::~Process() { shutdown(); }

void Process::shutdown() {
  for (;;) {
    std::unique_ptr<const std::shared_ptr<void>> last;
    {
      const std::lock_guard lock(making_);
      if (made_.empty()) return;
      slots_[made_.back().slot].store(nullptr, std::memory_order_release);
      last = std::move(made_.back().holder);
      made_.pop_back();
    }
    // Let go outside the lock: a singleton that goes may wait for a thread
    // that is itself asking for a singleton.
    last.reset();
  }
}

std::size_t typeSlotFor(std::type_index type) {
  static std::mutex guard;  // first uses may come from the threads of outside work
  static std::vector<std::type_index> types;
  const std::lock_guard lock(guard);
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i] == type) return i;
  if (types.size() == kMaxTypeSlots) {
    std::fprintf(stderr, "more than %zu types with a slot: raise plat::kMaxTypeSlots\n", kMaxTypeSlots);
    std::abort();
  }
  types.push_back(type);
  return types.size() - 1;
}

const std::shared_ptr<void>& Process::lookup(std::size_t slot) const {
  static const std::shared_ptr<void> none;
  const auto* made = slots_[slot].load(std::memory_order_acquire);
  return made ? *made : none;
}

void Process::store(std::size_t slot, std::shared_ptr<void> value) {
  if (!value) return;  // nothing made: asked again next time
  auto holder = std::make_unique<const std::shared_ptr<void>>(std::move(value));
  slots_[slot].store(holder.get(), std::memory_order_release);
  made_.push_back({slot, std::move(holder)});
}

Process* Process::current_ = nullptr;

Process& Process::currentOfNoWorld() {
  // World::current() aborts with its message when there is no world; a world
  // always has a process except while it is replacing it.
  World::current();
  std::fprintf(stderr, "no simulated process: the world is between processes\n");
  std::abort();
}

void runProcessStartHooks(Process& process) {
  for (auto hook : startHooks()) hook(process);
}

}  // namespace plat
