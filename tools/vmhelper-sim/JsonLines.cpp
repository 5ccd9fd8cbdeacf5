#include "tools/vmhelper-sim/JsonLines.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Utf8.h"

namespace simtool {

namespace {

// The four hex digits at `at`; the text has read as JSON, so they are there.
std::uint32_t hex4(std::string_view text, std::size_t at) {
  std::uint32_t code = 0;
  for (std::size_t i = at; i < at + 4 && i < text.size(); ++i) {
    const char c = text[i];
    code = code * 16 + static_cast<std::uint32_t>(c >= '0' && c <= '9'   ? c - '0'
                                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                         : 0);
  }
  return code;
}

// The string starting at the quote at `pos`, decoded as the JSON reader
// decodes it; `pos` ends after the closing quote.
std::string readString(std::string_view text, std::size_t& pos) {
  std::string out;
  ++pos;
  // Most names and texts hold no escape and are taken whole.
  const std::size_t plainEnd = text.find_first_of("\"\\", pos);
  if (plainEnd != std::string_view::npos && text[plainEnd] == '"') {
    out.assign(text.substr(pos, plainEnd - pos));
    pos = plainEnd + 1;
    return out;
  }
  while (pos < text.size() && text[pos] != '"') {
    if (text[pos] != '\\') {
      out += text[pos++];
      continue;
    }
    if (++pos >= text.size()) break;
    const char e = text[pos++];
    // JSON's one-letter escapes, each followed by what it stands for.
    static constexpr std::string_view kEscapes = "b\bf\fn\nr\rt\t";
    if (e == 'u') {
      std::uint32_t code = hex4(text, pos);
      pos += 4;
      if (code >= 0xD800 && code < 0xDC00 && pos + 6 <= text.size() && text[pos] == '\\' && text[pos + 1] == 'u') {
        const std::uint32_t low = hex4(text, pos + 2);
        if (low >= 0xDC00 && low < 0xE000) {
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          pos += 6;
        }
      }
      plat::appendUtf8(out, code);
    } else if (const auto at = kEscapes.find(e); at != std::string_view::npos && at % 2 == 0) {
      out += kEscapes[at + 1];
    } else {
      out += e;  // '"', '\\', '/'
    }
  }
  ++pos;
  return out;
}

struct Frame {
  bool object = false;
  std::size_t pointerLength = 0;  // of the container's own pointer
  std::size_t index = 0;          // arrays: the next element's
  bool wantKey = true;            // objects: a name comes next
  // Objects: each member's first line, to find names given twice.
  // Sorted, not hashed: the names are the file's, and names chosen to share
  // a hash would make each lookup go through the whole object.
  std::map<std::string, std::size_t, std::less<>> names;
};

}  // namespace

std::string JsonLines::step(std::string_view name) {
  if (name.find_first_of("~/") == std::string_view::npos) return std::string(name);
  std::string out;
  for (const char c : name) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

JsonLines::Scan JsonLines::scan(std::string_view text, const std::set<std::string>& wanted) {
  Scan result;
  std::vector<Frame> frames;
  std::string pointer;
  std::size_t line = 1;
  // The place of the value that comes next.
  auto enter = [&](const std::string& step) {
    pointer.resize(frames.back().pointerLength);
    pointer += '/';
    pointer += step;
    if (wanted.contains(pointer)) result.lines[pointer] = line;
  };
  auto valueStarts = [&] {
    if (frames.empty() || frames.back().object) return;
    enter(std::to_string(frames.back().index));
  };
  if (wanted.contains("")) result.lines[""] = 1;

  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\n') {
      ++line;
      ++pos;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == ':') {
      ++pos;
    } else if (c == '{' || c == '[') {
      valueStarts();
      Frame frame;
      frame.object = c == '{';
      frame.pointerLength = frames.empty() ? 0 : pointer.size();
      frames.push_back(std::move(frame));
      ++pos;
    } else if (c == '}' || c == ']') {
      if (!frames.empty()) frames.pop_back();
      ++pos;
    } else if (c == ',') {
      if (!frames.empty()) {
        if (frames.back().object)
          frames.back().wantKey = true;
        else
          ++frames.back().index;
      }
      ++pos;
    } else if (c == '"') {
      if (!frames.empty() && frames.back().object && frames.back().wantKey) {
        const std::size_t at = line;
        const std::string name = readString(text, pos);
        Frame& frame = frames.back();
        frame.wantKey = false;
        enter(step(name));
        if (const auto [it, fresh] = frame.names.try_emplace(name, at); !fresh)
          result.duplicates.push_back({pointer, at, it->second});
      } else {
        valueStarts();
        readString(text, pos);
      }
    } else {
      valueStarts();
      // A number or a literal: up to the next delimiter.
      while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']' && text[pos] != '\n' &&
             text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\r')
        ++pos;
    }
  }
  return result;
}

std::size_t JsonLines::lineOf(const Scan& scan, std::string pointer) {
  while (true) {
    if (const auto it = scan.lines.find(pointer); it != scan.lines.end()) return it->second;
    if (pointer.empty()) return 1;
    pointer.erase(pointer.rfind('/'));
  }
}

}  // namespace simtool
