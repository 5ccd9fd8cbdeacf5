#include "platform/foundation/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

namespace plat {

void runProcessStartHooks(Process& process);

namespace {
// Live worlds, the newest last: the newest is the current one. A list rather
// than a chain of previous worlds, so that worlds ended out of order never
// leave a dangling current world behind.
std::vector<World*>& liveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

std::filesystem::path makeTemporarySandbox() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto path =
        std::filesystem::temp_directory_path() / ("vmworld-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::error_code ec;
    if (std::filesystem::create_directory(path, ec)) return path;
  }
  std::fprintf(stderr, "cannot create a sandbox folder\n");
  std::abort();
}
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)), dispatcher_(clock_) {
  if (options_.sandbox.empty()) {
    sandbox_ = makeTemporarySandbox();
    ownsSandbox_ = true;
  } else {
    sandbox_ = options_.sandbox;
    // Only the sandbox's own folder is made: a missing parent is a mistyped
    // path, which must not grow a tree of folders from the root.
    std::error_code ec;
    std::filesystem::create_directory(sandbox_, ec);
    if (!std::filesystem::is_directory(sandbox_))
      throw std::invalid_argument("the sandbox " + sandbox_.string() + " is not a folder and cannot be made one" +
                                  (ec ? ": " + ec.message() : std::string()));
  }
  for (const char* dir : {"Documents", "Library/Caches", "Library/Preferences", "tmp"})
    std::filesystem::create_directories(sandbox_ / dir);
  liveWorlds().push_back(this);
  noteLiveWorlds();
  startProcess();
}

World::~World() {
  // The world is current while its process and attachments go, even when a
  // newer world is still alive.
  std::erase(liveWorlds(), this);
  liveWorlds().push_back(this);
  noteLiveWorlds();
  endProcess();
  // In the order they came, as a list of them would go.
  for (std::size_t slot : attachOrder_) attachments_[slot].reset();
  attachments_.clear();
  dispatcher_.clear();
  std::erase(liveWorlds(), this);
  noteLiveWorlds();
  if (ownsSandbox_) {
    std::error_code ec;
    std::filesystem::remove_all(sandbox_, ec);
  }
}

World* World::current_ = nullptr;

World& World::currentOfNoWorld() {
  std::fprintf(stderr, "no simulated world: create a plat::World first\n");
  std::abort();
}

void World::noteLiveWorlds() {
  current_ = liveWorlds().empty() ? nullptr : liveWorlds().back();
  Process::current_ = current_ ? current_->process_.get() : nullptr;
  Dispatcher::ofCurrentWorld_ = current_ ? &current_->dispatcher_ : nullptr;
}

void World::startProcess() {
  process_ = std::make_unique<Process>(*this, options_.bundleIdentifier, ++generation_);
  noteLiveWorlds();
  runProcessStartHooks(*process_);
}

void World::endProcess() {
  // Pending work of the old process must not run in the new one; the blocks
  // are dropped before the singletons they may reference.
  dispatcher_.clearProcessWork();
  process_->shutdown();
  dispatcher_.clearProcessWork();
  // No process is current while this one goes and the next is made.
  std::unique_ptr<Process> ending = std::move(process_);
  noteLiveWorlds();
  ending.reset();
}

void World::attachAt(std::size_t slot, std::shared_ptr<void> value) {
  if (slot >= attachments_.size()) attachments_.resize(slot + 1);
  if (std::find(attachOrder_.begin(), attachOrder_.end(), slot) == attachOrder_.end()) attachOrder_.push_back(slot);
  attachments_[slot] = std::move(value);
}

void World::restartProcess() {
  endProcess();
  startProcess();
}

}  // namespace plat

namespace plat {
double wallClockNow() { return World::current().clock().wallNow(); }
}  // namespace plat
