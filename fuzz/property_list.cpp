// Property lists come from the sandbox (user defaults, the game-type cache)
// and from the resource bundle: any bytes must read as a value or as a refusal,
// never abort inside the property-list library or run out of stack. And the
// user defaults are written back at every start: what was read must be
// written again, in either form, as a document the next start reads as the
// same value of the same types; a dictionary whose members' costs fit must be
// written at all.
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
// itself (a list may hold one) and -0 as 0 (the XML form writes both as 0).
bool readsTheSame(const Json& a, const Json& b) {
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
    } else if (*x != *y) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = plat::plist::readDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.value) return 0;
  // What the reader takes, the writer takes.
  if (!plat::plist::isPropertyList(*read.value)) std::abort();
  for (const auto format : {plat::plist::Format::Xml, plat::plist::Format::Binary}) {
    const std::string written = plat::plist::serialize(*read.value, format);
    // Nothing at all only where no form is within the reader's limit: a file
    // of many values deep down, whose XML lines are indented as deep.
    if (written.empty()) continue;
    if (written.size() > plat::limits::kMaxPropertyListBytes) std::abort();
    const auto again = plat::plist::readDocument(written);
    if (!again.value || !readsTheSame(*again.value, *read.value)) std::abort();
  }
  // What a store of user defaults counts a file at: a dictionary that fits
  // by its members' costs is written, within the limit.
  if (read.value->is_object()) {
    plat::plist::Cost members;
    for (const auto& [key, value] : read.value->items()) {
      const auto cost = plat::plist::memberCost(key, value);
      members.bytes += cost.bytes;
      members.values += cost.values;
    }
    if (plat::plist::dictionaryFits(members) && plat::plist::serialize(*read.value).empty()) std::abort();
  }
  return 0;
}
