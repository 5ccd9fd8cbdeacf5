#include "platform/runtime/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/WorldTest.h"

namespace {

constexpr const char* kTestLibrary = "/usr/lib/test/libsums.dylib";

const plat::DynamicLibrary::Provider kSums(kTestLibrary, [](plat::DynamicLibrary::Table& table) {
  table["add"] = plat::Symbol::of(std::function<int(int, int)>([](int a, int b) { return a + b; }));
  table["name"] = plat::Symbol::of(std::function<std::string()>([] { return std::string("sums"); }));
});

class DynamicLibraryTest : public WorldTest {};

TEST_F(DynamicLibraryTest, SymbolsAreFoundByNameAndSignatureOnly) {
  const auto library = plat::DynamicLibrary::open(kTestLibrary, plat::DynamicLibrary::kBindNow);
  ASSERT_NE(library, nullptr);
  const auto* add = library->symbol<int(int, int)>("add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ((*add)(2, 3), 5);
  // Another signature is as good as no symbol: a call through it would be wrong.
  EXPECT_EQ(library->symbol<int(int)>("add"), nullptr);
  EXPECT_EQ(library->symbol<int(int, int)>("sub"), nullptr);
  EXPECT_EQ(plat::DynamicLibrary::open("/usr/lib/test/none.dylib", 0), nullptr);
}

TEST_F(DynamicLibraryTest, WhatTheDeviceLacksStaysMissingAfterARestart) {
  plat::DynamicLibrary::removeSymbol(world, kTestLibrary, "add");
  world.restartProcess();
  const auto library = plat::DynamicLibrary::open(kTestLibrary, 0);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->symbol<int(int, int)>("add"), nullptr);
  EXPECT_NE(library->symbol<std::string()>("name"), nullptr);
  plat::DynamicLibrary::removeLibrary(world, kTestLibrary);
  EXPECT_EQ(plat::DynamicLibrary::open(kTestLibrary, 0), nullptr);
}

}  // namespace
