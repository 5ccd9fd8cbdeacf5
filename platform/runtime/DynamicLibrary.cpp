#include "platform/runtime/DynamicLibrary.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/foundation/Process.h"
#include "platform/foundation/World.h"

namespace plat {

namespace {

struct Registered {
  std::string path;
  std::function<void(DynamicLibrary::Table&)> fill;
};

// Filled by static Providers before main, read afterwards only.
std::vector<Registered>& providers() {
  static std::vector<Registered> list;
  return list;
}

// What the device of one world lacks; it belongs to the device, so it
// survives a restart of the app process.
struct Removed {
  std::set<std::string, std::less<>> libraries;
  std::set<std::pair<std::string, std::string>> symbols;
};

}  // namespace

DynamicLibrary::Provider::Provider(std::string path, std::function<void(Table&)> fill) {
  providers().push_back({std::move(path), std::move(fill)});
}

std::shared_ptr<DynamicLibrary> DynamicLibrary::open(std::string_view path, int /*flags*/) {
  World& world = Process::current().world();
  const auto removed = world.attachment<Removed>();
  if (removed && removed->libraries.contains(path)) return nullptr;
  for (const auto& provider : providers()) {
    if (provider.path != path) continue;
    Table table;
    provider.fill(table);
    if (removed) {
      for (const auto& [lib, name] : removed->symbols)
        if (lib == path) table.erase(name);
    }
    return std::make_shared<DynamicLibrary>(provider.path, std::move(table));
  }
  return nullptr;
}

void DynamicLibrary::removeLibrary(World& world, std::string_view path) {
  world.ensureAttachment<Removed>()->libraries.emplace(path);
}

void DynamicLibrary::removeSymbol(World& world, std::string_view path, std::string_view name) {
  world.ensureAttachment<Removed>()->symbols.emplace(std::string(path), std::string(name));
}

}  // namespace plat
