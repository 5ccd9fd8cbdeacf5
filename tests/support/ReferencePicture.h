#pragma once
// Screens are checked against reference pictures kept under tests/ (the
// path given is relative to it). After a deliberate change of looks,
// VM_WRITE_REFERENCE_PICTURES=1 makes the checks write their pictures anew
// and skip; look at each before committing.
//
//   EXPECT_LOOKS_LIKE_REFERENCE(plat::Renderer::renderScreen(1.0), "VMHelper/editor/pictures/x.png");
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/render/Picture.h"

namespace referencepicture {

// Differences of antialiasing between Cairo builds are allowed.
inline constexpr int kTolerance = 6;

inline std::filesystem::path pathOf(const std::string& relative) {
  return std::filesystem::path(VM_TESTS_DIR) / relative;
}

inline bool rewriting() {
  const char* rewrite = std::getenv("VM_WRITE_REFERENCE_PICTURES");
  return rewrite && std::string(rewrite) == "1";
}

inline bool write(const plat::Picture& picture, const std::string& relative) {
  std::filesystem::create_directories(pathOf(relative).parent_path());
  return picture.writePNG(pathOf(relative));
}

// Same size, and no pixel farther from the reference than the tolerance in
// any channel.
inline ::testing::AssertionResult matches(const plat::Picture& picture, const std::string& relative) {
  const auto reference = plat::Picture::readPNG(pathOf(relative));
  if (!reference) return ::testing::AssertionFailure() << "no reference picture " << pathOf(relative);
  if (reference->width() != picture.width() || reference->height() != picture.height())
    return ::testing::AssertionFailure() << "the picture is " << picture.width() << "x" << picture.height()
                                         << ", its reference " << reference->width() << "x" << reference->height();
  int differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const plat::Rgba a = picture.pixel(x, y), b = reference->pixel(x, y);
      const int gap = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (gap <= kTolerance) continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ from " << relative << ", the first at ("
                                       << firstX << ", " << firstY << ")";
}

}  // namespace referencepicture

#define EXPECT_LOOKS_LIKE_REFERENCE(picture, relative)                         \
  do {                                                                         \
    if (referencepicture::rewriting()) {                                       \
      ASSERT_TRUE(referencepicture::write((picture), (relative))) << relative; \
      GTEST_SKIP() << "wrote " << referencepicture::pathOf(relative);          \
    }                                                                          \
    EXPECT_TRUE(referencepicture::matches((picture), (relative)));             \
  } while (false)
