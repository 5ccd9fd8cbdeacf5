#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Utf8Text.h"

namespace plat::plist {

namespace {

struct PlistDeleter {
  void operator()(plist_t p) const { plist_free(p); }
};
using Owned = std::unique_ptr<void, PlistDeleter>;

const std::string kTooDeep = "nested deeper than " + std::to_string(limits::kMaxNesting) + " levels";
const std::string kTooMany = "more than " + std::to_string(limits::kMaxPropertyListValues) + " values";
const std::string kBadText = "a string or key holds a NUL byte or is not UTF-8";
const std::string kTooLong = "more than " + std::to_string(limits::kMaxPropertyListBytes) +
                             " bytes of texts and data once its shared objects are copied";

bool isCleanText(std::string_view s) { return s.find('\0') == std::string_view::npos && utf8::isValid(s); }

// --- Dates -------------------------------------------------------------------

// From 1970-01-01 to 2001-01-01, the dates' origin.
constexpr std::int64_t kSecondsTo2001 = 978'307'200;
// Far beyond any date a file holds, and small enough that a date's seconds,
// days and years stay within 64-bit integers on the way to its text.
constexpr double kDateBound = 0x1p62;
constexpr std::int64_t kYearBound = 200'000'000'000;
const std::string kDateOutOfRange = "a date beyond the years a property list holds";

bool isDateInRange(double seconds) { return seconds > -kDateBound && seconds < kDateBound; }

// Days from 1970-01-01 to a day of the proleptic Gregorian calendar; a day
// past its month's end runs on into the next, as the C library's calendar
// functions run it on.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDay {
  std::int64_t year;
  std::int64_t month;
  std::int64_t day;
};

CivilDay civilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
  const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, dayOfYear - (153 * shifted + 2) / 5 + 1};
}

// The XML form of a date: "2020-01-01T00:00:00Z", the year with at least
// four digits and a sign when before year 0, and the fraction of a second a
// binary list may hold, in as few digits as read back the same.
std::string dateText(double seconds) {
  const double whole = std::floor(seconds);
  const double fraction = seconds - whole;  // exact: `date` made it so
  const std::int64_t sinceUnix = static_cast<std::int64_t>(whole) + kSecondsTo2001;
  std::int64_t days = sinceUnix / 86400;
  std::int64_t rest = sinceUnix % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const CivilDay civil = civilFromDays(days);
  char buffer[96];
  int n = std::snprintf(buffer, sizeof buffer, "%s%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", civil.year < 0 ? "-" : "",
                        static_cast<long long>(civil.year < 0 ? -civil.year : civil.year),
                        static_cast<long long>(civil.month), static_cast<long long>(civil.day),
                        static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                        static_cast<long long>(rest % 60));
  std::string text(buffer, static_cast<std::size_t>(n));
  if (fraction > 0) {
    // "0.25" in the shortest form that reads back as the same fraction; the
    // smallest double has 324 zeros after the point, then its digits.
    char digits[400];
    const auto written = std::to_chars(digits, digits + sizeof digits, fraction, std::chars_format::fixed);
    text.append(digits + 1, written.ptr);
  }
  text += 'Z';
  return text;
}

enum class DateReading { Read, NotADate, OutOfRange };

// A date text as the XML form has it (see dateText), with blanks around it,
// fields of one or two digits and any number of digits in the year and the
// fraction, as the C library's time parser takes them.
DateReading readDateText(std::string_view text, double& seconds) {
  std::size_t at = 0;
  const auto blanks = [&] {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  };
  const auto number = [&](std::size_t most, std::int64_t& value) {
    const std::size_t from = at;
    value = 0;
    while (at < text.size() && at - from < most && std::isdigit(static_cast<unsigned char>(text[at])))
      value = value * 10 + (text[at++] - '0');
    return at > from;
  };
  const auto literal = [&](char c) { return at < text.size() && text[at++] == c; };
  blanks();
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!number(18, year)) return DateReading::NotADate;
  const bool yearTooLong = at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  if (!literal('-') || !number(2, month) || !literal('-') || !number(2, day) || !literal('T') || !number(2, hour) ||
      !literal(':') || !number(2, minute) || !literal(':') || !number(2, second))
    return DateReading::NotADate;
  double fraction = 0;
  if (at < text.size() && text[at] == '.') {
    const std::size_t from = at;
    ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == from + 1) return DateReading::NotADate;
    std::string digits = "0";
    digits.append(text.substr(from, at - from));
    std::from_chars(digits.data(), digits.data() + digits.size(), fraction, std::chars_format::fixed);
  }
  if (!literal('Z')) return DateReading::NotADate;
  blanks();
  if (at != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return DateReading::NotADate;
  if (yearTooLong || year > kYearBound) return DateReading::OutOfRange;
  const std::int64_t days = daysFromCivil(negative ? -year : year, month, day);
  const std::int64_t whole = days * 86400 + hour * 3600 + minute * 60 + second - kSecondsTo2001;
  seconds = static_cast<double>(whole) + fraction;
  return isDateInRange(seconds) ? DateReading::Read : DateReading::OutOfRange;
}

// --- XML, by its tags ------------------------------------------------------

bool isValueTag(std::string_view name) {
  for (std::string_view tag : {"array", "dict", "string", "integer", "real", "true", "false", "data", "date"})
    if (name == tag) return true;
  return false;
}

// The character an entity of a string or key names, appended to `out`; why
// not, when it names none. The forms XML writers use: the five named ones and
// character references in decimal or hexadecimal.
std::string appendEntity(std::string_view entity, std::string& out) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [name, c] : kNamed)
    if (entity == name) {
      out += c;
      return {};
    }
  const std::string unknown = "an entity that names no character in a string or key";
  if (entity.size() < 2 || entity[0] != '#') return unknown;
  const bool hex = entity[1] == 'x' || entity[1] == 'X';
  const std::string_view digits = entity.substr(hex ? 2 : 1);
  if (digits.empty()) return unknown;
  std::uint32_t cp = 0;
  for (const char c : digits) {
    const int d = c >= '0' && c <= '9'          ? c - '0'
                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                : -1;
    if (d < 0) return unknown;
    cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    if (cp > 0x10FFFF) return unknown;
  }
  if (cp == 0) return unknown;
  if (cp >= 0xD800 && cp <= 0xDFFF) return kBadText;
  appendUtf8(out, cp);
  return {};
}

