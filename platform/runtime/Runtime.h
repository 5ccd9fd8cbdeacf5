#pragma once
// The object runtime of one simulated process: classes by name with their
// superclass, and per-class method tables of type-erased implementations.
// Platform entry points that the library replaces (sending events, posting
// notifications, the game-controller class methods, ...) are looked up here on
// every call, so adding, exchanging and replacing implementations behaves as
// the library expects.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/SameText.h"

namespace plat {

// One implementation: a std::function<R(Object* self, Args...)> behind a type tag.
// Class-side methods receive a null self.
class Imp {
 public:
  Imp() = default;
  template <class R, class... A>
  static Imp make(std::function<R(Object*, A...)> fn) {
    Imp imp;
    imp.fn_ = std::make_shared<std::function<R(Object*, A...)>>(std::move(fn));
    imp.type_ = std::type_index(typeid(R(Object*, A...)));
    return imp;
  }
  template <class Sig>
  static Imp of(std::function<Sig> fn) {
    return make(std::move(fn));
  }
  template <class Sig>
  const std::function<Sig>* as() const {
    if (!fn_ || type_ != std::type_index(typeid(Sig))) return nullptr;
    return static_cast<const std::function<Sig>*>(fn_.get());
  }
  explicit operator bool() const { return fn_ != nullptr; }
  // The signature R(Object*, A...) it was made with.
  std::type_index type() const { return type_; }
  // Two Imps are the same implementation when they share the stored function.
  bool operator==(const Imp& other) const { return fn_ == other.fn_; }

 private:
  std::shared_ptr<void> fn_;
  std::type_index type_ = std::type_index(typeid(void));
};

enum class Side { Instance, Class };

class Runtime {
 public:
  Runtime();
  // The remembered sends point into this runtime's own set.
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Registers a class; fails (NO) when the name is taken or the superclass is
  // unknown. An empty superclass makes a root class.
  bool registerClass(const std::string& name, const std::string& superclass = "NSObject");
  bool hasClass(std::string_view name) const;
  std::optional<std::string> superclassOf(std::string_view name) const;
  bool isSubclass(std::string_view cls, std::string_view ancestor) const;

  // Adds to the class's own table; fails and changes nothing when the class
  // itself already has the selector (a superclass's method is overridden).
  bool addMethod(const std::string& cls, const std::string& sel, Imp imp, Side side = Side::Instance);
  // The implementation the class answers for the selector, searching superclasses.
  Imp getMethod(std::string_view cls, std::string_view sel, Side side = Side::Instance) const;
  bool respondsTo(std::string_view cls, std::string_view sel, Side side = Side::Instance) const {
    return static_cast<bool>(getMethod(cls, sel, side));
  }
  // Replaces the implementation found for the selector (where it is defined) and
  // answers the previous one; adds it to the class when nobody has it (answers an empty Imp).
  Imp setImplementation(const std::string& cls, const std::string& sel, Imp imp, Side side = Side::Instance);
  // Exchanges the implementations of two selectors as found from the class;
  // NO and no change when either is missing.
  bool exchange(const std::string& cls, const std::string& sel1, const std::string& sel2, Side side = Side::Instance);

  // Counts the changes to classes and method tables so far: what is worked
  // out from the implementations a class answers (a cache of what they said)
  // tells it is still current, as the remembered sends do.
  std::uint64_t changes() const { return changes_.load(std::memory_order_acquire); }

  // Message sends. Sig is the signature without self, e.g. void(int).
  template <class Sig, class... A>
  auto send(Object* self, std::string_view sel, A&&... args) const {
    return call<Sig>(self->className(), self, sel, Side::Instance, std::forward<A>(args)...);
  }
  template <class Sig, class... A>
  auto sendClass(std::string_view cls, std::string_view sel, A&&... args) const {
    return call<Sig>(cls, nullptr, sel, Side::Class, std::forward<A>(args)...);
  }

 private:
  struct ClassInfo {
    std::string superclass;
    std::map<std::string, Imp, std::less<>> instanceMethods;
    std::map<std::string, Imp, std::less<>> classMethods;
  };
  template <class Sig>
  struct SelfSig;
  template <class R, class... A>
  struct SelfSig<R(A...)> {
    using type = R(Object*, A...);
    using result = R;
  };

  template <class Sig, class... A>
  typename SelfSig<Sig>::result call(std::string_view cls, Object* self, std::string_view sel, Side side,
                                     A&&... args) const {
    if (!onOwnerThread()) return callElsewhere<Sig>(cls, self, sel, side, std::forward<A>(args)...);
    // The implementation may replace itself while it runs: a change of the
    // tables made while any send runs keeps what the sends remembered (see
    // `forgetSends`), rather than every send taking a counted copy.
    const InFlight running(*this);
    const Imp& imp = cachedMethod(cls, sel, side);
    auto* fn = imp.as<typename SelfSig<Sig>::type>();
    if (!fn) unrecognized(cls, sel, static_cast<bool>(imp));
    return (*fn)(self, std::forward<A>(args)...);
  }
  // A send from another thread (a localized text asked for by a backup
  // thread) looks the method up under the lock and holds its own counted
  // copy: the remembered sends are the process thread's alone. Kept out of
  // line, so that the process thread's sends stay small.
  template <class Sig, class... A>
  [[gnu::noinline, gnu::cold]] typename SelfSig<Sig>::result callElsewhere(std::string_view cls, Object* self,
                                                                           std::string_view sel, Side side,
                                                                           A&&... args) const {
    Imp imp;
    {
      const std::lock_guard lock(tablesMutex_);
      imp = getMethodHere(cls, sel, side);
    }
    auto* fn = imp.as<typename SelfSig<Sig>::type>();
    if (!fn) unrecognized(cls, sel, static_cast<bool>(imp));
    return (*fn)(self, std::forward<A>(args)...);
  }
  struct InFlight {
    explicit InFlight(const Runtime& runtime) : rt(runtime) { ++rt.sendsInFlight_; }
    ~InFlight() { --rt.sendsInFlight_; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    const Runtime& rt;
  };
  [[noreturn]] static void unrecognized(std::string_view cls, std::string_view sel, bool wrongType);

