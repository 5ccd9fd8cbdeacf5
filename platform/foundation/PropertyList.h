#pragma once
// Property lists (XML and binary) to and from JSON values: dictionaries,
// arrays, strings, integers, reals, booleans; data becomes a JSON binary, and
// a date a JSON binary of its own subtype (see `date`). Every value read is
// written back as the same value of the same type: the user defaults file is
// the host game's as much as the library's, and what the library did not set
// must reach the file again as it was.
//
// Property lists come from outside (caches, the user defaults, bundle files),
// and libplist trusts them: a string holding a NUL byte ends the process in
// one of its assertions, and deep nesting or an object shared from many places
// runs it out of stack or memory. So a document is checked first: its size,
// and the nesting and number of its values against InputLimits.h (for XML by
// its tags, for binary by its object table); then every string and key is
// checked as it is converted. A document that fails any of this is refused as
// a whole. Binary documents are then read here; XML ones by libplist, in a
// form rewritten for it.
//
// Each form has its file: PropertyListXml.cpp and PropertyListBinary.cpp,
// with what they share in PropertyListForms.h; this header's functions, in
// PropertyList.cpp, choose between them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

namespace plat::plist {

enum class Format { Xml, Binary };

// A date, which JSON lacks: its seconds since 2001-01-01 00:00:00 UTC, as a
// big-endian double, in a binary value of this subtype (data has none). Dates
// are those of the proleptic Gregorian calendar, from about 146 billion years
// before 2001 to as many after (|seconds| below 2^62), with any fraction; the
// double is kept bit for bit, as a binary list holds it (-0 too), and XML
// writes the fewest digits of a fraction that read back as the same double,
// so that only -0 comes back from XML as another date (0). Other values, NaN
// and the infinities among them, are no date.
inline constexpr std::uint64_t kDateSubtype = 0x44;
Json date(double secondsSince2001);
// The date's seconds; none when the value is no date.
std::optional<double> dateSeconds(const Json& value);

// A document read, or why it was refused.
struct Reading {
  std::optional<Json> value;
  std::string error;  // empty when read
  // The form it is in, when read: a store that writes the file back writes
  // it in this form, so that other readers of it see it as they
  // saw it before.
  Format format = Format::Xml;
};

// YES when the value can be written as a property list and read back: no
// null (nor anything else property lists lack) at any depth, texts and keys
// in UTF-8 without NUL, no binary of another subtype than a date's, and
// within the readers' nesting and value limits.
bool isPropertyList(const Json& value);

// What one member of a dictionary file adds to it, in the form the file is
// written in. A store that keeps the members' sum refuses a member that would
// take its file past the reader's limits without writing the file to find
// out. Only for values isPropertyList takes.
//
// The XML cost does not bound the binary one, nor the other way round: a text
// with one character beyond ASCII is written as UTF-16, twice the bytes of
// its ASCII, and a value nested deep is written in XML on lines indented as
// deep. So each form has its own.
//   XML: the bytes `serialize` writes of the member when the file would
//   otherwise be too large (its shorter form), and its values.
//   Binary: the bytes of its objects (the key, and every value and key
//   inside), its values and its objects; each object adds a reference and an
//   offset, whose widths only the whole file decides, so dictionaryFits adds
//   those.
struct Cost {
  std::size_t bytes = 0;
  std::size_t values = 0;
  std::size_t objects = 0;  // binary only
  std::size_t members = 0;  // the dictionary's count: 1 for a member
  Cost& operator+=(const Cost& other) {
    bytes += other.bytes;
    values += other.values;
    objects += other.objects;
    members += other.members;
    return *this;
  }
  Cost& operator-=(const Cost& other) {
    bytes -= other.bytes;
    values -= other.values;
    objects -= other.objects;
    members -= other.members;
    return *this;
  }
};
Cost memberCost(std::string_view key, const Json& value, Format format = Format::Xml);
// YES when a dictionary whose members cost `members` in all is written in
// the form as a file that the reader takes; NO exactly when `serialize` would
// find it too large.
bool dictionaryFits(const Cost& members, Format format = Format::Xml);

Reading readDocument(std::string_view data);
std::optional<Json> parse(std::string_view data);
// A file larger than the limit is refused before it is read.
std::optional<Json> read(const std::filesystem::path& path);

// A dictionary file the app keeps for itself (a cache, the user defaults).
// Absent: nothing. A file that is not a property-list dictionary within the
// limits is renamed "<name>.bad" beside itself ("<name>.bad-2", ... beside
// older ones, as `files::keepAside` does), the
// log says so, and it reads as absent: the app starts as it would without it,
// and the next write cannot replace the only copy of what was there. Where it
// cannot be set aside (every name taken, a read-only folder), `write` refuses
// to replace it for the rest of the process, so the app runs on what it holds
// in memory. The form a dictionary was read in goes to `form`, when given.
std::optional<Json> readDictionarySettingBadAside(const std::filesystem::path& path, Format* form = nullptr);

// Both forms are written here, in time that grows with the value. XML in
// libplist's form, byte for byte (but for dates before the year 1000, whose
// year libplist writes without its zeros, and fractions of a second, which
// it drops), unless that would be larger than the reader takes: escaping can
// make a text five times as long ("&" is "&amp;"), so a file that read within
// the limit could come out past it. Then every text that escaping lengthens
// by more than a CDATA section's own markers is written as one, which every
// XML reader takes alike. XML has no form for some values other readers take
// back alike: texts with control characters are written as they are (XML 1.0
// has no way to write them; other readers refuse them), a carriage return
// reads back as a line feed elsewhere, -0 (a real or a date) is written 0 and a date's fraction
// of a second is refused by some. Binary keeps every value as it is, each an
// object of its own (no sharing); it is the form to write back a file that
// was read in it, as the user defaults are. Empty when the value is no
// property list, or when even its shorter form is larger than the reader
// takes.
std::string serialize(const Json& value, Format format = Format::Xml);
// Atomic write; NO when the value cannot be written (null inside, larger
// than the reader takes, I/O error) or the file is one that did not read and
// could not be set aside. Each of these is logged once per file and process,
// however often the write is tried again.
bool write(const std::filesystem::path& path, const Json& value, Format format = Format::Xml);

}  // namespace plat::plist
