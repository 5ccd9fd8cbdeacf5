// The cloud backup reads two outside texts: the API server's credential reply
// and the backup object from the object store. Any reply either grants keys
// and a store (all present) or is refused; any object gives a list of records
// or none, never a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VMHelper/online/VMYunConfigManager.h"
#include "fuzz/FuzzWorld.h"
#include "platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietFuzzWorld();
  FuzzedDataProvider input(data, size);
  const bool reply = input.ConsumeBool();
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  if (reply) {
    std::string refusal;
    const auto grant = VMYunConfigManager::readCredentialReply(bytes, refusal);
    if (grant && (grant->credentials.accessKeyId.empty() || grant->credentials.accessKeySecret.empty() ||
                  grant->bucket.empty() || grant->endPoint.empty()))
      std::abort();
    return 0;
  }
  const auto records = VMYunConfigManager::recordsOfBackup(bytes);
  if (!records) return 0;
  if (!records->is_array()) std::abort();
  for (const auto& record : *records)
    if (!record.is_object()) std::abort();
  return 0;
}
