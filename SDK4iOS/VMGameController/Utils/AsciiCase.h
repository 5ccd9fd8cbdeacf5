#pragma once
// Device names are matched by lower-cased substring tests. Only ASCII letters
// change case, so names in other scripts match as written.
#include <string>
#include <string_view>

inline std::string vmLowercased(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