// Where XML goes: into a text, or only counted, to learn what a value would
// cost a file without writing it. Past `cap` bytes it is full, and the writer
// stops: a file too large to be read is not worth finishing.
class XmlOut {
 public:
  explicit XmlOut(std::string* text, std::size_t cap = std::numeric_limits<std::size_t>::max())
      : text_(text), cap_(cap) {}
  void put(std::string_view s) {
    bytes_ += s.size();
    if (text_) text_->append(s);
  }
  void put(char c) {
    ++bytes_;
    if (text_) *text_ += c;
  }
  void tabs(std::size_t n) {
    bytes_ += n;
    if (text_) text_->append(n, '\t');
  }
  std::size_t bytes() const { return bytes_; }
  bool full() const { return bytes_ > cap_; }

 private:
  std::string* text_;
  std::size_t cap_;
  std::size_t bytes_ = 0;
};

// A CDATA section's own markers: what a text written as one costs beyond
// itself, and as much again for each "]]>" inside, which ends one section
// and begins the next.
constexpr std::size_t kCdataMarkers = 12;

void writeCdata(XmlOut& out, std::string_view text) {
  out.put("<![CDATA[");
  for (std::size_t at = 0;;) {
    const auto end = text.find("]]>", at);
    if (end == std::string_view::npos) {
      out.put(text.substr(at));
      break;
    }
    out.put(text.substr(at, end + 2 - at));
    out.put("]]><![CDATA[");
    at = end + 2;
  }
  out.put("]]>");
}

// A text with its entities resolved, appended to `out`; why not, when one
// names no character.
std::string resolveEntities(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      const auto next = text.find('&', i);
      const auto end = next == std::string_view::npos ? text.size() : next;
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    const auto semicolon = text.find(';', i);
    if (semicolon == std::string_view::npos) return "an entity that names no character in a string or key";
    if (std::string fault = appendEntity(text.substr(i + 1, semicolon - i - 1), out); !fault.empty()) return fault;
    i = semicolon + 1;
  }
  return {};
}

// Text of a string or key with its entities resolved, as one CDATA section
// (two where the text holds the section's end).
std::string resolvedText(std::string_view text, std::string& out) {
  std::string resolved;
  resolved.reserve(text.size());
  if (std::string fault = resolveEntities(text, resolved); !fault.empty()) return fault;
  XmlOut section(&out);
  writeCdata(section, resolved);
  return {};
}

// A date or an integer beyond the signed 64 bits, which libplist reads but
// cannot tell: its date reader answers 32-bit seconds (2100 and 0001 both come
// out as -2^31), and 18446744073709551615 reads as -1 did. Each goes to it as
// an array that begins with an integer saying which it is, 1 a date (then the
// bits of its seconds as a double) or 2 an integer read unsigned (then the
// integer as written); fromMarked reads them back.
std::string markedDate(double seconds) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &seconds, sizeof bits);
  return "<array><integer>1</integer><integer>" + std::to_string(bits) + "</integer></array>";
}

// Whether libplist reads an integer's text unsigned: when it has no minus
// sign, after blanks, and its value (read as the C library reads it, in
// decimal, octal or hexadecimal, saturating) is beyond the signed 64 bits.
bool readsUnsigned(std::string_view text) {
  if (text.find('&') != std::string_view::npos) return false;  // libplist reads no entity as a digit
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '-') return false;
  if (at < text.size() && text[at] == '+') ++at;
  const std::string digits(text.substr(at));
  return std::strtoull(digits.c_str(), nullptr, 0) > static_cast<std::uint64_t>(INT64_MAX);
}

// Where the element ends when a closing tag of `name` stands at `at`.
std::optional<std::size_t> closingTagEnd(std::string_view doc, std::size_t at, std::string_view name) {
  const std::string_view rest = doc.substr(at);
  if (!rest.starts_with("</") || !rest.substr(2).starts_with(name)) return std::nullopt;
  std::size_t end = at + 2 + name.size();
  while (end < doc.size() && std::isspace(static_cast<unsigned char>(doc[end]))) ++end;
  if (end >= doc.size() || doc[end] != '>') return std::nullopt;
  return end + 1;
}

// The text of an element of `name` whose content begins at `from`, with the
// comments inside left out (libplist joins the text around them), and where
// the element ends; none when it holds anything else (CDATA, an element) or
// does not end.
struct ElementText {
  std::string text;
  std::size_t end = 0;
};
std::optional<ElementText> plainElementText(std::string_view doc, std::size_t from, std::string_view name) {
  ElementText found;
  for (std::size_t at = from;;) {
    const std::size_t textEnd = std::min(doc.find('<', at), doc.size());
    found.text.append(doc.substr(at, textEnd - at));
    if (doc.substr(textEnd).starts_with("<!--")) {
      const auto close = doc.find("-->", textEnd + 4);
      if (close == std::string_view::npos) return std::nullopt;
      at = close + 3;
      continue;
    }
    const auto end = closingTagEnd(doc, textEnd, name);
    if (!end) return std::nullopt;
    found.end = *end;
    return found;
  }
}

// Members of a container in one array of the document given to libplist (its
// arrays' first allocation).
constexpr std::size_t kXmlChunk = 128;

