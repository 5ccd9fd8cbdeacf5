// Layouts, settings and server answers hold numbers as numbers or as decimal
// text; every reading goes through the value conversions, so they must take
// any text and any number without undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/foundation/Values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)plat::integerValueText(text);
  (void)plat::intValueText(text);
  (void)plat::doubleValueText(text);
  (void)plat::floatValueText(text);
  (void)plat::boolValueText(text);

  // The same conversions of a JSON value, when the text is one.
  const plat::Json value = plat::Json::parse(text, nullptr, false);
  if (value.is_discarded()) return 0;
  (void)plat::integerValue(value);
  (void)plat::intValue(value);
  (void)plat::doubleValue(value);
  (void)plat::floatValue(value);
  (void)plat::boolValue(value);
  (void)plat::boolValueNonZero(value);
  (void)plat::describe(value);
  if (value.is_number()) {
    (void)plat::formatD(plat::integerValue(value));
    (void)plat::formatF(plat::doubleValue(value));
  }
  return 0;
}
