#include "tools/vmhelper-sim/LogGloss.h"

#include <algorithm>
#include <utility>

namespace simtool {

namespace {

// The system's Chinese log texts (VMTouchViewManager, VMHotFixManager) and
// their English, longest first so that no text is taken for a part of another.
constexpr std::pair<std::string_view, std::string_view> kGlosses[] = {
    {"当前为最新补丁", "the patch is the newest"},
    {"没有补丁信息", "no patch information"},
    {"不处理方向", "orientation not handled"},
    {"错误信息：", "error: "},
};

bool hasWideText(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::optional<std::string> logGloss(std::string_view line) {
  if (!hasWideText(line)) return std::nullopt;
  std::string english(line);
  bool glossed = false;
  for (const auto& [chinese, text] : kGlosses)
    for (auto at = english.find(chinese); at != std::string::npos; at = english.find(chinese, at + text.size())) {
      english.replace(at, chinese.size(), text);
      glossed = true;
    }
  if (!glossed) return std::string("(not in the table)");
  return english;
}

}  // namespace simtool
