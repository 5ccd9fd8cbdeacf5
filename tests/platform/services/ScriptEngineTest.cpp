#include "platform/services/ScriptEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "support/WorldTest.h"

using plat::Json;
using plat::Object;

namespace {
// A class of the object runtime with one method of each kind scripts replace.
void registerGreeter() {
  auto& rt = plat::runtime();
  rt.registerClass("ScriptTestGreeter");
  rt.addMethod("ScriptTestGreeter", "greeting",
               plat::Imp::make(std::function<std::string(Object*)>([](Object*) { return std::string("hello"); })));
  rt.addMethod("ScriptTestGreeter",
               "scale:", plat::Imp::make(std::function<Json(Object*, const Json&)>([](Object*, const Json& v) {
                 return Json(v.get<double>() * 2);
               })),
               plat::Side::Class);
  rt.addMethod("ScriptTestGreeter",
               "rawPointer:", plat::Imp::make(std::function<void(Object*, void*)>([](Object*, void*) {})));
}

std::string greeting(Object& greeter) { return plat::runtime().send<std::string()>(&greeter, "greeting"); }
Json scale(double v) { return plat::runtime().sendClass<Json(const Json&)>("ScriptTestGreeter", "scale:", Json(v)); }
}  // namespace

class ScriptEngineTest : public WorldTest {
 protected:
  void SetUp() override { registerGreeter(); }
  std::shared_ptr<plat::ScriptEngine> engine = plat::ScriptEngine::shared();
  Object greeter{"ScriptTestGreeter"};
};

TEST_F(ScriptEngineTest, AScriptReplacesMethodsCallsTheFormerOnesAndRemovingGivesThemBack) {
  ASSERT_EQ(engine->evaluate(R"(
    replaceMethod("ScriptTestGreeter", "greeting", function () {
      return this.original() + ", patched " + this.className;
    });
    replaceClassMethod("ScriptTestGreeter", "scale:", function (v) { return this.original(v) + 1; });
  )"),
            std::nullopt);
  EXPECT_EQ(greeting(greeter), "hello, patched ScriptTestGreeter");
  EXPECT_EQ(scale(4), Json(9.0));

  // A second patch of the same method wraps the first.
  ASSERT_EQ(engine->evaluate(R"(replaceMethod("ScriptTestGreeter", "greeting",
                                              function () { return "[" + this.original() + "]"; });)"),
            std::nullopt);
  EXPECT_EQ(greeting(greeter), "[hello, patched ScriptTestGreeter]");
  EXPECT_EQ(engine->patchCount(), 3u);

  engine->removeAllPatches();
  EXPECT_EQ(greeting(greeter), "hello");
  EXPECT_EQ(scale(4), Json(8.0));
  EXPECT_EQ(engine->patchCount(), 0u);
}

TEST_F(ScriptEngineTest, AReplacementThatThrowsOrAnswersTheWrongTypeLetsTheFormerImplementationAnswer) {
  plat::LogCapture log;
  ASSERT_EQ(engine->evaluate(R"(
    replaceMethod("ScriptTestGreeter", "greeting", function () { throw new Error("boom"); });
    replaceClassMethod("ScriptTestGreeter", "scale:", function (v) { return "not a number"; });
  )"),
            std::nullopt);
  EXPECT_EQ(greeting(greeter), "hello");
  EXPECT_TRUE(log.contains("boom"));
  EXPECT_EQ(scale(4), Json("not a number"));  // a JSON method takes any value

  ASSERT_EQ(engine->evaluate(R"(replaceMethod("ScriptTestGreeter", "greeting", function () { return 42; });)"),
            std::nullopt);
  EXPECT_EQ(greeting(greeter), "hello");

  // A value JSON cannot write must not take the process down either.
  ASSERT_EQ(engine->evaluate(R"(replaceClassMethod("ScriptTestGreeter", "scale:", function (v) {
                                  var loop = {}; loop.self = loop; return loop; });)"),
            std::nullopt);
  EXPECT_EQ(scale(4), Json());  // null, which a JSON method takes
  ASSERT_EQ(engine->evaluate(R"(replaceMethod("ScriptTestGreeter", "greeting", function () {
                                  var loop = []; loop.push(loop); return this.original(loop); });)"),
            std::nullopt);
  EXPECT_EQ(greeting(greeter), "hello");
}

