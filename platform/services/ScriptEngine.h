#pragma once
// The script-patching engine: runs JavaScript (ES5, Duktape underneath) that
// replaces methods of classes in the object runtime with script functions.
//
// What a script sees:
//   replaceMethod(className, selector, fn)       an instance method
//   replaceClassMethod(className, selector, fn)  a class method
//   log(text)                                    a log line "script: text"
// and the functions of the extension classes added to the engine (the patch
// loader adds include("name.js"), which runs another installed script). Inside
// fn, `this.original(...)` calls the implementation it replaced (with the same
// object) and `this.className` names the receiving object's class. Arguments
// and results cross as JSON values: numbers, texts, booleans, null, arrays
// and objects. A replacement is refused with a script error when the class
// or the method is unknown or its signature is not one scripts can take
// (registerScriptSignature).
//
// A script function that throws, or answers a value the method cannot return,
// is logged and the replaced implementation answers instead: a bad patch
// never takes a library method down with it.
//
// Only methods sent through the runtime's tables with a signature of such
// values can be patched; of the library's own, the device's model name is one
// (the virtual device's order entry is sent there too, but answers an object,
// which no script can give). A patch that marks the model name:
//
//   // main.js
//   include("names.js");  // another script of the same package
//   replaceClassMethod("VMHelperUtils", "deviceModelName", function () {
//     var name = this.original();  // "iPhone X"
//     return name === "iPhone X" ? "iPhone X (patched)" : name;
//   });
//
// One engine per process, used on the main queue (a replaced method may be
// called from any thread: calls into the script heap take turns).
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/runtime/Runtime.h"

struct duk_hthread;

namespace plat {

// A method signature scripts can take: how to make an implementation of it
// from a script call, and how to call one with script values.
struct ScriptSignature {
  using ScriptCall = std::function<std::optional<Json>(Object* self, const std::vector<Json>& args)>;
  // Wraps `call` as an implementation; `fallback` (the replaced one) answers
  // when `call` gives nothing or a value that does not convert.
  std::function<Imp(ScriptCall call, Imp fallback)> wrap;
  // Calls `imp` with the script's arguments; nothing when they do not convert.
  std::function<std::optional<Json>(const Imp& imp, Object* self, const std::vector<Json>& args)> invoke;
};

namespace script_values {
template <class T>
std::optional<std::decay_t<T>> from(const Json& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, Json>) {
    return value;
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
  } else if constexpr (std::is_integral_v<V>) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // The largest value of a 64-bit type is no double: as one it rounds up to
    // 2^63, which does not fit. The bound is the first power of two beyond
    // the type instead, which a double holds exactly.
    const double beyond = std::ldexp(1.0, std::numeric_limits<V>::digits);
    if (!(d >= static_cast<double>(std::numeric_limits<V>::min()) && d < beyond)) return std::nullopt;
    return static_cast<V>(d);
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!value.is_number()) return std::nullopt;
    return static_cast<V>(value.get<double>());
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
  } else {
    static_assert(sizeof(V) == 0, "no script value for this type");
  }
}
template <class T>
Json to(const T& value) {
  return Json(value);
}
}  // namespace script_values

// Registers R(Object*, A...) as a signature scripts can take (the common ones
// are registered by the engine itself). Safe to call more than once.
void registerScriptSignature(std::type_index type, ScriptSignature signature);
const ScriptSignature* scriptSignatureFor(std::type_index type);

