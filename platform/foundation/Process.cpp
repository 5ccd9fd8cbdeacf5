#include "platform/foundation/Process.h"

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
  while (!singletons_.empty()) {
    auto last = std::move(singletons_.back().second);
    singletons_.pop_back();
    last.reset();
  }
}

std::shared_ptr<void> Process::lookup(std::type_index key) const {
  for (const auto& [k, v] : singletons_)
    if (k == key) return v;
  return nullptr;
}

Process& Process::current() { return World::current().process(); }

void runProcessStartHooks(Process& process) {
  for (auto hook : startHooks()) hook(process);
}

}  // namespace plat
