#include "VMHelper/core/VMSwizzle.h"

#include "support/WorldTest.h"

using namespace plat;

namespace {
using Answer = std::function<std::string(Object*)>;
Imp answering(std::string text) {
  return Imp::make(Answer([text](Object*) { return text; }));
}
}  // namespace

class VMSwizzleTest : public WorldTest {
 protected:
  Runtime& rt = world.process().runtime();
  void SetUp() override {
    ASSERT_TRUE(rt.registerClass("GSGamePad"));
    ASSERT_TRUE(rt.registerClass("GSGamePadPro", "GSGamePad"));
    ASSERT_TRUE(rt.addMethod("GSGamePad", "sharedGamePad", answering("sdk pad"), Side::Class));
    ASSERT_TRUE(rt.addMethod("GSGamePad", "name", answering("instance name")));
    ASSERT_TRUE(rt.addMethod("GSGamePad", "model", answering("instance model")));
  }
  std::string ask(const char* cls, const char* sel, Side side) {
    if (side == Side::Class) return rt.sendClass<std::string()>(cls, sel);
    Object o(cls);
    return rt.send<std::string()>(&o, sel);
  }
};

TEST_F(VMSwizzleTest, SetMethodReplacesTheInstanceMethodElseTheClassMethodAndAnswersThePreviousOne) {
  const Imp sdk = rt.getMethod("GSGamePad", "sharedGamePad", Side::Class);
  Imp previous = swizzle_SetMethod("GSGamePad", "sharedGamePad", answering("emulated pad"));
  EXPECT_TRUE(previous == sdk);
  EXPECT_EQ(ask("GSGamePad", "sharedGamePad", Side::Class), "emulated pad");

  // Found through the superclass and replaced where it is defined.
  previous = swizzle_SetMethod("GSGamePadPro", "name", answering("replaced name"));
  EXPECT_EQ((*previous.as<std::string(Object*)>())(nullptr), "instance name");
  EXPECT_EQ(ask("GSGamePad", "name", Side::Instance), "replaced name");
}

TEST_F(VMSwizzleTest, SetMethodOfAnUnknownSelectorOrClassChangesNothing) {
  EXPECT_FALSE(swizzle_SetMethod("GSGamePad", "missing", answering("x")));
  EXPECT_FALSE(rt.respondsTo("GSGamePad", "missing", Side::Instance));
  EXPECT_FALSE(rt.respondsTo("GSGamePad", "missing", Side::Class));
  EXPECT_FALSE(swizzle_SetMethod("NoSuchClass", "sharedGamePad", answering("x")));
}

TEST_F(VMSwizzleTest, ExchangeSwapsTwoExistingMethodsOnOneSideOnly) {
  EXPECT_TRUE(swizzle_ExchangeMethod("GSGamePad", "name", "model"));
  EXPECT_EQ(ask("GSGamePad", "name", Side::Instance), "instance model");
  EXPECT_EQ(ask("GSGamePad", "model", Side::Instance), "instance name");

  EXPECT_FALSE(swizzle_ExchangeMethod("GSGamePad", "name", "missing"));
  EXPECT_FALSE(swizzle_ExchangeMethod("GSGamePad", "sharedGamePad", "name", Side::Class)) << "name is instance-side";
  EXPECT_EQ(ask("GSGamePad", "name", Side::Instance), "instance model");
  EXPECT_EQ(ask("GSGamePad", "sharedGamePad", Side::Class), "sdk pad");

  ASSERT_TRUE(rt.addMethod("GSGamePad", "_HOOK_sharedGamePad", answering("hooked pad"), Side::Class));
  EXPECT_TRUE(swizzle_ExchangeMethod("GSGamePad", "sharedGamePad", "_HOOK_sharedGamePad", Side::Class));
  EXPECT_EQ(ask("GSGamePad", "sharedGamePad", Side::Class), "hooked pad");
}
