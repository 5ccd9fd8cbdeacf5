#pragma once
// Another reader of property lists than ours: Python's plistlib (the
// standard library's; CI has python3), which refuses what XML has no form for
// and keeps every value of a binary list as it is. `otherReaderLines` runs
// tests/support/plist-values.py over a file and answers what it printed;
// `otherReaderText` writes a value in the same text, so that a test compares
// what the other reader read with the values the file was written from.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace other_reader {

inline std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

// The value as plist-values.py prints what plistlib read of it (see there).
// A date is in whole microseconds, as plistlib reads it.
inline std::string otherReaderText(const plat::Json& v) {
  using plat::Json;
  switch (v.type()) {
    case Json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return "i:" + std::to_string(v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return "i:" + std::to_string(v.get<std::uint64_t>());
    case Json::value_t::number_float: {
      const double d = v.get<double>();
      std::uint64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      std::string bytes(8, '\0');
      for (std::size_t k = 0; k < 8; ++k) bytes[k] = static_cast<char>(bits >> (56 - 8 * k));
      return "r:" + hexOf(bytes);
    }
    case Json::value_t::string:
      return "s:" + hexOf(v.get_ref<const std::string&>());
    case Json::value_t::binary:
      if (const auto seconds = plat::plist::dateSeconds(v)) return "t:" + std::to_string(std::llround(*seconds * 1e6));
      return "d:" +
             hexOf(std::string_view(reinterpret_cast<const char*>(v.get_binary().data()), v.get_binary().size()));
    case Json::value_t::array: {
      std::string out = "[";
      for (const auto& item : v) out += (out.size() > 1 ? "," : "") + otherReaderText(item);
      return out + "]";
    }
    case Json::value_t::object: {
      std::string out = "{";
      for (const auto& [key, item] : v.items())
        out += (out.size() > 1 ? "," : "") + otherReaderText(Json(key)) + ":" + otherReaderText(item);
      return out + "}";
    }
    default:
      return "(no property-list value)";
  }
}

// One member of a dictionary at the top (an item of an array at the top is
// otherReaderText alone), as plist-values.py prints it.
inline std::string otherReaderMember(const std::string& key, const plat::Json& value) {
  return otherReaderText(plat::Json(key)) + ":" + otherReaderText(value);
}

// What plistlib read of the file, a line each; fails with its error when it
// refused the file.
inline ::testing::AssertionResult otherReaderLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
  const std::filesystem::path script = std::filesystem::path(VM_TESTS_DIR) / "support" / "plist-values.py";
  const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return ::testing::AssertionFailure() << "could not run " << command;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return ::testing::AssertionFailure() << command << " answered " << status << ": " << out;
  lines.clear();
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = std::min(out.find('\n', at), out.size());
    lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace other_reader