template <class R, class... A>
void registerScriptSignature() {
  using Fn = std::function<R(Object*, A...)>;
  ScriptSignature signature;
  signature.wrap = [](ScriptSignature::ScriptCall call, Imp fallback) {
    return Imp::make(Fn([call = std::move(call), fallback](Object* self, A... args) -> R {
      std::optional<Json> answer = call(self, std::vector<Json>{script_values::to(args)...});
      if constexpr (std::is_void_v<R>) {
        if (!answer && fallback) (*fallback.as<R(Object*, A...)>())(self, args...);
      } else {
        if (answer)
          if (auto converted = script_values::from<R>(*answer)) return *converted;
        if (fallback) return (*fallback.as<R(Object*, A...)>())(self, args...);
        return R{};
      }
    }));
  };
  signature.invoke = [](const Imp& imp, Object* self, const std::vector<Json>& args) -> std::optional<Json> {
    const auto* fn = imp.as<R(Object*, A...)>();
    if (!fn || args.size() < sizeof...(A)) return std::nullopt;
    return [&]<std::size_t... I>(std::index_sequence<I...>)->std::optional<Json> {
      std::tuple<std::optional<std::decay_t<A>>...> converted{script_values::from<A>(args[I])...};
      (void)converted;
      if (!(std::get<I>(converted).has_value() && ...)) return std::nullopt;
      if constexpr (std::is_void_v<R>) {
        (*fn)(self, *std::get<I>(converted)...);
        return Json();
      } else {
        return script_values::to((*fn)(self, *std::get<I>(converted)...));
      }
    }
    (std::index_sequence_for<A...>{});
  };
  registerScriptSignature(std::type_index(typeid(R(Object*, A...))), std::move(signature));
}

class ScriptEngine {
 public:
  // A script file larger than this is refused unread: patches are a few kilobytes.
  static constexpr std::size_t kMaxScriptBytes = 4u << 20;
  // The selector of the class method an extension class answers: it gets the
  // engine and defines its script functions there.
  static constexpr const char* kExtensionSelector = "registerInScriptEngine:";
  using ExtensionMain = void(ScriptEngine*);
  using NativeFunction = std::function<Json(const std::vector<Json>& args)>;

  ScriptEngine();
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // The engine of the current process, made on first use (not yet started).
  static std::shared_ptr<ScriptEngine> shared();

  // Makes the script heap; no effect when it runs already.
  void start();
  bool isStarted() const { return ctx_ != nullptr; }
  // Adds extension classes by their runtime class name; NO (and a log line)
  // for a class that does not answer kExtensionSelector. Starts the engine.
  bool addExtensions(const std::vector<std::string>& classNames);
  // Defines a global script function. A native function that throws a
  // std::exception raises a script error with its text.
  void defineFunction(const std::string& name, NativeFunction function);

  // Evaluates a script file (started first when needed). The error's text
  // when the file cannot be read or the script raises, else nothing.
  std::optional<std::string> evaluateFile(const std::filesystem::path& path);
  std::optional<std::string> evaluate(const std::string& source, const std::string& fileName = "eval");

  // Gives every replaced method its former implementation back, newest first.
  void removeAllPatches();
  std::size_t patchCount() const { return patches_.size(); }

 private:
  struct Patch {
    std::string cls;
    std::string sel;
    Side side;
    Imp former;
    Imp installed;
    int functionId;
  };
  struct Frame {
    int id;
    Object* self;
    Imp former;
    const ScriptSignature* signature;
  };

  static int replaceEntry(duk_hthread* ctx);
  static int nativeEntry(duk_hthread* ctx);
  static int originalEntry(duk_hthread* ctx);
  static int logEntry(duk_hthread* ctx);
  static ScriptEngine* engineOf(duk_hthread* ctx);

  int replace(const std::string& cls, const std::string& sel, Side side);
  std::optional<Json> callPatch(int functionId, const std::string& cls, Object* self, const Imp& former,
                                const ScriptSignature* signature, const std::vector<Json>& args);
  void dropFunction(int functionId);

  duk_hthread* ctx_ = nullptr;
  std::recursive_mutex heapMutex_;
  std::vector<Patch> patches_;
  std::vector<Frame> frames_;
  std::map<std::string, NativeFunction> natives_;
  int nextFunctionId_ = 1;
  int nextFrameId_ = 1;
  std::shared_ptr<bool> aliveToken_ = std::make_shared<bool>(true);
};

}  // namespace plat
