// Property lists come from the sandbox (user defaults, the game-type cache)
// and from the resource bundle: any bytes must read as a value or as a refusal,
// never abort inside the property-list library or run out of stack. And the
// user defaults are written back at every start, in the form they were read
// in: what was read must be written again, in either form, as a document the
// next start reads as the same value of the same types (binary keeps even the
// sign of -0), and in the form it was read in reads as that form again. A
// dictionary is written exactly when its members' costs in the form fit.
// Dates keep their bits: any eight bytes, as the seconds of a binary list's
// date, read as those bits or are refused as no date, and come back from
// binary bit for bit and from XML but for the sign of 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace {

using plat::Json;

std::uint64_t bitsOf(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// The same date, bit for bit; -0 is 0 where the form writes both as 0.
bool sameDate(double a, double b, bool signOfZero) {
  return bitsOf(a) == bitsOf(b) || (!signOfZero && a == 0 && b == 0);
}

// The same value down to every type, order and date, a NaN being the same as
// itself (a list may hold one); -0 is 0 where the form writes both as 0 (XML).
bool readsTheSame(const Json& a, const Json& b, bool signOfZero) {
  std::vector<std::pair<const Json*, const Json*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x->type() != y->type() || x->size() != y->size()) return false;
    if (x->is_object()) {
      for (auto l = x->begin(), r = y->begin(); l != x->end(); ++l, ++r) {
        if (l.key() != r.key()) return false;
        pending.emplace_back(&l.value(), &r.value());
      }
    } else if (x->is_array()) {
      for (std::size_t i = 0; i < x->size(); ++i) pending.emplace_back(&(*x)[i], &(*y)[i]);
    } else if (x->is_number_float()) {
      const double p = x->get<double>();
      const double q = y->get<double>();
      if (!(p == q || (std::isnan(p) && std::isnan(q)))) return false;
      if (signOfZero && std::signbit(p) != std::signbit(q)) return false;
    } else if (const auto p = plat::plist::dateSeconds(*x)) {
      const auto q = plat::plist::dateSeconds(*y);
      if (!q || !sameDate(*p, *q, signOfZero)) return false;
    } else if (*x != *y) {
      return false;
    }
  }
  return true;
}

// A binary list of one array holding one date of these bits, laid out as
// the game's platform writes one.
std::string binaryListOfDate(std::uint64_t bits) {
  std::string doc = "bplist00";
  doc += "\xA1\x01\x33";  // an array of one, its reference, then the date's marker
  for (int k = 7; k >= 0; --k) doc += static_cast<char>(bits >> (8 * k) & 0xFF);
  doc += "\x08\x0A";  // the objects' offsets, one byte each
  doc += std::string(6, '\0') + "\x01\x01";
  for (const std::uint64_t field : {std::uint64_t{2}, std::uint64_t{0}, std::uint64_t{19}})
    for (int k = 7; k >= 0; --k) doc += static_cast<char>(field >> (8 * k) & 0xFF);
  return doc;
}

// The first eight bytes of the input as a date's seconds, whatever they are.
void checkDateOfBits(const std::uint8_t* data, std::size_t size) {
  using plat::plist::Format;
  if (size < 8) return;
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 8; ++k) bits = bits << 8 | data[k];
  double seconds = 0;
  std::memcpy(&seconds, &bits, sizeof seconds);
  const auto read = plat::plist::readDocument(binaryListOfDate(bits));
  const bool inRange = seconds > -0x1p62 && seconds < 0x1p62;  // NaN is not
  if (read.value.has_value() != inRange) std::abort();
  if (!inRange) return;
  const auto kept = plat::plist::dateSeconds(read.value->at(0));
  if (!kept || bitsOf(*kept) != bits) std::abort();
  for (const auto format : {Format::Xml, Format::Binary}) {
    const auto again = plat::plist::parse(plat::plist::serialize(*read.value, format));
    const auto back =
        again && again->is_array() && again->size() == 1 ? plat::plist::dateSeconds(again->at(0)) : std::nullopt;
    if (!back || !sameDate(*back, seconds, format == Format::Binary)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using plat::plist::Format;
  checkDateOfBits(data, size);
  const auto read = plat::plist::readDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.value) return 0;
  // What the reader takes, the writer takes.
  if (!plat::plist::isPropertyList(*read.value)) std::abort();
  bool writtenIn[2] = {false, false};  // by form, for the costs below
  for (const auto format : {Format::Xml, Format::Binary}) {
    const std::string written = plat::plist::serialize(*read.value, format);
    writtenIn[format == Format::Binary] = !written.empty();
    // Nothing at all only where the form is not within the reader's limit: a
    // file of many values deep down, whose XML lines are indented as deep, or
    // a binary one that names a long text from many places.
    if (written.empty()) continue;
    if (written.size() > plat::limits::kMaxPropertyListBytes) std::abort();
    const auto again = plat::plist::readDocument(written);
    if (!again.value || !readsTheSame(*again.value, *read.value, format == Format::Binary)) std::abort();
    // A store writes a file back in the form it read it in: that form again.
    if (again.format != format) std::abort();
  }
  // What a store of user defaults counts a file at, in each form: a
  // dictionary whose members' costs fit is written, and one whose do not is
  // not, in that form.
  if (read.value->is_object()) {
    for (const auto format : {Format::Xml, Format::Binary}) {
      plat::plist::Cost members;
      for (const auto& [key, value] : read.value->items()) members += plat::plist::memberCost(key, value, format);
      if (plat::plist::dictionaryFits(members, format) != writtenIn[format == Format::Binary]) std::abort();
    }
  }
  return 0;
}
