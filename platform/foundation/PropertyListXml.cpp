// The XML form: read by its tags and rewritten for libplist, and written
// here in libplist's own form (see PropertyList.h).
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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListForms.h"
#include "platform/foundation/Utf8.h"

namespace plat::plist::forms {

namespace {

struct PlistDeleter {
  void operator()(plist_t p) const { plist_free(p); }
};
using Owned = std::unique_ptr<void, PlistDeleter>;

// --- Dates -------------------------------------------------------------------

// From 1970-01-01 to 2001-01-01, the dates' origin.
constexpr std::int64_t kSecondsTo2001 = 978'307'200;
// Far beyond any year of a date in range, and small enough that its days
// stay within 64-bit integers.
constexpr std::int64_t kYearBound = 200'000'000'000;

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

// The digits of a fraction of a second counted from the next whole second
// back, 1 - 0.F, for digits F whose last is not 0 (nor is the answer's): a
// date before 2001 is written from the whole second before it, and read back
// through the fraction it lacks to the whole second after it.
std::string complementOfFraction(std::string_view digits) {
  std::string out(digits);
  for (char& c : out) c = static_cast<char>('9' - (c - '0'));
  out.back() = static_cast<char>(out.back() + 1);
  return out;
}

// The digits after the point of the fraction of a second of a date that is
// not a whole second: as few as read back (readDateText) as the same double.
// The shortest decimal of the seconds does, and lies within the same whole
// second, as no whole number reads as a double that is not one.
std::string fractionDigits(double seconds) {
  // The smallest double has 324 zeros after the point, then its digits.
  char digits[400];
  const auto written = std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::fixed);
  const std::string_view text(digits, static_cast<std::size_t>(written.ptr - digits));
  const std::string_view fraction = text.substr(text.find('.') + 1);
  return seconds < 0 ? complementOfFraction(fraction) : std::string(fraction);
}

// Whole seconds and the digits of a fraction as one double, rounded once:
// their sum as a decimal text, which the reader of numbers rounds to the
// nearest. The sum of the two as doubles rounds twice, and a date within a
// second before 2001 read back with other bits than it was written from.
double secondsOf(std::int64_t whole, std::string_view digits) {
  while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
  if (digits.empty()) return static_cast<double>(whole);
  const std::string sum = whole >= 0 ? std::to_string(whole) + "." + std::string(digits)
                                     : "-" + std::to_string(-(whole + 1)) + "." + complementOfFraction(digits);
  // A sum too small for a double is left as it is: 0 of its sign.
  double seconds = whole < 0 ? -0.0 : 0.0;
  std::from_chars(sum.data(), sum.data() + sum.size(), seconds, std::chars_format::fixed);
  return seconds;
}

// The XML form of a date: "2020-01-01T00:00:00Z", the year with at least
// four digits and a sign when before year 0, and the fraction of a second a
// binary list may hold, in as few digits as read back the same. Every date
// comes back so, but for the sign of -0, which the form has no way to say.
std::string dateText(double seconds) {
  const double whole = std::floor(seconds);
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
  if (seconds != whole) text += "." + fractionDigits(seconds);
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
  std::string_view fraction;
  if (at < text.size() && text[at] == '.') {
    const std::size_t from = ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == from) return DateReading::NotADate;
    fraction = text.substr(from, at - from);
  }
  if (!literal('Z')) return DateReading::NotADate;
  blanks();
  if (at != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return DateReading::NotADate;
  if (yearTooLong || year > kYearBound) return DateReading::OutOfRange;
  const std::int64_t days = daysFromCivil(negative ? -year : year, month, day);
  const std::int64_t whole = days * 86400 + hour * 3600 + minute * 60 + second - kSecondsTo2001;
  seconds = secondsOf(whole, fraction);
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
    // Over a pointer: texts run to megabytes, and the unoptimised test build
    // would make a call of each character's indexing.
    const char* const begin = s.data();
    const char* const end = begin + s.size();
    for (const char* p = begin + from; p < end; ++p)
      if (*p == '<' || *p == '>' || *p == '&') return static_cast<std::size_t>(p - begin);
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

}  // namespace

std::optional<Json> readXml(std::string_view doc, std::string& error) {
  std::string rewritten;
  error = rewriteXml(doc, rewritten);
  if (!error.empty()) return std::nullopt;
  plist_t root = nullptr;
  plist_from_memory(rewritten.data(), static_cast<uint32_t>(rewritten.size()), &root);
  if (!root) {
    error = "not a property list";
    return std::nullopt;
  }
  Owned owned(root);
  return toJson(root, error);
}

std::string writeXml(const Json& value) {
  std::string text;
  for (const bool shorter : {false, true}) {
    text.clear();
    XmlOut out(&text, limits::kMaxPropertyListBytes);
    XmlWriter(out, shorter).document(value);
    if (!out.full()) break;
  }
  if (text.size() > limits::kMaxPropertyListBytes) return {};
  return text;
}

Cost xmlMemberCost(std::string_view key, const Json& value) {
  XmlOut counted(nullptr);
  XmlWriter writer(counted, true);
  writer.member(key, value);
  Cost cost;
  cost.bytes = counted.bytes();
  cost.values = writer.values();
  cost.members = 1;
  return cost;
}

bool xmlDictionaryFits(const Cost& members) {
  return members.bytes <= limits::kMaxPropertyListBytes - kDictionaryDocumentBytes &&
         members.values < limits::kMaxPropertyListValues;  // the dictionary is one more
}

}  // namespace plat::plist::forms