// An XML document checked by its tags outside comments, CDATA and
// declarations (its nesting and values, and that dictionaries hold keys and
// values in turn), and written anew for libplist in a form it reads in linear
// time: its XML reader looks every key of a dictionary up among those read
// before, in time that grows with them (keys of one hash, which are easy to
// make, all fall in one chain), and moves the rest of a string at each entity
// it resolves. So every dictionary becomes an array that begins with <true/>
// (an array, with <false/>), its keys strings, and the entities of strings
// and keys are resolved here, into CDATA; fromMarked reads the marks back,
// as it reads the dates and the integers read unsigned (see markedDate).
// The members follow the mark in arrays of kXmlChunk each: libplist grows an
// array by a fixed step, and an allocator that copies a block at every
// growth would copy a long array as many times as it has steps.
//
// A literal NUL is refused here: XML has none, and libplist would keep it
// inside a key, where reading the key aborts.
std::string rewriteXml(std::string_view doc, std::string& out) {
  if (doc.find('\0') != std::string_view::npos) return "a NUL byte in an XML property list";
  struct Open {
    bool isDict;
    bool expectsKey;
    std::size_t children;
  };
  std::vector<Open> open;
  std::size_t values = 0;
  out.clear();
  out.reserve(doc.size() + doc.size() / 8);
  // Inside a string or key: the element's name, and where its text began.
  std::string_view textElement;
  std::string pendingText;
  bool textNeedsResolving = false;
  std::size_t i = 0;
  std::size_t copiedTo = 0;  // what before it is in `out` or dropped
  const auto copyTo = [&](std::size_t at) {
    if (!textElement.empty()) {
      pendingText.append(doc.substr(copiedTo, at - copiedTo));
      textNeedsResolving =
          textNeedsResolving || doc.substr(copiedTo, at - copiedTo).find('&') != std::string_view::npos;
    } else {
      out.append(doc.substr(copiedTo, at - copiedTo));
    }
    copiedTo = at;
  };
  // Text of a string or key up to here goes out, resolved where it has to be.
  const auto flushText = [&]() -> std::string {
    if (pendingText.empty()) return {};
    if (textNeedsResolving) {
      if (std::string fault = resolvedText(pendingText, out); !fault.empty()) return fault;
    } else {
      out += pendingText;
    }
    pendingText.clear();
    textNeedsResolving = false;
    return {};
  };
  const auto skipPast = [&](std::size_t from, std::string_view end) {
    const auto at = doc.find(end, from);
    return at == std::string_view::npos ? doc.size() : at + end.size();
  };
  while ((i = doc.find('<', i)) != std::string_view::npos) {
    copyTo(i);
    const std::string_view rest = doc.substr(i);
    if (rest.starts_with("<!--")) {
      // Dropped: inside a string it would only split the text.
      i = copiedTo = skipPast(i + 4, "-->");
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      const std::size_t end = skipPast(i + 9, "]]>");
      if (!textElement.empty()) {
        if (std::string fault = flushText(); !fault.empty()) return fault;
      }
      out.append(doc.substr(i, end - i));
      i = copiedTo = end;
      continue;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      if (!textElement.empty()) return "an element inside a string or key";
      const std::size_t end = skipPast(i + 2, rest.starts_with("<?") ? "?>" : ">");
      out.append(doc.substr(i, end - i));
      i = copiedTo = end;
      continue;
    }
    const std::size_t tagStart = i;
    const bool closing = rest.starts_with("</");
    const std::size_t nameStart = i + (closing ? 2 : 1);
    std::size_t nameEnd = nameStart;
    while (nameEnd < doc.size() && std::isalpha(static_cast<unsigned char>(doc[nameEnd]))) ++nameEnd;
    const auto close = doc.find('>', nameEnd);
    if (close == std::string_view::npos) {
      out.append(doc.substr(i));  // unfinished: libplist refuses it
      return {};
    }
    // A name that goes on past its letters ("<dict2>") is none of the above.
    const bool nameEnds = std::string_view(" \t\r\n/>").find(doc[nameEnd]) != std::string_view::npos;
    const std::string_view name = nameEnds ? doc.substr(nameStart, nameEnd - nameStart) : std::string_view();
    const bool selfClosing = !closing && doc[close - 1] == '/';
    i = copiedTo = close + 1;

    if (!textElement.empty()) {
      if (!closing || name != textElement) return "an element inside a string or key";
      if (std::string fault = flushText(); !fault.empty()) return fault;
      out += "</string>";
      textElement = {};
      continue;
    }
    if (closing) {
      const bool isDict = name == "dict";
      if (isDict || name == "array") {
        if (open.empty() || open.back().isDict != isDict) return "a closing tag that does not match";
        open.pop_back();
        out += "</array></array>";
      } else {
        out.append(doc.substr(tagStart, close + 1 - tagStart));
      }
      continue;
    }
    // As libplist reads a dictionary: a key, then any value (a key there is a
    // string, as it is outside dictionaries), in turn; a last key without its
    // value is left out. So every key but one in a key slot is a value, and
    // counts as one.
    const bool isKey = name == "key";
    bool isValue = isKey || isValueTag(name);
    if (isValue && !open.empty()) {
      Open& parent = open.back();
      if (parent.isDict) {
        if (parent.expectsKey && !isKey) return "a member of a dictionary without its key";
        if (parent.expectsKey && selfClosing) return "a key without its name";
        isValue = !parent.expectsKey;
        parent.expectsKey = !parent.expectsKey;
      }
      if (parent.children > 0 && parent.children % kXmlChunk == 0) out += "</array><array>";
      ++parent.children;
    }
    if (isValue && ++values > limits::kMaxPropertyListValues) return kTooMany;
    const bool container = name == "array" || name == "dict";
    if (container) {
      out += name == "dict" ? "<array><true/>" : "<array><false/>";
      if (selfClosing) {
        out += "</array>";
      } else {
        if (open.size() + 1 > limits::kMaxNesting) return kTooDeep;
        open.push_back({name == "dict", true, 0});
        out += "<array>";
      }
    } else if (isKey || name == "string") {
      out += selfClosing ? "<string/>" : "<string>";
      if (!selfClosing) textElement = name;
    } else if (name == "date") {
      if (selfClosing) {
        out += markedDate(0);  // as libplist reads an empty date: the origin
        continue;
      }
      const auto element = plainElementText(doc, i, name);
      if (!element) return "a date that is not plain text";
      std::string text;
      if (std::string fault = resolveEntities(element->text, text); !fault.empty()) return fault;
      // What is no date libplist reads as 1970-01-01, and so it stays.
      double seconds = -static_cast<double>(kSecondsTo2001);
      if (readDateText(text, seconds) == DateReading::OutOfRange) return kDateOutOfRange;
      out += markedDate(seconds);
      i = copiedTo = element->end;
    } else if (name == "integer" && !selfClosing) {
      const auto element = plainElementText(doc, i, name);
      if (element && readsUnsigned(element->text)) {
        out += "<array><integer>2</integer><integer>" + element->text + "</integer></array>";
        i = copiedTo = element->end;
      } else {
        out.append(doc.substr(tagStart, close + 1 - tagStart));
      }
    } else {
      out.append(doc.substr(tagStart, close + 1 - tagStart));
    }
  }
  copyTo(doc.size());
  if (!textElement.empty()) out += pendingText;  // unfinished: libplist refuses it
  return {};
}

// --- Binary, by its object table ---------------------------------------------

