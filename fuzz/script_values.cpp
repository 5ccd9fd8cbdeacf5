// Values that patch scripts pass back to library methods: whatever a
// replacement returns crosses to C++ as JSON and must become a value of the
// method's type, or the replaced implementation answers. Numbers beyond a
// type's range, NaN, infinities, texts where numbers are due and nested
// arrays must all end in a value, never in undefined behaviour.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/ScriptEngine.h"

namespace {

using plat::Json;

constexpr const char* kClass = "FuzzScriptTarget";

// The input of the run under way, as the script's `fuzzInput()` answers it:
// how to turn the text into a value, and the text.
Json gInput;

// One class method of each return type scripts may replace, each replaced by
// a function that answers the input's value in the form the input picks.
void setUp() {
  auto& rt = plat::runtime();
  rt.registerClass(kClass);
  const auto add = [&](const char* selector, auto implementation) {
    rt.addMethod(kClass, selector, plat::Imp::make(std::function(implementation)), plat::Side::Class);
  };
  add("flag", [](plat::Object*) { return false; });
  add("small", [](plat::Object*) { return 0; });
  add("count", [](plat::Object*) { return std::int64_t{0}; });
  add("ratio", [](plat::Object*) { return 0.0; });
  add("name", [](plat::Object*) { return std::string(); });
  add("value", [](plat::Object*) { return Json(); });
  auto engine = plat::ScriptEngine::shared();
  engine->start();
  engine->defineFunction("fuzzInput", [](const std::vector<Json>&) { return gInput; });
  const auto error = engine->evaluate(R"(
    function fuzzValue() {
      var input = fuzzInput(), text = input[1];
      switch (input[0]) {
        case 0: return JSON.parse(text);
        case 1: return Number(text);
        case 2: return text;
        case 3: return [Number(text), text];
        case 4: return {value: Number(text), text: text};
        case 5: return Number(text) * 1e300;
        default: return undefined;
      }
    }
    ["flag", "small", "count", "ratio", "name", "value"].forEach(function (selector) {
      replaceClassMethod("FuzzScriptTarget", selector, function () { return fuzzValue(); });
    });
  )");
  if (error) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  static const bool ready = [] {
    setUp();
    return true;
  }();
  (void)ready;
  FuzzedDataProvider input(data, size);
  const int form = input.ConsumeIntegralInRange<int>(0, 6);
  // Texts cross as JSON, which holds UTF-8 only: the script's own texts are
  // such, so the input's bytes are taken as ASCII.
  std::string text = input.ConsumeRemainingBytesAsString();
  for (char& c : text) c = static_cast<char>(c & 0x7F);
  gInput = Json::array({form, std::move(text)});
  auto& rt = plat::runtime();
  rt.sendClass<bool()>(kClass, "flag");
  rt.sendClass<int()>(kClass, "small");
  rt.sendClass<std::int64_t()>(kClass, "count");
  rt.sendClass<double()>(kClass, "ratio");
  rt.sendClass<std::string()>(kClass, "name");
  rt.sendClass<Json()>(kClass, "value");
  return 0;
}
