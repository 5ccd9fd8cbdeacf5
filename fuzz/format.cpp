// Resource texts carry format specifiers and come from the bundle and from
// patches: whatever the text asks for, the formatter must only read the
// arguments it was given.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<plat::FormatArg> args;
  const int count = input.ConsumeIntegralInRange<int>(0, 4);
  for (int i = 0; i < count; ++i) {
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
      case 0:
        args.emplace_back(input.ConsumeIntegral<std::int64_t>());
        break;
      case 1:
        args.emplace_back(input.ConsumeFloatingPoint<double>());
        break;
      default:
        args.emplace_back(input.ConsumeRandomLengthString(64));
        break;
    }
  }
  const std::string text = input.ConsumeRemainingBytesAsString();
  (void)plat::format(text, args);
  return 0;
}
