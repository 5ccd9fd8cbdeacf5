#include "platform/foundation/PropertyList.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/PropertyListForms.h"
#include "platform/foundation/Utf8Text.h"

namespace plat::plist {

namespace forms {

const std::string kTooDeep = "nested deeper than " + std::to_string(limits::kMaxNesting) + " levels";
const std::string kTooMany = "more than " + std::to_string(limits::kMaxPropertyListValues) + " values";
const std::string kBadText = "a string or key holds a NUL byte or is not UTF-8";
const std::string kTooLong = "more than " + std::to_string(limits::kMaxPropertyListBytes) +
                             " bytes of texts and data once its shared objects are copied";
const std::string kDateOutOfRange = "a date beyond the years a property list holds";

bool isCleanText(std::string_view s) { return s.find('\0') == std::string_view::npos && utf8::isValid(s); }

// Far beyond any date a file holds, and small enough that a date's seconds,
// days and years stay within 64-bit integers on the way to its text.
constexpr double kDateBound = 0x1p62;

bool isDateInRange(double seconds) { return seconds > -kDateBound && seconds < kDateBound; }

}  // namespace forms

namespace {

using forms::isCleanText;
using forms::isDateInRange;

// Files of this process that did not read and could not be set aside (each
// is the only copy of what it held, and no write replaces it while it is
// there), and what was told of each: a write tried again at every change of
// a setting would otherwise repeat its log line as often.
class WrittenFiles {
 public:
  void hold(const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    held_.insert(path.lexically_normal());
  }
  bool holds(const std::filesystem::path& path) {
    const std::lock_guard lock(mutex_);
    const auto it = held_.find(path.lexically_normal());
    if (it == held_.end()) return false;
    if (files::exists(path)) return true;
    held_.erase(it);  // gone by another hand: nothing is left to lose
    return false;
  }
  // Logs what a write did not do, the first time it is said of the file.
  bool refuse(const std::filesystem::path& path, const std::string& what) {
    const std::lock_guard lock(mutex_);
    if (told_.emplace(path.lexically_normal(), what).second)
      logLine("property list: " + path.filename().string() + " " + what);
    return false;
  }

