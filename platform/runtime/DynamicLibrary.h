#pragma once
// The system's libraries as a process opens them at run time (dlopen) and
// looks their symbols up by name (dlsym). A library is a table of typed
// entries; the platform facilities that stand in for a system library fill
// their table through a `DynamicLibrary::Provider`. The simulated device can
// lack a library or one of its symbols, as another system version would, so
// that callers are tested on what they do when a lookup finds nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace plat {

class World;

// One exported entry: a std::function of any signature behind a type tag.
class Symbol {
 public:
  Symbol() = default;
  template <class Sig>
  static Symbol of(std::function<Sig> fn) {
    Symbol symbol;
    symbol.fn_ = std::make_shared<std::function<Sig>>(std::move(fn));
    symbol.type_ = std::type_index(typeid(Sig));
    return symbol;
  }
  // Null unless the entry has exactly this signature.
  template <class Sig>
  const std::function<Sig>* as() const {
    if (!fn_ || type_ != std::type_index(typeid(Sig))) return nullptr;
    return static_cast<const std::function<Sig>*>(fn_.get());
  }

 private:
  std::shared_ptr<void> fn_;
  std::type_index type_ = std::type_index(typeid(void));
};

class DynamicLibrary {
 public:
  // dlopen's "bind now" flag; the simulated loader binds every symbol at once anyway.
  static constexpr int kBindNow = 2;
  using Table = std::map<std::string, Symbol, std::less<>>;

  // Registers the library at `path`; `fill` writes its symbols. One static
  // Provider per library, in the facility that stands in for it.
  struct Provider {
    Provider(std::string path, std::function<void(Table&)> fill);
  };

  // The library at `path` of the current world's device, or null when the
  // device has none there.
  static std::shared_ptr<DynamicLibrary> open(std::string_view path, int flags);
  // The entry of that name and signature, or null: a missing symbol and one
  // of another signature are both "not found".
  template <class Sig>
  const std::function<Sig>* symbol(std::string_view name) const {
    const auto it = table_.find(name);
    return it == table_.end() ? nullptr : it->second.template as<Sig>();
  }
  const std::string& path() const { return path_; }

  // The simulated device: take a library or one symbol away (as a system
  // version without them), for the rest of the world's life.
  static void removeLibrary(World& world, std::string_view path);
  static void removeSymbol(World& world, std::string_view path, std::string_view name);

  DynamicLibrary(std::string path, Table table) : path_(std::move(path)), table_(std::move(table)) {}

 private:
  std::string path_;
  Table table_;
};

}  // namespace plat