std::optional<std::uint64_t> bigEndian(std::string_view doc, std::uint64_t at, std::uint64_t bytes) {
  if (bytes == 0 || bytes > 8 || at > doc.size() || doc.size() - at < bytes) return std::nullopt;
  std::uint64_t v = 0;
  for (std::uint64_t k = 0; k < bytes; ++k) v = (v << 8) | static_cast<unsigned char>(doc[at + k]);
  return v;
}

// A binary document, read here rather than by libplist, whose reader keeps a
// date in whole seconds of 32 bits and an integer's width where no reader can
// ask for it. It takes what libplist takes and no more: booleans, integers of
// 1, 2, 4, 8 (signed) and 16 bytes (of which the last 8, unsigned), reals of
// 4 and 8 bytes, dates, data, ASCII and UTF-16 texts, arrays, sets (as
// arrays) and dictionaries keyed by texts.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view doc) : doc_(doc) {}

  std::optional<Json> read(std::string& error) {
    error = check();
    if (!error.empty()) return std::nullopt;
    return value(top_, error);
  }

 private:
  // Nesting, values and texts of a binary document, walked without recursion
  // over its object table. Objects reached again count again, as they are
  // copied into each place; their measures are kept, so the walk itself
  // stays linear. Their bytes count again too: a file can name one long text
  // a million times, and the value read would hold every copy. A list that
  // shares nothing holds no more bytes than its file, so the file's limit
  // bounds both.
  std::string check() {
    constexpr std::size_t kTrailer = 32;
    if (doc_.size() < 8 + kTrailer) return "a truncated binary property list";
    const std::uint64_t trailer = doc_.size() - kTrailer;
    offsetSize_ = static_cast<unsigned char>(doc_[trailer + 6]);
    refSize_ = static_cast<unsigned char>(doc_[trailer + 7]);
    const std::uint64_t objects = *bigEndian(doc_, trailer + 8, 8);
    const std::uint64_t top = *bigEndian(doc_, trailer + 16, 8);
    table_ = *bigEndian(doc_, trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || objects == 0 || top >= objects ||
        table_ < 8 || table_ > trailer || objects > (trailer - table_) / offsetSize_)
      return "a binary property list with a broken trailer";
    // Every object is a value or a dictionary's key, and a dictionary has no
    // more keys than values.
    if (objects > 2 * limits::kMaxPropertyListValues) return kTooMany;
    objects_ = objects;
    top_ = top;
    height_.assign(objects, 0);
    values_.assign(objects, 0);
    bytes_.assign(objects, 0);
    state_.assign(objects, kNew);
    return walk(top);
  }

  enum State : std::uint8_t { kNew, kOpen, kDone };
  struct Object {
    unsigned type = 0;
    std::uint64_t count = 0;
    std::uint64_t body = 0;  // where its bytes or references begin
  };
  struct Frame {
    std::uint64_t index;
    Object object;
    std::uint64_t references;
    std::uint64_t next = 0;
    std::uint64_t height = 0;  // deepest child
    std::uint64_t values = 1;  // itself
    std::uint64_t bytes = 0;   // of the texts and data inside
  };

  static bool isContainer(unsigned type) { return type == 0xA || type == 0xC || type == 0xD; }

  std::optional<Object> objectAt(std::uint64_t index) const {
    const auto offset = bigEndian(doc_, table_ + index * offsetSize_, offsetSize_);
    if (!offset || *offset < 8 || *offset >= table_) return std::nullopt;
    const auto marker = static_cast<unsigned char>(doc_[*offset]);
    Object o{static_cast<unsigned>(marker >> 4), static_cast<std::uint64_t>(marker & 0x0F), *offset + 1};
    const bool counted = isContainer(o.type) || (o.type >= 0x4 && o.type <= 0x7);
    if (counted && o.count == 0x0F) {
      // The count follows as an integer object: marker 0x1n, then 2^n bytes.
      const auto intMarker = bigEndian(doc_, o.body, 1);
      if (!intMarker || (*intMarker >> 4) != 0x1 || (*intMarker & 0x0F) > 3) return std::nullopt;
      const std::uint64_t bytes = std::uint64_t{1} << (*intMarker & 0x0F);
      const auto count = bigEndian(doc_, o.body + 1, bytes);
      if (!count) return std::nullopt;
      o.count = *count;
      o.body += 1 + bytes;
    }
    if (o.body > table_) return std::nullopt;
    return o;
  }

  std::uint64_t referencesOf(const Object& o) const {
    if (!isContainer(o.type)) return 0;
    return o.type == 0xD ? o.count * 2 : o.count;  // a dictionary's keys, then its values
  }

  // ASCII (0x5) and UTF-16 (0x6) texts become keys and strings; libplist
  // takes a NUL in either, and aborts reading it back as a key.
  std::string checkText(const Object& o) const {
    const std::uint64_t room = table_ - o.body;
    if (o.type == 0x5 || o.type == 0x7) {
      if (o.count > room) return "a string past the end of the objects";
      const std::string_view text = doc_.substr(o.body, o.count);
      if (o.type == 0x5 && std::any_of(text.begin(), text.end(), [](char c) { return c == 0 || (c & 0x80); }))
        return kBadText;
      if (o.type == 0x7 && !isCleanText(text)) return kBadText;
    } else if (o.type == 0x6) {
      if (o.count > room / 2) return "a string past the end of the objects";
      bool expectLow = false;
      for (std::uint64_t k = 0; k < o.count; ++k) {
        const std::uint64_t unit = *bigEndian(doc_, o.body + 2 * k, 2);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (unit == 0 || low != expectLow) return kBadText;
        expectLow = high;
      }
      if (expectLow) return kBadText;
    }
    return {};
  }

  // Adds a measured child to its parent, the one its last reference named;
  // `path` counts the containers down to the parent. A dictionary's keys are
  // no values, as in the XML form and as the writers count them.
  std::string fold(Frame& parent, std::uint64_t child, std::size_t path) {
    parent.height = std::max(parent.height, height_[child]);
    if (path + height_[child] > limits::kMaxNesting) return kTooDeep;
    const bool isKey = parent.object.type == 0xD && parent.next <= parent.object.count;
    // Refused before its values, uncounted, would be built.
    if (isKey && height_[child] != 0) return "a dictionary key that is not a text";
    if (!isKey) parent.values += values_[child];
    if (parent.values > limits::kMaxPropertyListValues) return kTooMany;
    parent.bytes += bytes_[child];
    if (parent.bytes > limits::kMaxPropertyListBytes) return kTooLong;
    return {};
  }

  std::string open(std::uint64_t index, std::vector<Frame>& path) {
    const auto o = objectAt(index);
    if (!o) return "a binary property list with an object out of place";
    if (!isContainer(o->type)) {
      if (std::string fault = checkText(*o); !fault.empty()) return fault;
      state_[index] = kDone;
      values_[index] = 1;
      // As the file holds them; within the file, so no sum of a million overflows.
      if (o->type >= 0x4 && o->type <= 0x7) bytes_[index] = o->type == 0x6 ? o->count * 2 : o->count;
      if (bytes_[index] > limits::kMaxPropertyListBytes) return kTooLong;
      return {};
    }
    // Checked before it is doubled for a dictionary, which could wrap it round.
    const std::uint64_t perMember = o->type == 0xD ? 2 : 1;
    if (o->count > (table_ - o->body) / refSize_ / perMember) return "a container past the end of the objects";
    const std::uint64_t references = referencesOf(*o);
    if (path.size() + 1 > limits::kMaxNesting) return kTooDeep;
    state_[index] = kOpen;
    path.push_back(Frame{index, *o, references});
    return {};
  }

  std::string walk(std::uint64_t top) {
    std::vector<Frame> path;
    if (std::string fault = open(top, path); !fault.empty()) return fault;
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.next < frame.references) {
        const auto child = bigEndian(doc_, frame.object.body + frame.next++ * refSize_, refSize_);
        if (!child || *child >= objects_) return "a binary property list refers to an object that is not there";
        if (state_[*child] == kOpen) return "a binary property list contains itself";
        if (state_[*child] == kNew) {
          if (std::string fault = open(*child, path); !fault.empty()) return fault;
          if (state_[*child] == kOpen) continue;  // measured once its own children are
        }
        if (std::string fault = fold(path.back(), *child, path.size()); !fault.empty()) return fault;
        continue;
      }
      const Frame done = frame;
      path.pop_back();
      state_[done.index] = kDone;
      height_[done.index] = done.height + 1;
      values_[done.index] = done.values;
      bytes_[done.index] = done.bytes;
      if (!path.empty())
        if (std::string fault = fold(path.back(), done.index, path.size()); !fault.empty()) return fault;
    }
    return {};
  }

  // The object's bytes, when they lie before the offset table.
  std::optional<std::string_view> bytesOf(const Object& o, std::uint64_t bytes) const {
    if (bytes > table_ - o.body) return std::nullopt;
    return doc_.substr(o.body, bytes);
  }

  static std::string utf8OfUtf16(std::string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t k = 0; k + 1 < units.size(); k += 2) {
      std::uint32_t unit = *bigEndian(units, k, 2);
      // Surrogates come in pairs: the walk checked it.
      if (unit >= 0xD800 && unit <= 0xDBFF && k + 3 < units.size()) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (*bigEndian(units, k + 2, 2) - 0xDC00);
        k += 2;
      }
      appendUtf8(text, unit);
    }
    return text;
  }

  // Recursive, but only over objects whose nesting the walk has measured.
  std::optional<Json> value(std::uint64_t index, std::string& error) const {
    const auto o = objectAt(index);
    if (!o) {
      error = "a binary property list with an object out of place";
      return std::nullopt;
    }
    const auto past = [&error]() -> std::optional<Json> {
      error = "a value past the end of the objects";
      return std::nullopt;
    };
    switch (o->type) {
      case 0x0:
        if (o->count == 0x8 || o->count == 0x9) return Json(o->count == 0x9);
        break;
      case 0x1: {
        if (o->count > 4) break;
        const auto bytes = bytesOf(*o, std::uint64_t{1} << o->count);
        if (!bytes) return past();
        // Fewer than 8 bytes are never negative, 8 are signed, and 16 are
        // written for what is beyond the signed 64 bits.
        const std::uint64_t v =
            *bigEndian(*bytes, bytes->size() == 16 ? 8 : 0, std::min<std::size_t>(8, bytes->size()));
        if (bytes->size() == 16 && v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
          return Json(v);
        return Json(static_cast<std::int64_t>(v));
      }
      case 0x2:
      case 0x3: {
        if (o->count != 3 && !(o->type == 0x2 && o->count == 2)) break;
        const auto bytes = bytesOf(*o, std::uint64_t{1} << o->count);
        if (!bytes) return past();
        const std::uint64_t bits = *bigEndian(*bytes, 0, bytes->size());
        double d = 0;
        if (bytes->size() == 4) {
          float f = 0;
          const auto narrow = static_cast<std::uint32_t>(bits);
          std::memcpy(&f, &narrow, sizeof f);
          d = f;
        } else {
          std::memcpy(&d, &bits, sizeof d);
        }
        if (o->type == 0x2) return Json(d);
        if (!isDateInRange(d)) {
          error = kDateOutOfRange;
          return std::nullopt;
        }
        return date(d);
      }
      case 0x4: {
        const auto bytes = bytesOf(*o, o->count);
        if (!bytes) return past();
        return Json::binary(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
      }
      case 0x5:
        return Json(std::string(doc_.substr(o->body, o->count)));  // checked by the walk
      case 0x6:
        return Json(utf8OfUtf16(doc_.substr(o->body, o->count * 2)));
      case 0xA:
      case 0xC:
      case 0xD: {
        const bool isDict = o->type == 0xD;
        std::vector<std::pair<std::string, Json>> members;
        Json out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        // At most a million: the walk counted every child.
        if (isDict) {
          members.reserve(o->count);
        } else {
          items.reserve(o->count);
        }
        const auto child = [&](std::uint64_t slot) { return *bigEndian(doc_, o->body + slot * refSize_, refSize_); };
        for (std::uint64_t k = 0; k < o->count; ++k) {
          std::optional<Json> key;
          if (isDict) {
            key = value(child(k), error);
            if (!key) return std::nullopt;
            if (!key->is_string()) {
              error = "a dictionary key that is not a text";
              return std::nullopt;
            }
          }
          auto item = value(child(isDict ? o->count + k : k), error);
          if (!item) return std::nullopt;
          if (isDict) {
            members.emplace_back(std::move(key->get_ref<std::string&>()), std::move(*item));
          } else {
            items.push_back(std::move(*item));
          }
        }
        if (isDict) return jsonObjectOf(std::move(members));
        return out;
      }
      default:
        break;
    }
    error = "a value property lists of this kind do not hold";
    return std::nullopt;
  }

  std::string_view doc_;
  unsigned offsetSize_ = 0;
  unsigned refSize_ = 0;
  std::uint64_t table_ = 0;
  std::uint64_t objects_ = 0;
  std::uint64_t top_ = 0;
  std::vector<std::uint64_t> height_;
  std::vector<std::uint64_t> values_;
  std::vector<std::uint64_t> bytes_;
  std::vector<State> state_;
};

// --- Conversion --------------------------------------------------------------

// Text of a string or key node, length and all; why not, when it is no clean text.
std::optional<std::string> plistText(plist_t node, std::string& error) {
  // The length-aware accessor: the copying one asserts that the text has no NUL.
  uint64_t length = 0;
  const char* s = plist_get_string_ptr(node, &length);
  const std::string_view text = s ? std::string_view(s, length) : std::string_view();
  if (!isCleanText(text)) {
    error = kBadText;
    return std::nullopt;
  }
  return std::string(text);
}

std::optional<Json> toJson(plist_t node, std::string& error);

// A date or an integer read unsigned, as markedDate and rewriteXml give them.
std::optional<Json> fromMarkedScalar(plist_t node, std::string& error) {
  plist_t kind = plist_array_get_item(node, 0);
  plist_t value = plist_array_get_size(node) == 2 ? plist_array_get_item(node, 1) : nullptr;
  if (!value || plist_get_node_type(value) != PLIST_UINT) {
    error = "not a property list";
    return std::nullopt;
  }
  uint64_t which = 0;
  uint64_t v = 0;
  plist_get_uint_val(kind, &which);
  plist_get_uint_val(value, &v);
  if (which == 1) {
    double seconds = 0;
    std::memcpy(&seconds, &v, sizeof seconds);
    return date(seconds);
  }
  return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? Json(v)
                                                                                  : Json(static_cast<std::int64_t>(v));
}

// A container of an XML document as rewriteXml gives it: <true/> for a
// dictionary or <false/> for an array, then arrays of its members, a
// dictionary's keys and values in turn.
std::optional<Json> fromMarked(plist_t node, std::string& error) {
  const uint32_t n = plist_array_get_size(node);
  plist_t head = n > 0 ? plist_array_get_item(node, 0) : nullptr;
  if (head && plist_get_node_type(head) == PLIST_UINT) return fromMarkedScalar(node, error);
  if (!head || plist_get_node_type(head) != PLIST_BOOLEAN) {
    error = "not a property list";
    return std::nullopt;
  }
  uint8_t isDict = 0;
  plist_get_bool_val(head, &isDict);
  std::vector<std::pair<std::string, Json>> members;
  Json out = Json::array();
  auto& items = out.get_ref<Json::array_t&>();
  std::optional<std::string> key;
  for (uint32_t c = 1; c < n; ++c) {
    plist_t chunk = plist_array_get_item(node, c);
    if (plist_get_node_type(chunk) != PLIST_ARRAY) {
      error = "not a property list";
      return std::nullopt;
    }
    const uint32_t size = plist_array_get_size(chunk);
    for (uint32_t i = 0; i < size; ++i) {
      plist_t item = plist_array_get_item(chunk, i);
      if (isDict && !key) {
        if (plist_get_node_type(item) != PLIST_STRING) {
          error = "not a property list";
          return std::nullopt;
        }
        key = plistText(item, error);
        if (!key) return std::nullopt;
        continue;
      }
      auto value = toJson(item, error);
      if (!value) return std::nullopt;
      if (isDict) {
        members.emplace_back(std::move(*key), std::move(*value));
        key.reset();
      } else {
        items.push_back(std::move(*value));
      }
    }
  }
  // A last key without its value is left out, as libplist leaves it.
  if (isDict) return jsonObjectOf(std::move(members));
  return out;
}

// A node of an XML document as rewriteXml gives it (see fromMarked): no
// dictionary and no date reaches libplist as one. Recursive, but only over
// documents whose nesting was checked above.
std::optional<Json> toJson(plist_t node, std::string& error) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return Json(b != 0);
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      // libplist keeps negative integers as their two's complement in a uint
      // node; those it reads unsigned come marked.
      return Json(static_cast<int64_t>(v));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return Json(d);
    }
    case PLIST_STRING: {
      auto text = plistText(node, error);
      if (!text) return std::nullopt;
      return Json(std::move(*text));
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      Json::binary_t bin(std::vector<uint8_t>(bytes, bytes + length));
      std::free(bytes);
      return Json::binary(std::move(bin));
    }
    case PLIST_ARRAY:
      return fromMarked(node, error);
    default:
      error = "a value property lists of this kind do not hold";
      return std::nullopt;
  }
}