  using Table = std::map<std::string, Imp, std::less<>>;
  const ClassInfo* find(std::string_view name) const;
  ClassInfo* find(std::string_view name);
  static Table& table(ClassInfo& c, Side side) { return side == Side::Instance ? c.instanceMethods : c.classMethods; }
  static const Table& table(const ClassInfo& c, Side side) {
    return side == Side::Instance ? c.instanceMethods : c.classMethods;
  }
  // The table entry holding the implementation the class answers, or null.
  Imp* findEntry(std::string_view cls, std::string_view sel, Side side);

  // Message sends remember what the class answers for a selector, so that the
  // superclass chain is walked once. Any change to a class or a method table
  // forgets everything: a hook added, exchanged or replaced is seen by the
  // very next send.
  const Imp& cachedMethod(std::string_view cls, std::string_view sel, Side side) const {
    const Memo& memo = memo_[memoSlot(cls, sel)];
    if (memo.imp && memo.side == side && sameText(memo.cls, cls) && sameText(memo.sel, sel)) return *memo.imp;
    return rememberSend(cls, sel, side);
  }
  const Imp& rememberSend(std::string_view cls, std::string_view sel, Side side) const;
  // In front of the set: a few recent sends, each in a slot picked from the
  // texts' lengths and last letters. A hit compares two short texts instead
  // of hashing them and searching the set, which a touch on its way to the
  // game does for every send. A slot taken by another send is only a miss.
  struct Memo {
    std::string cls;
    std::string sel;
    Side side = Side::Instance;
    const Imp* imp = nullptr;  // into `sends_`, whose entries stay put until it is cleared
  };
  static constexpr std::size_t kMemoSlots = 16;
  static std::size_t memoSlot(std::string_view cls, std::string_view sel) {
    const std::size_t clsLast = cls.empty() ? 0 : static_cast<unsigned char>(cls.back());
    const std::size_t selLast = sel.empty() ? 0 : static_cast<unsigned char>(sel.back());
    return (cls.size() * 7 + clsLast + sel.size() * 31 + selLast * 3) % kMemoSlots;
  }
  struct SendKey {
    std::string_view cls;
    std::string_view sel;
    Side side;
  };
  struct SendEntry {
    std::string cls;
    std::string sel;
    Side side;
    Imp imp;
  };
  struct SendKeyHash {
    using is_transparent = void;
    std::size_t operator()(const SendKey& key) const;
    std::size_t operator()(const SendEntry& entry) const { return (*this)(SendKey{entry.cls, entry.sel, entry.side}); }
  };
  struct SendKeyEqual {
    using is_transparent = void;
    static SendKey keyOf(const SendKey& key) { return key; }
    static SendKey keyOf(const SendEntry& entry) { return {entry.cls, entry.sel, entry.side}; }
    template <class L, class R>
    bool operator()(const L& l, const R& r) const {
      const SendKey a = keyOf(l);
      const SendKey b = keyOf(r);
      return a.side == b.side && a.cls == b.cls && a.sel == b.sel;
    }
  };
  // A send running now may hold an implementation only the remembered sends
  // still hold: they are kept until a change finds no send running.
  void forgetSends() {
    changes_.fetch_add(1, std::memory_order_release);
    for (Memo& memo : memo_) memo.imp = nullptr;
    if (sendsInFlight_ > 0)
      retiredSends_.push_back(std::move(sends_));
    else
      retiredSends_.clear();
    sends_.clear();
  }

  std::map<std::string, ClassInfo, std::less<>> classes_;
  mutable std::unordered_set<SendEntry, SendKeyHash, SendKeyEqual> sends_;
  mutable std::array<Memo, kMemoSlots> memo_;
  // The process thread's sends running now, and what they remembered before
  // a method table changed under them.
  mutable std::size_t sendsInFlight_ = 0;
  std::atomic<std::uint64_t> changes_ = 0;
  std::vector<std::unordered_set<SendEntry, SendKeyHash, SendKeyEqual>> retiredSends_;

  // The tables change on the process's own thread only, under the lock;
  // that thread reads them (and the remembered sends) without it, any other
  // thread reads them under it.
  bool onOwnerThread() const { return &threadMark == owner_; }
  template <class F>
  auto readTables(F&& read) const {
    if (onOwnerThread()) return read();
    const std::lock_guard lock(tablesMutex_);
    return read();
  }
  // Aborts when a thread other than the process's own changes the tables.
  std::unique_lock<std::mutex> lockForChange();
  Imp getMethodHere(std::string_view cls, std::string_view sel, Side side) const;
  bool addMethodHere(const std::string& cls, const std::string& sel, Imp imp, Side side);
  // One per thread: its address tells the threads apart in a few
  // instructions, which a send on every event can afford.
  static inline thread_local const char threadMark __attribute__((tls_model("initial-exec"))) = 0;
  const char* owner_ = &threadMark;
  mutable std::mutex tablesMutex_;
};

// The runtime of the current process.
Runtime& runtime();

}  // namespace plat
