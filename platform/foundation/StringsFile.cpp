#include "platform/foundation/StringsFile.h"

#include <cstdint>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Utf8.h"

namespace plat::strings {

namespace {

// UTF-16 text after its byte-order mark, to UTF-8; unpaired surrogates become U+FFFD.
std::string fromUtf16(std::string_view data, bool bigEndian) {
  std::string out;
  auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(data[i]);
    const auto b = static_cast<unsigned char>(data[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < data.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(out, u);
  }
  return out;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  std::optional<Table> run() {
    Table table;
    for (;;) {
      if (!skipBlanks()) return std::nullopt;
      if (at_ >= s_.size()) return table;
      auto key = token();
      if (!key || !skipBlanks() || at_ >= s_.size()) return std::nullopt;
      if (s_[at_] == ';') {
        ++at_;
        table.insert_or_assign(*key, *key);
        continue;
      }
      if (s_[at_] != '=') return std::nullopt;
      ++at_;
      if (!skipBlanks()) return std::nullopt;
      auto value = token();
      if (!value || !skipBlanks() || at_ >= s_.size() || s_[at_] != ';') return std::nullopt;
      ++at_;
      table.insert_or_assign(std::move(*key), std::move(*value));
    }
  }

 private:
  static bool isBare(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
  }

  // Skips white space and comments; NO on a comment that never ends.
  bool skipBlanks() {
    while (at_ < s_.size()) {
      const char c = s_[at_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        ++at_;
      } else if (s_.compare(at_, 2, "//") == 0) {
        const auto end = s_.find('\n', at_);
        at_ = end == std::string_view::npos ? s_.size() : end + 1;
      } else if (s_.compare(at_, 2, "/*") == 0) {
        const auto end = s_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return false;
        at_ = end + 2;
      } else {
        break;
      }
    }
    return true;
  }

  std::optional<std::string> token() {
    if (at_ >= s_.size()) return std::nullopt;
    if (s_[at_] == '"') return quoted();
    const std::size_t start = at_;
    while (at_ < s_.size() && isBare(s_[at_])) ++at_;
    if (at_ == start) return std::nullopt;
    return std::string(s_.substr(start, at_ - start));
  }

  int hexDigit(char c) const {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // After "\U": up to four hex digits.
  std::uint32_t hexUnit() {
    std::uint32_t v = 0;
    for (int n = 0; n < 4 && at_ < s_.size() && hexDigit(s_[at_]) >= 0; ++n) v = v * 16 + hexDigit(s_[at_++]);
    return v;
  }

  std::optional<std::string> quoted() {
    ++at_;  // opening quote
    std::string out;
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= s_.size()) return std::nullopt;
      const char e = s_[at_++];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'a':
          out += '\a';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'v':
          out += '\v';
          break;
        case 'U':
        case 'u': {
          std::uint32_t cp = hexUnit();
          if (cp >= 0xD800 && cp <= 0xDBFF && s_.compare(at_, 2, "\\U") == 0) {
            const std::size_t back = at_;
            at_ += 2;
            const std::uint32_t low = hexUnit();
            if (low >= 0xDC00 && low <= 0xDFFF)
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            else
              at_ = back;
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            unsigned v = static_cast<unsigned>(e - '0');
            for (int n = 1; n < 3 && at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '7'; ++n)
              v = v * 8 + static_cast<unsigned>(s_[at_++] - '0');
            appendUtf8(out, v & 0xFF);
          } else {
            out += e;  // \" \\ \' and any other character stand for themselves
          }
      }
    }
    return std::nullopt;  // no closing quote
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<Table> parse(std::string_view data) {
  if (data.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(data[0]);
    const auto b1 = static_cast<unsigned char>(data[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
      const std::string utf8 = fromUtf16(data.substr(2), b0 == 0xFE);
      return Parser(utf8).run();
    }
  }
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  return Parser(data).run();
}

std::optional<Table> read(const std::filesystem::path& path) {
  auto data = files::readWithin(path, limits::kMaxStringsTableBytes, "strings table");
  if (!data) return std::nullopt;
  return parse(*data);
}

}  // namespace plat::strings
