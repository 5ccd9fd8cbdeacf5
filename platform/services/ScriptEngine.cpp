#include "platform/services/ScriptEngine.h"

#include <duktape.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/foundation/Files.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"

namespace plat {
namespace {

// Keys of the heap's global stash: the engine, and the script functions that
// replaced methods, by number.
constexpr const char* kEngineKey = "engine";
constexpr const char* kFunctionsKey = "patchFunctions";
// Properties of the object a replacing function gets as `this`.
constexpr const char* kFrameKey = "frame";
constexpr const char* kNativeNameKey = "nativeName";

// Room for an error text raised into the script. Duktape leaves a C function by
// a long jump, which would skip destructors, so every C++ object of such a
// function lives in an inner scope that ends before the error is raised.
constexpr std::size_t kMessageRoom = 512;

std::mutex& signaturesMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<std::type_index, ScriptSignature>& signatures() {
  static std::map<std::type_index, ScriptSignature> table;
  return table;
}

void registerCommonSignatures() {
  static std::once_flag once;
  std::call_once(once, [] {
    registerScriptSignature<void>();
    registerScriptSignature<bool>();
    registerScriptSignature<int>();
    registerScriptSignature<std::int64_t>();
    registerScriptSignature<double>();
    registerScriptSignature<std::string>();
    registerScriptSignature<Json>();
    registerScriptSignature<void, const Json&>();
    registerScriptSignature<Json, const Json&>();
    registerScriptSignature<std::string, const std::string&>();
    registerScriptSignature<bool, const std::string&, const std::string&>();
  });
}

void fatalHandler(void*, const char* message) {
  std::fprintf(stderr, "script engine: fatal error: %s\n", message ? message : "(none)");
  std::abort();
}

void copyMessage(char (&room)[kMessageRoom], const std::string& text) {
  std::snprintf(room, kMessageRoom, "%s", text.c_str());
}

duk_ret_t encodeTop(duk_context* ctx, void*) {
  duk_json_encode(ctx, -1);
  return 1;
}
duk_ret_t decodeTop(duk_context* ctx, void*) {
  duk_json_decode(ctx, -1);
  return 1;
}

// The value at `index` as JSON: undefined, functions and what JSON cannot
// write (a value that holds itself) are null. Encoding runs as a safe call:
// its error would otherwise end the process, or jump over our destructors.
Json valueAt(duk_context* ctx, duk_idx_t index) {
  if (duk_is_undefined(ctx, index) || duk_is_function(ctx, index)) return Json();
  duk_dup(ctx, index);
  Json value;
  if (duk_safe_call(ctx, encodeTop, nullptr, 1, 1) == DUK_EXEC_SUCCESS && duk_is_string(ctx, -1)) {
    JsonReading reading = readJson(duk_get_string(ctx, -1), "a script value");
    if (reading.value) value = std::move(*reading.value);
  }
  duk_pop(ctx);
  return value;
}

// Pushes the value; null when it does not decode (it always should: it is our own JSON text).
void pushValue(duk_context* ctx, const Json& value) {
  const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  duk_push_lstring(ctx, text.data(), text.size());
  if (duk_safe_call(ctx, decodeTop, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
    duk_pop(ctx);
    duk_push_null(ctx);
  }
}

std::vector<Json> argumentsOf(duk_context* ctx) {
  std::vector<Json> args;
  const duk_idx_t count = duk_get_top(ctx);
  for (duk_idx_t i = 0; i < count; ++i) args.push_back(valueAt(ctx, i));
  return args;
}

std::string errorText(duk_context* ctx) {
  // The stack trace names the file and line; it is the error's text when there is none.
  const char* text = duk_safe_to_stacktrace(ctx, -1);
  return text ? text : "a script error";
}

}  // namespace

void registerScriptSignature(std::type_index type, ScriptSignature signature) {
  std::lock_guard lock(signaturesMutex());
  signatures().insert_or_assign(type, std::move(signature));
}

const ScriptSignature* scriptSignatureFor(std::type_index type) {
  registerCommonSignatures();
  std::lock_guard lock(signaturesMutex());
  const auto it = signatures().find(type);
  return it == signatures().end() ? nullptr : &it->second;
}

ScriptEngine::ScriptEngine() { registerCommonSignatures(); }

ScriptEngine::~ScriptEngine() {
  std::lock_guard lock(heapMutex_);
  aliveToken_.reset();
  if (ctx_) duk_destroy_heap(ctx_);
}

std::shared_ptr<ScriptEngine> ScriptEngine::shared() { return Process::current().singleton<ScriptEngine>(); }

ScriptEngine* ScriptEngine::engineOf(duk_context* ctx) {
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, kEngineKey);
  auto* engine = static_cast<ScriptEngine*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  return engine;
}

void ScriptEngine::start() {
  std::lock_guard lock(heapMutex_);
  if (ctx_) return;
  ctx_ = duk_create_heap(nullptr, nullptr, nullptr, nullptr, fatalHandler);
  if (!ctx_) {
    logLine("script engine: the script heap could not be made");
    return;
  }
  duk_push_global_stash(ctx_);
  duk_push_pointer(ctx_, this);
  duk_put_prop_string(ctx_, -2, kEngineKey);
  duk_push_object(ctx_);
  duk_put_prop_string(ctx_, -2, kFunctionsKey);
  duk_pop(ctx_);

  duk_push_c_function(ctx_, replaceEntry, 3);
  duk_set_magic(ctx_, -1, static_cast<duk_int_t>(Side::Instance));
  duk_put_global_string(ctx_, "replaceMethod");
  duk_push_c_function(ctx_, replaceEntry, 3);
  duk_set_magic(ctx_, -1, static_cast<duk_int_t>(Side::Class));
  duk_put_global_string(ctx_, "replaceClassMethod");
  duk_push_c_function(ctx_, logEntry, 1);
  duk_put_global_string(ctx_, "log");
}

bool ScriptEngine::addExtensions(const std::vector<std::string>& classNames) {
  start();
  bool all = true;
  for (const auto& name : classNames) {
    const Imp imp = runtime().getMethod(name, kExtensionSelector, Side::Class);
    const auto* main = imp.as<void(Object*, ScriptEngine*)>();
    if (!main) {
      logLine("script engine: " + name + " is no extension class");
      all = false;
      continue;
    }
    (*main)(nullptr, this);
  }
  return all;
}

void ScriptEngine::defineFunction(const std::string& name, NativeFunction function) {
  start();
  std::lock_guard lock(heapMutex_);
  if (!ctx_) return;
  natives_[name] = std::move(function);
  duk_push_c_function(ctx_, nativeEntry, DUK_VARARGS);
  duk_push_string(ctx_, name.c_str());
  duk_put_prop_string(ctx_, -2, kNativeNameKey);
  duk_put_global_string(ctx_, name.c_str());
}

std::optional<std::string> ScriptEngine::evaluateFile(const std::filesystem::path& path) {
  const auto size = files::size(path);
  if (!size) return "cannot read " + path.filename().string();
  if (*size > kMaxScriptBytes) return path.filename().string() + " is larger than the engine takes";
  const auto source = files::read(path);
  if (!source) return "cannot read " + path.filename().string();
  return evaluate(*source, path.filename().string());
}

std::optional<std::string> ScriptEngine::evaluate(const std::string& source, const std::string& fileName) {
  start();
  std::lock_guard lock(heapMutex_);
  if (!ctx_) return "the script heap could not be made";
  duk_push_string(ctx_, fileName.c_str());
  if (duk_pcompile_lstring_filename(ctx_, 0, source.data(), source.size()) != 0) {
    std::string error = errorText(ctx_);
    duk_pop(ctx_);
    return error;
  }
  if (duk_pcall(ctx_, 0) != DUK_EXEC_SUCCESS) {
    std::string error = errorText(ctx_);
    duk_pop(ctx_);
    return error;
  }
  duk_pop(ctx_);
  return std::nullopt;
}

int ScriptEngine::replaceEntry(duk_context* ctx) {
  char message[kMessageRoom] = {0};
  if (!duk_is_string(ctx, 0) || !duk_is_string(ctx, 1) || !duk_is_function(ctx, 2))
    return duk_error(ctx, DUK_ERR_TYPE_ERROR, "%s", "a class name, a selector and a function are needed");
  {
    ScriptEngine* engine = engineOf(ctx);
    const auto side = static_cast<Side>(duk_get_current_magic(ctx));
    const int id = engine->replace(duk_get_string(ctx, 0), duk_get_string(ctx, 1), side);
    if (id < 0) {
      copyMessage(message, std::string(side == Side::Class ? "+" : "-") + "[" + duk_get_string(ctx, 0) + " " +
                               duk_get_string(ctx, 1) +
                               "] cannot be replaced: no such method, or one whose arguments scripts cannot take");
    } else {
      duk_push_global_stash(ctx);
      duk_get_prop_string(ctx, -1, kFunctionsKey);
      duk_dup(ctx, 2);
      duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(id));
      duk_pop_2(ctx);
    }
  }
  if (message[0]) return duk_error(ctx, DUK_ERR_ERROR, "%s", message);
  return 0;
}