TEST_F(ScriptEngineTest, ScriptErrorsAndRefusedReplacementsAreAnsweredAsErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"syntax", "function ("},
      {"thrown", "throw new Error('stop here');"},
      {"unknown class", "replaceMethod('NoSuchClass', 'greeting', function () {});"},
      {"unknown method", "replaceMethod('ScriptTestGreeter', 'nothing', function () {});"},
      {"class side of an instance method", "replaceClassMethod('ScriptTestGreeter', 'greeting', function () {});"},
      {"a signature scripts cannot take", "replaceMethod('ScriptTestGreeter', 'rawPointer:', function () {});"},
      {"no function", "replaceMethod('ScriptTestGreeter', 'greeting', 3);"},
      {"original outside its call",
       "var keep; replaceMethod('ScriptTestGreeter', 'greeting', function () {"
       " keep = this; return 'x'; });"},
  };
  for (const auto& [what, source] : cases) {
    SCOPED_TRACE(what);
    const auto error = engine->evaluate(source);
    if (std::string(what) == "original outside its call") {
      ASSERT_EQ(error, std::nullopt);
      greeting(greeter);
      EXPECT_NE(engine->evaluate("keep.original();"), std::nullopt);
      engine->removeAllPatches();
      continue;
    }
    EXPECT_NE(error, std::nullopt);
  }
  EXPECT_EQ(greeting(greeter), "hello");
}

TEST_F(ScriptEngineTest, ExtensionClassesAndFilesAddWhatTheyDefine) {
  auto& rt = plat::runtime();
  rt.registerClass("ScriptTestExtension");
  rt.addMethod("ScriptTestExtension", plat::ScriptEngine::kExtensionSelector,
               plat::Imp::make(std::function<void(Object*, plat::ScriptEngine*)>([](Object*, plat::ScriptEngine* e) {
                 e->defineFunction("twice", [](const std::vector<Json>& args) {
                   if (args.empty() || !args[0].is_string()) throw std::invalid_argument("a text is needed");
                   return Json(args[0].get<std::string>() + args[0].get<std::string>());
                 });
               })),
               plat::Side::Class);
  EXPECT_TRUE(engine->addExtensions({"ScriptTestExtension"}));
  EXPECT_FALSE(engine->addExtensions({"ScriptTestGreeter"}));

  const auto file = world.sandbox() / "tmp/main.js";
  plat::files::writeAtomically(
      file, "replaceMethod('ScriptTestGreeter', 'greeting', function () { return twice(this.original()); });");
  ASSERT_EQ(engine->evaluateFile(file), std::nullopt);
  EXPECT_EQ(greeting(greeter), "hellohello");
  const auto error = engine->evaluate("twice(3);");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("a text is needed"), std::string::npos);
  EXPECT_NE(engine->evaluateFile(world.sandbox() / "tmp/missing.js"), std::nullopt);
}

TEST_F(ScriptEngineTest, ARestartedProcessHasNeitherTheEngineNorItsPatches) {
  ASSERT_EQ(engine->evaluate("replaceMethod('ScriptTestGreeter', 'greeting', function () { return 'p'; });"),
            std::nullopt);
  EXPECT_EQ(greeting(greeter), "p");
  world.restartProcess();
  registerGreeter();
  EXPECT_EQ(greeting(greeter), "hello");
  EXPECT_NE(plat::ScriptEngine::shared().get(), nullptr);
}

TEST(ScriptValuesTest, ANumberBeyondAnIntegerTypeIsNoValueOfItEvenWhereTheBoundRoundsAsADouble) {
  using plat::script_values::from;
  // 2^63 is what the largest 64-bit value becomes as a double: it does not fit.
  EXPECT_EQ(from<std::int64_t>(Json(9223372036854775808.0)), std::nullopt);
  EXPECT_EQ(from<std::int64_t>(Json(-9223372036854775808.0)), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(from<std::int64_t>(Json(9223372036854774784.0)), std::int64_t{9223372036854774784});
  EXPECT_EQ(from<int>(Json(2147483648.0)), std::nullopt);
  EXPECT_EQ(from<int>(Json(2147483647.0)), 2147483647);
  EXPECT_EQ(from<int>(Json(-2147483649.0)), std::nullopt);
  EXPECT_EQ(from<int>(Json(std::nan(""))), std::nullopt);
}