// --- XML, written ------------------------------------------------------------

const std::string kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
// What a dictionary document holds besides its members.
const std::size_t kDictionaryDocumentBytes = kXmlHeader.size() + std::string_view("<dict>\n</dict>\n</plist>\n").size();

// The XML form, byte for byte as libplist writes it (its header, a tab per
// level, only "<", ">" and "&" escaped, reals as "%.17g", data in base64
// lines that shorten with the indent up to eight levels), but written straight
// from the value: libplist builds a dictionary by looking every key up among
// those added before, and keys of one hash, which a file can be made of, all
// fall in one chain, so a file of tens of thousands of them took minutes to
// write. Dates as the XML form has them (dateText), which libplist writes
// alike from 1000 to 9999 and in whole seconds; integers beyond the signed
// 64 bits unsigned, as libplist writes those it read so. The shorter form
// writes a text as a CDATA section where escaping would cost more than the
// section's markers. Recursive, but only over values isPropertyList has
// measured.
class XmlWriter {
 public:
  XmlWriter(XmlOut& out, bool shorter) : out_(out), shorter_(shorter) {}

  void document(const Json& value) {
    out_.put(kXmlHeader);
    node(value, 0);
    out_.put("</plist>\n");
  }

  // A member of the document's dictionary.
  void member(std::string_view key, const Json& value) {
    text("key", key, 1);
    node(value, 1);
  }

