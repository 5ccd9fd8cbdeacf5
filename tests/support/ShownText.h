#pragma once
// How a name reads where it is drawn (its lines as the renderer shows them):
// whole, or, where it does not fit, its start and its end about an ellipsis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_ui {

inline ::testing::AssertionResult readsWholeOrKeepsItsEnds(const std::vector<std::string>& lines,
                                                           const std::string& name) {
  std::string shown;
  for (const auto& line : lines) shown += line;
  if (shown == name) return ::testing::AssertionSuccess();
  const std::string ellipsis = "\u2026";
  const auto cut = shown.find(ellipsis);
  if (cut == std::string::npos) return ::testing::AssertionFailure() << name << " reads \"" << shown << "\"";
  const std::string start = shown.substr(0, cut), end = shown.substr(cut + ellipsis.size());
  if (start.empty() || end.empty() || !name.starts_with(start) || !name.ends_with(end))
    return ::testing::AssertionFailure() << name << " reads \"" << shown << "\": its start or its end is lost";
  return ::testing::AssertionSuccess();
}

}  // namespace testing_ui