int ScriptEngine::replace(const std::string& cls, const std::string& sel, Side side) {
  Runtime& rt = runtime();
  if (!rt.hasClass(cls)) return -1;
  const Imp former = rt.getMethod(cls, sel, side);
  if (!former) return -1;
  const ScriptSignature* signature = scriptSignatureFor(former.type());
  if (!signature) return -1;
  const int id = nextFunctionId_++;
  std::weak_ptr<bool> alive = aliveToken_;
  ScriptSignature::ScriptCall call = [this, alive, id, cls, former, signature](
                                         Object* self, const std::vector<Json>& args) -> std::optional<Json> {
    if (alive.expired()) return std::nullopt;
    return callPatch(id, self ? self->className() : cls, self, former, signature, args);
  };
  Imp installed = signature->wrap(std::move(call), former);
  rt.setImplementation(cls, sel, installed, side);
  patches_.push_back(Patch{cls, sel, side, former, installed, id});
  return id;
}

std::optional<Json> ScriptEngine::callPatch(int functionId, const std::string& cls, Object* self, const Imp& former,
                                            const ScriptSignature* signature, const std::vector<Json>& args) {
  std::lock_guard lock(heapMutex_);
  if (!ctx_) return std::nullopt;
  const int frameId = nextFrameId_++;
  frames_.push_back(Frame{frameId, self, former, signature});
  duk_push_global_stash(ctx_);
  duk_get_prop_string(ctx_, -1, kFunctionsKey);
  duk_get_prop_index(ctx_, -1, static_cast<duk_uarridx_t>(functionId));
  duk_remove(ctx_, -2);
  duk_remove(ctx_, -2);
  std::optional<Json> answer;
  if (!duk_is_function(ctx_, -1)) {
    duk_pop(ctx_);
  } else {
    duk_push_object(ctx_);
    duk_push_string(ctx_, cls.c_str());
    duk_put_prop_string(ctx_, -2, "className");
    duk_push_int(ctx_, frameId);
    duk_put_prop_string(ctx_, -2, kFrameKey);
    duk_push_c_function(ctx_, originalEntry, DUK_VARARGS);
    duk_put_prop_string(ctx_, -2, "original");
    for (const Json& arg : args) pushValue(ctx_, arg);
    if (duk_pcall_method(ctx_, static_cast<duk_idx_t>(args.size())) != DUK_EXEC_SUCCESS) {
      logLine("script: a replaced method raised, its former implementation answers: " + errorText(ctx_));
    } else {
      answer = valueAt(ctx_, -1);
    }
    duk_pop(ctx_);
  }
  frames_.pop_back();
  return answer;
}

