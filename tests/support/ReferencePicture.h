#pragma once
// Reference pictures of screens, kept beside the tests that compare with them.
// After a deliberate change of looks, VM_WRITE_REFERENCE_PICTURES=1 makes the
// comparisons write their pictures anew (and skip); look at them before
// committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/render/Picture.h"

namespace testing_ui {

// Small differences of antialiasing between Cairo builds are allowed.
constexpr int kReferencePictureTolerance = 6;

inline bool rewritingReferencePictures() {
  const char* rewrite = std::getenv("VM_WRITE_REFERENCE_PICTURES");
  return rewrite && std::string(rewrite) == "1";
}

// Writes the picture as the reference when asked to; answers whether it did.
inline bool writeReferencePictureIfAsked(const plat::Picture& picture, const std::filesystem::path& reference) {
  if (!rewritingReferencePictures()) return false;
  std::filesystem::create_directories(reference.parent_path());
  if (!picture.writePNG(reference)) ADD_FAILURE() << "cannot write " << reference;
  return true;
}

// Every pixel within the tolerance of the reference's, on every channel.
inline ::testing::AssertionResult looksAsReference(const plat::Picture& picture,
                                                   const std::filesystem::path& reference) {
  const auto expected = plat::Picture::readPNG(reference);
  if (!expected) return ::testing::AssertionFailure() << "no reference picture " << reference;
  if (expected->width() != picture.width() || expected->height() != picture.height())
    return ::testing::AssertionFailure() << "the picture is " << picture.width() << "x" << picture.height()
                                         << ", its reference " << expected->width() << "x" << expected->height();
  int differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const plat::Rgba a = picture.pixel(x, y), b = expected->pixel(x, y);
      const int gap = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (gap <= kReferencePictureTolerance) continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ from " << reference << ", the first at ("
                                       << firstX << ", " << firstY << ")";
}

}  // namespace testing_ui

// Compares the picture with its reference, or writes the reference and skips
// the rest of the test when VM_WRITE_REFERENCE_PICTURES=1.
#define EXPECT_LOOKS_AS_REFERENCE(picture, reference)                                                                \
  do {                                                                                                               \
    if (::testing_ui::writeReferencePictureIfAsked((picture), (reference))) GTEST_SKIP() << "wrote " << (reference); \
    EXPECT_TRUE(::testing_ui::looksAsReference((picture), (reference)));                                             \
  } while (0)
