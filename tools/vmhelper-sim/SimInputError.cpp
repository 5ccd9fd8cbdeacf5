#include "tools/vmhelper-sim/SimInputError.h"

#include <algorithm>
#include <cctype>

namespace simtool {

std::string at(const std::string& file, std::size_t line, const std::string& what) {
  return file + ":" + std::to_string(line) + ": " + what;
}

std::string excerpt(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < kLongestExcerpt; ++characters) {
    ++end;
    // UTF-8 continuation bytes belong to the character before.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  if (end == text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "…";
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// Letters to add, drop or change to turn one word into the other.
std::size_t lettersApart(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string> likelyMeant(std::string_view word, const std::vector<std::string>& known,
                                       std::size_t mostApart) {
  const std::string lower = asciiLower(word);
  for (const auto& k : known)
    if (asciiLower(k) == lower) return k;
  // Words of hundreds of characters are no typing slip, and would cost
  // their square to compare.
  if (word.size() > kLongestExcerpt) return std::nullopt;
  // Two letters apart only between words of three letters or more: "F1" is
  // not what "Foo" meant, nor "B" "Bee".
  std::optional<std::string> best;
  std::size_t nearest = mostApart + 1;
  for (const auto& k : known) {
    const std::size_t apart = lettersApart(lower, asciiLower(k));
    if (apart < nearest && (apart < 2 || std::min(word.size(), k.size()) >= 3)) {
      nearest = apart;
      best = k;
    }
  }
  return best;
}

}  // namespace simtool