  std::size_t values() const { return values_; }

 private:
  void indent(std::size_t depth) { out_.tabs(depth); }

  void open(std::string_view tag) {
    out_.put('<');
    out_.put(tag);
    out_.put('>');
  }

  void close(std::string_view tag) {
    out_.put("</");
    out_.put(tag);
    out_.put(">\n");
  }

  // Where the next character XML escapes stands, from `from` on.
  static std::size_t nextEscaped(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size(); ++i)
      if (s[i] == '<' || s[i] == '>' || s[i] == '&') return i;
    return std::string_view::npos;
  }

  // YES when the text costs less as a CDATA section than escaped.
  static bool cdataIsShorter(std::string_view s) {
    std::size_t escapes = 0;
    std::size_t sections = 1;
    for (std::size_t i = nextEscaped(s, 0); i != std::string_view::npos; i = nextEscaped(s, i + 1)) {
      escapes += s[i] == '&' ? 4 : 3;
      if (s[i] == '>' && i >= 2 && s[i - 1] == ']' && s[i - 2] == ']') ++sections;
    }
    return kCdataMarkers * sections < escapes;
  }

  void text(std::string_view tag, std::string_view s, std::size_t depth) {
    indent(depth);
    open(tag);
    if (shorter_ && cdataIsShorter(s)) {
      writeCdata(out_, s);
    } else {
      std::size_t from = 0;
      for (std::size_t i = nextEscaped(s, 0); i != std::string_view::npos && !out_.full(); i = nextEscaped(s, from)) {
        out_.put(s.substr(from, i - from));
        out_.put(s[i] == '<' ? "&lt;" : s[i] == '>' ? "&gt;" : "&amp;");
        from = i + 1;
      }
      out_.put(s.substr(from));
    }
    close(tag);
  }

  void scalar(std::string_view tag, std::string_view content, std::size_t depth) {
    indent(depth);
    open(tag);
    out_.put(content);
    close(tag);
  }

  static std::string real(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    if (d == 0.0) return "0.0";
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.17g", d);
    std::string s(buffer, static_cast<std::size_t>(n));
    // A decimal comma of the C library's locale is written as a point.
    for (char& c : s) {
      if (c == '.') break;
      if (c == ',') {
        c = '.';
        break;
      }
    }
    return s;
  }

  void data(const Json::binary_t& bytes, std::size_t depth) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    indent(depth);
    out_.put("<data>\n");
    // Lines of at most 76 columns, a tab counted as eight, indented as deep
    // as eight levels at most.
    const std::size_t lineIndent = std::min<std::size_t>(depth, 8);
    const std::size_t perLine = (76 - lineIndent * 8) / 4 * 3;
    for (std::size_t at = 0; at < bytes.size(); at += perLine) {
      indent(lineIndent);
      const std::size_t end = std::min(bytes.size(), at + perLine);
      for (std::size_t i = at; i < end; i += 3) {
        const std::size_t n = std::min<std::size_t>(3, end - i);
        const std::uint32_t group = std::uint32_t{bytes[i]} << 16 | (n > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (n > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        const char quad[4] = {kDigits[group >> 18 & 0x3F], kDigits[group >> 12 & 0x3F],
                              n > 1 ? kDigits[group >> 6 & 0x3F] : '=', n > 2 ? kDigits[group & 0x3F] : '='};
        out_.put(std::string_view(quad, 4));
      }
      out_.put('\n');
    }
    indent(depth);
    out_.put("</data>\n");
  }

  void node(const Json& v, std::size_t depth) {
    ++values_;
    switch (v.type()) {
      case Json::value_t::boolean:
        indent(depth);
        out_.put(v.get<bool>() ? "<true/>\n" : "<false/>\n");
        return;
      case Json::value_t::number_integer:
        scalar("integer", std::to_string(v.get<std::int64_t>()), depth);
        return;
      case Json::value_t::number_unsigned:
        scalar("integer", std::to_string(v.get<std::uint64_t>()), depth);
        return;
      case Json::value_t::number_float:
        scalar("real", real(v.get<double>()), depth);
        return;
      case Json::value_t::string:
        text("string", v.get_ref<const std::string&>(), depth);
        return;
      case Json::value_t::binary:
        if (const auto seconds = dateSeconds(v)) {
          scalar("date", dateText(*seconds), depth);
        } else {
          data(v.get_binary(), depth);
        }
        return;
      case Json::value_t::array:
      case Json::value_t::object: {
        const bool isDict = v.is_object();
        const std::string_view tag = isDict ? "dict" : "array";
        indent(depth);
        out_.put('<');
        out_.put(tag);
        if (v.empty()) {
          out_.put("/>\n");
          return;
        }
        out_.put(">\n");
        for (auto item = v.begin(); item != v.end() && !out_.full(); ++item) {
          if (isDict) text("key", item.key(), depth + 1);
          node(item.value(), depth + 1);
        }
        indent(depth);
        close(tag);
        return;
      }
      default:
        return;  // isPropertyList lets nothing else through
    }
  }

  XmlOut& out_;
  const bool shorter_;
  std::size_t values_ = 0;
};