 private:
  std::mutex mutex_;
  std::set<std::filesystem::path> held_;
  std::set<std::pair<std::filesystem::path, std::string>> told_;
};

WrittenFiles& writtenFiles() { return Process::current().instance<WrittenFiles>(); }

enum class Refusal { None, NotAPropertyList, TooLarge };

std::string serialized(const Json& value, Format format, Refusal& refusal) {
  refusal = Refusal::None;
  if (!isPropertyList(value)) {
    refusal = Refusal::NotAPropertyList;
    return {};
  }
  std::string text = format == Format::Binary ? forms::writeBinary(value) : forms::writeXml(value);
  if (text.empty()) refusal = Refusal::TooLarge;
  return text;
}

}  // namespace

Json date(double secondsSince2001) {
  // The bits as they are, -0 and all: a date read from a binary list goes
  // back into the file it came from, and the host game may compare it.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &secondsSince2001, sizeof bits);
  std::vector<std::uint8_t> bytes(8);
  for (std::size_t k = 0; k < 8; ++k) bytes[k] = static_cast<std::uint8_t>(bits >> (56 - 8 * k));
  return Json::binary(std::move(bytes), kDateSubtype);
}

std::optional<double> dateSeconds(const Json& value) {
  if (!value.is_binary()) return std::nullopt;
  const auto& bytes = value.get_binary();
  if (!bytes.has_subtype() || bytes.subtype() != kDateSubtype || bytes.size() != 8) return std::nullopt;
  std::uint64_t bits = 0;
  for (const std::uint8_t b : bytes) bits = bits << 8 | b;
  double seconds = 0;
  std::memcpy(&seconds, &bits, sizeof seconds);
  if (!isDateInRange(seconds)) return std::nullopt;
  return seconds;
}

bool isPropertyList(const Json& value) {
  // Without recursion: the values come from anywhere in the library.
  std::vector<std::pair<const Json*, std::size_t>> pending{{&value, 0}};
  std::size_t values = 0;
  while (!pending.empty()) {
    const auto [item, depth] = pending.back();
    pending.pop_back();
    if (item->is_null() || item->is_discarded()) return false;
    if (++values > limits::kMaxPropertyListValues) return false;
    if (item->is_string() && !isCleanText(item->get_ref<const std::string&>())) return false;
    if (item->is_binary() && item->get_binary().has_subtype() && !dateSeconds(*item)) return false;
    if (!item->is_structured()) continue;
    if (depth + 1 > limits::kMaxNesting) return false;
    if (item->is_object()) {
      for (const auto& [key, child] : item->items()) {
        if (!isCleanText(key)) return false;
        pending.emplace_back(&child, depth + 1);
      }
    } else {
      for (const auto& child : *item) pending.emplace_back(&child, depth + 1);
    }
  }
  return true;
}

Cost memberCost(std::string_view key, const Json& value, Format format) {
  return format == Format::Binary ? forms::binaryMemberCost(key, value) : forms::xmlMemberCost(key, value);
}

bool dictionaryFits(const Cost& members, Format format) {
  return format == Format::Binary ? forms::binaryDictionaryFits(members) : forms::xmlDictionaryFits(members);
}

Reading readDocument(std::string_view data) {
  Reading r;
  if (data.empty()) {
    r.error = "an empty file";
    return r;
  }
  if (data.size() > limits::kMaxPropertyListBytes) {
    r.error = "larger than " + std::to_string(limits::kMaxPropertyListBytes) + " bytes";
    return r;
  }
  r.format = forms::isBinaryDocument(data) ? Format::Binary : Format::Xml;
  r.value = r.format == Format::Binary ? forms::readBinary(data, r.error) : forms::readXml(data, r.error);
  return r;
}

std::optional<Json> parse(std::string_view data) { return readDocument(data).value; }

std::optional<Json> read(const std::filesystem::path& path) {
  if (auto bytes = files::size(path); !bytes || *bytes > limits::kMaxPropertyListBytes) return std::nullopt;
  auto data = files::read(path);
  if (!data) return std::nullopt;
  return parse(*data);
}

std::optional<Json> readDictionarySettingBadAside(const std::filesystem::path& path, Format* form) {
  if (!files::exists(path)) return std::nullopt;
  std::string why;
  const auto bytes = files::size(path);
  if (!bytes) {
    why = "not a readable file";
  } else if (*bytes > limits::kMaxPropertyListBytes) {
    why = "larger than " + std::to_string(limits::kMaxPropertyListBytes) + " bytes";
  } else if (auto data = files::read(path); !data) {
    why = "not a readable file";
  } else {
    Reading r = readDocument(*data);
    if (r.value && r.value->is_object()) {
      if (form) *form = r.format;
      return std::move(r.value);
    }
    why = r.value ? "not a dictionary" : r.error;
  }
  // Beside any earlier bad copy, never over it: each may hold what a player
  // could still want back.
  const auto aside = files::keepAside(path);
  if (!aside) writtenFiles().hold(path);
  logLine("property list: " + path.filename().string() + " is unusable (" + why + "); " +
          (aside ? "kept aside as " + aside->filename().string() + " and read as absent"
                 : std::string("it could not be kept aside, is read as absent and is not written over")));
  return std::nullopt;
}

std::string serialize(const Json& value, Format format) {
  Refusal refusal = Refusal::None;
  return serialized(value, format, refusal);
}

bool write(const std::filesystem::path& path, const Json& value, Format format) {
  WrittenFiles& written = writtenFiles();
  if (written.holds(path))
    return written.refuse(path, "did not read and could not be kept aside; it is not written over");
  Refusal refusal = Refusal::None;
  const std::string text = serialized(value, format, refusal);
  if (refusal == Refusal::NotAPropertyList)
    return written.refuse(path, "is not written: it would hold a value that could not be read back");
  if (refusal == Refusal::TooLarge)
    return written.refuse(path, "is not written: it would be larger than " +
                                    std::to_string(limits::kMaxPropertyListBytes) + " bytes, which no start reads");
  if (!files::writeAtomically(path, text)) return written.refuse(path, "could not be written");
  return true;
}

}  // namespace plat::plist
