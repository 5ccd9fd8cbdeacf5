#include "platform/runtime/Runtime.h"

#include <cstdint>
#include <cstring>

#include "platform/foundation/Process.h"

namespace plat {

Runtime::Runtime() { classes_.emplace("NSObject", ClassInfo{}); }

std::unique_lock<std::mutex> Runtime::lockForChange() {
  if (!onOwnerThread()) {
    std::fputs("the method tables change on the process's own thread only\n", stderr);
    std::abort();
  }
  return std::unique_lock(tablesMutex_);
}

bool Runtime::registerClass(const std::string& name, const std::string& superclass) {
  const auto lock = lockForChange();
  if (find(name)) return false;
  if (!superclass.empty() && !find(superclass)) return false;
  forgetSends();
  classes_.emplace(name, ClassInfo{superclass, {}, {}});
  return true;
}

bool Runtime::hasClass(std::string_view name) const {
  return readTables([&] { return find(name) != nullptr; });
}

std::optional<std::string> Runtime::superclassOf(std::string_view name) const {
  return readTables([&]() -> std::optional<std::string> {
    const ClassInfo* c = find(name);
    if (!c || c->superclass.empty()) return std::nullopt;
    return c->superclass;
  });
}

bool Runtime::isSubclass(std::string_view cls, std::string_view ancestor) const {
  return readTables([&] {
    std::string current(cls);
    while (const ClassInfo* c = find(current)) {
      if (current == ancestor) return true;
      if (c->superclass.empty()) return false;
      current = c->superclass;
    }
    return false;
  });
}

bool Runtime::addMethod(const std::string& cls, const std::string& sel, Imp imp, Side side) {
  const auto lock = lockForChange();
  return addMethodHere(cls, sel, std::move(imp), side);
}

bool Runtime::addMethodHere(const std::string& cls, const std::string& sel, Imp imp, Side side) {
  ClassInfo* c = find(cls);
  if (!c || !imp) return false;
  forgetSends();
  return table(*c, side).emplace(sel, std::move(imp)).second;
}

Imp* Runtime::findEntry(std::string_view cls, std::string_view sel, Side side) {
  std::string current(cls);
  while (ClassInfo* c = find(current)) {
    Table& t = table(*c, side);
    if (auto it = t.find(sel); it != t.end()) return &it->second;
    if (c->superclass.empty()) break;
    current = c->superclass;
  }
  return nullptr;
}

Imp Runtime::getMethod(std::string_view cls, std::string_view sel, Side side) const {
  return readTables([&] { return getMethodHere(cls, sel, side); });
}

Imp Runtime::getMethodHere(std::string_view cls, std::string_view sel, Side side) const {
  Imp* entry = const_cast<Runtime*>(this)->findEntry(cls, sel, side);
  return entry ? *entry : Imp{};
}

Imp Runtime::setImplementation(const std::string& cls, const std::string& sel, Imp imp, Side side) {
  const auto lock = lockForChange();
  if (Imp* entry = findEntry(cls, sel, side)) {
    forgetSends();
    return std::exchange(*entry, std::move(imp));
  }
  addMethodHere(cls, sel, std::move(imp), side);
  return {};
}

bool Runtime::exchange(const std::string& cls, const std::string& sel1, const std::string& sel2, Side side) {
  const auto lock = lockForChange();
  Imp* a = findEntry(cls, sel1, side);
  Imp* b = findEntry(cls, sel2, side);
  if (!a || !b) return false;
  forgetSends();
  std::swap(*a, *b);
  return true;
}

namespace {
// Class names and selectors are short and differ early or in length; the
// general string hash costs more than the rest of a send.
std::size_t quickHash(std::string_view text) {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  if (text.size() >= sizeof head) {
    std::memcpy(&head, text.data(), sizeof head);
    std::memcpy(&tail, text.data() + text.size() - sizeof tail, sizeof tail);
  } else {
    std::memcpy(&head, text.data(), text.size());
  }
  return static_cast<std::size_t>((head * 0x9E3779B97F4A7C15ULL) ^ (tail + text.size()) * 0xC2B2AE3D27D4EB4FULL);
}
}  // namespace

std::size_t Runtime::SendKeyHash::operator()(const SendKey& key) const {
  return (quickHash(key.cls) * 31 + quickHash(key.sel)) * 2 + (key.side == Side::Class ? 1 : 0);
}

const Imp& Runtime::rememberSend(std::string_view cls, std::string_view sel, Side side) const {
  const SendKey key{cls, sel, side};
  auto it = sends_.find(key);
  if (it == sends_.end())
    it = sends_.insert(SendEntry{std::string(cls), std::string(sel), side, getMethodHere(cls, sel, side)}).first;
  Memo& memo = memo_[memoSlot(cls, sel)];
  memo.cls = cls;
  memo.sel = sel;
  memo.side = side;
  memo.imp = &it->imp;
  return it->imp;
}

void Runtime::unrecognized(std::string_view cls, std::string_view sel, bool wrongType) {
  std::fprintf(stderr, "%s selector sent to class %.*s: %.*s\n", wrongType ? "mistyped" : "unrecognized",
               static_cast<int>(cls.size()), cls.data(), static_cast<int>(sel.size()), sel.data());
  std::abort();
}

const Runtime::ClassInfo* Runtime::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

Runtime::ClassInfo* Runtime::find(std::string_view name) {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : &it->second;
}

Runtime& runtime() { return Process::current().runtime(); }

}  // namespace plat