// --- Binary, written -----------------------------------------------------------

// Bytes of a big-endian number that holds every value up to `largest`.
std::size_t widthFor(std::uint64_t largest) {
  return largest <= 0xFF ? 1 : largest <= 0xFFFF ? 2 : largest <= 0xFFFFFFFF ? 4 : 8;
}

void appendBigEndian(std::string& out, std::uint64_t v, std::size_t bytes) {
  for (std::size_t k = bytes; k > 0; --k) out += static_cast<char>(v >> (8 * (k - 1)) & 0xFF);
}

// The binary form, every value an object of its own (no sharing), numbered
// breadth first so that each object's children are numbered as it is written.
class BinaryWriter {
 public:
  std::string document(const Json& value) {
    // Every value and key, in the order they are numbered.
    std::vector<Item> items{{&value, nullptr}};
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Json* v = items[i].value;
      if (!v || !v->is_structured()) continue;
      if (v->is_object()) {
        for (const auto& [key, child] : v->items()) items.push_back({nullptr, &key});
        for (const auto& [key, child] : v->items()) items.push_back({&child, nullptr});
      } else {
        for (const auto& child : *v) items.push_back({&child, nullptr});
      }
    }
    refSize_ = widthFor(items.size() - 1);
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    offsets.reserve(items.size());
    std::uint64_t next = 1;  // the number of the next child
    for (const Item& item : items) {
      offsets.push_back(out.size());
      if (item.key) {
        text(out, *item.key);
      } else {
        object(out, *item.value, next);
      }
    }
    const std::uint64_t table = out.size();
    const std::size_t offsetSize = widthFor(table);
    for (const std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
    out.append(6, '\0');
    out += static_cast<char>(offsetSize);
    out += static_cast<char>(refSize_);
    appendBigEndian(out, items.size(), 8);
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, table, 8);
    return out;
  }

 private:
  struct Item {
    const Json* value;
    const std::string* key;
  };

  static void marker(std::string& out, unsigned type, std::uint64_t count) {
    if (count < 0xF) {
      out += static_cast<char>(type << 4 | count);
      return;
    }
    out += static_cast<char>(type << 4 | 0xF);
    integer(out, count);
  }

  static void integer(std::string& out, std::uint64_t v) {
    const std::size_t bytes = widthFor(v);
    out += static_cast<char>(0x10 | (bytes == 1 ? 0 : bytes == 2 ? 1 : bytes == 4 ? 2 : 3));
    appendBigEndian(out, v, bytes);
  }

  static void text(std::string& out, const std::string& s) {
    if (std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; })) {
      marker(out, 0x5, s.size());
      out += s;
      return;
    }
    // UTF-16 of UTF-8 that isPropertyList has checked.
    std::string units;
    for (std::size_t i = 0; i < s.size();) {
      const auto lead = static_cast<unsigned char>(s[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      std::uint32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
      for (std::size_t k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      i += length;
      if (cp >= 0x10000) {
        appendBigEndian(units, 0xD800 + ((cp - 0x10000) >> 10), 2);
        appendBigEndian(units, 0xDC00 + ((cp - 0x10000) & 0x3FF), 2);
      } else {
        appendBigEndian(units, cp, 2);
      }
    }
    marker(out, 0x6, units.size() / 2);
    out += units;
  }

  static void eightBytes(std::string& out, unsigned markerByte, double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    out += static_cast<char>(markerByte);
    appendBigEndian(out, bits, 8);
  }

  void refs(std::string& out, std::uint64_t count, std::uint64_t& next) const {
    for (std::uint64_t k = 0; k < count; ++k) appendBigEndian(out, next++, refSize_);
  }

  void object(std::string& out, const Json& v, std::uint64_t& next) const {
    switch (v.type()) {
      case Json::value_t::boolean:
        out += static_cast<char>(v.get<bool>() ? 0x09 : 0x08);
        return;
      case Json::value_t::number_integer:
      case Json::value_t::number_unsigned: {
        const bool isUnsigned = v.is_number_unsigned();
        const std::uint64_t u = isUnsigned ? v.get<std::uint64_t>() : static_cast<std::uint64_t>(v.get<std::int64_t>());
        if (isUnsigned && u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
          // Beyond the signed 64 bits: sixteen bytes, the first eight zero.
          out += static_cast<char>(0x14);
          out.append(8, '\0');
          appendBigEndian(out, u, 8);
        } else if (!isUnsigned && v.get<std::int64_t>() < 0) {
          out += static_cast<char>(0x13);
          appendBigEndian(out, u, 8);
        } else {
          integer(out, u);
        }
        return;
      }
      case Json::value_t::number_float:
        eightBytes(out, 0x23, v.get<double>());
        return;
      case Json::value_t::string:
        text(out, v.get_ref<const std::string&>());
        return;
      case Json::value_t::binary:
        if (const auto seconds = dateSeconds(v)) {
          eightBytes(out, 0x33, *seconds);
        } else {
          marker(out, 0x4, v.get_binary().size());
          out.append(v.get_binary().begin(), v.get_binary().end());
        }
        return;
      case Json::value_t::array:
        marker(out, 0xA, v.size());
        refs(out, v.size(), next);
        return;
      case Json::value_t::object:
        marker(out, 0xD, v.size());
        refs(out, v.size() * 2, next);  // its keys, then its values
        return;
      default:
        return;  // isPropertyList lets nothing else through
    }
  }

  std::size_t refSize_ = 1;
};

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
  std::string text;
  if (format == Format::Binary) {
    text = BinaryWriter().document(value);
  } else {
    for (const bool shorter : {false, true}) {
      text.clear();
      XmlOut out(&text, limits::kMaxPropertyListBytes);
      XmlWriter(out, shorter).document(value);
      if (!out.full()) break;
    }
  }
  if (text.size() > limits::kMaxPropertyListBytes) {
    refusal = Refusal::TooLarge;
    return {};
  }
  return text;
}

}  // namespace

