// The firmware server's answer decides whether a device gets an image pushed:
// any status and body must be read without fault, and only a 2xx version text
// may count as a known image, only the store's 404 "NoSuchKey" as an unknown
// one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SDK4iOS/VMGameController/Controllers/VelmoraTiController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const long status = input.ConsumeIntegralInRange<long>(-1, 999);
  const bool transportError = input.ConsumeBool();
  const std::string body = input.ConsumeRemainingBytesAsString();
  using Answer = VelmoraTiController::ProbeAnswer;
  const Answer answer = VelmoraTiController::probeAnswerOf(status, body, transportError);
  if (answer != Answer::Unreachable && transportError) std::abort();
  if (answer == Answer::KnownImageA && (status < 200 || status > 299)) std::abort();
  if (answer == Answer::UnknownImageA && (status != 404 || body.find("NoSuchKey") == std::string::npos)) std::abort();
  return 0;
}
