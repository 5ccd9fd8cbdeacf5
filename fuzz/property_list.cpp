// Property lists come from the sandbox (user defaults, the game-type cache)
// and from the resource bundle: any bytes must read as a value or as a refusal,
// never abort inside the property-list library or run out of stack. And the
// user defaults are written back at every start, in the form they were read
// in: what was read must be written again, in either form, as a document the
// next start reads as the same value of the same types (binary keeps even the
// sign of -0), and in the form it was read in reads as that form again. A
// dictionary is written exactly when its members' costs in the form fit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PropertyList.h"

namespace {

using plat::Json;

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
    } else if (*x != *y) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using plat::plist::Format;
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