Json date(double secondsSince2001) {
  // As the XML form reads back: whole seconds and a fraction, which is
  // exact but for a date less than a second before 2001, whose fraction
  // (1 less so little) rounds as a double; -0 is 2001 as much as 0 is.
  const double whole = std::floor(secondsSince2001);
  secondsSince2001 = whole + (secondsSince2001 - whole) + 0.0;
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

Cost memberCost(std::string_view key, const Json& value) {
  XmlOut counted(nullptr);
  XmlWriter writer(counted, true);
  writer.member(key, value);
  return {counted.bytes(), writer.values()};
}

bool dictionaryFits(const Cost& members) {
  return members.bytes <= limits::kMaxPropertyListBytes - kDictionaryDocumentBytes &&
         members.values < limits::kMaxPropertyListValues;  // the dictionary is one more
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
  if (data.starts_with("bplist00")) {
    r.value = BinaryReader(data).read(r.error);
    return r;
  }
  std::string rewritten;
  r.error = rewriteXml(data, rewritten);
  if (!r.error.empty()) return r;
  plist_t root = nullptr;
  plist_from_memory(rewritten.data(), static_cast<uint32_t>(rewritten.size()), &root);
  if (!root) {
    r.error = "not a property list";
    return r;
  }
  Owned owned(root);
  r.value = toJson(root, r.error);
  return r;
}

std::optional<Json> parse(std::string_view data) { return readDocument(data).value; }

std::optional<Json> read(const std::filesystem::path& path) {
  if (auto bytes = files::size(path); !bytes || *bytes > limits::kMaxPropertyListBytes) return std::nullopt;
  auto data = files::read(path);
  if (!data) return std::nullopt;
  return parse(*data);
}

std::optional<Json> readDictionarySettingBadAside(const std::filesystem::path& path) {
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
    if (r.value && r.value->is_object()) return std::move(r.value);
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