int ScriptEngine::originalEntry(duk_context* ctx) {
  char message[kMessageRoom] = {0};
  {
    ScriptEngine* engine = engineOf(ctx);
    std::vector<Json> args = argumentsOf(ctx);
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, kFrameKey);
    const int frameId = duk_is_number(ctx, -1) ? duk_get_int(ctx, -1) : -1;
    duk_pop_2(ctx);
    const Frame* frame = nullptr;
    for (const Frame& f : engine->frames_)
      if (f.id == frameId) frame = &f;
    if (!frame) {
      copyMessage(message, "original() is called only while its replaced method runs");
    } else {
      std::optional<Json> answer;
      try {
        answer = frame->signature->invoke(frame->former, frame->self, args);
      } catch (const std::exception& e) {
        copyMessage(message, std::string("the former implementation failed: ") + e.what());
      }
      if (!message[0] && !answer) copyMessage(message, "original() got arguments its method does not take");
      if (answer) pushValue(ctx, *answer);
    }
  }
  if (message[0]) return duk_error(ctx, DUK_ERR_TYPE_ERROR, "%s", message);
  return 1;
}

int ScriptEngine::nativeEntry(duk_context* ctx) {
  char message[kMessageRoom] = {0};
  {
    ScriptEngine* engine = engineOf(ctx);
    std::vector<Json> args = argumentsOf(ctx);
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, kNativeNameKey);
    const std::string name = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
    duk_pop_2(ctx);
    const auto it = engine->natives_.find(name);
    if (it == engine->natives_.end()) {
      copyMessage(message, "no such function");
    } else {
      try {
        pushValue(ctx, it->second(args));
      } catch (const std::exception& e) {
        copyMessage(message, name + ": " + e.what());
      }
    }
  }
  if (message[0]) return duk_error(ctx, DUK_ERR_ERROR, "%s", message);
  return 1;
}

int ScriptEngine::logEntry(duk_context* ctx) {
  const char* text = duk_safe_to_string(ctx, 0);
  { logLine(std::string("script: ") + (text ? text : "")); }
  return 0;
}

void ScriptEngine::dropFunction(int functionId) {
  if (!ctx_) return;
  duk_push_global_stash(ctx_);
  duk_get_prop_string(ctx_, -1, kFunctionsKey);
  duk_del_prop_index(ctx_, -1, static_cast<duk_uarridx_t>(functionId));
  duk_pop_2(ctx_);
}

void ScriptEngine::removeAllPatches() {
  std::lock_guard lock(heapMutex_);
  Runtime& rt = runtime();
  for (auto it = patches_.rbegin(); it != patches_.rend(); ++it) {
    rt.setImplementation(it->cls, it->sel, it->former, it->side);
    dropFunction(it->functionId);
  }
  patches_.clear();
}

}  // namespace plat
